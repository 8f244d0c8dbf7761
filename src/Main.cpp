#include "LinhaDeComando.h"
#include "console/Console.h"
#include "errors/MotivoDoSistema.h"
#include "menu/Menu.h"
#include "game/Jogo.h"
#include "game/JogosJuntos.h"
#include "lists/LocalDasListas.h"
#include "lists/Selecao.h"
#include "record/Registro.h"

#include <cerrno>
#include <exception>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#ifdef FORCA_SEM_PAUSAS
constexpr int pausasPorMil = 0;  // test build: no waiting
#else
constexpr int pausasPorMil = 1000;
#endif

namespace {

// What went wrong, for the exception being handled.
std::string descreverErro() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "falha inesperada";
    }
}

// Writes an answer on standard output and ends with `status`; or with 1
// when the text did not reach its file (a full disk, a closed output),
// which standard error says while it still can.
int responder(const std::string& texto, int status) {
    const int erro = console::escreverSemTerminal(std::cout, texto);
    if (erro == 0) return status;
    const std::string motivo = erro == EBADF ? "a sa\xED" "da padr\xE3o est\xE1 fechada"
                                             : "n\xE3o foi poss\xEDvel escrever na sa\xED" "da padr\xE3o: " +
                                                   motivoDoSistema(erro);
    console::escreverSemTerminal(std::cerr, "forca: " + motivo + "\n");
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    console::guardarDescritoresPadrao();
    // The command line is answered before the terminal is touched.
    const LinhaDeComando linha = lerLinhaDeComando(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (linha.acao) {
        case LinhaDeComando::Acao::ajuda: return responder(textoDeAjuda(), 0);
        case LinhaDeComando::Acao::versao: return responder(textoDeVersao(), 0);
        case LinhaDeComando::Acao::erro: console::escreverSemTerminal(std::cerr, linha.erro + "\n" + dicaDeAjuda); return 2;
        case LinhaDeComando::Acao::estatisticas: {
            const registro::Situacao s = registro::consultarRegistro();
            if (!s.numeros) {
                console::escreverSemTerminal(std::cerr, "forca: " + s.aviso + "\n");
                return 1;
            }
            return responder(registro::relatorio(*s.numeros), 0);
        }
        case LinhaDeComando::Acao::jogar:
        case LinhaDeComando::Acao::temas: break;
    }
    // A list that cannot be played is told before the terminal is touched.
    if (const auto erro = definirLocaisDasListas(linha.palavras, linha.frases, argc > 0 ? argv[0] : nullptr,
                                                 !linha.desafio)) {
        console::escreverSemTerminal(std::cerr, "forca: " + *erro + "\n");
        return 1;
    }
    // The themes, and the choice of theme and length, are answered from the
    // word list in use, still before the terminal is touched.
    if (linha.acao == LinhaDeComando::Acao::temas) {
        return responder(textoDosTemas(*listaDoJogo(QualLista::palavras)), 0);
    }
    if (linha.tema || linha.tamanho) {
        Selecao selecao{linha.tema, linha.tamanho};
        if (const auto erro = verificarSelecao(*listaDoJogo(QualLista::palavras), selecao)) {
            console::escreverSemTerminal(std::cerr, "forca: " + erro->mensagem + "\n");
            return erro->status;
        }
        definirSelecao(std::move(selecao));
    }

    // Every way out returns through here, so the terminal is always restored.
    console::Terminal terminal(pausasPorMil);
    try {
        console::definirTitulo("Jogo da Forca");
        if (!linha.semAbertura) {
            Menu menu;
            menu.showTitle();
        }
        console::selecionarLocalePortugues();
        if (linha.palavraDoDia) return jogarPalavraDoDia(linha.dia);
        if (linha.desafioDoLink && !jogarDesafioDoLink(*linha.desafioDoLink)) return 0;
        if (linha.desafio) return jogarDesafios();
        // Each finished game is added to the record, which the next menu shows.
        const auto registrar = [&linha](registro::Partida partida) {
            if (linha.semEstatisticas) return RodapeDoMenu{};
            const registro::Situacao s = registro::registrarPartida(partida);
            return RodapeDoMenu{s.numeros, s.aviso};
        };
        // One loop owns the games: each one is released before the next starts.
        for (;;) {
            Jogo jogo;
            switch (jogo.iniciar(registrar)) {
                case Desfecho::jogarNovamente: break;
                case Desfecho::sair: return 0;
                case Desfecho::semPalavras: return 1;
            }
        }
    } catch (...) {
        // Whatever is thrown ends here, so the terminal is restored all the same.
        console::manterDaquiEmDiante();
        std::cout << "\nErro: " << descreverErro() << std::endl;
        return 1;
    }
}

#include "LinhaDeComando.h"
#include "console/Console.h"
#include "console/FiltroSaida.h"
#include "menu/Menu.h"
#include "game/Jogo.h"
#include "lists/LocalDasListas.h"

#include <exception>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#ifdef FORCA_SEM_PAUSAS
constexpr int pausasPorMil = 0;  // test build: no waiting
#else
constexpr int pausasPorMil = 1000;
#endif

namespace {

// Answers to the command line go out before the terminal is set up, so they
// are converted here: to UTF-8, or on Windows to the console's usual OEM code
// page (850). A control byte in a file name is shown, never obeyed.
void escrever(std::ostream& saida, const std::string& texto) {
    std::string utf8;
    console::filtrarTexto(texto, console::PaginaDeCodigo::windows1252, console::CodificacaoTerminal::utf8, true,
                          utf8);
#ifdef _WIN32
    std::string oem;
    console::filtrarTexto(utf8, console::PaginaDeCodigo::oem850, console::CodificacaoTerminal::mesmaPagina, true,
                          oem);
    utf8 = oem;
#endif
    saida << utf8 << std::flush;
}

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

}  // namespace

int main(int argc, char* argv[]) {
    // The command line is answered before the terminal is touched.
    const LinhaDeComando linha = lerLinhaDeComando(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (linha.acao) {
        case LinhaDeComando::Acao::ajuda: escrever(std::cout, textoDeAjuda()); return 0;
        case LinhaDeComando::Acao::versao: escrever(std::cout, textoDeVersao()); return 0;
        case LinhaDeComando::Acao::erro: escrever(std::cerr, linha.erro + "\n" + dicaDeAjuda); return 2;
        case LinhaDeComando::Acao::jogar: break;
    }
    // A list that cannot be played is told before the terminal is touched.
    if (const auto erro = definirLocaisDasListas(linha.palavras, linha.frases, argc > 0 ? argv[0] : nullptr)) {
        escrever(std::cerr, "forca: " + *erro + "\n");
        return 1;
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
        // One loop owns the games: each one is released before the next starts.
        for (;;) {
            Jogo jogo;
            switch (jogo.iniciar()) {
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

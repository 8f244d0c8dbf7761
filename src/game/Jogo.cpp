#include "game/Jogo.h"

#include "console/Console.h"
#include "menu/AjudaDeTeclas.h"
#include "menu/Menu.h"
#include "errors/JogadaInvalidaException.h"
#include "errors/JogoDaForcaException.h"
#include "game/Dica.h"
#include "game/Forca.h"
#include "game/Palavra.h"
#include "lists/QuebraDeLinha.h"
#include "text/Largura.h"

#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int errosPermitidos = 7;

// The lines of a screen's text, split at its line ends.
std::vector<forca::LinhaDeTexto> linhasDe(const std::string& texto) {
    std::vector<forca::LinhaDeTexto> linhas;
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t fim = texto.find('\n', inicio);
        linhas.push_back({texto.substr(inicio, fim - inicio)});
        if (fim == std::string::npos) return linhas;
        inicio = fim + 1;
    }
}

// Writes the lines joined by line ends, with none after the last.
void escrever(const std::vector<std::string>& linhas) {
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (i > 0) std::cout << '\n';
        std::cout << linhas[i];
    }
}

// Shows a screen: clears, draws it, and keeps the drawing for a new window
// size, which draws it again for that size; then tells which screen is up.
void mostrar(const std::function<void()>& desenhar, console::Tela tela, int erros) {
    console::limparTela();
    desenhar();
    console::definirRedesenho(desenhar);
    console::anunciarTela(tela, erros);
}

// The board's part of what the game says: the cells, the misses, the letters
// played with their verdicts.
void anunciarTabuleiro(console::Anuncio& anuncio, const Palavra& palavra, int erros) {
    anuncio.celulas = palavra.celulas();
    anuncio.erros = erros;
    anuncio.errosPermitidos = errosPermitidos;
    anuncio.certas.clear();
    anuncio.erradas.clear();
    for (char c = 'a'; c <= 'z'; ++c) {
        if (palavra.jaUsouLetra(c)) (palavra.possuiLetra(c) ? anuncio.certas : anuncio.erradas) += c;
    }
    console::anunciar(anuncio);
}

// "A palavra tem N letras", as the first board says it.
std::string textoDeLetras(int letras) {
    return "A palavra tem " + std::to_string(letras) + (letras == 1 ? " letra" : " letras");
}

// The row of the whole words tried, cut at the window's edge; nothing
// before the first.
std::string linhaDasPalavrasTentadas(const std::vector<std::string>& tentadas, int colunas) {
    if (tentadas.empty()) return {};
    std::string linha = "Palavras tentadas: ";
    for (std::size_t i = 0; i < tentadas.size(); ++i) linha += (i > 0 ? ", " : "") + tentadas[i];
    return linhaDeDica(linha, colunas);
}

}  // namespace

Jogo::Jogo(std::string palavra, std::string dica, bool comMenu)
    : palavraDada_(std::move(palavra)), dicaDada_(std::move(dica)), comMenu_(comMenu) {}

void Jogo::desenharTabuleiro(const Palavra& palavra, int erros) const {
    // The message stands on row 1, the board from row 3, "Letras usadas" on
    // row 8 and the prompt on row 10; the figure beside them from row 1.
    // The whole words tried stand on the row between them, once there are any.
    const int colunas = console::tamanhoDaTela().colunas;
    auto linhas = linhasDe(linhaDeDica(dica, colunas) + "\n" + mensagem + "\n\n" + palavra.tabuleiro() + "\n" +
                           linhaDasPalavrasTentadas(palavra.getPalavrasTentadas(), colunas) + "\nDigite uma letra: ");
    linhas[linhas.size() - 3].so = true;  // Letras usadas
    linhas[linhas.size() - 2].so = true;  // Palavras tentadas
    linhas.back().so = true;              // the prompt
    const auto boneco = forca::desenharForca(erros, forca::Desfecho::emJogo, console::terminalUnicode());
    const auto tela = forca::comporComForca(std::move(linhas), 1, boneco, console::tamanhoDaTela());
    int linhasDoTexto = 0;
    for (const std::string& linha : tela) linhasDoTexto += linhasNaTela(linha, colunas);
    escreverAjudaDeTeclas(ajudaDoJogo, linhasDoTexto);
    escrever(tela);
    std::cout << std::flush;
}

void Jogo::desenharFinal(const Palavra& palavra, int erros, bool acertou) const {
    const std::string texto = acertou ? "\tPARAB\xC9NS! VOC\xCA ACERTOU A PALAVRA TODA: "
                                      : "\tVOC\xCA PERDEU! A PALAVRA CORRETA ERA: ";  // ends in a blank
    // Wider than the window, the word starts a row of its own, broken as it
    // must be; so is the text before it.
    const std::string selecionada = palavra.emMaiusculas();
    std::string final = texto + selecionada;
    const int colunas = console::tamanhoDaTela().colunas;
    if (colunas > 0 && text::larguraNaTela(final) > colunas) {
        final.clear();
        for (const std::string& parte : quebrarPalavra(texto.substr(0, texto.size() - 1), colunas))
            final += parte + "\n";
        for (const std::string& parte : quebrarPalavra(selecionada, colunas)) final += parte + "\n";
        final.pop_back();
    }
    // The last line stands for the pause's prompt, which follows the text.
    auto linhas = linhasDe(linhaDeDica(dica, console::tamanhoDaTela().colunas) + "\n\n" + final + "\n\n\n");
    linhas.back().so = true;
    const auto desfecho = acertou ? forca::Desfecho::ganhou : forca::Desfecho::perdeu;
    const auto boneco = forca::desenharForca(erros, desfecho, console::terminalUnicode());
    escrever(forca::comporComForca(std::move(linhas), 2, boneco, console::tamanhoDaTela()));
    std::cout << std::flush;
}

Desfecho Jogo::iniciar(const std::function<RodapeDoMenu(registro::Partida)>& aoTerminar) {
    Palavra palavra = palavraDada_ ? Palavra(*palavraDada_) : Palavra();
    // The drawings kept for a new window size use this game's word: none of
    // them outlives it.
    struct SemRedesenho {
        ~SemRedesenho() { console::definirRedesenho({}); }
    } semRedesenho;
    if (!palavra.temPalavra()) return Desfecho::semPalavras;  // the error stays on the screen
    palavra.carregarDados();
    // A given word shows its own hint; a drawn one, its theme.
    dica = palavraDada_ ? (dicaDada_.empty() ? std::string() : "Dica: " + dicaDada_) : dicaDoTema(palavra.getTema());
    const int letras = palavra.letrasParaAdivinhar();
    mensagem = textoDeLetras(letras);

    console::Anuncio anuncio;
    anuncio.letras = palavra.letrasParaAdivinhar();
    anuncio.tema = palavra.getTema();
    if (palavraDada_) anuncio.dica = dicaDada_;

    int errosRestantes = errosPermitidos;
    bool acertou = false;
    // Every word can be completed, since a character that no guess reveals is
    // never needed; the end once every letter has been played stays as a
    // safety net, so that no word can make the game endless.
    while (!acertou && errosRestantes > 0 && !palavra.usouTodasAsLetras()) {
        try {
            const int erros = errosPermitidos - errosRestantes;
            anunciarTabuleiro(anuncio, palavra, erros);
            mostrar([this, &palavra, erros] { desenharTabuleiro(palavra, erros); }, console::Tela::jogo, erros);
            // One line is one answer; a line with nothing in it changes nothing.
            Jogada jogada;
            do {
                if (!std::getline(std::cin, linha)) return Desfecho::sair;
                jogada = interpretarJogada(linha);
            } while (jogada.tipo == Jogada::Tipo::vazia);
            mensagem.clear();

            bool acerto = false;
            anuncio.tipo = console::Anuncio::Tipo::erro;
            anuncio.palavraInteira = jogada.tipo == Jogada::Tipo::palavra;
            if (jogada.tipo == Jogada::Tipo::letra)
                anuncio.jogada = std::string(1, static_cast<char>(jogada.letra - 'a' + 'A'));
            if (anuncio.palavraInteira) anuncio.jogada = jogada.palavra;
            switch (jogada.tipo) {
                case Jogada::Tipo::letra:
                    letra = jogada.letra;
                    if (palavra.jaUsouLetra(letra)) throw JogadaInvalidaException("Essa letra j\xE1 foi utilizada!");
                    palavra.atualizarDados(letra);
                    acerto = palavra.possuiLetra(letra);
                    break;
                case Jogada::Tipo::palavra:
                    // A word of another length cannot be right: a slip, not a guess.
                    if (Palavra::letrasDaJogada(jogada.palavra) != palavra.letrasParaAdivinhar())
                        throw JogadaInvalidaException(textoDeLetras(palavra.letrasParaAdivinhar()) + ".");
                    if (palavra.jaTentouPalavra(jogada.palavra))
                        throw JogadaInvalidaException("Essa palavra j\xE1 foi tentada!");
                    acerto = palavra.tentarPalavra(jogada.palavra);
                    break;
                default: throw JogadaInvalidaException("Caractere inv\xE1lido!");
            }

            anuncio.tipo = console::Anuncio::Tipo::jogada;
            anuncio.acertou = acerto;
            jogadas_.push_back(acerto);
            if (acerto) {
                mensagem = "Voc\xEA acertou uma letra!";
            } else {
                --errosRestantes;
                if (errosRestantes == 0) break;  // the last miss has no message
                mensagem = "Voc\xEA errou! Voc\xEA ainda pode errar mais " + std::to_string(errosRestantes) +
                           " vez(es)!";
            }
            acertou = palavra.acertouPalavra();
        } catch (const JogadaInvalidaException& e) {
            mensagem = "Erro: " + e.mensagem;
            anuncio.texto = e.mensagem;
        } catch (const JogoDaForcaException& e) {
            mensagem = "Erro: " + e.mensagem;
            anuncio.texto = e.mensagem;
        }
    }

    // A key typed before the end is on show (a quick second Enter after the
    // last guess) must not pass it unseen: what has come is dropped before
    // the end is said or written, so that a key typed once it is up always
    // counts.
    console::descartarEntrada();
    const int erros = errosPermitidos - errosRestantes;
    anuncio.tipo = console::Anuncio::Tipo::fim;
    anuncio.acertou = acertou;
    anuncio.palavra = palavra.getPalavraSelecionada();
    anunciarTabuleiro(anuncio, palavra, erros);
    terminou_ = true;
    ganhou_ = acertou;
    erros_ = erros;
    mostrar([this, &palavra, erros, acertou] { desenharFinal(palavra, erros, acertou); }, console::Tela::pausa, erros);
    // The game counts from here, whatever follows.
    const RodapeDoMenu rodape = aoTerminar ? aoTerminar({acertou, erros}) : RodapeDoMenu{};
    if (!console::pausar() || !comMenu_) return Desfecho::sair;
    console::limparTela();
    Menu menu;
    return menu.menuSair(rodape) == Escolha::jogarNovamente ? Desfecho::jogarNovamente : Desfecho::sair;
}

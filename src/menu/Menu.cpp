#include "menu/Menu.h"

#include "console/Console.h"
#include "menu/AjudaDeTeclas.h"
#include "menu/LetrasTitulo.h"
#include "lists/Dicionario.h"

#include <algorithm>
#include <iostream>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr const char* cabecalho = "\n\t   Deseja jogar novamente?\n\n";
constexpr const char* opcoes[] = {
    "\n\t\t[  Sim  ]\n\t\t   N\xE3o   \n\n",
    "\n\t\t   Sim   \n\t\t[  N\xE3o  ]\n\n",
};
constexpr int opcaoSim = 0;
constexpr int opcaoNao = 1;

// The windows the banners need: the large glyphs reach column 110, the
// narrow ones column 77, the start message row 20.
constexpr int colunasDoTitulo = 111;
constexpr int colunasDoTituloEstreito = 80;
constexpr int linhasDoTitulo = 21;

constexpr const char* mensagemDeInicio = "O JOGO VAI COME\xC7" "AR EM INSTANTES";
// The message with its three dots stands whole from column 40, or further
// left in a narrower window.
constexpr int larguraDaMensagem = 34;
constexpr int colunaDaMensagem = 40;
constexpr int linhaDaMensagem = 20;

// A cell of the banner as it was drawn.
struct Celula {
    int coluna, linha;
    bool cheia;
};

void desenharCelulas(const std::vector<Celula>& celulas, const std::string& bloco) {
    for (const Celula& c : celulas) {
        console::posicionarCursor(c.coluna, c.linha);
        std::cout << (c.cheia ? bloco : " ");
    }
}

// The record's row from column 0 two rows below "Não" (where the options
// leave the cursor), broken to the window's width, and the notice two rows
// below it.
std::string textoDoRodape(const RodapeDoMenu& rodape) {
    std::string texto;
    if (rodape.numeros) {
        const auto linhas = registro::linhaNaLargura(*rodape.numeros, console::tamanhoDaTela().colunas);
        for (std::size_t i = 0; i < linhas.size(); ++i) texto += (i > 0 ? "\n" : "") + linhas[i];
    }
    if (!rodape.aviso.empty()) texto += "\n\n" + rodape.aviso;
    return texto;
}

// The menu on a cleared screen: the keys' tip on the last row, then the
// question, the options and the footer from the top.
void desenharMenu(int opcao, const RodapeDoMenu& rodape) {
    const std::string texto = cabecalho + std::string(opcoes[opcao]) + textoDoRodape(rodape) + "\n";
    escreverAjudaDeTeclas(ajudaDoMenu, linhasNaTela(texto, console::tamanhoDaTela().colunas));
    std::cout << texto << std::flush;
}

// The highlight wraps around the two options.
int proxima(int opcao) { return opcao + 1 > opcaoNao ? opcaoSim : opcao + 1; }
int anterior(int opcao) { return opcao - 1 < opcaoSim ? opcaoNao : opcao - 1; }

// What the menu says: its question, the highlighted option, then the
// record's row and its notice as the screen shows them.
void anunciarMenu(int opcao, const RodapeDoMenu& rodape) {
    console::Anuncio anuncio;
    anuncio.tipo = console::Anuncio::Tipo::menu;
    anuncio.texto = "Deseja jogar novamente?";
    anuncio.opcoes = {"Sim", "N\xE3o"};
    anuncio.selecionada = opcao;
    if (rodape.numeros) {
        // Said as a sentence: a screen reader reads " | " as a symbol.
        std::string dita = registro::linha(*rodape.numeros);
        for (std::size_t i; (i = dita.find(" | ")) != std::string::npos;) dita.replace(i, 3, ", ");
        anuncio.linhas.push_back(dita + ".");
    }
    if (!rodape.aviso.empty()) anuncio.linhas.push_back(rodape.aviso);
    console::anunciar(anuncio);
}

}  // namespace

void Menu::gotoXY(int x, int y) { console::posicionarCursor(x, y); }

console::Tecla Menu::tecla() { return console::lerTecla(); }

void Menu::showTitle() {
    const std::string bloco(1, '\xDB');  // the full block of the console's code page
    // The large banner where it fits, the narrow one in a window of 80
    // columns; in a smaller window none is drawn (a banner cut by the
    // window's edge would pile its letters up), nor where the cursor cannot
    // be moved. The pauses stay.
    const bool larga = console::telaComporta(colunasDoTitulo, linhasDoTitulo);
    const FormaDoTitulo forma =
        larga || !console::telaComporta(colunasDoTituloEstreito, linhasDoTitulo) ? FormaDoTitulo::larga
                                                                                 : FormaDoTitulo::estreita;
    const int colunasDaForma = forma == FormaDoTitulo::larga ? colunasDoTitulo : colunasDoTituloEstreito;
    const auto cabe = [&] { return console::cursorMovel() && console::telaComporta(colunasDaForma, linhasDoTitulo); };
    bool comLetras = cabe();
    const std::vector<int> pausas = pausasDoTitulo(forma);
    std::size_t celula = 0;
    std::vector<Celula> desenhadas;
    int pontos = -1;  // the dots of the start message shown so far; -1 before it
    // The message with its dots stands whole from column 40, or further left
    // in a narrower window.
    const auto irParaAMensagem = [&] {
        const int colunasDaTela = console::tamanhoDaTela().colunas;
        const int colunas = colunasDaTela > 0 ? colunasDaTela : 80;  // an unknown size counts as 80 x 24
        gotoXY(std::max(0, std::min(colunaDaMensagem, colunas - larguraDaMensagem)), linhaDaMensagem);
    };
    const auto mensagem = [&] {
        irParaAMensagem();
        // The message is the program's text; only the cells are the OEM page's.
        console::escreverTextoDoPrograma(mensagemDeInicio);
        std::cout << std::string(static_cast<std::size_t>(std::max(pontos, 0)), '.');
    };
    // A new window size draws again what was drawn so far; the timing goes on.
    console::definirRedesenho([&] {
        comLetras = cabe();
        if (comLetras) desenharCelulas(desenhadas, bloco);
        if (pontos >= 0) mensagem();
    });
    console::anunciarTela(console::Tela::abertura);

    // Any key skips the rest of the banner; it is not played (see below).
    bool seguir = true;
    if (!comLetras) {
        // No letter fits: the message shows at once, and its dots and the
        // last pause come when they would after the letters.
        pontos = 0;
        mensagem();
        seguir = console::dormir(std::accumulate(pausas.begin(), pausas.end(), 0) + 1000);
    } else {
        percorrerTitulo(
            [&](int coluna, int linha, bool cheia) {
                if (!seguir) return;
                if (comLetras) {
                    gotoXY(coluna, linha);
                    std::cout << (cheia ? bloco : " ");
                    desenhadas.push_back({coluna, linha, cheia});
                }
                seguir = console::dormir(pausas[celula++]);
            },
            [&] {
                if (seguir && comLetras) std::cout << "\n\t\t";
            },
            forma);

        if (seguir) {
            irParaAMensagem();
            seguir = console::dormir(1000);
        }
        if (seguir) {
            pontos = 0;
            mensagem();
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (seguir) seguir = console::dormir(400);
        if (seguir) {
            std::cout << ".";
            ++pontos;
        }
    }
    if (seguir) console::dormir(1000);
    console::definirRedesenho({});
    // Nothing typed before the first board is ever played.
    console::descartarEntrada();
}

Escolha Menu::menuSair(const RodapeDoMenu& rodape) {
    Dicionario dicionario;
    int opcao = opcaoSim;
    console::limparTela();
    const auto desenhar = [&] { desenharMenu(opcao, rodape); };
    desenhar();
    console::definirRedesenho(desenhar);
    anunciarMenu(opcao, rodape);
    console::anunciarTela(console::Tela::menu);

    // Waiting for a key blocks; every key redraws the menu. S and N (and Q)
    // choose at once, as Enter does on their option; a line end typed right after
    // them goes with them.
    for (;;) {
        const console::Tecla k = tecla();
        if (k == console::Tecla::fimDaEntrada) return Escolha::sair;
        if (k == console::Tecla::baixo || k == console::Tecla::esquerda) opcao = proxima(opcao);
        if (k == console::Tecla::cima || k == console::Tecla::direita) opcao = anterior(opcao);
        // Q, for quit, leaves as N does.
        const bool letra = k == console::Tecla::letraS || k == console::Tecla::letraN || k == console::Tecla::letraQ;
        if (k == console::Tecla::letraS) opcao = opcaoSim;
        if (k == console::Tecla::letraN || k == console::Tecla::letraQ) opcao = opcaoNao;
        if (letra) console::tomarFimDeLinhaPendente();
        if (k == console::Tecla::enter || letra) {
            if (opcao == opcaoSim) return Escolha::jogarNovamente;
            console::limparTela();
            std::cout << std::endl;
            // The farewell is drawn once: a new size writes it again as it is.
            console::definirRedesenho({});
            console::manterDaquiEmDiante();
            dicionario.exibirFrase();
            std::cout << std::endl;
            console::Anuncio despedida;
            despedida.tipo = console::Anuncio::Tipo::despedida;
            despedida.texto = dicionario.frase();
            console::anunciar(despedida);
            console::anunciarTela(console::Tela::despedida);
            console::pausar();
            return Escolha::sair;
        }
        console::limparTela();
        desenhar();
        console::definirRedesenho(desenhar);
        anunciarMenu(opcao, rodape);
        console::anunciarTela(console::Tela::menu);
    }
}

#include "menu/Menu.h"

#include "console/Console.h"
#include "menu/LetrasTitulo.h"
#include "lists/Dicionario.h"

#include <algorithm>
#include <iostream>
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

constexpr const char* mensagemDeInicio = "O JOGO VAI COMECAR EM INSTANTES";
// The message with its three dots stands whole from column 40, or further
// left in a narrower window.
constexpr int larguraDaMensagem = 34;
constexpr int colunaDaMensagem = 40;
constexpr int linhaDaMensagem = 20;

// The highlight wraps around the two options.
int proxima(int opcao) { return opcao + 1 > opcaoNao ? opcaoSim : opcao + 1; }
int anterior(int opcao) { return opcao - 1 < opcaoSim ? opcaoNao : opcao - 1; }

}  // namespace

void Menu::gotoXY(int x, int y) { console::posicionarCursor(x, y); }

int Menu::tecla() { return console::lerTecla(); }

void Menu::showTitle() {
    const std::string bloco(1, '\xDB');  // the full block of the console's code page
    // The large banner where it fits, the narrow one in a window of 80
    // columns; in a smaller window none is drawn (a banner cut by the
    // window's edge would pile its letters up), and the pauses stay.
    const bool larga = console::telaComporta(colunasDoTitulo, linhasDoTitulo);
    const bool cabe = larga || console::telaComporta(colunasDoTituloEstreito, linhasDoTitulo);
    const FormaDoTitulo forma = larga || !cabe ? FormaDoTitulo::larga : FormaDoTitulo::estreita;
    const std::vector<int> pausas = pausasDoTitulo(forma);
    std::size_t celula = 0;
    percorrerTitulo(
        [&](int coluna, int linha, bool cheia) {
            if (cabe) {
                gotoXY(coluna, linha);
                std::cout << (cheia ? bloco : " ");
            }
            console::dormir(pausas[celula++]);
        },
        [&] {
            if (cabe) std::cout << "\n\t\t";
        },
        forma);

    const int colunasDaTela = console::tamanhoDaTela().colunas;
    const int colunas = colunasDaTela > 0 ? colunasDaTela : 80;  // an unknown size counts as 80 x 24
    const int coluna = std::max(0, std::min(colunaDaMensagem, colunas - larguraDaMensagem));
    gotoXY(coluna, linhaDaMensagem);
    console::dormir(1000);
    gotoXY(coluna, linhaDaMensagem);
    std::cout << mensagemDeInicio;
    for (int i = 0; i < 3; ++i) {
        console::dormir(400);
        std::cout << ".";
    }
    console::dormir(1000);
}

Escolha Menu::menuSair() {
    Dicionario dicionario;
    int opcao = opcaoSim;
    console::limparTela();
    std::cout << cabecalho << opcoes[opcao] << std::endl;

    // Waiting for a key blocks; every key redraws the menu.
    for (;;) {
        const int k = tecla();
        if (k == console::fimDaEntrada) return Escolha::sair;
        console::limparTela();
        std::cout << cabecalho;
        if (k == console::teclaBaixo) opcao = proxima(opcao);
        if (k == console::teclaCima) opcao = anterior(opcao);
        if (k == console::teclaEsquerda) opcao = proxima(opcao);
        if (k == console::teclaDireita) opcao = anterior(opcao);
        if (k == console::teclaEnter) {
            if (opcao == opcaoSim) return Escolha::jogarNovamente;
            console::limparTela();
            std::cout << std::endl;
            console::manterDaquiEmDiante();
            dicionario.exibirFrase();
            std::cout << std::endl;
            console::pausar();
            return Escolha::sair;
        }
        std::cout << opcoes[opcao] << std::endl;
    }
}

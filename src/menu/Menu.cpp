#include "menu/Menu.h"

#include "console/Console.h"
#include "menu/LetrasTitulo.h"
#include "lists/Dicionario.h"

#include <iostream>
#include <string>

namespace {

constexpr const char* cabecalho = "\n\t   Deseja jogar novamente?\n\n";
constexpr const char* opcoes[] = {
    "\n\t\t[  Sim  ]\n\t\t   N\xE3o   \n\n",
    "\n\t\t   Sim   \n\t\t[  N\xE3o  ]\n\n",
};
constexpr int opcaoSim = 0;
constexpr int opcaoNao = 1;

// The highlight wraps around the two options.
int proxima(int opcao) { return opcao + 1 > opcaoNao ? opcaoSim : opcao + 1; }
int anterior(int opcao) { return opcao - 1 < opcaoSim ? opcaoNao : opcao - 1; }

}  // namespace

void Menu::gotoXY(int x, int y) { console::posicionarCursor(x, y); }

int Menu::tecla() { return console::lerTecla(); }

void Menu::showTitle() {
    const std::string bloco(1, '\xDB');  // the full block of the console's code page
    percorrerTitulo(
        [&](int coluna, int linha, bool cheia) {
            gotoXY(coluna, linha);
            std::cout << (cheia ? bloco : " ");
            console::dormir(4);
        },
        [] { std::cout << "\n\t\t"; });

    gotoXY(40, 20);
    console::dormir(1000);
    gotoXY(40, 20);
    std::cout << "O JOGO VAI COMECAR EM INSTANTES";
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

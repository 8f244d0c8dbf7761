#include "game/Jogo.h"

#include "console/Console.h"
#include "menu/Menu.h"
#include "errors/JogadaInvalidaException.h"
#include "errors/JogoDaForcaException.h"
#include "game/Palavra.h"

#include <iostream>

namespace {

constexpr int errosPermitidos = 7;

}  // namespace

Desfecho Jogo::iniciar() {
    Palavra palavra;
    if (!palavra.temPalavra()) return Desfecho::semPalavras;  // the error stays on the screen
    palavra.carregarDados();
    console::limparTela();
    std::cout << "\nA palavra tem " << palavra.tamanho() << " letras" << std::endl;

    int errosRestantes = errosPermitidos;
    bool acertou = false;
    // Every word can be completed, since a character that no guess reveals is
    // never needed; the end once every letter has been played stays as a
    // safety net, so that no word can make the game endless.
    while (!acertou && errosRestantes > 0 && !palavra.usouTodasAsLetras()) {
        try {
            std::cout << std::endl;
            palavra.exibirDados();
            std::cout << std::endl << "\nDigite uma letra: ";
            console::anunciarTela(console::Tela::jogo, errosPermitidos - errosRestantes);
            if (!(std::cin >> letra)) return Desfecho::sair;
            std::cin.get();  // the character after the guess is dropped
            console::limparTela();

            if (!palavra.isLetter(letra)) throw JogadaInvalidaException("Caractere inv\xE1lido!");
            if (palavra.jaUsouLetra(letra)) throw JogadaInvalidaException("Essa letra j\xE1 foi utilizada!");
            palavra.atualizarDados(letra);

            if (palavra.possuiLetra(letra)) {
                std::cout << "\nVoc\xEA acertou uma letra!" << std::endl;
            } else {
                --errosRestantes;
                if (errosRestantes == 0) break;  // the last miss has no message
                std::cout << "\nVoc\xEA errou! Voc\xEA ainda pode errar mais " << errosRestantes << " vez(es)!"
                          << std::endl;
            }
            acertou = palavra.acertouPalavra();
        } catch (const JogadaInvalidaException& e) {
            e.showMessage();
        } catch (const JogoDaForcaException& e) {
            e.showMessage();
        }
    }

    console::limparTela();
    if (acertou) {
        std::cout << "\n\n\tPARAB\xC9NS! VOC\xCA ACERTOU A PALAVRA TODA: " << palavra.getPalavraSelecionada() << std::endl;
    } else {
        std::cout << "\n\n\tVOC\xCA PERDEU! A PALAVRA CORRETA ERA: " << palavra.getPalavraSelecionada() << std::endl;
    }
    std::cout << "\n\n";
    console::anunciarTela(console::Tela::pausa, errosPermitidos - errosRestantes);
    if (!console::pausar()) return Desfecho::sair;
    console::limparTela();
    Menu menu;
    return menu.menuSair() == Escolha::jogarNovamente ? Desfecho::jogarNovamente : Desfecho::sair;
}

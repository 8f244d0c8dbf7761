#include "console/Console.h"
#include "menu/Menu.h"
#include "game/Jogo.h"

#include <exception>
#include <iostream>

#ifdef FORCA_SEM_PAUSAS
constexpr int pausasPorMil = 0;  // test build: no waiting
#else
constexpr int pausasPorMil = 1000;
#endif

int main() {
    // Every way out returns through here, so the terminal is always restored.
    console::Terminal terminal(pausasPorMil);
    try {
        console::definirTitulo("Jogo da Forca");
        Menu menu;
        menu.showTitle();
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
    } catch (const std::exception& e) {
        console::manterDaquiEmDiante();
        std::cout << "\nErro: " << e.what() << std::endl;
        return 1;
    }
}

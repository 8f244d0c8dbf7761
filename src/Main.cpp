#include "console/Console.h"
#include "game/Jogo.h"

#include <exception>
#include <iostream>

#ifdef FORCA_SEM_PAUSAS
constexpr int pausasPorMil = 0;  // test build: no waiting
#else
constexpr int pausasPorMil = 1000;
#endif

int main() {
    console::Terminal terminal(pausasPorMil);
    try {
        console::definirTitulo("Jogo da Forca");
        console::selecionarLocalePortugues();
        Jogo jogo;
        switch (jogo.iniciar()) {
            case Desfecho::semPalavras: return 1;
            case Desfecho::entradaEncerrada:
            case Desfecho::terminou: return 0;
        }
    } catch (const std::exception& e) {
        std::cout << "\nErro: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}

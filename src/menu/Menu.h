#ifndef FORCA_MENU_H
#define FORCA_MENU_H

#include "console/Console.h"
#include "record/Estatisticas.h"

#include <optional>
#include <string>

// What the player chose in the replay menu.
enum class Escolha { jogarNovamente, sair };

// What the replay menu shows below its options: the record's numbers two
// rows below "Não" (none: the row is left out), and a notice two rows lower.
struct RodapeDoMenu {
    std::optional<registro::Estatisticas> numeros;
    std::string aviso;
};

// The title banner and the replay menu.
class Menu {
public:
    // Draws the animated JOGO DA FORCA banner and the start message.
    void showTitle();

    // Asks whether to play again. "Sim" hands back jogarNovamente; "Não"
    // shows a farewell phrase and waits for a key, then hands back sair, as
    // does the end of input.
    Escolha menuSair(const RodapeDoMenu& rodape = {});

    void gotoXY(int x, int y);
    console::Tecla tecla();
};

#endif

#ifndef FORCA_TESTES_TITULOESTREITO_H
#define FORCA_TESTES_TITULOESTREITO_H

// The narrow banner as a player sees it in an 80-column window, one string a
// row from screen row 7, '#' for each filled cell.

#include <string>
#include <vector>

inline const std::vector<std::string> tituloEstreito = {
    "   ###  ###   ###   ###        ####    #         #####  ###  ####   ####   #",
    "    #  #   # #   # #   #       #   #  # #         #    #   # #   # #      # #",
    "    #  #   # #     #   #       #   # #   #        #    #   # #   # #     #   #",
    "    #  #   # # ### #   #       #   # #   #        ###  #   # ####  #     #   #",
    "    #  #   # #   # #   #       #   # #####        #    #   # # #   #     #####",
    " #  #  #   # #   # #   #       #   # #   #        #    #   # #  #  #     #   #",
    " ####   ###   ###   ###        ####  #   #       ###    ###  #   #  #### #   #",
};

#endif

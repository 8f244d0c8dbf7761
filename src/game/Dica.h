#ifndef FORCA_DICA_H
#define FORCA_DICA_H

#include <string>
#include <string_view>

// The hint on row 0 of a game's screens ("Tema: Frutas"): the game's text
// like any other, so list text in it (Windows-1252 or UTF-8) is shown through
// the output filter. A hint wider than the window is cut to `colunas`
// columns, its last column an ellipsis; a window of unknown width (0) counts
// as 80 columns.
std::string linhaDeDica(std::string_view dica, int colunas);

// The hint for a word of `tema`: "Tema: NOME", or nothing for a word without
// a theme.
std::string dicaDoTema(const std::string& tema);

#endif

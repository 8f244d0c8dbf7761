#ifndef FORCA_AJUDADETECLAS_H
#define FORCA_AJUDADETECLAS_H

// The keys' tip on the window's last row: how to play a screen and how to
// leave, for a player who has never seen the game.

#include <string>
#include <string_view>

// The tips of the game's screens.
extern const char* const ajudaDoJogo;  // the board: a letter or the whole word, Enter, and the key that ends
extern const char* const ajudaDoMenu;  // the replay menu

// The rows that `texto` takes from the top of a window `colunas` wide (its
// lines, each wrapped by the window); the cursor's row after a last line
// end counts too.
int linhasNaTela(std::string_view texto, int colunas);

// Writes `ajuda` on the window's last row (broken at its blanks onto the
// rows above it where the window is narrower), then puts the cursor back at
// the top left for the screen's text. Left out where the screen's text,
// `linhasDoTexto` rows, leaves no row free for it; where the window's size
// is unknown or the cursor cannot be moved (TERM=dumb); and on the page,
// whose own keys say the same. Call it on a cleared screen, before its text.
void escreverAjudaDeTeclas(const std::string& ajuda, int linhasDoTexto);

#endif

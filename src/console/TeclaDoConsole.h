#ifndef FORCA_TECLADOCONSOLE_H
#define FORCA_TECLADOCONSOLE_H

#include "console/DecodificadorTeclas.h"

#include <optional>

namespace console {

// Blocks until a key is pressed and returns the whole key press, unechoed;
// nullopt once input has ended, or with no Terminal. Each platform's console
// source defines it; pausar() and lerTecla() are built on it.
std::optional<TeclaDecodificada> lerTeclaDoConsole();

// Stops keeping text for the player's screen (see manterDaquiEmDiante);
// pausar() calls it before it writes its prompt.
void pararDeManter();

}  // namespace console

#endif

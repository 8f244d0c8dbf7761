#ifndef FORCA_DECODIFICADORTECLAS_H
#define FORCA_DECODIFICADORTECLAS_H

#include <cstddef>
#include <optional>
#include <string_view>

namespace console {

// One key press as the game sees it: one code, or a prefix and the key's own
// code for an arrow or another special key.
struct Tecla {
    int codigos[2];
    int quantidade;          // 1 or 2
    std::size_t consumidos;  // bytes of input the key took
};

// Decodes the key at the start of `bytes` as a terminal sends it. Arrows come
// as ESC [ A or ESC O A (and the other final letters); Enter as CR or LF. When
// `completo` is false, more bytes may still arrive, and an escape sequence cut
// short gives no key yet (nullopt); when it is true, a lone ESC is the Esc key.
std::optional<Tecla> decodificarTecla(std::string_view bytes, bool completo);

// A special key as the Windows console reads it (_getch): a prefix, 0 or 224
// depending on the console and the key, then the key's own code. The game
// gets the same codes as from a terminal: arrows, the editing keys, F11 and
// F12 behind 224, F1 to F10 behind 0; any other key keeps its prefix.
Tecla teclaEspecialDoConsole(int prefixo, int codigo);

}  // namespace console

#endif

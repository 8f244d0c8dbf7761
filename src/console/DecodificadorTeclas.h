#ifndef FORCA_DECODIFICADORTECLAS_H
#define FORCA_DECODIFICADORTECLAS_H

#include "console/Console.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace console {

// One key press decoded from the bytes a terminal sends, and how many of
// those bytes it took.
struct TeclaDecodificada {
    Tecla tecla;
    std::size_t consumidos;
};

// Decodes the key at the start of `bytes` as a terminal sends it. Arrows come
// as ESC [ A or ESC O A (and the other final letters); Enter as CR or LF; a
// letter in either case is that letter's key; a character of several UTF-8
// bytes is one key. When `completo` is false, more bytes may still arrive,
// and an escape sequence or a UTF-8 character cut short gives no key yet
// (nullopt); when it is true, a lone ESC is the Esc key.
std::optional<TeclaDecodificada> decodificarTecla(std::string_view bytes, bool completo);

// The letter a key stands for, upper case; 0 for a key that is no letter.
char letraDaTecla(Tecla tecla);

}  // namespace console

#endif

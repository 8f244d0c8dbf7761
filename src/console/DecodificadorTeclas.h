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

}  // namespace console

#endif

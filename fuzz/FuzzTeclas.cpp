// Arbitrary bytes from the keyboard: the decoder must take at least one byte
// and no more than it was given, give the codes the game expects, and decide
// a key the same way however many of the following bytes have arrived. The
// first two bytes are also read as a special key from the Windows console.

#include "console/DecodificadorTeclas.h"

#include "console/Console.h"
#include "Verificar.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using console::Tecla;

bool mesmaTecla(const std::optional<Tecla>& a, const std::optional<Tecla>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->quantidade != b->quantidade || a->consumidos != b->consumidos) return false;
    for (int i = 0; i < a->quantidade; ++i)
        if (a->codigos[i] != b->codigos[i]) return false;
    return true;
}

void verificarTecla(std::string_view bytes, const std::optional<Tecla>& tecla) {
    if (!tecla) return;
    verificar(tecla->consumidos >= 1, "a key took no byte");
    verificar(tecla->consumidos <= bytes.size(), "a key took more bytes than given");
    verificar(tecla->quantidade == 1 || tecla->quantidade == 2, "a key has neither one code nor two");
    for (int i = 0; i < tecla->quantidade; ++i)
        verificar(tecla->codigos[i] >= 0 && tecla->codigos[i] <= 255, "a code outside 0 to 255");
    if (tecla->quantidade == 2)
        verificar(tecla->codigos[0] == 0 || tecla->codigos[0] == 224, "a special key without the prefix 0 or 224");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string_view bytes(reinterpret_cast<const char*>(dados), tamanho);
    const auto aindaChegam = console::decodificarTecla(bytes, false);
    const auto completo = console::decodificarTecla(bytes, true);
    verificarTecla(bytes, aindaChegam);
    verificarTecla(bytes, completo);
    verificar(completo.has_value() == !bytes.empty(), "with every byte there, no key was decoded");
    if (aindaChegam) verificar(mesmaTecla(aindaChegam, completo), "more bytes to come changed a decided key");
    if (completo)
        verificar(mesmaTecla(console::decodificarTecla(bytes.substr(0, completo->consumidos), true), completo),
                  "a key decodes otherwise without the bytes after it");

    // The Windows console's special keys: a prefix and a code, both taken.
    if (bytes.size() >= 2) {
        const int prefixo = (dados[0] & 1) ? console::teclaPrefixo : console::teclaPrefixoFuncao;
        const Tecla especial = console::teclaEspecialDoConsole(prefixo, dados[1]);
        verificarTecla(bytes.substr(0, 2), especial);
        verificar(especial.quantidade == 2 && especial.consumidos == 2 && especial.codigos[1] == dados[1],
                  "a console special key is not its prefix and its own code");
    }

    // Bytes arriving one by one: once a key is decided, later bytes do not change it.
    std::optional<Tecla> decidida;
    for (std::size_t n = 1; n <= std::min<std::size_t>(bytes.size(), 256); ++n) {
        const auto parcial = console::decodificarTecla(bytes.substr(0, n), false);
        verificarTecla(bytes.substr(0, n), parcial);
        if (decidida) verificar(mesmaTecla(parcial, decidida), "a decided key changed when more bytes came");
        else decidida = parcial;
    }
    if (decidida && bytes.size() <= 256) verificar(mesmaTecla(decidida, aindaChegam), "bytes one by one decode otherwise");
    return 0;
}

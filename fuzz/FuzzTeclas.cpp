// Arbitrary bytes from the keyboard. Checked for every input:
//   - the shape of a key: at least one byte taken and no more than given,
//     one code or two, codes 0 to 255, a special key behind prefix 0 or 224;
//   - a key is decided the same way however many of the following bytes
//     have arrived, and with the bytes after it cut off;
//   - the keys the game acts on, against a small model of their own written
//     here: the arrows (ESC [ A to D, with or without parameters, and ESC O
//     A to D) give 224 and Up 72, Down 80, Right 77, Left 75; CR and LF give
//     Enter (13); any other byte below 128 but ESC is a key with its own code.
// Other escape sequences are checked for their shape only. The first two
// bytes are also read as a special key from the Windows console.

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

// The model: what the game must get for the keys it acts on, decided
// independently of the decoder; nothing for the keys it leaves aside.
std::optional<Tecla> teclaDoModelo(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    const auto b = static_cast<unsigned char>(bytes[0]);
    if (b == '\r' || b == '\n') return Tecla{{13, 0}, 1, 1};
    if (b != 0x1b) return b < 0x80 ? std::optional<Tecla>(Tecla{{b, 0}, 1, 1}) : std::nullopt;
    const auto seta = [](char letra) {
        switch (letra) {
            case 'A': return 72;  // Up
            case 'B': return 80;  // Down
            case 'C': return 77;  // Right
            case 'D': return 75;  // Left
            default: return -1;
        }
    };
    std::size_t i = 2;
    if (bytes.size() >= 3 && bytes[1] == 'O') {
        const int codigo = seta(bytes[2]);
        return codigo < 0 ? std::nullopt : std::optional<Tecla>(Tecla{{224, codigo}, 2, 3});
    }
    if (bytes.size() < 3 || bytes[1] != '[') return std::nullopt;
    while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;  // ESC [ 1 ; 5 B
    if (i >= bytes.size()) return std::nullopt;
    const int codigo = seta(bytes[i]);
    return codigo < 0 ? std::nullopt : std::optional<Tecla>(Tecla{{224, codigo}, 2, i + 1});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string_view bytes(reinterpret_cast<const char*>(dados), tamanho);
    const auto aindaChegam = console::decodificarTecla(bytes, false);
    const auto completo = console::decodificarTecla(bytes, true);
    verificarTecla(bytes, aindaChegam);
    verificarTecla(bytes, completo);
    verificar(completo.has_value() == !bytes.empty(), "with every byte there, no key was decoded");
    if (const auto esperada = teclaDoModelo(bytes))
        verificar(mesmaTecla(completo, esperada), "an arrow, Enter or a plain key decoded otherwise than the model says");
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

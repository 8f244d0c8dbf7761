// Arbitrary bytes from the keyboard. Checked for every input:
//   - the shape of a key: at least one byte taken and no more than given;
//   - a key is decided the same way however many of the following bytes
//     have arrived, and with the bytes after it cut off;
//   - the keys the game acts on, against a small model of their own written
//     here: the arrows (ESC [ A to D, with or without parameters, and ESC O
//     A to D); CR and LF give Enter; a letter gives its letter in either
//     case; any other byte below 128 but ESC is some other key of one byte.
// Other escape sequences are checked for their shape only.

#include "console/DecodificadorTeclas.h"

#include "Verificar.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using console::Tecla;
using console::TeclaDecodificada;

bool mesmaTecla(const std::optional<TeclaDecodificada>& a, const std::optional<TeclaDecodificada>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->tecla == b->tecla && a->consumidos == b->consumidos);
}

void verificarTecla(std::string_view bytes, const std::optional<TeclaDecodificada>& tecla) {
    if (!tecla) return;
    verificar(tecla->consumidos >= 1, "a key took no byte");
    verificar(tecla->consumidos <= bytes.size(), "a key took more bytes than given");
    verificar(tecla->tecla != Tecla::fimDaEntrada, "bytes decoded as the end of input");
}

// The model: what the game must get for the keys it acts on, decided
// independently of the decoder; nothing for the keys it leaves aside.
std::optional<TeclaDecodificada> teclaDoModelo(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    const auto b = static_cast<unsigned char>(bytes[0]);
    if (b == '\r' || b == '\n') return TeclaDecodificada{Tecla::enter, 1};
    if (b >= 'a' && b <= 'z') return TeclaDecodificada{static_cast<Tecla>(static_cast<int>(Tecla::letraA) + b - 'a'), 1};
    if (b >= 'A' && b <= 'Z') return TeclaDecodificada{static_cast<Tecla>(static_cast<int>(Tecla::letraA) + b - 'A'), 1};
    if (b != 0x1b) return b < 0x80 ? std::optional<TeclaDecodificada>(TeclaDecodificada{Tecla::outra, 1}) : std::nullopt;
    const auto seta = [](char letra) -> std::optional<Tecla> {
        switch (letra) {
            case 'A': return Tecla::cima;
            case 'B': return Tecla::baixo;
            case 'C': return Tecla::direita;
            case 'D': return Tecla::esquerda;
            default: return std::nullopt;
        }
    };
    std::size_t i = 2;
    if (bytes.size() >= 3 && bytes[1] == 'O') {
        const auto t = seta(bytes[2]);
        return t ? std::optional<TeclaDecodificada>(TeclaDecodificada{*t, 3}) : std::nullopt;
    }
    if (bytes.size() < 3 || bytes[1] != '[') return std::nullopt;
    while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;  // ESC [ 1 ; 5 B
    if (i >= bytes.size()) return std::nullopt;
    const auto t = seta(bytes[i]);
    return t ? std::optional<TeclaDecodificada>(TeclaDecodificada{*t, i + 1}) : std::nullopt;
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

    // Bytes arriving one by one: once a key is decided, later bytes do not change it.
    std::optional<TeclaDecodificada> decidida;
    for (std::size_t n = 1; n <= std::min<std::size_t>(bytes.size(), 256); ++n) {
        const auto parcial = console::decodificarTecla(bytes.substr(0, n), false);
        verificarTecla(bytes.substr(0, n), parcial);
        if (decidida) verificar(mesmaTecla(parcial, decidida), "a decided key changed when more bytes came");
        else decidida = parcial;
    }
    if (decidida && bytes.size() <= 256) verificar(mesmaTecla(decidida, aindaChegam), "bytes one by one decode otherwise");
    return 0;
}

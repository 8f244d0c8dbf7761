#include "console/DecodificadorTeclas.h"

#include "text/Codificacao.h"

namespace console {
namespace {

constexpr char esc = '\x1b';

TeclaDecodificada tecla(Tecla t, std::size_t consumidos) { return TeclaDecodificada{t, consumidos}; }

// Arrows share their final letter in both the ESC [ and ESC O forms; any
// other final letter is a key the game does not tell apart.
TeclaDecodificada pelaLetraFinal(char final, std::size_t consumidos) {
    switch (final) {
        case 'A': return tecla(Tecla::cima, consumidos);
        case 'B': return tecla(Tecla::baixo, consumidos);
        case 'C': return tecla(Tecla::direita, consumidos);
        case 'D': return tecla(Tecla::esquerda, consumidos);
        default: return tecla(Tecla::outra, consumidos);
    }
}

// ESC [ parameters intermediates final.
std::optional<TeclaDecodificada> sequenciaCsi(std::string_view bytes, bool completo) {
    std::size_t i = 2;
    while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
    while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
    if (i >= bytes.size()) {
        if (!completo) return std::nullopt;
        return tecla(Tecla::esc, 1);  // cut short: the Esc key, the rest are keys of their own
    }
    const char final = bytes[i];
    if (final < 0x40 || final > 0x7E) return tecla(Tecla::esc, 1);
    return pelaLetraFinal(final, i + 1);
}

// ESC O letter: the application-mode arrows and F1 to F4.
std::optional<TeclaDecodificada> sequenciaSs3(std::string_view bytes, bool completo) {
    if (bytes.size() < 3) {
        if (!completo) return std::nullopt;
        return tecla(Tecla::esc, 1);
    }
    return pelaLetraFinal(bytes[2], 3);
}

}  // namespace

std::optional<TeclaDecodificada> decodificarTecla(std::string_view bytes, bool completo) {
    if (bytes.empty()) return std::nullopt;
    const char b = bytes[0];
    if (b == '\r' || b == '\n') return tecla(Tecla::enter, 1);
    if (b >= 'a' && b <= 'z') return tecla(static_cast<Tecla>(static_cast<int>(Tecla::letraA) + (b - 'a')), 1);
    if (b >= 'A' && b <= 'Z') return tecla(static_cast<Tecla>(static_cast<int>(Tecla::letraA) + (b - 'A')), 1);
    if (static_cast<unsigned char>(b) >= 0x80) {
        const int n = text::comprimentoUtf8(bytes, 0);
        if (n < 0 && !completo) return std::nullopt;
        return tecla(Tecla::outra, n > 0 ? static_cast<std::size_t>(n) : 1);
    }
    if (b != esc) return tecla(Tecla::outra, 1);
    if (bytes.size() == 1) {
        if (!completo) return std::nullopt;
        return tecla(Tecla::esc, 1);
    }
    if (bytes[1] == '[') return sequenciaCsi(bytes, completo);
    if (bytes[1] == 'O') return sequenciaSs3(bytes, completo);
    return tecla(Tecla::esc, 1);  // Esc followed by an ordinary key
}

char letraDaTecla(Tecla t) {
    const int n = static_cast<int>(t) - static_cast<int>(Tecla::letraA);
    return n >= 0 && n < 26 ? static_cast<char>('A' + n) : '\0';
}

}  // namespace console

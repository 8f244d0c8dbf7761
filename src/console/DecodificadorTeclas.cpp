#include "console/DecodificadorTeclas.h"

#include "console/Console.h"

namespace console {
namespace {

constexpr char esc = '\x1b';

Tecla simples(int codigo, std::size_t consumidos) { return Tecla{{codigo, 0}, 1, consumidos}; }
Tecla especial(int prefixo, int codigo, std::size_t consumidos) { return Tecla{{prefixo, codigo}, 2, consumidos}; }

// Arrows, Home and End share their final letter in both the ESC [ and ESC O forms.
std::optional<Tecla> pelaLetraFinal(char final, std::size_t consumidos) {
    switch (final) {
        case 'A': return especial(teclaPrefixo, teclaCima, consumidos);
        case 'B': return especial(teclaPrefixo, teclaBaixo, consumidos);
        case 'C': return especial(teclaPrefixo, teclaDireita, consumidos);
        case 'D': return especial(teclaPrefixo, teclaEsquerda, consumidos);
        case 'H': return especial(teclaPrefixo, 71, consumidos);
        case 'F': return especial(teclaPrefixo, 79, consumidos);
        default: return std::nullopt;
    }
}

// ESC [ n ~ : the editing and function keys, with the codes the game's
// console gives them (F1 to F10 behind prefix 0, the rest behind 224).
Tecla peloNumero(int n, std::size_t consumidos) {
    switch (n) {
        case 1: case 7: return especial(teclaPrefixo, 71, consumidos);   // Home
        case 4: case 8: return especial(teclaPrefixo, 79, consumidos);   // End
        case 2: return especial(teclaPrefixo, 82, consumidos);           // Insert
        case 3: return especial(teclaPrefixo, 83, consumidos);           // Delete
        case 5: return especial(teclaPrefixo, 73, consumidos);           // Page Up
        case 6: return especial(teclaPrefixo, 81, consumidos);           // Page Down
        case 11: case 12: case 13: case 14: return especial(teclaPrefixoFuncao, 59 + n - 11, consumidos);
        case 15: return especial(teclaPrefixoFuncao, 63, consumidos);    // F5
        case 17: case 18: case 19: case 20: case 21:
            return especial(teclaPrefixoFuncao, 64 + n - 17, consumidos);  // F6 to F10
        case 23: return especial(teclaPrefixo, 133, consumidos);         // F11
        case 24: return especial(teclaPrefixo, 134, consumidos);         // F12
        default: return simples(teclaEsc, consumidos);
    }
}

// ESC [ parameters intermediates final.
std::optional<Tecla> sequenciaCsi(std::string_view bytes, bool completo) {
    std::size_t i = 2;
    while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
    while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
    if (i >= bytes.size()) {
        if (!completo) return std::nullopt;
        return simples(teclaEsc, 1);  // cut short: the Esc key, the rest are keys of their own
    }
    const char final = bytes[i];
    const std::size_t consumidos = i + 1;
    if (final < 0x40 || final > 0x7E) return simples(teclaEsc, 1);
    if (final == '~') {
        int n = 0;
        for (std::size_t k = 2; k < i && bytes[k] >= '0' && bytes[k] <= '9' && n < 1000; ++k) n = n * 10 + (bytes[k] - '0');
        return peloNumero(n, consumidos);
    }
    if (auto tecla = pelaLetraFinal(final, consumidos)) return tecla;
    return simples(teclaEsc, consumidos);  // a key the game has no code for
}

// ESC O letter: the application-mode arrows and F1 to F4.
std::optional<Tecla> sequenciaSs3(std::string_view bytes, bool completo) {
    if (bytes.size() < 3) {
        if (!completo) return std::nullopt;
        return simples(teclaEsc, 1);
    }
    const char final = bytes[2];
    if (final >= 'P' && final <= 'S') return especial(teclaPrefixoFuncao, 59 + (final - 'P'), 3);
    if (auto tecla = pelaLetraFinal(final, 3)) return tecla;
    return simples(teclaEsc, 3);
}

}  // namespace

std::optional<Tecla> decodificarTecla(std::string_view bytes, bool completo) {
    if (bytes.empty()) return std::nullopt;
    const char b = bytes[0];
    if (b == '\r' || b == '\n') return simples(teclaEnter, 1);
    if (b != esc) return simples(static_cast<unsigned char>(b), 1);
    if (bytes.size() == 1) {
        if (!completo) return std::nullopt;
        return simples(teclaEsc, 1);
    }
    if (bytes[1] == '[') return sequenciaCsi(bytes, completo);
    if (bytes[1] == 'O') return sequenciaSs3(bytes, completo);
    return simples(teclaEsc, 1);  // Esc followed by an ordinary key
}

Tecla teclaEspecialDoConsole(int prefixo, int codigo) {
    switch (codigo) {
        case 71: case 72: case 73: case 75: case 77:  // Home, Up, Page Up, Left, Right
        case 79: case 80: case 81: case 82: case 83:  // End, Down, Page Down, Insert, Delete
        case 133: case 134:                           // F11, F12
            return especial(teclaPrefixo, codigo, 2);
        default:
            if (codigo >= 59 && codigo <= 68) return especial(teclaPrefixoFuncao, codigo, 2);  // F1 to F10
            return especial(prefixo, codigo, 2);
    }
}

}  // namespace console

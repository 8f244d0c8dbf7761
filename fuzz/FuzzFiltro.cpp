// Arbitrary text through the output filter, for each kind of terminal and
// both code pages: what reaches the terminal must be text it shows, never a
// control it obeys, and the same whether the text comes all at once or in
// pieces.

#include "console/FiltroSaida.h"

#include "Verificar.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using console::CodificacaoTerminal;
using console::PaginaDeCodigo;

bool ehControle(char32_t c) { return (c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7F && c <= 0x9F); }

// Decodes strict UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF). Returns false on the first byte that is not part of one.
template <typename Cada>
bool decodificarUtf8(std::string_view s, Cada cada) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int n;
        char32_t c, minimo;
        if (b0 < 0x80) { n = 1; c = b0; minimo = 0; }
        else if ((b0 & 0xE0) == 0xC0) { n = 2; c = b0 & 0x1F; minimo = 0x80; }
        else if ((b0 & 0xF0) == 0xE0) { n = 3; c = b0 & 0x0F; minimo = 0x800; }
        else if ((b0 & 0xF8) == 0xF0) { n = 4; c = b0 & 0x07; minimo = 0x10000; }
        else return false;
        if (i + static_cast<std::size_t>(n) > s.size()) return false;
        for (int k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) return false;
            c = (c << 6) | (b & 0x3F);
        }
        if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        cada(c);
        i += static_cast<std::size_t>(n);
    }
    return true;
}

void verificarSaida(std::string_view texto, const std::string& saida, PaginaDeCodigo pagina,
                    CodificacaoTerminal terminal) {
    if (terminal == CodificacaoTerminal::mesmaPagina) {
        // A console reading bytes in the program's own code page: one byte per
        // character, never a control, never a byte the page leaves undefined.
        verificar(saida.size() <= texto.size(), "more bytes out than in");
        for (const char c : saida) {
            const auto b = static_cast<unsigned char>(c);
            verificar(!((b < 0x20 && b != '\n' && b != '\t') || b == 0x7F), "a control reaches the console");
            if (pagina == PaginaDeCodigo::windows1252)
                verificar(b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D,
                          "a byte Windows-1252 leaves undefined reaches the console");
        }
        if (std::all_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            verificar(saida.size() == texto.size(), "ASCII text changed its length");
            for (std::size_t i = 0; i < saida.size(); ++i)
                verificar(saida[i] == texto[i] || saida[i] == '?', "an ASCII byte was changed");
        }
    } else if (terminal == CodificacaoTerminal::utf8) {
        bool controle = false;
        verificar(decodificarUtf8(saida, [&](char32_t c) { controle = controle || ehControle(c); }),
                  "the output is not valid UTF-8");
        verificar(!controle, "a control reaches the terminal");
        // Text that is already UTF-8, with no control in it, passes unchanged.
        bool textoComControle = false;
        if (decodificarUtf8(texto, [&](char32_t c) { textoComControle = textoComControle || ehControle(c); }) &&
            !textoComControle)
            verificar(saida == texto, "valid UTF-8 text was changed");
    } else {
        // A Latin-1 terminal gets one byte per character, never a control.
        verificar(saida.size() <= texto.size(), "more bytes out than in");
        for (const char c : saida) verificar(!ehControle(static_cast<unsigned char>(c)), "a control reaches the terminal");
        // Text with no byte that could start UTF-8 is shown byte for byte, the
        // controls (and, from Windows-1252, what Latin-1 lacks) replaced.
        if (std::none_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xC2; })) {
            verificar(saida.size() == texto.size(), "a Latin terminal got other than one byte per byte");
            for (std::size_t i = 0; i < saida.size(); ++i) {
                const auto b = static_cast<unsigned char>(texto[i]);
                const bool fica = !ehControle(b) && (pagina == PaginaDeCodigo::windows1252 || b < 0x80);
                if (fica) verificar(saida[i] == texto[i], "a byte was changed");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    FuzzedDataProvider entrada(dados, tamanho);
    const auto pagina = entrada.ConsumeBool() ? PaginaDeCodigo::windows1252 : PaginaDeCodigo::oem850;
    constexpr CodificacaoTerminal terminais[] = {CodificacaoTerminal::utf8, CodificacaoTerminal::latin1,
                                                 CodificacaoTerminal::mesmaPagina};
    const auto terminal = terminais[entrada.ConsumeIntegralInRange(0, 2)];
    const std::string texto = entrada.ConsumeRandomLengthString();

    std::string deUmaVez;
    verificar(console::filtrarTexto(texto, pagina, terminal, true, deUmaVez) == texto.size(),
              "with fim set, not all the text was used");
    verificarSaida(texto, deUmaVez, pagina, terminal);

    // The same text in pieces, as the output buffer hands it over: what is not
    // used yet stays pending and comes first in the next call.
    std::string pendente, emPedacos;
    std::size_t pos = 0;
    while (pos < texto.size()) {
        const std::size_t pedaco = entrada.ConsumeIntegralInRange<std::size_t>(1, 8);
        pendente.append(texto, pos, pedaco);
        pos += pedaco;
        const std::size_t usados = console::filtrarTexto(pendente, pagina, terminal, false, emPedacos);
        verificar(usados <= pendente.size(), "used more text than given");
        pendente.erase(0, usados);
        // Only an unfinished UTF-8 sequence may wait: at most three bytes.
        verificar(pendente.size() < 4, "too much text was held back");
    }
    verificar(console::filtrarTexto(pendente, pagina, terminal, true, emPedacos) == pendente.size(),
              "with fim set, not all the pending text was used");
    verificar(emPedacos == deUmaVez, "text in pieces shows otherwise than all at once");
    return 0;
}

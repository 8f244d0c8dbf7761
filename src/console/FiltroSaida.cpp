#include "console/FiltroSaida.h"

#include "text/Codificacao.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace console {
namespace {

// Code page 850, bytes 0x80 to 0xFF: what the Western European console shows
// before a locale is selected (0xDB is the full block of the title banner).
constexpr std::array<char16_t, 128> oem850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

bool ehControleC0(unsigned char b) { return (b < 0x20 && b != '\n' && b != '\t') || b == 0x7F; }

// The Unicode control pictures (U+2400 to U+2421) show a control as a symbol.
char32_t imagemDoControle(unsigned char b) { return b == 0x7F ? 0x2421 : 0x2400 + b; }

char32_t pelaPagina(unsigned char b, PaginaDeCodigo pagina) {
    if (pagina == PaginaDeCodigo::oem850) return oem850[b - 0x80];
    return text::deWindows1252(b);
}

std::size_t filtrarParaUtf8(std::string_view texto, PaginaDeCodigo pagina, bool fim, std::string& saida) {
    std::size_t i = 0;
    while (i < texto.size()) {
        const auto b = static_cast<unsigned char>(texto[i]);
        if (b < 0x80) {
            if (ehControleC0(b)) text::acrescentarUtf8(imagemDoControle(b), saida);
            else saida += static_cast<char>(b);
            ++i;
            continue;
        }
        const int n = text::comprimentoUtf8(texto, i);
        if (n < 0 && !fim) return i;  // wait for the rest of the sequence
        if (n > 0) {
            const std::string_view seq = texto.substr(i, static_cast<std::size_t>(n));
            const char32_t c = text::decodificarUtf8(seq);
            if (c >= 0x80 && c <= 0x9F) text::acrescentarUtf8(text::substituto, saida);  // C1 controls
            else saida.append(seq);
            i += static_cast<std::size_t>(n);
            continue;
        }
        text::acrescentarUtf8(pelaPagina(b, pagina), saida);
        ++i;
    }
    return i;
}

// The byte that shows `c` in `pagina`, or 0 when the page has none.
unsigned char naPagina(char32_t c, PaginaDeCodigo pagina) {
    if (c < 0x80) return static_cast<unsigned char>(c);
    if (pagina == PaginaDeCodigo::windows1252) return text::paraWindows1252(c);
    const auto achado = std::find(oem850.begin(), oem850.end(), c);
    return achado == oem850.end() ? 0 : static_cast<unsigned char>(0x80 + (achado - oem850.begin()));
}

// The single-byte terminals share one walk over the text: ASCII as it is
// (its controls as '?'), and each other character, from a valid UTF-8
// sequence or from a byte read in `pagina`, as the byte that `umByte` gives
// for it (told whether it came from the page). Unless `fim` is set, an
// incomplete UTF-8 sequence at the end is left for the next call.
template <typename UmByte>
std::size_t filtrarParaUmByte(std::string_view texto, PaginaDeCodigo pagina, bool fim, std::string& saida,
                              UmByte umByte) {
    std::size_t i = 0;
    while (i < texto.size()) {
        const auto b = static_cast<unsigned char>(texto[i]);
        if (b < 0x80) {
            saida += ehControleC0(b) ? '?' : static_cast<char>(b);
            ++i;
            continue;
        }
        const int n = text::comprimentoUtf8(texto, i);
        if (n < 0 && !fim) return i;  // wait for the rest of the sequence
        if (n > 0) {
            saida += umByte(text::decodificarUtf8(texto.substr(i, static_cast<std::size_t>(n))), false);
            i += static_cast<std::size_t>(n);
            continue;
        }
        saida += umByte(pelaPagina(b, pagina), true);
        ++i;
    }
    return i;
}

// On a terminal that reads the page itself: a character's byte in the page,
// or '?' where it has none (the bytes the page leaves undefined, C1 controls).
std::size_t filtrarParaPagina(std::string_view texto, PaginaDeCodigo pagina, bool fim, std::string& saida) {
    return filtrarParaUmByte(texto, pagina, fim, saida, [pagina](char32_t c, bool) {
        const unsigned char byte = naPagina(c, pagina);
        return byte != 0 ? static_cast<char>(byte) : '?';
    });
}

// What a Latin-1 terminal shows for a character it does not have: the
// nearest of its own for OEM's line drawing, '#' for its blocks and shades
// (the banner's full block), nothing (0) for anything else.
char latin1Aproximado(char32_t c) {
    switch (c) {
        case 0x2500: case 0x2550: return '-';  // horizontal lines
        case 0x2502: case 0x2551: return '|';  // vertical lines
        case 0x2017: return '_';               // double low line
        case 0x0192: return 'f';               // f with hook
        case 0x0131: return 'i';               // dotless i
        default: break;
    }
    if (c >= 0x2500 && c <= 0x257F) return '+';  // corners and junctions
    if ((c >= 0x2580 && c <= 0x259F) || c == 0x25A0) return '#';
    return 0;
}

// On a Latin-1 terminal: Latin-1's own letters and signs as they are, one
// byte each, '?' for what it lacks; a byte of the OEM page its nearest
// character ('#' where there is none).
std::size_t filtrarParaLatin1(std::string_view texto, PaginaDeCodigo pagina, bool fim, std::string& saida) {
    return filtrarParaUmByte(texto, pagina, fim, saida, [pagina](char32_t c, bool daPagina) {
        if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
        if (!daPagina) return '?';  // C1 controls included
        const char aproximado = latin1Aproximado(c);
        return aproximado != 0 ? aproximado : pagina == PaginaDeCodigo::oem850 ? '#' : '?';
    });
}

// The base letter of an accented Latin-1 letter, for a terminal with ASCII
// alone; 0 where there is none.
char letraSemAcento(char32_t c) {
    static constexpr std::string_view latin1 =
        "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";
    if (c >= 0xC0 && c <= 0xFF) return latin1[c - 0xC0];
    switch (c) {
        case 0x0160: return 'S';
        case 0x0161: return 's';
        case 0x017D: return 'Z';
        case 0x017E: return 'z';
        case 0x0178: return 'Y';
        case 0x0152: return 'O';
        case 0x0153: return 'o';
        case 0x2018: case 0x2019: case 0x201A: case 0x00B4: return '\'';
        case 0x201C: case 0x201D: case 0x201E: case 0x00AB: case 0x00BB: return '"';
        case 0x2013: case 0x2014: case 0x00AD: return '-';
        case 0x00A0: return ' ';
        default: return 0;
    }
}

// On a terminal with ASCII alone: letters without their accents, the
// nearest ASCII for lines and blocks, '?' for anything else.
std::size_t filtrarParaAscii(std::string_view texto, PaginaDeCodigo pagina, bool fim, std::string& saida) {
    return filtrarParaUmByte(texto, pagina, fim, saida, [](char32_t c, bool) {
        if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
        if (const char base = letraSemAcento(c)) return base;
        if (const char aproximado = latin1Aproximado(c)) return aproximado;
        return '?';
    });
}

}  // namespace

std::size_t filtrarTexto(std::string_view texto, PaginaDeCodigo pagina, CodificacaoTerminal terminal,
                         bool fim, std::string& saida) {
    if (terminal == CodificacaoTerminal::utf8) return filtrarParaUtf8(texto, pagina, fim, saida);
    if (terminal == CodificacaoTerminal::mesmaPagina) return filtrarParaPagina(texto, pagina, fim, saida);
    if (terminal == CodificacaoTerminal::ascii) return filtrarParaAscii(texto, pagina, fim, saida);
    return filtrarParaLatin1(texto, pagina, fim, saida);
}

void expandirTabulacoes(std::string_view texto, CodificacaoTerminal terminal, int& coluna, std::string& saida) {
    constexpr int parada = 8;
    for (const char c : texto) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\t') {
            const int brancos = parada - coluna % parada;
            saida.append(static_cast<std::size_t>(brancos), ' ');
            coluna += brancos;
            continue;
        }
        saida += c;
        if (c == '\n' || c == '\r') coluna = 0;
        else if (c == '\b') coluna = coluna > 0 ? coluna - 1 : 0;
        else if (b >= 0x20 && !(terminal == CodificacaoTerminal::utf8 && b >= 0x80 && b <= 0xBF)) ++coluna;
    }
}

CodificacaoTerminal codificacaoPeloNome(std::string_view nome) {
    std::string n;
    for (const char c : nome)
        if (std::isalnum(static_cast<unsigned char>(c))) n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (n == "UTF8") return CodificacaoTerminal::utf8;
    // The Latin sets whose letters of Portuguese are Latin-1's.
    static constexpr std::string_view latinos[] = {"ISO88591", "ISO885915", "ISO88599", "CP1252",
                                                   "WINDOWS1252", "LATIN1", "LATIN9", "CP819"};
    const bool latino = std::find(std::begin(latinos), std::end(latinos), n) != std::end(latinos);
    return latino ? CodificacaoTerminal::latin1 : CodificacaoTerminal::ascii;
}

}  // namespace console

/*
 * Converts text between bytes and Unicode characters for two encodings, UTF-8 and Windows-1252,
 * with no state beyond the constant table of the 32 bytes from 0x80 to 0x9F. comprimentoUtf8
 * checks one sequence in place. ehUtf8Valido and the two readers build on it. lerCaractere and
 * lerComoMostrado step an index through the text, taking one character at a time and falling back
 * to a single Windows-1252 byte. textoDoCaractere and emUtf8 turn characters back into bytes.
 */
#include "text/Codificacao.h"

#include <algorithm>
#include <array>

namespace text {
namespace {

// Windows-1252, bytes 0x80 to 0x9F (0xA0 to 0xFF are Latin-1 itself).
// Bytes the code page leaves undefined become the replacement character.
constexpr std::array<char16_t, 32> windows1252 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

}  // namespace

// The lead byte sets the length, and C0, C1 and F5 to FF are rejected. The second byte's range is
// narrowed so that overlong forms, surrogates and values past U+10FFFF fail. For example, E0 9F 80
// returns 0 and E0 A0 80 returns 3. A lone C3 at the end of the text returns -1. i must be inside
// the text.
int comprimentoUtf8(std::string_view texto, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(texto[i]);
    int n = 0;
    unsigned char menor = 0x80, maior = 0xBF;  // range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) menor = 0xA0;  // overlong
        if (b0 == 0xED) maior = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) menor = 0x90;  // overlong
        if (b0 == 0xF4) maior = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    for (int k = 1; k < n; ++k) {
        // The end is checked before each byte is read. So -1 only comes back when every byte
        // present so far fits, and a bad byte before the end gives 0.
        if (i + k >= texto.size()) return -1;
        const auto b = static_cast<unsigned char>(texto[i + k]);
        const unsigned char lo = k == 1 ? menor : 0x80;
        const unsigned char hi = k == 1 ? maior : 0xBF;
        if (b < lo || b > hi) return 0;
    }
    return n;
}

// The size alone picks how many lead-byte bits to keep, so seq must already be a valid sequence.
// For C3 A3: 0xC3 & 0x1F = 3, then (3 << 6) | (0xA3 & 0x3F) = 0xE3.
char32_t decodificarUtf8(std::string_view seq) {
    const auto b0 = static_cast<unsigned char>(seq[0]);
    char32_t c = seq.size() == 2 ? (b0 & 0x1F) : seq.size() == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (std::size_t k = 1; k < seq.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(seq[k]) & 0x3F);
    return c;
}

// The size of c alone picks the length. For example, 0x141 becomes 0xC0 | (0x141 >> 6) = C5, then
// 0x80 | 0x01 = 81.
void acrescentarUtf8(char32_t c, std::string& saida) {
    if (c < 0x80) {
        saida += static_cast<char>(c);
    } else if (c < 0x800) {
        saida += static_cast<char>(0xC0 | (c >> 6));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        saida += static_cast<char>(0xE0 | (c >> 12));
        saida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        saida += static_cast<char>(0xF0 | (c >> 18));
        saida += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        saida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool ehUtf8Valido(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size()) {
        // ASCII bytes skip the length check. Any other byte must begin a complete sequence, since
        // a cut-short one (-1) fails too.
        if (static_cast<unsigned char>(texto[i]) < 0x80) {
            ++i;
            continue;
        }
        const int n = comprimentoUtf8(texto, i);
        if (n <= 0) return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

// Only 0x80 to 0x9F go through the table. Every other byte is the character of the same number.
char32_t deWindows1252(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? windows1252[byte - 0x80] : byte; }

unsigned char paraWindows1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    // This check runs before the search. Otherwise the replacement character would match the first
    // undefined slot in the table and come back as a real byte.
    if (c == substituto) return 0;  // stands for the bytes the page leaves undefined
    const auto achado = std::find(windows1252.begin(), windows1252.end(), c);
    return achado == windows1252.end() ? 0 : static_cast<unsigned char>(0x80 + (achado - windows1252.begin()));
}

char32_t lerCaractere(std::string_view texto, bool utf8, std::size_t& i) {
    const auto b = static_cast<unsigned char>(texto[i]);
    // In Windows-1252 mode, or for an ASCII byte, n stays 0. In UTF-8 mode a byte that starts no
    // valid sequence also falls back to one Windows-1252 byte.
    const int n = utf8 && b >= 0x80 ? comprimentoUtf8(texto, i) : 0;
    if (n > 0) {
        const char32_t c = decodificarUtf8(texto.substr(i, static_cast<std::size_t>(n)));
        i += static_cast<std::size_t>(n);
        return c;
    }
    ++i;
    return deWindows1252(b);
}

char32_t lerComoMostrado(std::string_view texto, std::size_t& i) {
    // The choice is made at each position rather than once for the whole text. So in mixed text
    // every valid sequence is decoded, and any stray byte is read as Windows-1252.
    return lerCaractere(texto, static_cast<unsigned char>(texto[i]) >= 0x80 && comprimentoUtf8(texto, i) > 0, i);
}

std::string textoDoCaractere(char32_t c) {
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    // A single byte is preferred, so 0xE3 becomes one byte. 0x141 has no byte in the page and
    // becomes C5 81.
    if (const unsigned char byte = paraWindows1252(c); byte != 0) return std::string(1, static_cast<char>(byte));
    std::string texto;
    acrescentarUtf8(c, texto);
    return texto;
}

std::string emUtf8(std::string_view texto) {
    std::string utf8;
    // A Windows-1252 byte such as E3 comes out as C3 A3. A valid UTF-8 sequence comes out with the
    // same bytes it went in with.
    for (std::size_t i = 0; i < texto.size();) acrescentarUtf8(lerComoMostrado(texto, i), utf8);
    return utf8;
}

}  // namespace text

#include "text/Letras.h"

#include "text/Codificacao.h"

namespace {

// The letter A to Z under each accented letter of Latin-1 (U+00C0 to U+00FF)
// and of Latin Extended-A (U+0100 to U+017F); '.' where there is none, as for
// Æ, Ø, ß, Ł or Œ, which are letters of their own rather than a letter with an
// accent.
constexpr std::string_view basesLatin1 = "AAAAAA.CEEEEIIII.NOOOOO..UUUUY..AAAAAA.CEEEEIIII.NOOOOO..UUUUY.Y";
constexpr std::string_view basesLatinA =
    "AAAAAACCCCCCCCDD..EEEEEEEEEEGGGGGGGGHH..IIIIIIIII...JJKK.LLLLLL....NNNNNN...OOOOOO..RRRRRRSSSSSSSSTTTT.."
    "UUUUUUUUUUUUWWYYYZZZZZZ.";
static_assert(basesLatin1.size() == 0x40 && basesLatinA.size() == 0x80);

// The letters of their own above, as names are usually spelled in Latin
// letters A to Z: "Æsir" is "Aesir", "Straße" is "Strasse".
struct Grafia {
    char32_t letra;
    std::string_view latinas;
};
constexpr Grafia grafias[] = {
    {0xC6, "AE"},  {0xE6, "AE"},  {0xD0, "D"},   {0xF0, "D"},   {0xD8, "O"},   {0xF8, "O"},   {0xDE, "TH"},
    {0xFE, "TH"},  {0xDF, "SS"},  {0x110, "D"},  {0x111, "D"},  {0x126, "H"},  {0x127, "H"},  {0x131, "I"},
    {0x132, "IJ"}, {0x133, "IJ"}, {0x138, "Q"},  {0x13F, "L"},  {0x140, "L"},  {0x141, "L"},  {0x142, "L"},
    {0x149, "N"},  {0x14A, "NG"}, {0x14B, "NG"}, {0x152, "OE"}, {0x153, "OE"}, {0x166, "T"},  {0x167, "T"},
    {0x17F, "S"},  {0x1E9E, "SS"},
};

// The Latin letters `c` is spelled with, or nothing.
std::string_view grafiaLatina(char32_t c) {
    for (const Grafia& g : grafias)
        if (g.letra == c) return g.latinas;
    return {};
}

}  // namespace

char letraBase(char32_t c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c);
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    char base = '.';
    if (c >= 0xC0 && c <= 0xFF) base = basesLatin1[c - 0xC0];
    if (c >= 0x100 && c <= 0x17F) base = basesLatinA[c - 0x100];
    return base == '.' ? 0 : base;
}

int contarLetras(std::string_view texto) {
    const bool utf8 = text::ehUtf8Valido(texto);
    int letras = 0;
    for (std::size_t i = 0; i < texto.size();) letras += letraBase(text::lerCaractere(texto, utf8, i)) != 0;
    return letras;
}

bool temLetra(std::string_view texto) {
    // A byte of an ASCII letter is that letter in either encoding (in UTF-8
    // no byte of a longer character is ASCII), and most words have one.
    for (const char c : texto)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return contarLetras(texto) > 0;
}

std::string dobrarNome(std::string_view texto) {
    const bool utf8 = text::ehUtf8Valido(texto);
    std::string dobrado;
    for (std::size_t i = 0; i < texto.size();) {
        const char32_t c = text::lerCaractere(texto, utf8, i);
        // Combining accents belong to the letter before them.
        if (c >= 0x300 && c <= 0x36F) continue;
        const char letra = letraBase(c);
        const std::string_view latinas = letra != 0 ? std::string_view() : grafiaLatina(c);
        if (letra != 0) dobrado += letra;
        else if (!latinas.empty()) dobrado += latinas;
        else text::acrescentarUtf8(c, dobrado);
    }
    return dobrado;
}

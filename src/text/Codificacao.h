#ifndef FORCA_TEXT_CODIFICACAO_H
#define FORCA_TEXT_CODIFICACAO_H

// The program's text and its two encodings: a list may be saved in UTF-8 or
// in Windows-1252, and the game's own texts are Windows-1252. Nothing here
// knows a terminal; the console's output filter, the lists, the game and the
// page all read and write characters through these.

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// The replacement character, for the bytes Windows-1252 leaves undefined.
constexpr char32_t substituto = 0xFFFD;

// Length of the valid UTF-8 sequence that starts at texto[i]: 0 when the
// bytes there are not one, -1 when they may still become one but are cut
// short.
int comprimentoUtf8(std::string_view texto, std::size_t i);

// The character of a valid UTF-8 sequence of 2 to 4 bytes.
char32_t decodificarUtf8(std::string_view sequencia);

// Appends the UTF-8 bytes of `c` to `saida`.
void acrescentarUtf8(char32_t c, std::string& saida);

// Whether the whole of `texto` is valid UTF-8.
bool ehUtf8Valido(std::string_view texto);

// The character of one Windows-1252 byte (U+FFFD where the page has none).
char32_t deWindows1252(unsigned char byte);

// The Windows-1252 byte for `c`, or 0 when the page has none.
unsigned char paraWindows1252(char32_t c);

// The characters of a list entry: an entry that is valid UTF-8 throughout is
// read as UTF-8, any other byte by byte in Windows-1252. The character that
// starts at texto[i], read as UTF-8 when `utf8` (which needs
// ehUtf8Valido(texto)) or as one Windows-1252 byte otherwise; moves i past
// it. i must be inside the text.
char32_t lerCaractere(std::string_view texto, bool utf8, std::size_t& i);

// The character at texto[i] as the output filter shows it: a valid UTF-8
// sequence as its character, any other byte in Windows-1252; moves i past it.
char32_t lerComoMostrado(std::string_view texto, std::size_t& i);

// The program's text for `c`: its Windows-1252 byte when the page has one,
// otherwise its UTF-8 bytes, which the output filter passes as they are.
std::string textoDoCaractere(char32_t c);

// The program's text in UTF-8, each character read as lerComoMostrado reads it.
std::string emUtf8(std::string_view texto);

}  // namespace text

#endif

#ifndef FORCA_TEXT_LARGURA_H
#define FORCA_TEXT_LARGURA_H

#include <string_view>

namespace text {

// The columns a character takes on screen: none for a combining accent, two
// for an East Asian wide one, one for any other.
int larguraDoCaractere(char32_t c);

// The columns `texto` takes from column 0, read as the output filter shows
// it (Windows-1252 bytes, valid UTF-8 as it is), with tabs to the next
// multiple of 8.
int larguraNaTela(std::string_view texto);

}  // namespace text

#endif

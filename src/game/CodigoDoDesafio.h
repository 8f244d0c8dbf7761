#ifndef FORCA_CODIGODODESAFIO_H
#define FORCA_CODIGODODESAFIO_H

// A challenge carried in a link: the secret word and its hint as a short
// code that the page puts after the '#' of its address (so it never reaches
// a server), and that the game reads back, refusing any code altered, cut or
// too long.
//
// The code. The bytes are: 1 (the format), the word's length in bytes, the
// word, the hint (both UTF-8). Each byte i of them is hidden by XOR with
// (89 + 167 i) mod 256, so that the word is not readable at a glance; then
// the CRC-32 (IEEE 802.3, as zlib's crc32) of the bytes before hiding
// follows, most significant byte first; all of it is written in base64url
// (RFC 4648, section 5) without padding. A CRC-32 detects every change of up
// to 32 bits in a row, so any one character changed is refused; a code with
// unused bits that are not zero, a character outside base64url, or more than
// `maximoDoCodigo` characters is refused too, and so is a word or hint that
// breaks the rules of a secret word (the code is untrusted input).

#include "game/Desafio.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace desafio {

constexpr std::size_t maximoDoCodigo = 600;

// The CRC-32 of the bytes.
std::uint32_t crc32(std::string_view bytes);

// The code in what the player pasted: the part after the '#' of a whole link
// ("https://.../#CODIGO") or of "#CODIGO"; anything else is taken as the code.
std::string_view codigoDoLink(std::string_view texto);

// The code for a word and hint, both UTF-8, already checked.
std::string codificar(std::string_view palavra, std::string_view dica);

// What a code holds; `erro` (one line of the program's text) says why it was
// refused, and then `palavra` is empty.
struct DesafioLido {
    PalavraSecreta palavraSecreta;
    std::string erro;
};
DesafioLido decodificar(std::string_view codigo);

}  // namespace desafio

#endif

#ifndef FORCA_TEXT_LETRAS_H
#define FORCA_TEXT_LETRAS_H

#include <string>
#include <string_view>

// The letters a guess can reveal, shared by the lists (what counts as a word,
// how long it is, which theme names are the same) and the board.

// The letter, A to Z, whose guess reveals `c`: the letter itself in either
// case, or an accented Latin letter (Latin-1, Latin Extended-A) without its
// accent; 0 when no guess does (a digit, a blank, a symbol, a letter of its
// own such as Æ or ß).
char letraBase(char32_t c);

// How many characters of `texto` a guess reveals, as "A palavra tem N
// letras" counts them. The text is read as the output filter shows it: as
// UTF-8 when it is valid UTF-8 throughout, else byte by byte in Windows-1252.
int contarLetras(std::string_view texto);

// Whether some character of `texto` is one a guess reveals.
bool temLetra(std::string_view texto);

// `texto` with case and accents folded, for comparing names: each letter as
// its base letter A to Z, a letter of its own as its usual spelling in Latin
// letters (Æ as AE, Ø as O, Œ as OE, ß as SS, Þ as TH), any other character
// as it is (in UTF-8). "Profissões", "PROFISSOES" and "profissoes" fold alike,
// whichever encoding they came in; so do "Æsir", "æsir" and "AESIR".
std::string dobrarNome(std::string_view texto);

#endif

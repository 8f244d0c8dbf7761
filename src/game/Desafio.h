#ifndef FORCA_DESAFIO_H
#define FORCA_DESAFIO_H

// A word for a friend: one player types a secret word, unseen, and an
// optional hint; the other plays it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace desafio {

constexpr std::size_t minimoDeCaracteres = 2;
constexpr std::size_t maximoDeCaracteres = 40;
constexpr std::size_t minimoDeLetras = 2;
constexpr std::size_t maximoDaDica = 60;

// The text without the blanks and tabs around it.
std::string_view semBrancosEmVolta(std::string_view texto);

// Why `palavra` cannot be a secret word, in one line of the program's text
// that never repeats what was typed; nothing when it can. A secret word, once
// the blanks around it are left out, has 2 to 40 characters, each a letter
// that folds to a to z (an accented letter, ç, a letter followed by combining
// accents, each accent a character of its own), a blank, a hyphen or an
// apostrophe, and at least 2 letters. Read
// as UTF-8 where it is valid UTF-8, otherwise as Windows-1252.
std::optional<std::string> motivoDeRecusaDaPalavra(std::string_view palavra);

// The same for a hint: at most 60 characters once the blanks around it are
// left out, and no control character. An empty hint is no hint.
std::optional<std::string> motivoDeRecusaDaDica(std::string_view dica);

// What the first player chose.
struct PalavraSecreta {
    std::string palavra;  // checked, without the blanks around it
    std::string dica;     // checked, without the blanks around it; empty for none
};

// Asks for the secret word (unechoed), its confirmation (unechoed; both are
// asked again when they differ) and the hint (echoed), each asked again with
// the reason when it is refused. Nothing when input ends.
std::optional<PalavraSecreta> pedirPalavraSecreta();

}  // namespace desafio

#endif

#ifndef FORCA_SELECAO_H
#define FORCA_SELECAO_H

#include "lists/ArquivoLista.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class Sorteio;

// Which words are drawn: those of a theme, of a length, or both. The draw is
// one uniform pick over the words that fit.

// A word's length, in letters to guess: 1 to 5, 6 to 8, 9 and more.
enum class Tamanho { curta, media, longa };

struct Selecao {
    std::optional<std::string> tema;  // a theme's name, as typed (case and accents aside)
    std::optional<Tamanho> tamanho;
};

// The choice for the run, set once by main before the first game.
void definirSelecao(Selecao selecao);
const Selecao& selecaoDoJogo();

// "curta", "media" or "média", "longa", in any case.
std::optional<Tamanho> lerTamanho(std::string_view texto);
// The name and what it means: "curta (1 a 5 letras)"...
std::string descreverTamanho(Tamanho tamanho);
bool cabeNoTamanho(int letras, Tamanho tamanho);

// A word of `lista` that fits `selecao`, drawn uniformly; nothing when none
// fits (a theme the list does not have is one no word fits).
std::optional<std::size_t> sortearEntrada(const Lista& lista, const Selecao& selecao, Sorteio& sorteio);
// How many words of `lista` fit `selecao`.
std::size_t quantasServem(const Lista& lista, const Selecao& selecao);

// What `forca --temas` prints for `lista`: "NOME: N" a line for each theme
// with words, in order of their first line, then "sem tema: N" when some
// words have none.
std::string textoDosTemas(const Lista& lista);

// Why `selecao` cannot be played on `lista`, as main tells it before the
// terminal is touched: a theme the list has no word of is a wrong command line
// (status 2; the message names it and lists the themes), a theme and a
// length that no word fits together end with status 1. Nothing when it can.
struct ErroDeSelecao {
    std::string mensagem;  // without "forca: " and with no line end at the end
    int status;
};
std::optional<ErroDeSelecao> verificarSelecao(const Lista& lista, const Selecao& selecao);

#endif

#ifndef FORCA_PALAVRADODIA_H
#define FORCA_PALAVRADODIA_H

// The word of the day: the same word for everyone with the same list on the
// same date, and the text that tells how the day's game went without giving
// the word away. Pure functions: the terminal, Windows and the page run this
// same code, so they pick alike.
//
// The rule. With d the number of days from 2025-01-01 to the date (negative
// before it) and N the number of words, the day's word is the one at index
//
//     (A * d + B) mod N        (the mod taken as 0 to N - 1, for any d)
//
// with B = 20250101 and A the first number from 2654435761 (a prime) up that
// shares no factor with N. A and N being coprime, d -> index is one-to-one
// over any N consecutive days: no word comes back within N days. For any list
// of fewer than 2654435761 words A is 2654435761 itself.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dia {

struct Data {
    int ano = 2025;
    int mes = 1;  // 1 to 12
    int dia = 1;  // 1 to the month's last day
    bool operator==(const Data& o) const { return ano == o.ano && mes == o.mes && dia == o.dia; }
};

constexpr std::uint64_t primoDoDia = 2654435761u;  // the A we start from
constexpr std::uint64_t deslocamentoDoDia = 20250101u;  // B

// Days from 2025-01-01 to `data` (proleptic Gregorian calendar).
long long diasDesdeOInicio(const Data& data);
// The date `dias` days after 2025-01-01.
Data dataDoDia(long long dias);

// A for a list of `quantidade` words (quantidade > 0): the first number from
// primoDoDia up with no factor in common with it.
std::uint64_t multiplicadorDoDia(std::size_t quantidade);
// The index of the word of day `dias` in a list of `quantidade` words (> 0).
std::size_t indiceDoDia(long long dias, std::size_t quantidade);

// "AAAA-MM-DD", a real date of the years 1 to 9999; otherwise why not, in
// one line of the program's text (never repeating what was given).
struct DataLida {
    std::optional<Data> data;
    std::string erro;
};
DataLida lerData(std::string_view texto);
std::string escreverData(const Data& data);

// Today's date where the player is (the local time zone).
Data hoje();

// How the day's game went: each answered guess in order, a hit or a miss (a
// refused guess is none), and whether the word was found.
struct Resultado {
    Data data;
    bool ganhou = false;
    int erros = 0;
    std::vector<bool> jogadas;  // true: a hit
};

// The most a share text holds, in characters (code points).
constexpr std::size_t limiteDoTextoCompartilhado = 280;

// The text to share, in the program's Windows-1252 text: the date, won or
// lost, the misses, one mark per guess ('+' a hit, 'x' a miss). No letter of
// the word is in it; two games with the same date and the same hits and
// misses give the same bytes.
std::string textoCompartilhado(const Resultado& resultado);
// The short form for a terminal or a page that shows emoji, in UTF-8: the
// date, a check or a cross and the misses out of 7, then a green square per
// hit and a red one per miss.
std::string textoCompartilhadoEmoji(const Resultado& resultado);

// The words of the word list for the day: its entries in file order (the
// word list's reader has left out comments, theme lines and lines without a
// letter).
template <typename Lista>
std::vector<std::string_view> palavrasDoDia(const Lista& lista) {
    std::vector<std::string_view> palavras;
    palavras.reserve(lista.size());
    for (std::size_t i = 0; i < lista.size(); ++i) palavras.push_back(lista[i]);
    return palavras;
}

}  // namespace dia

#endif

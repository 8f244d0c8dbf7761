/*
 * Turns calendar dates into a count of days from 2025-01-01 and back, and picks the word list's
 * index for a day. It also reads and writes dates as AAAA-MM-DD and builds the two texts a
 * finished word-of-the-day game shares. Dates pass through days since 1970 in both directions. The
 * day count feeds indiceDoDia, which spreads consecutive days over the list with a multiplier that
 * shares no factor with the list's size. The share texts cut the row of marks so that the whole
 * text stays within limiteDoTextoCompartilhado characters.
 */
#include "game/PalavraDoDia.h"

#include "text/Codificacao.h"

#include <ctime>
#include <numeric>

namespace dia {
namespace {

// Days from 1970-01-01 to a date, and back (the civil calendar's algorithm
// of H. Hinnant, exact for every year here).
long long diasDesde1970(int ano, int mes, int dia) {
    // Years are counted from March, so the leap day falls last. For 2025-01-01: a = 2024, era 5,
    // day of year 306, day of era 9072, and 5 × 146097 + 9072 − 719468 = 20089.
    const long long a = ano - (mes <= 2 ? 1 : 0);
    const long long era = (a >= 0 ? a : a - 399) / 400;
    const long long anoDaEra = a - era * 400;
    const long long diaDoAno = (153 * (mes + (mes > 2 ? -3 : 9)) + 2) / 5 + dia - 1;
    const long long diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    return era * 146097 + diaDaEra - 719468;
}

Data dataDesde1970(long long z) {
    z += 719468;
    // Floor division by the 146097 days of a 400-year era, so that days before an era's start fall
    // in the era before it.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long diaDaEra = z - era * 146097;
    const long long anoDaEra = (diaDaEra - diaDaEra / 1460 + diaDaEra / 36524 - diaDaEra / 146096) / 365;
    const long long diaDoAno = diaDaEra - (365 * anoDaEra + anoDaEra / 4 - anoDaEra / 100);
    const long long mp = (5 * diaDoAno + 2) / 153;
    Data data;
    data.dia = static_cast<int>(diaDoAno - (153 * mp + 2) / 5 + 1);
    data.mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    data.ano = static_cast<int>(anoDaEra + era * 400 + (data.mes <= 2 ? 1 : 0));
    return data;
}

// Day 0 of the count is 2025-01-01, day 20089 since 1970. diasDesdeOInicio gives 0 for it, and
// dataDoDia(0) gives it back.
const long long inicio = diasDesde1970(2025, 1, 1);

// Expects mes from 1 to 12; lerData checks the month before it calls here.
int diasDoMes(int ano, int mes) {
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return mes == 2 && bissexto ? 29 : dias[mes - 1];
}

std::string doisDigitos(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string plural(int n, const char* singular, const char* varios) {
    return std::to_string(n) + " " + (n == 1 ? singular : varios);
}

// The marks, cut with an ellipsis so that the text stays within `espaco`
// characters; `simbolos` is how many characters each mark is.
std::string marcas(const std::vector<bool>& jogadas, const std::string& acerto, const std::string& erro,
                   std::size_t espaco, const std::string& reticencias) {
    std::string texto;
    // With 10 marks and room for 5, four marks and the ellipsis are written. With no room at all,
    // nothing is written, not even the ellipsis.
    const std::size_t cabem = jogadas.size() <= espaco ? jogadas.size() : (espaco > 0 ? espaco - 1 : 0);
    for (std::size_t i = 0; i < cabem; ++i) texto += jogadas[i] ? acerto : erro;
    if (cabem < jogadas.size() && espaco > 0) texto += reticencias;
    return texto;
}

// a * b mod n, for a and b below n, with no overflow whatever n is.
std::uint64_t multiplicarModulo(std::uint64_t a, std::uint64_t b, std::uint64_t n) {
    // With n up to 2^32, both factors are below 2^32, so their product fits in 64 bits.
    if (n <= (std::uint64_t{1} << 32)) return a * b % n;
    std::uint64_t produto = 0;
    for (; b > 0; b >>= 1) {
        // Double-and-add over b's bits. Each sum is reduced by subtracting n − a instead of adding
        // a, so no value ever passes n.
        if (b & 1) produto = produto >= n - a ? produto - (n - a) : produto + a;
        a = a >= n - a ? a - (n - a) : a + a;
    }
    return produto;
}

}  // namespace

long long diasDesdeOInicio(const Data& data) { return diasDesde1970(data.ano, data.mes, data.dia) - inicio; }

Data dataDoDia(long long dias) { return dataDesde1970(inicio + dias); }

std::uint64_t multiplicadorDoDia(std::size_t quantidade) {
    std::uint64_t a = primoDoDia;
    while (std::gcd(a, static_cast<std::uint64_t>(quantidade)) != 1) ++a;
    return a;
}

std::size_t indiceDoDia(long long dias, std::size_t quantidade) {
    const auto n = static_cast<std::uint64_t>(quantidade);
    // Because a shares no factor with N, each run of N days gets N different indices. With a
    // multiplier of 3 and 4 words, d = 0, 1, 2, 3 give 0, 3, 2, 1 before the offset. quantidade
    // must be at least 1.
    const std::uint64_t a = multiplicadorDoDia(quantidade) % n;
    // d mod N taken as 0 to N - 1 for a day before the start too.
    const long long resto = dias % static_cast<long long>(n);
    // For a day before the start: d = −1 with N = 4 gives remainder −1, taken as 3.
    const auto d = static_cast<std::uint64_t>(resto < 0 ? resto + static_cast<long long>(n) : resto);
    return static_cast<std::size_t>((multiplicarModulo(a, d, n) + deslocamentoDoDia % n) % n);
}

DataLida lerData(std::string_view texto) {
    DataLida lida;
    const auto digitos = [&](std::size_t de, std::size_t n, int& valor) {
        valor = 0;
        for (std::size_t i = de; i < de + n; ++i) {
            if (texto[i] < '0' || texto[i] > '9') return false;
            valor = valor * 10 + (texto[i] - '0');
        }
        return true;
    };
    Data data;
    // Only exactly ten characters pass, with dashes at 4 and 7 and digits everywhere else; signs
    // and blanks fail the digit test.
    if (texto.size() != 10 || texto[4] != '-' || texto[7] != '-' || !digitos(0, 4, data.ano) ||
        !digitos(5, 2, data.mes) || !digitos(8, 2, data.dia)) {
        lida.erro = "a data deve ser escrita AAAA-MM-DD, como 2025-01-31";
        return lida;
    }
    // The || order checks the month before diasDoMes is called. 2025-02-29 fails here, while
    // 2024-02-29 passes.
    if (data.ano < 1 || data.mes < 1 || data.mes > 12 || data.dia < 1 || data.dia > diasDoMes(data.ano, data.mes)) {
        lida.erro = "essa data n\xE3o existe no calend\xE1rio";
        return lida;
    }
    lida.data = data;
    return lida;
}

std::string escreverData(const Data& data) {
    std::string ano = std::to_string(data.ano);
    // Years below 1000 get leading zeros: year 5 is written 0005.
    ano.insert(0, ano.size() < 4 ? 4 - ano.size() : 0, '0');
    return ano + "-" + doisDigitos(data.mes) + "-" + doisDigitos(data.dia);
}

Data hoje() {
    const std::time_t agora = std::time(nullptr);
    const std::tm* local = std::localtime(&agora);
    // When localtime fails, the UTC day of the seconds since 1970 is used instead.
    if (local == nullptr) return dataDesde1970(agora / 86400);
    return Data{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

std::string textoCompartilhado(const Resultado& r) {
    const int jogadas = static_cast<int>(r.jogadas.size());
    std::string texto = "Forca, palavra do dia " + escreverData(r.data) + "\n";
    texto += r.ganhou ? "Acertei com " : "N\xE3o acertei: ";
    texto += plural(r.erros, "erro", "erros") + " em " + plural(jogadas, "jogada", "jogadas") + ".\n";
    // Each character of the program's text is one byte.
    const std::size_t espaco = limiteDoTextoCompartilhado > texto.size() ? limiteDoTextoCompartilhado - texto.size() : 0;
    return texto + marcas(r.jogadas, "+", "x", espaco, "\x85");
}

std::string textoCompartilhadoEmoji(const Resultado& r) {
    // U+2705 (a check) or U+274C (a cross), U+1F7E9 and U+1F7E5 (green and red squares).
    std::string texto = "Forca " + escreverData(r.data) + (r.ganhou ? " \u2705 " : " \u274C ") +
                        std::to_string(r.erros) + "/7\n";
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < texto.size(); ++i)
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) ++caracteres;
    const std::size_t espaco =
        limiteDoTextoCompartilhado > caracteres ? limiteDoTextoCompartilhado - caracteres : 0;
    return texto + marcas(r.jogadas, "\U0001F7E9", "\U0001F7E5", espaco, "\u2026");
}

}  // namespace dia

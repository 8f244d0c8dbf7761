// The word of the day: the date's day number, the day's index in a list, the
// date as typed, and the text to share.

#include "game/PalavraDoDia.h"
#include "lists/ArquivoLista.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace {

using dia::Data;

// Each line: a date, its day number from 2025-01-01 and its index in lists of
// 10, 2633 and 1000003 words, worked out apart from the game's code.
struct CasoDoDia {
    const char* data;
    long long dias;
    std::size_t em10, em2633, em1000003;
};

TEST(PalavraDoDia, DezDatasDaoSempreOMesmoIndice) {
    const CasoDoDia casos[] = {
        {"2025-01-01", 0, 1, 2331, 250041},        {"2025-01-02", 1, 2, 206, 677840},
        {"2024-12-31", -1, 0, 1823, 822245},       {"2025-03-01", 59, 0, 707, 490107},
        {"2025-12-31", 364, 5, 300, 968412},       {"2026-02-28", 423, 4, 1309, 208475},
        {"2026-12-14", 712, 3, 673, 842017},       {"2028-02-29", 1154, 5, 1404, 928608},
        {"2000-01-01", -9132, 9, 2621, 601294},    {"9999-12-31", 2912807, 8, 1782, 433558},
    };
    for (const CasoDoDia& c : casos) {
        const dia::DataLida lida = dia::lerData(c.data);
        ASSERT_TRUE(lida.data) << c.data << ": " << lida.erro;
        const long long d = dia::diasDesdeOInicio(*lida.data);
        EXPECT_EQ(d, c.dias) << c.data;
        EXPECT_EQ(dia::escreverData(dia::dataDoDia(d)), c.data);
        EXPECT_EQ(dia::indiceDoDia(d, 10), c.em10) << c.data;
        EXPECT_EQ(dia::indiceDoDia(d, 2633), c.em2633) << c.data;
        EXPECT_EQ(dia::indiceDoDia(d, 1000003), c.em1000003) << c.data;
    }
}

// N days in a row, from any day, give N different words.
TEST(PalavraDoDia, NDiasSeguidosDaoNPalavrasDiferentes) {
    for (const std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{10},
                                std::size_t{365}, std::size_t{2633}, std::size_t{65536}}) {
        for (const long long inicio : {0LL, -400LL, 12345LL}) {
            std::set<std::size_t> vistos;
            for (long long d = inicio; d < inicio + static_cast<long long>(n); ++d) {
                const std::size_t i = dia::indiceDoDia(d, n);
                ASSERT_LT(i, n);
                vistos.insert(i);
            }
            EXPECT_EQ(vistos.size(), n) << n << " words from day " << inicio;
        }
    }
}

// A is the prime itself unless the list's size is a multiple of it; then
// the next number that shares no factor with the size.
TEST(PalavraDoDia, OMultiplicadorNaoTemFatorComumComONumeroDePalavras) {
    EXPECT_EQ(dia::multiplicadorDoDia(1), 2654435761u);
    EXPECT_EQ(dia::multiplicadorDoDia(2633), 2654435761u);
    EXPECT_EQ(dia::multiplicadorDoDia(2654435761u), 2654435762u);
    EXPECT_EQ(dia::multiplicadorDoDia(2 * std::size_t{2654435761u}), 2654435763u);
    // A list larger than 2^32 words still gets an index within it.
    const std::size_t enorme = (std::size_t{1} << 40) + 15;
    EXPECT_LT(dia::indiceDoDia(-5, enorme), enorme);
    EXPECT_NE(dia::indiceDoDia(1, enorme), dia::indiceDoDia(2, enorme));
}

TEST(PalavraDoDia, CadaDiaTemSuaData) {
    // Day numbers and dates agree both ways over four centuries and more.
    for (long long d = -150000; d <= 150000; d += 37) {
        const Data data = dia::dataDoDia(d);
        EXPECT_EQ(dia::diasDesdeOInicio(data), d);
        ASSERT_TRUE(dia::lerData(dia::escreverData(data)).data) << d;
    }
    EXPECT_EQ(dia::escreverData(dia::dataDoDia(59)), "2025-03-01");
    EXPECT_EQ(dia::escreverData(dia::dataDoDia(1154)), "2028-02-29");
    EXPECT_EQ(dia::escreverData(dia::dataDoDia(dia::diasDesdeOInicio({2100, 2, 28}) + 1)), "2100-03-01");
}

struct CasoData {
    const char* texto;
    bool valida;
    const char* erro;
};

// Today is the C library's local date, in every time zone: zones a whole day
// apart (UTC+14 and UTC-12) differ in their date almost all day long, so a
// date taken in UTC, or a month or day off by one, shows.
TEST(PalavraDoDia, HojeEADataLocalDaBibliotecaC) {
    const char* antes = std::getenv("TZ");
    const std::string anterior = antes ? antes : "";
    for (const char* zona : {"UTC0", "<+14>-14", "<-12>12", "America/Sao_Paulo", "Europe/Lisbon"}) {
        setenv("TZ", zona, 1);
        tzset();
        const auto local = [] {
            const std::time_t agora = std::time(nullptr);
            std::tm tm{};
            localtime_r(&agora, &tm);
            return Data{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
        };
        // Taken between two reads of the clock: the day may turn between them.
        const Data primeiro = local();
        const Data hoje = dia::hoje();
        const Data depois = local();
        EXPECT_TRUE(hoje == primeiro || hoje == depois)
            << zona << ": " << dia::escreverData(hoje) << ", not " << dia::escreverData(primeiro);
    }
    if (antes) setenv("TZ", anterior.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(PalavraDoDia, ADataDigitada) {
    const std::string formato = "a data deve ser escrita AAAA-MM-DD, como 2025-01-31";
    const std::string inexistente = "essa data n\xE3o existe no calend\xE1rio";
    const CasoData casos[] = {
        {"2025-01-31", true, ""},         {"2024-02-29", true, ""},        {"2000-02-29", true, ""},
        {"0001-01-01", true, ""},         {"2025-02-29", false, "n"},      {"1900-02-29", false, "n"},
        {"2025-13-01", false, "n"},       {"2025-00-10", false, "n"},      {"2025-04-31", false, "n"},
        {"0000-01-01", false, "n"},       {"2025-1-31", false, "f"},       {"2025/01/31", false, "f"},
        {"", false, "f"},                 {"2025-01-31 ", false, "f"},     {"20250131", false, "f"},
        {"+025-01-31", false, "f"},       {"2025-0a-31", false, "f"},      {"31-01-2025", false, "f"},
    };
    for (const CasoData& c : casos) {
        const dia::DataLida lida = dia::lerData(c.texto);
        EXPECT_EQ(lida.data.has_value(), c.valida) << c.texto;
        if (c.valida) {
            EXPECT_EQ(dia::escreverData(*lida.data), c.texto);
        } else {
            EXPECT_EQ(lida.erro, std::string(c.erro) == "f" ? formato : inexistente) << c.texto;
        }
    }
}

dia::Resultado resultado(const char* marcas, bool ganhou, int erros) {
    dia::Resultado r;
    r.data = {2026, 12, 14};
    r.ganhou = ganhou;
    r.erros = erros;
    for (const char* m = marcas; *m != '\0'; ++m) r.jogadas.push_back(*m == '+');
    return r;
}

std::size_t caracteresUtf8(const std::string& texto) {
    std::size_t n = 0;
    for (const char c : texto) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

TEST(PalavraDoDia, OTextoParaCompartilhar) {
    EXPECT_EQ(dia::textoCompartilhado(resultado("++x+", true, 1)),
              "Forca, palavra do dia 2026-12-14\nAcertei com 1 erro em 4 jogadas.\n++x+");
    EXPECT_EQ(dia::textoCompartilhado(resultado("xxxxxxx", false, 7)),
              "Forca, palavra do dia 2026-12-14\nN\xE3o acertei: 7 erros em 7 jogadas.\nxxxxxxx");
    EXPECT_EQ(dia::textoCompartilhado(resultado("+", true, 0)),
              "Forca, palavra do dia 2026-12-14\nAcertei com 0 erros em 1 jogada.\n+");
    EXPECT_EQ(dia::textoCompartilhadoEmoji(resultado("++x+", true, 1)),
              "Forca 2026-12-14 \u2705 1/7\n\U0001F7E9\U0001F7E9\U0001F7E5\U0001F7E9");
    EXPECT_EQ(dia::textoCompartilhadoEmoji(resultado("xx", false, 7)),
              "Forca 2026-12-14 \u274C 7/7\n\U0001F7E5\U0001F7E5");
}

// However many guesses, each form holds at most 280 characters, cut with an
// ellipsis.
TEST(PalavraDoDia, OTextoParaCompartilharCabeEm280Caracteres) {
    for (const std::size_t jogadas : {std::size_t{34}, std::size_t{240}, std::size_t{300}, std::size_t{5000}}) {
        const dia::Resultado r = resultado(std::string(jogadas, '+').c_str(), true, 0);
        const std::string simples = dia::textoCompartilhado(r);
        const std::string emoji = dia::textoCompartilhadoEmoji(r);
        EXPECT_LE(simples.size(), dia::limiteDoTextoCompartilhado) << jogadas;
        EXPECT_LE(caracteresUtf8(emoji), dia::limiteDoTextoCompartilhado) << jogadas;
        if (jogadas >= 300) {
            EXPECT_EQ(simples.back(), '\x85');
            EXPECT_EQ(simples.size(), dia::limiteDoTextoCompartilhado);
            EXPECT_EQ(emoji.substr(emoji.size() - 3), "\u2026");
            EXPECT_EQ(caracteresUtf8(emoji), dia::limiteDoTextoCompartilhado);
        }
    }
}

// The words of the day are the word list's words, in file order: no
// comment, theme line or line without a letter.
TEST(PalavraDoDia, AsPalavrasDoDiaSaoAsDaLista) {
    const Lista lista("ovo\n# Tema: Frutas\n  # coment\xE1rio\n1234\n---\np\xEAra\nma\xC3\xA7\xC3\xA3\n"
                      "guarda-chuva\n\xE9\n  \nx#y\n",
                      TipoDeLista::palavras);
    const auto palavras = dia::palavrasDoDia(lista);
    EXPECT_EQ(std::vector<std::string>(palavras.begin(), palavras.end()),
              (std::vector<std::string>{"ovo", "p\xEAra", "ma\xC3\xA7\xC3\xA3", "guarda-chuva", "\xE9", "x#y"}));
}

}  // namespace

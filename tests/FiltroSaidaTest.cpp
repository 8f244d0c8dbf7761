/*
 * Tests console::filtrarTexto. It rewrites game text from a source code page (windows1252 or
 * oem850) into the terminal's encoding: UTF-8, Latin-1, the same page, or ASCII. It also replaces
 * control bytes so the text cannot act on the terminal. Input bytes that form valid UTF-8 are
 * taken as such, and any other byte as a character of the page. Output is appended to saida, and
 * the return value counts the input bytes consumed. The file also checks codificacaoPeloNome,
 * which maps a charset name to an encoding, and expandirTabulacoes, which turns tabs into spaces
 * while tracking the cursor column.
 */
#include "console/FiltroSaida.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

using console::CodificacaoTerminal;
using console::PaginaDeCodigo;

// One conversion case: the input text, its source page, the terminal encoding, and the exact bytes
// expected.
struct Caso {
    const char* nome;
    std::string entrada;
    PaginaDeCodigo pagina;
    CodificacaoTerminal terminal;
    std::string esperado;
};

// Test names and failure messages show the case by its name.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class FiltroSaidaTest : public ::testing::TestWithParam<Caso> {};

TEST_P(FiltroSaidaTest, MostraOTextoSemDeixarOTerminalAgir) {
    const Caso& c = GetParam();
    std::string saida;
    // With the final flag true, every byte is consumed, so the count equals the input size, even
    // for a sequence cut at the end.
    EXPECT_EQ(console::filtrarTexto(c.entrada, c.pagina, c.terminal, true, saida), c.entrada.size());
    EXPECT_EQ(saida, c.esperado);
}

// Short aliases keep the case table readable.
constexpr auto w1252 = PaginaDeCodigo::windows1252;
constexpr auto oem = PaginaDeCodigo::oem850;
constexpr auto utf8 = CodificacaoTerminal::utf8;
constexpr auto latin1 = CodificacaoTerminal::latin1;
constexpr auto pagina = CodificacaoTerminal::mesmaPagina;

// For UTF-8, page bytes widen to multibyte sequences and valid UTF-8 passes unchanged. ESC, CR,
// DEL, NUL and BEL become visible symbols, while UTF-8-encoded C1 controls and bytes undefined in
// the page become the replacement character. For Latin-1 and the same page, anything without an
// equivalent, and every control but newline and tab, becomes '?'. A byte's meaning depends on the
// page: the same byte is a block in oem850 and a letter in windows1252. Latin-1 approximates
// oem850 blocks and lines with ASCII symbols.
INSTANTIATE_TEST_SUITE_P(
    Filtro, FiltroSaidaTest,
    ::testing::Values(
        Caso{"AsciiPassa", "A palavra tem 4 letras\n\tok", w1252, utf8, "A palavra tem 4 letras\n\tok"},
        Caso{"Windows1252ViraUtf8", "Voc\xEA j\xE1 N\xE3o PARAB\xC9NS VOC\xCA", w1252, utf8,
             "Voc\xC3\xAA j\xC3\xA1 N\xC3\xA3o PARAB\xC3\x89NS VOC\xC3\x8A"},
        Caso{"AspasEEuroDoWindows1252", "\x93" "ol\xE1\x94 \x80", w1252, utf8,
             "\xE2\x80\x9C" "ol\xC3\xA1\xE2\x80\x9D \xE2\x82\xAC"},
        Caso{"Utf8ValidoPassaIgual", "a\xC3\xA7\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x98\x80", w1252, utf8,
             "a\xC3\xA7\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x98\x80"},
        Caso{"BlocoDoOemAntesDoLocale", "\xDB \xDB", oem, utf8, "\xE2\x96\x88 \xE2\x96\x88"},
        Caso{"MesmoByteDepoisDoLocale", "\xDB", w1252, utf8, "\xC3\x9B"},
        Caso{"EscVisivel", "\x1b[2J\x1b]0;x\x07", w1252, utf8,
             "\xE2\x90\x9B[2J\xE2\x90\x9B]0;x\xE2\x90\x87"},
        Caso{"CrDelENulVisiveis", std::string("a\rb\x7f\0", 5), w1252, utf8,
             "a\xE2\x90\x8D" "b\xE2\x90\xA1\xE2\x90\x80"},
        Caso{"ControleC1EmUtf8Substituido", "\xC2\x9B" "31m", w1252, utf8, "\xEF\xBF\xBD" "31m"},
        Caso{"ByteIndefinidoNoWindows1252", "\x81\x9D", w1252, utf8, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        Caso{"SobrelongoNaoEUtf8", "\xC0\xAF", w1252, utf8, "\xC3\x80\xC2\xAF"},
        Caso{"SequenciaCortadaNoFim", "ol\xC3", w1252, utf8, "ol\xC3\x83"},
        Caso{"TerminalLatinoRecebeOsBytes", "Voc\xEA\x1b[H\x85", w1252, latin1, "Voc\xEA?[H?"},
        Caso{"LatinoRecebeUtf8Convertido", "a\xC3\xA7\xC3\xA3o N\xC3\x83O \xC3\xBF", w1252, latin1,
             "a\xE7\xE3o N\xC3O \xFF"},
        Caso{"LatinoSemOCaractereMostraInterrogacao", "\xE2\x82\xAC \xF0\x9F\x98\x80 \xC5\x81 \xE2\x96\x88", w1252,
             latin1, "? ? ? ?"},
        Caso{"LatinoNaoDeixaPassarC1EmUtf8", "\xC2\x9B" "31m\xC2\x85", w1252, latin1, "?31m?"},
        Caso{"LatinoTrocaOsAcrescimosDoWindows1252", "\x80\x93\x81\x9F", w1252, latin1, "????"},
        Caso{"LatinoMostraOBlocoDoOemComoCerquilha", "\xDB\xDB \xB0\xB1\xB2\xDC\xDF\xFE", oem, latin1, "## ######"},
        Caso{"LatinoMostraAsLinhasDoOem", "\xDA\xC4 \xBF\xB3\xC0\xCD \xBA\xC5", oem, latin1, "+- +|+- |+"},
        Caso{"LatinoMostraAsLetrasDoOem", "\x87\x82\xA0\xC6 \x9F\xD5 \xF2", oem, latin1, "\xE7\xE9\xE1\xE3 fi _"},
        Caso{"LatinoSequenciaCortadaNoFimFicaComoByte", "ol\xC3", w1252, latin1, "ol\xC3"},
        // The Windows console, its output code page set to the text's own.
        Caso{"PaginaMantemOsBytesDoWindows1252", "Voc\xEA PARAB\xC9NS \x80\x93", w1252, pagina,
             "Voc\xEA PARAB\xC9NS \x80\x93"},
        Caso{"PaginaRecebeUtf8Convertido", "a\xC3\xA7\xC3\xA3o \xE2\x82\xAC \xE2\x80\x9C", w1252, pagina,
             "a\xE7\xE3o \x80 \x93"},
        Caso{"PaginaSemOCaractereMostraInterrogacao", "\xE2\x96\x88 \xF0\x9F\x98\x80 \xC5\x81", w1252, pagina, "? ? ?"},
        Caso{"PaginaOemMantemOBloco", "\xDB \xDB \x81", oem, pagina, "\xDB \xDB \x81"},
        Caso{"PaginaOemRecebeUtf8Convertido", "\xE2\x96\x88\xC3\xA3\xC3\x87", oem, pagina, "\xDB\xC6\x80"},
        Caso{"PaginaNaoDeixaPassarControles", std::string("\x1b[2J\ra\x7f\x07\0\n\t", 11), w1252, pagina,
             "?[2J?a???\n\t"},
        Caso{"PaginaNaoDeixaPassarC1EmUtf8", "\xC2\x9B" "31m\xC2\x85", w1252, pagina, "?31m?"},
        Caso{"PaginaTrocaBytesIndefinidos", "\x81\x8D\x8F\x90\x9D", w1252, pagina, "?????"},
        Caso{"PaginaSequenciaCortadaNoFimFicaComoByte", "ol\xC3", w1252, pagina, "ol\xC3"}),
    [](const ::testing::TestParamInfo<Caso>& info) { return info.param.nome; });

// A UTF-8 sequence cut at the end of one text is kept for the next, in
// every encoding: "á" whole once its last byte comes.
TEST(Filtro, GuardaSequenciaIncompletaParaAProximaVez) {
    // The same split is checked for each of the UTF-8, same-page and Latin-1 terminal encodings.
    const struct {
        const char* nome;
        CodificacaoTerminal codificacao;
        std::string acento;  // "á" as written there
    } casos[] = {{"UTF-8", utf8, "\xC3\xA1"}, {"a p\u00e1gina", pagina, "\xE1"}, {"Latin-1", latin1, "\xE1"}};
    for (const auto& c : casos) {
        std::string saida;
        // With the final flag false, the trailing lead byte of an unfinished sequence is neither
        // written nor counted: 2 of 3 bytes.
        EXPECT_EQ(console::filtrarTexto("ol\xC3", w1252, c.codificacao, false, saida), 2U) << c.nome;
        EXPECT_EQ(saida, "ol") << c.nome;
        // The caller passes the unconsumed byte again, together with the byte that completes it.
        // The whole character is then written after the "ol" already in saida.
        EXPECT_EQ(console::filtrarTexto("\xC3\xA1", w1252, c.codificacao, false, saida), 2U) << c.nome;
        EXPECT_EQ(saida, "ol" + c.acento) << c.nome;
    }
}

// The accepted spellings show that case and hyphens do not matter. The ISO-8859-15 and CP1252
// names also map to latin1.
TEST(Filtro, ReconheceOsTerminaisPeloConjuntoDeCaracteres) {
    for (const char* nome : {"ISO-8859-1", "iso88591", "ISO-8859-15", "CP1252"})
        EXPECT_EQ(console::codificacaoPeloNome(nome), latin1) << nome;
    for (const char* nome : {"UTF-8", "utf8"}) EXPECT_EQ(console::codificacaoPeloNome(nome), utf8) << nome;
    // What is not known to be UTF-8 or Latin gets ASCII alone.
    for (const char* nome : {"ANSI_X3.4-1968", "US-ASCII", "KOI8-R", ""})
        EXPECT_EQ(console::codificacaoPeloNome(nome), console::CodificacaoTerminal::ascii) << nome;
}

struct CasoAscii {
    const char* nome;
    std::string texto;
    console::PaginaDeCodigo pagina;
    std::string esperado;
};

void PrintTo(const CasoAscii& c, std::ostream* os) { *os << c.nome; }

class FiltroAsciiTest : public ::testing::TestWithParam<CasoAscii> {};

// In ASCII, accented letters lose their accent and typographic quotes and dashes become plain
// ones. Anything else without an equivalent becomes '?', and controls other than newline become
// '?'.
TEST_P(FiltroAsciiTest, SoEscreveAscii) {
    const CasoAscii& c = GetParam();
    std::string saida;
    // The final flag is true, so a cut sequence would still be converted rather than held back.
    console::filtrarTexto(c.texto, c.pagina, console::CodificacaoTerminal::ascii, true, saida);
    EXPECT_EQ(saida, c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Ascii, FiltroAsciiTest,
    ::testing::Values(
        CasoAscii{"AcentosDaPagina", "MA\xC7\xC3 N\xE3o voc\xEA", w1252, "MACA Nao voce"},
        CasoAscii{"AcentosEmUtf8", "ma\xC3\xA7\xC3\xA3", w1252, "maca"},
        CasoAscii{"BlocoDoTitulo", "\xDB \xDB", console::PaginaDeCodigo::oem850, "# #"},
        CasoAscii{"AspasEtravessao", "\x93ol\xE1\x94 \x96", w1252, "\"ola\" -"},
        CasoAscii{"SemEquivalente", "\xE2\x82\xAC\x80", w1252, "??"},
        CasoAscii{"Controles", "a\x1b\x9b\n", w1252, "a??\n"}),
    [](const ::testing::TestParamInfo<CasoAscii>& info) { return info.param.nome; });

// Tabs become blanks up to the next multiple of 8 columns, counted from the
// column the text starts at; a line end or CR starts the count again.
struct CasoTab {
    // colunaAntes is the cursor column when the text starts, and colunaDepois the column after it.
    const char* nome;
    std::string texto;
    console::CodificacaoTerminal terminal;
    int colunaAntes;
    std::string esperado;
    int colunaDepois;
};

void PrintTo(const CasoTab& c, std::ostream* os) { *os << c.nome; }

class TabulacaoTest : public ::testing::TestWithParam<CasoTab> {};

TEST_P(TabulacaoTest, TabViraBrancosAteOProximoMultiploDeOito) {
    const CasoTab& c = GetParam();
    std::string saida;
    int coluna = c.colunaAntes;
    // coluna is read as the starting column and updated in place, so consecutive texts continue
    // the count.
    console::expandirTabulacoes(c.texto, c.terminal, coluna, saida);
    EXPECT_EQ(saida, c.esperado);
    EXPECT_EQ(coluna, c.colunaDepois);
}

// Trace: "abc\td" puts the tab at column 3, so 5 spaces reach 8 and 'd' leaves the cursor at 9.
// From column 5 a tab takes 3 spaces, and at a stop (column 8) a tab takes a full 8. Backspace
// steps back one column. A multibyte UTF-8 character counts as one column, and in Latin-1 each
// byte counts as one.
INSTANTIATE_TEST_SUITE_P(
    Tabulacao, TabulacaoTest,
    ::testing::Values(
        CasoTab{"NoInicio", "\t\tX", utf8, 0, std::string(16, ' ') + "X", 17},
        CasoTab{"DepoisDoTexto", "abc\td", utf8, 0, "abc     d", 9},
        CasoTab{"NumaParada", "12345678\tx", utf8, 0, "12345678        x", 17},
        CasoTab{"DaColunaDoCursor", "\tx", utf8, 5, "   x", 9},
        CasoTab{"FimDeLinhaRecomeca", "abc\n\tx", utf8, 0, "abc\n        x", 9},
        CasoTab{"CrRecomeca", "abc\r\tx", utf8, 0, "abc\r        x", 9},
        CasoTab{"BackspaceVolta", "abc\b\tx", utf8, 0, "abc\b      x", 9},
        CasoTab{"Utf8EUmaColuna", "\xC3\xA7\xC3\xA3\tx", utf8, 0, "\xC3\xA7\xC3\xA3      x", 9},
        CasoTab{"UmByteEUmaColuna", "\xE7\xE3\tx", latin1, 0, "\xE7\xE3      x", 9},
        CasoTab{"SemTab", "ovo", utf8, 3, "ovo", 6}),
    [](const ::testing::TestParamInfo<CasoTab>& info) { return info.param.nome; });

}  // namespace

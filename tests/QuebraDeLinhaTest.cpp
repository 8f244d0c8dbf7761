// Lines broken to fit the window: the end-of-game word and the farewell phrase.

#include "lists/Dicionario.h"
#include "lists/QuebraDeLinha.h"
#include "text/Largura.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Linhas = std::vector<std::string>;

// Width counts characters, and a tab moves to the next multiple of eight: "\tab" takes the tab to
// column 8, then two letters reach 10; "abc\td" is 3, the tab to 8, then d gives 9. Both encodings
// of the same three-character text give 3.
TEST(QuebraDeLinha, LarguraContaCaracteresEATabulacaoAteOMultiploDeOito) {
    EXPECT_EQ(text::larguraNaTela(""), 0);
    EXPECT_EQ(text::larguraNaTela("\tab"), 10);
    EXPECT_EQ(text::larguraNaTela("abc\td"), 9);
    EXPECT_EQ(text::larguraNaTela("\xC3\xA7\xC3\xA3o"), 3);  // UTF-8
    EXPECT_EQ(text::larguraNaTela("\xE7\xE3o"), 3);          // Windows-1252
}

// One case of the end-of-game word: the input line, the window's width, and the lines expected
// after breaking.
struct CasoPalavra {
    const char* nome;
    std::string linha;
    int colunas;
    Linhas esperadas;
};

// Lets gtest show a failing case by its name rather than by its bytes.
void PrintTo(const CasoPalavra& c, std::ostream* os) { *os << c.nome; }

class QuebraDaPalavra : public ::testing::TestWithParam<CasoPalavra> {};

// For "UM DOIS TRES" at 9 columns, "UM DOIS" is the longest piece that ends at a blank, so TRES
// goes to the next line without the blank. At 7 columns, the blank falls just past the edge, and
// the break is still made there. A width of 0 stands for an unknown window and leaves the line
// whole.
TEST_P(QuebraDaPalavra, NoUltimoBrancoOuHifenQueCabeSenaoNaBorda) {
    EXPECT_EQ(quebrarPalavra(GetParam().linha, GetParam().colunas), GetParam().esperadas);
}

// The generator uses each case's nome as the test's name, so each nome must be a unique
// identifier.
INSTANTIATE_TEST_SUITE_P(
    QuebraDeLinha, QuebraDaPalavra,
    ::testing::Values(
        CasoPalavra{"CabeInteira", "AMOR", 4, {"AMOR"}},
        CasoPalavra{"DepoisDoHifen", "CAIXA-D'\xC1GUA", 8, {"CAIXA-", "D'\xC1GUA"}},
        CasoPalavra{"NoBranco", "P\xC3\x83O DE L\xC3\x93", 5, {"P\xC3\x83O", "DE L\xC3\x93"}},
        CasoPalavra{"NoUltimoQueCabe", "UM DOIS TRES", 9, {"UM DOIS", "TRES"}},
        CasoPalavra{"BrancoLogoDepoisDaBorda", "UM DOIS TRES", 7, {"UM DOIS", "TRES"}},
        CasoPalavra{"HifenNaBorda", "ABC-DEF", 4, {"ABC-", "DEF"}},
        CasoPalavra{"SemBrancoNaBorda", "ABCDEFGHIJ", 4, {"ABCD", "EFGH", "IJ"}},
        CasoPalavra{"Utf8NaBorda", "\xC3\x87\xC3\x87\xC3\x87", 2, {"\xC3\x87\xC3\x87", "\xC3\x87"}},
        CasoPalavra{"TextoComTabulacao", "\tVOC\xCA PERDEU! A PALAVRA CORRETA ERA:", 40,
                    {"\tVOC\xCA PERDEU! A PALAVRA CORRETA", "ERA:"}},
        CasoPalavra{"LargosOcupamDuasColunas", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 4,
                    {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE8\xAA\x9E"}},
        CasoPalavra{"LargoNumaJanelaMaisEstreitaFicaInteiro", "\xE6\x97\xA5\xE6\x9C\xAC", 1,
                    {"\xE6\x97\xA5", "\xE6\x9C\xAC"}},
        CasoPalavra{"AcentoQueCombinaNaoOcupaColuna", "PA\xCC\x83O PA\xCC\x83O", 4,
                    {"PA\xCC\x83O", "PA\xCC\x83O"}},
        CasoPalavra{"JanelaDesconhecida", "ABCDEFGHIJ", 0, {"ABCDEFGHIJ"}}),
    [](const ::testing::TestParamInfo<CasoPalavra>& info) { return info.param.nome; });

// A phrase of `n` letters with blanks at the given positions.
std::string frase(std::size_t n, std::initializer_list<std::size_t> espacos) {
    // Each position given must be below `n`, since the blanks overwrite letters of the string.
    std::string f(n, 'x');
    for (const std::size_t i : espacos) f[i] = ' ';
    return f;
}

// `esperado` is the whole output: a blank before the first line, and the lines joined by newlines.
struct CasoDespedida {
    const char* nome;
    std::string frase;
    int colunas;
    std::string esperado;
};

void PrintTo(const CasoDespedida& c, std::ostream* os) { *os << c.nome; }

class QuebraDaDespedida : public ::testing::TestWithParam<CasoDespedida> {};

// At 60 columns, the breaks in `longa` fall at its blanks 50 and 105, and the blank at each break
// begins the next line: " " plus chars 0 to 49, then chars 50 to 104, then the rest.
TEST_P(QuebraDaDespedida, CadaLinhaLargaDemaisQuebraNoUltimoBrancoQueCabe) {
    EXPECT_EQ(linhasDaDespedida(GetParam().frase, GetParam().colunas), GetParam().esperado);
}

// 150 characters with blanks at 30, 50, 95, 105 and 130. Broken at the hundredth character, they
// give a first line of 106 columns (blank included) and a second of 45, so both fit in 120 and
// stay.
const std::string longa = frase(150, {30, 50, 95, 105, 130});

// At 80 columns the first line, 106 wide, does not fit, so the whole phrase is broken again: 0 to
// 49, then 50 to 129 (exactly 80), then from 130.
INSTANTIATE_TEST_SUITE_P(
    QuebraDeLinha, QuebraDaDespedida,
    ::testing::Values(
        // Where the lines broken at the hundredth character fit, they stay.
        CasoDespedida{"LinhasQueCabemFicam", longa, 120, " " + longa.substr(0, 105) + "\n" + longa.substr(105)},
        CasoDespedida{"JanelaDesconhecida", longa, 0, " " + longa.substr(0, 105) + "\n" + longa.substr(105)},
        CasoDespedida{"CurtaNumaLinha", "Quem espera sempre alcan\xE7" "a.", 60,
                      " Quem espera sempre alcan\xE7" "a.\n"},
        CasoDespedida{"Em60Colunas", longa, 60,
                      " " + longa.substr(0, 50) + "\n" + longa.substr(50, 55) + "\n" + longa.substr(105)},
        // Narrower than the first line, the whole phrase fills the window:
        // no short line in the middle where the hundredth character broke it.
        CasoDespedida{"Em80ColunasSemLinhaCurtaNoMeio", longa, 80,
                      " " + longa.substr(0, 50) + "\n" + longa.substr(50, 80) + "\n" + longa.substr(130)},
        CasoDespedida{"Em40Colunas", longa, 40,
                      // 50 to 95 has no blank that fits after its first: it runs to the next.
                      " " + longa.substr(0, 30) + "\n" + longa.substr(30, 20) + "\n" + longa.substr(50, 45) + "\n" +
                          longa.substr(95, 35) + "\n" + longa.substr(130)},
        CasoDespedida{"PalavraMaiorQueAJanelaNaoParaOResto", frase(90, {10, 50, 60, 70}), 30,
                      " " + frase(90, {10, 50, 60, 70}).substr(0, 10) + "\n" +
                          frase(90, {10, 50, 60, 70}).substr(10, 40) + "\n" +
                          frase(90, {10, 50, 60, 70}).substr(50, 20) + "\n" + frase(90, {10, 50, 60, 70}).substr(70) +
                          "\n"},
        // A word wider than the window runs to the blank after it, where the rest starts.
        CasoDespedida{"SemBrancoQueCabeQuebraNoSeguinte", frase(80, {70}), 60,
                      " " + std::string(70, 'x') + "\n " + std::string(9, 'x') + "\n"},
        CasoDespedida{"SemBrancoNenhumFicaInteira", std::string(80, 'x'), 60, " " + std::string(80, 'x') + "\n"},
        CasoDespedida{"ContaCaracteresNaoBytes",
                      std::string(60, 'a') + " " + "\xC3\xA7\xC3\xA7\xC3\xA7" + " b", 66,
                      " " + std::string(60, 'a') + " " + "\xC3\xA7\xC3\xA7\xC3\xA7" + "\n b\n"}),
    [](const ::testing::TestParamInfo<CasoDespedida>& info) { return info.param.nome; });

}  // namespace

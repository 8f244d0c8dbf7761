#include "game/Forca.h"
#include "text/Largura.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using forca::Desfecho;
using Linhas = std::vector<std::string>;

std::string juntar(const Linhas& linhas) {
    std::string texto;
    for (const auto& linha : linhas) texto += linha + "\n";
    return texto;
}

struct Estagio {
    const char* nome;
    int erros;
    Desfecho desfecho;
    std::string ascii;  // the rows, each ended by a line end
};

void PrintTo(const Estagio& c, std::ostream* os) { *os << c.nome; }

class EstagioTest : public ::testing::TestWithParam<Estagio> {};

TEST_P(EstagioTest, CadaErroAcrescentaUmaParte) {
    const Estagio& c = GetParam();
    const Linhas linhas = forca::desenharForca(c.erros, c.desfecho, false);
    EXPECT_EQ(juntar(linhas), c.ascii);
    ASSERT_EQ(linhas.size(), 7U);
    for (const auto& linha : linhas) {
        EXPECT_LE(linha.size(), 20U) << linha;
        EXPECT_NE(linha.back(), ' ') << linha;
    }
}

const std::string topo = "  +-------+\n  |       |\n";
const std::string base = "  |\n--+--\n";

INSTANTIATE_TEST_SUITE_P(
    Forca, EstagioTest,
    ::testing::Values(
        Estagio{"ForcaVazia", 0, Desfecho::emJogo, topo + "  |\n  |\n  |\n" + base},
        Estagio{"Cabeca", 1, Desfecho::emJogo, topo + "  |       O\n  |\n  |\n" + base},
        Estagio{"Corpo", 2, Desfecho::emJogo, topo + "  |       O\n  |       |\n  |       |\n" + base},
        Estagio{"UmBraco", 3, Desfecho::emJogo, topo + "  |       O\n  |      /|\n  |       |\n" + base},
        Estagio{"OutroBraco", 4, Desfecho::emJogo, topo + "  |       O\n  |      /|\\\n  |       |\n" + base},
        Estagio{"UmaPerna", 5, Desfecho::emJogo,
                topo + "  |       O\n  |      /|\\\n  |       |\n  |      /\n--+--\n"},
        Estagio{"OutraPerna", 6, Desfecho::emJogo,
                topo + "  |       O\n  |      /|\\\n  |       |\n  |      / \\\n--+--\n"},
        // The seventh miss loses: the whole figure, its eyes crossed out.
        Estagio{"Perdeu", 7, Desfecho::perdeu,
                topo + "  |     (x x)\n  |      /|\\\n  |       |\n  |      / \\\n--+--\n"},
        // A win leaves the figure as it stood.
        Estagio{"GanhouComDoisErros", 2, Desfecho::ganhou, topo + "  |       O\n  |       |\n  |       |\n" + base},
        Estagio{"GanhouSemErro", 0, Desfecho::ganhou, topo + "  |\n  |\n  |\n" + base}),
    [](const ::testing::TestParamInfo<Estagio>& info) { return info.param.nome; });

TEST(Forca, EmUnicodeUsaOsCaracteresDeDesenhoDeCaixas) {
    EXPECT_EQ(juntar(forca::desenharForca(6, Desfecho::emJogo, true)),
              "  \u250c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2510\n"
              "  \u2502       \u2502\n"
              "  \u2502       O\n"
              "  \u2502      \u2571\u2502\u2572\n"
              "  \u2502       \u2502\n"
              "  \u2502      \u2571 \u2572\n"
              "\u2500\u2500\u2534\u2500\u2500\n");
    EXPECT_EQ(forca::desenharForca(7, Desfecho::perdeu, true)[2], "  \u2502     (x x)");
}

TEST(Forca, LarguraNaTelaContaColunas) {
    EXPECT_EQ(text::larguraNaTela(""), 0);
    EXPECT_EQ(text::larguraNaTela("Voc\xEA errou!"), 11);            // Windows-1252: one byte, one column
    EXPECT_EQ(text::larguraNaTela("MA\xC3\x87\xC3\x83"), 4);         // UTF-8 passes as it is
    EXPECT_EQ(text::larguraNaTela("pa\xCC\x83o"), 3);                // a combining accent takes none
    EXPECT_EQ(text::larguraNaTela("\tAB"), 10);                      // a tab to column 8
    EXPECT_EQ(text::larguraNaTela("ab\tc"), 9);
    EXPECT_EQ(text::larguraNaTela("\xE6\x97\xA5"), 2);               // a wide character
    EXPECT_EQ(text::larguraNaTela("\x1b"), 1);                       // a control shows as a stand-in
}

// A figure whose rows say where they stand.
const Linhas boneco = {"f0", "f1", "f2", "f3", "f4", "f5", "f6"};

std::string ao(int coluna, const std::string& texto, const std::string& figura) {
    return texto + std::string(static_cast<std::size_t>(coluna) - texto.size(), ' ') + figura;
}
std::string f(const std::string& texto, int k) { return ao(55, texto, "f" + std::to_string(k)); }

struct Disposicao {
    const char* nome;
    std::vector<forca::LinhaDeTexto> linhas;
    std::size_t ancora;
    console::TamanhoDaTela tela;
    Linhas esperado;
};

void PrintTo(const Disposicao& c, std::ostream* os) { *os << c.nome; }

class DisposicaoTest : public ::testing::TestWithParam<Disposicao> {};

TEST_P(DisposicaoTest, AForcaFicaAoLadoOuAbaixoDoTexto) {
    const Disposicao& c = GetParam();
    EXPECT_EQ(forca::comporComForca(c.linhas, c.ancora, boneco, c.tela), c.esperado);
}

const std::string larga(54, 'w');    // reaches column 54, past the 53 the figure leaves
const std::string cabe(53, 'c');     // ends at column 53

// The board: the message on row 1, the cells on row 3, the strip on row 6,
// "Letras usadas" on row 8 and the prompt on row 10.
std::vector<forca::LinhaDeTexto> tabuleiro(const std::string& mensagem, const std::string& celulas) {
    return {{""}, {mensagem}, {""}, {celulas}, {""}, {""}, {"A B C"}, {""}, {"Letras usadas: ", true}, {""},
            {"Digite uma letra: ", true}};
}

INSTANTIATE_TEST_SUITE_P(
    Forca, DisposicaoTest,
    ::testing::Values(
        Disposicao{"AoLadoDoTabuleiro", tabuleiro("Oi", "_ _"), 1, {80, 24},
                   {"", f("Oi", 0), f("", 1), f("_ _", 2), f("", 3), f("", 4), f("A B C", 5), f("", 6),
                    "Letras usadas: ", "", "Digite uma letra: "}},
        Disposicao{"TextoAteAColuna53DivideALinha", tabuleiro(cabe, "_"), 1, {120, 40},
                   {"", f(cabe, 0), f("", 1), f("_", 2), f("", 3), f("", 4), f("A B C", 5), f("", 6),
                    "Letras usadas: ", "", "Digite uma letra: "}},
        // A word of more than 26 letters: the figure stands below its cells,
        // and "Letras usadas" with the prompt move down just below it.
        Disposicao{"AbaixoDeUmaPalavraLonga", tabuleiro("Oi", larga), 1, {80, 24},
                   {"", "Oi", "", larga, f("", 0), f("", 1), f("A B C", 2), f("", 3), f("", 4), f("", 5), f("", 6),
                    "Letras usadas: ", "", "Digite uma letra: "}},
        Disposicao{"AbaixoDeUmaMensagemLonga", tabuleiro(larga, "_"), 1, {80, 24},
                   {"", larga, f("", 0), f("_", 1), f("", 2), f("", 3), f("A B C", 4), f("", 5), f("", 6),
                    "Letras usadas: ", "", "Digite uma letra: "}},
        // The final screen: the message, then the pause's prompt, which never
        // shares a row with the figure.
        Disposicao{"AoLadoDaMensagemFinal", {{""}, {""}, {"\tFIM: OVO"}, {""}, {""}, {"", true}}, 2, {80, 24},
                   {"", "", "\tFIM: OVO" + std::string(39, ' ') + "f0", f("", 1), f("", 2), f("", 3), f("", 4),
                    f("", 5), f("", 6), ""}},
        Disposicao{"AbaixoDaMensagemFinalLonga", {{""}, {""}, {larga}, {""}, {""}, {"", true}}, 2, {80, 24},
                   {"", "", larga, f("", 0), f("", 1), f("", 2), f("", 3), f("", 4), f("", 5), f("", 6), ""}},
        Disposicao{"JanelaEstreitaNaoMostra", tabuleiro("Oi", "_"), 1, {75, 24},
                   {"", "Oi", "", "_", "", "", "A B C", "", "Letras usadas: ", "", "Digite uma letra: "}},
        Disposicao{"JanelaBaixaNaoMostra", tabuleiro("Oi", larga), 1, {80, 13},
                   {"", "Oi", "", larga, "", "", "A B C", "", "Letras usadas: ", "", "Digite uma letra: "}},
        Disposicao{"JanelaQueCabeJusto", tabuleiro("Oi", larga), 1, {76, 14},
                   {"", "Oi", "", larga, f("", 0), f("", 1), f("A B C", 2), f("", 3), f("", 4), f("", 5), f("", 6),
                    "Letras usadas: ", "", "Digite uma letra: "}},
        Disposicao{"TamanhoDesconhecidoE80Por24", tabuleiro("Oi", "_"), 1, {0, 0},
                   {"", f("Oi", 0), f("", 1), f("_", 2), f("", 3), f("", 4), f("A B C", 5), f("", 6),
                    "Letras usadas: ", "", "Digite uma letra: "}},
        // A line that wraps in the window takes its rows, and keeps the
        // figure off them.
        Disposicao{"LinhaQueQuebraNaJanela", {{""}, {std::string(100, 'x')}, {"", true}}, 1, {80, 11},
                   {"", std::string(100, 'x'), f("", 0), f("", 1), f("", 2), f("", 3), f("", 4), f("", 5), f("", 6),
                    ""}},
        Disposicao{"LinhaQueQuebraSemLugar", {{""}, {std::string(100, 'x')}, {"", true}}, 1, {80, 10},
                   {"", std::string(100, 'x'), ""}}),
    [](const ::testing::TestParamInfo<Disposicao>& info) { return info.param.nome; });

}  // namespace

/*
 * Tests for the registro game record. adicionar folds each game's result (a Partida: a win flag
 * and an error count) into Estatisticas. escrever writes the record as versioned text, and ler
 * parses it back, returning a Leitura verdict. atualizar decides what to do with an existing
 * record text. linha, linhaNaLargura and relatorio format the results. The tests build statistics
 * by replaying games through adicionar, so each count comes from the path a real game takes. Every
 * malformed text in the reading cases is the valid example with one change, so each case tests one
 * rule of the format.
 */
#include "record/Estatisticas.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using registro::Atualizacao;
using registro::Estatisticas;
using registro::Leitura;
using registro::Partida;

namespace {

// Replays the games in order on a fresh Estatisticas. Order matters because sequencia and recorde
// depend on which wins are consecutive.
Estatisticas apos(const std::vector<Partida>& partidas) {
    Estatisticas e;
    for (const Partida p : partidas) registro::adicionar(e, p);
    return e;
}

// A won game with the given error count. The count picks the slot of errosDasVitorias to
// increment, and the tests use seven slots, 0 to 6.
constexpr Partida vitoria(int erros) { return {true, erros}; }
// A lost game. The tests show a loss never touches errosDasVitorias, so its error count of 7 adds
// nothing there.
constexpr Partida derrota{false, 7};

// A consistent record: the seven error slots sum to 1+0+0+2+0+1+1 = 5, the value of vitorias. Also
// 5 wins ≤ 7 games and sequencia 2 ≤ recorde 3. Many reading cases break exactly one of these
// relations.
const char* const exemplo =
    "forca-registro 1\n"
    "partidas 7\n"
    "vitorias 5\n"
    "sequencia 2\n"
    "recorde 3\n"
    "erros-nas-vitorias 1 0 2 0 0 1 1\n";

}  // namespace

// One win with 3 errors makes every counter 1 and increments slot 3 only.
TEST(Estatisticas, UmaVitoriaContaAPartidaASequenciaEOsErros) {
    const Estatisticas e = apos({vitoria(3)});
    EXPECT_EQ(e.partidas, 1u);
    EXPECT_EQ(e.vitorias, 1u);
    EXPECT_EQ(e.sequencia, 1u);
    EXPECT_EQ(e.recorde, 1u);
    const std::array<std::uint64_t, 7> erros{0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(e.errosDasVitorias, erros);
}

TEST(Estatisticas, UmaDerrotaContaAPartidaEZeraASequencia) {
    // Wins with 0 and 1 errors, then a loss. The loss zeroes sequencia but leaves recorde at the
    // longest run so far, 2.
    const Estatisticas e = apos({vitoria(0), vitoria(1), derrota});
    EXPECT_EQ(e.partidas, 3u);
    EXPECT_EQ(e.vitorias, 2u);
    EXPECT_EQ(e.sequencia, 0u);
    EXPECT_EQ(e.recorde, 2u);
    const std::array<std::uint64_t, 7> erros{1, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(e.errosDasVitorias, erros);
}

TEST(Estatisticas, ORecordeEAMaiorSequenciaDeUmaSerie) {
    // W W L W W W L W: runs of 2, 3 and 1.
    struct Passo {
        Partida partida;
        std::uint64_t sequencia, recorde;
    };
    // Trace: the sixth game is the third win in a row, so sequencia 3 passes recorde 2 and recorde
    // follows it to 3. The losses reset only sequencia. The win errors 0, 6, 2, 2, 5 and 1 give
    // slot counts {1,1,2,0,0,1,1}.
    const Passo serie[] = {{vitoria(0), 1, 1}, {vitoria(6), 2, 2}, {derrota, 0, 2}, {vitoria(2), 1, 2},
                           {vitoria(2), 2, 2}, {vitoria(5), 3, 3}, {derrota, 0, 3}, {vitoria(1), 1, 3}};
    Estatisticas e;
    std::uint64_t n = 0;
    for (const Passo& p : serie) {
        registro::adicionar(e, p.partida);
        ++n;
        EXPECT_EQ(e.partidas, n);
        EXPECT_EQ(e.sequencia, p.sequencia) << "after game " << n;
        EXPECT_EQ(e.recorde, p.recorde) << "after game " << n;
    }
    EXPECT_EQ(e.vitorias, 6u);
    const std::array<std::uint64_t, 7> erros{1, 1, 2, 0, 0, 1, 1};
    EXPECT_EQ(e.errosDasVitorias, erros);
}

// Every counter sits at maiorContagem. Each add leaves the record exactly as it was: the whole
// game is dropped, not only the counters at the limit. The loss does not zero sequencia, and the
// win with 3 errors leaves slot 3 at 0. The full record still reads back as lida.
TEST(Estatisticas, UmRegistroCheioFicaComoEsta) {
    Estatisticas cheio;
    cheio.partidas = cheio.vitorias = cheio.sequencia = cheio.recorde = registro::maiorContagem;
    cheio.errosDasVitorias[0] = registro::maiorContagem;
    for (const Partida p : {vitoria(0), vitoria(3), derrota}) {
        Estatisticas e = cheio;
        registro::adicionar(e, p);
        EXPECT_EQ(e, cheio);
        Estatisticas lido;
        EXPECT_EQ(registro::ler(registro::escrever(e), lido), Leitura::lida);
    }
}

TEST(FormatoDoRegistro, EscreveALinhaDeVersaoEUmNumeroPorLinha) {
    // Trace: W0 L W2 W2 W5 W6 L W0 W2 is 9 games with 7 wins. The win runs are 1, 4 and 2, so
    // recorde is 4 and sequencia ends at 2. The errors fill slot 0 twice, slot 2 three times, and
    // slots 5 and 6 once.
    const Estatisticas e = apos({vitoria(0), derrota, vitoria(2), vitoria(2), vitoria(5), vitoria(6), derrota,
                                 vitoria(0), vitoria(2)});
    // The format is a version line, then one "name value" line per field in fixed order. The error
    // counts share one line, space-separated, and every line ends with a newline.
    EXPECT_EQ(registro::escrever(e),
              "forca-registro 1\npartidas 9\nvitorias 7\nsequencia 2\nrecorde 4\n"
              "erros-nas-vitorias 2 0 3 0 0 1 1\n");
}

TEST(FormatoDoRegistro, OQueEscreveLeDeVolta) {
    // The empty list round-trips the all-zero record.
    for (const auto& partidas : std::vector<std::vector<Partida>>{{}, {derrota}, {vitoria(4), vitoria(4), derrota}}) {
        const Estatisticas e = apos(partidas);
        Estatisticas lido;
        // A value no input produces. The equality below then proves ler overwrites every field
        // rather than keeping earlier values.
        lido.partidas = 99;
        ASSERT_EQ(registro::ler(registro::escrever(e), lido), Leitura::lida);
        EXPECT_EQ(lido, e);
    }
}

TEST(FormatoDoRegistro, LeOExemplo) {
    Estatisticas e;
    ASSERT_EQ(registro::ler(exemplo, e), Leitura::lida);
    EXPECT_EQ(e.partidas, 7u);
    EXPECT_EQ(e.vitorias, 5u);
    EXPECT_EQ(e.sequencia, 2u);
    EXPECT_EQ(e.recorde, 3u);
    // The exemplo record has one win with 5 errors.
    EXPECT_EQ(e.errosDasVitorias[5], 1u);
}

struct CasoDeLeitura {
    const char* nome;
    std::string texto;
    Leitura esperada;
};

// Makes gtest name each case by nome instead of printing its raw text.
void PrintTo(const CasoDeLeitura& c, std::ostream* os) { *os << c.nome; }

class LeituraDoRegistro : public ::testing::TestWithParam<CasoDeLeitura> {};

TEST_P(LeituraDoRegistro, DizSeLeu) {
    Estatisticas e;
    // A preset value. On a failed read the check below can tell the fields were left untouched
    // rather than partly filled.
    e.partidas = 42;
    EXPECT_EQ(registro::ler(GetParam().texto, e), GetParam().esperada);
    // What is not read leaves the numbers as they were.
    if (GetParam().esperada != Leitura::lida) {
        EXPECT_EQ(e.partidas, 42u);
    }
}

namespace {

// Replaces only the first occurrence of de. The pattern must occur in texto, because find would
// return npos and std::string::replace throws out_of_range for that position.
std::string trocar(std::string texto, const std::string& de, const std::string& para) {
    return texto.replace(texto.find(de), de.size(), para);
}

}  // namespace

// Accepted: no final newline, and CRLF line ends. Any version above 1 gives versaoMaisNova
// whatever follows, since only the version line is judged. Numbers must be plain digits: no sign,
// no leading zero, one space before, nothing after, and nothing past the largest 64-bit unsigned
// value (the value here is 2^64 + 1). The errors line needs exactly seven counts summing to
// vitorias. vitorias may not exceed partidas, nor sequencia recorde. Extra lines, blank lines and
// embedded NUL are rejected.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeituraDoRegistro,
    ::testing::Values(
        CasoDeLeitura{"Exemplo", exemplo, Leitura::lida},
        CasoDeLeitura{"SemAUltimaQuebra", trocar(exemplo, "1 1\n", "1 1"), Leitura::lida},
        CasoDeLeitura{"ComCrLf", "forca-registro 1\r\npartidas 0\r\nvitorias 0\r\nsequencia 0\r\nrecorde 0\r\n"
                                 "erros-nas-vitorias 0 0 0 0 0 0 0\r\n", Leitura::lida},
        CasoDeLeitura{"Vazio", "", Leitura::ilegivel},
        CasoDeLeitura{"SoAVersao", "forca-registro 1\n", Leitura::ilegivel},
        CasoDeLeitura{"Cortado", std::string(exemplo).substr(0, 40), Leitura::ilegivel},
        CasoDeLeitura{"CortadoNaUltimaLinha", trocar(exemplo, "1 1\n", "1"), Leitura::ilegivel},
        CasoDeLeitura{"OutroArquivo", "# uma lista de palavras\nOVO\n", Leitura::ilegivel},
        CasoDeLeitura{"VersaoZero", trocar(exemplo, "registro 1", "registro 0"), Leitura::ilegivel},
        CasoDeLeitura{"VersaoSemNumero", trocar(exemplo, "registro 1", "registro x"), Leitura::ilegivel},
        CasoDeLeitura{"VersaoMaisNova", "forca-registro 2\nqualquer coisa\n", Leitura::versaoMaisNova},
        CasoDeLeitura{"VersaoMuitoMaisNova", "forca-registro 100\n", Leitura::versaoMaisNova},
        CasoDeLeitura{"NomeTrocado", trocar(exemplo, "vitorias", "vitoria"), Leitura::ilegivel},
        CasoDeLeitura{"LinhasForaDeOrdem", trocar(trocar(exemplo, "sequencia 2", "X"), "recorde 3", "sequencia 2"),
                      Leitura::ilegivel},
        CasoDeLeitura{"LinhaAMais", std::string(exemplo) + "extra 1\n", Leitura::ilegivel},
        CasoDeLeitura{"LinhaEmBrancoAMais", std::string(exemplo) + "\n", Leitura::ilegivel},
        CasoDeLeitura{"Negativo", trocar(exemplo, "partidas 7", "partidas -7"), Leitura::ilegivel},
        CasoDeLeitura{"ZeroAEsquerda", trocar(exemplo, "partidas 7", "partidas 07"), Leitura::ilegivel},
        CasoDeLeitura{"DoisBrancos", trocar(exemplo, "partidas 7", "partidas  7"), Leitura::ilegivel},
        CasoDeLeitura{"BrancoNoFim", trocar(exemplo, "partidas 7", "partidas 7 "), Leitura::ilegivel},
        CasoDeLeitura{"NumeroGrandeDemais", trocar(exemplo, "partidas 7", "partidas 18446744073709551617"),
                      Leitura::ilegivel},
        CasoDeLeitura{"ErrosAMenos", trocar(exemplo, "1 0 2 0 0 1 1", "1 0 2 0 0 2"), Leitura::ilegivel},
        CasoDeLeitura{"ErrosAMais", trocar(exemplo, "1 0 2 0 0 1 1", "1 0 2 0 0 1 0 1"), Leitura::ilegivel},
        CasoDeLeitura{"ErrosQueNaoSomamAsVitorias", trocar(exemplo, "1 0 2 0 0 1 1", "1 0 2 0 0 1 2"),
                      Leitura::ilegivel},
        CasoDeLeitura{"MaisVitoriasQuePartidas", trocar(exemplo, "partidas 7", "partidas 4"), Leitura::ilegivel},
        CasoDeLeitura{"SequenciaAlemDoRecorde", trocar(exemplo, "sequencia 2", "sequencia 4"), Leitura::ilegivel},
        CasoDeLeitura{"NulNoMeio", trocar(exemplo, "partidas 7", std::string("partidas 7\0", 11)),
                      Leitura::ilegivel}));

TEST(AtualizacaoDoRegistro, SemRegistroComecaUmNovo) {
    // With no record text, the result is gravar with the stats of that single game. Its texto is
    // exactly what escrever makes of them.
    const Atualizacao a = registro::atualizar(std::nullopt, vitoria(2));
    EXPECT_EQ(a.acao, Atualizacao::Acao::gravar);
    EXPECT_EQ(a.numeros, apos({vitoria(2)}));
    EXPECT_EQ(a.texto, registro::escrever(a.numeros));
}

TEST(AtualizacaoDoRegistro, SomaAoQueLeu) {
    // The game is added to the record read from the text. The loss gives 8 games and zeroes
    // sequencia, and recorde 3 is kept.
    const Atualizacao a = registro::atualizar(std::string(exemplo), derrota);
    EXPECT_EQ(a.acao, Atualizacao::Acao::gravar);
    EXPECT_EQ(a.numeros.partidas, 8u);
    EXPECT_EQ(a.numeros.sequencia, 0u);
    EXPECT_EQ(a.numeros.recorde, 3u);
}

TEST(AtualizacaoDoRegistro, UmRegistroIlegivelVaiParaOLadoEOutroComeca) {
    // An unreadable record is set aside rather than overwritten, and counting restarts from this
    // one game.
    const Atualizacao a = registro::atualizar(std::string("lixo"), vitoria(1));
    EXPECT_EQ(a.acao, Atualizacao::Acao::guardarAParte);
    EXPECT_EQ(a.numeros, apos({vitoria(1)}));
}

TEST(AtualizacaoDoRegistro, UmRegistroMaisNovoFicaComoEsta) {
    // A newer-format record is left alone. The texto is empty, so there is nothing to write, and
    // this game's result is not saved.
    const Atualizacao a = registro::atualizar(std::string("forca-registro 2\n"), vitoria(1));
    EXPECT_EQ(a.acao, Atualizacao::Acao::deixarComoEsta);
    EXPECT_TRUE(a.texto.empty());
}

TEST(LinhaDoRegistro, PorcentagemArredondadaParaCima) {
    struct Caso {
        std::uint64_t vitorias, partidas, esperada;
    };
    // 1/8 is 12.5 -> 13; 1/3 is 33.3 -> 33; 2/3 is 66.7 -> 67; 1/200 is 0.5 -> 1; 1/201 -> 0.
    for (const Caso c : {Caso{0, 0, 0}, Caso{0, 5, 0}, Caso{1, 8, 13}, Caso{1, 3, 33}, Caso{2, 3, 67},
                         Caso{1, 200, 1}, Caso{1, 201, 0}, Caso{5, 5, 100}, Caso{199, 200, 100}}) {
        // 0/0 yields 0 rather than dividing by zero. Rounding goes half up, so 199/200 = 99.5
        // reaches 100 and 1/201 ≈ 0.497 falls to 0.
        Estatisticas e;
        e.vitorias = c.vitorias;
        e.partidas = c.partidas;
        EXPECT_EQ(registro::porcentagem(e), c.esperada) << c.vitorias << "/" << c.partidas;
    }
}

TEST(LinhaDoRegistro, MostraOsQuatroNumeros) {
    EXPECT_EQ(registro::linha(Estatisticas{}), "Partidas: 0 | Vit\xF3rias: 0 (0%) | Sequ\xEAncia: 0 | Recorde: 0");
    Estatisticas lido;
    ASSERT_EQ(registro::ler(exemplo, lido), Leitura::lida);
    // 5 of 7 is 71.4%, shown as 71.
    EXPECT_EQ(registro::linha(lido), "Partidas: 7 | Vit\xF3rias: 5 (71%) | Sequ\xEAncia: 2 | Recorde: 3");
}

TEST(LinhaDoRegistro, QuebraAntesDoSeparadorQuePassariaDaBorda) {
    // "Partidas: 7 | Vitórias: 5 (71%) | Sequência: 2 | Recorde: 3" is 59 columns;
    // its parts are 11, 17, 12 and 10 wide.
    Estatisticas e;
    ASSERT_EQ(registro::ler(exemplo, e), Leitura::lida);
    const std::string p = "Partidas: 7", v = "Vit\xF3rias: 5 (71%)", s = "Sequ\xEAncia: 2", r = "Recorde: 3";
    struct Caso {
        // Zero means no width limit: the whole line is returned.
        int colunas;
        std::vector<std::string> linhas;
    };
    // Breaks fall only at " | " separators, so no part is ever split. The first three parts joined
    // take 11+3+17+3+12 = 46 columns, so from 58 down to 46 only Recorde moves down. p|v takes 31,
    // and s|r takes 12+3+10 = 25. Below 25 each part stands alone, even a part wider than the
    // limit, as at 5 columns.
    for (const Caso& c : {Caso{0, {registro::linha(e)}}, Caso{80, {registro::linha(e)}},
                          Caso{59, {registro::linha(e)}},
                          Caso{58, {p + " | " + v + " | " + s, r}},
                          Caso{46, {p + " | " + v + " | " + s, r}},
                          Caso{45, {p + " | " + v, s + " | " + r}},
                          Caso{31, {p + " | " + v, s + " | " + r}},
                          Caso{30, {p, v, s + " | " + r}},
                          Caso{25, {p, v, s + " | " + r}},
                          Caso{24, {p, v, s, r}},
                          Caso{5, {p, v, s, r}}}) {
        EXPECT_EQ(registro::linhaNaLargura(e, c.colunas), c.linhas) << c.colunas << " columns";
    }
}

// With no games, a fixed sentence replaces the histogram.
TEST(RelatorioDoRegistro, SemPartidasDizQueNadaFoiContado) {
    EXPECT_EQ(registro::relatorio(Estatisticas{}),
              "Partidas: 0 | Vit\xF3rias: 0 (0%) | Sequ\xEAncia: 0 | Recorde: 0\n"
              "Nenhuma partida foi contada ainda.\n");
}

// Bars are scaled to the largest count: here 2 gets 40 marks, so each count of 1 gets 20. A zero
// count shows only its number, with no bar.
TEST(RelatorioDoRegistro, BarrasDosErrosDasVitorias) {
    Estatisticas e;
    ASSERT_EQ(registro::ler(exemplo, e), Leitura::lida);
    // The longest bar is 40 marks; every count above zero has one at least.
    EXPECT_EQ(registro::relatorio(e),
              "Partidas: 7 | Vit\xF3rias: 5 (71%) | Sequ\xEAncia: 2 | Recorde: 3\n"
              "\n"
              "Erros nas vit\xF3rias:\n"
              "  0 | " + std::string(20, '#') + " 1\n"
              "  1 | 0\n"
              "  2 | " + std::string(40, '#') + " 2\n"
              "  3 | 0\n"
              "  4 | 0\n"
              "  5 | " + std::string(20, '#') + " 1\n"
              "  6 | " + std::string(20, '#') + " 1\n");
}

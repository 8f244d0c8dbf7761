/*
 * Checks the reading of list files and the Dicionario and Sorteio built on them. A file becomes a
 * Lista with one entry per line: blank lines, the CR of a CRLF and a leading UTF-8 BOM are
 * dropped, and everything from a Ctrl-Z on is ignored. Large generated texts are compared with
 * dividir, a plain splitter, and streams that throw or never end check what survives a read error
 * and where lerListaAte stops. Dicionario tests run inside a temporary folder holding
 * dicionario.txt or frases.txt and check the captured output and the spread of the draws.
 */
#include "lists/ArquivoLista.h"
#include "lists/Dicionario.h"
#include "lists/Sorteio.h"

#include "PastaTemporaria.h"
#include "SaidaCapturada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ios>
#include <istream>
#include <streambuf>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Linhas = std::vector<std::string>;

// One file's bytes and the entries lerLista must give for them, in order; nome names the test.
struct CasoLista {
    const char* nome;
    std::string conteudo;
    Linhas esperado;
};

// Test names and failure messages show the case by its name.
void PrintTo(const CasoLista& c, std::ostream* os) { *os << c.nome; }

class FormatoDaListaTest : public ::testing::TestWithParam<CasoLista> {};

// Copies each entry through size() and operator[] into plain strings, so a Lista read from a file
// or a stream compares with EXPECT_EQ against the expected lines.
Linhas entradas(const Lista& lista) {
    Linhas resultado;
    for (std::size_t i = 0; i < lista.size(); ++i) resultado.emplace_back(lista[i]);
    return resultado;
}

TEST_P(FormatoDaListaTest, LeUmaEntradaPorLinha) {
    const CasoLista& c = GetParam();
    PastaTemporaria pasta;
    pasta.escrever("lista.txt", c.conteudo);
    const Lista lista = lerLista((pasta.caminho() / "lista.txt").c_str());
    EXPECT_EQ(entradas(lista), c.esperado);
    EXPECT_EQ(lista.empty(), c.esperado.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Dicionario, FormatoDaListaTest,
    ::testing::Values(
        CasoLista{"FimDeLinhaLf", "CASA\nGATO\nOVO\n", {"CASA", "GATO", "OVO"}},
        CasoLista{"FimDeLinhaCrLf", "CASA\r\nGATO\r\nOVO\r\n", {"CASA", "GATO", "OVO"}},
        CasoLista{"SemFimDeLinhaNoFim", "CASA\nGATO\nOVO", {"CASA", "GATO", "OVO"}},
        CasoLista{"LinhaVaziaNoMeioNaoEEntrada", "CASA\n\nOVO\n", {"CASA", "OVO"}},
        CasoLista{"LinhaVaziaNoFimNaoEEntrada", "CASA\n\n", {"CASA"}},
        CasoLista{"LinhaDeBrancosETabsNaoEEntrada", "CASA\n \t  \r\nOVO\n\t\n", {"CASA", "OVO"}},
        CasoLista{"UltimaLinhaDeBrancosSemFimNaoEEntrada", "CASA\n   ", {"CASA"}},
        CasoLista{"SoLinhasEmBrancoDaoListaVazia", "\n  \n\t\r\n\r\n \n", {}},
        CasoLista{"LinhasVaziasCrLfSemBrancos", "CASA\r\n\r\nOVO\r\n\r\n", {"CASA", "OVO"}},
        CasoLista{"LinhaVaziaNoInicio", "\nCASA", {"CASA"}},
        CasoLista{"LinhaVaziaCrLfNoInicio", "\r\nCASA\n", {"CASA"}},
        CasoLista{"BrancosEmVoltaDaPalavraFicam", " CASA\t\n", {" CASA\t"}},
        CasoLista{"CrSozinhoNaoEBranco", "OVO\n \r", {"OVO", " \r"}},
        CasoLista{"LinhaEmBrancoAntesDoCtrlZ", "CASA\n \x1aOVO\n", {"CASA"}},
        CasoLista{"CrSozinhoFicaNaEntrada", "CA\rSA\nOVO\r", {"CA\rSA", "OVO\r"}},
        CasoLista{"CtrlZTerminaOArquivo", "CASA\nGA\x1aTO\nOVO\n", {"CASA", "GA"}},
        CasoLista{"CtrlZNoInicioDeUmaLinha", "CASA\n\x1aOVO\n", {"CASA"}},
        CasoLista{"ArquivoVazio", "", {}},
        CasoLista{"SoUmFimDeLinha", "\n", {}},
        CasoLista{"SoUmCrLf", "\r\n", {}},
        CasoLista{"BytesPassamSemMudanca", "a\xE7\xE3o \xC3\xA9\t\n", {"a\xE7\xE3o \xC3\xA9\t"}},
        CasoLista{"UmaEntrada", "OVO", {"OVO"}},
        CasoLista{"LinhaVaziaCrLfLongeDoFim", "CASA\r\nJANELA\r\n\r\nOVO\r\nPORTA\r\n", {"CASA", "JANELA", "OVO", "PORTA"}},
        CasoLista{"BomUtf8NaoEDaPrimeiraEntrada", "\xEF\xBB\xBF" "CASA\nOVO\n", {"CASA", "OVO"}},
        CasoLista{"BomSoComLinhaEmBranco", "\xEF\xBB\xBF\r\nCASA\n", {"CASA"}},
        CasoLista{"BomForaDoInicioFica", "CASA\n\xEF\xBB\xBFOVO", {"CASA", "\xEF\xBB\xBFOVO"}}),
    [](const ::testing::TestParamInfo<CasoLista>& info) { return info.param.nome; });

// The entries of `texto` found the plain way, line by line, blank lines left out.
Linhas dividir(std::string texto) {
    // Everything from the first Ctrl-Z on is cut; with none, find gives npos and substr(0, npos)
    // keeps the whole text.
    texto = texto.substr(0, texto.find('\x1a'));
    Linhas linhas;
    // Only a line that ended in '\n' loses one trailing '\r' before the blank test, so a last
    // "OVO\r" with no end stays "OVO\r". The line counts only if something other than blanks and
    // tabs is left, and what is kept is the line cut to that length.
    const auto juntar = [&](std::string linha, bool comFim) {
        const std::string semCr = comFim && !linha.empty() && linha.back() == '\r' ? linha.substr(0, linha.size() - 1) : linha;
        if (semCr.find_first_not_of(" \t") != std::string::npos) linhas.push_back(linha.substr(0, semCr.size()));
    };
    std::size_t comeco = 0;
    // A text ending in '\n' leaves comeco at its size, so no empty last line is passed; a last
    // piece without '\n' goes in with comFim false.
    while (comeco < texto.size()) {
        std::size_t fim = texto.find('\n', comeco);
        if (fim == std::string::npos) {
            juntar(texto.substr(comeco), false);
            break;
        }
        juntar(texto.substr(comeco, fim - comeco), true);
        comeco = fim + 1;
    }
    return linhas;
}

struct CasoGrande {
    const char* nome;
    // Called inside the test, so a large text is made only when its case runs.
    std::function<std::string()> gerar;
};

void PrintTo(const CasoGrande& c, std::ostream* os) { *os << c.nome; }

class ListaGrandeTest : public ::testing::TestWithParam<CasoGrande> {};

// Texts of many blocks: lines that cross from one to the next, end right at
// their edges, or span several; runs of line ends as dense as they come.
TEST_P(ListaGrandeTest, DaAsMesmasEntradasQueUmaDivisaoSimples) {
    const std::string texto = GetParam().gerar();
    // Built straight from a copy of the text rather than from a file, while dividir gets the same
    // text as the reference.
    const Lista lista{std::string(texto)};
    const Linhas esperado = dividir(texto);
    ASSERT_EQ(lista.size(), esperado.size());
    for (std::size_t i = 0; i < esperado.size(); ++i) ASSERT_EQ(lista[i], esperado[i]) << "entry " << i;
}

// Each line's length comes from a 32-bit linear congruential step, wrapping mod 2^32, as (semente
// >> 8) % (maior + 1), so lengths run from 0 to maior; the letter cycles A to Z by line. With seed
// 2 the first step gives 1017233273, shifted 3973567, and 3973567 % 13 = 0, so PalavrasCurtas
// opens with an empty line.
std::string linhasDeTamanhos(std::uint32_t semente, std::size_t linhas, std::uint32_t maior, const char* fim) {
    std::string texto;
    for (std::size_t i = 0; i < linhas; ++i) {
        semente = semente * 1664525u + 1013904223u;
        texto += std::string((semente >> 8) % (maior + 1), static_cast<char>('A' + i % 26)) + fim;
    }
    return texto;
}

// In LinhasQueTerminamNaBordaDoBloco the line ends fall on the 4096th, 8192nd and 16384th bytes
// (4095 + 1, 4095 + 1, 8191 + 1), then a last "D" with no end. In CtrlZNoMeio, the 100 lines after
// the Ctrl-Z must give no entry.
INSTANTIATE_TEST_SUITE_P(
    Dicionario, ListaGrandeTest,
    ::testing::Values(
        CasoGrande{"SoFinsDeLinha", [] { return std::string(20000, '\n'); }},
        CasoGrande{"SoCrLf", [] { return linhasDeTamanhos(1, 50000, 0, "\r\n"); }},
        CasoGrande{"PalavrasCurtas", [] { return linhasDeTamanhos(2, 30000, 12, "\n"); }},
        CasoGrande{"LinhasDeVariosBlocos", [] { return linhasDeTamanhos(3, 60, 20000, "\r\n"); }},
        CasoGrande{"LinhasQueTerminamNaBordaDoBloco", [] { return std::string(4095, 'A') + "\n" + std::string(4095, 'B') + "\n" + std::string(8191, 'C') + "\nD"; }},
        CasoGrande{"UltimaLinhaSemFimNoBlocoSeguinte", [] { return std::string(4096, '\n') + "OVO"; }},
        CasoGrande{"LinhasEmBrancoEntrePalavras",
                   [] {
                       std::string texto;
                       // Every third line is blank in one of five forms, bare or with blanks, tabs
                       // or a CR; the others are 1 to 11 letters ending in LF or CRLF.
                       const char* brancas[] = {"\n", " \n", "\t\r\n", "\r\n", "   \t \n"};
                       for (std::size_t i = 0; i < 40000; ++i)
                           texto += i % 3 == 0 ? brancas[i % 5] : std::string(i % 11 + 1, 'A') + (i % 2 ? "\n" : "\r\n");
                       // The two trailing blanks make a last line with no end, which must give no
                       // entry.
                       return texto + "  ";
                   }},
        // No blank or tab at all: the empty lines alone, at every offset.
        CasoGrande{"LinhasVaziasSemBrancos",
                   [] {
                       std::string texto;
                       for (std::size_t i = 0; i < 30000; ++i)
                           texto += i % 7 == 3 || i % 13 == 5 ? (i % 2 ? "\n" : "\r\n") : std::string(i % 9 + 1, 'B') + (i % 3 ? "\n" : "\r\n");
                       return texto;
                   }},
        CasoGrande{"CtrlZNoMeio", [] { return linhasDeTamanhos(5, 20000, 9, "\n") + "\x1a" + linhasDeTamanhos(6, 100, 9, "\n"); }}),
    [](const ::testing::TestParamInfo<CasoGrande>& info) { return info.param.nome; });

// A source that delivers its pieces one read at a time and then fails, as a
// file's stream buffer does on a read error: by throwing.
class FonteQueFalha : public std::streambuf {
public:
    explicit FonteQueFalha(std::vector<std::string> pedacos) : pedacos_(std::move(pedacos)) {}

protected:
    // Hands out each piece as a whole get area, so a line may be split across reads; once every
    // piece is used, the next read throws ios_base::failure. A piece must not be empty, since its
    // first byte is returned as the next character.
    int_type underflow() override {
        if (proximo_ == pedacos_.size()) throw std::ios_base::failure("read error");
        std::string& pedaco = pedacos_[proximo_++];
        setg(pedaco.data(), pedaco.data(), pedaco.data() + pedaco.size());
        return traits_type::to_int_type(pedaco[0]);
    }

private:
    std::vector<std::string> pedacos_;
    std::size_t proximo_ = 0;
};

struct CasoFalha {
    const char* nome;
    std::vector<std::string> pedacos;  // what is read before the error, read by read
    Linhas esperado;
};

void PrintTo(const CasoFalha& c, std::ostream* os) { *os << c.nome; }

class LeituraQueFalhaTest : public ::testing::TestWithParam<CasoFalha> {};

TEST_P(LeituraQueFalhaTest, FicamAsLinhasCompletasLidasAntes) {
    const CasoFalha& c = GetParam();
    FonteQueFalha fonte(c.pedacos);
    std::istream entrada(&fonte);
    // Only lines whose end was read before the error stay: "CASA\nGA" gives CASA and drops GA. In
    // CtrlZAntesDaFalha, GA stays because the Ctrl-Z ends the file before the error comes.
    EXPECT_EQ(entradas(lerLista(entrada)), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Dicionario, LeituraQueFalhaTest,
    ::testing::Values(CasoFalha{"NumaLeitura", {"CASA\nGA"}, {"CASA"}},
                      CasoFalha{"LinhaCortadaEntreLeituras", {"CASA\n", "GA"}, {"CASA"}},
                      CasoFalha{"LinhasEmVariasLeituras", {"CA", "SA\r\nGA", "TO\n", "OV"}, {"CASA", "GATO"}},
                      CasoFalha{"FalhaLogoAposUmFimDeLinha", {"CASA\n", "GATO\n"}, {"CASA", "GATO"}},
                      CasoFalha{"SoUmaLinhaCortada", {"GA"}, {}},
                      CasoFalha{"FalhaNaPrimeiraLeitura", {}, {}},
                      CasoFalha{"CtrlZAntesDaFalha", {"CASA\nGA\x1aTO\nO", "VO"}, {"CASA", "GA"}}),
    [](const ::testing::TestParamInfo<CasoFalha>& info) { return info.param.nome; });

// A source that never ends, as /dev/zero.
class FonteSemFim : public std::streambuf {
protected:
    // Refills the same 1000 bytes on every read and never reports an end: an 'A', then 999 zero
    // bytes, since the rest of bloco_ is zero-initialised.
    int_type underflow() override {
        setg(bloco_, bloco_, bloco_ + sizeof bloco_);
        return traits_type::to_int_type(bloco_[0]);
    }

private:
    char bloco_[1000] = {'A'};
};

// A source text, the byte limit given to lerListaAte, and whether the text fits within it.
struct CasoLimite {
    const char* nome;
    std::string texto;
    std::size_t limite;
    bool cabe;
};

void PrintTo(const CasoLimite& c, std::ostream* os) { *os << c.nome; }

class LimiteDaListaTest : public ::testing::TestWithParam<CasoLimite> {};

TEST_P(LimiteDaListaTest, ListaMaiorQueOLimiteERecusada) {
    const CasoLimite& c = GetParam();
    std::istringstream fonte(c.texto);
    // No list comes back once the source holds more than limite bytes: "CASA\nOVO\n" is 9 bytes,
    // so it fits at 9 and is refused at 8; an empty text fits even a limit of 0.
    const std::optional<Lista> lista = lerListaAte(fonte, c.limite);
    ASSERT_EQ(lista.has_value(), c.cabe);
    if (c.cabe) {
        EXPECT_EQ(entradas(*lista), dividir(c.texto));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dicionario, LimiteDaListaTest,
    ::testing::Values(CasoLimite{"Vazia", "", 0, true},
                      CasoLimite{"UmByteComLimiteZero", "A", 0, false},
                      CasoLimite{"ExatamenteOLimite", "CASA\nOVO\n", 9, true},
                      CasoLimite{"UmByteAlemDoLimite", "CASA\nOVO\n", 8, false},
                      CasoLimite{"MuitoAlem", std::string(100000, 'A'), 4096, false}),
    [](const ::testing::TestParamInfo<CasoLimite>& info) { return info.param.nome; });

TEST(Dicionario, FonteSemFimELidaSoAteOLimite) {
    FonteSemFim semFim;
    std::istream fonte(&semFim);
    // With a limit of 2^20 = 1048576, reading one byte past it takes 1048577 bytes, which is 1048
    // whole blocks and 577 bytes of the next, so 1000 - 577 = 423 bytes stay unread in the buffer.
    EXPECT_FALSE(lerListaAte(fonte, 1 << 20).has_value());
    // No more than one byte past the limit was taken from it.
    EXPECT_EQ(fonte.rdbuf()->in_avail(), 1000 - (((1 << 20) + 1) % 1000));
}

TEST(Dicionario, ArquivoAusenteOuPastaDaoListaVazia) {
    PastaTemporaria pasta;
    // Both a missing file and a folder's path give an empty list rather than an error.
    EXPECT_TRUE(lerLista((pasta.caminho() / "nao-existe.txt").c_str()).empty());
    EXPECT_TRUE(lerLista(pasta.caminho().c_str()).empty());
}

TEST(Dicionario, ListaDeUmaPalavraSempreDaEssaPalavra) {
    PastaTemporaria pasta;
    pasta.escrever("dicionario.txt", "JANELA\r\n");
    DentroDaPasta dentro(pasta.caminho());
    Dicionario dicionario;
    // With a single entry, every draw must give it.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dicionario.proximaPalavra(), "JANELA");
}

TEST(Dicionario, ListaVaziaOuAusenteMostraOErroENaoDaPalavra) {
    // No file, an empty one, or one of blank lines only.
    for (const char* conteudo : {static_cast<const char*>(nullptr), "", "\n\n", "  \r\n\t\n \n"}) {
        PastaTemporaria pasta;
        if (conteudo != nullptr) pasta.escrever("dicionario.txt", conteudo);
        DentroDaPasta dentro(pasta.caminho());
        Dicionario dicionario;
        // Starts as "?" so that only a returned nullopt leaves it empty.
        std::optional<std::string> palavra = "?";
        // The error is printed to the output that saidaDe captures, with a newline before it.
        EXPECT_EQ(saidaDe([&] { palavra = dicionario.proximaPalavra(); }),
                  "\nErro: Nenhuma palavra foi encontrada\n");
        EXPECT_FALSE(palavra.has_value());
    }
}

struct CasoFrase {
    const char* nome;
    std::string frase;
    std::string esperado;
};

// Test names and failure messages show the case by its name.
void PrintTo(const CasoFrase& c, std::ostream* os) { *os << c.nome; }

class FraseTest : public ::testing::TestWithParam<CasoFrase> {};

TEST_P(FraseTest, QuebraNoPrimeiroEspacoDaCentesimaPosicaoEmDiante) {
    const CasoFrase& c = GetParam();
    PastaTemporaria pasta;
    pasta.escrever("frases.txt", c.frase + "\n");
    DentroDaPasta dentro(pasta.caminho());
    Dicionario dicionario;
    EXPECT_EQ(saidaDe([&] { dicionario.exibirFrase(); }), c.esperado);
}

// A phrase of `n` letters with blanks at the given positions.
std::string frase(std::size_t n, std::initializer_list<std::size_t> espacos) {
    std::string f(n, 'x');
    for (const std::size_t i : espacos) f[i] = ' ';
    return f;
}

// The printed phrase starts with "\n ". The first blank at index 100 or later splits it: the first
// line ends before that blank, and the second line starts with it. In QuebraNoEspacoDa105, 105
// letters go first and the blank at 105 opens the rest. With no such blank an empty second line
// follows, hence "\n\n"; blanks at 95 or 99 never split.
INSTANTIATE_TEST_SUITE_P(
    Dicionario, FraseTest,
    ::testing::Values(
        CasoFrase{"CurtaFicaNumaLinha", "Quem espera sempre alcan\xE7" "a.",
                  "\n Quem espera sempre alcan\xE7" "a.\n\n"},
        CasoFrase{"CemCaracteresFicamNumaLinha", frase(100, {10, 99}), "\n " + frase(100, {10, 99}) + "\n\n"},
        CasoFrase{"QuebraNoEspacoDa105", frase(150, {95, 105}),
                  "\n " + frase(105, {95}) + "\n" + frase(150, {95, 105}).substr(105) + "\n"},
        CasoFrase{"EspacosSoAntesDe100", frase(150, {20, 99}), "\n " + frase(150, {20, 99}) + "\n\n"},
        CasoFrase{"EspacoNa100Quebra", frase(120, {100}), "\n " + frase(100, {}) + "\n" + frase(20, {0}) + "\n"}),
    [](const ::testing::TestParamInfo<CasoFrase>& info) { return info.param.nome; });

TEST(Dicionario, SemFrasesMostraOErro) {
    // No file, an empty one, or one of blank lines only.
    for (const char* conteudo : {static_cast<const char*>(nullptr), "", "\n", " \t\r\n\n  "}) {
        PastaTemporaria pasta;
        if (conteudo != nullptr) pasta.escrever("frases.txt", conteudo);
        DentroDaPasta dentro(pasta.caminho());
        Dicionario dicionario;
        EXPECT_EQ(saidaDe([&] { dicionario.exibirFrase(); }), "\nErro: Nenhuma frase foi encontrada\n");
    }
}

// The draw, with a fixed seed so that every run sees the same draws.
struct CasoEspalhamento {
    const char* nome;
    std::size_t entradas;
    std::size_t sorteios;
};

void PrintTo(const CasoEspalhamento& c, std::ostream* os) { *os << c.nome; }

class EspalhamentoTest : public ::testing::TestWithParam<CasoEspalhamento> {};

// Pearson's chi-squared of the counts against equal chances stays within 4.4
// standard deviations of its mean (k - 1, variance about 2(k - 1)): a draw
// that favours some entries, or skips some, lands far above; one that walks
// the list in turn lands far below.
TEST_P(EspalhamentoTest, CadaEntradaTemAMesmaChance) {
    const CasoEspalhamento& c = GetParam();
    // A fixed seed makes the counts, and so the outcome, the same on every run.
    Sorteio sorteio(20261214);
    std::vector<std::uint32_t> vezes(c.entradas);
    for (std::size_t i = 0; i < c.sorteios; ++i) {
        const std::size_t indice = sorteio.indice(c.entradas);
        ASSERT_LT(indice, c.entradas);
        ++vezes[indice];
    }
    const double esperado = static_cast<double>(c.sorteios) / static_cast<double>(c.entradas);
    double quiQuadrado = 0;
    for (const std::uint32_t v : vezes) quiQuadrado += (v - esperado) * (v - esperado) / esperado;
    // For MilEntradas, k = 1000: the mean is 999 and the margin is 4.4 × sqrt(1998) ≈ 196.7, so
    // the statistic must fall between about 802 and 1196.
    const double media = static_cast<double>(c.entradas - 1);
    const double margem = 4.4 * std::sqrt(2 * media);
    EXPECT_GT(quiQuadrado, media - margem);
    EXPECT_LT(quiQuadrado, media + margem);
    // Only MilEntradas, with 100 draws per entry, gets here; the other cases expect 1 and 10 draws
    // per entry, where a fair draw may miss some entries.
    if (esperado >= 50) {
        // So many draws per entry that every entry, the first and the last
        // included, comes up.
        EXPECT_GT(vezes.front(), 0U);
        EXPECT_GT(vezes.back(), 0U);
        EXPECT_GT(*std::min_element(vezes.begin(), vezes.end()), 0U);
    }
}

INSTANTIATE_TEST_SUITE_P(Sorteio, EspalhamentoTest,
                         ::testing::Values(CasoEspalhamento{"MilEntradas", 1000, 100000},
                                           CasoEspalhamento{"CemMilEntradas", 100000, 100000},
                                           CasoEspalhamento{"QuarentaMilEntradas", 40000, 400000}),
                         [](const ::testing::TestParamInfo<CasoEspalhamento>& info) { return info.param.nome; });

TEST(Sorteio, AUltimaDeCemMilEntradasSai) {
    // Each draw has one chance in 100,000; 5,000,000 draws all miss it with
    // a chance of e^-50.
    constexpr std::size_t entradas = 100000;
    Sorteio sorteio(7);
    std::size_t sorteios = 0;
    while (sorteio.indice(entradas) != entradas - 1) ASSERT_LT(++sorteios, 5000000U);
}

TEST(Sorteio, ListaDeUmaEntradaDaSempreAPrimeira) {
    Sorteio sorteio(1);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(sorteio.indice(1), 0U);
}

TEST(Sorteio, AMesmaSementeDaOsMesmosSorteios) {
    // Two generators seeded 99 must agree over 50 draws, and seed 100 must give a different
    // sequence.
    Sorteio a(99), b(99), c(100);
    std::vector<std::size_t> deA, deB, deC;
    for (int i = 0; i < 50; ++i) {
        deA.push_back(a.indice(1000000));
        deB.push_back(b.indice(1000000));
        deC.push_back(c.indice(1000000));
    }
    EXPECT_EQ(deA, deB);
    EXPECT_NE(deA, deC);
}

// A Dicionario is built for every game and for the farewell, hundreds of
// times a second here: each must still draw anew, and over the whole list.
// Four entries drawn 400 times all come up unless one is never drawn: the
// chance that a fair draw misses one is below 10^-49.
TEST(Dicionario, DicionariosSeguidosSorteiamTodasAsPalavras) {
    PastaTemporaria pasta;
    pasta.escrever("dicionario.txt", "CASA\nGATO\nOVO\nJANELA\n");
    DentroDaPasta dentro(pasta.caminho());
    std::set<std::string> vistas;
    // A fresh Dicionario each time; value_or turns a missing word into "?", which breaks the set
    // comparison.
    for (int i = 0; i < 400; ++i) vistas.insert(Dicionario().proximaPalavra().value_or("?"));
    EXPECT_EQ(vistas, (std::set<std::string>{"CASA", "GATO", "OVO", "JANELA"}));
}

TEST(Dicionario, DicionariosSeguidosSorteiamTodasAsFrases) {
    PastaTemporaria pasta;
    pasta.escrever("frases.txt", "Um.\nDois.\nTr\xEAs.\nQuatro.\n");
    DentroDaPasta dentro(pasta.caminho());
    std::set<std::string> vistas;
    for (int i = 0; i < 400; ++i) {
        Dicionario dicionario;
        // Each capture is the whole printed phrase, with its framing newlines and its leading
        // blank.
        vistas.insert(saidaDe([&] { dicionario.exibirFrase(); }));
    }
    EXPECT_EQ(vistas, (std::set<std::string>{"\n Um.\n\n", "\n Dois.\n\n", "\n Tr\xEAs.\n\n", "\n Quatro.\n\n"}));
}

}  // namespace

#include "lists/ArquivoLista.h"
#include "lists/Dicionario.h"

#include "PastaTemporaria.h"
#include "SaidaCapturada.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

using Linhas = std::vector<std::string>;

struct CasoLista {
    const char* nome;
    std::string conteudo;
    Linhas esperado;
};

// Test names and failure messages show the case by its name.
void PrintTo(const CasoLista& c, std::ostream* os) { *os << c.nome; }

class FormatoDaListaTest : public ::testing::TestWithParam<CasoLista> {};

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
        CasoLista{"LinhaVaziaNoMeioEUmaEntrada", "CASA\n\nOVO\n", {"CASA", "", "OVO"}},
        CasoLista{"LinhaVaziaNoFimEUmaEntrada", "CASA\n\n", {"CASA", ""}},
        CasoLista{"CrSozinhoFicaNaEntrada", "CA\rSA\nOVO\r", {"CA\rSA", "OVO\r"}},
        CasoLista{"CtrlZTerminaOArquivo", "CASA\nGA\x1aTO\nOVO\n", {"CASA", "GA"}},
        CasoLista{"CtrlZNoInicioDeUmaLinha", "CASA\n\x1aOVO\n", {"CASA"}},
        CasoLista{"ArquivoVazio", "", {}},
        CasoLista{"SoUmFimDeLinha", "\n", {""}},
        CasoLista{"SoUmCrLf", "\r\n", {""}},
        CasoLista{"BytesPassamSemMudanca", "a\xE7\xE3o \xC3\xA9\t\n", {"a\xE7\xE3o \xC3\xA9\t"}},
        CasoLista{"UmaEntrada", "OVO", {"OVO"}}),
    [](const ::testing::TestParamInfo<CasoLista>& info) { return info.param.nome; });

TEST(Dicionario, ArquivoAusenteOuPastaDaoListaVazia) {
    PastaTemporaria pasta;
    EXPECT_TRUE(lerLista((pasta.caminho() / "nao-existe.txt").c_str()).empty());
    EXPECT_TRUE(lerLista(pasta.caminho().c_str()).empty());
}

TEST(Dicionario, ListaDeUmaPalavraSempreDaEssaPalavra) {
    PastaTemporaria pasta;
    pasta.escrever("dicionario.txt", "JANELA\r\n");
    DentroDaPasta dentro(pasta.caminho());
    Dicionario dicionario;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dicionario.proximaPalavra(), "JANELA");
}

TEST(Dicionario, ListaVaziaOuAusenteMostraOErroENaoDaPalavra) {
    for (const bool existe : {false, true}) {
        PastaTemporaria pasta;
        if (existe) pasta.escrever("dicionario.txt", "");
        DentroDaPasta dentro(pasta.caminho());
        Dicionario dicionario;
        std::optional<std::string> palavra = "?";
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

INSTANTIATE_TEST_SUITE_P(
    Dicionario, FraseTest,
    ::testing::Values(
        CasoFrase{"CurtaFicaNumaLinha", "Quem espera sempre alcan\xE7" "a.",
                  "\n Quem espera sempre alcan\xE7" "a.\n\n"},
        CasoFrase{"CemCaracteresFicamNumaLinha", frase(100, {10, 99}), "\n " + frase(100, {10, 99}) + "\n\n"},
        CasoFrase{"QuebraNoEspacoDa105", frase(150, {95, 105}),
                  "\n " + frase(105, {95}) + "\n" + frase(150, {95, 105}).substr(105) + "\n"},
        CasoFrase{"EspacosSoAntesDe100", frase(150, {20, 99}), "\n " + frase(150, {20, 99}) + "\n\n"},
        CasoFrase{"EspacoNa100Quebra", frase(120, {100}), "\n " + frase(100, {}) + "\n" + frase(20, {0}) + "\n"},
        CasoFrase{"FraseVazia", "", "\n \n\n"}),
    [](const ::testing::TestParamInfo<CasoFrase>& info) { return info.param.nome; });

TEST(Dicionario, SemFrasesMostraOErro) {
    PastaTemporaria pasta;
    DentroDaPasta dentro(pasta.caminho());
    Dicionario dicionario;
    EXPECT_EQ(saidaDe([&] { dicionario.exibirFrase(); }), "\nErro: Nenhuma frase foi encontrada\n");
}

}  // namespace

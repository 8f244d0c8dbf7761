// The hanged man as a player sees him: beside the board in windows of
// 120 x 40 and 80 x 24, left out of a window too small for him; the strip
// and the letter count above him.

#include "JogoNoTerminal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The figure's rows, from column 55 on, for each stage: the empty gallows,
// then one part per miss.
const std::string topo = "  \u250c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2510\n  \u2502       \u2502\n";
const std::string pe = "\u2500\u2500\u2534\u2500\u2500";
const std::string estagios[] = {
    topo + "  \u2502\n  \u2502\n  \u2502\n  \u2502\n" + pe,
    topo + "  \u2502       O\n  \u2502\n  \u2502\n  \u2502\n" + pe,
    topo + "  \u2502       O\n  \u2502       \u2502\n  \u2502       \u2502\n  \u2502\n" + pe,
    topo + "  \u2502       O\n  \u2502      \u2571\u2502\n  \u2502       \u2502\n  \u2502\n" + pe,
    topo + "  \u2502       O\n  \u2502      \u2571\u2502\u2572\n  \u2502       \u2502\n  \u2502\n" + pe,
    topo + "  \u2502       O\n  \u2502      \u2571\u2502\u2572\n  \u2502       \u2502\n  \u2502      \u2571\n" + pe,
    topo + "  \u2502       O\n  \u2502      \u2571\u2502\u2572\n  \u2502       \u2502\n  \u2502      \u2571 \u2572\n" + pe,
};
const std::string perdido =
    topo + "  \u2502     (x x)\n  \u2502      \u2571\u2502\u2572\n  \u2502       \u2502\n  \u2502      \u2571 \u2572\n" + pe;

class ForcaNaJanela : public JogoNoTerminal, public ::testing::WithParamInterface<Janela> {
protected:
    void comecar(const std::string& palavra) {
        OpcoesPty opcoes;
        opcoes.colunas = GetParam().colunas;
        opcoes.linhas = GetParam().linhas;
        iniciar(palavra + "\n", FORCA_RAPIDO, opcoes);
        ASSERT_TRUE(pty->esperar(prompt)) << telaDaJanela().texto();
    }

    Tela telaDaJanela() const {
        Tela t(GetParam().colunas, GetParam().linhas);
        t.aplicar(pty->saida());
        return t;
    }

    // The figure's seven rows, from row `y` on.
    std::string forca(int y) const { return telaDaJanela().regiao(55, y, 20, 7); }
};

TEST_P(ForcaNaJanela, CadaErroAcrescentaUmaParteEUmAcertoNaoMudaNada) {
    comecar("OVO");
    EXPECT_EQ(forca(1), estagios[0]) << telaDaJanela().texto();
    int erros = 0;
    for (const char* jogada : {"a\n", "b\n", "o\n", "c\n", "d\n", "e\n", "f\n"}) {
        jogar(jogada);
        if (jogada[0] != 'o') ++erros;
        const Tela t = telaDaJanela();
        EXPECT_EQ(forca(1), estagios[erros]) << "after " << jogada << t.texto();
        // The board keeps its rows: "Letras usadas" and the prompt below him.
        EXPECT_EQ(t.linha(8).rfind("Letras usadas: ", 0), 0U) << t.texto();
        EXPECT_EQ(t.linha(10), "Digite uma letra:");
    }
    // The seventh miss loses: he stands beside the short loss message, its
    // eyes crossed out, and the pause's prompt comes below him.
    jogar("g\n", pausa);
    const Tela t = telaDaJanela();
    EXPECT_EQ(forca(2), perdido) << t.texto();
    EXPECT_EQ(t.linha(2), "        VOC\u00ca PERDEU! A PALAVRA CORRETA ERA: OVO" + std::string(8, ' ') +
                              "  \u250c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2510");
    EXPECT_EQ(t.linha(9), pausa);
}

TEST_P(ForcaNaJanela, NaVitoriaFicaComoEstava) {
    comecar("OVO");
    jogar("a\n");
    jogar("b\n");
    jogar("o\n");
    jogar("v\n", pausa);
    EXPECT_EQ(forca(2), estagios[2]) << telaDaJanela().texto();
}

TEST_P(ForcaNaJanela, FicaAbaixoDeUmaMensagemFinalLonga) {
    // The win message reaches past column 53: he stands below it, still
    // from column 55, and the pause's prompt below him.
    comecar("ABACAXI");
    for (const char* jogada : {"z\n", "a\n", "b\n", "c\n", "x\n"}) jogar(jogada);
    jogar("i\n", pausa);
    const Tela t = telaDaJanela();
    EXPECT_EQ(t.linha(2), "        PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: ABACAXI");
    EXPECT_EQ(forca(3), estagios[1]) << t.texto();
    EXPECT_EQ(t.linha(10), pausa);
}

INSTANTIATE_TEST_SUITE_P(Forca, ForcaNaJanela,
                         ::testing::Values(Janela{120, 40}, Janela{80, 24}),
                         [](const ::testing::TestParamInfo<Janela>& info) { return nomeDaJanela(info.param); });

TEST_F(JogoNoTerminal, ForcaNaoApareceNumaJanelaPequena) {
    OpcoesPty opcoes;
    opcoes.colunas = 40;
    opcoes.linhas = 12;
    iniciar("OVO\n", FORCA_RAPIDO, opcoes);
    ASSERT_TRUE(pty->esperar(prompt));
    jogar("a\n");
    jogar("b\n");
    for (const char* parte : {"\u2502", "\u2500", "\u250c", "O\n"})
        EXPECT_EQ(pty->saida().find(parte), std::string::npos) << parte;
    // The board as it was, wrapped by the narrow window.
    Tela t(40, 12);
    t.aplicar(pty->saida());
    const std::string fim = "\n_ _ _\n\n\n- - C D E F G H I J K L M N O P Q R S T\nU V W X Y Z\n\nLetras usadas: a b\n\n"
                            "Digite uma letra:";
    ASSERT_GE(t.texto().size(), fim.size());
    EXPECT_EQ(t.texto().substr(t.texto().size() - fim.size()), fim) << t.texto();
}

TEST_F(JogoNoTerminal, ATiraTemOAlfabetoInteiroEmOrdem) {
    iniciar("QUEIJO\n");
    ASSERT_TRUE(pty->esperar(prompt));
    EXPECT_NE(telaSemForca().find("\nA B C D E F G H I J K L M N O P Q R S T U V W X Y Z\n"), std::string::npos)
        << tela();
    jogar("q\n");
    jogar("w\n");
    EXPECT_NE(telaSemForca().find("\nQ _ _ _ _ _\n\n\nA B C D E F G H I J K L M N O P - R S T U V - X Y Z\n"),
              std::string::npos)
        << tela();
}

struct Contagem {
    const char* nome;
    std::string palavra;  // as the list has it, in Windows-1252
    int letras;
};

void PrintTo(const Contagem& c, std::ostream* os) { *os << c.nome; }

class ContagemDeLetras : public JogoNoTerminal, public ::testing::WithParamInterface<Contagem> {};

TEST_P(ContagemDeLetras, SoContaAsLetrasAAdivinhar) {
    iniciar(GetParam().palavra + "\n");
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    EXPECT_EQ(telaSemForca().rfind("\nA palavra tem " + std::to_string(GetParam().letras) + " letras\n", 0), 0U)
        << tela();
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, ContagemDeLetras,
    ::testing::Values(Contagem{"GuardaChuva", "GUARDA-CHUVA", 11}, Contagem{"CaixaDAgua", "CAIXA-D'\xC1GUA", 10},
                      Contagem{"PaoDeLo", "P\xC3O DE L\xD3", 7},
                      Contagem{"PorquinhoDaIndia", "PORQUINHO-DA-\xCDNDIA", 16},
                      Contagem{"Digitos", "ROTA 66", 4}, Contagem{"SoLetras", "CASA", 4}),
    [](const ::testing::TestParamInfo<Contagem>& info) { return info.param.nome; });

}  // namespace

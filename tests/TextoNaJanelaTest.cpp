// Text that fits the window: no tab reaches the terminal, the end-of-game
// word and the farewell break where the window ends, the hanged man comes and
// goes across 76 columns, and the banner keeps its time in any window.

#include "JogoNoTerminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string palavraLonga = "PNEUMOULTRAMICROSCOPICOSSILICOVULCANOCONIOTICO";  // 46 letters
const std::string fraseLonga =
    "Quem n\xE3o arrisca n\xE3o petisca, e quem muito espera sempre alcan\xE7" "a o que deseja no fim de tudo, "
    "mas nem sempre do jeito que queria ou sonhou antes.";
const std::string fraseLongaUtf8 =
    "Quem n\u00e3o arrisca n\u00e3o petisca, e quem muito espera sempre alcan\u00e7a o que deseja no fim de tudo, "
    "mas nem sempre do jeito que queria ou sonhou antes.";

std::vector<std::string> linhasDe(const std::string& texto) {
    std::vector<std::string> linhas;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) linhas.push_back(l);
    return linhas;
}

TEST_F(JogoNoTerminal, NenhumaTabulacaoChegaAoTerminal) {
    // Whatever the terminal's tab stops (tabs -4), the layout is the game's:
    // every tab of its texts reaches the terminal as blanks.
    iniciar("OVO\n");
    ganharAteOMenu();
    jogar("n", pausa);
    pty->digitar("x");
    esperarFimComTerminalRestaurado(0);
    EXPECT_EQ(pty->saida().find('\t'), std::string::npos);
    EXPECT_NE(pty->saida().find("        PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: OVO"), std::string::npos);
    EXPECT_NE(pty->saida().find("                [  Sim  ]"), std::string::npos);
    EXPECT_NE(pty->saida().find("           Deseja jogar novamente?"), std::string::npos);
}

struct Largura {
    int colunas;
    std::vector<std::string> final;  // the end-of-game rows, from row 2
};

void PrintTo(const Largura& l, std::ostream* os) { *os << l.colunas; }

class JanelaEstreita : public JogoNoTerminal, public ::testing::WithParamInterface<Largura> {
protected:
    Tela telaDaJanela() const {
        Tela t(GetParam().colunas, 24);
        t.aplicar(pty->saida());
        return t;
    }
};

TEST_P(JanelaEstreita, PalavraEDespedidaQuebramOndeAJanelaAcaba) {
    const Largura& l = GetParam();
    pasta.escrever("frases.txt", fraseLonga + "\n");
    OpcoesPty opcoes;
    opcoes.colunas = l.colunas;
    opcoes.linhas = 24;
    iniciar(palavraLonga + "\n", FORCA_RAPIDO, opcoes);
    ASSERT_TRUE(pty->esperar(prompt)) << telaDaJanela().texto();
    jogar("pneumoultramicroscopicossilicovulcanoconiotico\n", pausa);
    const std::vector<std::string> linhas = linhasDe(telaDaJanela().texto());
    ASSERT_GE(linhas.size(), 2 + l.final.size()) << telaDaJanela().texto();
    for (std::size_t i = 0; i < l.final.size(); ++i) EXPECT_EQ(linhas[2 + i], l.final[i]) << telaDaJanela().texto();

    jogar("x", "[  Sim  ]");
    jogar("n", pausa);
    // Each row of the farewell ends where a word ends: the blank that
    // follows starts the next row.
    const auto verificarDespedida = [&](const std::string& texto) {
        const std::vector<std::string> todas = linhasDe(texto);
        std::size_t i = 0;
        while (i < todas.size() && todas[i].rfind(" Quem", 0) != 0) ++i;
        ASSERT_LT(i, todas.size()) << texto;
        std::string juntas = todas[i];
        for (++i; i < todas.size() && !todas[i].empty() && todas[i] != pausa; ++i) {
            EXPECT_EQ(todas[i][0], ' ') << "a word split at row " << i << ":\n" << texto;
            juntas += todas[i];
        }
        EXPECT_EQ(juntas, " " + fraseLongaUtf8) << texto;
    };
    verificarDespedida(telaDaJanela().texto());
    pty->digitar("x");
    esperarFimComTerminalRestaurado(0);
    // The player's screen keeps it so.
    verificarDespedida(telaDaJanela().texto());
}

INSTANTIATE_TEST_SUITE_P(
    Janela, JanelaEstreita,
    ::testing::Values(Largura{60, {"        PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA:", palavraLonga}},
                      Largura{40,
                              {"        PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA", "TODA:", palavraLonga.substr(0, 40),
                               palavraLonga.substr(40)}}),
    [](const ::testing::TestParamInfo<Largura>& info) { return "Colunas" + std::to_string(info.param.colunas); });

TEST_F(JogoNoTerminal, ForcaApareceESomeAoCruzarAs76Colunas) {
    OpcoesPty opcoes;
    opcoes.colunas = 80;
    opcoes.linhas = 24;
    iniciar("OVO\n", FORCA_RAPIDO, opcoes);
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    jogar("a\n");
    const auto tabuleiro = [&](int largura) {
        Tela t(largura, 24);
        t.aplicar(pty->saida());
        return t.texto();
    };
    const std::string viga = "\u250c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2510";
    EXPECT_NE(tabuleiro(80).find(viga), std::string::npos) << tabuleiro(80);
    for (const int largura : {75, 76, 70, 80}) {
        const std::size_t antes = pty->saida().size();
        pty->redimensionar(largura, 24);
        ASSERT_TRUE(pty->esperar("Digite uma letra: ", guardaMs, antes)) << largura;
        // The board is drawn again whole, the hanged man last or not at all:
        // judged once its rows have all come.
        const auto desenhado = [&] {
            const std::string t = tabuleiro(largura);
            return t.find("Letras usadas: a") != std::string::npos &&
                   (t.find(viga) != std::string::npos) == (largura >= 76);
        };
        EXPECT_TRUE(esperarTela(desenhado)) << largura << ":\n" << tabuleiro(largura);
    }
}

// The banner with its real pauses: the first board comes at 5.664 s in any
// window, never sooner; where no letter fits, the start message shows at once,
// before any cell of a letter, and where they fit it follows them.
struct TempoDoTitulo {
    const char* nome;
    int colunas;
    const char* term;
    bool mensagemLogo;
};

void PrintTo(const TempoDoTitulo& t, std::ostream* os) { *os << t.nome; }

class TituloNoTempo : public JogoNoTerminal, public ::testing::WithParamInterface<TempoDoTitulo> {};

TEST_P(TituloNoTempo, MensagemEPrimeiroTabuleiroNaHora) {
    const TempoDoTitulo& c = GetParam();
    using Relogio = std::chrono::steady_clock;
    OpcoesPty opcoes;
    opcoes.colunas = c.colunas;
    opcoes.linhas = 24;
    opcoes.ambiente = {"LANG=C.UTF-8", std::string("TERM=") + c.term};
    const Relogio::time_point inicio = Relogio::now();
    iniciar("OVO\n", FORCA_REAL, opcoes);
    const auto segundos = [&] { return std::chrono::duration<double>(Relogio::now() - inicio).count(); };
    ASSERT_TRUE(pty->esperar("O JOGO VAI COME\u00c7AR EM INSTANTES"));
    const double mensagem = segundos();
    ASSERT_TRUE(pty->esperar(prompt));
    const double tabuleiro = segundos();
    const std::string& saida = pty->saida();
    const std::size_t celula = saida.find("\u2588");
    if (c.mensagemLogo) {
        // Shown at once: no letter's cell is drawn, and the whole banner's
        // time, 5.664 s, is spent after it (2.2 s if it waited for the
        // letters' time first; a slow machine only adds to it).
        EXPECT_EQ(celula, std::string::npos) << "a letter's cell was drawn";
        EXPECT_GE(tabuleiro - mensagem, 4.0) << "the message did not show at once";
    } else {
        EXPECT_LT(celula, saida.find("INSTANTES")) << "the message came before the letters";
        // The letters' time is not cut short (a slow machine only adds to it).
        EXPECT_GE(mensagem, 3.4);
    }
    EXPECT_GE(tabuleiro, 5.6);
    pty->digitar("\x04");
    EXPECT_EQ(pty->esperarFim(), 0);
}

INSTANTIATE_TEST_SUITE_P(Titulo, TituloNoTempo,
                         ::testing::Values(TempoDoTitulo{"Janela80Por24", 80, "xterm", false},
                                           TempoDoTitulo{"Janela60Por24", 60, "xterm", true},
                                           TempoDoTitulo{"TermDumb", 80, "dumb", true}),
                         [](const ::testing::TestParamInfo<TempoDoTitulo>& info) { return info.param.nome; });

TEST_F(JogoNoTerminal, MensagemDeInicioSemCedilhaNumLocaleAscii) {
    OpcoesPty opcoes;
    opcoes.ambiente = {"LANG=C", "TERM=xterm"};
    iniciar("OVO\n", FORCA_RAPIDO, opcoes);
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    EXPECT_NE(pty->saida().find("O JOGO VAI COMECAR EM INSTANTES..."), std::string::npos);
}

}  // namespace

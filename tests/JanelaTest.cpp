// The screen follows the window, and the terminal is taken as it says it is:
// a new size draws the current screen again at once, with no key; an ASCII
// locale gets ASCII alone; TERM=dumb gets no escape sequence.

#include "JogoNoTerminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

const std::string limpar = "\x1b[H\x1b[2J";

struct Redesenho {
    const char* nome;
    Onde onde;
};

void PrintTo(const Redesenho& r, std::ostream* os) { *os << r.nome; }

class NovoTamanho : public JogoNoTerminal, public ::testing::WithParamInterface<Redesenho> {
protected:
    // Reaches the screen, with something typed of the guess's line on the
    // board, and "N\u00e3o" highlighted in the menu.
    void chegar(Onde onde) {
        iniciar("OVO\n");
        chegarA(onde);
        if (onde == Onde::jogada) jogar("ab", "ab");
        if (onde == Onde::menu) noMenu("\x1b[B", false);
    }
};

TEST_P(NovoTamanho, DesenhaATelaDeNovoSemTecla) {
    chegar(GetParam().onde);
    ASSERT_FALSE(HasFailure());
    const std::string antes = tela();
    const std::size_t inicio = pty->saida().size();
    pty->redimensionar(100, 28);
    ASSERT_TRUE(pty->esperar(limpar, guardaMs, inicio)) << "nothing drawn after the new size";
    EXPECT_TRUE(esperarTela([&] { return tela() == antes; })) << tela();
    Tela depois(colunas, linhas);
    depois.aplicar(pty->saida().substr(pty->saida().rfind(limpar)));
    EXPECT_EQ(semAAjuda(depois.texto()), antes) << "the redraw is not the whole screen";
}

INSTANTIATE_TEST_SUITE_P(Janela, NovoTamanho,
                         ::testing::Values(Redesenho{"TabuleiroComALinhaDigitada", Onde::jogada},
                                           Redesenho{"Pausa", Onde::pausa}, Redesenho{"Menu", Onde::menu},
                                           Redesenho{"Despedida", Onde::despedida}),
                         [](const ::testing::TestParamInfo<Redesenho>& info) { return info.param.nome; });

TEST_F(JogoNoTerminal, NovoTamanhoNoTabuleiroAindaEditaALinha) {
    iniciar("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    jogar("ab", "ab");
    const std::size_t inicio = pty->saida().size();
    pty->redimensionar(100, 28);
    // The whole redraw, down to the line typed so far: a prompt of it read
    // after the guess would look like the guess's answer.
    ASSERT_TRUE(pty->esperar(limpar, guardaMs, inicio));
    ASSERT_TRUE(pty->esperar(prompt + "ab", guardaMs, inicio)) << tela();
    jogar("\x7f\x7fo\n");
    EXPECT_EQ(telaSemForca().rfind("\nVoc\u00ea acertou uma letra!\n\nO _ O\n", 0), 0U) << tela();
}

// The banner: what was drawn so far, for the new size; its timing goes on.
struct TituloRedesenhado {
    const char* nome;
    int colunas, linhas;
    bool comLetras;  // the new size still holds the glyphs
};

void PrintTo(const TituloRedesenhado& t, std::ostream* os) { *os << t.nome; }

class NovoTamanhoNoTitulo : public JogoNoTerminal, public ::testing::WithParamInterface<TituloRedesenhado> {};

TEST_P(NovoTamanhoNoTitulo, RedesenhaAsCelulasJaDesenhadas) {
    const TituloRedesenhado& t = GetParam();
    iniciar("OVO\n", FORCA_REAL);
    ASSERT_TRUE(pty->esperar("\x1b[8;")) << "no banner";
    pty->ler(300);
    const std::size_t inicio = pty->saida().size();
    pty->redimensionar(t.colunas, t.linhas);
    ASSERT_TRUE(pty->esperar(limpar, guardaMs, inicio)) << "nothing drawn after the new size";
    const std::size_t redesenho = pty->saida().find(limpar, inicio);
    ASSERT_TRUE(pty->esperar("INSTANTES...", guardaMs, redesenho)) << "the banner did not go on";
    const std::string depois = pty->saida().substr(redesenho);
    const std::size_t blocos = [&] {
        std::size_t n = 0;
        for (std::size_t i = depois.find("\u2588"); i != std::string::npos; i = depois.find("\u2588", i + 1)) ++n;
        return n;
    }();
    // The cells drawn before the new size come again with the rest: all 205
    // filled ones, or none where the glyphs no longer fit.
    EXPECT_EQ(blocos, t.comLetras ? 205U : 0U);
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
}

INSTANTIATE_TEST_SUITE_P(Janela, NovoTamanhoNoTitulo,
                         ::testing::Values(TituloRedesenhado{"Maior", 130, 35, true},
                                           TituloRedesenhado{"PequenaDemais", 80, 24, false}),
                         [](const ::testing::TestParamInfo<TituloRedesenhado>& info) { return info.param.nome; });

// The terminal as it says it is: a whole game, the menu and the farewell.
struct Ambiente {
    const char* nome;
    std::vector<std::string> variaveis;
    bool soAscii;
    bool semEscape;
};

void PrintTo(const Ambiente& a, std::ostream* os) { *os << a.nome; }

class TerminalComoEle : public JogoNoTerminal, public ::testing::WithParamInterface<Ambiente> {};

TEST_P(TerminalComoEle, RecebeSoOQueEntende) {
    const Ambiente& a = GetParam();
    OpcoesPty opcoes;
    opcoes.ambiente = a.variaveis;
    iniciar("MA\xC7\xC3\n", FORCA_RAPIDO, opcoes);
    ASSERT_TRUE(pty->esperar(prompt)) << pty->saida();
    // A ç typed there is echoed as the terminal can show it, then erased.
    jogar("m\n");
    jogar("\xC3\xA7\x7f" "c\n");
    jogar("a\n", "Pressione");
    const std::string vitoria = a.soAscii ? "PARABENS! VOCE ACERTOU A PALAVRA TODA: MACA"
                                          : "PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: MA\u00c7\u00c3";
    EXPECT_NE(pty->saida().find(vitoria), std::string::npos) << pty->saida();
    jogar("x", "[  Sim  ]");
    jogar("\x1b[B", a.soAscii ? "[  Nao  ]" : "[  N\u00e3o  ]");
    jogar("\r", "Pressione");
    EXPECT_NE(pty->saida().find(a.soAscii ? "Quem nao arrisca nao petisca." : "Quem n\u00e3o arrisca n\u00e3o petisca."),
              std::string::npos);
    pty->digitar("x");
    EXPECT_EQ(pty->esperarFim(), 0);
    EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << "terminal settings not restored";
    const std::string& saida = pty->saida();
    if (a.soAscii) {
        const auto alto = std::find_if(saida.begin(), saida.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
        EXPECT_EQ(alto, saida.end()) << "a byte above 0x7F at " << (alto - saida.begin()) << ":\n" << saida;
    }
    if (a.semEscape) {
        EXPECT_EQ(saida.find('\x1b'), std::string::npos) << saida;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Janela, TerminalComoEle,
    ::testing::Values(Ambiente{"LangC", {"LANG=C", "TERM=xterm"}, true, false},
                      Ambiente{"SemLang", {"TERM=xterm"}, true, false},
                      Ambiente{"LcAllPosix", {"LC_ALL=POSIX", "LANG=C.UTF-8", "TERM=xterm"}, true, false},
                      Ambiente{"TermDumb", {"LANG=C.UTF-8", "TERM=dumb"}, false, true},
                      Ambiente{"SemTerm", {"LANG=C.UTF-8"}, false, true},
                      Ambiente{"CUtf8", {"LANG=C.UTF-8", "TERM=xterm"}, false, false}),
    [](const ::testing::TestParamInfo<Ambiente>& info) { return info.param.nome; });

// The game judges the locale's character set as the command line does: a
// Latin set whose letters of Portuguese are Latin-1's (here Turkish) gets
// Latin-1's own bytes, in the game as in --help.
TEST_F(JogoNoTerminal, LocaleLatinoDaAoJogoOsBytesDoLatin1) {
    const std::string lang = "tr_TR.ISO-8859-9";
    const std::string comando = "localedef -i tr_TR -f ISO-8859-9 '" + (pasta.caminho() / lang).string() + "' >/dev/null 2>&1";
    if (std::system(comando.c_str()) != 0) GTEST_SKIP() << "localedef cannot make " << lang;
    OpcoesPty opcoes;
    opcoes.ambiente = {"LANG=" + lang, "LOCPATH=" + pasta.caminho().string(), "TERM=xterm"};
    iniciar("OVO\n", FORCA_RAPIDO, opcoes);
    ASSERT_TRUE(pty->esperar(prompt)) << pty->saida();
    jogar("o\n");
    jogar("v\n", "Pressione");
    EXPECT_NE(pty->saida().find("PARAB\xC9NS! VOC\xCA ACERTOU"), std::string::npos) << pty->saida();
    pty->digitar("\x04");
    EXPECT_EQ(pty->esperarFim(), 0);
}

// The window's title is set only where the terminal gives the old one back
// at the end: rxvt and st keep no stack of titles.
struct Titulo {
    const char* nome;
    const char* term;
    bool definido;
};

void PrintTo(const Titulo& t, std::ostream* os) { *os << t.nome; }

class TituloDaJanela : public JogoNoTerminal, public ::testing::WithParamInterface<Titulo> {};

TEST_P(TituloDaJanela, SoOndeOTerminalODevolve) {
    const Titulo& t = GetParam();
    OpcoesPty opcoes;
    opcoes.ambiente = {"LANG=C.UTF-8", std::string("TERM=") + t.term};
    iniciar("OVO\n", FORCA_RAPIDO, opcoes);
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    pty->digitar("\x04");
    EXPECT_EQ(pty->esperarFim(), 0);
    const std::string& saida = pty->saida();
    EXPECT_EQ(saida.find("\x1b]0;Jogo da Forca\x07") != std::string::npos, t.definido) << saida;
    EXPECT_EQ(saida.find("\x1b[22;0t") != std::string::npos, t.definido) << saida;
    EXPECT_EQ(saida.find("\x1b[23;0t") != std::string::npos, t.definido) << saida;
}

INSTANTIATE_TEST_SUITE_P(Janela, TituloDaJanela,
                         ::testing::Values(Titulo{"Xterm", "xterm-256color", true},
                                           Titulo{"Screen", "screen", true},
                                           Titulo{"Stterm", "stterm", true},
                                           Titulo{"Rxvt", "rxvt", false},
                                           Titulo{"RxvtUnicode", "rxvt-unicode-256color", false},
                                           Titulo{"St", "st", false},
                                           Titulo{"St256", "st-256color", false}),
                         [](const ::testing::TestParamInfo<Titulo>& info) { return info.param.nome; });

}  // namespace

// What a guess line is, how keys typed ahead are edited, and the screens
// the player sees: the game's own while it runs, the player's afterwards.

#include "JogoNoTerminal.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <ostream>
#include <string>

namespace {

const std::string primeiroTabuleiro =
    "\nA palavra tem 3 letras\n\n_ _ _\n\n\nA B C D E F G H I J K L M N O P Q R S T U V W X Y Z\n\n"
    "Letras usadas:\n\nDigite uma letra:";
const std::string vitoria = "\n\n        PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: OVO\n\n\n\n\n\n\n" + pausa;

struct Linha {
    const char* nome;
    std::string ultima;  // the winning guess line, and whatever is typed with it
    bool pausaSegue;     // keys typed after the line pass the pause
};

void PrintTo(const Linha& c, std::ostream* os) { *os << c.nome; }

class UmaLinhaUmaResposta : public JogoNoTerminal, public ::testing::WithParamInterface<Linha> {};

TEST_P(UmaLinhaUmaResposta, OQueSobraDaLinhaNaoRespondeAPausaNemOMenu) {
    const Linha& l = GetParam();
    iniciar("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt));
    jogar("o\n");
    if (l.pausaSegue) {
        noMenu(l.ultima, true);  // the key after the line, not the line's end, passed the pause
    } else {
        jogar(l.ultima, pausa);
        EXPECT_EQ(telaSemForca(), vitoria);  // the win stays on the screen until a key
        // Down is the pause's key only if nothing else answered it: the menu
        // opens on "Sim" then, and would move to "N\u00e3o" were it open already.
        noMenu("\x1b[B", true);
    }
    // The menu is still open, and takes the next key.
    noMenu("\x1b[B", false);
    EXPECT_EQ(pty->saida().find("A palavra tem", pty->saida().find("PARAB")), std::string::npos) << "a new game began";
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, UmaLinhaUmaResposta,
    ::testing::Values(Linha{"LetraEDoisBrancos", "v  \n", false},
                      Linha{"PalavraInteira", "ovo\n", false},
                      // A key typed ahead with the line, before the end was on
                      // show, does not pass it either.
                      Linha{"PalavraInteiraEUmaTeclaDepois", "ovo\nx", false}),
    [](const ::testing::TestParamInfo<Linha>& info) { return info.param.nome; });

TEST_F(JogoNoTerminal, OQueSobraDaLinhaQueEncerraOJogoNaoChegaAPausaNemAoJogoSeguinte) {
    // Six misses, then a line of three letters whose answer is the seventh
    // (as a letter or as a word), typed with a Down arrow after it. All of
    // the line goes with the answer, and the Down, typed before the end was
    // on show, with it: the next Down is the pause's key, so the menu opens
    // on "Sim"; Enter then starts a game that nothing has answered.
    iniciar("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt));
    for (const char* erro : {"a\n", "b\n", "c\n", "d\n", "e\n", "f\n"}) jogar(erro);
    jogar("xyz\n\x1b[B", pausa);
    // The Down typed with the last guess came before the end screen and is
    // dropped; the next one leaves the pause, and the menu stands on "Sim".
    noMenu("\x1b[B", true);
    // Had that Down been the menu's, it would stand on "N\u00e3o": a Down now
    // shows which.
    noMenu("\x1b[B", false);
    noMenu("\x1b[A", true);
    const std::size_t antes = pty->saida().size();
    jogar("\r", prompt);
    // The new game's first answer is the one typed now.
    jogar("o\n");
    const std::string novoJogo = pty->saida().substr(antes);
    EXPECT_NE(novoJogo.find("A palavra tem 3 letras"), std::string::npos) << tela();
    EXPECT_EQ(novoJogo.find("Voc\u00ea "), novoJogo.find("Voc\u00ea acertou")) << "the new game got a guess:\n" << tela();
    EXPECT_EQ(novoJogo.find("Erro"), std::string::npos) << "the new game got a guess:\n" << tela();
    EXPECT_NE(tela().find("\nLetras usadas: o\n"), std::string::npos) << tela();
}

TEST_F(JogoNoTerminal, CtrlSNaPausaEUmaTeclaENaoParaASaida) {
    // Flow control is on in the terminal's own mode, as in most terminals;
    // in the game's key mode Ctrl-S is a key like any other, and the screen
    // never freezes.
    OpcoesPty opcoes;
    opcoes.ajustarModo = [](termios& modo) {
        modo.c_iflag |= IXON;
        modo.c_cc[VSTOP] = 0x13;   // Ctrl-S
        modo.c_cc[VSTART] = 0x11;  // Ctrl-Q
    };
    iniciar("OVO\n", FORCA_RAPIDO, opcoes);
    ASSERT_TRUE(pty->esperar(prompt));
    jogar("o\n");
    jogar("v\n", pausa);
    noMenu("\x13", true);
    noMenu("\x1b[B", false);
    jogar("\r", pausa);
    pty->digitar("\x13");
    esperarFimComTerminalRestaurado(0);
    EXPECT_NE(pty->modoAtual().c_iflag & IXON, 0U) << "flow control not restored";
}

struct Editada {
    const char* nome;
    std::string teclas;  // typed ahead, right after Enter on "Sim"
    std::string usadas;  // the letters played from them
};

void PrintTo(const Editada& c, std::ostream* os) { *os << c.nome; }

class TeclasAdiantadas : public JogoNoTerminal, public ::testing::WithParamInterface<Editada> {};

TEST_P(TeclasAdiantadas, SaoEditadasComoNaLinhaDaJogada) {
    // Typed with the Enter that starts the next game: the terminal is still
    // in key mode, so no line editing of its own has seen them.
    const Editada& e = GetParam();
    iniciar("OVO\n");
    ganharAteOMenu();
    const std::size_t antes = pty->saida().size();
    pty->digitar("\r" + e.teclas);
    const std::string usadas = "\nLetras usadas: " + e.usadas + "\n";
    EXPECT_TRUE(esperarTela([&] { return tela().find(usadas) != std::string::npos; })) << tela();
    // The win on the next letter comes after everything typed ahead was
    // played: none of it was a miss.
    jogar("v\n", pausa);
    EXPECT_EQ(pty->saida().find("errou", antes), std::string::npos) << pty->saida().substr(antes);
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, TeclasAdiantadas,
    ::testing::Values(Editada{"Backspace", "a\x7fo\n", "o"},
                      Editada{"BackspaceSobreAcentoUtf8", "\xC3\xA7\x7fo\n", "o"},
                      Editada{"ApagarALinha", "abc\x15o\n", "o"},
                      Editada{"CtrlDNoMeioNaoEOFim", "o\x04\n", "o"},
                      Editada{"DuasLinhasComBackspace", "o\nv\x7f\n", "o"}),
    [](const ::testing::TestParamInfo<Editada>& info) { return info.param.nome; });

TEST_F(JogoNoTerminal, CtrlDAdiantadoNoInicioDaLinhaEOFimDaEntrada) {
    iniciar("OVO\n");
    ganharAteOMenu();
    pty->digitar("\r\x04");
    esperarFimComTerminalRestaurado(0);
}

struct TeclasNoTitulo {
    const char* nome;
    std::string teclas;  // typed while the banner's cells are drawn
};

void PrintTo(const TeclasNoTitulo& c, std::ostream* os) { *os << c.nome; }

class TituloPulado : public JogoNoTerminal, public ::testing::WithParamInterface<TeclasNoTitulo> {};

TEST_P(TituloPulado, PorQualquerTeclaQueNaoEJogada) {
    // A key while the banner is drawn goes straight to the first game: the
    // start message never comes, and nothing typed before the board is played.
    iniciar("OVO\n", FORCA_REAL);
    ASSERT_TRUE(pty->esperar("\x1b[8;")) << "no banner";
    pty->digitar(GetParam().teclas);
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    EXPECT_EQ(pty->saida().find("INSTANTES"), std::string::npos) << "the banner went on";
    std::size_t blocos = 0;
    for (std::size_t i = pty->saida().find("\u2588"); i != std::string::npos; i = pty->saida().find("\u2588", i + 1))
        ++blocos;
    EXPECT_LT(blocos, 205U) << "every glyph was drawn";
    EXPECT_EQ(telaSemForca(), primeiroTabuleiro)
        << "something typed during the banner was played or shown";
    jogar("o\n");
    EXPECT_EQ(telaSemForca().rfind("\nVoc\u00ea acertou uma letra!\n\nO _ O\n", 0), 0U) << tela();
    // The answer to "o" is the second board: nothing before it was played.
    std::size_t prompts = 0;
    for (std::size_t i = pty->saida().find(prompt); i != std::string::npos; i = pty->saida().find(prompt, i + 1))
        ++prompts;
    EXPECT_EQ(prompts, 2U) << "something typed during the banner was played";
}

INSTANTIATE_TEST_SUITE_P(Terminal, TituloPulado,
                         ::testing::Values(TeclasNoTitulo{"LinhaEditada", "a\x7fo\n"},
                                           TeclasNoTitulo{"Letra", "v"},
                                           TeclasNoTitulo{"Nul", std::string(1, '\0')},
                                           TeclasNoTitulo{"Seta", "\x1b[B"}),
                         [](const ::testing::TestParamInfo<TeclasNoTitulo>& info) { return info.param.nome; });

TEST_F(JogoNoTerminal, FimDaEntradaDuranteOTituloEncerra) {
    iniciar("OVO\n", FORCA_REAL);
    ASSERT_TRUE(pty->esperar("\x1b[8;")) << "no banner";
    pty->digitar("\x04");
    esperarFimComTerminalRestaurado(0);
    EXPECT_EQ(pty->saida().find("INSTANTES"), std::string::npos);
}

TEST_F(JogoNoTerminal, ControleDesativadoNaoEOFimDaEntrada) {
    // stty eof undef: the end-of-file character is _POSIX_VDISABLE (NUL on
    // Linux), and a NUL typed at the pause or the menu is a key like any other.
    OpcoesPty opcoes;
    opcoes.ajustarModo = [](termios& modo) { modo.c_cc[VEOF] = _POSIX_VDISABLE; };
    iniciar("OVO\n", FORCA_RAPIDO, opcoes);
    ASSERT_TRUE(pty->esperar(prompt));
    jogar("o\n");
    jogar("v\n", pausa);
    noMenu(std::string(1, '\0'), true);
    noMenu(std::string(1, '\0'), true);
    // The game did not end: the menu takes the next key.
    noMenu("\x1b[B", false);
    jogar("\r", pausa);
    pty->digitar(std::string(1, '\0'));
    esperarFimComTerminalRestaurado(0);
}

TEST_F(JogoNoTerminal, OJogoTemATelaDeleEOJogadorFicaComADespedida) {
    // Shell output on the player's screen before the game starts.
    iniciar("OVO\n");
    ganharAteOMenu();
    jogar("\x1b[B", "[  N\u00e3o  ]");
    jogar("\r", pausa);
    pty->digitar("\r");
    esperarFimComTerminalRestaurado(0);
    const std::string& saida = pty->saida();
    EXPECT_EQ(saida.rfind("\x1b[?1049h", 0), 0U) << "something was written before the game's screen";
    EXPECT_EQ(saida.find("\x1b[3J"), std::string::npos) << "the scrollback was erased";
    const Tela t = telaInteira();
    EXPECT_FALSE(t.naAlternativa());
    // The phrase, not the pause's prompt, stays on the player's screen.
    EXPECT_EQ(t.texto(), "\n Quem n\u00e3o arrisca n\u00e3o petisca.");
}

TEST_F(JogoNoTerminal, DespedidaFicaTambemNoFimDaEntrada) {
    std::filesystem::remove(pasta.caminho() / "frases.txt");
    iniciar("OVO\n");
    ganharAteOMenu();
    jogar("\x1b[B", "[  N\u00e3o  ]");
    jogar("\r", pausa);
    pty->digitar("\x04");
    esperarFimComTerminalRestaurado(0);
    EXPECT_EQ(telaInteira().texto(), "\nErro: Nenhuma frase foi encontrada");
}

struct BlocosNaJanela {
    Janela janela;
    std::size_t blocos;  // the filled cells of the banner drawn
};

void PrintTo(const BlocosNaJanela& b, std::ostream* os) { PrintTo(b.janela, os); }

class TituloNaJanela : public JogoNoTerminal, public ::testing::WithParamInterface<BlocosNaJanela> {};

TEST_P(TituloNaJanela, SoDesenhaAsLetrasQueCabem) {
    const Janela& j = GetParam().janela;
    OpcoesPty opcoes;
    opcoes.colunas = j.colunas;
    opcoes.linhas = j.linhas;
    iniciar("OVO\n", FORCA_RAPIDO, opcoes);
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    const std::string& saida = pty->saida();
    const std::string titulo = saida.substr(0, saida.find("\x1b[H\x1b[2J", saida.find("INSTANTES")));
    EXPECT_NE(titulo.find("O JOGO VAI COME\u00c7AR EM INSTANTES..."), std::string::npos);
    const std::size_t blocos = [&] {
        std::size_t n = 0;
        for (std::size_t i = titulo.find("\u2588"); i != std::string::npos; i = titulo.find("\u2588", i + 1)) ++n;
        return n;
    }();
    // The large banner's 616 cells, 205 of them filled; the narrow one's 385,
    // 174 filled; or none.
    EXPECT_EQ(blocos, GetParam().blocos);
    pty->digitar("\x04");
    esperarFimComTerminalRestaurado(0);
}

INSTANTIATE_TEST_SUITE_P(Terminal, TituloNaJanela,
                         ::testing::Values(BlocosNaJanela{{111, 21}, 205}, BlocosNaJanela{{120, 30}, 205},
                                           BlocosNaJanela{{110, 21}, 174}, BlocosNaJanela{{111, 20}, 0},
                                           BlocosNaJanela{{80, 24}, 174}, BlocosNaJanela{{80, 21}, 174},
                                           BlocosNaJanela{{79, 24}, 0}, BlocosNaJanela{{80, 20}, 0}),
                         [](const ::testing::TestParamInfo<BlocosNaJanela>& info) {
                             return nomeDaJanela(info.param.janela);
                         });

}  // namespace

// The whole game as a player meets it: forca in a pseudo-terminal, keys
// typed, and what reaches the screen read back.

#include "JogoNoTerminal.h"
#include "TituloEstreito.h"

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <ostream>
#include <string>

namespace {

TEST_F(JogoNoTerminal, GanharMostraOTabuleiroOsAcertosEAMensagemFinal) {
    iniciar("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    EXPECT_EQ(telaSemForca(),
              "\nA palavra tem 3 letras\n\n_ _ _\n\n\nA B C D E F G H I J K L M N O P Q R S T U V W X Y Z\n\n"
              "Letras usadas:\n\nDigite uma letra:");

    jogar("o\n");
    EXPECT_EQ(telaSemForca(),
              "\nVoc\u00ea acertou uma letra!\n\nO _ O\n\n\nA B C D E F G H I J K L M N - P Q R S T U V W X Y Z\n\n"
              "Letras usadas: o\n\nDigite uma letra:");

    // The pause's prompt stands below the hanged man, who stands beside the
    // message.
    jogar("v\n", pausa);
    EXPECT_EQ(telaSemForca(),
              "\n\n        PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: OVO\n\n\n\n\n\n\n" + pausa);
    noMenu("x", true);
}

TEST_F(JogoNoTerminal, SeteErrosPerdemEOSetimoNaoTemMensagem) {
    iniciar("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt));
    for (int restantes = 6; restantes >= 1; --restantes) {
        jogar(std::string(1, static_cast<char>('a' + 6 - restantes)) + "\n");
        EXPECT_NE(telaSemForca().find("\nVoc\u00ea errou! Voc\u00ea ainda pode errar mais " +
                                      std::to_string(restantes) + " vez(es)!\n"),
                  std::string::npos)
            << tela();
    }
    jogar("g\n", pausa);
    EXPECT_EQ(telaSemForca(), "\n\n        VOC\u00ca PERDEU! A PALAVRA CORRETA ERA: OVO\n\n\n\n\n\n\n" + pausa);
    EXPECT_EQ(pty->saida().find("mais 0 vez"), std::string::npos);
}

// One line is one answer: each line typed, in order, and the screen that
// follows it, from its first line to "Letras usadas".
struct Resposta {
    std::string linha;
    std::string mensagem;  // the screen's first line of text
    std::string usadas;    // the "Letras usadas" line
};

TEST_F(JogoNoTerminal, CadaLinhaEUmaRespostaLetraPalavraOuErro) {
    iniciar("CASA\n");
    ASSERT_TRUE(pty->esperar(prompt));
    const std::string invalido = "Erro: Caractere inv\u00e1lido!";
    const Resposta respostas[] = {
        {"1\n", invalido, "Letras usadas:"},
        {"a1\n", invalido, "Letras usadas:"},
        {"?\n", invalido, "Letras usadas:"},
        {"a-\n", invalido, "Letras usadas:"},
        // Two letters with anything else are a whole word: of another
        // length, a slip that costs nothing; of the word's, a wrong one.
        {"a\tb\n", "Erro: A palavra tem 4 letras.", "Letras usadas:"},
        {"a\tbcd\n", "Voc\u00ea errou! Voc\u00ea ainda pode errar mais 6 vez(es)!", "Letras usadas:"},
        {"C\n", "Voc\u00ea acertou uma letra!", "Letras usadas: c"},             // upper case is its letter
        {"  \xC3\xA7 \n", "Erro: Essa letra j\u00e1 foi utilizada!", "Letras usadas: c"},  // \u00e7 is c
        {"\xC3\xA1\n", "Voc\u00ea acertou uma letra!", "Letras usadas: c a"},    // \u00e1 is a
        {"rst\n", "Erro: A palavra tem 4 letras.", "Letras usadas: c a"},
        {"rstu\n", "Voc\u00ea errou! Voc\u00ea ainda pode errar mais 5 vez(es)!", "Letras usadas: c a"},
        {"caso\n", "Voc\u00ea errou! Voc\u00ea ainda pode errar mais 4 vez(es)!", "Letras usadas: c a"},
        {"Caso\n", "Erro: Essa palavra j\u00e1 foi tentada!", "Letras usadas: c a"},
        {"x\n", "Voc\u00ea errou! Voc\u00ea ainda pode errar mais 3 vez(es)!", "Letras usadas: c a x"},
    };
    for (const Resposta& r : respostas) {
        jogar(r.linha);
        const std::string t = telaSemForca();
        EXPECT_EQ(t.rfind("\n" + r.mensagem + "\n", 0), 0U) << "after " << r.linha << ":\n" << t;
        EXPECT_NE(t.find("\n" + r.usadas + "\n"), std::string::npos) << "after " << r.linha << ":\n" << t;
    }

    // Enter alone, or blanks, keep waiting for an answer: the next answer's
    // screen is the first to come after them.
    const std::size_t antes = pty->saida().size();
    pty->digitar("\n   \n");

    // The whole word, in any case and with its accents, wins at once.
    jogar("C\xC3\x81SA\n", pausa);
    EXPECT_EQ(pty->saida().find(prompt, antes), std::string::npos) << "a blank line was answered";
    EXPECT_EQ(telaSemForca(), "\n\n        PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: CASA\n\n\n\n\n\n\n" + pausa);
}

TEST_F(JogoNoTerminal, PalavraErradaNoSetimoErroPerde) {
    iniciar("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt));
    for (const char* linha : {"a\n", "b\n", "c\n", "d\n", "e\n", "f\n"}) jogar(linha);
    jogar("uva\n", pausa);
    EXPECT_EQ(telaSemForca(), "\n\n        VOC\u00ca PERDEU! A PALAVRA CORRETA ERA: OVO\n\n\n\n\n\n\n" + pausa);
}

TEST_F(JogoNoTerminal, HifenNaoPrecisaSerAdivinhado) {
    iniciar("ABCDEFGHIJKLMNOPQRSTUVWXY-\n");  // the hyphen shows from the start
    ASSERT_TRUE(pty->esperar(prompt));
    for (char c = 'a'; c < 'y'; ++c) jogar(std::string(1, c) + "\n");
    jogar("y\n", pausa);
    EXPECT_NE(tela().find("PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: ABCDEFGHIJKLMNOPQRSTUVWXY-"),
              std::string::npos);
}

TEST_F(JogoNoTerminal, ListaDePalavrasVaziaMostraOErroESaiComUm) {
    iniciar("");
    esperarFimComTerminalRestaurado(1);
    // On the game's screen the message stood under the banner; the
    // player's screen keeps it once the game has left.
    const Tela t = telaInteira();
    const std::string texto = t.textoDaAlternativa();
    const std::string fim = "O JOGO VAI COME\u00c7AR EM INSTANTES...\nErro: Nenhuma palavra foi encontrada";
    ASSERT_GE(texto.size(), fim.size());
    EXPECT_EQ(texto.substr(texto.size() - fim.size()), fim) << texto;
    EXPECT_FALSE(t.naAlternativa());
    EXPECT_EQ(t.texto(), "\nErro: Nenhuma palavra foi encontrada");
}

TEST_F(JogoNoTerminal, ListaDePalavrasAusenteDizOndeProcurouAntesDeTocarNoTerminal) {
    pty = std::make_unique<Pty>(FORCA_RAPIDO, pasta.caminho(), colunas, linhas);
    EXPECT_EQ(pty->esperarFim(), 1);
    EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial()));
    EXPECT_EQ(pty->saida().find('\x1b'), std::string::npos) << pty->saida();
    EXPECT_NE(pty->saida().find("forca: Nenhuma palavra foi encontrada: dicionario.txt n\u00e3o est\u00e1 na pasta atual (" +
                                std::filesystem::canonical(pasta.caminho()).string() + ")"),
              std::string::npos)
        << pty->saida();
}

TEST_F(JogoNoTerminal, ControlesDaListaNaoChegamAoTerminal) {
    iniciar("\x1b[2J\x1b]0;X\x07Y\n");
    ASSERT_TRUE(pty->esperar(prompt));
    for (const char c : std::string("abcdef")) jogar(std::string(1, c) + "\n");
    jogar("g\n", pausa);
    EXPECT_NE(tela().find("A PALAVRA CORRETA ERA: \u241b[2J\u241b]0;X\u2407Y"), std::string::npos) << tela();
    EXPECT_EQ(pty->saida().find("\x1b]0;X"), std::string::npos);
}

struct TeclaDoMenu {
    const char* teclas;
    bool comSim;  // "Sim" highlighted after them
};

TEST_F(JogoNoTerminal, SetasETeclasMovemODestaqueDoMenu) {
    iniciar("OVO\n");
    ganharAteOMenu();
    const TeclaDoMenu teclas[] = {
        {"\x1b[B", false}, {"\x1b[A", true},  {"\x1b[D", false}, {"\x1b[C", true},   // arrows
        {"\x1bOB", false}, {"\x1bOA", true},  {"\x1bOD", false}, {"\x1bOC", true},   // application mode
        {"P", true},       {"H", true},       {"K", true},       {"M", true},        // letters are no arrows
        {"p", true},       {"x", true},       {"\x1b", true},    {"\x1b[15~", true},  // only redraw
        {"\xe3", true},    {"\x1b[1;5B", false},
        // the highlight wraps around: Down on "N\u00e3o", Up on "Sim", and so on
        {"\x1b[B", true},  {"\x1b[A", false}, {"\x1b[D", true},  {"\x1b[C", false},
    };
    for (const auto& t : teclas) noMenu(t.teclas, t.comSim);
}

// S and N, in either case, choose at once, and so does Q (for "N\u00e3o"); one line end typed right after
// them goes with them, so it does not answer the farewell's pause.
struct RespostaDoMenu {
    const char* teclas;
    bool jogaDeNovo;
    bool pausaRespondida;  // a second line end answers the farewell's pause
};

class SouNNoMenu : public JogoNoTerminal, public ::testing::WithParamInterface<RespostaDoMenu> {};

TEST_P(SouNNoMenu, EscolhemNaHora) {
    const RespostaDoMenu& r = GetParam();
    iniciar("OVO\n");
    ganharAteOMenu();
    const std::size_t antes = pty->saida().size();
    pty->digitar(r.teclas);
    if (r.jogaDeNovo) {
        ASSERT_TRUE(pty->esperar(prompt, guardaMs, antes)) << tela();
        EXPECT_NE(tela().find("A palavra tem 3 letras"), std::string::npos) << tela();
        return;
    }
    ASSERT_TRUE(pty->esperar(pausa, guardaMs, antes)) << tela();
    EXPECT_NE(tela().find("Quem n\u00e3o arrisca n\u00e3o petisca."), std::string::npos) << tela();
    if (r.pausaRespondida) {
        esperarFimComTerminalRestaurado(0);
        return;
    }
    // Still at the pause: a new window size draws it again (a game that had
    // ended would draw nothing).
    const std::size_t naPausa = pty->saida().size();
    pty->redimensionar(100, 28);
    EXPECT_TRUE(pty->esperar(pausa, guardaMs, naPausa)) << "the line end after the key answered the pause";
    pty->digitar("x");
    esperarFimComTerminalRestaurado(0);
}

INSTANTIATE_TEST_SUITE_P(Menu, SouNNoMenu,
                         ::testing::Values(RespostaDoMenu{"n", false, false}, RespostaDoMenu{"N", false, false},
                                           RespostaDoMenu{"n\r", false, false}, RespostaDoMenu{"n\n", false, false},
                                           // (The terminal turns a CR into a LF, as Enter reaches the game.)
                                           RespostaDoMenu{"N\n", false, false},
                                           RespostaDoMenu{"n\r\r", false, true},
                                           RespostaDoMenu{"q", false, false}, RespostaDoMenu{"Q\n", false, false},
                                           // From "Sim" highlighted by Up, Q still leaves.
                                           RespostaDoMenu{"\x1b[B\x1b[Aq", false, false},
                                           RespostaDoMenu{"s", true, false}, RespostaDoMenu{"S\r", true, false},
                                           // From "N\u00e3o", S still plays again.
                                           RespostaDoMenu{"\x1b[Bs", true, false}),
                         [](const ::testing::TestParamInfo<RespostaDoMenu>& info) {
                             std::string nome;
                             for (const char c : std::string(info.param.teclas))
                                 nome += c == '\r' ? "Cr" : c == '\n' ? "Lf" : c == '\x1b' ? "Seta" : std::isalpha(c) ? std::string(1, c) : "";
                             return nome + "_" + std::to_string(info.index);
                         });

TEST_F(JogoNoTerminal, UmaLetraSoNoSingular) {
    iniciar("A\n");
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    EXPECT_EQ(telaSemForca().rfind("\nA palavra tem 1 letra\n", 0), 0U) << tela();
}

TEST_F(JogoNoTerminal, PalavraInteiraComOsDigitosComoAparece) {
    iniciar("COVID-19\n");
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    EXPECT_NE(tela().find("A palavra tem 5 letras"), std::string::npos) << tela();
    jogar("covid-91\n");
    EXPECT_NE(tela().find("Voc\u00ea errou! Voc\u00ea ainda pode errar mais 6 vez(es)!"), std::string::npos) << tela();
    jogar("Covid-19\n", pausa);
    EXPECT_NE(tela().find("ACERTOU A PALAVRA TODA: COVID-19"), std::string::npos) << tela();
}

TEST_F(JogoNoTerminal, SequenciaColadaMaiorQueOBufferNaoEncerraOMenu) {
    // An escape sequence longer than the input buffer is cut short, as at the
    // end of input: Esc and the rest keys of their own. Input has not ended.
    iniciar("OVO\n");
    ganharAteOMenu();
    // The Down after it is read as an arrow, in a menu still open.
    pty->digitar("\x1b[" + std::string(6000, '1') + "~");
    noMenu("\x1b[B", false);
    EXPECT_FALSE(pty->esperarFim(0).has_value());
}

TEST_F(JogoNoTerminal, TerminalPequenoNaoAfetaAsTelasDoJogo) {
    pasta.escrever("dicionario.txt", "OVO\n");
    pty = std::make_unique<Pty>(FORCA_RAPIDO, pasta.caminho(), 80, 20);
    ASSERT_TRUE(pty->esperar(prompt));
    const std::string& saida = pty->saida();
    Tela pequena(80, 20);
    pequena.aplicar(saida.substr(saida.find("\x1b[H\x1b[2J")));
    EXPECT_EQ(semAAjuda(pequena.textoAntesDaColuna(55)),
              "\nA palavra tem 3 letras\n\n_ _ _\n\n\nA B C D E F G H I J K L M N O P Q R S T U V W X Y Z\n\n"
              "Letras usadas:\n\nDigite uma letra:");
    pty->digitar("\x04");
    esperarFimComTerminalRestaurado(0);
}

TEST_F(JogoNoTerminal, SimComecaOutroJogoQueTerminaNumMenuNovo) {
    iniciar("OVO\n");
    ganharAteOMenu();
    jogar("\x1b[B", "[  N\u00e3o  ]");
    jogar("\x1b[A", "[  Sim  ]");
    jogar("\r", prompt);
    EXPECT_NE(tela().find("A palavra tem 3 letras"), std::string::npos) << tela();
    ganharAteOMenu();
    EXPECT_EQ(semORegistro(tela()), menuComSim);
}

TEST_F(JogoNoTerminal, NaoMostraUmaFraseEEncerra) {
    iniciar("OVO\n");
    ganharAteOMenu();
    jogar("\x1b[B", "[  N\u00e3o  ]");
    jogar("\r", pausa);
    EXPECT_EQ(tela(), "\n\n Quem n\u00e3o arrisca n\u00e3o petisca.\n\n\n" + pausa);
    pty->digitar("\r");
    esperarFimComTerminalRestaurado(0);
}

TEST_F(JogoNoTerminal, SemFrasesAinDespedeEEncerra) {
    std::filesystem::remove(pasta.caminho() / "frases.txt");
    iniciar("OVO\n");
    ganharAteOMenu();
    jogar("\x1b[B", "[  N\u00e3o  ]");
    jogar("\r", pausa);
    EXPECT_EQ(tela(), "\n\nErro: Nenhuma frase foi encontrada\n\n" + pausa);
    pty->digitar("\r");
    esperarFimComTerminalRestaurado(0);
}

struct Saida {
    const char* nome;
    int onde;           // 0: guess prompt; 1: pause after a game; 2: replay menu
    std::string tecla;  // typed, or empty for a signal
    int sinal;
    int status;
};

// Test names and failure messages show the case by its name.
void PrintTo(const Saida& c, std::ostream* os) { *os << c.nome; }

class SairDoJogo : public JogoNoTerminal, public ::testing::WithParamInterface<Saida> {};

TEST_P(SairDoJogo, TerminaLogoERestauraOTerminal) {
    const Saida& s = GetParam();
    iniciar("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt));
    if (s.onde >= 1) {
        jogar("o\n");
        jogar("v\n", pausa);
    }
    if (s.onde == 2) jogar("x", "[  Sim  ]");
    const std::size_t antes = pty->saida().size();
    if (s.tecla.empty()) pty->enviarSinal(s.sinal);
    else pty->digitar(s.tecla);
    esperarFimComTerminalRestaurado(s.status);
    // The title saved at the start is put back.
    const std::string& saida = pty->saida();
    const std::size_t guardado = saida.find("\x1b[22;0t");
    const std::size_t restaurado = saida.rfind("\x1b[23;0t");
    ASSERT_NE(guardado, std::string::npos) << "the title was not saved";
    ASSERT_NE(restaurado, std::string::npos) << "the title was not restored";
    EXPECT_GT(restaurado, guardado);
    // Nothing goes on after it: no replay menu is drawn, nothing is kept
    // on the player's screen.
    EXPECT_EQ(saida.find("Deseja jogar", antes), std::string::npos) << tela();
    EXPECT_EQ(telaInteira().texto(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, SairDoJogo,
    ::testing::Values(Saida{"CtrlDNaJogada", 0, "\x04", 0, 0},
                      Saida{"CtrlDNaPausa", 1, "\x04", 0, 0},
                      Saida{"CtrlDNoMenu", 2, "\x04", 0, 0},
                      Saida{"CtrlCNaJogada", 0, "\x03", 0, 128 + SIGINT},
                      Saida{"CtrlCNaPausa", 1, "\x03", 0, 128 + SIGINT},
                      Saida{"CtrlCNoMenu", 2, "\x03", 0, 128 + SIGINT},
                      Saida{"SigtermNaPausa", 1, "", SIGTERM, 128 + SIGTERM},
                      Saida{"SighupNaJogada", 0, "", SIGHUP, 128 + SIGHUP},
                      // Where the game's mode differs from the terminal's own.
                      Saida{"SigintNaPausa", 1, "", SIGINT, 128 + SIGINT},
                      Saida{"SigintNoMenu", 2, "", SIGINT, 128 + SIGINT},
                      Saida{"SigtermNoMenu", 2, "", SIGTERM, 128 + SIGTERM},
                      Saida{"SighupNaPausa", 1, "", SIGHUP, 128 + SIGHUP},
                      Saida{"SighupNoMenu", 2, "", SIGHUP, 128 + SIGHUP},
                      Saida{"SigquitNaPausa", 1, "", SIGQUIT, 128 + SIGQUIT},
                      Saida{"SigquitNoMenu", 2, "", SIGQUIT, 128 + SIGQUIT},
                      Saida{"CtrlBarraInvertidaNoMenu", 2, "\x1c", 0, 128 + SIGQUIT}),
    [](const ::testing::TestParamInfo<Saida>& info) { return info.param.nome; });

TEST_F(JogoNoTerminal, TeclasDigitadasAntesDeLidasSaoConsumidasEmOrdem) {
    // Keys typed ahead, before the program reads them, are played in order
    // (Enter passes the pause: another key would take the rest of its line).
    iniciar("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    // The end-of-game pause drops what was typed before its screen: its
    // key comes after it.
    pty->digitar("o\nv\n");
    ASSERT_TRUE(pty->esperar(pausa)) << tela();
    pty->digitar("\r\x1b[B\r\r");
    esperarFimComTerminalRestaurado(0);
    EXPECT_NE(pty->saida().find("PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: OVO"), std::string::npos);
}

TEST_F(JogoNoTerminal, BuildRealMostraOTituloEJogaAsListasEnviadas) {
    for (const char* nome : {"dicionario.txt", "frases.txt"})
        std::filesystem::copy_file(std::filesystem::path(FORCA_DADOS) / nome, pasta.caminho() / nome,
                                   std::filesystem::copy_options::overwrite_existing);
    pty = std::make_unique<Pty>(FORCA_REAL, pasta.caminho(), colunas, linhas);
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    EXPECT_NE(tela().find("A palavra tem "), std::string::npos);

    // The banner, as it stood before the first game cleared the screen.
    const std::string& saida = pty->saida();
    Tela titulo(colunas, linhas);
    titulo.aplicar(saida.substr(0, saida.find("\x1b[H\x1b[2J", saida.find("INSTANTES"))));
    const char* letras[] = {
        "          ###   ####    ####    ####          #####     ###           #######   ####   ######    #####   ###",
        "           #   #    #  #    #  #    #         #    #   #   #           #       #    #  #     #  #       #   #",
        "           #  #      # #      #      #        #     # #     #          #      #      # #     # #       #     #",
        "           #  #      # #  ### #      #        #     # #     #          ####   #      # ######  #       #     #",
        "           #  #      # #    # #      #        #     # #######          #      #      # #   #   #       #######",
        "       #   #   #    #  #    #  #    #         #     # #     #          #       #    #  #    #   #      #     #",
        "       ######   ####    ####    ####          ####### #     #         ###       ####   #     #   ##### #     #",
    };
    for (int y = 0; y < 7; ++y) {
        std::string esperada;
        for (const char c : std::string(letras[y])) esperada += c == '#' ? "\u2588" : " ";
        EXPECT_EQ(titulo.linha(7 + y), esperada) << "row " << 7 + y;
    }
    EXPECT_EQ(titulo.linha(20), std::string(40, ' ') + "O JOGO VAI COME\u00c7AR EM INSTANTES...");

    pty->digitar("\x04");
    esperarFimComTerminalRestaurado(0);
}

// The banner as it stood before the first game cleared the screen, in a
// window of `colunas` x `linhas`.
Tela titulo(const std::string& saida, int colunas, int linhas) {
    Tela t(colunas, linhas);
    t.aplicar(saida.substr(0, saida.find("\x1b[H\x1b[2J", saida.find("INSTANTES"))));
    return t;
}

TEST_F(JogoNoTerminal, TituloEstreitoNumaJanelaDe80Por24) {
    OpcoesPty opcoes;
    opcoes.colunas = 80;
    opcoes.linhas = 24;
    iniciar("OVO\n", FORCA_RAPIDO, opcoes);
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    const Tela t = titulo(pty->saida(), 80, 24);
    for (int y = 0; y < 7; ++y) {
        std::string esperada;
        for (const char c : tituloEstreito[y]) esperada += c == '#' ? "\u2588" : " ";
        EXPECT_EQ(t.linha(7 + y), esperada) << "row " << 7 + y;
    }
    EXPECT_EQ(t.linha(20), std::string(40, ' ') + "O JOGO VAI COME\u00c7AR EM INSTANTES...");
}

TEST_F(JogoNoTerminal, NumaJanelaEstreitaSoAMensagemDeInicioInteira) {
    // Under 74 columns the message moves left, and stands whole; no glyph
    // is drawn.
    for (const int largura : {60, 34}) {
        OpcoesPty opcoes;
        opcoes.colunas = largura;
        opcoes.linhas = 24;
        iniciar("OVO\n", FORCA_RAPIDO, opcoes);
        ASSERT_TRUE(pty->esperar(prompt)) << tela();
        const Tela t = titulo(pty->saida(), largura, 24);
        EXPECT_EQ(t.linha(20), std::string(static_cast<std::size_t>(largura - 34), ' ') +
                                   "O JOGO VAI COME\u00c7AR EM INSTANTES...")
            << largura;
        EXPECT_EQ(pty->saida().find("\u2588"), std::string::npos) << largura;
    }
}

TEST_F(JogoNoTerminal, ExcecaoQualquerTerminaComErroERestauraOTerminal) {
    // The pause's key read throws an int: main still catches it, the terminal
    // is restored and the player keeps the message.
    OpcoesPty opcoes;
    opcoes.ambiente.push_back(std::string("LD_PRELOAD=") + FORCA_LEITURA_QUE_LANCA);
    opcoes.ambiente.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
    iniciar("OVO\n", FORCA_RAPIDO, opcoes);
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    jogar("o\n");
    jogar("v\n", pausa);
    pty->digitar("x");
    esperarFimComTerminalRestaurado(1);
    EXPECT_EQ(telaInteira().texto(), "\nErro: falha inesperada") << pty->saida();
}

}  // namespace

// The record as a player meets it: the row below the replay menu, what counts
// as a game, and the notices. The harness keeps the record in the test's own
// folder (.estado/forca/registro.txt).

#include "JogoNoTerminal.h"

#include <signal.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string umaVitoria = "Partidas: 1 | Vit\u00f3rias: 1 (100%) | Sequ\u00eancia: 1 | Recorde: 1";
const std::string vitoriaEDerrota = "Partidas: 2 | Vit\u00f3rias: 1 (50%) | Sequ\u00eancia: 0 | Recorde: 1";

class RegistroNoTerminal : public JogoNoTerminal {
protected:
    fs::path registro() const { return pasta.caminho() / ".estado" / "forca" / "registro.txt"; }

    // Wins a game on the word OVO, after `erros` misses, and waits at the
    // replay menu until `ultimo` is drawn below it.
    void ganharAte(const std::string& ultimo, int erros = 0) {
        ASSERT_TRUE(pty->esperar(prompt)) << tela();
        for (int i = 0; i < erros; ++i) jogar(std::string(1, static_cast<char>('a' + i)) + "\n");
        jogar("o\n");
        jogar("v\n", pausa);
        jogar("x", "[  Sim  ]");
        ASSERT_TRUE(pty->esperar(ultimo, guardaMs, pty->saida().rfind("[  Sim  ]"))) << tela();
    }

    // Loses a game on the word OVO and waits at the replay menu until `ultimo`.
    void perderAte(const std::string& ultimo) {
        ASSERT_TRUE(pty->esperar(prompt)) << tela();
        for (const char* letra : {"a\n", "b\n", "c\n", "d\n", "e\n", "f\n"}) jogar(letra);
        jogar("g\n", pausa);
        jogar("x", "[  Sim  ]");
        ASSERT_TRUE(pty->esperar(ultimo, guardaMs, pty->saida().rfind("[  Sim  ]"))) << tela();
    }

    // The row `y` of the game's screen, for a window of the given size.
    std::string linhaDaTela(int y, int cols = colunas, int rows = linhas) const {
        Tela t(cols, rows);
        t.aplicar(pty->saida());
        return t.linha(y);
    }

    // Starts forca with `argumentos` on its command line.
    void iniciarComOpcoes(const std::string& argumentos) {
        pasta.escrever("dicionario.txt", "OVO\n");
        pty = std::make_unique<Pty>(FORCA_RAPIDO, pasta.caminho(), comArgumentos(argumentos));
    }
};

class RegistroNaJanela : public RegistroNoTerminal, public ::testing::WithParamInterface<Janela> {};

}  // namespace

TEST_P(RegistroNaJanela, OMenuMostraORegistroDuasLinhasAbaixoDoNao) {
    const Janela j = GetParam();
    OpcoesPty opcoes;
    opcoes.colunas = j.colunas;
    opcoes.linhas = j.linhas;
    iniciar("OVO\n", FORCA_RAPIDO, opcoes);
    ganharAte("Recorde: 1", 2);
    EXPECT_EQ(linhaDaTela(5, j.colunas, j.linhas), "                   N\u00e3o");
    EXPECT_EQ(linhaDaTela(6, j.colunas, j.linhas), "");
    EXPECT_EQ(linhaDaTela(7, j.colunas, j.linhas), umaVitoria) << tela();
    EXPECT_EQ(linhaDaTela(9, j.colunas, j.linhas), "") << "no notice";
    // A move of the highlight draws it again.
    const std::size_t antes = pty->saida().size();
    pty->digitar("\x1b[B");
    ASSERT_TRUE(pty->esperar("[  N\u00e3o  ]", guardaMs, antes));
    ASSERT_TRUE(pty->esperar("Recorde: 1", guardaMs, antes));
    EXPECT_EQ(linhaDaTela(7, j.colunas, j.linhas), umaVitoria);
    pty->digitar("\x1b[A");
    jogar("\r");
    perderAte("Recorde: 1");
    EXPECT_EQ(linhaDaTela(7, j.colunas, j.linhas), vitoriaEDerrota) << tela();
    EXPECT_EQ(lerArquivo(registro()),
              "forca-registro 1\npartidas 2\nvitorias 1\nsequencia 0\nrecorde 1\nerros-nas-vitorias 0 0 1 0 0 0 0\n");
    pty->digitar("n\r");
    ASSERT_TRUE(pty->esperar(pausa));
    pty->digitar("x");
    esperarFimComTerminalRestaurado(0);
}

INSTANTIATE_TEST_SUITE_P(Janelas, RegistroNaJanela, ::testing::Values(Janela{120, 30}, Janela{80, 24}),
                         [](const auto& info) { return nomeDaJanela(info.param); });

TEST_F(RegistroNoTerminal, NumaJanelaEstreitaALinhaQuebraAntesDoSeparador) {
    iniciar("OVO\n");
    ganharAte("Recorde: 1");
    ASSERT_EQ(linhaDaTela(7), umaVitoria);
    // 40 columns: the row breaks before the " | " that would pass the edge.
    pty->redimensionar(40, 24);
    EXPECT_TRUE(esperarTela([&] {
        return linhaDaTela(7, 40, 24) == "Partidas: 1 | Vit\u00f3rias: 1 (100%)" &&
               linhaDaTela(8, 40, 24) == "Sequ\u00eancia: 1 | Recorde: 1";
    })) << linhaDaTela(7, 40, 24) << "\n" << linhaDaTela(8, 40, 24);
}

TEST_F(RegistroNoTerminal, UmJogoAbandonadoNaoConta) {
    // Ctrl-C at the board, and the end of input (Ctrl-D) at the board.
    for (const char* tecla : {"\x03", "\x04"}) {
        iniciar("OVO\n");
        ASSERT_TRUE(pty->esperar(prompt)) << tela();
        jogar("o\n");
        pty->digitar(tecla);
        const auto status = pty->esperarFim();
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, tecla[0] == '\x03' ? 128 + SIGINT : 0);
        EXPECT_FALSE(fs::exists(registro())) << "an abandoned game was counted";
    }
}

TEST_F(RegistroNoTerminal, UmJogoContaQuandoOFimAparece) {
    // Left at the pause after the end-of-game screen: the game was finished.
    iniciar("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    jogar("o\n");
    jogar("v\n", pausa);
    pty->digitar("\x03");
    EXPECT_EQ(pty->esperarFim(), 128 + SIGINT);
    EXPECT_NE(lerArquivo(registro()).find("partidas 1\nvitorias 1\n"), std::string::npos) << lerArquivo(registro());
}

TEST_F(RegistroNoTerminal, UmRegistroIlegivelEAvisadoUmaVez) {
    fs::create_directories(registro().parent_path());
    std::ofstream(registro()) << "partidas: muitas\n";
    iniciar("OVO\n");
    ganharAte("foi come");
    EXPECT_EQ(linhaDaTela(7), umaVitoria);
    EXPECT_EQ(linhaDaTela(9), "O registro estava ileg\u00edvel e foi guardado como registro.txt.corrompido; um novo "
                              "registro foi come\u00e7ado.");
    EXPECT_EQ(lerArquivo(registro().string() + ".corrompido"), "partidas: muitas\n");
    jogar("\r");
    ganharAte("Recorde: 2");
    EXPECT_EQ(linhaDaTela(7), "Partidas: 2 | Vit\u00f3rias: 2 (100%) | Sequ\u00eancia: 2 | Recorde: 2");
    EXPECT_EQ(linhaDaTela(9), "") << "the notice came again";
}

TEST_F(RegistroNoTerminal, SemPastaParaORegistroOJogoSegueEDizPorque) {
    // The state folder cannot be made: a file stands where it should be.
    pasta.escrever(".estado", "um arquivo");
    iniciar("OVO\n");
    ganharAte("uma pasta");
    EXPECT_EQ(linhaDaTela(7), "");
    EXPECT_EQ(linhaDaTela(9), "Estat\u00edsticas indispon\u00edveis: " + (pasta.caminho() / ".estado").string() +
                                  ": n\u00e3o \u00e9 uma pasta");
    pty->digitar("n\r");
    ASSERT_TRUE(pty->esperar(pausa));
    pty->digitar("x");
    esperarFimComTerminalRestaurado(0);
}

TEST_F(RegistroNoTerminal, SemEstatisticasNaoLeNemGrava) {
    fs::create_directories(registro().parent_path());
    const std::string antigo = "forca-registro 1\npartidas 0\nvitorias 0\nsequencia 0\nrecorde 0\n"
                               "erros-nas-vitorias 0 0 0 0 0 0 0\n";
    std::ofstream(registro()) << antigo;
    iniciarComOpcoes("--sem-abertura --sem-estatisticas");
    ganharAte("N\u00e3o");
    // The farewell comes after the menu whole: nothing was drawn below it.
    jogar("n\r", pausa);
    const Tela menu = telaInteira();
    EXPECT_EQ(pty->saida().find("Partidas"), std::string::npos) << menu.textoDaAlternativa();
    pty->digitar("x");
    esperarFimComTerminalRestaurado(0);
    EXPECT_EQ(lerArquivo(registro()), antigo);
    EXPECT_FALSE(fs::exists(registro().parent_path() / "registro.trava"));
}

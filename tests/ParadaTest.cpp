// Stopping and continuing the game as a shell does (Ctrl-Z and fg, kill
// -STOP and fg), and the signals the game is started with.

#include "JogoNoTerminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>
#include <thread>

namespace {

struct Parada {
    const char* nome;
    Onde onde;
    std::string tecla;  // typed to stop the game, or empty for a signal
    int sinal;
};

void PrintTo(const Parada& c, std::ostream* os) { *os << c.nome; }

class PararEContinuar : public JogoNoTerminal, public ::testing::WithParamInterface<Parada> {
protected:
    // The screen to come back to, and a key that then acts on it.
    struct Ponto {
        std::string tela;
        std::string tecla;
        std::string depois;  // shown after the key
    };

    Ponto chegar(Onde onde) {
        iniciar("OVO\n");
        chegarA(onde);
        if (onde == Onde::jogada) {
            jogar("o\n");
            return {tela(), "v\n", "PARAB\u00c9NS"};
        }
        if (onde == Onde::pausa) return {tela(), "x", "[  Sim  ]"};
        noMenu("\x1b[B", false);
        return {tela(), "\x1b[A", "[  Sim  ]"};
    }
};

TEST_P(PararEContinuar, TerminalDoShellEnquantoParadoEOJogoDeVoltaAoContinuar) {
    const Parada& p = GetParam();
    const Ponto ponto = chegar(p.onde);
    ASSERT_FALSE(HasFailure());
    const termios modoDoJogo = pty->modoAtual();

    if (p.tecla.empty()) pty->enviarSinal(p.sinal);
    else pty->digitar(p.tecla);
    ASSERT_TRUE(pty->esperarParado()) << "the game was not stopped";
    // What the game wrote before it stopped: all of it is there to read now.
    pty->lerPendente();
    if (p.sinal == SIGSTOP) {
        // No handler runs on this stop: the shell takes the terminal back and
        // puts its own mode back.
        pty->definirModo(pty->modoInicial());
    } else {
        EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << "the shell got the game's mode";
        EXPECT_TRUE(saiuDaTelaAlternativa(pty->saida())) << "the shell's screen is hidden";
        EXPECT_FALSE(telaInteira().naAlternativa());
    }

    // fg: the screen comes back as it was, with no key pressed.
    const std::size_t antes = pty->saida().size();
    pty->enviarSinal(SIGCONT);
    ASSERT_TRUE(pty->esperar("\x1b[H\x1b[2J", guardaMs, antes)) << "the screen was not drawn again";
    EXPECT_TRUE(esperarTela([&] { return tela() == ponto.tela; })) << tela();
    EXPECT_TRUE(telaInteira().naAlternativa());
    EXPECT_TRUE(mesmoModo(pty->modoAtual(), modoDoJogo)) << "the game's mode did not come back";
    jogar(ponto.tecla, ponto.depois);
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, PararEContinuar,
    ::testing::Values(Parada{"CtrlZNoMenu", Onde::menu, "\x1a", 0},
                      Parada{"CtrlZNaPausa", Onde::pausa, "\x1a", 0},
                      Parada{"CtrlZNaJogada", Onde::jogada, "\x1a", 0},
                      Parada{"SigtstpNoMenu", Onde::menu, "", SIGTSTP},
                      Parada{"SigttinNoMenu", Onde::menu, "", SIGTTIN},
                      Parada{"SigttouNaPausa", Onde::pausa, "", SIGTTOU},
                      Parada{"SigstopNoMenu", Onde::menu, "", SIGSTOP},
                      Parada{"SigstopNaPausa", Onde::pausa, "", SIGSTOP},
                      Parada{"SigstopNaJogada", Onde::jogada, "", SIGSTOP}),
    [](const ::testing::TestParamInfo<Parada>& info) { return info.param.nome; });

TEST_F(JogoNoTerminal, SinalIgnoradoNoInicioContinuaIgnorado) {
    // nohup starts the game with SIGHUP ignored: a hang-up does not end it.
    OpcoesPty opcoes;
    opcoes.ignorados = {SIGHUP};
    iniciar("OVO\n", FORCA_RAPIDO, opcoes);
    ganharAteOMenu();
    pty->enviarSinal(SIGHUP);
    // The menu still takes a key after it.
    noMenu("\x1b[B", false);
    pty->digitar("\x04");
    esperarFimComTerminalRestaurado(0);
}

TEST_F(JogoNoTerminal, ParadaEmQualquerMomentoDoInicioOuDoFimNaoDeixaNadaPorRestaurar) {
    // The game with an empty word list starts and ends within some tens of
    // milliseconds: stops sent at a spread of moments fall on its start, its
    // end, and everything between. Wherever one falls, the shell gets its terminal
    // as it was while the game is stopped, and again when the game ends.
    int paradas = 0;
    for (int i = 0; i < 80; ++i) {
        iniciar("");
        std::this_thread::sleep_for(std::chrono::microseconds(i * 1000));
        pty->enviarSinal(SIGTSTP);
        if (pty->esperarParado(300)) {
            ++paradas;
            pty->lerPendente();  // what the game wrote before it stopped
            EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << "stop " << i << " ms after the start";
            EXPECT_TRUE(saiuDaTelaAlternativa(pty->saida())) << "stop " << i << " ms after the start";
            pty->enviarSinal(SIGCONT);
        }
        esperarFimComTerminalRestaurado(1);
        const std::string& saida = pty->saida();
        const std::size_t guardado = saida.find("\x1b[22;0t");
        if (guardado != std::string::npos) {
            EXPECT_GT(saida.rfind("\x1b[23;0t"), guardado) << "title not given back";
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(paradas, 0) << "no stop reached the game";
}

TEST_F(JogoNoTerminal, IniciadoEmSegundoPlanoParaAntesDeMexerNoTerminal) {
    // forca &: the game is stopped by SIGTTOU before it changes anything,
    // and starts as usual once brought to the foreground.
    OpcoesPty opcoes;
    opcoes.emSegundoPlano = true;
    iniciar("OVO\n", FORCA_RAPIDO, opcoes);
    ASSERT_TRUE(pty->esperarParado()) << "not stopped in the background";
    // Stopped: whatever it wrote is all there to read.
    pty->lerPendente();
    EXPECT_EQ(pty->saida(), "") << "written from the background";
    EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << "the terminal's mode changed from the background";
    pty->trazerParaFrente();
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    jogar("o\n");
    pty->digitar("\x04");
    esperarFimComTerminalRestaurado(0);
}

}  // namespace

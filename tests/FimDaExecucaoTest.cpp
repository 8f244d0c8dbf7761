// The ends of a run that are not the game's own: job control in a shell
// (sh, which puts back no terminal mode of its own, so what the game leaves
// is what the player gets), a closed pipe, closed standard descriptors, and
// a terminal that takes no escape sequence.

#include "JogoNoTerminal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string promptDoShell = "sh$ ";

// sh, interactive in the pseudo-terminal, with job control; or running a command.
// With no HOME, the game keeps its record in the test's folder, as the
// harness sets it.
OpcoesPty opcoesDoShell(std::vector<std::string> argumentos = {}) {
    OpcoesPty opcoes;
    opcoes.ambiente = {"LANG=C.UTF-8", "TERM=xterm", "PS1=" + promptDoShell, "PATH=/usr/bin:/bin"};
    opcoes.argumentos = std::move(argumentos);
    return opcoes;
}

std::string citado(const std::string& s) { return "'" + s + "'"; }

struct Tarefa {
    const char* nome;
    Onde onde;
    std::vector<std::string> comandos;  // typed to the shell while the game is stopped or in the background
    bool terminaMorto;                  // the commands end the game; otherwise fg brings it back
};

void PrintTo(const Tarefa& t, std::ostream* os) { *os << t.nome; }

class ControleDeTarefas : public JogoNoTerminal, public ::testing::WithParamInterface<Tarefa> {
protected:
    // Types a command line to the shell and waits for what the shell prints
    // once it has run it: a marker that its echo does not hold, then its
    // next prompt. (sh runs the command and the marker in turn.)
    void comando(const std::string& linha) {
        ++comandos_;
        const std::string marca = "feito-" + std::to_string(comandos_);
        const std::size_t antes = pty->saida().size();
        pty->digitar(linha + "; echo feito-$((" + std::to_string(comandos_) + "))\n");
        ASSERT_TRUE(pty->esperar(marca, guardaMs, antes)) << linha << ":\n" << pty->saida();
        ASSERT_TRUE(pty->esperar(promptDoShell, guardaMs, pty->saida().find(marca, antes))) << linha;
    }

private:
    int comandos_ = 0;
};

TEST_P(ControleDeTarefas, TelaEModoDoShellIntactos) {
    const Tarefa& t = GetParam();
    pasta.escrever("dicionario.txt", "OVO\n");
    pty = std::make_unique<Pty>("/bin/sh", pasta.caminho(), opcoesDoShell());
    ASSERT_TRUE(pty->esperar(promptDoShell)) << pty->saida();
    const std::string programa = t.onde == Onde::abertura ? citado(FORCA_REAL) : citado(FORCA_RAPIDO) + " --sem-abertura";
    pty->digitar(programa + "\n");
    chegarA(t.onde);

    // Ctrl-Z: the shell's screen and mode while the game is stopped.
    std::size_t antes = pty->saida().size();
    pty->digitar("\x1a");
    ASSERT_TRUE(pty->esperar(promptDoShell, guardaMs, antes)) << pty->saida();
    const std::size_t parado = pty->saida().size();
    EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << "the shell got the game's mode";
    EXPECT_FALSE(telaInteira().naAlternativa());

    // Whatever the shell does meanwhile, the game writes nothing and changes
    // no mode while it is not in front.
    for (const std::string& c : t.comandos) {
        comando(c);
        // The shell has run the command; the game's own answer to a signal
        // (a write, its end) comes on its own time.
        pty->ler(300);
        EXPECT_EQ(pty->saida().find('\x1b', parado), std::string::npos)
            << "the game wrote on the shell's screen after " << c << ":\n" << pty->saida().substr(parado);
        EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << "the mode changed after " << c;
        EXPECT_FALSE(telaInteira().naAlternativa()) << c;
    }

    if (!t.terminaMorto) {
        // fg: the game's screen again, and the game goes on to its end.
        antes = pty->saida().size();
        pty->digitar("fg\n");
        ASSERT_TRUE(pty->esperar("\x1b[?1049h", guardaMs, antes)) << pty->saida().substr(antes);
        // Its screen drawn again whole before the key that ends it.
        // (A screen's rows have no trailing blank: the prompt's is dropped.)
        const std::string marca = t.onde == Onde::abertura || t.onde == Onde::jogada ? "Digite uma letra:"
                                  : t.onde == Onde::pausa                            ? pausa
                                                                                     : menuComSim;
        ASSERT_TRUE(esperarTela([&] { return tela().find(marca) != std::string::npos; })) << tela();
        antes = pty->saida().size();
        pty->digitar("\x04");
        ASSERT_TRUE(pty->esperar(promptDoShell, guardaMs, antes)) << pty->saida().substr(antes);
    }
    const std::size_t fim = pty->saida().size();
    comando("wait");
    pty->ler(300);
    EXPECT_EQ(pty->saida().find('\x1b', fim), std::string::npos) << pty->saida().substr(fim);
    EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << "terminal settings not restored";
    EXPECT_FALSE(telaInteira().naAlternativa());
    pty->digitar("exit\n");
    EXPECT_EQ(pty->esperarFim(), 0) << pty->saida().substr(fim);
}

// sh's kill sends no SIGCONT (bash's does): a game in the background that has
// stopped again, waiting for the terminal, takes its SIGTERM only once it is
// continued, so every kill is followed by a kill -CONT.
INSTANTIATE_TEST_SUITE_P(
    Shell, ControleDeTarefas,
    ::testing::Values(Tarefa{"AberturaBgFg", Onde::abertura, {"bg"}, false},
                      Tarefa{"AberturaContinuarFg", Onde::abertura, {"kill -CONT %1"}, false},
                      Tarefa{"AberturaBgKill", Onde::abertura, {"bg", "kill %1", "kill -CONT %1"}, true},
                      Tarefa{"JogadaKill", Onde::jogada, {"kill %1", "kill -CONT %1"}, true},
                      Tarefa{"JogadaBgKill", Onde::jogada, {"bg", "kill %1", "kill -CONT %1"}, true},
                      Tarefa{"PausaContinuarKill", Onde::pausa, {"kill -CONT %1", "kill %1", "kill -CONT %1"}, true},
                      Tarefa{"PausaBgFg", Onde::pausa, {"bg"}, false},
                      Tarefa{"MenuKill", Onde::menu, {"kill %1", "kill -CONT %1"}, true},
                      Tarefa{"MenuContinuarBgFg", Onde::menu, {"kill -CONT %1", "bg"}, false}),
    [](const ::testing::TestParamInfo<Tarefa>& info) { return info.param.nome; });

// sh runs a command line, and writes down the game's exit status.
class ComandoNoShell : public JogoNoTerminal {
protected:
    void executar(const std::string& linha) {
        pasta.escrever("dicionario.txt", "OVO\n");
        pty = std::make_unique<Pty>("/bin/sh", pasta.caminho(), opcoesDoShell({"-c", linha}));
    }

    std::string statusAnotado() const { return pasta.ler("status"); }
};

// The reader of the game's output goes away: the terminal is put back, and
// the game dies of SIGPIPE, or ends with status 1 when started with SIGPIPE
// ignored.
TEST_F(ComandoNoShell, TuboFechadoRestauraOTerminal) {
    for (const bool ignorado : {false, true}) {
        executar(std::string(ignorado ? "trap '' PIPE; " : "") + "{ " + citado(FORCA_RAPIDO) +
                 " --sem-abertura; echo $? >status; } | head -c 20 >/dev/null");
        // A letter makes the game write once the reader has gone.
        std::optional<int> fim;
        for (int i = 0; i < guardaMs / 500 && !fim; ++i) {
            pty->digitar("o\n");
            fim = pty->esperarFim(500);
        }
        ASSERT_TRUE(fim.has_value()) << "SIGPIPE ignored: " << ignorado;
        EXPECT_EQ(statusAnotado(), ignorado ? "1\n" : "141\n");
        EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << "terminal left in the game's mode";
    }
}

// A standard descriptor closed at the start.
TEST_F(ComandoNoShell, DescritoresFechados) {
    // Input closed: the end of input, at once.
    executar(citado(FORCA_RAPIDO) + " --sem-abertura <&-; echo $? >status");
    EXPECT_EQ(pty->esperarFim(), 0) << pty->saida();
    EXPECT_EQ(statusAnotado(), "0\n");
    EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial()));

    // Output closed: status 1 at once, nothing played unseen, the terminal untouched.
    executar(citado(FORCA_RAPIDO) + " --sem-abertura >&-; echo $? >status");
    EXPECT_EQ(pty->esperarFim(), 0) << pty->saida();
    EXPECT_EQ(statusAnotado(), "1\n");
    EXPECT_EQ(pty->saida(), "");
    EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial()));

    // Error closed: the game as usual.
    executar(citado(FORCA_RAPIDO) + " --sem-abertura 2>&-; echo $? >status");
    ASSERT_TRUE(pty->esperar(prompt)) << pty->saida();
    jogar("o\n");
    pty->digitar("\x04");
    EXPECT_EQ(pty->esperarFim(), 0) << pty->saida();
    EXPECT_EQ(statusAnotado(), "0\n");
    EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial()));
    EXPECT_FALSE(telaInteira().naAlternativa());
}

// A terminal that is not the game's controlling terminal (setsid in a
// terminal window): it has no foreground group to compare with, so the game
// is in front there. It plays on its own screen, and gives the terminal
// back, mode and screen, when input ends.
TEST_F(ComandoNoShell, TerminalQueNaoEOControladorEDoJogo) {
    executar("setsid -w " + citado(FORCA_RAPIDO) + " --sem-abertura; echo $? >status");
    ASSERT_TRUE(pty->esperar(prompt)) << pty->saida();
    EXPECT_TRUE(telaInteira().naAlternativa());
    EXPECT_FALSE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << "the game plays in the terminal's line mode";
    jogar("o\n");
    EXPECT_NE(tela().find("Voc\u00ea acertou uma letra!"), std::string::npos) << tela();
    pty->digitar("\x04");
    EXPECT_EQ(pty->esperarFim(10000), 0) << pty->saida();
    EXPECT_EQ(statusAnotado(), "0\n");
    EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << "terminal settings not restored";
    EXPECT_FALSE(telaInteira().naAlternativa());
}

// A terminal that takes no escape sequence has no screen of its own to
// leave: what the player keeps is on show already, once.
TEST_F(JogoNoTerminal, TerminalBurroMostraODesfechoUmaVez) {
    OpcoesPty opcoes;
    opcoes.ambiente = {"LANG=C.UTF-8", "TERM=dumb"};
    const auto contar = [](const std::string& texto, const std::string& parte) {
        std::size_t n = 0;
        for (std::size_t i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1)) ++n;
        return n;
    };
    iniciar("", FORCA_RAPIDO, opcoes);
    EXPECT_EQ(pty->esperarFim(), 1);
    EXPECT_EQ(contar(pty->saida(), "Nenhuma palavra"), 1U) << pty->saida();

    iniciar("OVO\n", FORCA_RAPIDO, opcoes);
    ASSERT_TRUE(pty->esperar(prompt)) << pty->saida();
    jogar("o\n");
    jogar("v\n", pausa);
    jogar("x", "[  Sim  ]");
    jogar("\x1b[B", "[  N\u00e3o  ]");
    jogar("\r", "Pressione");
    pty->digitar("x");
    EXPECT_EQ(pty->esperarFim(), 0);
    EXPECT_EQ(contar(pty->saida(), "Quem n\u00e3o arrisca n\u00e3o petisca."), 1U) << pty->saida();
    EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial()));
}

}  // namespace

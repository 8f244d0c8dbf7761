// The pseudo-terminal harness itself: what a program writes reaches the
// test whole, whatever keys are typed and however late the bytes are read.
// A small shell script stands in for the game, so that the case is exact.

#include "PastaTemporaria.h"
#include "Pty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

namespace {

// More than the terminal hands over before someone reads (4 KiB on Linux),
// less than it holds in all, so the writer never waits for the reader.
constexpr int escritos = 9000;

// Writes its bytes and a last word, says so in a file, then waits.
const std::string escritor =
    "#!/bin/sh\n"
    "head -c " + std::to_string(escritos) + " /dev/zero | tr '\\000' x\n"
    "printf FIM\n"
    ": > escrito\n"
    "exec sleep 60\n";

std::filesystem::path programa(const PastaTemporaria& pasta, const std::string& texto) {
    pasta.escrever("programa.sh", texto);
    const std::filesystem::path caminho = pasta.caminho() / "programa.sh";
    std::filesystem::permissions(caminho, std::filesystem::perms::owner_all);
    return caminho;
}

// Waits, without reading the terminal, until `condicao` holds; false if it
// never does within a limit far beyond any slow machine.
template <typename Condicao>
bool esperarAte(Condicao condicao) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condicao()) {
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

struct TeclaDeSinal {
    const char* nome;
    std::string tecla;
    int sinal;  // that ends the program, or SIGTSTP for a stop
};

void PrintTo(const TeclaDeSinal& c, std::ostream* os) { *os << c.nome; }

class SaidaAntesDeUmaTecla : public ::testing::TestWithParam<TeclaDeSinal> {};

// A key typed just after the program's last bytes, before the harness has
// read them: as a game's restore of the terminal followed by a Ctrl-Z.
TEST_P(SaidaAntesDeUmaTecla, ChegaInteiraComOTerminalQueMantemASaida) {
    const TeclaDeSinal& caso = GetParam();
    PastaTemporaria pasta;
    OpcoesPty opcoes;
    opcoes.ajustarModo = manterSaidaNosSinais;
    Pty pty(programa(pasta, escritor), pasta.caminho(), opcoes);
    // The program has written everything before the key is typed.
    ASSERT_TRUE(esperarAte([&] { return std::filesystem::exists(pasta.caminho() / "escrito"); }));

    ASSERT_TRUE(pty.digitar(caso.tecla));
    std::string saida;
    if (caso.sinal == SIGTSTP) {
        // Judged while stopped, as the fuzzer judges the screen of a stop:
        // all of it read at once then, none of it while waiting.
        ASSERT_TRUE(esperarAte([&] { return pty.estado() == 'T'; }));
        pty.lerPendente();
        saida = pty.saida();
        pty.enviarSinal(SIGKILL);
        EXPECT_EQ(pty.esperarFim(), 128 + SIGKILL);
    } else {
        EXPECT_EQ(pty.esperarFim(), 128 + caso.sinal);
        EXPECT_TRUE(pty.saidaCompleta());
        saida = pty.saida();
    }
    EXPECT_EQ(std::count(saida.begin(), saida.end(), 'x'), escritos);
    EXPECT_NE(saida.find("FIM"), std::string::npos) << "the last bytes before the key were lost";
}

INSTANTIATE_TEST_SUITE_P(Teclas, SaidaAntesDeUmaTecla,
                         ::testing::Values(TeclaDeSinal{"CtrlC", "\x03", SIGINT},
                                           TeclaDeSinal{"CtrlBarraInvertida", "\x1c", SIGQUIT},
                                           TeclaDeSinal{"CtrlZ", "\x1a", SIGTSTP}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Far more than the terminal holds, with the last bytes written just before
// the program ends: the output is read to the terminal's close.
TEST(SaidaNoFim, LidaAteOTerminalFecharMesmoDepoisDoFimDoPrograma) {
    PastaTemporaria pasta;
    const int muitos = 300000;
    Pty pty(programa(pasta, "#!/bin/sh\nhead -c " + std::to_string(muitos) + " /dev/zero | tr '\\000' x\nprintf FIM\n"),
            pasta.caminho());
    EXPECT_EQ(pty.esperarFim(), 0);
    EXPECT_TRUE(pty.saidaCompleta());
    const std::string& saida = pty.saida();
    EXPECT_EQ(std::count(saida.begin(), saida.end(), 'x'), muitos);
    EXPECT_EQ(saida.substr(saida.size() - 3), "FIM");
}

}  // namespace

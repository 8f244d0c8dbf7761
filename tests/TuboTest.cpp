// The game with standard input and output as pipes, as a script runs it:
// no terminal at all, every key read in order from the pipe.

#include "PastaTemporaria.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>

namespace {

struct Resultado {
    std::string saida;
    std::optional<int> status;  // nothing if it had to be killed
};

// Runs `programa` in `pasta` with `entrada` on a pipe (closed after it), and
// reads what it writes to its standard output until it ends, for up to 10 s.
Resultado rodarComTubos(const char* programa, const std::filesystem::path& pasta, const std::string& entrada) {
    int paraOFilho[2], doFilho[2];
    if (pipe(paraOFilho) != 0 || pipe(doFilho) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(paraOFilho[0], STDIN_FILENO);
        dup2(doFilho[1], STDOUT_FILENO);
        close(paraOFilho[0]); close(paraOFilho[1]); close(doFilho[0]); close(doFilho[1]);
        if (chdir(pasta.c_str()) != 0) _exit(126);
        char* argv[] = {const_cast<char*>(programa), nullptr};
        char lang[] = "LANG=C.UTF-8";
        char* env[] = {lang, nullptr};
        execve(programa, argv, env);
        _exit(127);
    }
    close(paraOFilho[0]);
    close(doFilho[1]);
    signal(SIGPIPE, SIG_IGN);
    // The input is small: it fits in the pipe, so it is written whole first.
    EXPECT_EQ(write(paraOFilho[1], entrada.data(), entrada.size()), static_cast<ssize_t>(entrada.size()));
    close(paraOFilho[1]);

    Resultado r;
    const auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(prazo - std::chrono::steady_clock::now());
        if (resta.count() <= 0) break;
        pollfd pfd{doFilho[0], POLLIN, 0};
        if (poll(&pfd, 1, static_cast<int>(resta.count())) <= 0) break;
        char bloco[4096];
        const ssize_t n = read(doFilho[0], bloco, sizeof bloco);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the program closed its output: it has ended
        r.saida.append(bloco, static_cast<std::size_t>(n));
    }
    close(doFilho[0]);
    int status = 0;
    for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(20000);
    if (waitpid(pid, &status, WNOHANG) == 0 || !WIFEXITED(status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return r;
    }
    r.status = WEXITSTATUS(status);
    return r;
}

TEST(EntradaPorTubo, GanhaEscolheNaoSeDespedeESaiComZero) {
    PastaTemporaria pasta;
    pasta.escrever("dicionario.txt", "OVO\n");
    pasta.escrever("frases.txt", "Quem n\xE3o arrisca n\xE3o petisca.\n");
    // A won game, any key at the pause, Down and Enter in the menu, a key at
    // the farewell's pause.
    const Resultado r = rodarComTubos(FORCA_RAPIDO, pasta.caminho(), "o\nv\nx\x1b[B\r\r");
    EXPECT_EQ(r.status, 0) << r.saida;

    const auto vitoria = r.saida.find("PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: OVO");
    const auto menu = r.saida.find("[  N\u00e3o  ]");
    const auto despedida = r.saida.find(" Quem n\u00e3o arrisca n\u00e3o petisca.");
    ASSERT_NE(vitoria, std::string::npos) << r.saida;
    ASSERT_NE(menu, std::string::npos) << r.saida;
    ASSERT_NE(despedida, std::string::npos) << r.saida;
    EXPECT_LT(vitoria, menu);
    EXPECT_LT(menu, despedida);
}

TEST(EntradaPorTubo, FimDoTuboNoMeioDoJogoSaiComZero) {
    PastaTemporaria pasta;
    pasta.escrever("dicionario.txt", "OVO\n");
    pasta.escrever("frases.txt", "Frase.\n");
    const Resultado r = rodarComTubos(FORCA_RAPIDO, pasta.caminho(), "o\n");
    EXPECT_EQ(r.status, 0) << r.saida;
    EXPECT_NE(r.saida.find("Voc\u00ea acertou uma letra!"), std::string::npos) << r.saida;
}

}  // namespace

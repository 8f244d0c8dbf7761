#include "Pty.h"

#include <poll.h>
#if __has_include(<pty.h>)
#include <pty.h>  // Linux
#elif __has_include(<util.h>)
#include <util.h>  // macOS and the BSDs
#else
#include <libutil.h>  // FreeBSD
#endif
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using Relogio = std::chrono::steady_clock;

int restanteMs(Relogio::time_point prazo) {
    const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(prazo - Relogio::now()).count();
    return resto > 0 ? static_cast<int>(resto) : 0;
}

}  // namespace

Pty::Pty(const std::string& programa, const std::filesystem::path& pasta, int colunas, int linhas,
         std::vector<std::string> ambiente) {
    termios modo{};
    modo.c_iflag = ICRNL | IXON | IUTF8;
    modo.c_oflag = OPOST | ONLCR;
    modo.c_cflag = CS8 | CREAD;
    modo.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN;
    modo.c_cc[VINTR] = 3;
    modo.c_cc[VQUIT] = 28;
    modo.c_cc[VERASE] = 127;
    modo.c_cc[VKILL] = 21;
    modo.c_cc[VEOF] = 4;
    modo.c_cc[VSUSP] = 26;
    modo.c_cc[VMIN] = 1;
    cfsetispeed(&modo, B38400);
    cfsetospeed(&modo, B38400);
    inicial_ = modo;
    winsize tamanho{};
    tamanho.ws_col = static_cast<unsigned short>(colunas);
    tamanho.ws_row = static_cast<unsigned short>(linhas);

    pid_ = forkpty(&mestre_, nullptr, &modo, &tamanho);
    if (pid_ == 0) {
        if (chdir(pasta.c_str()) != 0) _exit(126);
        std::vector<char*> env;
        for (auto& v : ambiente) env.push_back(v.data());
        env.push_back(nullptr);
        char* argv[] = {const_cast<char*>(programa.c_str()), nullptr};
        execve(programa.c_str(), argv, env.data());
        _exit(127);
    }
}

Pty::~Pty() {
    if (!status_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (mestre_ >= 0) close(mestre_);
}

void Pty::digitar(std::string_view teclas) {
    while (!teclas.empty()) {
        const ssize_t n = write(mestre_, teclas.data(), teclas.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        teclas.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool Pty::lerAlgo(int ms) {
    pollfd pfd{mestre_, POLLIN, 0};
    if (poll(&pfd, 1, ms) <= 0) return false;
    char bloco[65536];
    const ssize_t n = read(mestre_, bloco, sizeof bloco);
    if (n <= 0) {
        // The program has closed the terminal: nothing more will come.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 20)));
        return false;
    }
    saida_.append(bloco, static_cast<std::size_t>(n));
    return true;
}

bool Pty::esperar(std::string_view texto, int ms, std::size_t desde) {
    const auto prazo = Relogio::now() + std::chrono::milliseconds(ms);
    std::size_t inicio = desde;
    for (;;) {
        if (saida_.size() > inicio && saida_.find(texto, inicio) != std::string::npos) return true;
        // Only what comes next can complete the text: a long output is not
        // searched again from the start after every read.
        if (saida_.size() >= texto.size()) inicio = std::max(inicio, saida_.size() - texto.size() + 1);
        const int resto = restanteMs(prazo);
        if (resto == 0) return false;
        lerAlgo(resto);
    }
}

void Pty::ler(int ms) {
    const auto prazo = Relogio::now() + std::chrono::milliseconds(ms);
    while (restanteMs(prazo) > 0) lerAlgo(restanteMs(prazo));
}

std::optional<int> Pty::esperarFim(int ms) {
    const auto prazo = Relogio::now() + std::chrono::milliseconds(ms);
    while (!status_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (restanteMs(prazo) == 0) break;
        if (!lerAlgo(std::min(restanteMs(prazo), 10))) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    while (status_ && lerAlgo(0)) {
    }
    return status_;
}

termios Pty::modoAtual() const {
    termios modo{};
    tcgetattr(mestre_, &modo);
    return modo;
}

void Pty::enviarSinal(int sinal) const { kill(pid_, sinal); }

bool mesmoModo(const termios& a, const termios& b) {
    if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_lflag != b.c_lflag) return false;
    for (const int i : {VINTR, VQUIT, VERASE, VKILL, VEOF, VMIN, VTIME, VSUSP})
        if (a.c_cc[i] != b.c_cc[i]) return false;
    return true;
}

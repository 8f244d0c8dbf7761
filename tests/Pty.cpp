#include "Pty.h"

#include <fcntl.h>
#include <poll.h>
#if __has_include(<pty.h>)
#include <pty.h>  // Linux
#elif __has_include(<util.h>)
#include <util.h>  // macOS and the BSDs
#else
#include <libutil.h>  // FreeBSD
#endif
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

using Relogio = std::chrono::steady_clock;

int restanteMs(Relogio::time_point prazo) {
    const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(prazo - Relogio::now()).count();
    return resto > 0 ? static_cast<int>(resto) : 0;
}

// The signals a shell ignores for itself and gives back to what it starts.
constexpr int sinaisDoLider[] = {SIGINT, SIGQUIT, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU};

// The program, in a process group of its own that owns the terminal; tells
// the leader its id once it is in front. Never returns.
[[noreturn]] void iniciarPrograma(const std::string& programa, const std::filesystem::path& pasta,
                                  const OpcoesPty& opcoes, int canal) {
    setpgid(0, 0);
    if (!opcoes.emSegundoPlano) tcsetpgrp(STDIN_FILENO, getpgrp());  // SIGTTOU is still ignored here
    for (const int sinal : sinaisDoLider) signal(sinal, SIG_DFL);
    for (const int sinal : opcoes.ignorados) signal(sinal, SIG_IGN);
    if (chdir(pasta.c_str()) != 0) _exit(126);
    const pid_t eu = getpid();
    if (write(canal, &eu, sizeof eu) != static_cast<ssize_t>(sizeof eu)) _exit(126);
    std::vector<std::string> ambiente = opcoes.ambiente;
    // The record of games goes into the test's own folder, never the home of
    // whoever runs the tests, unless the test says where.
    const auto dado = [&](const char* nome) {
        for (const std::string& v : ambiente)
            if (v.rfind(nome, 0) == 0) return true;
        return false;
    };
    if (!dado("XDG_STATE_HOME=") && !dado("HOME=")) ambiente.push_back("XDG_STATE_HOME=" + (pasta / ".estado").string());
    std::vector<char*> env;
    for (auto& v : ambiente) env.push_back(v.data());
    env.push_back(nullptr);
    std::vector<std::string> argumentos = opcoes.argumentos;
    std::vector<char*> argv{const_cast<char*>(programa.c_str())};
    for (auto& a : argumentos) argv.push_back(a.data());
    argv.push_back(nullptr);
    execve(programa.c_str(), argv.data(), env.data());
    _exit(127);
}

pid_t jogoDoLider = -1;

// fg: the terminal to the program's group, which goes on.
void aoTrazerParaFrente(int) {
    tcsetpgrp(STDIN_FILENO, jogoDoLider);
    kill(-jogoDoLider, SIGCONT);
}

// The session leader: starts the program and ends as it ended, by the same
// exit status or the same signal. Never returns.
[[noreturn]] void lider(const std::string& programa, const std::filesystem::path& pasta, const OpcoesPty& opcoes,
                        int canal) {
    for (const int sinal : sinaisDoLider) signal(sinal, SIG_IGN);
    const rlimit semCore{0, 0};
    setrlimit(RLIMIT_CORE, &semCore);  // a SIGQUIT leaves no core file in the test's folder
    const pid_t jogo = fork();
    if (jogo == 0) iniciarPrograma(programa, pasta, opcoes, canal);
    if (jogo < 0) _exit(125);
    setpgid(jogo, jogo);  // whichever of the two runs first
    jogoDoLider = jogo;
    signal(SIGUSR1, aoTrazerParaFrente);
    close(canal);
    int status = 0;
    while (waitpid(jogo, &status, 0) < 0) {
        if (errno != EINTR) _exit(125);
    }
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    const int sinal = WTERMSIG(status);
    signal(sinal, SIG_DFL);
    sigset_t conjunto;
    sigemptyset(&conjunto);
    sigaddset(&conjunto, sinal);
    sigprocmask(SIG_UNBLOCK, &conjunto, nullptr);
    raise(sinal);
    _exit(128 + sinal);
}

}  // namespace

Pty::Pty(const std::string& programa, const std::filesystem::path& pasta, int colunas, int linhas,
         std::vector<std::string> ambiente)
    : Pty(programa, pasta, OpcoesPty{colunas, linhas, std::move(ambiente), {}, {}, false, {}}) {}

Pty::Pty(const std::string& programa, const std::filesystem::path& pasta, const OpcoesPty& opcoes) {
    termios modo{};
    modo.c_iflag = ICRNL | IXON;
#ifdef IUTF8
    modo.c_iflag |= IUTF8;
#endif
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
    if (opcoes.ajustarModo) opcoes.ajustarModo(modo);
    inicial_ = modo;
    winsize tamanho{};
    tamanho.ws_col = static_cast<unsigned short>(opcoes.colunas);
    tamanho.ws_row = static_cast<unsigned short>(opcoes.linhas);

    int canal[2] = {-1, -1};
    if (pipe(canal) != 0) return;
    fcntl(canal[0], F_SETFD, FD_CLOEXEC);
    fcntl(canal[1], F_SETFD, FD_CLOEXEC);
    lider_ = forkpty(&mestre_, nullptr, &modo, &tamanho);
    if (lider_ == 0) {
        close(canal[0]);
        lider(programa, pasta, opcoes, canal[1]);
    }
    close(canal[1]);
    if (lider_ > 0) {
        pid_t jogo = -1;
        ssize_t n;
        do n = read(canal[0], &jogo, sizeof jogo); while (n < 0 && errno == EINTR);
        if (n == static_cast<ssize_t>(sizeof jogo)) jogo_ = jogo;
    }
    close(canal[0]);
    if (mestre_ >= 0) fcntl(mestre_, F_SETFL, fcntl(mestre_, F_GETFL) | O_NONBLOCK);
}

void Pty::redimensionar(int colunas, int linhas) const {
    winsize tamanho{};
    tamanho.ws_col = static_cast<unsigned short>(colunas);
    tamanho.ws_row = static_cast<unsigned short>(linhas);
    ioctl(mestre_, TIOCSWINSZ, &tamanho);
}

void Pty::trazerParaFrente() const {
    if (lider_ > 0) kill(lider_, SIGUSR1);
}

Pty::~Pty() {
    if (!status_ && lider_ > 0) {
        if (jogo_ > 0) kill(jogo_, SIGKILL);
        kill(lider_, SIGKILL);
        waitpid(lider_, nullptr, 0);
    }
    if (mestre_ >= 0) close(mestre_);
}

bool Pty::digitar(std::string_view teclas) {
    const auto prazo = Relogio::now() + std::chrono::milliseconds(guardaMs);
    while (!teclas.empty()) {
        const ssize_t n = write(mestre_, teclas.data(), teclas.size());
        if (n > 0) {
            teclas.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        // The terminal's input is full: read what the program writes
        // meanwhile, so that neither side waits for the other.
        if (restanteMs(prazo) == 0) return false;
        pollfd pfd{mestre_, POLLIN | POLLOUT, 0};
        if (poll(&pfd, 1, std::min(restanteMs(prazo), 50)) > 0 && (pfd.revents & POLLIN)) lerAlgo(0);
    }
    return true;
}

bool Pty::lerAlgo(int ms) {
    pollfd pfd{mestre_, POLLIN, 0};
    if (poll(&pfd, 1, ms) <= 0) return false;
    char bloco[65536];
    const ssize_t n = read(mestre_, bloco, sizeof bloco);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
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

bool Pty::esperarQue(const std::function<bool()>& pronto, int ms) {
    const auto prazo = Relogio::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (pronto()) return true;
        const int resto = restanteMs(prazo);
        if (resto == 0) return false;
        lerAlgo(std::min(resto, 100));
    }
}

void Pty::ler(int ms) {
    const auto prazo = Relogio::now() + std::chrono::milliseconds(ms);
    while (restanteMs(prazo) > 0) lerAlgo(restanteMs(prazo));
}

bool Pty::lerPendente() {
    char bloco[65536];
    for (;;) {
        const ssize_t n = read(mestre_, bloco, sizeof bloco);
        if (n > 0) {
            saida_.append(bloco, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return !(n < 0 && errno == EAGAIN);  // EAGAIN: nothing more written yet; EIO or end: nothing more to come
    }
}

std::optional<int> Pty::esperarFim(int ms) {
    const auto prazo = Relogio::now() + std::chrono::milliseconds(ms);
    while (!status_) {
        int status = 0;
        if (waitpid(lider_, &status, WNOHANG) == lider_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (restanteMs(prazo) == 0) break;
        if (!lerAlgo(std::min(restanteMs(prazo), 10))) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (status_ && !saidaCompleta_) {
        // Every process that had the terminal is gone: read until the
        // terminal says so (EIO), not only what has already arrived, as the
        // last bytes written may still be on their way. The limit is for a
        // process that still holds the terminal, never for a slow machine.
        const auto limite = Relogio::now() + std::chrono::seconds(60);
        for (;;) {
            saidaCompleta_ = lerPendente();
            if (saidaCompleta_ || restanteMs(limite) == 0) break;
            pollfd pfd{mestre_, POLLIN, 0};
            poll(&pfd, 1, std::min(restanteMs(limite), 100));
        }
    }
    return status_;
}

char Pty::estado() const {
    std::ifstream stat("/proc/" + std::to_string(jogo_) + "/stat");
    std::string linha;
    if (std::getline(stat, linha)) {
        const std::size_t fimDoNome = linha.rfind(')');  // the name may hold blanks
        return fimDoNome != std::string::npos && fimDoNome + 2 < linha.size() ? linha[fimDoNome + 2] : 0;
    }
    // No /proc (macOS, the BSDs): ask ps.
    const std::string comando = "ps -o stat= -p " + std::to_string(jogo_) + " 2>/dev/null";
    FILE* ps = popen(comando.c_str(), "r");
    if (!ps) return 0;
    char texto[16] = {};
    const bool lido = std::fgets(texto, sizeof texto, ps) != nullptr;
    pclose(ps);
    return lido ? texto[0] : 0;
}

bool Pty::esperarParado(int ms) {
    const auto prazo = Relogio::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const char agora = estado();
        if (agora == 'T') return true;
        if (agora == 0 || agora == 'Z' || restanteMs(prazo) == 0) return false;  // ended, or never stopped
        lerAlgo(std::min(restanteMs(prazo), 5));
    }
}

termios Pty::modoAtual() const {
    termios modo{};
    tcgetattr(mestre_, &modo);
    return modo;
}

void Pty::definirModo(const termios& modo) const { tcsetattr(mestre_, TCSANOW, &modo); }

void Pty::enviarSinal(int sinal) const {
    if (jogo_ > 0) kill(jogo_, sinal);
}

void manterSaidaNosSinais(termios& modo) { modo.c_lflag |= NOFLSH; }

bool mesmoModo(const termios& a, const termios& b) {
    if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_lflag != b.c_lflag) return false;
    for (const int i : {VINTR, VQUIT, VERASE, VKILL, VEOF, VMIN, VTIME, VSUSP})
        if (a.c_cc[i] != b.c_cc[i]) return false;
    return true;
}

bool saiuDaTelaAlternativa(std::string_view saida) {
    const std::size_t entrou = saida.rfind("\x1b[?1049h");
    const std::size_t saiu = saida.rfind("\x1b[?1049l");
    return entrou == std::string_view::npos || (saiu != std::string_view::npos && saiu > entrou);
}

OpcoesPty comArgumentos(std::string_view linha, int colunas, int linhas) {
    OpcoesPty opcoes;
    opcoes.colunas = colunas;
    opcoes.linhas = linhas;
    std::size_t i = 0;
    while ((i = linha.find_first_not_of(' ', i)) != std::string_view::npos) {
        const std::size_t fim = std::min(linha.find(' ', i), linha.size());
        opcoes.argumentos.emplace_back(linha.substr(i, fim - i));
        i = fim;
    }
    return opcoes;
}

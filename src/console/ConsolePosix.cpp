// The console on a POSIX terminal: bytes in and out through the file
// descriptors, termios for the terminal's mode, signals for the ends, the
// stops, the continues and the window's size. One owner of the terminal's
// state, put back through one function on every way out.

#include "console/Console.h"

#include "console/NucleoConsole.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace console {
namespace {

constexpr std::string_view telaAlternativa = "\x1b[?1049h";
constexpr std::string_view telaNormal = "\x1b[?1049l";
constexpr std::string_view mostrarCursor = "\x1b[?25h";
constexpr std::string_view guardarTitulo = "\x1b[22;0t";  // xterm and its kin keep a stack of titles
constexpr std::string_view devolverTitulo = "\x1b[23;0t";

void escreverTudo(int fd, const char* dados, std::size_t tamanho) {
    while (tamanho > 0) {
        const ssize_t n = ::write(fd, dados, tamanho);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the terminal is gone; nothing more can be shown
        dados += n;
        tamanho -= static_cast<std::size_t>(n);
    }
}

void escreverTudo(std::string_view texto) { escreverTudo(STDOUT_FILENO, texto.data(), texto.size()); }

// A control character that stty has turned off (`stty eof undef`) is no key
// of its own: -1 then.
int controle(const termios& modo, int indice) {
#ifdef _POSIX_VDISABLE
    if (modo.c_cc[indice] == static_cast<cc_t>(_POSIX_VDISABLE)) return -1;
#endif
    return modo.c_cc[indice];
}

// A sequence of bytes a signal handler writes: plain data only.
struct Sequencia {
    char dados[256] = {};
    std::size_t tamanho = 0;

    void acrescentar(std::string_view s) {
        if (tamanho + s.size() > sizeof dados) return;
        std::memcpy(dados + tamanho, s.data(), s.size());
        tamanho += s.size();
    }
    void escrever() const { escreverTudo(STDOUT_FILENO, dados, tamanho); }
};

// What the signal handlers need to put the terminal back and to take it up
// again. Changed only with those signals blocked (SinaisBloqueados), so that
// a handler never reads it half changed.
struct Restauracao {
    bool ehTerminal = false;
    termios original{};
    termios emUso{};      // the game's mode, put back on every continue
    Sequencia sair;       // leaves the alternate screen, shows the cursor, gives back the title
    Sequencia voltar;     // the alternate screen and the title again
    int aviso = -1;       // a byte written here asks for the screen to be drawn again
    volatile std::sig_atomic_t fora = 0;  // `sair` was written for a stop, `voltar` is due

    // Whether the terminal is the program's to change: a stopped program
    // put in the background by the shell leaves it alone.
    bool emFrente() const { return !ehTerminal || tcgetpgrp(STDIN_FILENO) == getpgrp(); }

    // Async-signal-safe, as everything below.
    void restaurar() const {
        sair.escrever();
        if (ehTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &original);
    }

    void pedirRedesenho() const {
        if (aviso < 0) return;
        const char um = 1;
        [[maybe_unused]] const ssize_t n = ::write(aviso, &um, 1);  // full: already asked
    }

    // After a continue: the game's mode and screen again.
    void retomar() {
        if (!emFrente()) return;
        if (fora) {
            voltar.escrever();
            fora = 0;
        }
        if (ehTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &emUso);
        pedirRedesenho();
    }
};

Restauracao restauracao;

constexpr int sinaisDeFim[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int sinaisDeParada[] = {SIGTSTP, SIGTTIN, SIGTTOU};

sigset_t sinaisTratados() {
    sigset_t conjunto;
    sigemptyset(&conjunto);
    for (const int s : sinaisDeFim) sigaddset(&conjunto, s);
    for (const int s : sinaisDeParada) sigaddset(&conjunto, s);
    sigaddset(&conjunto, SIGCONT);
    sigaddset(&conjunto, SIGWINCH);
    return conjunto;
}

// While it lives, the handled signals wait: what their handlers read can be
// changed whole, and a stop cannot fall between two steps of a change.
class SinaisBloqueados {
public:
    SinaisBloqueados() {
        const sigset_t conjunto = sinaisTratados();
        sigprocmask(SIG_BLOCK, &conjunto, &anterior_);
    }
    ~SinaisBloqueados() { sigprocmask(SIG_SETMASK, &anterior_, nullptr); }
    SinaisBloqueados(const SinaisBloqueados&) = delete;
    SinaisBloqueados& operator=(const SinaisBloqueados&) = delete;

private:
    sigset_t anterior_;
};

void tratar(int sinal, void (*tratador)(int), int opcoes, struct sigaction* anterior = nullptr) {
    struct sigaction acao {};
    acao.sa_handler = tratador;
    acao.sa_mask = sinaisTratados();
    acao.sa_flags = opcoes;
    sigaction(sinal, &acao, anterior);
}

void aoSinal(int sinal) {
    restauracao.restaurar();
    // The handler was reset on entry: the signal now ends the program as usual.
    std::raise(sinal);
}

// Ctrl-Z, and a read or a mode change from the background: while the game
// is stopped the shell has its terminal back as it was, and its screen.
void aoParar(int sinal) {
    const int erro = errno;
    if (restauracao.emFrente() && !restauracao.fora) {
        restauracao.restaurar();
        restauracao.fora = 1;
    }
    struct sigaction propria {};
    tratar(sinal, SIG_DFL, 0, &propria);
    sigset_t so;
    sigemptyset(&so);
    sigaddset(&so, sinal);
    sigprocmask(SIG_UNBLOCK, &so, nullptr);
    std::raise(sinal);  // stops here until continued; dropped in an orphaned process group
    sigprocmask(SIG_BLOCK, &so, nullptr);
    sigaction(sinal, &propria, nullptr);
    // A continue is handled as soon as this returns; if the stop was
    // dropped, nothing else will take the terminal up again.
    sigset_t pendentes;
    sigpending(&pendentes);
    if (!sigismember(&pendentes, SIGCONT)) restauracao.retomar();
    errno = erro;
}

// Every continue, whatever stopped the game (also kill -STOP, whose stop
// runs no handler): the shell has put its own mode back.
void aoContinuar(int) {
    const int erro = errno;
    restauracao.retomar();
    errno = erro;
}

void aoMudarTamanho(int) {
    const int erro = errno;
    restauracao.pedirRedesenho();
    errno = erro;
}

long long agora() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

class PlataformaPosix : public Plataforma {
public:
    explicit PlataformaPosix(int aviso) : aviso_(aviso) {}

    void escrever(std::string_view bytes) override { escreverTudo(bytes); }

    Evento esperar(std::string& destino, int esperaMs, bool comEntrada) override {
        const long long prazo = agora() + static_cast<long long>(esperaMs) * 1'000'000LL;
        for (;;) {
            pollfd pfds[2] = {{aviso_, POLLIN, 0}, {comEntrada ? STDIN_FILENO : -1, POLLIN, 0}};
            const int ms = esperaMs < 0 ? -1 : static_cast<int>(std::max(0LL, (prazo - agora() + 999'999) / 1'000'000));
            const int r = ::poll(pfds, 2, ms);
            if (r < 0 && errno == EINTR) continue;
            if (r == 0) return Evento::tempo;
            if (r < 0) return comEntrada ? Evento::fim : Evento::tempo;
            if (pfds[0].revents & POLLIN) {
                char lixo[64];
                while (::read(aviso_, lixo, sizeof lixo) > 0) {}
                return Evento::redesenhar;
            }
            char bloco[4096];
            const ssize_t n = ::read(STDIN_FILENO, bloco, sizeof bloco);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) return Evento::fim;
            destino.append(bloco, static_cast<std::size_t>(n));
            return Evento::dados;
        }
    }

    long long agoraNs() override { return agora(); }

    TamanhoDaTela tamanho() override {
        winsize t{};
        if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &t) != 0 || t.ws_col == 0 || t.ws_row == 0) return {};
        return {t.ws_col, t.ws_row};
    }

    std::string definirTitulo(const std::string& titulo) override {
        if (restauracao.sair.tamanho == 0) return {};  // a terminal that takes no escape sequence
        const std::string sequencia = "\x1b]0;" + titulo + "\x07";
        SinaisBloqueados bloqueio;
        if (!tituloGuardado_) {
            // The current title is saved now, and given back by the same
            // bytes that put the terminal back.
            escreverTudo(guardarTitulo);
            restauracao.sair.acrescentar(devolverTitulo);
            tituloGuardado_ = true;
        }
        restauracao.voltar = Sequencia{};
        restauracao.voltar.acrescentar(telaAlternativa);
        restauracao.voltar.acrescentar(guardarTitulo);
        restauracao.voltar.acrescentar(sequencia);  // a title too long is not set again after a stop
        return sequencia;
    }

private:
    int aviso_;
    bool tituloGuardado_ = false;
};

CodificacaoTerminal codificacaoDoAmbiente() {
    const std::string anterior = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "");
    const CodificacaoTerminal codificacao = codificacaoPeloNome(nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, anterior.c_str());
    return codificacao;
}

// A terminal that takes no escape sequence: TERM=dumb, or no TERM at all.
bool terminalBurro() {
    const char* term = std::getenv("TERM");
    return term == nullptr || term[0] == '\0' || std::strcmp(term, "dumb") == 0;
}

void semBloqueio(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Started in the background (forca &): a change of the terminal's mode
// stops the program with SIGTTOU, as the shell expects, until it is brought
// to the foreground; only then does anything change.
void esperarAFrente() {
    if (!::isatty(STDIN_FILENO) || tcgetpgrp(STDIN_FILENO) == getpgrp()) return;
    termios modo{};
    if (tcgetattr(STDIN_FILENO, &modo) != 0) return;
    sigset_t so, anterior;
    sigemptyset(&so);
    sigaddset(&so, SIGTTOU);
    sigprocmask(SIG_UNBLOCK, &so, &anterior);
    while (tcsetattr(STDIN_FILENO, TCSANOW, &modo) != 0 && errno == EINTR) {}
    sigprocmask(SIG_SETMASK, &anterior, nullptr);
}

struct Estado {
    std::unique_ptr<PlataformaPosix> plataforma;
    std::unique_ptr<Nucleo> nucleo;
    int canal[2] = {-1, -1};  // the signal handlers' request to draw again
    struct sigaction anteriores[NSIG] = {};
    bool tratado[NSIG] = {};
};

std::unique_ptr<Estado> estado;

void instalarSinais(Estado& e) {
    const auto instalar = [&](int sinal, void (*tratador)(int), int opcoes, bool mesmoIgnorado) {
        struct sigaction anterior {};
        sigaction(sinal, nullptr, &anterior);
        // A signal ignored by whoever started the game (nohup) stays ignored.
        if (anterior.sa_handler == SIG_IGN && !mesmoIgnorado) return;
        tratar(sinal, tratador, opcoes, &e.anteriores[sinal]);
        e.tratado[sinal] = true;
    };
    for (const int sinal : sinaisDeFim) instalar(sinal, aoSinal, SA_RESETHAND, false);
    for (const int sinal : sinaisDeParada) instalar(sinal, aoParar, 0, false);
    // Ignoring SIGCONT does not keep a stopped program from going on: the
    // terminal is taken up again in any case.
    instalar(SIGCONT, aoContinuar, 0, true);
    instalar(SIGWINCH, aoMudarTamanho, SA_RESTART, true);
}

void restaurarSinais(Estado& e) {
    for (int sinal = 1; sinal < NSIG; ++sinal)
        if (e.tratado[sinal]) sigaction(sinal, &e.anteriores[sinal], nullptr);
}

// The game's mode: keys come as they are typed, unechoed; the core edits
// and echoes the guess's line. Ctrl-C, Ctrl-\ and Ctrl-Z stay signals.
termios modoDoJogo(const termios& original) {
    termios modo = original;
    modo.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    modo.c_iflag &= ~static_cast<tcflag_t>(IXON);
    modo.c_cc[VMIN] = 1;
    modo.c_cc[VTIME] = 0;
    return modo;
}

Capacidades capacidadesDoTerminal(int pausasPorMil) {
    Capacidades c;
    c.codificacao = codificacaoDoAmbiente();
    c.sequencias = !terminalBurro();
    if (!c.sequencias) c.limpar = "\n";  // screens follow one another after a blank line
    c.entradaTerminal = restauracao.ehTerminal;
    c.pausasPorMil = pausasPorMil;
    if (restauracao.ehTerminal) {
        const termios& o = restauracao.original;
        c.controles.fim = controle(o, VEOF);
        c.controles.apagar = controle(o, VERASE);
        c.controles.apagarLinha = controle(o, VKILL);
        c.controles.apagarPalavra = controle(o, VWERASE);
        c.controles.fimDeLinha = controle(o, VEOL);
    }
    return c;
}

}  // namespace

Terminal::Terminal(int pausasPorMil) {
    esperarAFrente();
    // Nothing is changed in the terminal before everything needed to put it
    // back is ready: a stop or an end that comes meanwhile waits.
    SinaisBloqueados bloqueio;
    restauracao = Restauracao{};
    restauracao.ehTerminal = ::isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &restauracao.original) == 0;
    restauracao.emUso = restauracao.ehTerminal ? modoDoJogo(restauracao.original) : restauracao.original;
    const bool burro = terminalBurro();
    if (!burro) {
        restauracao.sair.acrescentar(telaNormal);
        restauracao.sair.acrescentar(mostrarCursor);  // the cursor is shown again, whatever happened
        restauracao.voltar.acrescentar(telaAlternativa);
    }
    estado = std::make_unique<Estado>();
    if (::pipe(estado->canal) == 0) {
        semBloqueio(estado->canal[0]);
        semBloqueio(estado->canal[1]);
    }
    restauracao.aviso = estado->canal[1];
    estado->plataforma = std::make_unique<PlataformaPosix>(estado->canal[0]);
    instalarSinais(*estado);
    // The game runs on the terminal's alternate screen: the player's screen
    // and scrollback are left as they are.
    if (!burro) escreverTudo(telaAlternativa);
    if (restauracao.ehTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &restauracao.emUso);  // keeps keys typed ahead
    estado->nucleo = std::make_unique<Nucleo>(*estado->plataforma, capacidadesDoTerminal(pausasPorMil));
}

Terminal::~Terminal() {
    estado->nucleo->descarregar();
    const std::string mantido = estado->nucleo->textoMantido();
    SinaisBloqueados bloqueio;
    restauracao.restaurar();
    // What the player keeps, on the screen the game found.
    escreverTudo(mantido);
    restauracao.aviso = -1;
    restaurarSinais(*estado);
    estado->nucleo.reset();
    for (const int fd : estado->canal)
        if (fd >= 0) ::close(fd);
    estado.reset();
}  // a stop or an end that came meanwhile takes effect now, on a terminal put back

std::filesystem::path caminhoDoPrograma(const char* argv0) {
    std::error_code erro;
#if defined(__APPLE__)
    std::uint32_t tamanho = 0;
    _NSGetExecutablePath(nullptr, &tamanho);
    std::vector<char> caminho(tamanho + 1, '\0');
    if (_NSGetExecutablePath(caminho.data(), &tamanho) == 0) {
        const std::filesystem::path real = std::filesystem::canonical(caminho.data(), erro);
        if (!erro) return real;
    }
#else
    const std::filesystem::path real = std::filesystem::read_symlink("/proc/self/exe", erro);
    if (!erro) return real;
#endif
    if (argv0 == nullptr || argv0[0] == '\0') return {};
    const std::filesystem::path doArgumento = std::filesystem::canonical(argv0, erro);
    return erro ? std::filesystem::path() : doArgumento;
}

}  // namespace console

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
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace console {
namespace {

constexpr std::string_view guardarTitulo = "\x1b[22;0t";  // xterm and its kin keep a stack of titles
constexpr std::string_view devolverTitulo = "\x1b[23;0t";

// Whether the program is in front on `terminal`: its process group is the
// terminal's foreground group. A terminal that has no foreground group to
// compare with (no terminal; or one that is not the program's controlling
// terminal, as under setsid, where tcgetpgrp fails with ENOTTY) is the
// program's alone. Async-signal-safe.
bool emFrenteNo(int terminal) {
    if (terminal < 0) return true;
    const pid_t grupo = tcgetpgrp(terminal);
    return grupo < 0 || grupo == getpgrp();
}

// Async-signal-safe: a failed write is left as it is, nothing more can be
// shown there.
void escreverTudo(int fd, const char* dados, std::size_t tamanho) {
    while (tamanho > 0) {
        const ssize_t n = ::write(fd, dados, tamanho);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        dados += n;
        tamanho -= static_cast<std::size_t>(n);
    }
}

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
    int terminal = -1;       // whose process group tells who is in front: input if a terminal, else output
    bool ehTerminal = false;  // input is a terminal, whose mode the game changes
    termios original{};
    termios emUso{};      // the game's mode, put back on every continue
    Sequencia sair;       // leaves the alternate screen, shows the cursor, gives back the title
    Sequencia voltar;     // the alternate screen and the title again
    int aviso = -1;       // a byte written here asks for the screen to be drawn again
    bool telaPropria = false;  // the game entered a screen of its own
    // The terminal is as the game found it: put back for a stop (`voltar`
    // is due on the continue) or at the end.
    volatile std::sig_atomic_t fora = 0;

    // Whether the terminal is the program's to change: a program in the
    // background leaves it to the shell.
    bool emFrente() const { return emFrenteNo(terminal); }

    // Async-signal-safe, as everything below. Does nothing when the terminal
    // is put back already, or is not the game's: a game stopped, put in the
    // background and then ended (kill %1) leaves the shell's screen and mode
    // as they are.
    void restaurar() {
        if (fora || !emFrente()) return;
        sair.escrever();
        if (ehTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &original);
        fora = 1;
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

constexpr int sinaisDeFim[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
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
    restauracao.restaurar();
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

// In the background, a change of the terminal's mode stops the program
// with SIGTTOU, as the shell expects, until it is brought to the
// foreground (a continue in the background stops it again). True once the
// game is in front; false when the terminal cannot stop it (a process group
// with no shell to bring it back is refused with EIO) or will not.
bool esperarAFrente(int terminal) {
    if (emFrenteNo(terminal)) return true;
    sigset_t so, anterior;
    sigemptyset(&so);
    sigaddset(&so, SIGTTOU);
    sigprocmask(SIG_UNBLOCK, &so, &anterior);
    bool emFrente = false;
    for (;;) {
        if (emFrenteNo(terminal)) {
            emFrente = true;
            break;
        }
        termios modo{};
        if (tcgetattr(terminal, &modo) != 0) break;
        // The same mode again: only the stop is wanted.
        const int r = tcsetattr(terminal, TCSANOW, &modo);
        if (r != 0 && errno != EINTR) break;
        if (r == 0 && !emFrenteNo(terminal)) break;  // SIGTTOU ignored: nothing stops it
    }
    sigprocmask(SIG_SETMASK, &anterior, nullptr);
    return emFrente;
}

// Which standard descriptors were closed when the program started (they
// are open on /dev/null since).
bool descritorFechado[3] = {};

// Whether SIGPIPE was ignored when the program started.
bool tuboIgnorado = false;

// The reader of the output has gone: the terminal is put back, then the
// program ends as SIGPIPE ends it, or with status 1 if it was started with
// SIGPIPE ignored.
[[noreturn]] void saidaFechada() {
    {
        SinaisBloqueados bloqueio;
        restauracao.restaurar();
    }
    if (tuboIgnorado) std::_Exit(1);
    signal(SIGPIPE, SIG_DFL);
    sigset_t so;
    sigemptyset(&so);
    sigaddset(&so, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &so, nullptr);
    std::raise(SIGPIPE);
    std::_Exit(1);
}

// The program's writes to the terminal: none while it is in the background
// (the write waits, stopped, for fg), and a closed pipe ends it.
void escreverNaSaida(std::string_view texto) {
    if (!esperarAFrente(restauracao.terminal)) return;
    const char* dados = texto.data();
    std::size_t tamanho = texto.size();
    while (tamanho > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, dados, tamanho);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EPIPE) saidaFechada();
        if (n <= 0) return;  // the terminal is gone; nothing more can be shown
        dados += n;
        tamanho -= static_cast<std::size_t>(n);
    }
}

long long agora() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

// Whether the terminal gives the window's title back: rxvt (and
// rxvt-unicode) and st keep no stack of titles, so the title is left alone
// there rather than left changed after the game.
bool tituloDevolvido() {
    const char* term = std::getenv("TERM");
    if (term == nullptr) return true;
    const std::string_view t(term);
    return !(t.substr(0, 4) == "rxvt" || t == "st" || t.substr(0, 3) == "st-");
}

class PlataformaPosix : public Plataforma {
public:
    explicit PlataformaPosix(int aviso) : aviso_(aviso) {}

    void escrever(std::string_view bytes) override { escreverNaSaida(bytes); }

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
        // A terminal that takes no escape sequence, or cannot give the title back.
        if (restauracao.sair.tamanho == 0 || !tituloDevolvido()) return {};
        const std::string sequencia = "\x1b]0;" + titulo + "\x07";
        SinaisBloqueados bloqueio;
        if (!tituloGuardado_) {
            // The current title is saved now, and given back by the same
            // bytes that put the terminal back.
            escreverNaSaida(guardarTitulo);
            restauracao.sair.acrescentar(devolverTitulo);
            tituloGuardado_ = true;
        }
        restauracao.voltar = Sequencia{};
        restauracao.voltar.acrescentar(entrarNaTelaAlternativa);
        restauracao.voltar.acrescentar(guardarTitulo);
        restauracao.voltar.acrescentar(sequencia);  // a title too long is not set again after a stop
        return sequencia;
    }

    bool restaurar() override {
        SinaisBloqueados bloqueio;
        restauracao.restaurar();
        return restauracao.telaPropria && restauracao.fora;
    }

private:
    int aviso_;
    bool tituloGuardado_ = false;
};

// The character set of the user's locale (LC_ALL, LC_CTYPE, LANG), judged
// by what the C library says it is, never by the locale's name; a locale
// that does not exist is ASCII. The program's own locale is left as it was.
// The one judgement for the command line's answers and the game alike.
CodificacaoTerminal codificacaoDoAmbiente() {
    const char* const atual = std::setlocale(LC_CTYPE, nullptr);
    const std::string anterior = atual != nullptr ? atual : "C";
    const bool existe = std::setlocale(LC_CTYPE, "") != nullptr;
    const CodificacaoTerminal codificacao =
        existe ? codificacaoPeloNome(nl_langinfo(CODESET)) : CodificacaoTerminal::ascii;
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
    // Nothing is played unseen.
    if (descritorFechado[STDOUT_FILENO]) std::exit(1);
    const int terminal = ::isatty(STDIN_FILENO) ? STDIN_FILENO : ::isatty(STDOUT_FILENO) ? STDOUT_FILENO : -1;
    // Started in the background (forca &): stopped before anything changes.
    esperarAFrente(terminal);
    // Nothing is changed in the terminal before everything needed to put it
    // back is ready: a stop or an end that comes meanwhile waits.
    SinaisBloqueados bloqueio;
    restauracao = Restauracao{};
    restauracao.terminal = terminal;
    restauracao.ehTerminal = ::isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &restauracao.original) == 0;
    restauracao.emUso = restauracao.ehTerminal ? modoDoJogo(restauracao.original) : restauracao.original;
    restauracao.telaPropria = !terminalBurro();
    if (restauracao.telaPropria) {
        restauracao.sair.acrescentar(sairDaTelaAlternativa);
        restauracao.voltar.acrescentar(entrarNaTelaAlternativa);
    }
    struct sigaction tubo {};
    sigaction(SIGPIPE, nullptr, &tubo);
    tuboIgnorado = tubo.sa_handler == SIG_IGN;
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
    if (restauracao.telaPropria) escreverNaSaida(entrarNaTelaAlternativa);
    // A game that could not come to the front (a process group no shell
    // brings back) leaves the terminal's mode as it is: it would never put
    // it back.
    if (restauracao.ehTerminal && restauracao.emFrente())
        tcsetattr(STDIN_FILENO, TCSANOW, &restauracao.emUso);  // keeps keys typed ahead
    estado->nucleo = std::make_unique<Nucleo>(*estado->plataforma, capacidadesDoTerminal(pausasPorMil));
}

Terminal::~Terminal() {
    for (;;) {
        // The end is written in front, like everything else.
        const bool podeVirAFrente = esperarAFrente(restauracao.terminal);
        SinaisBloqueados bloqueio;
        if (podeVirAFrente && !restauracao.emFrente()) continue;  // sent to the background meanwhile
        estado->nucleo->encerrar();
        restauracao.aviso = -1;
        restaurarSinais(*estado);
        estado->nucleo.reset();
        for (const int fd : estado->canal)
            if (fd >= 0) ::close(fd);
        estado.reset();
        break;
    }  // a stop or an end that came meanwhile takes effect now, on a terminal put back
}

void guardarDescritoresPadrao() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        descritorFechado[fd] = true;
        const int nulo = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (nulo >= 0 && nulo != fd) {
            ::dup2(nulo, fd);
            ::close(nulo);
        }
    }
}

int escreverSemTerminal(std::ostream& saida, const std::string& texto) {
    std::string bytes;
    filtrarTexto(texto, PaginaDeCodigo::windows1252, codificacaoDoAmbiente(), true, bytes);
    // Text for a descriptor that was closed would only reach the null device.
    const int fd = &saida == &std::cout ? STDOUT_FILENO : &saida == &std::cerr ? STDERR_FILENO : -1;
    if (fd >= 0 && descritorFechado[fd]) return EBADF;
    errno = 0;
    saida << bytes << std::flush;
    if (saida) return 0;
    return errno != 0 ? errno : EIO;
}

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

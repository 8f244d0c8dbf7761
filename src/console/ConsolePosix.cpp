// The console services on a POSIX terminal: termios for the input modes,
// ANSI escape sequences for the screen, one owner of the terminal's state.

#include "console/Console.h"

#include "console/DecodificadorTeclas.h"
#include "console/FiltroSaida.h"
#include "console/TeclaDoConsole.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

namespace console {
namespace {

// How long the rest of an escape sequence may take to arrive before a lone
// ESC counts as the Esc key.
constexpr int esperaSequenciaMs = 50;

// Pauses closer than this to the previous one are chained to it.
constexpr long long encadeamentoNs = 100'000'000;

// Above this much pending text, output goes out early: a screen is far smaller.
constexpr std::size_t limiteSaida = 64 * 1024;

void escreverTudo(int fd, const char* dados, std::size_t tamanho) {
    while (tamanho > 0) {
        const ssize_t n = ::write(fd, dados, tamanho);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the terminal is gone; nothing more can be shown
        dados += n;
        tamanho -= static_cast<std::size_t>(n);
    }
}

// What a signal handler needs to put the terminal back: plain data only.
struct Restauracao {
    bool ehTerminal = false;
    termios original{};
    termios emUso{};  // the mode the program has set, put back after a suspension
    char sequencia[32] = {};
    std::size_t tamanho = 0;

    void acrescentar(const char* s) {
        const std::size_t n = std::strlen(s);
        if (tamanho + n < sizeof sequencia) {
            std::memcpy(sequencia + tamanho, s, n);
            tamanho += n;
        }
    }
    // Async-signal-safe.
    void restaurar() const {
        escreverTudo(STDOUT_FILENO, sequencia, tamanho);
        if (ehTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &original);
    }
};

Restauracao restauracao;

// std::cout's buffer: holds a whole screen, shows the text through the
// output filter, and writes it in one go when the program is about to wait.
class SaidaTerminal : public std::streambuf {
public:
    explicit SaidaTerminal(CodificacaoTerminal codificacao) : codificacao_(codificacao) {}

    void definirPagina(PaginaDeCodigo pagina) {
        converter(true);
        pagina_ = pagina;
    }

    // An escape sequence of the layer's own, kept in order with the text.
    void escreverControle(std::string_view sequencia) {
        converter(true);
        pronto_.append(sequencia);
    }

    void descarregar() {
        converter(true);
        escreverTudo(STDOUT_FILENO, pronto_.data(), pronto_.size());
        pronto_.clear();
    }

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            pendente_ += traits_type::to_char_type(c);
            if (pendente_.size() > limiteSaida) descarregar();
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pendente_.append(s, static_cast<std::size_t>(n));
        if (pendente_.size() > limiteSaida) descarregar();
        return n;
    }

    // A line end flushes the stream, but the screen goes out whole before
    // the next wait (descarregar), not line by line.
    int sync() override { return 0; }

private:
    void converter(bool fim) {
        const std::size_t usados = filtrarTexto(pendente_, pagina_, codificacao_, fim, pronto_);
        pendente_.erase(0, usados);
    }

    CodificacaoTerminal codificacao_;
    PaginaDeCodigo pagina_ = PaginaDeCodigo::oem850;
    std::string pendente_;  // text not yet filtered
    std::string pronto_;    // bytes ready for the terminal
};

// std::cin's buffer, shared with the single-key reads: the guess is read a
// line at a time with echo, a key unechoed as soon as it is pressed.
class EntradaTerminal : public std::streambuf {
public:
    EntradaTerminal(SaidaTerminal& saida, bool ehTerminal) : saida_(saida), ehTerminal_(ehTerminal) {
        if (ehTerminal_) {
            termios modo = restauracao.original;
            modo.c_lflag |= ICANON | ECHO;
            modoLinha_ = modo;
            modo.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
            modo.c_iflag &= ~static_cast<tcflag_t>(IXON);
            modo.c_cc[VMIN] = 1;
            modo.c_cc[VTIME] = 0;
            modoTecla_ = modo;
            caractereFim_ = restauracao.original.c_cc[VEOF];
        }
        setg(dados_.data(), dados_.data(), dados_.data());
    }

    // Keys typed while nothing is read stay unechoed.
    void entrarModoTecla() { aplicar(modoTecla_, Modo::tecla); }

    // The next whole key press, or nullopt once input has ended.
    std::optional<Tecla> lerTeclaInteira() {
        entrarModoTecla();
        for (;;) {
            const std::string_view disponivel(gptr(), static_cast<std::size_t>(egptr() - gptr()));
            if (!disponivel.empty()) {
                auto tecla = decodificarTecla(disponivel, false);
                // A sequence that fills the whole buffer is cut short, as when
                // nothing more comes: its bytes are keys of their own.
                const bool cheio = disponivel.size() >= dados_.size();
                if (!tecla && (cheio || !chegaramMais(esperaSequenciaMs))) tecla = decodificarTecla(disponivel, true);
                if (tecla) {
                    gbump(static_cast<int>(tecla->consumidos));
                    if (ehTerminal_ && tecla->quantidade == 1 && tecla->codigos[0] == caractereFim_) fim_ = true;
                    if (fim_) return std::nullopt;
                    return tecla;
                }
                continue;
            }
            saida_.descarregar();
            if (!lerDoTerminal()) return std::nullopt;
        }
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        // Keys typed ahead in key mode are taken as they are before the
        // terminal goes to line mode: it would hand them over as a line of
        // their own, and one that ends in NUL as the end of input.
        if (modo_ == Modo::tecla && chegaramMais(0)) return traits_type::to_int_type(*gptr());
        aplicar(modoLinha_, Modo::linha);
        saida_.descarregar();
        if (!lerDoTerminal()) return traits_type::eof();
        return traits_type::to_int_type(*gptr());
    }

private:
    enum class Modo { nenhum, linha, tecla };

    void aplicar(const termios& modo, Modo qual) {
        if (!ehTerminal_ || modo_ == qual) return;
        restauracao.emUso = modo;
        tcsetattr(STDIN_FILENO, TCSANOW, &modo);  // TCSANOW keeps keys typed ahead
        modo_ = qual;
    }

    // Whether more bytes arrive within `ms`; if so they join the buffer.
    bool chegaramMais(int ms) {
        pollfd pfd{STDIN_FILENO, POLLIN, 0};
        int r;
        do r = ::poll(&pfd, 1, ms); while (r < 0 && errno == EINTR);
        return r > 0 && lerDoTerminal();
    }

    // Appends what the next read brings; false at end of input.
    bool lerDoTerminal() {
        if (fim_) return false;
        const std::size_t restantes = static_cast<std::size_t>(egptr() - gptr());
        std::memmove(dados_.data(), gptr(), restantes);
        ssize_t n;
        do n = ::read(STDIN_FILENO, dados_.data() + restantes, dados_.size() - restantes);
        while (n < 0 && errno == EINTR);
        if (n <= 0) {
            fim_ = true;
            setg(dados_.data(), dados_.data(), dados_.data() + restantes);
            return false;
        }
        setg(dados_.data(), dados_.data(), dados_.data() + restantes + static_cast<std::size_t>(n));
        return true;
    }

    SaidaTerminal& saida_;
    bool ehTerminal_;
    termios modoLinha_{};
    termios modoTecla_{};
    Modo modo_ = Modo::nenhum;
    int caractereFim_ = -1;
    bool fim_ = false;
    std::string dados_ = std::string(4096, '\0');
};

struct Estado {
    explicit Estado(CodificacaoTerminal codificacao, bool ehTerminal, int pausasPorMil)
        : saida(codificacao), entrada(saida, ehTerminal), pausasPorMil(pausasPorMil) {}

    SaidaTerminal saida;
    EntradaTerminal entrada;
    int pausasPorMil;
    bool tituloGuardado = false;
    timespec ultimoPrazo{};   // when the last dormir() was due to end
    std::streambuf* coutAnterior = nullptr;
    std::streambuf* cinAnterior = nullptr;
};

std::unique_ptr<Estado> estado;

void aoSinal(int sinal) {
    restauracao.restaurar();
    // The handler was reset on entry: the signal now ends the program as usual.
    std::raise(sinal);
}

void tratar(int sinal, void (*tratador)(int), int opcoes) {
    struct sigaction acao {};
    acao.sa_handler = tratador;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = opcoes;
    sigaction(sinal, &acao, nullptr);
}

// Ctrl-Z: the shell gets its terminal back as it was while the game is
// stopped, and the game's mode returns when it goes on.
void aoSuspender(int) {
    const int erro = errno;
    if (restauracao.ehTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &restauracao.original);
    tratar(SIGTSTP, SIG_DFL, 0);
    sigset_t suspender;
    sigemptyset(&suspender);
    sigaddset(&suspender, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &suspender, nullptr);
    std::raise(SIGTSTP);  // stops here until continued
    tratar(SIGTSTP, aoSuspender, 0);
    if (restauracao.ehTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &restauracao.emUso);
    errno = erro;
}

constexpr int sinaisDeFim[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void instalarSinais() {
    for (const int sinal : sinaisDeFim) tratar(sinal, aoSinal, SA_RESETHAND);
    tratar(SIGTSTP, aoSuspender, 0);
}

void restaurarSinais() {
    for (const int sinal : sinaisDeFim) tratar(sinal, SIG_DFL, 0);
    tratar(SIGTSTP, SIG_DFL, 0);
}

CodificacaoTerminal codificacaoDoAmbiente() {
    const std::string anterior = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "");
    const CodificacaoTerminal codificacao = codificacaoPeloNome(nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, anterior.c_str());
    return codificacao;
}

long long nanos(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; }

timespec deNanos(long long n) {
    timespec t{};
    t.tv_sec = static_cast<time_t>(n / 1000000000LL);
    t.tv_nsec = static_cast<long>(n % 1000000000LL);
    return t;
}

}  // namespace

Terminal::Terminal(int pausasPorMil) {
    restauracao = Restauracao{};
    restauracao.ehTerminal = ::isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &restauracao.original) == 0;
    restauracao.emUso = restauracao.original;
    restauracao.acrescentar("\x1b[?25h");  // the cursor is shown again, whatever happened
    estado = std::make_unique<Estado>(codificacaoDoAmbiente(), restauracao.ehTerminal, pausasPorMil);
    estado->coutAnterior = std::cout.rdbuf(&estado->saida);
    estado->cinAnterior = std::cin.rdbuf(&estado->entrada);
    instalarSinais();
    estado->entrada.entrarModoTecla();
}

Terminal::~Terminal() {
    estado->saida.descarregar();
    restaurarSinais();
    restauracao.restaurar();
    std::cout.rdbuf(estado->coutAnterior);
    std::cin.rdbuf(estado->cinAnterior);
    estado.reset();
}

void limparTela() {
    if (estado) estado->saida.escreverControle("\x1b[H\x1b[2J\x1b[3J");
}

void definirTitulo(const std::string& titulo) {
    if (!estado) return;
    if (!estado->tituloGuardado) {
        // xterm and its kin keep a stack of titles: save the current one.
        estado->saida.escreverControle("\x1b[22;0t");
        restauracao.acrescentar("\x1b[23;0t");
        estado->tituloGuardado = true;
    }
    std::string texto;
    filtrarTexto(titulo, PaginaDeCodigo::windows1252, CodificacaoTerminal::utf8, true, texto);
    estado->saida.escreverControle("\x1b]0;" + texto + "\x07");
}

void posicionarCursor(int x, int y) {
    if (!estado || x < 0 || y < 0) return;
    estado->saida.escreverControle("\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H");
}

void dormir(int ms) {
    if (!estado) return;
    estado->saida.descarregar();
    if (ms <= 0 || estado->pausasPorMil <= 0) return;
    const long long duracao = static_cast<long long>(ms) * estado->pausasPorMil * 1000LL;
    timespec agora{};
    clock_gettime(CLOCK_MONOTONIC, &agora);
    // A pause that follows another closely starts from the previous deadline,
    // not from now: the time spent writing between them, or a late wake-up,
    // does not add up over the banner's 616 cells.
    const long long anterior = nanos(estado->ultimoPrazo);
    const long long base = nanos(agora) - anterior < encadeamentoNs ? anterior : nanos(agora);
    const long long prazo = base + duracao;
    // A relative sleep to an absolute deadline, again after an interruption:
    // clock_nanosleep with TIMER_ABSTIME is not on every POSIX system.
    for (;;) {
        clock_gettime(CLOCK_MONOTONIC, &agora);
        const long long resto = prazo - nanos(agora);
        if (resto <= 0) break;
        const timespec espera = deNanos(resto);
        nanosleep(&espera, nullptr);
    }
    estado->ultimoPrazo = deNanos(prazo);
}

void selecionarLocalePortugues() {
    if (estado) estado->saida.definirPagina(PaginaDeCodigo::windows1252);
}

std::optional<Tecla> lerTeclaDoConsole() {
    if (!estado) return std::nullopt;
    return estado->entrada.lerTeclaInteira();
}

}  // namespace console

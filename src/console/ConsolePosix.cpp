// The console services on a POSIX terminal: termios for the input modes,
// ANSI escape sequences for the screen, one owner of the terminal's state.

#include "console/Console.h"

#include "console/DecodificadorTeclas.h"
#include "console/FiltroSaida.h"
#include "console/TeclaDoConsole.h"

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
#include <cstdint>
#include <clocale>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace console {
namespace {

// How long the rest of an escape sequence may take to arrive before a lone
// ESC counts as the Esc key.
constexpr int esperaSequenciaMs = 50;

// Pauses closer than this to the previous one are chained to it.
constexpr long long encadeamentoNs = 100'000'000;

// Above this much pending text, output goes out early: a screen is far smaller.
constexpr std::size_t limiteSaida = 64 * 1024;

// An escape sequence longer than this is cut short, as when nothing more
// comes: its bytes are keys of their own.
constexpr std::size_t limiteTecla = 4096;

// The screen kept for drawing it again after a stop: past this size only
// its start is drawn again.
constexpr std::size_t limiteTelaGuardada = 1024 * 1024;

constexpr std::string_view telaAlternativa = "\x1b[?1049h";
constexpr std::string_view telaNormal = "\x1b[?1049l";
constexpr std::string_view limpar = "\x1b[H\x1b[2J";  // the scrollback stays as it is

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

    // Returns false, and changes nothing, when it does not fit.
    bool acrescentar(std::string_view s) {
        if (tamanho + s.size() > sizeof dados) return false;
        std::memcpy(dados + tamanho, s.data(), s.size());
        tamanho += s.size();
        return true;
    }
    void escrever() const { escreverTudo(STDOUT_FILENO, dados, tamanho); }
};

// What the signal handlers need to put the terminal back and to take it up
// again. Changed only with those signals blocked (SinaisBloqueados), so that
// a handler never reads it half changed.
struct Restauracao {
    bool ehTerminal = false;
    termios original{};
    termios emUso{};      // the mode the program has set, put back on every continue
    Sequencia sair;       // leaves the alternate screen, shows the cursor, gives back the title
    Sequencia voltar;     // the alternate screen and the title again
    int avisoDeVolta = -1;  // a byte written here asks for the screen to be drawn again
    volatile std::sig_atomic_t fora = 0;  // `sair` was written for a stop, `voltar` is due

    // Whether the terminal is the program's to change: a stopped program
    // put in the background by the shell leaves it alone.
    bool emFrente() const { return !ehTerminal || tcgetpgrp(STDIN_FILENO) == getpgrp(); }

    // Async-signal-safe.
    void restaurar() const {
        sair.escrever();
        if (ehTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &original);
    }

    // After a continue: the program's mode and screen again. Async-signal-safe.
    void retomar() {
        if (!emFrente()) return;
        if (fora) {
            voltar.escrever();
            fora = 0;
        }
        if (ehTerminal) tcsetattr(STDIN_FILENO, TCSANOW, &emUso);
        if (avisoDeVolta >= 0) {
            const char um = 1;
            [[maybe_unused]] const ssize_t n = ::write(avisoDeVolta, &um, 1);  // full: already asked
        }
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

// std::cout's buffer: holds a whole screen, shows the text through the
// output filter, and writes it in one go when the program is about to wait.
// It keeps what the screen shows since it was last cleared, to draw it again
// after a stop, and the text the player keeps after the end.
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

    // The screen is cleared: what it showed, and what was kept, are gone.
    // The clear goes out with the screen that follows it, in the same write.
    void limparTela() {
        escreverControle(limpar);
        inicioDaTela_ = pronto_.size() - limpar.size();  // what comes before is of the old screen
        tela_.clear();
        mantido_.clear();
    }

    void descarregar() {
        converter(true);
        if (pronto_.empty()) return;
        escreverTudo(pronto_);
        if (tela_.size() < limiteTelaGuardada) tela_.append(pronto_, inicioDaTela_, std::string::npos);
        inicioDaTela_ = 0;
        pronto_.clear();
    }

    // The screen as it was, from its last clear on.
    void redesenhar() {
        descarregar();
        escreverTudo(tela_);
    }

    void manter(bool sim) { mantendo_ = sim; }

    // The text kept for the player, as the terminal shows it.
    std::string textoMantido() const {
        std::string saida;
        for (const auto& [pagina, texto] : mantido_) filtrarTexto(texto, pagina, codificacao_, true, saida);
        return saida;
    }

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char ch = traits_type::to_char_type(c);
            xsputn(&ch, 1);
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const std::string_view texto(s, static_cast<std::size_t>(n));
        pendente_.append(texto);
        if (mantendo_) {
            if (mantido_.empty() || mantido_.back().first != pagina_) mantido_.emplace_back(pagina_, std::string());
            mantido_.back().second.append(texto);
        }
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
    std::string tela_;      // bytes written since the screen was last cleared
    std::size_t inicioDaTela_ = 0;  // where in pronto_ the last clear is, if it is there
    bool mantendo_ = false;
    std::vector<std::pair<PaginaDeCodigo, std::string>> mantido_;
};

// Draws the screen again when a continue has asked for it; the wait that
// was interrupted goes on after it.
class Volta {
public:
    Volta(SaidaTerminal& saida, int aviso) : saida_(saida), aviso_(aviso) {}
    int fd() const { return aviso_; }

    // Draws again if asked; returns whether it did.
    bool atender() {
        if (aviso_ < 0) return false;
        char lixo[64];
        bool pedido = false;
        while (::read(aviso_, lixo, sizeof lixo) > 0) pedido = true;
        if (pedido) saida_.redesenhar();
        return pedido;
    }

private:
    SaidaTerminal& saida_;
    int aviso_;
};

// std::cin's buffer, shared with the single-key reads: the guess is read a
// line at a time with echo, a key unechoed as soon as it is pressed. Bytes
// read from the terminal wait in one buffer, in order; the guess takes one
// line of them at a time, and a key read drops what the guess left of its
// line (a guess line is one answer).
class EntradaTerminal : public std::streambuf {
public:
    EntradaTerminal(SaidaTerminal& saida, Volta& volta, bool ehTerminal)
        : saida_(saida), volta_(volta), ehTerminal_(ehTerminal) {
        if (ehTerminal_) {
            const termios& original = restauracao.original;
            termios modo = original;
            modo.c_lflag |= ICANON | ECHO;
            modoLinha_ = modo;
            modo.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
            modo.c_iflag &= ~static_cast<tcflag_t>(IXON);
            modo.c_cc[VMIN] = 1;
            modo.c_cc[VTIME] = 0;
            modoTecla_ = modo;
            caractereFim_ = controle(original, VEOF);
            apagar_ = controle(original, VERASE);
            apagarLinha_ = controle(original, VKILL);
            fimDeLinha_ = controle(original, VEOL);
#ifdef IUTF8
            utf8_ = (original.c_iflag & IUTF8) != 0;
#endif
        }
        setg(linha_.data(), linha_.data(), linha_.data());
    }

    // Keys typed while nothing is read stay unechoed.
    void entrarModoTecla() { aplicar(modoTecla_, Modo::tecla); }

    // The next whole key press, or nullopt once input has ended.
    std::optional<TeclaDecodificada> lerTeclaInteira() {
        // What the guess left of its line is no key.
        linha_.clear();
        setg(linha_.data(), linha_.data(), linha_.data());
        entrarModoTecla();
        for (;;) {
            const std::string_view disponivel = brutos();
            if (!disponivel.empty()) {
                auto tecla = decodificarTecla(disponivel, false);
                const bool cheio = disponivel.size() >= limiteTecla;
                if (!tecla && (cheio || !chegaramMais(esperaSequenciaMs))) tecla = decodificarTecla(disponivel, true);
                if (tecla) {
                    const int primeiro = static_cast<unsigned char>(disponivel[0]);
                    consumir(tecla->consumidos);
                    if (ehTerminal_ && primeiro == caractereFim_) fim_ = true;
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
        linha_.clear();
        setg(linha_.data(), linha_.data(), linha_.data());
        // Keys typed ahead in key mode are taken before the terminal goes to
        // line mode: it would hand them over as a line of their own, and one
        // that ends in NUL as the end of input. They are edited here as the
        // terminal edits a line (Backspace, the kill character, Ctrl-D).
        if (brutos().empty() && modo_ == Modo::tecla) chegaramMais(0);
        if (!brutos().empty()) {
            if (!tomarLinha()) return traits_type::eof();
        }
        if (linha_.empty()) {
            aplicar(modoLinha_, Modo::linha);
            saida_.descarregar();
            if (!lerDoTerminal()) return traits_type::eof();
            if (!tomarLinha()) return traits_type::eof();
            if (linha_.empty()) return underflow();
        }
        setg(linha_.data(), linha_.data(), linha_.data() + linha_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    enum class Modo { nenhum, linha, tecla };

    std::string_view brutos() const { return std::string_view(brutos_).substr(inicio_); }

    void consumir(std::size_t n) {
        inicio_ += n;
        if (inicio_ >= brutos_.size()) {
            brutos_.clear();
            inicio_ = 0;
        }
    }

    // Moves the next line of the buffer to the guess; false at the end of
    // input (Ctrl-D typed ahead at the start of a line).
    bool tomarLinha() {
        for (;;) {
            const std::string_view b = brutos();
            if (!crus_ || !ehTerminal_) {
                // Read in line mode, or from a file or a pipe: a line as it came.
                const std::size_t fim = b.find('\n');
                const std::size_t n = fim == std::string_view::npos ? b.size() : fim + 1;
                linha_.append(b.substr(0, n));
                consumir(n);
                return true;
            }
            std::size_t i = 0;
            for (; i < b.size(); ++i) {
                const int c = static_cast<unsigned char>(b[i]);
                if (c == apagar_) {
                    apagarCaractere();
                } else if (c == apagarLinha_) {
                    linha_.clear();
                } else if (c == caractereFim_) {
                    consumir(i + 1);
                    if (!linha_.empty()) return true;  // the line goes as it is, with no line end
                    fim_ = true;
                    return false;
                } else {
                    linha_ += static_cast<char>(c);
                    if (c == '\n' || c == fimDeLinha_) {
                        consumir(i + 1);
                        return true;
                    }
                }
            }
            consumir(i);
            // A line typed ahead but not ended: its end may be on its way.
            if (!chegaramMais(0)) return true;
        }
    }

    void apagarCaractere() {
        if (linha_.empty()) return;
        std::size_t fim = linha_.size() - 1;
        if (utf8_)
            while (fim > 0 && (static_cast<unsigned char>(linha_[fim]) & 0xC0) == 0x80) --fim;
        linha_.erase(fim);
    }

    void aplicar(const termios& modo, Modo qual) {
        if (!ehTerminal_ || modo_ == qual) return;
        SinaisBloqueados bloqueio;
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

    // Appends what the next read brings; false at end of input. Waiting
    // for it, draws the screen again when a continue asks for it.
    bool lerDoTerminal() {
        if (fim_) return false;
        char bloco[4096];
        ssize_t n;
        for (;;) {
            pollfd pfds[2] = {{STDIN_FILENO, POLLIN, 0}, {volta_.fd(), POLLIN, 0}};
            const int r = ::poll(pfds, volta_.fd() >= 0 ? 2 : 1, -1);
            if (r < 0 && errno == EINTR) continue;
            if (r > 0 && (pfds[1].revents & POLLIN)) {
                volta_.atender();
                continue;
            }
            n = ::read(STDIN_FILENO, bloco, sizeof bloco);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            break;
        }
        if (n <= 0) {
            fim_ = true;
            return false;
        }
        if (brutos_.empty()) crus_ = modo_ == Modo::tecla;
        brutos_.append(bloco, static_cast<std::size_t>(n));
        return true;
    }

    SaidaTerminal& saida_;
    Volta& volta_;
    bool ehTerminal_;
    termios modoLinha_{};
    termios modoTecla_{};
    Modo modo_ = Modo::nenhum;
    int caractereFim_ = -1;
    int apagar_ = -1;
    int apagarLinha_ = -1;
    int fimDeLinha_ = -1;
    bool utf8_ = false;
    bool fim_ = false;
    std::string brutos_;     // read, not yet taken
    std::size_t inicio_ = 0;  // where the untaken bytes start
    bool crus_ = false;      // they were read in key mode, unedited
    std::string linha_;      // the guess's line: the stream's get area
};

struct Estado {
    Estado(CodificacaoTerminal codificacao, bool ehTerminal, int pausasPorMil, int aviso)
        : saida(codificacao), volta(saida, aviso), entrada(saida, volta, ehTerminal), pausasPorMil(pausasPorMil) {}

    SaidaTerminal saida;
    Volta volta;
    EntradaTerminal entrada;
    int pausasPorMil;
    bool tituloGuardado = false;
    timespec ultimoPrazo{};   // when the last dormir() was due to end
    std::streambuf* coutAnterior = nullptr;
    std::streambuf* cinAnterior = nullptr;
    int canal[2] = {-1, -1};  // the continue handler's request to draw again
    struct sigaction anteriores[NSIG] = {};
    bool tratado[NSIG] = {};
};

std::unique_ptr<Estado> estado;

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
}

void restaurarSinais(Estado& e) {
    for (int sinal = 1; sinal < NSIG; ++sinal)
        if (e.tratado[sinal]) sigaction(sinal, &e.anteriores[sinal], nullptr);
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

void semBloqueio(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
}

}  // namespace

Terminal::Terminal(int pausasPorMil) {
    // Nothing is changed in the terminal before everything needed to put it
    // back is ready: a stop or an end that comes meanwhile waits.
    SinaisBloqueados bloqueio;
    restauracao = Restauracao{};
    restauracao.ehTerminal = ::isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &restauracao.original) == 0;
    restauracao.emUso = restauracao.original;
    restauracao.sair.acrescentar(telaNormal);
    restauracao.sair.acrescentar("\x1b[?25h");  // the cursor is shown again, whatever happened
    restauracao.voltar.acrescentar(telaAlternativa);
    int canal[2] = {-1, -1};
    if (::pipe(canal) == 0) {
        semBloqueio(canal[0]);
        semBloqueio(canal[1]);
    }
    restauracao.avisoDeVolta = canal[1];
    estado = std::make_unique<Estado>(codificacaoDoAmbiente(), restauracao.ehTerminal, pausasPorMil, canal[0]);
    estado->canal[0] = canal[0];
    estado->canal[1] = canal[1];
    estado->coutAnterior = std::cout.rdbuf(&estado->saida);
    estado->cinAnterior = std::cin.rdbuf(&estado->entrada);
    instalarSinais(*estado);
    // The game runs on the terminal's alternate screen: the player's screen
    // and scrollback are left as they are.
    escreverTudo(telaAlternativa);
    estado->saida.limparTela();
    estado->entrada.entrarModoTecla();
}

Terminal::~Terminal() {
    estado->saida.descarregar();
    {
        SinaisBloqueados bloqueio;
        restauracao.restaurar();
        // What the player keeps, on the screen the game found.
        escreverTudo(estado->saida.textoMantido());
        restauracao.avisoDeVolta = -1;
        restaurarSinais(*estado);
        std::cout.rdbuf(estado->coutAnterior);
        std::cin.rdbuf(estado->cinAnterior);
        for (const int fd : estado->canal)
            if (fd >= 0) ::close(fd);
        estado.reset();
    }  // a stop or an end that came meanwhile takes effect now, on a terminal put back
}

void limparTela() {
    if (estado) estado->saida.limparTela();
}

void definirTitulo(const std::string& titulo) {
    if (!estado) return;
    std::string texto;
    filtrarTexto(titulo, PaginaDeCodigo::windows1252, CodificacaoTerminal::utf8, true, texto);
    const std::string sequencia = "\x1b]0;" + texto + "\x07";
    SinaisBloqueados bloqueio;
    if (!estado->tituloGuardado) {
        // xterm and its kin keep a stack of titles: the current one is saved
        // now, and given back by the same data that puts the terminal back.
        escreverTudo("\x1b[22;0t");
        restauracao.sair.acrescentar("\x1b[23;0t");
        estado->tituloGuardado = true;
    }
    restauracao.voltar = Sequencia{};
    restauracao.voltar.acrescentar(telaAlternativa);
    restauracao.voltar.acrescentar("\x1b[22;0t");
    restauracao.voltar.acrescentar(sequencia);  // a title too long is not set again after a stop
    estado->saida.escreverControle(sequencia);
}

void posicionarCursor(int x, int y) {
    if (!estado || x < 0 || y < 0) return;
    estado->saida.escreverControle("\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H");
}

TamanhoDaTela tamanhoDaTela() {
    winsize tamanho{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &tamanho) != 0 || tamanho.ws_col == 0 || tamanho.ws_row == 0) return {};
    return {tamanho.ws_col, tamanho.ws_row};
}

bool terminalUnicode() { return true; }
bool cursorMovel() { return true; }
void descartarEntrada() {}
void anunciarTela(Tela, int) {}
void definirRedesenho(std::function<void()>) {}

bool dormir(int ms) {
    if (!estado) return true;
    estado->saida.descarregar();
    if (ms <= 0 || estado->pausasPorMil <= 0) {
        estado->volta.atender();
        return true;
    }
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
        estado->volta.atender();
        clock_gettime(CLOCK_MONOTONIC, &agora);
        const long long resto = prazo - nanos(agora);
        if (resto <= 0) break;
        const timespec espera = deNanos(resto);
        nanosleep(&espera, nullptr);
    }
    estado->ultimoPrazo = deNanos(prazo);
    return true;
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

void selecionarLocalePortugues() {
    if (estado) estado->saida.definirPagina(PaginaDeCodigo::windows1252);
}

void manterDaquiEmDiante() {
    if (estado) estado->saida.manter(true);
}

void pararDeManter() {
    if (estado) estado->saida.manter(false);
}

std::optional<TeclaDecodificada> lerTeclaDoConsole() {
    if (!estado) return std::nullopt;
    return estado->entrada.lerTeclaInteira();
}

}  // namespace console

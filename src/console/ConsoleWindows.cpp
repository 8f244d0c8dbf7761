// The console services on Windows: the Win32 console API for the screen, the
// title and the code pages, the C runtime for the guess line and single keys.
// Nothing here relies on escape sequences: many consoles (wine's, older
// Windows) do not understand them.
//
// Input, and the order of keys typed ahead. The console keeps every key
// pressed in its own input buffer, in order, until a read takes it. The guess
// is read a line at a time, echoed and editable, into std::cin's buffer. A
// guess line is one answer: a single key (the pause, the menu) first drops
// what the guess left of its line, then comes from the console with _getch.
// So the keys typed after a line come to the game in the order they were
// typed. When standard input is not the console (a file, a pipe), the keys
// are read from that same input, after the guess's line: everything comes
// from one place, in order, and the rest of a guess line is dropped there too.

#include "console/Console.h"

#include "console/DecodificadorTeclas.h"
#include "console/FiltroSaida.h"
#include "console/TeclaDoConsole.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <conio.h>
#include <io.h>
#include <mmsystem.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <iostream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace console {
namespace {

// The console's code pages: the OEM one of Western Europe, whose byte 0xDB is
// the full block of the title banner, and the one of the program's texts.
constexpr UINT paginaOem = 850;
constexpr UINT paginaTexto = 1252;

// Above this much pending text, output goes out early: a screen is far smaller.
constexpr std::size_t limiteSaida = 64 * 1024;

// Consoles have limited how much one WriteConsole call may take.
constexpr DWORD maiorEscrita = 16 * 1024;
constexpr DWORD maiorLeitura = 16 * 1024;

// Back-to-back pauses closer than this to the previous deadline are chained
// to it; Windows' sleeps overshoot by up to a timer tick.
constexpr long long encadeamentoMs = 100;

bool ehConsole(HANDLE h) {
    DWORD modo;
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &modo);
}

// What puts the console back as it was. Filled in before the Ctrl-C handler
// is installed and not changed while it is; the handler runs on a thread of
// its own, and may still be running while the program ends.
struct Restauracao {
    HANDLE entrada = INVALID_HANDLE_VALUE;
    bool restaurarModo = false;
    DWORD modoEntrada = 0;
    HANDLE telaDoJogador = nullptr;  // the screen buffer to make active again; nullptr: left alone
    UINT paginaSaida = 0;            // 0: left alone
    bool restaurarTitulo = false;
    std::wstring titulo;

    void restaurar() const {
        if (telaDoJogador != nullptr) SetConsoleActiveScreenBuffer(telaDoJogador);
        if (paginaSaida != 0) SetConsoleOutputCP(paginaSaida);
        if (restaurarTitulo) SetConsoleTitleW(titulo.c_str());
        if (restaurarModo) SetConsoleMode(entrada, modoEntrada);
    }
};

// Never destroyed: a static would be, at the end of main, while the Ctrl-C
// handler may still be reading it.
Restauracao& restauracao = *new Restauracao;

// The console's title, when the program has a console; kept in UTF-16, so
// that it comes back whole whatever the code pages.
std::optional<std::wstring> tituloAtual() {
    std::wstring titulo(32 * 1024, L'\0');
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetConsoleTitleW(titulo.data(), static_cast<DWORD>(titulo.size()));
    if (n == 0 && GetLastError() != ERROR_SUCCESS) return std::nullopt;  // an empty title gives 0 with no error
    titulo.resize(std::wcslen(titulo.c_str()));
    return titulo;
}

// Text kept for the player's screen (manterDaquiEmDiante), as the program
// wrote it, with the page it was written in.
struct Trecho {
    PaginaDeCodigo pagina;
    std::string texto;
};

// std::cout's buffer: holds a whole screen, with the console operations in the
// order the game asked for them, and carries it all out in one go when the
// program is about to wait.
class SaidaConsole : public std::streambuf {
public:
    SaidaConsole(HANDLE saida, bool console) : saida_(saida), console_(console) {}

    // The screen buffer's size and window; false when the output is not the console.
    bool informacoes(CONSOLE_SCREEN_BUFFER_INFO& info) const {
        return console_ && GetConsoleScreenBufferInfo(saida_, &info);
    }

    void manter(bool sim) { manter_ = sim; }
    std::vector<Trecho> tirarMantido() { return std::move(mantido_); }

    PaginaDeCodigo pagina() const { return pagina_; }

    // From now on text is shown in `pagina`; what was written before keeps
    // the page it was written in.
    void definirPagina(PaginaDeCodigo pagina) {
        converter(true);
        pagina_ = pagina;
        Operacao op{Operacao::Tipo::pagina};
        op.pagina = pagina == PaginaDeCodigo::windows1252 ? paginaTexto : paginaOem;
        acrescentar(std::move(op));
    }

    void limpar() {
        converter(true);
        mantido_.clear();
        acrescentar(Operacao{Operacao::Tipo::limpar});
    }

    void posicionar(SHORT x, SHORT y) {
        converter(true);
        Operacao op{Operacao::Tipo::cursor};
        op.posicao = COORD{x, y};
        acrescentar(std::move(op));
    }

    void descarregar() {
        converter(true);
        for (const Operacao& op : operacoes_) executar(op);
        operacoes_.clear();
        tamanho_ = 0;
    }

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char caractere = traits_type::to_char_type(c);
            guardar(&caractere, 1);
            pendente_ += caractere;
            if (pendente_.size() + tamanho_ > limiteSaida) descarregar();
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override {
        guardar(s, static_cast<std::size_t>(n));
        pendente_.append(s, static_cast<std::size_t>(n));
        if (pendente_.size() + tamanho_ > limiteSaida) descarregar();
        return n;
    }

    // A line end flushes the stream, but the screen goes out whole before
    // the next wait (descarregar), not line by line.
    int sync() override { return 0; }

private:
    struct Operacao {
        enum class Tipo { texto, limpar, cursor, pagina } tipo;
        std::string bytes{};    // texto: ready for the console
        COORD posicao{0, 0};    // cursor
        UINT pagina = 0;        // pagina: the console's output code page
    };

    void guardar(const char* s, std::size_t n) {
        if (!manter_) return;
        if (mantido_.empty() || mantido_.back().pagina != pagina_) mantido_.push_back(Trecho{pagina_, {}});
        mantido_.back().texto.append(s, n);
    }

    // Only text reaches an output that is not the console.
    void acrescentar(Operacao op) {
        if (console_ || op.tipo == Operacao::Tipo::texto) operacoes_.push_back(std::move(op));
    }

    // Filters the pending text into the last text operation.
    void converter(bool fim) {
        if (pendente_.empty()) return;
        if (operacoes_.empty() || operacoes_.back().tipo != Operacao::Tipo::texto)
            acrescentar(Operacao{Operacao::Tipo::texto});
        std::string& destino = operacoes_.back().bytes;
        const std::size_t antes = destino.size();
        const std::size_t usados = filtrarTexto(pendente_, pagina_, CodificacaoTerminal::mesmaPagina, fim, destino);
        pendente_.erase(0, usados);
        tamanho_ += destino.size() - antes;
    }

    void executar(const Operacao& op) {
        switch (op.tipo) {
            case Operacao::Tipo::texto: escrever(op.bytes); break;
            case Operacao::Tipo::limpar: limparConsole(); break;
            case Operacao::Tipo::cursor: posicionarNaJanela(op.posicao); break;
            case Operacao::Tipo::pagina: SetConsoleOutputCP(op.pagina); break;
        }
    }

    void escrever(const std::string& bytes) {
        const char* dados = bytes.data();
        std::size_t restantes = bytes.size();
        while (restantes > 0) {
            const DWORD parte = static_cast<DWORD>(std::min<std::size_t>(restantes, maiorEscrita));
            DWORD escritos = 0;
            const BOOL ok = console_ ? WriteConsoleA(saida_, dados, parte, &escritos, nullptr)
                                     : WriteFile(saida_, dados, parte, &escritos, nullptr);
            if (!ok || escritos == 0) return;  // the output is gone; nothing more can be shown
            dados += escritos;
            restantes -= escritos;
        }
    }

    // Blanks the rows that the window shows, in the current colours, and puts
    // the cursor at the window's top left. What scrolled off above them is
    // left alone. On the game's own screen buffer, the window is all of it.
    void limparConsole() {
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (!GetConsoleScreenBufferInfo(saida_, &info)) return;
        const SHORT linhas = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
        const DWORD celulas = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(linhas);
        const COORD origem{0, info.srWindow.Top};
        DWORD feitas;
        FillConsoleOutputCharacterA(saida_, ' ', celulas, origem, &feitas);
        FillConsoleOutputAttribute(saida_, info.wAttributes, celulas, origem, &feitas);
        SetConsoleCursorPosition(saida_, origem);
    }

    // Rows count from the window's top row, as a clear leaves it. A move the
    // console refuses is ignored.
    void posicionarNaJanela(COORD posicao) {
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (!GetConsoleScreenBufferInfo(saida_, &info)) return;
        if (posicao.Y > SHRT_MAX - info.srWindow.Top) return;
        SetConsoleCursorPosition(saida_, COORD{posicao.X, static_cast<SHORT>(info.srWindow.Top + posicao.Y)});
    }

    HANDLE saida_;
    bool console_;
    PaginaDeCodigo pagina_ = PaginaDeCodigo::oem850;
    std::string pendente_;              // text not yet filtered
    std::vector<Operacao> operacoes_;   // ready to be carried out
    std::size_t tamanho_ = 0;           // bytes of text in operacoes_
    bool manter_ = false;
    std::vector<Trecho> mantido_;
};

// Writes the kept text on `tela` as it was shown on the game's screen: the
// same output filter, the same code pages.
void reescrever(HANDLE tela, const std::vector<Trecho>& trechos) {
    SaidaConsole saida(tela, true);
    for (const Trecho& trecho : trechos) {
        saida.definirPagina(trecho.pagina);
        saida.sputn(trecho.texto.data(), static_cast<std::streamsize>(trecho.texto.size()));
    }
    saida.descarregar();
}

// The game's own screen buffer: the size of the player's window, as a
// terminal's alternate screen is, in the player's colours. What the game
// draws and clears never reaches the player's screen or its scrollback.
// nullptr if the console cannot make one.
HANDLE criarTelaDoJogo(HANDLE jogador) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(jogador, &info)) return nullptr;
    const HANDLE tela = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (tela == INVALID_HANDLE_VALUE) return nullptr;
    const COORD tamanho{static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
                        static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
    const SMALL_RECT janela{0, 0, static_cast<SHORT>(tamanho.X - 1), static_cast<SHORT>(tamanho.Y - 1)};
    // A window may not reach past its buffer: whichever of the two is in the
    // way of the other goes first.
    if (!SetConsoleScreenBufferSize(tela, tamanho)) {
        SetConsoleWindowInfo(tela, TRUE, &janela);
        SetConsoleScreenBufferSize(tela, tamanho);
    }
    SetConsoleWindowInfo(tela, TRUE, &janela);
    SetConsoleTextAttribute(tela, info.wAttributes);
    CONSOLE_CURSOR_INFO cursor;
    if (GetConsoleCursorInfo(jogador, &cursor)) SetConsoleCursorInfo(tela, &cursor);
    return tela;
}

// A special key's own code as the console reads it (behind 0 or 224).
TeclaDecodificada teclaEspecialDoConsole(int codigo) {
    switch (codigo) {
        case 72: return {Tecla::cima, 2};
        case 80: return {Tecla::baixo, 2};
        case 75: return {Tecla::esquerda, 2};
        case 77: return {Tecla::direita, 2};
        default: return {Tecla::outra, 2};
    }
}

[[noreturn]] void interromper() {
    restauracao.restaurar();
    ExitProcess(STATUS_CONTROL_C_EXIT);
}

// std::cin's buffer, shared with the single-key reads. Lines come as the C
// runtime's text mode gives them, CR LF turned into LF, and the input ends at
// Ctrl-Z, as every console program on Windows does. The get area holds one
// line at a time, the guess's; bytes read past it (a file or a pipe brings
// many lines at once) wait behind it, in order. A key read drops what the
// guess left of its line (a guess line is one answer), then takes the bytes
// waiting behind it, then, at the console, the keys pressed since.
class EntradaConsole : public std::streambuf {
public:
    EntradaConsole(SaidaConsole& saida, HANDLE entrada, bool console)
        : saida_(saida), entrada_(entrada), console_(console) {
        setg(dados_.data(), dados_.data(), dados_.data());
    }

    // The next whole key press, or nullopt once input has ended.
    std::optional<TeclaDecodificada> lerTeclaInteira() {
        descartarLinha();
        for (;;) {
            const std::string_view disponivel = pendentes();
            if (!disponivel.empty()) {
                // A sequence that fills the whole buffer is cut short, as when
                // nothing more comes: its bytes are keys of their own.
                const bool cheio = disponivel.size() >= dados_.size();
                const bool completo = console_ || fim_ || cheio;
                if (auto tecla = decodificarTecla(disponivel, completo)) {
                    char* const seguinte = egptr() + tecla->consumidos;
                    setg(seguinte, seguinte, seguinte);
                    return tecla;
                }
            } else if (fim_) {
                return std::nullopt;
            } else if (console_) {
                saida_.descarregar();
                return lerDoConsole();
            }
            saida_.descarregar();
            lerMais();  // at the end of input, what is left is decoded as complete
        }
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (pendentes().empty()) {
            saida_.descarregar();
            if (!lerMais()) return traits_type::eof();
        }
        tomarLinha();
        return traits_type::to_int_type(*gptr());
    }

private:
    // The bytes read and waiting behind the guess's line.
    std::string_view pendentes() const {
        return std::string_view(egptr(), static_cast<std::size_t>(dados_.data() + fimDosDados_ - egptr()));
    }

    // Makes the next line waiting, with its line end, the get area; all that
    // waits when no line end has come yet. The get area must be empty.
    void tomarLinha() {
        const std::string_view disponivel = pendentes();
        const std::size_t fim = disponivel.find('\n');
        const std::size_t n = fim == std::string_view::npos ? disponivel.size() : fim + 1;
        char* const inicio = egptr();
        setg(inicio, inicio, inicio + n);
    }

    // What the guess left of its line is no key. A line typed at the console
    // that was longer than one read is dropped to its end, which the console
    // holds for the next read; a file or a pipe is not read ahead for it.
    void descartarLinha() {
        setg(egptr(), egptr(), egptr());
        while (linhaAberta_ && pendentes().empty() && lerMais()) {
            const std::string_view lido = pendentes();
            const std::size_t fim = lido.find('\n');
            char* const seguinte = egptr() + (fim == std::string_view::npos ? lido.size() : fim + 1);
            setg(seguinte, seguinte, seguinte);
        }
    }

    // One key from the console, unechoed.
    std::optional<TeclaDecodificada> lerDoConsole() {
        const int codigo = _getch();
        // A lone 0 or 224 may be a character of the input code page; a special
        // key has its second code already waiting.
        if ((codigo == 0 || codigo == 224) && _kbhit()) return teclaEspecialDoConsole(_getch());
        switch (codigo) {
            case 3: interromper();  // Ctrl-C does not reach _getch as a signal
            case 26:                // Ctrl-Z, the console's end of input
            case EOF:
                fim_ = true;
                return std::nullopt;
            default: return decodificarTecla(std::string(1, static_cast<char>(codigo)), true);
        }
    }

    // Appends what the next read brings to the bytes waiting, which move to
    // the start of the buffer; the get area must be empty. False at end of
    // input.
    bool lerMais() {
        if (fim_) return false;
        const std::string_view espera = pendentes();
        std::copy(espera.begin(), espera.end(), dados_.data());
        char* const destino = dados_.data() + espera.size();
        const std::size_t espaco = dados_.size() - espera.size();
        const std::size_t n = espaco == 0 ? 0 : console_ ? lerLinhaDoConsole(destino, espaco) : lerDaEntrada(destino, espaco);
        setg(dados_.data(), dados_.data(), dados_.data());
        fimDosDados_ = espera.size() + n;
        if (n == 0) {
            fim_ = true;
            return false;
        }
        return true;
    }

    // A file or a pipe, through the C runtime's text mode; 0 at its end.
    static std::size_t lerDaEntrada(char* destino, std::size_t espaco) {
        const int n = _read(0, destino, static_cast<unsigned>(std::min<std::size_t>(espaco, INT_MAX)));
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }

    // The next piece of a line typed at the console, echoed and editable,
    // with its line end as LF; 0 at the end of input: Ctrl-Z at the start of
    // the line, or a console that is gone.
    std::size_t lerLinhaDoConsole(char* destino, std::size_t espaco) {
        DWORD lidos = 0;
        const DWORD pedidos = static_cast<DWORD>(std::min<std::size_t>(espaco, maiorLeitura));
        if (!ReadConsoleA(entrada_, destino, pedidos, &lidos, nullptr)) return 0;
        // A line always brings at least its line end: a read that comes back
        // empty was cut short by Ctrl-C or Ctrl-Break. That is the interrupt,
        // not the end of input, whether or not the console's handler has run.
        if (lidos == 0) interromper();
        if (destino[0] == '\x1a') return 0;
        char* const fim = std::remove(destino, destino + lidos, '\r');  // a console line ends in CR LF
        linhaAberta_ = std::find(destino, fim, '\n') == fim;  // its end comes with the next read
        return static_cast<std::size_t>(fim - destino);
    }

    SaidaConsole& saida_;
    HANDLE entrada_;
    bool console_;
    bool fim_ = false;
    bool linhaAberta_ = false;  // the last line read from the console has not ended
    std::string dados_ = std::string(4096, '\0');
    std::size_t fimDosDados_ = 0;  // the end of the bytes read; the get area lies before it
};

struct Estado {
    Estado(HANDLE saidaPadrao, bool saidaConsole, HANDLE entradaPadrao, bool entradaConsole, int pausasPorMil)
        : saida(saidaPadrao, saidaConsole), entrada(saida, entradaPadrao, entradaConsole), pausasPorMil(pausasPorMil) {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        frequencia = f.QuadPart;
    }

    SaidaConsole saida;
    EntradaConsole entrada;
    int pausasPorMil;
    long long frequencia = 1;    // performance counter ticks per second
    long long ultimoPrazo = -1;  // when the last dormir() was due to end, in ticks
    HANDLE telaDoJogo = nullptr;  // the game's own screen buffer, while it is active
    std::streambuf* coutAnterior = nullptr;
    std::streambuf* cinAnterior = nullptr;
};

std::unique_ptr<Estado> estado;

// Ctrl-C, Ctrl-Break, the window closed: put the console back, then let the
// default handler end the process.
BOOL WINAPI aoControle(DWORD) {
    restauracao.restaurar();
    return FALSE;
}

long long agora() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

}  // namespace

Terminal::Terminal(int pausasPorMil) {
    const HANDLE entrada = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE saida = GetStdHandle(STD_OUTPUT_HANDLE);
    const bool entradaConsole = ehConsole(entrada);
    const bool saidaConsole = ehConsole(saida);

    restauracao = Restauracao{};
    restauracao.entrada = entrada;
    if (entradaConsole && GetConsoleMode(entrada, &restauracao.modoEntrada)) {
        // The guess is typed as a console line: echoed, editable, Ctrl-C as a signal.
        restauracao.restaurarModo = true;
        const DWORD modo = (restauracao.modoEntrada | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT) &
                           ~static_cast<DWORD>(ENABLE_VIRTUAL_TERMINAL_INPUT);
        SetConsoleMode(entrada, modo);
    }
    HANDLE telaDoJogo = nullptr;
    if (saidaConsole) {
        restauracao.paginaSaida = GetConsoleOutputCP();
        // The screen buffer the player sees now. Not the standard output's
        // handle: on some consoles (wine's) that one writes to whichever
        // buffer is active, and could not make the player's active again.
        // Never closed: the Ctrl-C handler may use it until the program ends.
        const HANDLE jogador = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, 0, nullptr);
        if (jogador != INVALID_HANDLE_VALUE) {
            telaDoJogo = criarTelaDoJogo(jogador);
            if (telaDoJogo != nullptr) restauracao.telaDoJogador = jogador;
            else CloseHandle(jogador);
        }
    }
    if (auto titulo = tituloAtual()) {
        restauracao.restaurarTitulo = true;
        restauracao.titulo = std::move(*titulo);
    }
    SetConsoleCtrlHandler(aoControle, TRUE);

    // The game plays on its own screen from here on; the player's comes back
    // on every way out.
    if (telaDoJogo != nullptr) SetConsoleActiveScreenBuffer(telaDoJogo);
    // Until the locale is selected, bytes show as the OEM code page shows them.
    if (saidaConsole) SetConsoleOutputCP(paginaOem);
    timeBeginPeriod(1);  // the banner's pauses are a few milliseconds each

    estado = std::make_unique<Estado>(telaDoJogo != nullptr ? telaDoJogo : saida, saidaConsole, entrada,
                                      entradaConsole, pausasPorMil);
    estado->telaDoJogo = telaDoJogo;
    estado->coutAnterior = std::cout.rdbuf(&estado->saida);
    estado->cinAnterior = std::cin.rdbuf(&estado->entrada);
}

Terminal::~Terminal() {
    estado->saida.descarregar();
    std::cout.rdbuf(estado->coutAnterior);
    std::cin.rdbuf(estado->cinAnterior);
    const std::vector<Trecho> mantido = estado->saida.tirarMantido();
    const HANDLE telaDoJogo = estado->telaDoJogo;
    estado.reset();
    timeEndPeriod(1);
    if (telaDoJogo != nullptr) {
        // Back on the player's screen, as it was, what the player should
        // keep is written again below what was there.
        SetConsoleActiveScreenBuffer(restauracao.telaDoJogador);
        reescrever(restauracao.telaDoJogador, mantido);
    }
    restauracao.restaurar();
    SetConsoleCtrlHandler(aoControle, FALSE);
    if (telaDoJogo != nullptr) CloseHandle(telaDoJogo);
}

void limparTela() {
    if (estado) estado->saida.limpar();
}

void definirTitulo(const std::string& titulo) {
    std::string texto;
    filtrarTexto(titulo, PaginaDeCodigo::windows1252, CodificacaoTerminal::mesmaPagina, true, texto);
    SetConsoleTitleA(texto.c_str());
}

void posicionarCursor(int x, int y) {
    if (!estado || x < 0 || y < 0 || x > SHRT_MAX || y > SHRT_MAX) return;
    estado->saida.posicionar(static_cast<SHORT>(x), static_cast<SHORT>(y));
}

bool dormir(int ms) {
    if (!estado) return true;
    estado->saida.descarregar();
    if (ms <= 0 || estado->pausasPorMil <= 0) return true;
    const long long f = estado->frequencia;
    const long long duracao = static_cast<long long>(ms) * estado->pausasPorMil * f / 1000000LL;
    const long long inicio = agora();
    // Back-to-back pauses are chained from the previous deadline, so the time
    // spent writing between them, and each sleep's overshoot, do not add up
    // over the banner's 616 cells.
    const long long anterior = estado->ultimoPrazo;
    const bool encadear = anterior >= 0 && inicio - anterior < encadeamentoMs * f / 1000;
    const long long prazo = (encadear ? anterior : inicio) + duracao;
    for (long long t = inicio; t < prazo; t = agora())
        Sleep(static_cast<DWORD>(((prazo - t) * 1000 + f - 1) / f));
    estado->ultimoPrazo = prazo;
    return true;
}

std::filesystem::path caminhoDoPrograma(const char*) {
    std::wstring caminho(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, caminho.data(), static_cast<DWORD>(caminho.size()));
        if (n == 0) return {};
        if (n < caminho.size()) {
            caminho.resize(n);
            return std::filesystem::path(caminho);
        }
        caminho.resize(caminho.size() * 2);
    }
}

void selecionarLocalePortugues() {
    std::setlocale(LC_ALL, "Portuguese");
    if (estado && estado->saida.pagina() != PaginaDeCodigo::windows1252)
        estado->saida.definirPagina(PaginaDeCodigo::windows1252);
}

std::optional<TeclaDecodificada> lerTeclaDoConsole() {
    if (!estado) return std::nullopt;
    return estado->entrada.lerTeclaInteira();
}

TamanhoDaTela tamanhoDaTela() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!estado || !estado->saida.informacoes(info)) return {};
    return {info.srWindow.Right - info.srWindow.Left + 1, info.srWindow.Bottom - info.srWindow.Top + 1};
}

bool terminalUnicode() { return false; }
bool cursorMovel() { return true; }
void descartarEntrada() {}
void anunciarTela(Tela, int) {}
void definirRedesenho(std::function<void()>) {}

void manterDaquiEmDiante() {
    if (estado) estado->saida.manter(true);
}

void pararDeManter() {
    if (estado) estado->saida.manter(false);
}

}  // namespace console

// The console on Windows: the Win32 console API for the screen buffers, the
// title, the key events and the window's size. Text reaches the console
// through its wide-character output, so box drawing and every accent show
// whatever the code pages; the few escape sequences the core writes (clear,
// cursor position) are carried out here as console calls, since many
// consoles (wine's, older Windows) do not understand them. When standard
// input or output is not the console (a pipe, a file), bytes pass as they
// are, in the program's code page.

#include "console/Console.h"

#include "console/NucleoConsole.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <io.h>
#include <mmsystem.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>

namespace console {
namespace {

// Consoles have limited how much one WriteConsole call may take.
constexpr std::size_t maiorEscrita = 8 * 1024;

bool ehConsole(HANDLE h) {
    DWORD modo;
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &modo);
}

std::wstring paraUtf16(std::string_view texto) {
    if (texto.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0);
    std::wstring largo(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), largo.data(), n);
    return largo;
}

void acrescentarUtf8(wchar_t c, std::string& destino) {
    char bytes[4];
    const int n = WideCharToMultiByte(CP_UTF8, 0, &c, 1, bytes, sizeof bytes, nullptr, nullptr);
    destino.append(bytes, static_cast<std::size_t>(std::max(n, 0)));
}

// What puts the console back as it was. Filled in before the Ctrl-C handler
// is installed and not changed while it is; the handler runs on a thread of
// its own, and may still be running while the program ends.
struct Restauracao {
    HANDLE entrada = INVALID_HANDLE_VALUE;
    bool restaurarModo = false;
    DWORD modoEntrada = 0;
    HANDLE telaDoJogador = nullptr;  // the screen buffer to make active again; nullptr: left alone
    bool restaurarTitulo = false;
    std::wstring titulo;

    void restaurar() const {
        if (telaDoJogador != nullptr) SetConsoleActiveScreenBuffer(telaDoJogador);
        if (restaurarTitulo) SetConsoleTitleW(titulo.c_str());
        if (restaurarModo) SetConsoleMode(entrada, modoEntrada);
    }
};

// Never destroyed: a static would be, at the end of main, while the Ctrl-C
// handler may still be reading it.
Restauracao& restauracao = *new Restauracao;

// The console's title, kept in UTF-16 so that it comes back whole.
std::optional<std::wstring> tituloAtual() {
    std::wstring titulo(32 * 1024, L'\0');
    SetLastError(ERROR_SUCCESS);
    const DWORD n = GetConsoleTitleW(titulo.data(), static_cast<DWORD>(titulo.size()));
    if (n == 0 && GetLastError() != ERROR_SUCCESS) return std::nullopt;  // an empty title gives 0 with no error
    titulo.resize(std::wcslen(titulo.c_str()));
    return titulo;
}

[[noreturn]] void interromper() {
    restauracao.restaurar();
    ExitProcess(STATUS_CONTROL_C_EXIT);
}

// Ctrl-C, Ctrl-Break, the window closed: put the console back and end, as
// the default handler would.
BOOL WINAPI aoControle(DWORD) { interromper(); }

// The bytes a terminal sends for the special keys, which the core decodes.
const char* sequenciaDaTecla(WORD tecla) {
    switch (tecla) {
        case VK_UP: return "\x1b[A";
        case VK_DOWN: return "\x1b[B";
        case VK_RIGHT: return "\x1b[C";
        case VK_LEFT: return "\x1b[D";
        case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL:
        case VK_LWIN: case VK_RWIN: return "";  // modifiers are no keys of their own
        default: return "\x1b[29~";  // a key the game does not tell apart
    }
}

long long agora() {
    static const long long frequencia = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<long long>(static_cast<double>(t.QuadPart) * 1e9 / static_cast<double>(frequencia));
}

class PlataformaWindows : public Plataforma {
public:
    PlataformaWindows(HANDLE saida, bool saidaConsole, HANDLE entrada, bool entradaConsole)
        : saida_(saida), saidaConsole_(saidaConsole), entrada_(entrada), entradaConsole_(entradaConsole) {}

    // Text, and the core's clear and cursor moves; only text reaches an
    // output that is not the console.
    void escrever(std::string_view bytes) override {
        while (!bytes.empty()) {
            const std::size_t esc = bytes.find('\x1b');
            escreverTexto(bytes.substr(0, esc));
            if (esc == std::string_view::npos) return;
            std::size_t fim = esc + 2;
            while (fim < bytes.size() && ((bytes[fim] >= '0' && bytes[fim] <= '9') || bytes[fim] == ';')) ++fim;
            if (fim >= bytes.size()) return;
            if (saidaConsole_) executar(bytes.substr(esc + 2, fim - esc - 2), bytes[fim]);
            bytes.remove_prefix(fim + 1);
        }
    }

    Evento esperar(std::string& destino, int esperaMs, bool comEntrada) override {
        if (!comEntrada || !entradaConsole_) {
            if (comEntrada) return lerDaEntrada(destino);
            if (esperaMs > 0) Sleep(static_cast<DWORD>(esperaMs));
            return Evento::tempo;
        }
        const long long prazo = agora() + static_cast<long long>(esperaMs) * 1'000'000LL;
        for (;;) {
            const long long resto = esperaMs < 0 ? -1 : std::max(0LL, (prazo - agora()) / 1'000'000LL);
            if (WaitForSingleObject(entrada_, resto < 0 ? INFINITE : static_cast<DWORD>(resto)) != WAIT_OBJECT_0)
                return Evento::tempo;
            INPUT_RECORD eventos[64];
            DWORD lidos = 0;
            if (!ReadConsoleInputW(entrada_, eventos, 64, &lidos)) return Evento::fim;
            bool redesenhar = false;
            const std::size_t antes = destino.size();
            for (DWORD i = 0; i < lidos; ++i) {
                if (eventos[i].EventType == WINDOW_BUFFER_SIZE_EVENT) redesenhar = true;
                if (eventos[i].EventType == KEY_EVENT) tecla(eventos[i].Event.KeyEvent, destino);
            }
            if (destino.size() > antes) return Evento::dados;
            if (redesenhar) return Evento::redesenhar;
        }
    }

    long long agoraNs() override { return agora(); }

    TamanhoDaTela tamanho() override {
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (!saidaConsole_ || !GetConsoleScreenBufferInfo(saida_, &info)) return {};
        return {info.srWindow.Right - info.srWindow.Left + 1, info.srWindow.Bottom - info.srWindow.Top + 1};
    }

    std::string definirTitulo(const std::string& titulo) override {
        SetConsoleTitleW(paraUtf16(titulo).c_str());
        return {};
    }

    // Back on the player's screen buffer, as it was; what the core writes
    // from here on goes below what was there.
    bool restaurar() override {
        const bool telaPropria = restauracao.telaDoJogador != nullptr;
        if (telaPropria) {
            SetConsoleActiveScreenBuffer(restauracao.telaDoJogador);
            saida_ = restauracao.telaDoJogador;
        }
        restauracao.restaurar();
        return telaPropria;
    }

private:
    void escreverTexto(std::string_view texto) {
        if (!saidaConsole_) {
            DWORD escritos = 0;
            while (!texto.empty() && WriteFile(saida_, texto.data(), static_cast<DWORD>(texto.size()), &escritos,
                                               nullptr) && escritos > 0)
                texto.remove_prefix(escritos);
            return;
        }
        const std::wstring largo = paraUtf16(texto);
        for (std::size_t i = 0; i < largo.size();) {
            DWORD escritos = 0;
            const DWORD parte = static_cast<DWORD>(std::min(largo.size() - i, maiorEscrita));
            if (!WriteConsoleW(saida_, largo.data() + i, parte, &escritos, nullptr) || escritos == 0) return;
            i += escritos;
        }
    }

    // ESC [ 2 J clears the window's rows and puts the cursor at its top left
    // (what scrolled off above is left alone); ESC [ row ; column H moves the
    // cursor, rows counted from the window's top row. A move the console
    // refuses is ignored.
    void executar(std::string_view parametros, char final) {
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (!GetConsoleScreenBufferInfo(saida_, &info)) return;
        if (final == 'J') {
            const SHORT linhas = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
            const DWORD celulas = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(linhas);
            const COORD origem{0, info.srWindow.Top};
            DWORD feitas;
            FillConsoleOutputCharacterW(saida_, L' ', celulas, origem, &feitas);
            FillConsoleOutputAttribute(saida_, info.wAttributes, celulas, origem, &feitas);
            SetConsoleCursorPosition(saida_, origem);
        } else if (final == 'H') {
            const std::size_t ponto = parametros.find(';');
            const long linha = ponto == std::string_view::npos ? 1 : std::strtol(std::string(parametros.substr(0, ponto)).c_str(), nullptr, 10);
            const long coluna = ponto == std::string_view::npos ? 1 : std::strtol(std::string(parametros.substr(ponto + 1)).c_str(), nullptr, 10);
            if (linha < 1 || coluna < 1 || coluna > SHRT_MAX || linha - 1 > SHRT_MAX - info.srWindow.Top) return;
            SetConsoleCursorPosition(saida_, COORD{static_cast<SHORT>(coluna - 1),
                                                   static_cast<SHORT>(info.srWindow.Top + linha - 1)});
        }
    }

    // A key pressed at the console, as the bytes a terminal would send.
    void tecla(const KEY_EVENT_RECORD& k, std::string& destino) {
        const wchar_t c = k.uChar.UnicodeChar;
        if (!teclas_.digitada({k.bKeyDown != FALSE, k.wVirtualKeyCode, static_cast<char32_t>(c)})) return;
        if (c == 3) interromper();  // Ctrl-C, where the console gives it as a key
        std::string bytes;
        if (c >= 0xD800 && c <= 0xDBFF) {
            alto_ = c;  // the first half of a character outside the BMP
            return;
        }
        if (c >= 0xDC00 && c <= 0xDFFF && alto_ != 0) {
            const wchar_t par[2] = {alto_, c};
            char utf8[8];
            const int n = WideCharToMultiByte(CP_UTF8, 0, par, 2, utf8, sizeof utf8, nullptr, nullptr);
            bytes.assign(utf8, static_cast<std::size_t>(std::max(n, 0)));
        } else if (c != 0) {
            acrescentarUtf8(c, bytes);
        } else {
            bytes = sequenciaDaTecla(k.wVirtualKeyCode);
        }
        alto_ = 0;
        const WORD vezes = k.bKeyDown ? std::max<WORD>(k.wRepeatCount, 1) : 1;
        for (WORD i = 0; i < vezes; ++i) destino += bytes;
    }

    // A file or a pipe, through the C runtime's text mode: CR LF comes as
    // LF, and Ctrl-Z ends the input, as on every console program on Windows.
    Evento lerDaEntrada(std::string& destino) {
        char bloco[4096];
        const int n = _read(0, bloco, sizeof bloco);
        if (n <= 0) return Evento::fim;
        destino.append(bloco, static_cast<std::size_t>(n));
        return Evento::dados;
    }

    HANDLE saida_;
    bool saidaConsole_;
    HANDLE entrada_;
    bool entradaConsole_;
    wchar_t alto_ = 0;
    TeclasDoConsole teclas_;
};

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

// The console: UTF-8 through the wide-character output, keys edited by the
// core, Ctrl-Z the end of input. A file or a pipe: the program's code page.
Capacidades capacidadesDoConsole(bool saidaConsole, bool entradaConsole, int pausasPorMil) {
    Capacidades c;
    c.codificacao = saidaConsole ? CodificacaoTerminal::utf8 : CodificacaoTerminal::mesmaPagina;
    c.entradaTerminal = entradaConsole;
    c.limpar = "\x1b[2J";
    c.controles.fim = 0x1A;
    c.pausasPorMil = pausasPorMil;
    return c;
}

struct Estado {
    std::unique_ptr<PlataformaWindows> plataforma;
    std::unique_ptr<Nucleo> nucleo;
    HANDLE telaDoJogo = nullptr;  // the game's own screen buffer, while it is active
};

std::unique_ptr<Estado> estado;

}  // namespace

Terminal::Terminal(int pausasPorMil) {
    const HANDLE entrada = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE saida = GetStdHandle(STD_OUTPUT_HANDLE);
    const bool entradaConsole = ehConsole(entrada);
    const bool saidaConsole = ehConsole(saida);

    restauracao = Restauracao{};
    restauracao.entrada = entrada;
    if (entradaConsole && GetConsoleMode(entrada, &restauracao.modoEntrada)) {
        // Keys come one by one, unechoed, with the window's size changes;
        // the core edits and echoes the guess's line. Ctrl-C stays a signal.
        restauracao.restaurarModo = true;
        const DWORD modo = (restauracao.modoEntrada | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT) &
                           ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
        SetConsoleMode(entrada, modo);
    }
    HANDLE telaDoJogo = nullptr;
    if (saidaConsole) {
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
    timeBeginPeriod(1);  // the banner's pauses are a few milliseconds each

    estado = std::make_unique<Estado>();
    estado->telaDoJogo = telaDoJogo;
    estado->plataforma = std::make_unique<PlataformaWindows>(telaDoJogo != nullptr ? telaDoJogo : saida, saidaConsole,
                                                             entrada, entradaConsole);
    estado->nucleo =
        std::make_unique<Nucleo>(*estado->plataforma, capacidadesDoConsole(saidaConsole, entradaConsole, pausasPorMil));
}

Terminal::~Terminal() {
    estado->nucleo->encerrar();
    estado->nucleo.reset();
    timeEndPeriod(1);
    SetConsoleCtrlHandler(aoControle, FALSE);
    if (estado->telaDoJogo != nullptr) CloseHandle(estado->telaDoJogo);
    estado.reset();
}

// Before the Terminal is up the console shows its usual OEM code page (850).
// Windows gives a program a handle for each standard stream, if any.
void guardarDescritoresPadrao() {}

int escreverSemTerminal(std::ostream& saida, const std::string& texto) {
    std::string utf8;
    filtrarTexto(texto, PaginaDeCodigo::windows1252, CodificacaoTerminal::utf8, true, utf8);
    std::string oem;
    filtrarTexto(utf8, PaginaDeCodigo::oem850, CodificacaoTerminal::mesmaPagina, true, oem);
    errno = 0;
    saida << oem << std::flush;
    if (saida) return 0;
    return errno != 0 ? errno : EIO;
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

}  // namespace console

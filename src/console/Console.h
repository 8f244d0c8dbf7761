#ifndef FORCA_CONSOLE_H
#define FORCA_CONSOLE_H

// The console services the game uses. Each platform implements them in one
// source file of this folder (ConsolePosix.cpp, ConsoleWindows.cpp,
// ConsoleWeb.cpp).
//
// Text goes to std::cout as single-byte Windows-1252 strings; the layer shows
// it as the terminal expects. Guesses are read from std::cin; single keys with
// lerTecla(). Both take bytes from the same input buffer, in order.

#include <filesystem>
#include <string>

namespace console {

// Owns the terminal while the program runs: installs the output filter and
// the input buffer on std::cout and std::cin, gives the game a screen of its
// own, and puts the terminal back as it was (modes, cursor, screen, title,
// code page) when destroyed, when the program is ended by a signal, and while
// it is stopped; the game's mode and screen come back when it goes on.
// Create exactly one, first thing in main.
class Terminal {
public:
    // `pausasPorMil` scales every dormir(): 1000 is real time, 0 skips pauses
    // (a test-only build uses it to skip the banner's wait).
    explicit Terminal(int pausasPorMil = 1000);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
};

// Key codes returned by lerTecla(), as the game expects them: an arrow or
// other special key arrives as a prefix code followed by its own code.
constexpr int teclaPrefixo = 224;
constexpr int teclaPrefixoFuncao = 0;
constexpr int teclaCima = 72;
constexpr int teclaBaixo = 80;
constexpr int teclaEsquerda = 75;
constexpr int teclaDireita = 77;
constexpr int teclaEnter = 13;
constexpr int teclaEsc = 27;
constexpr int fimDaEntrada = -1;

// Clears the screen and puts the cursor at the top left. The game has a
// screen of its own while it runs; the player's screen and scrollback are
// never cleared.
void limparTela();

// Shows the "press any key" prompt and waits for one key, unechoed.
// Returns false when input has ended.
bool pausar();

// Sets the window title; the old one comes back when the Terminal goes.
void definirTitulo(const std::string& titulo);

// Moves the output cursor to column x, row y (0-based). A move that the
// terminal refuses or clamps is ignored.
void posicionarCursor(int x, int y);

// Shows what was written, then waits `ms` milliseconds.
void dormir(int ms);

// Selects the Portuguese locale: from now on the program's bytes are shown as
// Windows-1252 text (before it, as the console's OEM code page shows them).
void selecionarLocalePortugues();

// What is written from here on is also kept for the player: when the game
// leaves its own screen at the end, it is written again on the player's
// screen (the farewell phrase, an error that ends the game). Keeping stops
// at the next pause, whose prompt is not kept; clearing the screen forgets
// what was kept.
void manterDaquiEmDiante();

// Whether the window shows at least `colunas` columns and `linhas` rows;
// true when its size cannot be told.
bool telaComporta(int colunas, int linhas);

// The window's size in character cells; {0, 0} when it cannot be told
// (output is not a terminal). Callers treat an unknown size as 80 x 24.
struct TamanhoDaTela {
    int colunas = 0;
    int linhas = 0;
};
TamanhoDaTela tamanhoDaTela();

// Whether the terminal shows characters that Windows-1252 lacks, such as box
// drawing (UTF-8 terminals, the web page). Text written through std::cout as
// valid UTF-8 reaches such a terminal unchanged.
bool terminalUnicode();

// The running program's own file, as the system knows it; `argv0` where it
// cannot tell (found only when it names a folder); empty when neither does.
// Needs no Terminal.
std::filesystem::path caminhoDoPrograma(const char* argv0);

// Blocks until a key arrives and returns its next code (see above), unechoed;
// fimDaEntrada once input has ended.
int lerTecla();

}  // namespace console

#endif

#ifndef FORCA_CONSOLE_H
#define FORCA_CONSOLE_H

// The console services the game uses: the game's only view of the console.
// One core (NucleoConsole) holds their rules; each platform gives it bytes in
// and out in one source file of this folder (ConsolePosix.cpp,
// ConsoleWindows.cpp, ConsoleWeb.cpp).
//
// Text goes to std::cout as single-byte Windows-1252 strings; the layer shows
// it as the terminal expects. Guesses are read from std::cin, a whole line at
// a time; single keys with lerTecla(). Both take bytes from the same input
// buffer, in order.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace console {

// First thing in main: a standard descriptor (input, output or error)
// closed when the program started is opened on the null device, so that no
// file or pipe the program opens takes its place. When the Terminal starts,
// closed input is the end of input, and closed output ends the program at
// once with status 1 (nothing is played unseen); closed error changes
// nothing.
void guardarDescritoresPadrao();

// Owns the terminal while the program runs: installs the output filter and
// the input buffer on std::cout and std::cin, gives the game a screen of its
// own, and puts the terminal back as it was (modes, cursor, screen, title,
// code page) when destroyed, when the program is ended by a signal, and while
// it is stopped; the game's mode and screen come back when it goes on.
// While the game is in the background nothing is written to the terminal:
// a write waits, stopped, until the game is in front again.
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

// One key press. A letter is the same key in either case; every key the game
// does not tell apart is `outra`.
enum class Tecla {
    letraA, letraB, letraC, letraD, letraE, letraF, letraG, letraH, letraI,
    letraJ, letraK, letraL, letraM, letraN, letraO, letraP, letraQ, letraR,
    letraS, letraT, letraU, letraV, letraW, letraX, letraY, letraZ,
    enter, cima, baixo, esquerda, direita, esc,
    outra,         // any other character, function or editing key
    fimDaEntrada,  // input has ended: no key will come
};

// Clears the screen and puts the cursor at the top left. The game has a
// screen of its own while it runs; the player's screen and scrollback are
// never cleared. On a terminal that takes no escape sequence, the next
// screen follows after a blank line.
void limparTela();

// Shows the "press any key" prompt and waits for one key, unechoed. When
// that key is not a line end, what was already typed after it, up to and
// including the first line end, is dropped. Returns false when input has
// ended.
bool pausar();

// Sets the window title; the old one comes back when the Terminal goes.
void definirTitulo(const std::string& titulo);

// Moves the output cursor to column x, row y (0-based). A move that the
// terminal refuses or clamps is ignored; so is every move where cursorMovel()
// is false.
void posicionarCursor(int x, int y);

// Whether posicionarCursor() moves anything: false on a terminal that takes
// no escape sequence (TERM=dumb).
bool cursorMovel();

// Shows what was written, then waits `ms` milliseconds. When standard input
// is a terminal, returns false as soon as a key is typed (the key waits to be
// read or discarded) or input ends; true when the whole time has passed.
bool dormir(int ms);

// Drops every key typed so far and not yet read, so that none of it is ever
// played. Does nothing when standard input is not a terminal: piped text is
// the player's script.
void descartarEntrada();

// Selects the Portuguese locale: from now on the program's bytes are shown as
// Windows-1252 text (before it, as the console's OEM code page shows them).
void selecionarLocalePortugues();

// Writes `texto` read as the program's Windows-1252 text, even before the
// Portuguese locale is selected (the banner's start message, among block
// cells that are the OEM code page's).
void escreverTextoDoPrograma(const std::string& texto);

// What is written from here on is also kept for the player: when the game
// leaves its own screen at the end, it is written again on the player's
// screen (the farewell phrase, an error that ends the game). Keeping stops
// at the next pause, whose prompt is not kept; clearing the screen forgets
// what was kept.
void manterDaquiEmDiante();

// The window's size in character cells; {0, 0} when it cannot be told
// (output is not a terminal). Callers treat an unknown size as 80 x 24.
struct TamanhoDaTela {
    int colunas = 0;
    int linhas = 0;
};
TamanhoDaTela tamanhoDaTela();

// Whether the window shows at least `colunas` columns and `linhas` rows;
// true when its size cannot be told.
bool telaComporta(int colunas, int linhas);

// Whether the terminal shows characters that Windows-1252 lacks, such as box
// drawing (UTF-8 terminals, the web page, the Windows console through its
// wide-character output). Text written through std::cout as valid UTF-8
// reaches such a terminal unchanged.
bool terminalUnicode();

// Which screen is up, told by the game after drawing each screen, before it
// waits, so that the web page can show its own controls and announce the
// screen to screen readers. `erros` is the misses so far in the game (0 to
// 7). Other platforms ignore it.
enum class Tela { abertura, jogo, pausa, menu, despedida };
void anunciarTela(Tela tela, int erros = 0);

// What the game says at a screen, for a player who does not see it: the web
// page reads it aloud (textoDoAnuncio) and shows on its keys which letters
// were played, right or wrong; the terminals ignore it. Texts are the
// program's Windows-1252 bytes, as written to std::cout.
struct Anuncio {
    enum class Tipo {
        novaPalavra,  // a game's first board
        jogada,       // the board after a guess
        erro,         // the board after a guess that was refused
        fim,          // the end of a game
        menu,         // the replay menu
        despedida,    // the farewell phrase
    };
    Tipo tipo = Tipo::novaPalavra;
    int letras = 0;                    // novaPalavra: the letters to guess
    std::string tema;                  // novaPalavra: the word's theme, when it has one
    std::string dica;                  // novaPalavra: a given word's hint, when it has one
    std::string jogada;                // jogada, fim: the letter or the word played last, upper case
    bool palavraInteira = false;       // jogada, fim: that guess was a whole word
    bool acertou = false;              // jogada: the guess hit; fim: the game was won
    std::vector<std::string> celulas;  // the word's cells as shown; an empty one is hidden
    int erros = 0;                     // the misses so far
    int errosPermitidos = 7;
    std::string certas;                // the letters played that are in the word, a to z
    std::string erradas;               // the letters played that are not
    std::string texto;                 // erro: the message; menu: the question; despedida: the phrase
    std::string palavra;               // fim: the word
    std::vector<std::string> opcoes;   // menu: the options, in order
    int selecionada = 0;               // menu: the highlighted option
    std::vector<std::string> linhas;   // menu: rows said after the options
};
void anunciar(const Anuncio& anuncio);

// The sentences a screen reader says for an announcement, in Windows-1252:
// "Letra A: acertou. Palavra: vazio, A. Erros: 0 de 7."
std::string textoDoAnuncio(const Anuncio& anuncio);

// The game's way to draw the current screen again for a new window size: set
// before each wait; on a size change (or a continue after a stop) the console
// clears the screen, calls it, and writes again what was typed of the current
// line. With none set, the last screen's bytes are written again.
// definirRedesenho({}) clears it; so does limparTela().
void definirRedesenho(std::function<void()> desenhar);

// The running program's own file, as the system knows it; `argv0` where it
// cannot tell (found only when it names a folder); empty when neither does.
// Needs no Terminal.
std::filesystem::path caminhoDoPrograma(const char* argv0);

// Writes text before the Terminal is up (the answers to the command line)
// as the terminal shows it: the program's Windows-1252 bytes in the
// character set the user's locale names (UTF-8, Latin-1 or ASCII alone, as
// the game itself writes), or on Windows in the console's usual OEM code
// page (850). A control byte is shown, never obeyed. Needs no Terminal.
// Returns 0 when the text reached the stream's file; else why it did not,
// an errno value (EBADF: the stream's descriptor was closed when the program
// started, and nothing was written).
int escreverSemTerminal(std::ostream& saida, const std::string& texto);

// Reads one line, as a guess is read, but shows nothing of it: no character,
// no erasure, nothing drawn again with a new window size; only the line end
// moves the cursor to the next line. What was typed is never in the kept
// text. False when input ends (Ctrl-D on an empty line, or the keys that end
// the program).
bool lerLinhaSecreta(std::string& linha);

// Reads one line, as a guess is read, that takes no character past the
// `caracteres`-th at a terminal: what is typed past it is neither kept nor
// echoed. From a pipe or a file the line is read whole. False when input ends.
bool lerLinhaLimitada(std::string& linha, std::size_t caracteres);

// Offers the player a text to copy or share: `texto` in the program's text,
// and `curto`, a short form in UTF-8. Only the web page does anything with
// it (the terminal shows what the game writes).
void compartilhar(const std::string& texto, const std::string& curto);

// Blocks until a key arrives and returns it, unechoed; fimDaEntrada once
// input has ended. What a guess left of its line is never a key.
Tecla lerTecla();

// Takes one line end (CR, LF or CR LF) that was typed right after the last
// key and is already waiting, so that a key answered with Enter after it
// leaves nothing behind. Waits for nothing.
void tomarFimDeLinhaPendente();

}  // namespace console

#endif

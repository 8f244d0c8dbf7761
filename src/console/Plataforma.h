#ifndef FORCA_PLATAFORMA_H
#define FORCA_PLATAFORMA_H

// What the console's core asks of its platform (ConsolePosix.cpp,
// ConsoleWindows.cpp, ConsoleWeb.cpp, or a test's fake), and what the
// platform tells the core of its terminal.

#include "console/Console.h"
#include "console/FiltroSaida.h"

#include <string>
#include <string_view>

namespace console {

// A terminal's alternate screen: the game's own while it runs. Leaving it
// also shows the cursor again, whatever happened.
inline constexpr std::string_view entrarNaTelaAlternativa = "\x1b[?1049h";
inline constexpr std::string_view sairDaTelaAlternativa = "\x1b[?1049l\x1b[?25h";

// What a wait for input brought.
enum class Evento {
    dados,       // bytes arrived
    fim,         // input has ended
    redesenhar,  // the window changed size, or the program was continued
    tempo,       // the time ran out
};

// The bytes that edit a line or end the input, as the terminal has them;
// -1 for one that is turned off.
struct Controles {
    int fim = 0x04;            // the end of input on an empty line (Ctrl-D)
    int apagar = 0x7F;         // erases a character; Ctrl-H always does too
    int apagarLinha = 0x15;    // Ctrl-U
    int apagarPalavra = 0x17;  // Ctrl-W
    int fimDeLinha = -1;       // a line end besides CR and LF
    std::string encerram;      // end the input wherever they are typed
    std::string ignorados;     // do nothing at all
};

// What the platform's terminal is.
struct Capacidades {
    CodificacaoTerminal codificacao = CodificacaoTerminal::utf8;
    bool sequencias = true;       // takes escape sequences (clear, cursor)
    bool entradaTerminal = true;  // input is typed by a player, not a pipe or a file
    std::string limpar = "\x1b[H\x1b[2J";
    Controles controles;
    int pausasPorMil = 1000;      // scales every dormir(); 0 skips them
};

// The calls the core makes to its platform.
class Plataforma {
public:
    virtual ~Plataforma() = default;
    // Writes the bytes to the terminal, all of them, in one go.
    virtual void escrever(std::string_view bytes) = 0;
    // Waits up to `esperaMs` (forever when negative) for input, or only for an
    // event when `comEntrada` is false; appends what input brings to `destino`.
    virtual Evento esperar(std::string& destino, int esperaMs, bool comEntrada) = 0;
    // A steady clock, in nanoseconds.
    virtual long long agoraNs() = 0;
    virtual TamanhoDaTela tamanho() = 0;
    // Sets the window's title (UTF-8); returns the bytes, if any, that set it
    // in order with the screen's.
    virtual std::string definirTitulo(const std::string& titulo) = 0;
    // Which screen is up; only the web page does anything with it.
    virtual void anunciar(Tela, int) {}
    // A text for the player to copy (UTF-8) and its short form; only the web
    // page does anything with it.
    virtual void compartilhar(const std::string&, const std::string&) {}
    // Puts the terminal back as the game found it (mode, screen, cursor,
    // title); from then on escrever() reaches the player's own screen.
    // True when the game had a screen of its own, which is now left.
    virtual bool restaurar() { return false; }
    // What the game says at that screen; only the web page uses it.
    virtual void anunciar(const Anuncio&) {}
};

}  // namespace console

#endif

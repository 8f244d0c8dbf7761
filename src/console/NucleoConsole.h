#ifndef FORCA_NUCLEOCONSOLE_H
#define FORCA_NUCLEOCONSOLE_H

// The console's core: every rule of the console services that is not a call
// of the platform. The screen is built in a buffer and written once, through
// the output filter, before every wait; the text kept for the player and the
// last screen (for a redraw) are kept here. Guess lines and single keys take
// bytes from one input buffer: the line discipline (echo, Backspace, Ctrl-U,
// Ctrl-W, end of input), the key decoder and the pause deadlines live here.
//
// A platform (ConsolePosix.cpp, ConsoleWindows.cpp, ConsoleWeb.cpp, or a
// test's fake) gives the core a handful of calls and creates one Nucleo while
// its Terminal lives.

#include "console/Console.h"
#include "console/FiltroSaida.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// A key event as a console that reports presses and releases gives it (the
// Windows console): which key, and the character it carries (0: none).
struct EventoDeTecla {
    bool descida;        // pressed (or repeated); false when released
    unsigned tecla;      // the key's code; paste and Alt+numpad give what they give
    char32_t caractere;  // the character it carries, or 0
};

// Which key events are typed keys. A press is; a release is only when it
// carries a character that its own key's press did not (Alt and the numeric
// pad give theirs on Alt's release; some pastes send releases alone). So
// each character arrives once, whether a paste comes as presses and
// releases or as releases only, and however the player's keys overlap. A
// release that carries a control (Enter, Tab, Esc) is never a key: the
// Enter that started the game from a command prompt is released in it.
class TeclasDoConsole {
public:
    bool digitada(const EventoDeTecla& evento);

private:
    std::vector<unsigned> pressionadas_;  // keys whose press carried a character, not yet released
};

// Owns std::cout's and std::cin's buffers while it lives; the console
// services of Console.h act on it. One at a time.
class Nucleo {
public:
    Nucleo(Plataforma& plataforma, Capacidades capacidades);
    ~Nucleo();
    Nucleo(const Nucleo&) = delete;
    Nucleo& operator=(const Nucleo&) = delete;

    // Writes out what waits to be shown.
    void descarregar();
    // The end of the run, once: what waits is shown, the terminal is put
    // back, and the text kept for the player is written again on the
    // player's screen when, and only when, the game had a screen of its own
    // (elsewhere it is on show already). Also done when the core goes.
    void encerrar();
    // The text kept for the player (manterDaquiEmDiante), as the terminal shows it.
    std::string textoMantido() const;
    const Capacidades& capacidades() const { return capacidades_; }

    // The window changed size, or the program went on after a stop: the
    // current screen again, and what was typed of the current line.
    void redesenhar();
    // Waits as Plataforma::esperar, into the input buffer; draws the screen
    // again when asked, and says so.
    Evento aguardar(int esperaMs, bool comEntrada);

    class Saida;
    class Entrada;

    Capacidades capacidades_;
    Plataforma& plataforma_;
    std::unique_ptr<Saida> saida_;
    std::unique_ptr<Entrada> entrada_;
    std::function<void()> redesenho_;
    long long ultimoPrazo_ = -1;  // when the last dormir() was due to end
    bool encerrado_ = false;
    std::streambuf* coutAnterior_ = nullptr;
    std::streambuf* cinAnterior_ = nullptr;
};

}  // namespace console

#endif

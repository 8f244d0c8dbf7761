#ifndef FORCA_NUCLEOCONSOLE_H
#define FORCA_NUCLEOCONSOLE_H

// The console's core: every rule of the console services that is not a call
// of the platform. The screen is built in a buffer and written once, through
// the output filter, before every wait (SaidaDoNucleo.h); the text kept for
// the player and the last screen (for a redraw) are kept there. Guess lines
// and single keys take bytes from one input buffer (EntradaDoNucleo.h): the
// line discipline (echo, Backspace, Ctrl-U, Ctrl-W, end of input) and the key
// decoder live there; the pause deadlines live here. The services of
// Console.h (ServicosConsole.cpp) act on the core that is up, through the
// small public face below; its state is its own.
//
// A redraw during a line edit happens in one place only: aguardar(), which
// the input buffer calls whenever it waits for bytes. When the platform says
// the window changed size (or the program went on after a stop), aguardar()
// writes the last screen again and then the line typed so far, through the
// output buffer. It is safe because the input buffer waits only between two
// whole edits: the line and its echo agree at that moment, and the redraw
// only reads the line's echo (ecoDaLinha) and writes; it takes no byte.
//
// A platform gives the core a handful of calls (Plataforma.h) and creates one
// Nucleo while its Terminal lives.

#include "console/Console.h"
#include "console/Plataforma.h"

#include <functional>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace console {

class SaidaDoNucleo;
class EntradaDoNucleo;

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

    // The core that is up, or none.
    static Nucleo* ativo();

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
    // A pause of `ms` (scaled by the platform's pausasPorMil), which a key
    // typed at a terminal cuts short: true when it ran its course. A pause
    // close after another starts from the other's deadline.
    bool dormir(int ms);

    // What the services use.
    SaidaDoNucleo& saida() { return *saida_; }
    EntradaDoNucleo& entrada() { return *entrada_; }
    Plataforma& plataforma() { return plataforma_; }
    // What draws the current screen again on a redraw; none: the screen's bytes as they were written.
    const std::function<void()>& redesenho() const { return redesenho_; }
    void definirRedesenho(std::function<void()> desenhar) { redesenho_ = std::move(desenhar); }

private:
    Capacidades capacidades_;
    Plataforma& plataforma_;
    std::unique_ptr<SaidaDoNucleo> saida_;
    std::unique_ptr<EntradaDoNucleo> entrada_;
    std::function<void()> redesenho_;
    long long ultimoPrazo_ = -1;  // when the last dormir() was due to end
    bool encerrado_ = false;
    std::streambuf* coutAnterior_ = nullptr;
    std::streambuf* cinAnterior_ = nullptr;
};

}  // namespace console

#endif

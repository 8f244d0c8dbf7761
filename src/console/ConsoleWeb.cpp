// The console services in a web page: the screen is an xterm.js terminal that
// the page gives the module (Module.terminal), the keys are its onData. The
// game's code waits for keys and pauses through Asyncify, so the page goes on
// drawing and taking keys meanwhile. The browser has no line discipline: the
// guess's line, its echo and its editing are done here.

#include "console/Console.h"

#include "console/DecodificadorTeclas.h"
#include "console/FiltroSaida.h"
#include "console/TeclaDoConsole.h"

#include <emscripten.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

// The page's side. Keys typed while the game is not waiting for them are
// queued; a wait is a promise that the next key, or the time limit, settles.
// clang-format off
EM_JS(void, ligarPagina, (), {
    const entrada = { fila: [], acordar: null };
    const codificador = new TextEncoder();
    const terminal = Module['terminal'];
    // A terminal's driver turns each line end into CR LF on the way out.
    terminal.options.convertEol = true;
    // A terminal sends what is typed as UTF-8 bytes; the page's own keys
    // (Module.digitar) are typed the same way.
    const digitar = (dados) => {
        entrada.fila.push(codificador.encode(dados));
        if (entrada.acordar) entrada.acordar();
    };
    entrada.ouvinte = terminal.onData(digitar);
    Module['digitar'] = digitar;
    entrada.tituloAnterior = document.title;
    Module['forcaEntrada'] = entrada;
});

EM_JS(void, desligarPagina, (), {
    const entrada = Module['forcaEntrada'];
    entrada.ouvinte.dispose();
    entrada.fila = [];
    document.title = entrada.tituloAnterior;
    if (Module['aoTerminar']) Module['aoTerminar']();
});

// Tells the page which screen is up, with its plain text once the terminal
// has shown what was written.
EM_JS(void, anunciarNaPagina, (const char* tela, int erros), {
    const nome = UTF8ToString(tela);
    const terminal = Module['terminal'];
    terminal.write("", () => {
        if (!Module['aoMudarTela']) return;
        const buffer = terminal.buffer.active;
        const linhas = [];
        for (let y = 0; y < terminal.rows; ++y) {
            const linha = buffer.getLine(buffer.viewportY + y);
            linhas.push(linha ? linha.translateToString(true) : "");
        }
        while (linhas.length > 0 && linhas[linhas.length - 1] === "") linhas.pop();
        Module['aoMudarTela']({tela: nome, erros, texto: linhas.join('\n')});
    });
});

EM_JS(void, escreverNaPagina, (const char* dados, int tamanho), {
    Module['terminal'].write(HEAPU8.slice(dados, dados + tamanho));
});

EM_JS(int, colunasDaPagina, (), { return Module['terminal'].cols; });
EM_JS(int, linhasDaPagina, (), { return Module['terminal'].rows; });

EM_JS(void, definirTituloDaPagina, (const char* titulo), {
    document.title = UTF8ToString(titulo);
});

// Waits up to `esperaMs` (forever when negative) for keys, then moves up to
// `maximo` of their bytes to `destino`; returns how many.
EM_ASYNC_JS(int, receberDaPagina, (char* destino, int maximo, int esperaMs), {
    const entrada = Module['forcaEntrada'];
    if (entrada.fila.length === 0 && esperaMs !== 0) {
        await new Promise((acordar) => {
            let prazo = null;
            entrada.acordar = () => {
                entrada.acordar = null;
                if (prazo !== null) clearTimeout(prazo);
                acordar();
            };
            if (esperaMs > 0) prazo = setTimeout(entrada.acordar, esperaMs);
        });
    }
    let n = 0;
    while (entrada.fila.length > 0 && n < maximo) {
        const pedaco = entrada.fila[0];
        const k = Math.min(pedaco.length, maximo - n);
        HEAPU8.set(pedaco.subarray(0, k), destino + n);
        n += k;
        if (k === pedaco.length) entrada.fila.shift();
        else entrada.fila[0] = pedaco.subarray(k);
    }
    return n;
});
// clang-format on

namespace console {
namespace {

// How long the rest of an escape sequence may take to arrive before a lone
// ESC counts as the Esc key.
constexpr int esperaSequenciaMs = 50;

// Pauses closer than this to the previous one are chained to it.
constexpr double encadeamentoMs = 100;

// Above this much pending text, output goes out early: a screen is far smaller.
constexpr std::size_t limiteSaida = 64 * 1024;

// The keys a terminal turns into signals or the end of input; the browser
// has neither, so they end the program as the end of input does. Ctrl-Z, which
// would stop it, does nothing.
constexpr char ctrlC = '\x03';
constexpr char ctrlD = '\x04';
constexpr char ctrlBarra = '\x1c';
constexpr char ctrlZ = '\x1a';
// Line editing, as a terminal's line mode has it.
constexpr char ctrlU = '\x15';
constexpr char ctrlW = '\x17';
constexpr char apagar = '\x7f';
constexpr char retrocesso = '\b';

void escrever(std::string_view bytes) {
    if (!bytes.empty()) escreverNaPagina(bytes.data(), static_cast<int>(bytes.size()));
}

// std::cout's buffer: holds a whole screen, shows the text through the
// output filter as UTF-8, and writes it in one go when the program is about
// to wait. While keeping is on, the text is also kept for the end.
class SaidaWeb : public std::streambuf {
public:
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
        escrever(pronto_);
        pronto_.clear();
    }

    void manter(bool sim) { mantendo_ = sim; }
    void esquecerMantido() { mantido_.clear(); }

    // What was kept, as the terminal shows it.
    std::string mantidoFiltrado() const {
        std::string texto;
        filtrarTexto(mantido_, pagina_, CodificacaoTerminal::utf8, true, texto);
        return texto;
    }

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char caractere = traits_type::to_char_type(c);
            xsputn(&caractere, 1);
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pendente_.append(s, static_cast<std::size_t>(n));
        if (mantendo_) mantido_.append(s, static_cast<std::size_t>(n));
        if (pendente_.size() > limiteSaida) descarregar();
        return n;
    }

    // A line end flushes the stream, but the screen goes out whole before
    // the next wait (descarregar), not line by line.
    int sync() override { return 0; }

private:
    void converter(bool fim) {
        const std::size_t usados = filtrarTexto(pendente_, pagina_, CodificacaoTerminal::utf8, fim, pronto_);
        pendente_.erase(0, usados);
    }

    PaginaDeCodigo pagina_ = PaginaDeCodigo::oem850;
    std::string pendente_;  // text not yet filtered
    std::string pronto_;    // bytes ready for the terminal
    bool mantendo_ = false;
    std::string mantido_;   // text kept for the end, before the filter
};

// std::cin's buffer, shared with the single-key reads: the guess is read a
// line at a time with echo and editing, a key unechoed as soon as it is
// pressed. Bytes from the page wait in `cru_` until one of them takes them.
class EntradaWeb : public std::streambuf {
public:
    explicit EntradaWeb(SaidaWeb& saida) : saida_(saida) { setg(linha_.data(), linha_.data(), linha_.data()); }

    // The next whole key press, or nullopt once input has ended.
    std::optional<TeclaDecodificada> lerTeclaInteira() {
        modo_ = Modo::tecla;
        for (;;) {
            if (fim_) return std::nullopt;
            if (!cru_.empty()) {
                auto tecla = decodificarTecla(cru_, false);
                if (!tecla && !receber(esperaSequenciaMs)) tecla = decodificarTecla(cru_, true);
                if (tecla) {
                    const char codigo = tecla->consumidos == 1 ? cru_[0] : '\0';
                    if (codigo == ctrlC || codigo == ctrlD || codigo == ctrlBarra) fim_ = true;
                    cru_.erase(0, tecla->consumidos);
                    if (codigo == ctrlZ) continue;
                    if (fim_) return std::nullopt;
                    return tecla;
                }
                continue;
            }
            saida_.descarregar();
            receber(-1);
        }
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (fim_) return traits_type::eof();
        // Keys typed ahead in key mode are taken as they are, as a terminal
        // does when it goes to line mode with them already read.
        if (modo_ == Modo::tecla && (!cru_.empty() || receber(0))) {
            linha_ = std::move(cru_);
            cru_.clear();
        } else {
            modo_ = Modo::linha;
            saida_.descarregar();
            if (!lerLinha()) return traits_type::eof();
        }
        setg(linha_.data(), linha_.data(), linha_.data() + linha_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    enum class Modo { linha, tecla };

    // Whether bytes arrived within `esperaMs` (forever when negative).
    bool receber(int esperaMs) {
        char bloco[256];
        const int n = receberDaPagina(bloco, static_cast<int>(sizeof bloco), esperaMs);
        cru_.append(bloco, static_cast<std::size_t>(n));
        return n > 0;
    }

    // A terminal's line mode: typed bytes are echoed and edited until Enter;
    // the line, with its line end, is what the game reads. False when input
    // has ended with nothing typed.
    // The echo of the Enter goes out with the screen that the line brings,
    // in one write: the terminal parses the first write after a key at once.
    bool lerLinha() {
        linha_.clear();
        for (;;) {
            std::string eco;
            std::size_t i = 0;
            bool pronta = false;
            for (; i < cru_.size() && !pronta && !fim_; ++i) pronta = editar(cru_[i], eco);
            cru_.erase(0, i);
            saida_.escreverControle(eco);
            if (pronta) return true;
            if (fim_) return !linha_.empty();
            saida_.descarregar();
            receber(-1);
        }
    }

    // Applies one typed byte to the line; true once the line is complete.
    bool editar(char c, std::string& eco) {
        switch (c) {
            case '\r':
            case '\n':
                linha_ += '\n';
                eco += "\r\n";
                return true;
            case ctrlD:
                // Ends the input on an empty line; otherwise hands the line
                // over as it is.
                if (linha_.empty()) fim_ = true;
                return !linha_.empty();
            case ctrlC:
            case ctrlBarra:
                fim_ = true;
                linha_.clear();
                return false;
            case ctrlZ:
                return false;
            case apagar:
            case retrocesso:
                apagarCaractere(eco);
                return false;
            case ctrlU:
                while (!linha_.empty()) apagarCaractere(eco);
                return false;
            case ctrlW:
                while (!linha_.empty() && linha_.back() == ' ') apagarCaractere(eco);
                while (!linha_.empty() && linha_.back() != ' ') apagarCaractere(eco);
                return false;
            default:
                linha_ += c;
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
                    // Other controls are shown as ^X, as a terminal echoes them.
                    eco += '^';
                    eco += static_cast<char>(c ^ 0x40);
                } else {
                    eco += c;
                }
                return false;
        }
    }

    // Removes the line's last character (all the bytes of a UTF-8 one) and
    // its cells on the screen.
    void apagarCaractere(std::string& eco) {
        if (linha_.empty()) return;
        while (linha_.size() > 1 && (static_cast<unsigned char>(linha_.back()) & 0xC0) == 0x80) linha_.pop_back();
        const unsigned char ultimo = static_cast<unsigned char>(linha_.back());
        linha_.pop_back();
        const int celulas = ultimo < 0x20 && ultimo != '\t' ? 2 : 1;
        for (int k = 0; k < celulas; ++k) eco += "\b \b";
    }

    SaidaWeb& saida_;
    Modo modo_ = Modo::tecla;
    bool fim_ = false;
    std::string cru_;    // bytes from the page not yet taken
    std::string linha_;  // what std::cin reads
};

struct Estado {
    explicit Estado(int pausasPorMil) : entrada(saida), pausasPorMil(pausasPorMil) {}

    SaidaWeb saida;
    EntradaWeb entrada;
    int pausasPorMil;
    double ultimoPrazo = -1e9;  // when the last dormir() was due to end, in ms
    std::streambuf* coutAnterior = nullptr;
    std::streambuf* cinAnterior = nullptr;
};

std::unique_ptr<Estado> estado;

}  // namespace

Terminal::Terminal(int pausasPorMil) {
    ligarPagina();
    estado = std::make_unique<Estado>(pausasPorMil);
    estado->coutAnterior = std::cout.rdbuf(&estado->saida);
    estado->cinAnterior = std::cin.rdbuf(&estado->entrada);
    std::cin.clear();
    std::cout.clear();
    // The game has a screen of its own: what the page showed before stays.
    estado->saida.escreverControle("\x1b[?1049h");
}

Terminal::~Terminal() {
    estado->saida.descarregar();
    escrever("\x1b[?1049l\x1b[?25h");
    escrever(estado->saida.mantidoFiltrado());
    std::cout.rdbuf(estado->coutAnterior);
    std::cin.rdbuf(estado->cinAnterior);
    estado.reset();
    desligarPagina();
}

void limparTela() {
    if (!estado) return;
    estado->saida.escreverControle("\x1b[H\x1b[2J\x1b[3J");
    estado->saida.esquecerMantido();
}

void definirTitulo(const std::string& titulo) {
    if (!estado) return;
    std::string texto;
    filtrarTexto(titulo, PaginaDeCodigo::windows1252, CodificacaoTerminal::utf8, true, texto);
    definirTituloDaPagina(texto.c_str());
}

void posicionarCursor(int x, int y) {
    if (!estado || x < 0 || y < 0) return;
    estado->saida.escreverControle("\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H");
}

TamanhoDaTela tamanhoDaTela() {
    if (!estado) return {};
    return {colunasDaPagina(), linhasDaPagina()};
}

bool terminalUnicode() { return true; }
bool cursorMovel() { return true; }
void descartarEntrada() {}
void definirRedesenho(std::function<void()>) {}

void anunciarTela(Tela tela, int erros) {
    static constexpr const char* nomes[] = {"abertura", "jogo", "pausa", "menu", "despedida"};
    if (!estado) return;
    estado->saida.descarregar();
    anunciarNaPagina(nomes[static_cast<int>(tela)], erros);
}

bool dormir(int ms) {
    if (!estado) return true;
    estado->saida.descarregar();
    if (ms <= 0 || estado->pausasPorMil <= 0) return true;
    const double duracao = ms * estado->pausasPorMil / 1000.0;
    const double agora = emscripten_get_now();
    // A pause that follows another closely starts from the previous deadline,
    // not from now: the time spent drawing between them, or a timer that
    // fires late, does not add up over the banner's 616 cells.
    const double base = agora - estado->ultimoPrazo < encadeamentoMs ? estado->ultimoPrazo : agora;
    estado->ultimoPrazo = base + duracao;
    const double falta = estado->ultimoPrazo - agora;
    // A pause that is already due still lets the page draw and take keys
    // now and then: a slow machine's banner is not one long task.
    static double ultimaVolta = 0;
    if (falta >= 1 || agora - ultimaVolta > 30) {
        emscripten_sleep(falta >= 1 ? static_cast<unsigned>(std::lround(falta)) : 0);
        ultimaVolta = emscripten_get_now();
    }
    return true;
}

// A page has no program file of its own: its lists are in the virtual file
// system's current folder.
std::filesystem::path caminhoDoPrograma(const char*) { return {}; }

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

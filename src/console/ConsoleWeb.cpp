// The console in a web page: the screen is an xterm.js terminal that the page
// gives the module (Module.terminal), the keys are its onData and the page's
// own keys (Module.digitar). The game waits through Asyncify, so the page
// goes on drawing and taking keys meanwhile.

#include "console/Console.h"

#include "console/FiltroSaida.h"
#include "console/NucleoConsole.h"

#include <emscripten.h>

#include <cerrno>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

// The page's side. Keys typed while the game is not waiting for them are
// queued; a wait is a promise that the next key, a new size of the terminal,
// or the time limit settles.
// clang-format off
EM_JS(void, ligarPagina, (), {
    const entrada = { fila: [], acordar: null, redesenhar: false };
    const codificador = new TextEncoder();
    const terminal = Module['terminal'];
    // A terminal's driver turns each line end into CR LF on the way out.
    terminal.options.convertEol = true;
    // A terminal sends what is typed as UTF-8 bytes; the page's own keys
    // are typed the same way.
    const digitar = (dados) => {
        entrada.fila.push(codificador.encode(dados));
        if (entrada.acordar) entrada.acordar();
    };
    entrada.ouvintes = [
        terminal.onData(digitar),
        terminal.onResize(() => {
            entrada.redesenhar = true;
            if (entrada.acordar) entrada.acordar();
        }),
    ];
    Module['digitar'] = digitar;
    entrada.tituloAnterior = document.title;
    Module['forcaEntrada'] = entrada;
});

EM_JS(void, desligarPagina, (), {
    const entrada = Module['forcaEntrada'];
    for (const ouvinte of entrada.ouvintes) ouvinte.dispose();
    entrada.fila = [];
    Module['digitar'] = () => {};
    document.title = entrada.tituloAnterior;
    if (Module['aoTerminar']) Module['aoTerminar']();
});

EM_JS(void, escreverNaPagina, (const char* dados, int tamanho), {
    Module['terminal'].write(HEAPU8.slice(dados, dados + tamanho));
});

EM_JS(int, colunasDaPagina, (), { return Module['terminal'].cols; });
EM_JS(int, linhasDaPagina, (), { return Module['terminal'].rows; });

EM_JS(void, definirTituloDaPagina, (const char* titulo), {
    document.title = UTF8ToString(titulo);
});

// Tells the page which screen is up once the terminal has shown what was
// written.
EM_JS(void, anunciarNaPagina, (const char* tela, int erros), {
    const nome = UTF8ToString(tela);
    Module['terminal'].write("", () => {
        if (Module['aoMudarTela']) Module['aoMudarTela']({tela: nome, erros});
    });
});

// Tells the page what the game says: the sentences for its live region and
// the letters played, right and wrong, for its keys.
EM_JS(void, falarNaPagina, (const char* tipo, const char* texto, const char* certas, const char* erradas), {
    if (Module['aoAnunciar'])
        Module['aoAnunciar']({tipo: UTF8ToString(tipo), texto: UTF8ToString(texto),
                              certas: UTF8ToString(certas), erradas: UTF8ToString(erradas)});
});

// Hands the page a text to copy, and its short form.
EM_JS(void, compartilharNaPagina, (const char* texto, const char* curto), {
    if (Module['aoCompartilhar']) Module['aoCompartilhar'](UTF8ToString(texto), UTF8ToString(curto));
});

// Waits up to `esperaMs` (forever when negative) for keys (only when
// `comEntrada`) or a new size; moves up to `maximo` bytes of keys to
// `destino`. Returns how many, or -1 for a new size.
// Every call unwinds the stack through Asyncify: a test's Module.aoEsperar
// sees each one (src/console/EsperasDaPagina.txt lists what may be below).
EM_ASYNC_JS(int, receberDaPagina, (char* destino, int maximo, int esperaMs, int comEntrada), {
    if (Module['aoEsperar']) Module['aoEsperar']();
    const entrada = Module['forcaEntrada'];
    const pronto = () => entrada.redesenhar || (comEntrada && entrada.fila.length > 0);
    if (!pronto() && esperaMs === 0 && performance.now() - (entrada.ultimaVolta || 0) > 30) {
        // Nothing to wait for, but the page has not had a turn for a while.
        await new Promise((acordar) => setTimeout(acordar, 0));
        entrada.ultimaVolta = performance.now();
    } else if (!pronto() && esperaMs !== 0) {
        await new Promise((acordar) => {
            let prazo = null;
            const terminar = () => {
                entrada.acordar = null;
                if (prazo !== null) clearTimeout(prazo);
                acordar();
            };
            entrada.acordar = () => { if (pronto()) terminar(); };
            if (esperaMs > 0) prazo = setTimeout(() => { prazo = null; terminar(); }, esperaMs);
        });
        entrada.ultimaVolta = performance.now();
    }
    if (entrada.redesenhar) {
        entrada.redesenhar = false;
        return -1;
    }
    let n = 0;
    while (comEntrada && entrada.fila.length > 0 && n < maximo) {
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

class PlataformaWeb : public Plataforma {
public:
    void escrever(std::string_view bytes) override {
        if (!bytes.empty()) escreverNaPagina(bytes.data(), static_cast<int>(bytes.size()));
    }

    Evento esperar(std::string& destino, int esperaMs, bool comEntrada) override {
        char bloco[256];
        const int n = receberDaPagina(bloco, static_cast<int>(sizeof bloco), esperaMs, comEntrada ? 1 : 0);
        if (n < 0) return Evento::redesenhar;
        if (n == 0) return Evento::tempo;
        destino.append(bloco, static_cast<std::size_t>(n));
        return Evento::dados;
    }

    long long agoraNs() override { return static_cast<long long>(emscripten_get_now() * 1e6); }

    TamanhoDaTela tamanho() override { return {colunasDaPagina(), linhasDaPagina()}; }

    std::string definirTitulo(const std::string& titulo) override {
        definirTituloDaPagina(titulo.c_str());
        return {};
    }

    void anunciar(Tela tela, int erros) override {
        static constexpr const char* nomes[] = {"abertura", "jogo", "pausa", "menu", "despedida"};
        anunciarNaPagina(nomes[static_cast<int>(tela)], erros);
    }

    bool restaurar() override {
        escrever(sairDaTelaAlternativa);
        return true;
    }

    void anunciar(const Anuncio& anuncio) override {
        static constexpr const char* tipos[] = {"novaPalavra", "jogada", "erro", "fim", "menu", "despedida"};
        std::string texto;
        filtrarTexto(textoDoAnuncio(anuncio), PaginaDeCodigo::windows1252, CodificacaoTerminal::utf8, true, texto);
        falarNaPagina(tipos[static_cast<int>(anuncio.tipo)], texto.c_str(), anuncio.certas.c_str(),
                      anuncio.erradas.c_str());
    }

    void compartilhar(const std::string& texto, const std::string& curto) override {
        compartilharNaPagina(texto.c_str(), curto.c_str());
    }
};

// The page is always UTF-8 with escape sequences. The keys a terminal turns
// into signals or the end of input end the program as the end of input does
// (the browser has no signals); Ctrl-Z, which would stop it, does nothing.
Capacidades capacidadesDaPagina(int pausasPorMil) {
    Capacidades c;
    c.limpar = "\x1b[H\x1b[2J\x1b[3J";
    c.controles.encerram = "\x03\x1c";
    c.controles.ignorados = "\x1a";
    c.pausasPorMil = pausasPorMil;
    return c;
}

struct Estado {
    PlataformaWeb plataforma;
    std::unique_ptr<Nucleo> nucleo;
};

std::unique_ptr<Estado> estado;

}  // namespace

Terminal::Terminal(int pausasPorMil) {
    ligarPagina();
    estado = std::make_unique<Estado>();
    // The game has a screen of its own: what the page showed before stays.
    estado->plataforma.escrever(entrarNaTelaAlternativa);
    estado->nucleo = std::make_unique<Nucleo>(estado->plataforma, capacidadesDaPagina(pausasPorMil));
}

Terminal::~Terminal() {
    estado->nucleo->encerrar();
    estado->nucleo.reset();
    estado.reset();
    desligarPagina();
}

// The page's terminal takes UTF-8.
// The page gives the program its streams.
void guardarDescritoresPadrao() {}

int escreverSemTerminal(std::ostream& saida, const std::string& texto) {
    std::string utf8;
    filtrarTexto(texto, PaginaDeCodigo::windows1252, CodificacaoTerminal::utf8, true, utf8);
    saida << utf8 << std::flush;
    return saida ? 0 : EIO;
}

// A page has no program file of its own: its lists are in the virtual file
// system's current folder.
std::filesystem::path caminhoDoPrograma(const char*) { return {}; }

}  // namespace console

// The console's core through a fake platform: bytes typed in, with the time
// they come at; lines, keys and writes out. One table for each rule.

#include "console/Console.h"
#include "console/NucleoConsole.h"

#include <gtest/gtest.h>

#include <deque>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using console::Evento;
using console::Tecla;

// What the fake terminal brings, `atrasoMs` after the previous step.
struct Passo {
    int atrasoMs;
    Evento evento;
    std::string bytes;
};

Passo digitado(std::string bytes, int atrasoMs = 0) { return {atrasoMs, Evento::dados, std::move(bytes)}; }
Passo novoTamanho(int atrasoMs = 0) { return {atrasoMs, Evento::redesenhar, {}}; }
Passo fimDaEntrada(int atrasoMs = 0) { return {atrasoMs, Evento::fim, {}}; }

class PlataformaFalsa : public console::Plataforma {
public:
    std::deque<Passo> roteiro;
    std::vector<std::string> escritas;
    long long agora = 0;         // nanoseconds
    int atrasoAoAcordarMs = 0;   // every timed wait ends this late

    void escrever(std::string_view bytes) override { escritas.emplace_back(bytes); }

    Evento esperar(std::string& destino, int esperaMs, bool comEntrada) override {
        const bool entregavel = !roteiro.empty() && (comEntrada || roteiro.front().evento == Evento::redesenhar);
        if (!entregavel || (esperaMs >= 0 && roteiro.front().atrasoMs > esperaMs)) {
            if (esperaMs < 0) return Evento::fim;  // nothing will ever come: no test may hang
            if (!roteiro.empty()) roteiro.front().atrasoMs -= esperaMs;
            avancar(esperaMs > 0 ? esperaMs + atrasoAoAcordarMs : 0);  // a look without waiting is never late
            return Evento::tempo;
        }
        const Passo passo = roteiro.front();
        roteiro.pop_front();
        avancar(passo.atrasoMs);
        destino += passo.bytes;
        return passo.evento;
    }

    long long agoraNs() override { return agora; }
    console::TamanhoDaTela tamanho() override { return {80, 24}; }
    std::string definirTitulo(const std::string& titulo) override { return "<" + titulo + ">"; }
    bool telaPropria = false;  // restaurar() leaves a screen of the game's own
    bool restaurar() override {
        escritas.emplace_back("<restaurar>");
        return telaPropria;
    }

    std::string tudoEscrito() const {
        std::string tudo;
        for (const auto& e : escritas) tudo += e;
        return tudo;
    }

private:
    void avancar(long long ms) { agora += ms * 1'000'000LL; }
};

// A fake terminal that takes no escape sequence unless told, so that the
// writes hold only what the rules under test write.
class NoNucleo : public ::testing::Test {
protected:
    void iniciar(std::vector<Passo> roteiro, console::Capacidades c = semSequencias()) {
        nucleo.reset();
        plataforma.roteiro.assign(roteiro.begin(), roteiro.end());
        nucleo = std::make_unique<console::Nucleo>(plataforma, std::move(c));
    }

    static console::Capacidades semSequencias() {
        console::Capacidades c;
        c.sequencias = false;
        c.limpar = "<limpar>";
        return c;
    }

    static console::Capacidades deUmTubo() {
        console::Capacidades c = semSequencias();
        c.entradaTerminal = false;
        return c;
    }

    // Every line std::cin gives until the end of input.
    static std::vector<std::string> linhas() {
        std::vector<std::string> lidas;
        for (std::string linha; std::getline(std::cin, linha);) lidas.push_back(linha);
        return lidas;
    }

    // Every key until the end of input.
    static std::vector<Tecla> teclas() {
        std::vector<Tecla> lidas;
        for (Tecla t = console::lerTecla(); t != Tecla::fimDaEntrada; t = console::lerTecla()) lidas.push_back(t);
        return lidas;
    }

    void TearDown() override { nucleo.reset(); }

    PlataformaFalsa plataforma;
    std::unique_ptr<console::Nucleo> nucleo;
};

// The guess line: typed bytes in, the lines read and the echo out.
struct CasoLinha {
    const char* nome;
    std::string digitado;
    std::vector<std::string> linhas;
    std::string eco;
};

void PrintTo(const CasoLinha& c, std::ostream* os) { *os << c.nome; }

class DisciplinaDaLinha : public NoNucleo, public ::testing::WithParamInterface<CasoLinha> {};

TEST_P(DisciplinaDaLinha, EditaEEcoaComoUmTerminal) {
    const CasoLinha& c = GetParam();
    console::Capacidades capacidades = semSequencias();
    capacidades.controles.encerram = "\x03";
    capacidades.controles.ignorados = "\x1a";
    iniciar({digitado(c.digitado)}, capacidades);
    EXPECT_EQ(linhas(), c.linhas);
    nucleo->descarregar();
    EXPECT_EQ(plataforma.tudoEscrito(), c.eco);
}

INSTANTIATE_TEST_SUITE_P(
    Nucleo, DisciplinaDaLinha,
    ::testing::Values(
        CasoLinha{"UmaLinha", "ovo\r", {"ovo"}, "ovo\n"},
        CasoLinha{"CrLfEhUmFimDeLinha", "a\r\nb\n", {"a", "b"}, "a\nb\n"},
        CasoLinha{"Backspace", "ab\x7f\n", {"a"}, "ab\b \b\n"},
        CasoLinha{"CtrlHTambemApaga", "ab\b\n", {"a"}, "ab\b \b\n"},
        CasoLinha{"BackspaceApagaOCaractereUtf8Inteiro", "\xC3\xA7\x7fo\n", {"o"}, "\xC3\xA7\b \bo\n"},
        CasoLinha{"BackspaceSobreLinhaVazia", "\x7fo\n", {"o"}, "o\n"},
        CasoLinha{"CtrlUApagaALinha", "abc\x15o\n", {"o"}, "abc\b \b\b \b\b \bo\n"},
        CasoLinha{"CtrlWApagaAPalavra", "ab cd \x17x\n", {"ab x"}, "ab cd \b \b\b \b\b \bx\n"},
        CasoLinha{"ControleEcoadoComoCircunflexo", "a\x01\x7f\n", {"a"}, "a^A\b \b\b \b\n"},
        CasoLinha{"SetasNaoEntramNaLinha", "a\x1b[Ab\x1bOB\n", {"ab"}, "ab\n"},
        CasoLinha{"CtrlDNoInicioEOFim", "o\n\x04z\n", {"o"}, "o\n"},
        // getline reads on after a line handed over with no line end.
        CasoLinha{"CtrlDNoMeioEntregaALinha", "o\x04v\n", {"ov"}, "ov\n"},
        CasoLinha{"EncerraEmQualquerPonto", "ab\x03" "cd\n", {}, "ab"},
        CasoLinha{"IgnoradoNaoFazNada", "a\x1a\n", {"a"}, "a\n"},
        CasoLinha{"Latin1SoltoEcoadoNaPagina", "\xE7\n", {"\xE7"}, "\xC3\xA7\n"},
        CasoLinha{"FimDaEntradaEntregaOQueFoiDigitado", "abc", {"abc"}, "abc"},
        CasoLinha{"CtrlWApagaOControleEmDuasCelulas", "ab \x01\x17x\n", {"ab x"}, "ab ^A\b \b\b \bx\n"},
        // The line holds 4,096 bytes: what comes after is neither kept nor
        // echoed, and Enter plays the line as it stands.
        CasoLinha{"LinhaParaNoLimite", std::string(4096, 'a') + "bc\r", {std::string(4096, 'a')},
                  std::string(4096, 'a') + "\n"},
        CasoLinha{"CaractereQueNaoCabeInteiroFicaDeFora", std::string(4095, 'a') + "\xC3\xA7z\r",
                  {std::string(4095, 'a') + "z"}, std::string(4095, 'a') + "z\n"},
        CasoLinha{"CtrlUNoLimiteApagaTudoDeUmaVez", std::string(5000, 'a') + "\x15o\r", {"o"}, [] {
                      std::string eco(4096, 'a');
                      for (int i = 0; i < 4096; ++i) eco += "\b \b";
                      return eco + "o\n";
                  }()},
        CasoLinha{"ApagarAbreEspacoNoLimite", std::string(4096, 'a') + "\x7f" "bc\r",
                  {std::string(4095, 'a') + "b"}, std::string(4096, 'a') + "\b \bb\n"}),
    [](const ::testing::TestParamInfo<CasoLinha>& info) { return info.param.nome; });

// A console that reports presses and releases (Windows): which events are
// typed keys. The events' characters that are typed reach the guess's line.
struct CasoEventos {
    const char* nome;
    std::vector<console::EventoDeTecla> eventos;
    std::string linha;
};

void PrintTo(const CasoEventos& c, std::ostream* os) { *os << c.nome; }

class EventosDeTecla : public NoNucleo, public ::testing::WithParamInterface<CasoEventos> {};

constexpr unsigned vkAlt = 0x12, vkNumpad0 = 0x60, vkNumpad2 = 0x62, vkNumpad3 = 0x63, vkNumpad1 = 0x61,
                   vkPacote = 0xE7, vkA = 0x41, vkB = 0x42, vkEnter = 0x0D;

console::EventoDeTecla desce(unsigned tecla, char32_t c = 0) { return {true, tecla, c}; }
console::EventoDeTecla sobe(unsigned tecla, char32_t c = 0) { return {false, tecla, c}; }

TEST_P(EventosDeTecla, CadaCaractereChegaUmaVez) {
    const CasoEventos& c = GetParam();
    console::TeclasDoConsole teclas;
    std::string bytes;
    for (const console::EventoDeTecla& e : c.eventos) {
        if (!teclas.digitada(e) || e.caractere == 0) continue;
        // The characters of these cases are all below U+0800.
        if (e.caractere < 0x80) {
            bytes += static_cast<char>(e.caractere);
        } else {
            bytes += static_cast<char>(0xC0 | (e.caractere >> 6));
            bytes += static_cast<char>(0x80 | (e.caractere & 0x3F));
        }
    }
    iniciar({digitado(bytes + "\r")});
    EXPECT_EQ(linhas(), std::vector<std::string>{c.linha});
}

INSTANTIATE_TEST_SUITE_P(
    Nucleo, EventosDeTecla,
    ::testing::Values(
        CasoEventos{"TeclaComum", {desce(vkA, 'a'), sobe(vkA, 'a')}, "a"},
        CasoEventos{"TeclaRepetida", {desce(vkA, 'a'), desce(vkA, 'a'), desce(vkA, 'a'), sobe(vkA, 'a')}, "aaa"},
        CasoEventos{"TeclasSobrepostas", {desce(vkA, 'a'), desce(vkB, 'b'), sobe(vkA, 'a'), sobe(vkB, 'b')}, "ab"},
        // Alt+0231: the character comes only on Alt's release.
        CasoEventos{"AltETecladoNumerico",
                    {desce(vkAlt), desce(vkNumpad0), sobe(vkNumpad0), desce(vkNumpad2), sobe(vkNumpad2),
                     desce(vkNumpad3), sobe(vkNumpad3), desce(vkNumpad1), sobe(vkNumpad1), sobe(vkAlt, 0xE7)},
                    "\xC3\xA7"},
        CasoEventos{"ColagemEmPares",
                    {desce(vkPacote, 0xE7), sobe(vkPacote, 0xE7), desce(vkPacote, 'o'), sobe(vkPacote, 'o')},
                    "\xC3\xA7o"},
        CasoEventos{"ColagemSoDeSoltas", {sobe(vkPacote, 0xE7), sobe(vkPacote, 'o'), sobe(vkPacote, 'o')},
                    "\xC3\xA7oo"},
        CasoEventos{"SoltarOEnterQueIniciouOJogo", {sobe(vkEnter, '\r'), desce(vkA, 'a'), sobe(vkA, 'a')}, "a"},
        CasoEventos{"SoltarSemCaractere", {desce(vkAlt), sobe(vkAlt), desce(vkA, 'a'), sobe(vkA, 'a')}, "a"}),
    [](const ::testing::TestParamInfo<CasoEventos>& info) { return info.param.nome; });

// The end of the run: what waits goes out, the terminal is put back once,
// and the kept text is written again only where the game had a screen of
// its own to leave (elsewhere it is on show already).
TEST_F(NoNucleo, FimEscreveOTextoGuardadoDeNovoSoAoSairDeUmaTelaPropria) {
    for (const bool telaPropria : {false, true}) {
        plataforma.escritas.clear();
        plataforma.telaPropria = telaPropria;
        iniciar({});
        std::cout << "Tela\n";
        console::manterDaquiEmDiante();
        std::cout << "Adeus\n";
        nucleo->encerrar();
        nucleo->encerrar();
        nucleo.reset();
        EXPECT_EQ(plataforma.tudoEscrito(), telaPropria ? "Tela\nAdeus\n<restaurar>Adeus\n" : "Tela\nAdeus\n<restaurar>")
            << "own screen: " << telaPropria;
    }
}

TEST_F(NoNucleo, DeUmTuboAsLinhasVemComoSaoSemEco) {
    iniciar({digitado("a\x7f\nb"), digitado("c\n")}, deUmTubo());
    EXPECT_EQ(linhas(), (std::vector<std::string>{"a\x7f", "bc"}));
    EXPECT_EQ(plataforma.tudoEscrito(), "");
}

TEST_F(NoNucleo, AsTeclasAdiantadasAparecemNoPromptDepoisDaTela) {
    // The screen is on show before anything typed ahead is played, and
    // what was typed ahead is echoed at the prompt.
    iniciar({digitado("o\nv")});
    std::cout << "Digite uma letra: ";
    std::string linha;
    ASSERT_TRUE(std::getline(std::cin, linha));
    EXPECT_EQ(linha, "o");
    std::cout << "Outra tela: ";
    ASSERT_FALSE(std::getline(std::cin, linha).fail());
    EXPECT_EQ(linha, "v");
    EXPECT_EQ(plataforma.escritas, (std::vector<std::string>{"Digite uma letra: ", "o\nOutra tela: ", "v"}));
}

// Single keys: typed bytes in, keys out.
struct CasoTeclas {
    const char* nome;
    std::vector<Passo> roteiro;
    std::vector<Tecla> teclas;
};

void PrintTo(const CasoTeclas& c, std::ostream* os) { *os << c.nome; }

class LeituraDeTeclas : public NoNucleo, public ::testing::WithParamInterface<CasoTeclas> {};

TEST_P(LeituraDeTeclas, DaAsTeclasEmOrdem) {
    console::Capacidades capacidades = semSequencias();
    capacidades.controles.ignorados = "\x1a";
    iniciar(GetParam().roteiro, capacidades);
    EXPECT_EQ(teclas(), GetParam().teclas);
    EXPECT_EQ(plataforma.tudoEscrito(), "") << "a key read echoes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Nucleo, LeituraDeTeclas,
    ::testing::Values(
        CasoTeclas{"SetasEEnter", {digitado("\x1b[B\x1bOA\r")}, {Tecla::baixo, Tecla::cima, Tecla::enter}},
        CasoTeclas{"SetaEmDuasPartes", {digitado("\x1b["), digitado("D", 10)}, {Tecla::esquerda}},
        CasoTeclas{"EscSozinhoDepoisDaEspera", {digitado("\x1b"), digitado("[C", 200)},
                   {Tecla::esc, Tecla::outra, Tecla::letraC}},
        CasoTeclas{"LetrasNaoSaoSetas", {digitado("HPKMsN")},
                   {Tecla::letraH, Tecla::letraP, Tecla::letraK, Tecla::letraM, Tecla::letraS, Tecla::letraN}},
        CasoTeclas{"CrLfEhUmEnter", {digitado("\r\n\n")}, {Tecla::enter, Tecla::enter}},
        CasoTeclas{"CaractereUtf8EmDuasPartes", {digitado("\xC3"), digitado("\xA7s", 10)}, {Tecla::outra, Tecla::letraS}},
        CasoTeclas{"CtrlDEOFim", {digitado("s\x04n")}, {Tecla::letraS}},
        CasoTeclas{"IgnoradoNaoEhTecla", {digitado("\x1as")}, {Tecla::letraS}},
        CasoTeclas{"FimDaEntrada", {digitado("s"), fimDaEntrada()}, {Tecla::letraS}}),
    [](const ::testing::TestParamInfo<CasoTeclas>& info) { return info.param.nome; });

// What a guess line leaves never reaches a key read; a key at the pause
// that is not a line end takes the rest of its line with it.
struct CasoResto {
    const char* nome;
    std::string digitado;
    bool tubo;
    std::vector<Tecla> depoisDaPausa;  // the keys read after the guess and the pause
};

void PrintTo(const CasoResto& c, std::ostream* os) { *os << c.nome; }

class RestoDaLinha : public NoNucleo, public ::testing::WithParamInterface<CasoResto> {};

TEST_P(RestoDaLinha, NaoChegaAoMenu) {
    const CasoResto& c = GetParam();
    iniciar({digitado(c.digitado)}, c.tubo ? deUmTubo() : semSequencias());
    char letra = 0;
    ASSERT_TRUE(std::cin >> letra);  // the guess takes one character of its line
    EXPECT_EQ(letra, 'v');
    ASSERT_TRUE(console::pausar());
    EXPECT_EQ(teclas(), c.depoisDaPausa);
}

INSTANTIATE_TEST_SUITE_P(
    Nucleo, RestoDaLinha,
    ::testing::Values(
        CasoResto{"OResteDaJogadaNaoEhTecla", "vv\n\r\x1b[B", false, {Tecla::baixo}},
        CasoResto{"TeclaNaPausaLevaORestoDaLinha", "v\nx\x1b[B\rs", false, {Tecla::letraS}},
        CasoResto{"CrLfDepoisDaTeclaSaiInteiro", "v\nxz\r\n\x1b[A", false, {Tecla::cima}},
        CasoResto{"SemFimDeLinhaSaiTudo", "v\nxzz", false, {}},
        CasoResto{"EnterNaPausaNaoLevaNada", "v\n\r\x1b[B\r", false, {Tecla::baixo, Tecla::enter}},
        CasoResto{"CrLfNaPausaEhUmEnter", "v\r\n\r\n\x1b[B", false, {Tecla::baixo}},
        CasoResto{"DeUmTuboNadaSeDescarta", "v\nx\x1b[B\r", true, {Tecla::baixo, Tecla::enter}}),
    [](const ::testing::TestParamInfo<CasoResto>& info) { return info.param.nome; });

TEST_F(NoNucleo, PausaMostraOPromptENaoGuardaNadaParaOJogador) {
    iniciar({digitado("x")});
    console::manterDaquiEmDiante();
    std::cout << "Adeus\n";
    EXPECT_TRUE(console::pausar());
    std::cout << "depois";
    EXPECT_FALSE(console::pausar());  // input has ended
    EXPECT_EQ(nucleo->textoMantido(), "Adeus\n");
    EXPECT_EQ(plataforma.escritas.front(), "Adeus\nPressione qualquer tecla para continuar. . . ");
}

// The screen: built and written once before each wait, through the filter.
struct CasoTela {
    const char* nome;
    console::CodificacaoTerminal codificacao;
    bool sequencias;
    std::vector<std::string> escritas;
};

void PrintTo(const CasoTela& c, std::ostream* os) { *os << c.nome; }

class TelaInteira : public NoNucleo, public ::testing::WithParamInterface<CasoTela> {};

TEST_P(TelaInteira, SaiNumaSoEscrita) {
    const CasoTela& c = GetParam();
    console::Capacidades capacidades;
    capacidades.codificacao = c.codificacao;
    capacidades.sequencias = c.sequencias;
    if (!c.sequencias) capacidades.limpar = "\n";
    iniciar({digitado("x")}, capacidades);
    console::definirTitulo("T\xEDtulo");
    console::selecionarLocalePortugues();
    std::cout << "MA\xC7\xC3" << std::endl;
    console::limparTela();
    console::posicionarCursor(2, 1);
    std::cout << "n\xE3o" << std::flush;
    EXPECT_EQ(console::lerTecla(), Tecla::letraX);
    EXPECT_EQ(plataforma.escritas, c.escritas);
}

INSTANTIATE_TEST_SUITE_P(
    Nucleo, TelaInteira,
    ::testing::Values(
        CasoTela{"Utf8", console::CodificacaoTerminal::utf8, true,
                 {"\x1b[H\x1b[2J<T\xC3\xADtulo>MA\xC3\x87\xC3\x83\n\x1b[H\x1b[2J\x1b[2;3Hn\xC3\xA3o"}},
        CasoTela{"Latin1", console::CodificacaoTerminal::latin1, true,
                 {"\x1b[H\x1b[2J<T\xC3\xADtulo>MA\xC7\xC3\n\x1b[H\x1b[2J\x1b[2;3Hn\xE3o"}},
        // ASCII alone, and no escape sequence: screens follow after a blank line.
        CasoTela{"AsciiSemSequencias", console::CodificacaoTerminal::ascii, false, {"MACA\n\nnao"}}),
    [](const ::testing::TestParamInfo<CasoTela>& info) { return info.param.nome; });

// The pauses: chained deadlines, a key that cuts one short.
struct CasoPausa {
    const char* nome;
    std::vector<Passo> roteiro;
    bool tubo;
    int atrasoAoAcordarMs;
    std::vector<bool> resultados;  // of dormir(4) three times
    long long fimMs;               // the fake clock at the end
};

void PrintTo(const CasoPausa& c, std::ostream* os) { *os << c.nome; }

class Pausas : public NoNucleo, public ::testing::WithParamInterface<CasoPausa> {};

TEST_P(Pausas, TerminamNoPrazo) {
    const CasoPausa& c = GetParam();
    iniciar(c.roteiro, c.tubo ? deUmTubo() : semSequencias());
    plataforma.atrasoAoAcordarMs = c.atrasoAoAcordarMs;
    std::vector<bool> resultados;
    for (int i = 0; i < 3; ++i) resultados.push_back(console::dormir(4));
    EXPECT_EQ(resultados, c.resultados);
    EXPECT_EQ(plataforma.agora / 1'000'000, c.fimMs);
}

INSTANTIATE_TEST_SUITE_P(
    Nucleo, Pausas,
    ::testing::Values(
        CasoPausa{"TresPausas", {}, false, 0, {true, true, true}, 12},
        // Each wait ends 1 ms late; chained, the late wake-ups do not add up.
        CasoPausa{"AtrasosNaoSeSomam", {}, false, 1, {true, true, true}, 13},
        CasoPausa{"TeclaInterrompe", {digitado("a", 6)}, false, 0, {true, false, false}, 6},
        CasoPausa{"FimDaEntradaInterrompe", {fimDaEntrada(2)}, false, 0, {false, false, false}, 2},
        CasoPausa{"DeUmTuboNadaInterrompe", {digitado("a", 2)}, true, 0, {true, true, true}, 12},
        CasoPausa{"NovoTamanhoNaoMudaOPrazo", {novoTamanho(2)}, false, 0, {true, true, true}, 12}),
    [](const ::testing::TestParamInfo<CasoPausa>& info) { return info.param.nome; });

TEST_F(NoNucleo, DescartarEntradaLevaTudoMenosOFim) {
    iniciar({digitado("o\n"), digitado("x")});
    EXPECT_FALSE(console::dormir(10));
    console::descartarEntrada();
    EXPECT_EQ(teclas(), std::vector<Tecla>{}) << "typed before the board, yet played";

    iniciar({digitado("ab\x04")});
    console::descartarEntrada();
    EXPECT_EQ(console::lerTecla(), Tecla::fimDaEntrada);

    iniciar({digitado("o\n")}, deUmTubo());
    console::descartarEntrada();
    EXPECT_EQ(linhas(), std::vector<std::string>{"o"}) << "a pipe is the player's script";
}

// A new window size: the screen again, at once, with no key.
struct CasoRedesenho {
    const char* nome;
    bool comFuncao;
    std::string digitado;  // typed of the guess's line before the new size
    std::vector<std::string> escritas;
};

void PrintTo(const CasoRedesenho& c, std::ostream* os) { *os << c.nome; }

class Redesenho : public NoNucleo, public ::testing::WithParamInterface<CasoRedesenho> {};

TEST_P(Redesenho, DesenhaATelaDeNovo) {
    const CasoRedesenho& c = GetParam();
    console::Capacidades capacidades;
    capacidades.limpar = "<limpar>";
    iniciar({digitado(c.digitado), novoTamanho(5), digitado("\n", 5)}, capacidades);
    std::cout << "velha";
    console::limparTela();
    std::cout << "Tela: ";
    if (c.comFuncao) console::definirRedesenho([] { std::cout << "Nova: "; });
    std::string linha;
    std::getline(std::cin, linha);
    EXPECT_EQ(linha, c.digitado);
    EXPECT_EQ(plataforma.escritas, c.escritas);
}

INSTANTIATE_TEST_SUITE_P(
    Nucleo, Redesenho,
    ::testing::Values(
        CasoRedesenho{"OsBytesDaUltimaTela", false, "ab", {"<limpar>velha<limpar>Tela: ", "ab", "<limpar>Tela: ab"}},
        CasoRedesenho{"PelaFuncaoDoJogo", true, "ab", {"<limpar>velha<limpar>Tela: ", "ab", "<limpar>Nova: ab"}},
        CasoRedesenho{"ComControleNaLinha", true, "a\x01", {"<limpar>velha<limpar>Tela: ", "a^A", "<limpar>Nova: a^A"}}),
    [](const ::testing::TestParamInfo<CasoRedesenho>& info) { return info.param.nome; });

TEST_F(NoNucleo, RedesenhoNaoMudaOTextoGuardadoParaOJogador) {
    iniciar({novoTamanho(), digitado("x")});
    console::manterDaquiEmDiante();
    std::cout << "Adeus";
    console::definirRedesenho([] { std::cout << "Adeus"; });
    EXPECT_EQ(console::lerTecla(), Tecla::letraX);
    EXPECT_EQ(nucleo->textoMantido(), "Adeus");
}

TEST_F(NoNucleo, LimparATelaEsqueceOModoDeRedesenhar) {
    iniciar({novoTamanho(), digitado("x")});
    console::definirRedesenho([] { std::cout << "menu"; });
    console::limparTela();
    std::cout << "jogo";
    EXPECT_EQ(console::lerTecla(), Tecla::letraX);
    EXPECT_EQ(plataforma.escritas, (std::vector<std::string>{"<limpar>jogo", "<limpar>jogo"}));
}

TEST_F(NoNucleo, AnunciaEInformaOTerminal) {
    iniciar({});
    EXPECT_EQ(console::tamanhoDaTela().colunas, 80);
    EXPECT_TRUE(console::telaComporta(80, 24));
    EXPECT_FALSE(console::telaComporta(81, 24));
    EXPECT_TRUE(console::terminalUnicode());
    EXPECT_FALSE(console::cursorMovel());
    nucleo.reset();
    EXPECT_TRUE(console::telaComporta(500, 500)) << "an unknown size fits";
    EXPECT_EQ(console::lerTecla(), Tecla::fimDaEntrada);
}

// A key that answers at once (S or N at the replay menu) takes one line end
// typed right after it, and no more.
struct CasoFimDeLinha {
    const char* nome;
    std::vector<Passo> roteiro;
    std::vector<Tecla> depois;  // the keys read after the first and its line end
};

void PrintTo(const CasoFimDeLinha& c, std::ostream* os) { *os << c.nome; }

class FimDeLinhaPendente : public NoNucleo, public ::testing::WithParamInterface<CasoFimDeLinha> {};

TEST_P(FimDeLinhaPendente, VaiComATeclaQueResponde) {
    iniciar(GetParam().roteiro);
    EXPECT_EQ(console::lerTecla(), Tecla::letraN);
    console::tomarFimDeLinhaPendente();
    EXPECT_EQ(teclas(), GetParam().depois);
}

INSTANTIATE_TEST_SUITE_P(
    Nucleo, FimDeLinhaPendente,
    ::testing::Values(
        CasoFimDeLinha{"Lf", {digitado("n\nx")}, {Tecla::letraX}},
        CasoFimDeLinha{"Cr", {digitado("n\rx")}, {Tecla::letraX}},
        CasoFimDeLinha{"CrLf", {digitado("n\r\nx")}, {Tecla::letraX}},
        // The LF of a CR LF may come in a read of its own, after the CR.
        CasoFimDeLinha{"LfDoCrLfMaisTarde", {digitado("n\r"), digitado("\nx", 10)}, {Tecla::letraX}},
        CasoFimDeLinha{"SoUmFimDeLinha", {digitado("n\n\r")}, {Tecla::enter}},
        CasoFimDeLinha{"CrLfEDepoisEnter", {digitado("n\r\n\r")}, {Tecla::enter}},
        CasoFimDeLinha{"OutraTeclaFica", {digitado("nx\n")}, {Tecla::letraX, Tecla::enter}},
        CasoFimDeLinha{"NadaEsperando", {digitado("n"), digitado("\n", 200)}, {Tecla::enter}}),
    [](const ::testing::TestParamInfo<CasoFimDeLinha>& info) { return info.param.nome; });

TEST_F(NoNucleo, LinhaDepoisDoCrTomadoNaoComecaComOLf) {
    // The CR was taken with the key; its LF, come later, does not end the
    // next guess line empty.
    iniciar({digitado("s\r"), digitado("\nab\n", 10)});
    EXPECT_EQ(console::lerTecla(), Tecla::letraS);
    console::tomarFimDeLinhaPendente();
    EXPECT_EQ(linhas(), std::vector<std::string>{"ab"});
}

TEST_F(NoNucleo, LetraUtf8EmDuasLeiturasEcoadaInteira) {
    // The two bytes of \u00e7 come in two reads: the echo is the letter, once.
    iniciar({digitado("o\xC3"), digitado("\xA7\n", 10)});
    EXPECT_EQ(linhas(), std::vector<std::string>{"o\xC3\xA7"});
    nucleo->descarregar();
    EXPECT_EQ(plataforma.tudoEscrito(), "o\xC3\xA7\n");
}

TEST_F(NoNucleo, TabChegaAoTerminalComoBrancosDaColunaDoCursor) {
    console::Capacidades c = semSequencias();
    c.sequencias = true;
    c.limpar = "";
    iniciar({}, c);
    console::posicionarCursor(5, 2);
    std::cout << "\tX\n\t\tY";
    console::manterDaquiEmDiante();
    std::cout << "\n\tZ";
    nucleo->descarregar();
    EXPECT_EQ(plataforma.tudoEscrito(), "\x1b[3;6H   X\n                Y\n        Z");
    EXPECT_EQ(nucleo->textoMantido(), "\n        Z");
}

// A secret line: edited as a guess line is, but nothing typed is written,
// not even an erasure; a new size draws the screen again without it; the
// line end alone moves on. The line read after it is echoed as ever.
TEST_F(NoNucleo, ALinhaSecretaNaoMostraNadaDoQueFoiDigitado) {
    console::Capacidades capacidades;
    capacidades.limpar = "<limpar>";
    iniciar({digitado("gir"), digitado("\x7F\x17zeb\xC3\xA1", 5), novoTamanho(5), digitado("\x01\x15zebu\r", 5),
             digitado("dica\r", 5)},
            capacidades);
    console::limparTela();
    console::manterDaquiEmDiante();
    std::cout << "Palavra secreta: ";
    console::definirRedesenho([] { std::cout << "Palavra secreta: "; });
    std::string segredo;
    ASSERT_TRUE(console::lerLinhaSecreta(segredo));
    EXPECT_EQ(segredo, "zebu");
    std::cout << "Dica: ";
    std::string dica;
    ASSERT_TRUE(std::getline(std::cin, dica));
    EXPECT_EQ(dica, "dica");
    nucleo->descarregar();
    EXPECT_EQ(plataforma.escritas, (std::vector<std::string>{"<limpar><limpar>Palavra secreta: ",
                                                             "<limpar>Palavra secreta: ", "\nDica: ", "dica\n"}));
    EXPECT_EQ(nucleo->textoMantido(), "Palavra secreta: Dica: ");
}

// The end of input, and the keys that end the program, end a secret line
// as they end a guess; with nothing typed, Ctrl-D ends it too.
TEST_F(NoNucleo, ALinhaSecretaTerminaComAEntrada) {
    for (const char* fim : {"\x04", "ab\x03", ""}) {
        console::Capacidades capacidades = semSequencias();
        capacidades.controles.encerram = "\x03";
        iniciar({digitado(fim), fimDaEntrada()}, capacidades);
        plataforma.escritas.clear();  // what the previous core wrote as it went
        std::string segredo;
        EXPECT_FALSE(console::lerLinhaSecreta(segredo)) << fim;
        nucleo->descarregar();
        EXPECT_EQ(plataforma.tudoEscrito(), "") << fim;
    }
}

// From a pipe the line comes as it is, without its line end.
TEST_F(NoNucleo, ALinhaSecretaDeUmTubo) {
    iniciar({digitado("zebu\r\nresto\n")}, deUmTubo());
    std::string segredo;
    ASSERT_TRUE(console::lerLinhaSecreta(segredo));
    EXPECT_EQ(segredo, "zebu");
    EXPECT_EQ(linhas(), (std::vector<std::string>{"resto"}));
}

}  // namespace

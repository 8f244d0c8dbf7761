// Keystroke fuzzer for the whole game: the sanitized build with no pauses is
// started in a pseudo-terminal, in a folder of its own with small random
// lists, and random keys are typed at it. Each run checks that
//   - no sanitizer reports anything;
//   - the program ends with 0 (or 1 when the word list has no word), or by
//     SIGINT when a Ctrl-C was typed, never by another signal;
//   - once the keys stop, the program waits without using the CPU;
//   - once input ends (Ctrl-D), the program ends within a few seconds;
//   - the terminal's settings and title are put back as they were, and the
//     game's own screen is left;
//   - a Ctrl-Z stops the game (it runs in a foreground process group of its
//     own, as under a shell), and while it is stopped the terminal has its
//     settings from before the game and shows the player's screen; the
//     run then continues it, as a shell's fg would.
// Every verdict is made on all the game wrote: its terminal keeps output
// through the signal keys typed at it (noflsh), a stop is judged once
// everything written before it has been read, and the end once the
// terminal has been read to its close. Timing decides no verdict; only
// generous limits catch a hang.
//
//   fuzz_teclado [--execucoes N] [--semente S] [--programa CAMINHO] [--carga P]
// runs N runs (default 30) with the seeds S, S+1, ... (default 1), so a
// failing run is repeated by its seed alone. --carga keeps P processes busy
// on the CPU meanwhile, so that faults of timing show up.

#include "PastaTemporaria.h"
#include "Pty.h"
#include "Tela.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

constexpr int colunas = 120;
constexpr int linhas = 30;
using Aleatorio = std::mt19937;

int entre(Aleatorio& a, int menor, int maior) { return std::uniform_int_distribution<int>(menor, maior)(a); }
bool chance(Aleatorio& a, int porCento) { return entre(a, 1, 100) <= porCento; }

std::string letras(Aleatorio& a, int n, char primeira) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(primeira + entre(a, 0, 25));
    return s;
}

// One entry of the word list: mostly words that can be played to the end,
// now and then one that the game has to cope with.
std::string palavraAleatoria(Aleatorio& a) {
    switch (entre(a, 0, 19)) {
        case 0: return "";
        case 1: return letras(a, entre(a, 1, 6), 'a');                    // lower case: never revealed
        case 2: return letras(a, 3, 'A') + "-" + letras(a, 3, 'A');       // a hyphen
        case 3: return letras(a, 2, 'A') + "\xC7\xC3" + letras(a, 1, 'A');  // Windows-1252 accents
        case 4: return letras(a, 2, 'A') + "\xC3\x87" + letras(a, 1, 'A');  // UTF-8 accent
        case 5: return letras(a, entre(a, 30, 300), 'A');                 // longer than a screen row
        case 6: return "\x1b[2J\x1b]0;X\x07" + letras(a, 2, 'A');         // escape sequences
        case 7: return std::string("A\0B", 3);
        default: return letras(a, entre(a, 1, 10), 'A');
    }
}

std::string fraseAleatoria(Aleatorio& a) {
    std::string frase;
    const int n = entre(a, 0, 250);
    for (int i = 0; i < n; ++i) frase += chance(a, 15) ? ' ' : static_cast<char>(entre(a, 0x21, 0x7E));
    if (chance(a, 20)) frase += "\xE3o \x1b[31m";
    return frase;
}

// A list file: nothing (missing), empty, or a few entries with LF or CR LF ends.
std::optional<std::string> listaAleatoria(Aleatorio& a, std::string (*entrada)(Aleatorio&), int quantas) {
    const int tipo = entre(a, 0, 19);
    if (tipo == 0) return std::nullopt;
    if (tipo == 1) return std::string();
    const char* fim = chance(a, 30) ? "\r\n" : "\n";
    std::string lista;
    const int n = entre(a, 1, quantas);
    for (int i = 0; i < n; ++i) lista += entrada(a) + (i + 1 < n || chance(a, 70) ? fim : "");
    return lista;
}

// One key or a fragment of one, as a terminal sends it.
std::string teclaAleatoria(Aleatorio& a) {
    static const char* setas[] = {"\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1bOA", "\x1bOB", "\x1bOC", "\x1bOD", "\x1b[1;5B"};
    static const char* fragmentos[] = {"\x1b", "\x1b[", "\x1bO", "\x1b[1;", "\x1b[2"};
    static const char* outras[] = {"\x1b[15~", "\x1bOP", "\x1b[3~", "\x1b[H", "\x1b[200~", "\t", "\x7f", "\b", "\xC3\xA7", "\xC3\xA3"};
    const int k = entre(a, 0, 99);
    if (k < 35) return letras(a, 1, 'a') + "\n";  // a guess
    if (k < 42) return letras(a, entre(a, 1, 3), 'a');
    if (k < 45) return letras(a, 1, 'A');
    if (k < 55) return chance(a, 50) ? "\r" : "\n";
    if (k < 70) return setas[entre(a, 0, 8)];
    if (k < 75) return fragmentos[entre(a, 0, 4)];
    if (k < 80) return outras[entre(a, 0, 9)];
    if (k < 84) return std::string(1, '\0');
    if (k < 90) return std::string(1, static_cast<char>(entre(a, 128, 255)));
    if (k < 91) return "\x04";  // Ctrl-D
    if (k < 92) return "\x1b[" + std::string(static_cast<std::size_t>(entre(a, 100, 6000)), '1') + "~";  // pasted
    if (k < 93) return "\x1a";  // Ctrl-Z
    return letras(a, 1, 'a') + "\n";
}

std::string escapar(const std::string& s) {
    std::string r;
    char buf[8];
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            r += c;
        } else {
            std::snprintf(buf, sizeof buf, "\\x%02x", b);
            r += buf;
        }
    }
    return r;
}

// Field `n` (from 3, the state, on) of /proc/<pid>/stat.
std::optional<std::string> campoDoStat(pid_t pid, int n) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string linha;
    if (!std::getline(stat, linha)) return std::nullopt;
    const std::size_t fimDoNome = linha.rfind(')');  // the name may hold blanks
    if (fimDoNome == std::string::npos) return std::nullopt;
    std::istringstream campos(linha.substr(fimDoNome + 2));
    std::string campo;
    for (int i = 3; i <= n; ++i)
        if (!(campos >> campo)) return std::nullopt;
    return campo;
}

// CPU time the process has used, in clock ticks: utime plus stime.
std::optional<long> tempoDeCpu(pid_t pid) {
    const auto utime = campoDoStat(pid, 14), stime = campoDoStat(pid, 15);
    if (!utime || !stime) return std::nullopt;
    return std::atol(utime->c_str()) + std::atol(stime->c_str());
}

struct Resultado {
    std::vector<std::string> falhas;
    int jogos = 0;          // games started
    bool menu = false;      // reached the replay menu
    bool despedida = false; // left through the farewell
    int paradas = 0;        // stops continued
    void falhar(const std::string& f) {
        if (std::find(falhas.begin(), falhas.end(), f) == falhas.end()) falhas.push_back(f);
    }
};

// A stopped program goes on, as a shell's fg would have it; while stopped,
// the shell has its terminal as it was before the game.
void continuarSeParado(Pty& pty, Resultado& r) {
    if (pty.estado() != 'T') return;
    ++r.paradas;
    pty.lerPendente();  // all the game wrote before it stopped
    if (!mesmoModo(pty.modoAtual(), pty.modoInicial())) r.falhar("stopped with the game's terminal settings");
    if (!saiuDaTelaAlternativa(pty.saida())) r.falhar("stopped on the game's own screen");
    pty.enviarSinal(SIGCONT);
}

// Waits up to `ms` for the program to end, continuing it whenever it is
// stopped: a Ctrl-Z typed long before may take effect only now, on a busy
// machine, and a stopped program cannot end.
std::optional<int> esperarFimContinuando(Pty& pty, Resultado& r, int ms) {
    const auto prazo = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        continuarSeParado(pty, r);
        const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(prazo - std::chrono::steady_clock::now());
        const auto status = pty.esperarFim(static_cast<int>(std::clamp<long long>(resto.count(), 0, 100)));
        if (status || resto.count() <= 0) return status;
    }
}

// Reads until the program has been quiet for a while; false if it never is.
bool esperarSilencio(Pty& pty) {
    const auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    for (;;) {
        const std::size_t antes = pty.saida().size();
        pty.ler(300);
        if (pty.saida().size() == antes) return true;
        if (std::chrono::steady_clock::now() > prazo) return false;
    }
}

Resultado executar(const std::string& programa, unsigned semente, bool detalhes) {
    Aleatorio a(semente);
    Resultado r;
    PastaTemporaria pasta;
    const auto palavras = listaAleatoria(a, palavraAleatoria, 6);
    const auto frases = listaAleatoria(a, fraseAleatoria, 3);
    if (palavras) pasta.escrever("dicionario.txt", *palavras);
    if (frases) pasta.escrever("frases.txt", *frases);
    // A word to play: a line that is not blank (blank lines are no entries).
    const bool temPalavra = palavras && [&] {
        std::size_t comeco = 0;
        while (comeco < palavras->size()) {
            std::size_t fim = palavras->find('\n', comeco);
            if (fim == std::string::npos) fim = palavras->size();
            std::string linha = palavras->substr(comeco, fim - comeco);
            if (fim < palavras->size() && !linha.empty() && linha.back() == '\r') linha.pop_back();
            if (linha.find_first_not_of(" \t") != std::string::npos) return true;
            comeco = fim + 1;
        }
        return false;
    }();

    std::vector<std::string> ambiente = {"LANG=C.UTF-8", "TERM=xterm"};
    for (const char* variavel : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* valor = std::getenv(variavel)) ambiente.push_back(std::string(variavel) + "=" + valor);
    OpcoesPty opcoes{colunas, linhas, ambiente, {}, {}};
    // The keys typed include Ctrl-C and Ctrl-Z at any moment, even just
    // after the game has written its last bytes: those bytes must reach the
    // checks below, not be thrown away by the terminal as a stty default does.
    opcoes.ajustarModo = manterSaidaNosSinais;
    Pty pty(programa, pasta.caminho(), opcoes);

    // Keys typed before the program owns the terminal would find nobody to
    // signal: start typing once it has written something.
    // With no word list anywhere the game says so before it touches the
    // terminal, and ends with status 1.
    if (!palavras) {
        const auto fim = pty.esperarFim(15000);
        if (!fim || *fim != 1) r.falhar("no word list: not status 1");
        else if (pty.saida().find("Nenhuma palavra foi encontrada") == std::string::npos)
            r.falhar("no word list: the error was not shown");
        return r;
    }
    if (!pty.esperar("\x1b", 15000)) r.falhar("nothing shown 15 s after the start");

    std::string digitado;
    bool ctrlC = false, ctrlD = false;
    const int quantas = entre(a, 10, 250);
    const int ondeCtrlC = chance(a, 10) ? entre(a, 0, quantas - 1) : -1;
    for (int i = 0; i < quantas; ++i) {
        std::string tecla = i == ondeCtrlC ? "\x03" : teclaAleatoria(a);
        ctrlC = ctrlC || tecla == "\x03";
        ctrlD = ctrlD || tecla == "\x04";
        digitado += tecla;
        if (!pty.digitar(tecla)) {
            continuarSeParado(pty, r);
            if (!pty.digitar(tecla)) r.falhar("the terminal takes no more keys");
        }
        // A Ctrl-Z stops the game unless it has ended: wait for the stop.
        if (tecla == "\x1a" && !pty.esperarFim(0)) pty.esperarParado(1000);
        continuarSeParado(pty, r);
        // Now and then a pause, so that sequences are split across reads and
        // a lone Esc is seen as the Esc key.
        pty.ler(chance(a, 15) ? entre(a, 1, 80) : 1);
        if (i % 16 == 15 && pty.esperarFim(0)) break;
    }

    continuarSeParado(pty, r);
    if (!esperarSilencio(pty)) r.falhar("output never stops");
    if (!pty.esperarFim(0)) {
        // Nothing more is typed: the program must be waiting, not spinning.
        // On a busy machine it may still be working through the last keys
        // when its output stops: it is busy only if it uses the CPU in each
        // of ten seconds in a row, as a program that spins does.
        double segundos = 0;
        for (int i = 0; i < 10; ++i) {
            const auto antes = tempoDeCpu(pty.pid());
            pty.ler(1000);
            const auto depois = tempoDeCpu(pty.pid());
            if (!antes || !depois || pty.esperarFim(0)) {
                segundos = 0;  // it has ended: not waiting at all
                break;
            }
            segundos = static_cast<double>(*depois - *antes) / static_cast<double>(sysconf(_SC_CLK_TCK));
            if (segundos <= 0.05) break;
        }
        if (segundos > 0.05)
            r.falhar("busy while waiting for a key: " + std::to_string(segundos) + " s of CPU in each second for 10 s");
    }

    const bool terminouSozinho = pty.esperarFim(0).has_value();
    // End of input: Ctrl-D at the start of a line (the first one may only end
    // a half-typed line). A busy machine may take long to end the program:
    // only a generous wait after the last Ctrl-D calls it a hang.
    std::optional<int> status;
    for (int i = 0; i < 4 && !status; ++i) {
        pty.digitar("\x04");
        digitado += "\x04";
        status = esperarFimContinuando(pty, r, i < 3 ? 1000 : 30000);
    }

    const std::string& saida = pty.saida();
    if (status && !pty.saidaCompleta()) r.falhar("the terminal was still open 60 s after the end");
    if (!status) {
        r.falhar("still running 30 s after input ended");
    } else if (*status == 128 + SIGINT) {
        if (!ctrlC) r.falhar("ended by SIGINT with no Ctrl-C typed");
    } else if (*status > 128) {
        r.falhar("ended by signal " + std::to_string(*status - 128) + " (" + strsignal(*status - 128) + ")");
    } else if (*status != (temPalavra ? 0 : 1)) {
        r.falhar("exit status " + std::to_string(*status));
    } else if (*status == 0 && terminouSozinho && !ctrlD) {
        // While input goes on, only the farewell ends the game: "no" in the
        // menu, then a key at the pause under the phrase.
        const std::size_t limpeza = saida.rfind("\x1b[2J");
        const std::string ultimaTela = saida.substr(limpeza == std::string::npos ? 0 : limpeza);
        if (ultimaTela.find("continuar. . . \r\n") == std::string::npos ||
            ultimaTela.find("Deseja jogar") != std::string::npos || ultimaTela.find("PALAVRA") != std::string::npos)
            r.falhar("ended as if input had ended, with no Ctrl-D typed");
    }
    for (std::size_t i = saida.find("A palavra tem "); i != std::string::npos; i = saida.find("A palavra tem ", i + 1))
        ++r.jogos;
    r.menu = saida.find("Deseja jogar novamente?") != std::string::npos;
    r.despedida = r.menu && saida.find("continuar. . . \r\n", saida.rfind("Deseja jogar novamente?")) != std::string::npos;
    for (const char* relato : {"Sanitizer", "runtime error", "terminate called"})
        if (saida.find(relato) != std::string::npos) r.falhar(std::string("report in the output: ") + relato);
    if (status && !mesmoModo(pty.modoAtual(), pty.modoInicial())) r.falhar("terminal settings not restored");
    if (status && !saiuDaTelaAlternativa(saida)) r.falhar("the game's own screen was not left");
    const std::size_t tituloGuardado = saida.find("\x1b[22;0t");
    const std::size_t tituloDevolvido = saida.rfind("\x1b[23;0t");
    if (tituloGuardado != std::string::npos && (tituloDevolvido == std::string::npos || tituloDevolvido < tituloGuardado))
        r.falhar("window title not restored");

    if (!r.falhas.empty() || detalhes) {
        std::cerr << "--- semente " << semente << "\n";
        std::cerr << "dicionario.txt: " << (palavras ? "\"" + escapar(*palavras) + "\"" : "(none)") << "\n";
        std::cerr << "frases.txt: " << (frases ? "\"" + escapar(*frases) + "\"" : "(none)") << "\n";
        std::cerr << "typed: \"" << escapar(digitado) << "\"\n";
        std::cerr << "status: " << (status ? std::to_string(*status) : "(running)") << "\n";
        for (const auto& f : r.falhas) std::cerr << "FAILED: " << f << "\n";
        Tela tela(colunas, linhas);
        tela.aplicar(saida);
        std::cerr << "screen:\n" << tela.texto() << "\n";
        const std::size_t relato = saida.find("Sanitizer");
        if (relato != std::string::npos) std::cerr << "report:\n" << saida.substr(relato > 200 ? relato - 200 : 0, 6000) << "\n";
    }
    return r;
}

// Processes that keep the CPU busy while they live.
class Carga {
public:
    explicit Carga(int processos) {
        const pid_t fuzzer = getpid();
        for (int i = 0; i < processos; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
#ifdef __linux__
                prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the fuzzer
#endif
                if (getppid() != fuzzer) _exit(0);  // it ended before the line above
                for (volatile unsigned long n = 0;; n = n + 1) {
                }
            }
            if (pid > 0) pids_.push_back(pid);
        }
    }
    ~Carga() {
        for (const pid_t pid : pids_) kill(pid, SIGKILL);
        for (const pid_t pid : pids_) waitpid(pid, nullptr, 0);
    }
    Carga(const Carga&) = delete;
    Carga& operator=(const Carga&) = delete;

private:
    std::vector<pid_t> pids_;
};

}  // namespace

int main(int argc, char** argv) {
    int execucoes = 30;
    unsigned semente = 1;
    bool detalhes = false;
    int carga = 0;
    std::string programa = FORCA_RAPIDO;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--execucoes" && i + 1 < argc) execucoes = std::atoi(argv[++i]);
        else if (arg == "--semente" && i + 1 < argc) semente = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--programa" && i + 1 < argc) programa = argv[++i];
        else if (arg == "--carga" && i + 1 < argc) carga = std::atoi(argv[++i]);
        else if (arg == "--detalhes") detalhes = true;
        else {
            std::cerr << "usage: " << argv[0]
                      << " [--execucoes N] [--semente S] [--programa CAMINHO] [--carga P] [--detalhes]\n";
            return 2;
        }
    }
    const Carga ocupados(carga);
    int falhas = 0, jogos = 0, menus = 0, despedidas = 0, paradas = 0;
    for (int i = 0; i < execucoes; ++i) {
        const unsigned s = semente + static_cast<unsigned>(i);
        const Resultado r = executar(programa, s, detalhes);
        if (!r.falhas.empty()) ++falhas;
        jogos += r.jogos;
        menus += r.menu;
        despedidas += r.despedida;
        paradas += r.paradas;
    }
    std::cout << "runs: " << execucoes << "; games started: " << jogos << "; runs that reached the replay menu: " << menus
              << "; that left through the farewell: " << despedidas << "; stops continued: " << paradas << std::endl;
    std::cout << "fuzz_teclado: " << execucoes - falhas << " passed, " << falhas << " failed" << std::endl;
    return falhas == 0 ? 0 : 1;
}

#ifndef FORCA_TESTES_PTY_H
#define FORCA_TESTES_PTY_H

#include <termios.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// How long a test waits for what must come: a guard against a hang, never a
// measure of speed (on a loaded machine a screen may take seconds).
constexpr int guardaMs = 30000;

// How the program is started: the terminal's size and settings, the
// environment, and the signals it inherits as ignored.
struct OpcoesPty {
    int colunas = 120;
    int linhas = 30;
    std::vector<std::string> ambiente = {"LANG=C.UTF-8", "TERM=xterm"};
    // Ignored when the program starts, as nohup leaves SIGHUP.
    std::vector<int> ignorados;
    // Changes the terminal's settings before the start, as stty would.
    std::function<void(termios&)> ajustarModo;
    // Started as a background job (forca &): the terminal stays with the
    // leader until trazerParaFrente().
    bool emSegundoPlano = false;
    // The program's arguments, after its name.
    std::vector<std::string> argumentos;
};

// A program running in a pseudo-terminal, as a player at a terminal sees it.
//
// As under a shell, the program runs in a foreground process group of its
// own, below a small session leader that waits for it: Ctrl-Z and the other
// stop signals really stop it (a session leader's own group is orphaned, and
// the kernel drops those signals there). The leader does nothing else: while
// the program is stopped the terminal stays as the program left it.
class Pty {
public:
    // Starts `programa` in `pasta`. The terminal starts in the usual line
    // mode with echo, with a UTF-8 locale unless told otherwise.
    Pty(const std::string& programa, const std::filesystem::path& pasta, const OpcoesPty& opcoes);
    Pty(const std::string& programa, const std::filesystem::path& pasta, int colunas = 120, int linhas = 30,
        std::vector<std::string> ambiente = {"LANG=C.UTF-8", "TERM=xterm"});
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    // Types the keys; false if the terminal took them not all within the
    // hang guard (a stopped program no longer reads them).
    bool digitar(std::string_view teclas);

    // Reads until `texto` has appeared after byte `desde` of the output, or
    // `ms` have passed. Returns whether it appeared.
    bool esperar(std::string_view texto, int ms = guardaMs, std::size_t desde = 0);

    // Reads until `pronto` holds (asked again after every read), or `ms`
    // have passed. Returns whether it held.
    bool esperarQue(const std::function<bool()>& pronto, int ms = guardaMs);

    // Reads for `ms` milliseconds whatever comes.
    void ler(int ms);

    // Reads everything the program has written so far, waiting for nothing:
    // the master has nothing more to give once a read finds it empty (the
    // kernel hands over what is still on its way first). For a stopped
    // program, that is all it wrote before it stopped. Returns true once the
    // terminal has nothing more to come (every process that had it is gone).
    bool lerPendente();

    // Everything the program wrote so far.
    const std::string& saida() const { return saida_; }

    // Waits up to `ms` for the program to end: its exit status, or 128 plus
    // the signal that ended it; nothing if it is still running. Once it has
    // ended, its output is read until the terminal reports that every
    // process has closed it (EIO), however long that takes, up to a limit
    // that only a process still holding the terminal reaches.
    std::optional<int> esperarFim(int ms = guardaMs);
    // Whether the output was read to the terminal's close after the end;
    // false while the program runs, or if something kept the terminal open.
    bool saidaCompleta() const { return saidaCompleta_; }

    // Waits up to `ms` for the program to be stopped (state T), reading
    // what it writes meanwhile; false at once if it has ended.
    bool esperarParado(int ms = guardaMs);
    // The program's state as ps shows it (R, S, T...), or 0 if it is gone.
    char estado() const;

    // The terminal's settings now, and as they were at the start.
    termios modoAtual() const;
    const termios& modoInicial() const { return inicial_; }
    // Sets the terminal's settings, as a shell does when it takes the
    // terminal back.
    void definirModo(const termios& modo) const;

    // The window takes a new size (the kernel tells the program with SIGWINCH).
    void redimensionar(int colunas, int linhas) const;

    // Brings a program started in the background to the foreground, as fg does.
    void trazerParaFrente() const;

    // The program's process id.
    pid_t pid() const { return jogo_; }
    void enviarSinal(int sinal) const;

private:
    bool lerAlgo(int ms);

    int mestre_ = -1;
    pid_t lider_ = -1;
    pid_t jogo_ = -1;
    termios inicial_{};
    std::string saida_;
    std::optional<int> status_;
    bool saidaCompleta_ = false;
};

// A window's size, for the tests that run in several.
struct Janela {
    int colunas;
    int linhas;
};
// Its name in a test's name and in failure messages: 80x24.
inline std::string nomeDaJanela(const Janela& j) { return std::to_string(j.colunas) + "x" + std::to_string(j.linhas); }
inline void PrintTo(const Janela& j, std::ostream* os) { *os << nomeDaJanela(j); }

// The options for a program started with the words of `linha` (split at
// blanks, with no quoting) as its arguments, in a window of the given size.
OpcoesPty comArgumentos(std::string_view linha, int colunas = 120, int linhas = 30);

// For a harness that types signal keys (Ctrl-C, Ctrl-Z, Ctrl-\) at any
// moment: the terminal keeps the output it has not yet handed over when it
// sends the signal (stty noflsh). By default it throws that output away, so
// a program's last bytes, its restore of the terminal, would be lost to a key
// typed just after them, and the harness would judge less than was written.
void manterSaidaNosSinais(termios& modo);

// Whether two terminal settings agree in everything a program may change.
bool mesmoModo(const termios& a, const termios& b);

// Whether the program's alternate screen was left after it was last entered
// (or never entered), judged from what it wrote.
bool saiuDaTelaAlternativa(std::string_view saida);

#endif

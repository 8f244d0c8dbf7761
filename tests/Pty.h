#ifndef FORCA_TESTES_PTY_H
#define FORCA_TESTES_PTY_H

#include <termios.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A program running in a pseudo-terminal, as a player at a terminal sees it.
class Pty {
public:
    // Starts `programa` in `pasta` in a terminal of the given size, with a
    // UTF-8 locale. The terminal starts in the usual line mode with echo.
    Pty(const std::string& programa, const std::filesystem::path& pasta, int colunas = 120, int linhas = 30,
        std::vector<std::string> ambiente = {"LANG=C.UTF-8", "TERM=xterm"});
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    void digitar(std::string_view teclas);

    // Reads until `texto` has appeared after byte `desde` of the output, or
    // `ms` have passed. Returns whether it appeared.
    bool esperar(std::string_view texto, int ms = 5000, std::size_t desde = 0);

    // Reads for `ms` milliseconds whatever comes.
    void ler(int ms);

    // Everything the program wrote so far.
    const std::string& saida() const { return saida_; }

    // Waits up to `ms` for the program to end: its exit status, or 128 plus
    // the signal that ended it; nothing if it is still running.
    std::optional<int> esperarFim(int ms = 5000);

    // The terminal's settings now, and as they were at the start.
    termios modoAtual() const;
    const termios& modoInicial() const { return inicial_; }

    pid_t pid() const { return pid_; }
    void enviarSinal(int sinal) const;

private:
    bool lerAlgo(int ms);

    int mestre_ = -1;
    pid_t pid_ = -1;
    termios inicial_{};
    std::string saida_;
    std::optional<int> status_;
};

// Whether two terminal settings agree in everything a program may change.
bool mesmoModo(const termios& a, const termios& b);

#endif

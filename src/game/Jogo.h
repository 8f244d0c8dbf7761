#ifndef FORCA_JOGO_H
#define FORCA_JOGO_H

#include "menu/Menu.h"
#include "record/Estatisticas.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Palavra;

// What comes after a game, for the loop that owns the games.
enum class Desfecho {
    jogarNovamente,  // the player chose another game
    sair,            // the player left, or input ended
    semPalavras,     // the word list had no word to play
};

// One game of hangman, from the secret word to the replay menu.
class Jogo {
public:
    Jogo() = default;
    // A game on a given word, with `dica` on the top row of its screens when
    // it is not empty. With `comMenu` false the game ends after its last
    // screen's pause, with no replay menu (the word of the day).
    Jogo(std::string palavra, std::string dica, bool comMenu = true);

    // `aoTerminar` is told each finished game as its end-of-game screen is
    // shown, before the pause; what it hands back goes below the replay
    // menu's options. A game left before that is never told.
    Desfecho iniciar(const std::function<RodapeDoMenu(registro::Partida)>& aoTerminar = {});

    // How the game went, once iniciar() has returned: whether the word was
    // found, the misses, and each answered guess in order (true: a hit).
    bool terminou() const { return terminou_; }  // the end-of-game screen was reached
    bool ganhou() const { return ganhou_; }
    int erros() const { return erros_; }
    const std::vector<bool>& jogadas() const { return jogadas_; }

private:
    // Draws the board on a cleared screen: the last turn's message, the
    // word, the strip, the letters used, the hanged man and the prompt.
    void desenharTabuleiro(const Palavra& palavra, int erros) const;
    // Draws the win or loss message with the hanged man on a cleared
    // screen; the pause's prompt follows it.
    void desenharFinal(const Palavra& palavra, int erros, bool acertou) const;

    char letra = 0;        // the letter played at the last prompt
    std::string linha;     // the line read at the last prompt
    std::string mensagem;  // what the last turn said, shown above the board
    std::string dica;      // the hint on row 0 of every screen of the game ("Tema: X"), or nothing

    std::optional<std::string> palavraDada_;  // the word to play; none: drawn from the list
    std::string dicaDada_;                    // the given word's hint, shown as "Dica: TEXTO"
    bool comMenu_ = true;
    bool terminou_ = false;
    bool ganhou_ = false;
    int erros_ = 0;
    std::vector<bool> jogadas_;
};

#endif

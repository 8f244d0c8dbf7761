#ifndef FORCA_JOGO_H
#define FORCA_JOGO_H

#include <string>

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

    Desfecho iniciar();

private:
    char letra = 0;     // the letter played at the last prompt
    std::string linha;  // the line read at the last prompt
};

#endif

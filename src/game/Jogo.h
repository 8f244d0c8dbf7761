#ifndef FORCA_JOGO_H
#define FORCA_JOGO_H

// How a game ended, for the loop that owns the games.
enum class Desfecho {
    terminou,          // won or lost; the player chooses what comes next
    entradaEncerrada,  // input ended: the program ends quietly
    semPalavras,       // the word list had no word to play
};

// One game of hangman, from the secret word to the win or loss screen.
class Jogo {
public:
    Jogo() = default;

    Desfecho iniciar();

private:
    char letra = 0;  // the character read at the last prompt
};

#endif

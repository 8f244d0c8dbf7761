#ifndef FORCA_PALAVRA_H
#define FORCA_PALAVRA_H

#include <set>
#include <string>
#include <vector>

// What one game knows about the secret word and the player's guesses.
class Palavra {
public:
    // Draws the word from a Dicionario of its own.
    Palavra();
    // A game on a given word.
    explicit Palavra(std::string palavra);

    // False when the word list had no word to draw.
    bool temPalavra() const { return existe; }

    void carregarDados();
    void exibirDados() const;
    bool isLetter(char c) const;
    bool jaUsouLetra(char c) const;
    void atualizarDados(char c);
    bool possuiLetra(char c) const;
    bool acertouPalavra() const;
    // True once every letter a to z has been played.
    bool usouTodasAsLetras() const;
    int tamanho() const;
    std::string getPalavraSelecionada() const;

private:
    std::string palavraSelecionada;
    std::vector<char> mascara;  // one cell per character of the word
    std::string alfabeto;
    std::vector<char> letrasUsadas;
    std::set<char> letrasAcertadas;
    bool existe = true;
};

#endif

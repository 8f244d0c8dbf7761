#ifndef FORCA_PALAVRA_H
#define FORCA_PALAVRA_H

#include <set>
#include <string>
#include <string_view>
#include <vector>

// What one line typed at the prompt asks for. Blanks around it do not count.
struct Jogada {
    enum class Tipo {
        vazia,     // nothing typed: the prompt waits on
        letra,     // one letter: a to z, upper case, or an accented letter or ç, as its base letter
        palavra,   // two or more letters: the whole word, right or wrong
        invalida,  // anything else: a digit, a symbol, a control character, one letter mixed with them
    };
    Tipo tipo = Tipo::vazia;
    char letra = 0;       // letra: the guess, a to z
    // palavra: what was typed, blanks, hyphens and apostrophes left out: its
    // letters A to Z (accents and case folded), its digits 0 to 9, and any
    // other character as it is, all in order.
    std::string palavra;
};

// Reads a guess line as typed: UTF-8 where it is valid UTF-8, otherwise a
// byte a character in Windows-1252 (a Latin-1 terminal's letters are the same).
Jogada interpretarJogada(std::string_view linha);

// What one game knows about the secret word and the player's guesses.
//
// The word is a sequence of characters, whether its list was saved in
// Windows-1252 or in UTF-8. A guess reveals every character whose letter,
// without its accent and in upper case, is the guess (a reveals A, Á, Ã, á...);
// a character that no guess reveals (a blank, a hyphen, a digit, a letter with
// no base from A to Z) is shown from the start and never needed to win.
class Palavra {
public:
    // Draws the word from a Dicionario of its own.
    Palavra();
    // A game on a given word.
    explicit Palavra(std::string palavra);

    // False when the word list had no word to draw.
    bool temPalavra() const { return existe; }

    // Sets the alphabet strip and puts the board at the start of a game.
    void carregarDados();
    void exibirDados() const;
    // The board as exibirDados() writes it: the cells, the alphabet strip and
    // the letters used, with no line end at either end.
    std::string tabuleiro() const;
    // The word's cells as the board shows them, an empty one while hidden.
    std::vector<std::string> celulas() const;
    bool isLetter(char c) const;
    bool jaUsouLetra(char c) const;
    void atualizarDados(char c);
    bool possuiLetra(char c) const;
    bool acertouPalavra() const;
    // A guess of the whole word, as interpretarJogada gives it.
    bool jaTentouPalavra(const std::string& palavra) const;
    // Records the guess; when it is the word, every cell is revealed and the
    // word is complete. The letters used stay as they were. It is the word
    // when its letters are the word's letters in order and its digits, if
    // any were typed, the word's digits in order; with any other character
    // it is not.
    bool tentarPalavra(const std::string& palavra);
    // The whole words tried that missed, in the order tried, as
    // interpretarJogada gives them (letters in capitals).
    const std::vector<std::string>& getPalavrasTentadas() const { return palavrasTentadas; }
    // The number of letters in a whole-word guess, counted as
    // letrasParaAdivinhar() counts the word's.
    static int letrasDaJogada(const std::string& palavra);
    // True once every letter a to z has been played.
    bool usouTodasAsLetras() const;
    // The number of characters of the word.
    int tamanho() const;
    // The number of letters to guess: blanks, hyphens, apostrophes, digits
    // and the other characters shown from the start are not counted.
    int letrasParaAdivinhar() const;
    std::string getPalavraSelecionada() const;
    // The word in capitals, as the board shows it once revealed: blanks,
    // hyphens and the other characters as they are.
    std::string emMaiusculas() const;
    // The theme of the word in its list; empty when it has none.
    const std::string& getTema() const { return tema; }

private:
    void montarMascara();
    // Shows every cell whose letter, without its accent, is `letra` (A to Z).
    void revelar(char letra);

    std::string palavraSelecionada;
    std::string tema;
    // One cell per character of the word: the underscore while hidden, then the
    // character in upper case as a byte of the program's Windows-1252 text; a
    // character that Windows-1252 lacks is written from the word's own UTF-8.
    std::vector<char> mascara;
    std::string alfabeto;
    std::vector<char> letrasUsadas;
    std::set<char> letrasAcertadas;
    std::set<char> letrasDaPalavra;  // the letters A to Z that reveal some cell
    std::vector<std::string> palavrasTentadas;  // whole-word guesses that missed, in order
    int letrasEscondidas = 0;        // the cells that some guess reveals
    bool emUtf8 = false;             // how the word's bytes are read
    bool temForaDaPagina = false;    // some cell shows a character Windows-1252 lacks
    bool existe = true;
};

#endif

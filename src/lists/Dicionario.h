#ifndef FORCA_DICIONARIO_H
#define FORCA_DICIONARIO_H

#include "lists/ArquivoLista.h"

#include <memory>
#include <optional>
#include <string>

// The word and phrase lists. Every Dicionario reads dicionario.txt and
// frases.txt again when it is built, from where arquivoDaLista() finds them;
// a list that can be read only once (a pipe) is the one kept for the run.
class Dicionario {
public:
    Dicionario();

    void carregarPalavra();
    void carregarFrase();

    // A word drawn at random. With an empty list it shows the error and
    // returns nothing: there is no word to play.
    std::optional<std::string> proximaPalavra();

    // Draws a phrase and writes it, broken at its first blank from the
    // hundredth character on, and again wherever a line is wider than the
    // window.
    void exibirFrase();

private:
    std::shared_ptr<const Lista> palavras;
    std::string fraseSelecionada;
    std::shared_ptr<const Lista> frases;
};

// The farewell phrase's lines, with no line end at either end: one blank,
// then the phrase, broken at its first blank from the hundredth character on;
// each line wider than `colunas` (when it is above 0) breaks again at its
// last blank that fits, which starts the next line.
std::string linhasDaDespedida(const std::string& frase, int colunas);

#endif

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

    // A word drawn at random among those that fit the run's choice of theme
    // and length (selecaoDoJogo()). With no word that fits (an empty list, or
    // one edited since the start) it shows the error and returns nothing:
    // there is no word to play.
    std::optional<std::string> proximaPalavra();
    // The theme of the word last drawn; empty when it has none.
    const std::string& getTemaSelecionado() const { return temaSelecionado; }

    // Draws a phrase and writes it, broken at its first blank from the
    // hundredth character on, and again wherever a line is wider than the
    // window.
    void exibirFrase();
    // The phrase exibirFrase() drew, whole; empty before it or with no phrase.
    const std::string& frase() const { return fraseSelecionada; }

private:
    std::shared_ptr<const Lista> palavras;
    std::string fraseSelecionada;
    std::shared_ptr<const Lista> frases;
    std::string temaSelecionado;
};

// The farewell phrase's lines, with no line end at either end: one blank,
// then the phrase, broken at its first blank from the hundredth character on;
// each line wider than `colunas` (when it is above 0) breaks again at its
// last blank that fits, which starts the next line.
std::string linhasDaDespedida(const std::string& frase, int colunas);

#endif

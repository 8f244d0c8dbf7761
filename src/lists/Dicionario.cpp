#include "lists/Dicionario.h"

#include "console/Console.h"
#include "errors/JogoDaForcaException.h"
#include "lists/ArquivoLista.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

namespace {

// The generator is seeded from the clock, in whole seconds, before every draw.
std::size_t sortearIndice(std::size_t quantidade) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return static_cast<std::size_t>(std::rand()) % quantidade;
}

// A phrase breaks at its first blank at position 100 or later.
constexpr std::size_t inicioDaQuebra = 100;

}  // namespace

Dicionario::Dicionario() {
    carregarPalavra();
    carregarFrase();
}

void Dicionario::carregarPalavra() {
    palavras = lerLista("dicionario.txt");
}

void Dicionario::carregarFrase() {
    console::selecionarLocalePortugues();
    frases = lerLista("frases.txt");
}

std::optional<std::string> Dicionario::proximaPalavra() {
    try {
        if (palavras.empty()) throw JogoDaForcaException("Nenhuma palavra foi encontrada");
    } catch (const JogoDaForcaException& e) {
        console::manterDaquiEmDiante();
        e.showMessage();
        return std::nullopt;
    }
    return std::string(palavras[sortearIndice(palavras.size())]);
}

void Dicionario::exibirFrase() {
    try {
        if (frases.empty()) throw JogoDaForcaException("Nenhuma frase foi encontrada");
    } catch (const JogoDaForcaException& e) {
        e.showMessage();
        return;
    }
    fraseSelecionada = frases[sortearIndice(frases.size())];

    std::cout << std::endl;
    const std::size_t quebra = fraseSelecionada.find(' ', inicioDaQuebra);
    if (quebra != std::string::npos) {
        std::cout << " " << fraseSelecionada.substr(0, quebra) << std::endl;
        std::cout << fraseSelecionada.substr(quebra);
    } else {
        std::cout << " " << fraseSelecionada << std::endl;
    }
    std::cout << std::endl;
}

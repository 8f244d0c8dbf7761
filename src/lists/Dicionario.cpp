#include "lists/Dicionario.h"

#include "console/Console.h"
#include "errors/JogoDaForcaException.h"
#include "lists/ArquivoLista.h"
#include "lists/LocalDasListas.h"
#include "lists/Selecao.h"
#include "lists/Sorteio.h"

#include <iostream>

namespace {

// Every word and phrase of the run comes from the one generator, uniformly
// over the whole list.
std::size_t sortearIndice(std::size_t quantidade) { return Sorteio::doJogo().indice(quantidade); }

// A phrase breaks at its first blank at position 100 or later.
constexpr std::size_t inicioDaQuebra = 100;

}  // namespace

Dicionario::Dicionario() {
    carregarPalavra();
    carregarFrase();
}

void Dicionario::carregarPalavra() {
    palavras = listaDoJogo(QualLista::palavras);
}

void Dicionario::carregarFrase() {
    console::selecionarLocalePortugues();
    frases = listaDoJogo(QualLista::frases);
}

std::optional<std::string> Dicionario::proximaPalavra() {
    const std::optional<std::size_t> indice = sortearEntrada(*palavras, selecaoDoJogo(), Sorteio::doJogo());
    try {
        if (!indice) throw JogoDaForcaException("Nenhuma palavra foi encontrada");
    } catch (const JogoDaForcaException& e) {
        console::manterDaquiEmDiante();
        e.showMessage();
        return std::nullopt;
    }
    const std::size_t tema = palavras->temaDe(*indice);
    temaSelecionado = tema == Lista::semTema ? std::string() : palavras->temas()[tema].nome;
    return std::string((*palavras)[*indice]);
}

void Dicionario::exibirFrase() {
    try {
        if (frases->empty()) throw JogoDaForcaException("Nenhuma frase foi encontrada");
    } catch (const JogoDaForcaException& e) {
        e.showMessage();
        return;
    }
    fraseSelecionada = (*frases)[sortearIndice(frases->size())];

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

#include "lists/Dicionario.h"

#include "console/Console.h"
#include "errors/JogoDaForcaException.h"
#include "lists/ArquivoLista.h"
#include "lists/LocalDasListas.h"
#include "lists/Selecao.h"
#include "lists/QuebraDeLinha.h"
#include "lists/Sorteio.h"
#include "text/Largura.h"

#include <iostream>

namespace {

// Every word and phrase of the run comes from the one generator, uniformly
// over the whole list.
std::size_t sortearIndice(std::size_t quantidade) { return Sorteio::doJogo().indice(quantidade); }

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

    std::cout << std::endl << linhasDaDespedida(fraseSelecionada, console::tamanhoDaTela().colunas) << std::endl;
}

std::string linhasDaDespedida(const std::string& frase, int colunas) {
    // A phrase breaks at its first blank at position 100 or later.
    const std::size_t quebra = frase.find(' ', inicioDaQuebra);
    const std::string primeira = " " + frase.substr(0, quebra);
    // In a window narrower than that first line, the whole phrase is filled
    // to the window instead: breaking that line again would leave a short
    // one in the middle.
    if (colunas > 0 && text::larguraNaTela(primeira) > colunas) {
        std::string linhas;
        for (const std::string& parte : quebrarNosBrancos(" " + frase, colunas)) linhas += parte + "\n";
        // As below: a phrase broken at its hundredth character has no line end of its own.
        if (quebra != std::string::npos) linhas.pop_back();
        return linhas;
    }
    const std::string texto = quebra != std::string::npos ? primeira + "\n" + frase.substr(quebra) : primeira + "\n";
    // Each line wider than the window breaks again, at its last blank that fits.
    std::string linhas;
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t fim = texto.find('\n', inicio);
        for (const std::string& parte : quebrarNosBrancos(std::string_view(texto).substr(inicio, fim - inicio), colunas))
            linhas += parte + "\n";
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
    linhas.pop_back();
    return linhas;
}

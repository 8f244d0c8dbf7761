// A word of arbitrary bytes and a sequence of guesses, played the way the
// game plays them; after every guess the board must tell the truth.

#include "game/Palavra.h"

#include "SaidaCapturada.h"
#include "Verificar.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace {

const std::string tira = "ABCDEFGHIJKLMNOPRSTUVXWYZ";

std::string tabuleiro(const Palavra& p) {
    return saidaDe([&] { p.exibirDados(); });
}

bool ehLetraMaiuscula(char c) { return c >= 'A' && c <= 'Z'; }

// Checks the board and the answers of `p` against the guesses accepted so far.
void verificarEstado(const Palavra& p, const std::string& palavra, const std::string& usadas) {
    const auto jogada = [&](char maiuscula) {
        return usadas.find(static_cast<char>(maiuscula - 'A' + 'a')) != std::string::npos;
    };
    const std::string t = tabuleiro(p);
    const std::size_t n = palavra.size();

    // One cell and a blank per character of the word; a cell shows the word's
    // own letter once it was guessed, the underscore until then.
    verificar(t.size() >= 2 * n, "the board is shorter than the word");
    bool falta = false;
    for (std::size_t i = 0; i < n; ++i) {
        const char celula = t[2 * i];
        const char c = palavra[i];
        const bool revelada = ehLetraMaiuscula(c) && jogada(c);
        verificar(celula == (revelada ? c : '_'), "a cell shows what its place in the word does not hold");
        verificar(t[2 * i + 1] == ' ', "cells are not separated by a blank");
        falta = falta || celula == '_';
    }

    // The strip loses exactly the letters played; the used letters follow, in order.
    std::string resto = "\n\n\n";
    for (const char letra : tira) (resto += jogada(letra) ? '-' : letra) += ' ';
    resto += "\n\nLetras usadas: ";
    for (const char c : usadas) (resto += c) += ' ';
    verificar(t.compare(2 * n, std::string::npos, resto) == 0, "the strip or the used letters are wrong");

    // The word is complete when the letters guessed that it holds are all the
    // characters it has before a NUL: for a word of A to Z, when no cell is
    // left to reveal.
    const std::string antesDoNul = palavra.c_str();
    std::set<char> acertadas;
    for (const char c : palavra)
        if (ehLetraMaiuscula(c) && jogada(c)) acertadas.insert(c);
    verificar(p.acertouPalavra() == (std::set<char>(antesDoNul.begin(), antesDoNul.end()) == acertadas),
              "acertouPalavra is wrong");
    if (std::all_of(palavra.begin(), palavra.end(), ehLetraMaiuscula))
        verificar(p.acertouPalavra() == !falta, "acertouPalavra disagrees with the board");
    verificar(p.usouTodasAsLetras() == (usadas.size() == 26), "usouTodasAsLetras is wrong");
    verificar(p.tamanho() == static_cast<int>(n) && p.getPalavraSelecionada() == palavra, "the word changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    FuzzedDataProvider entrada(dados, tamanho);
    const bool soLetras = entrada.ConsumeBool();  // words of A to Z are the ones that can be won
    std::string palavra = entrada.ConsumeRandomLengthString(200);
    if (soLetras)
        for (char& c : palavra) c = static_cast<char>('A' + static_cast<unsigned char>(c) % 26);
    const std::string jogadas = entrada.ConsumeRemainingBytesAsString();

    Palavra p(palavra);
    p.carregarDados();
    std::string usadas;
    verificarEstado(p, palavra, usadas);
    for (const char c : jogadas) {
        // As the game does: only a new letter from a to z is played.
        verificar(p.isLetter(c) == (c >= 'a' && c <= 'z'), "isLetter is wrong");
        if (!p.isLetter(c)) continue;
        const bool jaUsada = usadas.find(c) != std::string::npos;
        verificar(p.jaUsouLetra(c) == jaUsada, "jaUsouLetra is wrong");
        if (jaUsada) continue;
        p.atualizarDados(c);
        usadas += c;
        verificar(p.possuiLetra(c) == (palavra.find(static_cast<char>(c - 'a' + 'A')) != std::string::npos),
                  "possuiLetra is wrong");
        verificarEstado(p, palavra, usadas);
    }
    return 0;
}

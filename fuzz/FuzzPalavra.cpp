// A word of arbitrary bytes and a sequence of guesses, played the way the
// game plays them; after every guess the board must tell the truth, and once
// every letter has been played the word must be complete.

#include "game/Palavra.h"

#include "text/Codificacao.h"
#include "SaidaCapturada.h"
#include "Verificar.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::string tira = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::string tabuleiro(const Palavra& p) {
    return saidaDe([&] { p.exibirDados(); });
}

bool ehLetraMaiuscula(char c) { return c >= 'A' && c <= 'Z'; }
bool ehLetraMinuscula(char c) { return c >= 'a' && c <= 'z'; }
bool ehAcentoCombinado(char32_t c) { return c >= 0x300 && c <= 0x36F; }

// One character of the word as a player counts it: its bytes as the board
// writes them when shown (upper case keeps the length), and whether the
// character itself is an underscore.
struct Caractere {
    std::size_t bytes;
    bool sublinhado;
    char ascii;  // the character when it is ASCII with no accent after it, else 0
};

// The characters of the word: a word that is valid UTF-8 throughout is read
// as UTF-8, and an accent that combines belongs to the character before it;
// any other word is one Windows-1252 character per byte.
std::vector<Caractere> caracteres(const std::string& palavra) {
    std::vector<Caractere> lista;
    const bool utf8 = text::ehUtf8Valido(palavra);
    std::size_t i = 0;
    while (i < palavra.size()) {
        const char32_t c = text::lerCaractere(palavra, utf8, i);
        if (utf8 && ehAcentoCombinado(c) && !lista.empty()) {
            lista.back().bytes += 2;  // U+0300 to U+036F take two bytes
            lista.back().ascii = 0;
            continue;
        }
        lista.push_back({text::textoDoCaractere(c).size(), c == '_', c < 0x80 ? static_cast<char>(c) : '\0'});
    }
    return lista;
}

struct Estado {
    std::size_t ocultas = 0;  // cells still hidden
};

// Checks the board and the answers of `p` against the guesses accepted so
// far, and says how many cells are hidden.
Estado verificarEstado(const Palavra& p, const std::string& palavra, const std::vector<Caractere>& lista,
                       const std::string& usadas) {
    const auto jogada = [&](char maiuscula) {
        return usadas.find(static_cast<char>(maiuscula - 'A' + 'a')) != std::string::npos;
    };
    const std::string t = tabuleiro(p);

    // The strip loses exactly the letters played; the used letters follow, in order.
    std::string resto = "\n\n\n";
    for (const char letra : tira) (resto += jogada(letra) ? '-' : letra) += ' ';
    resto += "\n\nLetras usadas: ";
    for (const char c : usadas) (resto += c) += ' ';
    verificar(t.size() >= resto.size() && t.compare(t.size() - resto.size(), resto.size(), resto) == 0,
              "the strip or the used letters are wrong");
    const std::string celulas = t.substr(0, t.size() - resto.size());

    // One cell and a blank per character of the word: an underscore while
    // hidden, the character otherwise. A letter from A to Z, in either case,
    // shows in upper case once guessed; other ASCII shows from the start.
    verificar(p.tamanho() == static_cast<int>(lista.size()), "the mask is not as long as the word in characters");
    Estado estado;
    std::size_t pos = 0;
    for (const Caractere& c : lista) {
        verificar(pos < celulas.size(), "the board is shorter than the word");
        const bool oculta = celulas.compare(pos, 2, "_ ") == 0 && !c.sublinhado;
        const std::size_t largura = oculta ? 1 : c.bytes;
        verificar(pos + largura < celulas.size() && celulas[pos + largura] == ' ', "cells are not separated by a blank");
        if (c.ascii != 0) {
            const char maiuscula = ehLetraMinuscula(c.ascii) ? static_cast<char>(c.ascii - 'a' + 'A') : c.ascii;
            const bool revela = ehLetraMaiuscula(maiuscula);
            const char esperado = revela && !jogada(maiuscula) ? '_' : maiuscula;
            verificar(celulas[pos] == esperado, "an ASCII cell shows what its place in the word does not hold");
        }
        estado.ocultas += oculta ? 1 : 0;
        pos += largura + 1;
    }
    verificar(pos == celulas.size(), "the board has more cells than the word has characters");

    // Complete exactly when no cell is left to reveal.
    verificar(p.acertouPalavra() == (estado.ocultas == 0), "acertouPalavra disagrees with the board");
    verificar(p.usouTodasAsLetras() == (usadas.size() == 26), "usouTodasAsLetras is wrong");
    verificar(p.getPalavraSelecionada() == palavra, "the word changed");
    return estado;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    FuzzedDataProvider entrada(dados, tamanho);
    const bool soLetras = entrada.ConsumeBool();  // words of A to Z, whose screens never changed
    std::string palavra = entrada.ConsumeRandomLengthString(200);
    if (soLetras)
        for (char& c : palavra) c = static_cast<char>('A' + static_cast<unsigned char>(c) % 26);
    const std::string jogadas = entrada.ConsumeRemainingBytesAsString() + "abcdefghijklmnopqrstuvwxyz";

    const std::vector<Caractere> lista = caracteres(palavra);
    Palavra p(palavra);
    p.carregarDados();
    std::string usadas;
    Estado antes = verificarEstado(p, palavra, lista, usadas);
    for (const char c : jogadas) {
        // As the game does: only a new letter from a to z is played.
        verificar(p.isLetter(c) == ehLetraMinuscula(c), "isLetter is wrong");
        if (!p.isLetter(c)) continue;
        const bool jaUsada = usadas.find(c) != std::string::npos;
        verificar(p.jaUsouLetra(c) == jaUsada, "jaUsouLetra is wrong");
        if (jaUsada) continue;
        p.atualizarDados(c);
        usadas += c;
        const Estado depois = verificarEstado(p, palavra, lista, usadas);
        // A new letter is a hit exactly when it reveals some cell.
        verificar(depois.ocultas <= antes.ocultas, "a guess hid a cell");
        verificar(p.possuiLetra(c) == (depois.ocultas < antes.ocultas), "possuiLetra disagrees with the board");
        antes = depois;
    }
    // Every letter has been played: no word can be left unwinnable.
    verificar(usadas.size() == 26 && p.acertouPalavra(), "a word could not be completed with every letter");
    return 0;
}

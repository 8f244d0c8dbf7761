#include "game/Palavra.h"

#include "lists/Dicionario.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <utility>

namespace {

// The alphabet strip: it has no Q, and X stands before W.
constexpr const char* tiraDoAlfabeto = "ABCDEFGHIJKLMNOPRSTUVXWYZ";

char maiuscula(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

Palavra::Palavra() {
    Dicionario dicionario;
    const auto palavra = dicionario.proximaPalavra();
    existe = palavra.has_value();
    if (existe) palavraSelecionada = *palavra;
}

Palavra::Palavra(std::string palavra) : palavraSelecionada(std::move(palavra)) {}

void Palavra::carregarDados() {
    alfabeto = tiraDoAlfabeto;
    mascara.assign(palavraSelecionada.size(), '_');
}

void Palavra::exibirDados() const {
    std::string tela;
    for (const char celula : mascara) (tela += celula) += ' ';
    tela += "\n\n\n";
    for (const char letra : alfabeto) (tela += letra) += ' ';
    tela += "\n\nLetras usadas: ";
    for (const char letra : letrasUsadas) (tela += letra) += ' ';
    std::cout << tela;
}

bool Palavra::isLetter(char c) const { return c >= 'a' && c <= 'z'; }

bool Palavra::jaUsouLetra(char c) const {
    return std::find(letrasUsadas.begin(), letrasUsadas.end(), c) != letrasUsadas.end();
}

void Palavra::atualizarDados(char c) {
    const char letra = maiuscula(c);
    for (std::size_t i = 0; i < palavraSelecionada.size(); ++i) {
        if (palavraSelecionada[i] == letra) {
            letrasAcertadas.insert(letra);
            mascara[i] = letra;
        }
    }
    letrasUsadas.push_back(c);
    std::replace(alfabeto.begin(), alfabeto.end(), letra, '-');
}

bool Palavra::possuiLetra(char c) const {
    return palavraSelecionada.find(maiuscula(c)) != std::string::npos;
}

bool Palavra::acertouPalavra() const {
    // The word is taken up to its first NUL byte, if it holds one.
    const std::string palavra = palavraSelecionada.c_str();
    const std::set<char> letrasDaPalavra(palavra.begin(), palavra.end());
    return letrasDaPalavra == letrasAcertadas;
}

bool Palavra::usouTodasAsLetras() const {
    // Only distinct letters a to z are ever recorded.
    return letrasUsadas.size() == 26;
}

int Palavra::tamanho() const { return static_cast<int>(palavraSelecionada.size()); }

std::string Palavra::getPalavraSelecionada() const { return palavraSelecionada; }

#ifndef FORCA_TESTES_TAMANHOSDOSTEMAS_H
#define FORCA_TESTES_TAMANHOSDOSTEMAS_H

// What the shipped word list must hold, judged on the list as the game reads
// it: enough themes, each with enough words, enough words in all, enough of
// them with an accent or a cedilla, and no word twice.

#include "text/Codificacao.h"
#include "lists/ArquivoLista.h"
#include "text/Letras.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

struct MinimosDaLista {
    std::size_t temas = 12;
    std::size_t palavrasPorTema = 40;
    std::size_t palavras = 2000;
    std::size_t acentuadasPorCento = 30;
};

// The word in upper case as its characters (accents kept): "Avó" and "AVÓ"
// are one word, "AVÓ" and "AVÔ" two.
inline std::u32string emMaiusculas(std::string_view palavra) {
    const bool utf8 = text::ehUtf8Valido(palavra);
    std::u32string maiusculas;
    for (std::size_t i = 0; i < palavra.size();) {
        char32_t c = text::lerCaractere(palavra, utf8, i);
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c -= 0x20;
        maiusculas += c;
    }
    return maiusculas;
}

// Whether some letter of the word carries an accent or is a ç.
inline bool temAcentoOuCedilha(std::string_view palavra) {
    const bool utf8 = text::ehUtf8Valido(palavra);
    for (std::size_t i = 0; i < palavra.size();) {
        const char32_t c = text::lerCaractere(palavra, utf8, i);
        if (c >= 0x80 && (letraBase(c) != 0 || (c >= 0x300 && c <= 0x36F))) return true;
    }
    return false;
}

// What the list lacks, one line for each fault; empty when it holds all.
inline std::vector<std::string> faltasDaLista(const Lista& lista, const MinimosDaLista& minimos = {}) {
    std::vector<std::string> faltas;
    std::size_t temas = 0;
    for (const Lista::Tema& tema : lista.temas()) {
        if (tema.palavras > 0) ++temas;
        if (tema.palavras < minimos.palavrasPorTema)
            faltas.push_back("theme " + tema.nome + " has " + std::to_string(tema.palavras) + " words");
    }
    if (temas < minimos.temas) faltas.push_back(std::to_string(temas) + " themes with words");
    if (lista.size() < minimos.palavras) faltas.push_back(std::to_string(lista.size()) + " words in all");
    std::size_t acentuadas = 0;
    std::map<std::u32string, std::size_t> vistas;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        acentuadas += temAcentoOuCedilha(lista[i]);
        const auto [onde, nova] = vistas.emplace(emMaiusculas(lista[i]), i);
        if (!nova) faltas.push_back("word twice: " + std::string(lista[i]) + " (entries " + std::to_string(onde->second) +
                                    " and " + std::to_string(i) + ")");
    }
    if (acentuadas * 100 < minimos.acentuadasPorCento * lista.size())
        faltas.push_back(std::to_string(acentuadas) + " of " + std::to_string(lista.size()) +
                         " words with an accent or a cedilla");
    return faltas;
}

#endif

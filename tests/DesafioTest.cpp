// The rules of a secret word and of its hint: what is refused, and why.

#include "game/Desafio.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

const std::string caractereInvalido = "Use s\xF3 letras, espa\xE7os, h\xED" "fens e ap\xF3strofos.";
const std::string tamanho = "A palavra deve ter de 2 a 40 caracteres.";
const std::string poucasLetras = "A palavra precisa de pelo menos 2 letras.";

std::string repetir(const std::string& texto, int vezes) {
    std::string repetido;
    for (int i = 0; i < vezes; ++i) repetido += texto;
    return repetido;
}

struct CasoPalavra {
    std::string palavra;
    std::optional<std::string> motivo;
};

TEST(Desafio, PalavraSecretaAceitaOuRecusadaComOMotivo) {
    const CasoPalavra casos[] = {
        {"ovo", std::nullopt},
        {"  Ovo\t", std::nullopt},                          // blanks around do not count
        {"ab", std::nullopt},
        {"guarda-chuva", std::nullopt},
        {"p\xE3o de a\xE7\xFA" "car", std::nullopt},          // Windows-1252
        {"p\xC3\xA3o de a\xC3\xA7\xC3\xBA" "car", std::nullopt},  // UTF-8
        {"cafe\xCC\x81", std::nullopt},                     // a combining accent belongs to its letter
        {"d'\xC3\xA1gua", std::nullopt},
        {"d\xE2\x80\x99\xC3\xA1gua", std::nullopt},         // the typographic apostrophe
        {std::string(40, 'a'), std::nullopt},
        {"  " + std::string(40, 'a') + "  ", std::nullopt},
        {std::string(38, 'a') + "e\xCC\x81", std::nullopt},  // 40 characters, the accent one of them
        {std::string(39, 'a') + "e\xCC\x81", tamanho},       // 41 with the accent
        {"a" + repetir("\xCC\x81", 130) + "b", tamanho},     // accents count: no word of 262 bytes
        {std::string(41, 'a'), tamanho},
        {"", tamanho},
        {"   ", tamanho},
        {"a", tamanho},
        {"a-", poucasLetras},
        {"a -'", poucasLetras},
        {"ovo1", caractereInvalido},
        {"o.vo", caractereInvalido},
        {"ovo\x1b[2J", caractereInvalido},
        {"o\tvo", caractereInvalido},
        {"\xC3\x86gua", caractereInvalido},                 // Æ is no letter a to z
        {"\xCC\x81" "ab", caractereInvalido},               // an accent on nothing
        {"ab\xF0\x9F\x98\x80", caractereInvalido},
        {std::string(41, '1'), caractereInvalido},
    };
    for (const CasoPalavra& c : casos) {
        const auto motivo = desafio::motivoDeRecusaDaPalavra(c.palavra);
        EXPECT_EQ(motivo, c.motivo) << c.palavra;
        // The reason never repeats what was typed.
        if (motivo && desafio::semBrancosEmVolta(c.palavra).size() >= 2) {
            EXPECT_EQ(motivo->find(std::string(desafio::semBrancosEmVolta(c.palavra))), std::string::npos);
        }
    }
}

TEST(Desafio, DicaDeAte60Caracteres) {
    const std::string longa = "A dica pode ter no m\xE1ximo 60 caracteres.";
    const std::string controle = "A dica n\xE3o pode ter caracteres de controle.";
    const CasoPalavra casos[] = {
        {"", std::nullopt},
        {"um animal", std::nullopt},
        {std::string(60, 'x'), std::nullopt},
        {"  " + std::string(60, 'x') + "\t", std::nullopt},
        {std::string(30, 'x') + std::string(30, '\xE7'), std::nullopt},               // Windows-1252
        {std::string(58, 'x') + "\xC3\xA7\xC3\xA3", std::nullopt},                    // UTF-8: 60 characters
        {"\x80 e \x85", std::nullopt},                                                // the euro and the ellipsis
        {std::string(61, 'x'), longa},
        {std::string(59, 'x') + "\xC3\xA7\xC3\xA3", longa},
        {"um\x1b[2J", controle},
        {"um\x7F", controle},
        {"um\xC2\x9B" "2J", controle},                                                 // C1, in UTF-8
    };
    for (const CasoPalavra& c : casos) EXPECT_EQ(desafio::motivoDeRecusaDaDica(c.palavra), c.motivo) << c.palavra;
}

}  // namespace

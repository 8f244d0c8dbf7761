// A challenge's code: what the page puts after the '#' of its link, read
// back whole, and refused when altered, cut, too long or not the game's.

#include "game/CodigoDoDesafio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string alterado = "O link do desafio foi alterado ou est\xE1 incompleto.";
const std::string naoAceita = "O link do desafio traz uma palavra ou uma dica que o jogo n\xE3o aceita.";
const std::string base64url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Words and hints as the page makes them (UTF-8), at their limits too.
const std::vector<std::pair<std::string, std::string>> desafios = {
    {"ovo", ""},
    {"ab", "x"},
    {"girafa", "um animal"},
    {"p\xC3\xA3o de a\xC3\xA7\xC3\xBA" "car", "doce, \xE2\x80\x9C" "de padaria\xE2\x80\x9D"},
    {"d\xE2\x80\x99\xC3\xA1gua", "<b>&amp;</b> \"'"},
    {"", ""},  // 40 letters of two bytes and a hint of 60 of four: made below
    {"guarda-chuva", std::string(15, 'x') + "\xF0\x9F\x8C\xA7\xF0\x9F\x8C\xA7" + std::string(43, 'y')},
};

std::vector<std::pair<std::string, std::string>> casos() {
    auto lista = desafios;
    std::string longa;
    for (int i = 0; i < 40; ++i) longa += "\xC3\xA9";  // 40 é: 80 bytes
    std::string dicaLonga;
    for (int i = 0; i < 60; ++i) dicaLonga += "\xF0\x9F\x8C\xA7";  // 60 characters of 4 bytes
    lista[5] = {longa, dicaLonga};
    return lista;
}

// The longest word and hint the rules accept, in their widest characters
// (every character a word may have but two letters the typographic
// apostrophe, of three bytes; every character of the hint one of four), make
// a code that the game reads back: the rules bound the bytes a code carries.
TEST(CodigoDoDesafio, OMaisLargoQueAsRegrasAceitamCabeNoCodigo) {
    std::string palavra = "\xC3\xA9";
    for (std::size_t i = 2; i < desafio::maximoDeCaracteres; ++i) palavra += "\xE2\x80\x99";
    palavra += "\xC3\xA9";
    std::string dica;
    for (std::size_t i = 0; i < desafio::maximoDaDica; ++i) dica += "\xF0\x9F\x8C\xA7";
    // And a word of letters that are each a letter and an accent.
    std::string acentuada;
    for (std::size_t i = 0; i < desafio::maximoDeCaracteres / 2; ++i) acentuada += "\xC3\xA9\xCC\x81";
    for (const std::string& p : {palavra, acentuada}) {
        ASSERT_EQ(desafio::motivoDeRecusaDaPalavra(p), std::nullopt) << p;
        ASSERT_EQ(desafio::motivoDeRecusaDaDica(dica), std::nullopt);
        const std::string codigo = desafio::codificar(p, dica);
        EXPECT_LE(codigo.size(), desafio::maximoDoCodigo);
        const desafio::DesafioLido lido = desafio::decodificar(codigo);
        EXPECT_EQ(lido.erro, "") << p;
        EXPECT_EQ(lido.palavraSecreta.palavra, p);
        EXPECT_EQ(lido.palavraSecreta.dica, dica);
    }
    // One character more is refused by the rules, so no code of it is made.
    EXPECT_NE(desafio::motivoDeRecusaDaPalavra(palavra + "\xE2\x80\x99"), std::nullopt);
    EXPECT_NE(desafio::motivoDeRecusaDaPalavra(acentuada + "\xCC\x81"), std::nullopt);
}

// The player may paste the page's whole link, or the part from its '#'.
TEST(CodigoDoDesafio, CodigoTiradoDoLink) {
    const struct {
        const char* colado;
        const char* codigo;
    } casos[] = {
        {"WAPIOJr9NY95vWBv", "WAPIOJr9NY95vWBv"},
        {"#WAPIOJr9NY95vWBv", "WAPIOJr9NY95vWBv"},
        {"https://exemplo.org/forca/#WAPIOJr9NY95vWBv", "WAPIOJr9NY95vWBv"},
        {"https://exemplo.org/forca/index.html?x=1#WAPIOJr9NY95vWBv", "WAPIOJr9NY95vWBv"},
        {"https://exemplo.org/forca/#", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(desafio::codigoDoLink(c.colado), c.codigo) << c.colado;
}

TEST(CodigoDoDesafio, Crc32DeReferencia) {
    EXPECT_EQ(desafio::crc32(""), 0u);
    EXPECT_EQ(desafio::crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(desafio::crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(CodigoDoDesafio, IdaEVolta) {
    for (const auto& [palavra, dica] : casos()) {
        const std::string codigo = desafio::codificar(palavra, dica);
        EXPECT_LE(codigo.size(), desafio::maximoDoCodigo) << palavra;
        EXPECT_EQ(codigo.find_first_not_of(base64url), std::string::npos) << codigo;
        EXPECT_EQ(codigo.find(palavra), std::string::npos) << codigo;
        const desafio::DesafioLido lido = desafio::decodificar(codigo);
        EXPECT_EQ(lido.erro, "") << palavra;
        EXPECT_EQ(lido.palavraSecreta.palavra, palavra);
        EXPECT_EQ(lido.palavraSecreta.dica, dica);
    }
    // A known code (worked out apart, with zlib and base64), so that the
    // format cannot drift from what links already carry.
    EXPECT_EQ(desafio::codificar("ovo", "ave"), "WAPIOJr9NY95vWBv");
}

// Any one character changed, anywhere, to any other, is refused; so is any
// code cut short.
TEST(CodigoDoDesafio, AlteradoOuCortadoERecusado) {
    for (const auto& [palavra, dica] : casos()) {
        const std::string codigo = desafio::codificar(palavra, dica);
        for (std::size_t i = 0; i < codigo.size(); ++i) {
            for (const char c : base64url + "=.%# ") {
                if (c == codigo[i]) continue;
                std::string outro = codigo;
                outro[i] = c;
                EXPECT_EQ(desafio::decodificar(outro).erro, alterado) << codigo << " at " << i << ": " << c;
            }
            EXPECT_EQ(desafio::decodificar(codigo.substr(0, i)).erro, alterado) << codigo << " cut at " << i;
        }
        EXPECT_EQ(desafio::decodificar(codigo + "A").erro, alterado) << codigo;
    }
}

// A code made as the page makes one, from any bytes: hidden, with their
// right CRC-32 after them, in base64url.
std::string forjar(const std::string& bytes) {
    std::string escondidos = bytes;
    for (std::size_t i = 0; i < escondidos.size(); ++i)
        escondidos[i] = static_cast<char>(static_cast<unsigned char>(escondidos[i]) ^ ((89 + 167 * i) % 256));
    const std::uint32_t crc = desafio::crc32(bytes);
    for (int deslocamento = 24; deslocamento >= 0; deslocamento -= 8)
        escondidos += static_cast<char>((crc >> deslocamento) & 0xFF);
    std::string codigo;
    std::uint32_t acumulado = 0;
    int bits = 0;
    for (const char c : escondidos) {
        acumulado = (acumulado << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            codigo += base64url[(acumulado >> bits) & 63];
        }
    }
    if (bits > 0) codigo += base64url[(acumulado << (6 - bits)) & 63];
    return codigo;
}

// Codes with a right CRC that the page never makes: the CRC alone does not
// let them through.
TEST(CodigoDoDesafio, ForjadoComOCrcCertoERecusado) {
    ASSERT_EQ(forjar(std::string("\x01\x03ovoave")), "WAPIOJr9NY95vWBv");  // the forger makes the page's codes
    const std::string forjados[] = {
        std::string("\x02\x03ovoave"),   // another format
        std::string("\x00\x03ovoave"),
        std::string("\xFF\x03ovoave"),
        std::string("\x01\x07ovoave"),   // the word's length one past the end
        std::string("\x01\xC8ovo"),      // far past it
        std::string("\x01\x03ov"),       // cut inside the word
        std::string("\x01", 1),          // no length
    };
    for (const std::string& bytes : forjados) {
        const desafio::DesafioLido lido = desafio::decodificar(forjar(bytes));
        EXPECT_EQ(lido.erro, alterado) << forjar(bytes);
        EXPECT_EQ(lido.palavraSecreta.palavra, "") << forjar(bytes);
    }
}

TEST(CodigoDoDesafio, LongoDemaisERecusado) {
    EXPECT_EQ(desafio::decodificar(std::string(desafio::maximoDoCodigo + 1, 'A')).erro,
              "O link do desafio \xE9 longo demais.");
    EXPECT_EQ(desafio::decodificar(std::string(desafio::maximoDoCodigo, 'A')).erro, alterado);
}

// A code made right, but of a word or hint that the game refuses, or not of
// UTF-8, is refused all the same: it was not made by the page.
TEST(CodigoDoDesafio, PalavraOuDicaQueOJogoNaoAceita) {
    const std::pair<std::string, std::string> recusados[] = {
        {"a1", ""},
        {"a", ""},
        {std::string(41, 'a'), ""},
        {"ovo", "\x1b[2J"},
        {"ovo", std::string(61, 'x')},
        {" ovo", ""},
        {"ovo", "dica "},
        {"p\xE3o", ""},       // Windows-1252
        {"ovo", "\xE9"},
    };
    for (const auto& [palavra, dica] : recusados) {
        const desafio::DesafioLido lido = desafio::decodificar(desafio::codificar(palavra, dica));
        EXPECT_EQ(lido.erro, naoAceita) << palavra << " / " << dica;
        EXPECT_EQ(lido.palavraSecreta.palavra, "");
    }
}

}  // namespace

// The sentences a screen reader is given for each announcement of the game:
// the verdict, the cells, the misses, the end, the menu, never the drawing.

#include "console/Console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using console::Anuncio;

// Builds an announcement of one guess that is not the last. Here celulas has one entry per cell of
// the word, and an empty entry is a cell not yet revealed, spoken as "vazio".
Anuncio jogada(std::string jogada, bool palavraInteira, bool acertou, std::vector<std::string> celulas, int erros) {
    Anuncio a;
    a.tipo = Anuncio::Tipo::jogada;
    a.jogada = std::move(jogada);
    a.palavraInteira = palavraInteira;
    a.acertou = acertou;
    a.celulas = std::move(celulas);
    a.erros = erros;
    return a;
}

// The type is not set, so it stays as Anuncio initialises it. The cases built here expect the
// new-word sentence from it. An empty theme or hint is left out of the spoken text.
Anuncio novaPalavra(int letras, std::string tema = {}, std::string dica = {}) {
    Anuncio a;
    a.letras = letras;
    a.tema = std::move(tema);
    a.dica = std::move(dica);
    return a;
}

// Builds the announcement of the game's end. An empty jogada gives only the verdict sentence, as
// the case with no guess before it shows.
Anuncio fim(std::string jogada, bool palavraInteira, bool acertou, std::string palavra) {
    Anuncio a;
    a.tipo = Anuncio::Tipo::fim;
    a.jogada = std::move(jogada);
    a.palavraInteira = palavraInteira;
    a.acertou = acertou;
    a.palavra = std::move(palavra);
    return a;
}

// Builds the replay menu. The question and options are fixed, and the text is in Windows-1252
// bytes like the game's own texts. selecionada indexes opcoes (0 is Sim, 1 is Não), and linhas are
// read after the selected option.
Anuncio menu(int selecionada, std::vector<std::string> linhas = {}) {
    Anuncio a;
    a.tipo = Anuncio::Tipo::menu;
    a.texto = "Deseja jogar novamente?";
    a.opcoes = {"Sim", "N\xE3o"};
    a.selecionada = selecionada;
    a.linhas = std::move(linhas);
    return a;
}

// Builds an announcement whose sentence is only its text, as the refusal and the farewell are
// spoken.
Anuncio comTexto(Anuncio::Tipo tipo, std::string texto) {
    Anuncio a;
    a.tipo = tipo;
    a.texto = std::move(texto);
    return a;
}

// Each case holds a readable name for the failure message, the announcement, and the exact
// sentence expected.
struct Caso {
    const char* nome;
    Anuncio anuncio;
    std::string falado;
};

TEST(Anuncio, CadaAnuncioEmFrases) {
    const Caso casos[] = {
        {"a first board", novaPalavra(5), "Nova palavra: 5 letras."},
        {"a word of one letter", novaPalavra(1), "Nova palavra: 1 letra."},
        {"a word with a theme", novaPalavra(4, "Frutas"), "Nova palavra: 4 letras. Tema: Frutas."},
        {"a challenge's word with its hint", novaPalavra(8, {}, "um animal que late"),
         "Nova palavra: 8 letras. Dica: um animal que late."},
        {"a hint that ends its own sentence", novaPalavra(4, {}, "late?"), "Nova palavra: 4 letras. Dica: late?"},
        {"a letter that hits",
         jogada("A", false, true, {"", "A", "", "", "A"}, 0),
         "Letra A: acertou. Palavra: vazio, A, vazio, vazio, A. Erros: 0 de 7."},
        {"a letter that misses, the misses counted",
         jogada("E", false, false, {"", "", ""}, 3),
         "Letra E: errou. Palavra: vazio, vazio, vazio. Erros: 3 de 7."},
        {"a whole word that misses",
         jogada("CASA", true, false, {"", "O", "V", "O"}, 1),
         "Palavra CASA: errou. Palavra: vazio, O, V, O. Erros: 1 de 7."},
        {"a blank and a hyphen shown from the start, an accented cell",
         jogada("C", false, true, {"C", "\xC3", "O", " ", "-", ""}, 2),
         "Letra C: acertou. Palavra: C, \xC3, O, espa\xE7o, -, vazio. Erros: 2 de 7."},
        {"a refused guess: its message alone",
         comTexto(Anuncio::Tipo::erro, "Essa letra j\xE1 foi utilizada!"), "Essa letra j\xE1 foi utilizada!"},
        {"a game won", fim("V", false, true, "OVO"), "Letra V: acertou. Voc\xEA acertou a palavra OVO."},
        {"a game won by the whole word", fim("OVO", true, true, "OVO"),
         "Palavra OVO: acertou. Voc\xEA acertou a palavra OVO."},
        {"a game lost", fim("G", false, false, "OVO"), "Letra G: errou. Voc\xEA perdeu. A palavra era OVO."},
        {"an end with no guess before it", fim("", false, true, "OVO"), "Voc\xEA acertou a palavra OVO."},
        {"the menu on Sim", menu(0), "Deseja jogar novamente? Sim, selecionado."},
        {"the menu on N\xE3o", menu(1), "Deseja jogar novamente? N\xE3o, selecionado."},
        {"the menu with a row after it", menu(0, {"Vit\xF3rias: 2."}),
         "Deseja jogar novamente? Sim, selecionado. Vit\xF3rias: 2."},
        {"the farewell", comTexto(Anuncio::Tipo::despedida, "Quem n\xE3o arrisca n\xE3o petisca."),
         "Quem n\xE3o arrisca n\xE3o petisca."},
    };
    // The comparison is exact, down to the punctuation and spacing. The case's name is streamed so
    // that a failure inside this single loop shows which announcement went wrong.
    for (const Caso& c : casos) EXPECT_EQ(console::textoDoAnuncio(c.anuncio), c.falado) << c.nome;
}

}  // namespace

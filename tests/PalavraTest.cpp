#include "game/Palavra.h"

#include "SaidaCapturada.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

// Plays `letras` on `palavra` the way the game does: every letter passes the
// validity checks first, and only accepted ones are applied.
Palavra jogar(const std::string& palavra, const std::string& letras) {
    Palavra p(palavra);
    p.carregarDados();
    for (const char c : letras)
        if (p.isLetter(c) && !p.jaUsouLetra(c)) p.atualizarDados(c);
    return p;
}

std::string tabuleiro(const Palavra& p) {
    return saidaDe([&] { p.exibirDados(); });
}

struct Caso {
    const char* nome;
    std::string palavra;
    std::string letras;
    std::string esperado;  // the whole board
    bool completa;
};

// Test names and failure messages show the case by its name.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class TabuleiroTest : public ::testing::TestWithParam<Caso> {};

TEST_P(TabuleiroTest, MostraOTabuleiroEDizSeAPalavraEstaCompleta) {
    const Caso& c = GetParam();
    const Palavra p = jogar(c.palavra, c.letras);
    EXPECT_EQ(tabuleiro(p), c.esperado);
    EXPECT_EQ(p.acertouPalavra(), c.completa);
}

INSTANTIATE_TEST_SUITE_P(
    Palavra, TabuleiroTest,
    ::testing::Values(
        Caso{"NovaPalavraSoTemSublinhados", "GATO", "",
             "_ _ _ _ \n\n\nA B C D E F G H I J K L M N O P R S T U V X W Y Z \n\nLetras usadas: ", false},
        Caso{"OEmOvoRevelaAsDuasCasas", "OVO", "o",
             "O _ O \n\n\nA B C D E F G H I J K L M N - P R S T U V X W Y Z \n\nLetras usadas: o ", false},
        Caso{"OvoCompleto", "OVO", "ov",
             "O V O \n\n\nA B C D E F G H I J K L M N - P R S T U - X W Y Z \n\nLetras usadas: o v ", true},
        Caso{"ErrosEAcertosSaoListadosNaOrdem", "OVO", "zao",
             "O _ O \n\n\n- B C D E F G H I J K L M N - P R S T U V X W Y - \n\nLetras usadas: z a o ", false},
        Caso{"QRevelaOQSemMudarATira", "QUEIJO", "q",
             "Q _ _ _ _ _ \n\n\nA B C D E F G H I J K L M N O P R S T U V X W Y Z \n\nLetras usadas: q ", false},
        Caso{"PalavraMinusculaNuncaERevelada", "gato", "gato",
             "_ _ _ _ \n\n\n- B C D E F - H I J K L M N - P R S - U V X W Y Z \n\nLetras usadas: g a t o ", false},
        Caso{"PalavraVaziaEstaCompletaDeInicio", "", "",
             "\n\n\nA B C D E F G H I J K L M N O P R S T U V X W Y Z \n\nLetras usadas: ", true},
        Caso{"HifenNuncaPodeSerCompletado", "GUARDA-CHUVA", "guardchv",
             "G U A R D A _ C H U V A \n\n\n- B - - E F - - I J K L M N O P - S T - - X W Y Z \n\nLetras usadas: g u a r d c h v ",
             false}),
    [](const ::testing::TestParamInfo<Caso>& info) { return info.param.nome; });

TEST(Palavra, SoAceitaLetrasMinusculasDeAaZ) {
    const Palavra p("CASA");
    for (const char c : std::string("abcxyz")) EXPECT_TRUE(p.isLetter(c)) << c;
    for (const char c : std::string("AZ09 -\n`{")) EXPECT_FALSE(p.isLetter(c)) << c;
    for (const char c : std::string("\xE1\xE3\xEA\xE7\xC9")) EXPECT_FALSE(p.isLetter(c)) << static_cast<int>(c);
}

TEST(Palavra, GuardaCadaJogadaComoDigitadaENaoConfundeMaiusculas) {
    const Palavra p = jogar("CASA", "ca");
    EXPECT_TRUE(p.jaUsouLetra('c'));
    EXPECT_TRUE(p.jaUsouLetra('a'));
    EXPECT_FALSE(p.jaUsouLetra('C'));
    EXPECT_FALSE(p.jaUsouLetra('s'));
    EXPECT_TRUE(p.possuiLetra('s'));
    EXPECT_FALSE(p.possuiLetra('x'));
}

TEST(Palavra, PalavraDeCemLetrasCabeInteiraNoTabuleiro) {
    std::string palavra;
    for (int i = 0; i < 120; ++i) palavra += static_cast<char>('A' + i % 26);
    Palavra p = jogar(palavra, "abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(p.tamanho(), 120);
    EXPECT_FALSE(p.acertouPalavra());
    p.atualizarDados('z');
    EXPECT_TRUE(p.acertouPalavra());
    std::string celulas;
    for (const char c : palavra) (celulas += c) += ' ';
    EXPECT_EQ(tabuleiro(p).substr(0, celulas.size() + 3), celulas + "\n\n\n");
}

TEST(Palavra, SabeQuandoTodasAsLetrasForamJogadas) {
    EXPECT_FALSE(jogar("A-B", "abcdefghijklmnopqrstuvwxy").usouTodasAsLetras());
    EXPECT_TRUE(jogar("A-B", "abcdefghijklmnopqrstuvwxyz").usouTodasAsLetras());
}

TEST(Palavra, PalavraComNulConsideraSoOQueVemAntes) {
    const Palavra p = jogar(std::string("OI\0X", 4), "oi");
    EXPECT_TRUE(p.acertouPalavra());
}

}  // namespace

#include "game/Palavra.h"

#include "SaidaCapturada.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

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
             "_ _ _ _ \n\n\nA B C D E F G H I J K L M N O P Q R S T U V W X Y Z \n\nLetras usadas: ", false},
        Caso{"OEmOvoRevelaAsDuasCasas", "OVO", "o",
             "O _ O \n\n\nA B C D E F G H I J K L M N - P Q R S T U V W X Y Z \n\nLetras usadas: o ", false},
        Caso{"OvoCompleto", "OVO", "ov",
             "O V O \n\n\nA B C D E F G H I J K L M N - P Q R S T U - W X Y Z \n\nLetras usadas: o v ", true},
        Caso{"ErrosEAcertosSaoListadosNaOrdem", "OVO", "zao",
             "O _ O \n\n\n- B C D E F G H I J K L M N - P Q R S T U V W X Y - \n\nLetras usadas: z a o ", false},
        Caso{"QRevelaOQEOTiraDaTira", "QUEIJO", "q",
             "Q _ _ _ _ _ \n\n\nA B C D E F G H I J K L M N O P - R S T U V W X Y Z \n\nLetras usadas: q ", false},
        Caso{"PalavraMinusculaEReveladaEmMaiusculas", "gato", "gato",
             "G A T O \n\n\n- B C D E F - H I J K L M N - P Q R S - U V W X Y Z \n\nLetras usadas: g a t o ", true},
        Caso{"PalavraVaziaEstaCompletaDeInicio", "", "",
             "\n\n\nA B C D E F G H I J K L M N O P Q R S T U V W X Y Z \n\nLetras usadas: ", true},
        Caso{"HifenApareceDesdeOInicioENaoFazFalta", "GUARDA-CHUVA", "guardchv",
             "G U A R D A - C H U V A \n\n\n- B - - E F - - I J K L M N O P Q - S T - - W X Y Z \n\nLetras usadas: g u a r d c h v ",
             true}),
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

// A NUL is a character like a blank: shown from the start, not needed to
// win; the letters after it still are.
TEST(Palavra, NulApareceDesdeOInicioENaoFazFalta) {
    const std::string palavra("OI\0X", 4);
    const Palavra p = jogar(palavra, "oi");
    EXPECT_FALSE(p.acertouPalavra());
    EXPECT_EQ(tabuleiro(p).substr(0, 8), std::string("O I \0 _ ", 8));
    EXPECT_TRUE(jogar(palavra, "oix").acertouPalavra());
}

// Nothing is read or written outside the mask, whatever the order of calls:
// the mask exists as soon as the word does.
TEST(Palavra, JogadaSemCarregarDadosRevelaSemSairDaMascara) {
    Palavra p("CASA");
    p.atualizarDados('c');
    EXPECT_TRUE(p.possuiLetra('c'));
    EXPECT_EQ(p.tamanho(), 4);
    EXPECT_EQ(tabuleiro(p), "C _ _ _ \n\n\n\n\nLetras usadas: c ");
    p.atualizarDados('a');
    p.atualizarDados('s');
    EXPECT_TRUE(p.acertouPalavra());
}

// carregarDados puts the board at the start of a game, whatever came before.
TEST(Palavra, CarregarDadosComecaOTabuleiroDoInicio) {
    Palavra p = jogar("OVO", "ov");
    ASSERT_TRUE(p.acertouPalavra());
    p.carregarDados();
    EXPECT_FALSE(p.acertouPalavra());
    EXPECT_FALSE(p.jaUsouLetra('o'));
    EXPECT_EQ(tabuleiro(p), "_ _ _ \n\n\nA B C D E F G H I J K L M N O P Q R S T U V W X Y Z \n\nLetras usadas: ");
}

// Words as people write them: accents, c-cedilla, lower case, blanks and
// hyphens, from lists saved in Windows-1252 or in UTF-8. A guess reveals every
// character whose letter without its accent is the guess; a revealed cell
// shows the character in upper case, as a byte of the program's
// Windows-1252 text when the page has it and in UTF-8 when it does not.
struct CasoDeAcento {
    const char* nome;
    std::string palavra;
    std::string letras;   // typed in order
    std::string celulas;  // the first line of the board afterwards
    int aAdivinhar;       // the letters to guess, as "A palavra tem N letras" counts them
    std::string acertos;  // per letter typed: + a hit, - a miss
    bool completa;
};

void PrintTo(const CasoDeAcento& c, std::ostream* os) { *os << c.nome; }

class AcentoTest : public ::testing::TestWithParam<CasoDeAcento> {};

TEST_P(AcentoTest, RevelaPelaLetraSemAcentoEContaAsLetras) {
    const CasoDeAcento& c = GetParam();
    Palavra p(c.palavra);
    p.carregarDados();
    EXPECT_EQ(p.letrasParaAdivinhar(), c.aAdivinhar);
    std::string acertos;
    for (const char letra : c.letras) {
        p.atualizarDados(letra);
        acertos += p.possuiLetra(letra) ? '+' : '-';
    }
    EXPECT_EQ(acertos, c.acertos);
    const std::string t = tabuleiro(p);
    EXPECT_EQ(t.substr(0, t.find("\n\n\n")), c.celulas);
    EXPECT_EQ(p.acertouPalavra(), c.completa);
    EXPECT_EQ(p.getPalavraSelecionada(), c.palavra);  // the final messages show it as the list has it
}

INSTANTIATE_TEST_SUITE_P(
    Palavra, AcentoTest,
    ::testing::Values(
        CasoDeAcento{"SoLetrasDeAaZComoSempre", "CASA", "sx", "_ _ S _ ", 4, "+-", false},
        CasoDeAcento{"CRevelaOCCedilhaWindows1252", "MA\xC7\xC3", "c", "_ _ \xC7 _ ", 4, "+", false},
        CasoDeAcento{"MacaWindows1252Completa", "MA\xC7\xC3", "mac", "M A \xC7 \xC3 ", 4, "+++", true},
        CasoDeAcento{"MacaUtf8", "MA\xC3\x87\xC3\x83", "am", "M A _ \xC3 ", 4, "++", false},
        CasoDeAcento{"CoracaoUtf8Completa", "CORA\xC3\x87\xC3\x83O", "eocra", "C O R A \xC7 \xC3 O ", 7, "-++++", true},
        CasoDeAcento{"CoracaoWindows1252", "CORA\xC7\xC3O", "o", "_ O _ _ _ _ O ", 7, "+", false},
        CasoDeAcento{"AviaoUtf8Completa", "AVI\xC3\x83O", "auvio", "A V I \xC3 O ", 5, "+-+++", true},
        CasoDeAcento{"PaoMinusculoUtf8", "p\xC3\xA3o", "a", "_ \xC3 _ ", 3, "+", false},
        CasoDeAcento{"PaoMinusculoWindows1252Completa", "p\xE3o", "pao", "P \xC3 O ", 3, "+++", true},
        CasoDeAcento{"HifenDesdeOInicio", "GUARDA-CHUVA", "", "_ _ _ _ _ _ - _ _ _ _ _ ", 11, "", false},
        CasoDeAcento{"BrancoDesdeOInicio", "BOM DIA", "o", "_ O _   _ _ _ ", 6, "+", false},
        CasoDeAcento{"ApostrofoEAcentoAgudo", "OLHO-D'\xC1GUA", "a", "_ _ _ _ - _ ' \xC1 _ _ A ", 9, "+", false},
        CasoDeAcento{"DigitosDesdeOInicio", "1A2", "a", "1 A 2 ", 1, "+", true},
        CasoDeAcento{"SemLetraAlgumaEstaCompletaDeInicio", "1-2", "", "1 - 2 ", 0, "", true},
        CasoDeAcento{"LetraSemBaseDesdeOInicio", "stra\xDF" "e", "s", "S _ _ _ \xDF _ ", 5, "+", false},
        CasoDeAcento{"YComTremaMinusculoViraOMaiusculoDoWindows1252", "a\xFF", "y", "_ \x9F ", 2, "+", false},
        // Characters that Windows-1252 lacks keep their UTF-8 bytes: the
        // stroked L shows from the start, O with double acute is an O.
        CasoDeAcento{"ForaDoWindows1252", "\xC5\x82\xC3\xB3" "d\xC5\xBA", "o", "\xC5\x81 \xD3 _ _ ", 3, "+", false},
        CasoDeAcento{"ForaDoWindows1252Completa", "\xC5\x82\xC3\xB3" "d\xC5\xBA", "odz", "\xC5\x81 \xD3 D \xC5\xB9 ", 3, "+++", true},
        CasoDeAcento{"ODuploAgudoMinusculo", "\xC5\x91r", "ro", "\xC5\x90 R ", 2, "++", true},
        // A combining accent belongs to the letter before it.
        CasoDeAcento{"AcentoCombinado", "pa\xCC\x83o", "a", "_ A\xCC\x83 _ ", 3, "+", false},
        // Not UTF-8 throughout, so every byte is a Windows-1252 character.
        CasoDeAcento{"Utf8InvalidoELidoComoWindows1252", "MA\xC3\x87\xC3", "a", "_ A \xC3 \x87 \xC3 ", 4, "+", false}),
    [](const ::testing::TestParamInfo<CasoDeAcento>& info) { return info.param.nome; });

}  // namespace

namespace {

// One line typed at the prompt, and what it asks for.
struct CasoDeJogada {
    const char* nome;
    std::string linha;
    Jogada::Tipo tipo;
    std::string esperado;  // letra: the letter; palavra: its letters, digits and other characters
};

void PrintTo(const CasoDeJogada& c, std::ostream* os) { *os << c.nome; }

class JogadaTest : public ::testing::TestWithParam<CasoDeJogada> {};

TEST_P(JogadaTest, UmaLinhaEUmaResposta) {
    const CasoDeJogada& c = GetParam();
    const Jogada j = interpretarJogada(c.linha);
    EXPECT_EQ(j.tipo, c.tipo);
    if (c.tipo == Jogada::Tipo::letra) {
        EXPECT_EQ(std::string(1, j.letra), c.esperado);
    }
    if (c.tipo == Jogada::Tipo::palavra) {
        EXPECT_EQ(j.palavra, c.esperado);
    }
}

using T = Jogada::Tipo;

INSTANTIATE_TEST_SUITE_P(
    Palavra, JogadaTest,
    ::testing::Values(
        CasoDeJogada{"Vazia", "", T::vazia, ""},
        CasoDeJogada{"SoBrancos", " \t \r", T::vazia, ""},
        CasoDeJogada{"LetraMinuscula", "a", T::letra, "a"},
        CasoDeJogada{"LetraComBrancosEmVolta", "  z \r", T::letra, "z"},
        CasoDeJogada{"MaiusculaEASuaLetra", "Q", T::letra, "q"},
        CasoDeJogada{"CCedilhaUtf8", "\xC3\xA7", T::letra, "c"},
        CasoDeJogada{"CCedilhaMaiusculoUtf8", "\xC3\x87", T::letra, "c"},
        CasoDeJogada{"CCedilhaLatin1", "\xE7", T::letra, "c"},
        CasoDeJogada{"AAgudoUtf8", "\xC3\xA1", T::letra, "a"},
        CasoDeJogada{"ATilLatin1", "\xE3", T::letra, "a"},
        CasoDeJogada{"CComAcentoCombinado", "c\xCC\xA7", T::letra, "c"},
        CasoDeJogada{"DuasLetrasSaoUmaPalavra", "rs", T::palavra, "RS"},
        CasoDeJogada{"PalavraComAcentosEMaiusculas", "Cora\xC3\xA7\xC3\xA3o", T::palavra, "CORACAO"},
        CasoDeJogada{"PalavraComHifenEApostrofo", "caixa-d'\xC3\xA1gua", T::palavra, "CAIXADAGUA"},
        CasoDeJogada{"PalavraComBrancos", " p\xE3o de l\xF3 ", T::palavra, "PAODELO"},
        CasoDeJogada{"ApostrofoTipografico", "d\xE2\x80\x99\xC3\xA1gua", T::palavra, "DAGUA"},
        CasoDeJogada{"Digito", "7", T::invalida, ""},
        CasoDeJogada{"Simbolo", "?", T::invalida, ""},
        CasoDeJogada{"SoHifen", "-", T::invalida, ""},
        CasoDeJogada{"UmaLetraComHifen", "a-", T::invalida, ""},
        // Two letters or more make a whole word, whatever else is typed with them.
        CasoDeJogada{"LetrasComDigito", "ab1", T::palavra, "AB1"},
        CasoDeJogada{"PalavraComDigitosEHifen", "Covid-19", T::palavra, "COVID19"},
        CasoDeJogada{"PalavraComSimbolo", "ab$", T::palavra, "AB$"},
        CasoDeJogada{"UmaLetraComDigito", "a1", T::invalida, ""},
        CasoDeJogada{"DigitosSemLetra", "19", T::invalida, ""},
        CasoDeJogada{"Controle", "\x1b[A", T::invalida, ""},
        CasoDeJogada{"Nul", std::string("a\0b", 3), T::palavra, std::string("A\0B", 3)},
        CasoDeJogada{"LetraSemBase", "\xC3\x9F", T::invalida, ""}),
    [](const ::testing::TestParamInfo<CasoDeJogada>& info) { return info.param.nome; });

// A whole word is compared letter by letter, accents and case folded, the
// blanks, hyphens and apostrophes of either side left out.
TEST(Palavra, PalavraInteiraCertaRevelaTudoSemMudarAsLetrasUsadas) {
    Palavra p("CAIXA-D'\xC1GUA");
    p.carregarDados();
    p.atualizarDados('x');
    EXPECT_TRUE(p.tentarPalavra(interpretarJogada("caixa d agua").palavra));
    EXPECT_TRUE(p.acertouPalavra());
    const std::string t = tabuleiro(p);
    EXPECT_EQ(t.substr(0, t.find("\n\n\n")), "C A I X A - D ' \xC1 G U A ");
    EXPECT_EQ(t.substr(t.find("Letras usadas")), "Letras usadas: x ");
}

TEST(Palavra, PalavraInteiraErradaFicaGuardadaENaoRevelaNada) {
    Palavra p("OVO");
    p.carregarDados();
    EXPECT_FALSE(p.tentarPalavra("OVOS"));
    EXPECT_FALSE(p.tentarPalavra("OV"));
    EXPECT_TRUE(p.jaTentouPalavra("OVOS"));
    EXPECT_FALSE(p.jaTentouPalavra("UVA"));
    EXPECT_FALSE(p.acertouPalavra());
    EXPECT_EQ(tabuleiro(p), "_ _ _ \n\n\nA B C D E F G H I J K L M N O P Q R S T U V W X Y Z \n\nLetras usadas: ");
    // A new game forgets the words tried.
    p.carregarDados();
    EXPECT_FALSE(p.jaTentouPalavra("OVOS"));
}

// A whole word with digits: its letters in order, and its digits in order
// when any are typed; any other character makes it a wrong word.
struct CasoDeDigitos {
    const char* palavra;
    const char* linha;
    bool certa;
};

TEST(Palavra, PalavraInteiraComDigitos) {
    const CasoDeDigitos casos[] = {
        {"COVID-19", "covid-19", true},   {"COVID-19", "Covid 19", true},   {"COVID-19", "covid19", true},
        {"COVID-19", "covid", true},      {"COVID-19", "covid-91", false},  {"COVID-19", "covid-1", false},
        {"COVID-19", "covid-199", false}, {"COVID-19", "covid-19!", false}, {"COVID-19", "covi-19", false},
        {"A1B2", "a1b2", true},           {"A1B2", "ab12", true},           {"A1B2", "ab21", false},
        {"OVO", "ovo", true},             {"OVO", "ovo1", false},           {"OVO", "o.vo", false},
    };
    for (const CasoDeDigitos& c : casos) {
        Palavra p(c.palavra);
        p.carregarDados();
        const Jogada j = interpretarJogada(c.linha);
        ASSERT_EQ(j.tipo, Jogada::Tipo::palavra) << c.linha;
        EXPECT_EQ(p.tentarPalavra(j.palavra), c.certa) << c.palavra << " / " << c.linha;
        EXPECT_EQ(p.acertouPalavra(), c.certa) << c.palavra << " / " << c.linha;
        // A wrong word is kept as typed, digits and all, so the same again is refused.
        EXPECT_EQ(p.jaTentouPalavra(j.palavra), !c.certa) << c.palavra << " / " << c.linha;
    }
}

TEST(Palavra, PalavraInteiraEmUtf8EWindows1252) {
    for (const std::string& palavra : {std::string("MA\xC7\xC3"), std::string("MA\xC3\x87\xC3\x83")}) {
        Palavra p(palavra);
        p.carregarDados();
        EXPECT_TRUE(p.tentarPalavra(interpretarJogada("ma\xC3\xA7\xC3\xA3").palavra)) << palavra;
        EXPECT_TRUE(p.acertouPalavra()) << palavra;
    }
}

}  // namespace

namespace {

// The cells the game says aloud: a hidden one empty, the others as shown,
// a character Windows-1252 lacks as its UTF-8.
TEST(Palavra, DizAsCelulasComoOTabuleiroAsMostra) {
    const struct {
        const char* nome;
        std::string palavra, letras;
        std::vector<std::string> celulas;
    } casos[] = {
        {"nothing played", "CASA", "", {"", "", "", ""}},
        {"a letter shown in every cell", "CASA", "a", {"", "A", "", "A"}},
        {"a hyphen and a blank shown from the start", "PE-DE MOLEQUE", "e",
         {"", "E", "-", "", "E", " ", "", "", "", "E", "", "", "E"}},
        {"an accented letter, Windows-1252", "A\xC7\xC3O", "ac", {"A", "\xC7", "\xC3", ""}},
        {"a letter Windows-1252 lacks, UTF-8", "\xC5\x81" "ODZ", "l", {"\xC5\x81", "", "", ""}},
    };
    for (const auto& c : casos) EXPECT_EQ(jogar(c.palavra, c.letras).celulas(), c.celulas) << c.nome;
}

}  // namespace

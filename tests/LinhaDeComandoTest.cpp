/*
 * Checks how lerLinhaDeComando turns an argument vector into an action, an error line and the
 * game's settings, and checks the texts that textoDeVersao and textoDeAjuda return. Each table
 * row, parameterized or local, is parsed on its own. The action and the error line are always
 * compared, and the game fields only when a row expects Acao::jogar. Other tests read the help
 * text's layout and the project's documents, which they find under FORCA_FONTES. The second
 * anonymous namespace covers the theme and size options in the same row-driven way.
 */
#include "LinhaDeComando.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Acao = LinhaDeComando::Acao;
using Argumentos = std::vector<std::string>;

// One row of the option table. The fields after acao are compared only for Acao::jogar rows, so
// the false and nada in other rows are never checked.
struct CasoLinha {
    const char* nome;
    Argumentos argumentos;
    Acao acao;
    bool semAbertura;
    std::optional<std::string> palavras;
    std::optional<std::string> frases;
    std::string erro;  // the error line, for Acao::erro
};

// gtest calls this overload to print a parameter in failure messages; printing the name alone
// avoids a byte dump of the whole row.
void PrintTo(const CasoLinha& c, std::ostream* os) { *os << c.nome; }

// The empty fixture only binds the parameter type that GetParam returns.
class LinhaDeComandoTest : public ::testing::TestWithParam<CasoLinha> {};

TEST_P(LinhaDeComandoTest, LeAsOpcoes) {
    const CasoLinha& c = GetParam();
    const LinhaDeComando linha = lerLinhaDeComando(c.argumentos);
    EXPECT_EQ(linha.acao, c.acao);
    EXPECT_EQ(linha.erro, c.erro);
    // Every action other than jogar stops before a game exists, so the test does not require its
    // settings to be reset.
    if (c.acao == Acao::jogar) {
        EXPECT_EQ(linha.semAbertura, c.semAbertura);
        EXPECT_EQ(linha.palavras, c.palavras);
        EXPECT_EQ(linha.frases, c.frases);
    }
}

// A named std::nullopt keeps the rows short; each std::optional<std::string> field is initialized
// from it as empty.
const std::nullopt_t nada = std::nullopt;

// The rows fix the parser's rules. A value may begin with a hyphen, and it keeps any '=' after the
// first. A repeated option keeps its last value. Names must match exactly, so "--vers" is refused.
// "--" ends the options, and whatever follows it is an operand and an error. Between help, version
// and an error, the first one met decides. The expected messages are Latin-1 byte escapes, and the
// lambda names each instance after its nome.
INSTANTIATE_TEST_SUITE_P(
    Opcoes, LinhaDeComandoTest,
    ::testing::Values(
        CasoLinha{"SemOpcoes", {}, Acao::jogar, false, nada, nada, ""},
        CasoLinha{"SemAbertura", {"--sem-abertura"}, Acao::jogar, true, nada, nada, ""},
        CasoLinha{"PalavrasSeparado", {"--palavras", "a.txt"}, Acao::jogar, false, "a.txt", nada, ""},
        CasoLinha{"PalavrasComIgual", {"--palavras=a.txt"}, Acao::jogar, false, "a.txt", nada, ""},
        CasoLinha{"FrasesSeparado", {"--frases", "f.txt"}, Acao::jogar, false, nada, "f.txt", ""},
        CasoLinha{"FrasesComIgualVazio", {"--frases="}, Acao::jogar, false, nada, "", ""},
        CasoLinha{"ArgumentoQueComecaComHifen", {"--palavras", "--help"}, Acao::jogar, false, "--help", nada, ""},
        CasoLinha{"IgualNoValor", {"--palavras=a=b"}, Acao::jogar, false, "a=b", nada, ""},
        CasoLinha{"TodasJuntas", {"--frases", "f", "--sem-abertura", "--palavras=p"}, Acao::jogar, true, "p", "f", ""},
        CasoLinha{"AUltimaVale", {"--palavras", "a", "--palavras", "b"}, Acao::jogar, false, "b", nada, ""},
        CasoLinha{"HifenDuploNoFim", {"--sem-abertura", "--"}, Acao::jogar, true, nada, nada, ""},
        CasoLinha{"Help", {"--help"}, Acao::ajuda, false, nada, nada, ""},
        CasoLinha{"HCurto", {"-h"}, Acao::ajuda, false, nada, nada, ""},
        CasoLinha{"HelpDepoisDeOpcoes", {"--sem-abertura", "--help"}, Acao::ajuda, false, nada, nada, ""},
        CasoLinha{"HelpAntesDeUmErro", {"--help", "--xyz"}, Acao::ajuda, false, nada, nada, ""},
        CasoLinha{"Version", {"--version"}, Acao::versao, false, nada, nada, ""},
        CasoLinha{"VersionAntesDoHelp", {"--version", "--help"}, Acao::versao, false, nada, nada, ""},
        CasoLinha{"OpcaoLongaDesconhecida", {"--xyz"}, Acao::erro, false, nada, nada,
                  "forca: op\xE7\xE3o n\xE3o reconhecida '--xyz'"},
        CasoLinha{"AbreviacaoNaoVale", {"--vers"}, Acao::erro, false, nada, nada,
                  "forca: op\xE7\xE3o n\xE3o reconhecida '--vers'"},
        CasoLinha{"ErroAntesDoHelp", {"--xyz", "--help"}, Acao::erro, false, nada, nada,
                  "forca: op\xE7\xE3o n\xE3o reconhecida '--xyz'"},
        CasoLinha{"OpcaoCurtaDesconhecida", {"-x"}, Acao::erro, false, nada, nada,
                  "forca: op\xE7\xE3o inv\xE1lida -- 'x'"},
        CasoLinha{"PalavrasSemArgumento", {"--palavras"}, Acao::erro, false, nada, nada,
                  "forca: a op\xE7\xE3o '--palavras' requer um argumento"},
        CasoLinha{"FrasesSemArgumento", {"--sem-abertura", "--frases"}, Acao::erro, false, nada, nada,
                  "forca: a op\xE7\xE3o '--frases' requer um argumento"},
        CasoLinha{"HelpComArgumento", {"--help=x"}, Acao::erro, false, nada, nada,
                  "forca: a op\xE7\xE3o '--help' n\xE3o aceita argumento"},
        CasoLinha{"SemAberturaComArgumento", {"--sem-abertura=sim"}, Acao::erro, false, nada, nada,
                  "forca: a op\xE7\xE3o '--sem-abertura' n\xE3o aceita argumento"},
        CasoLinha{"Operando", {"dicionario.txt"}, Acao::erro, false, nada, nada,
                  "forca: argumento inesperado 'dicionario.txt'"},
        CasoLinha{"HifenSozinho", {"-"}, Acao::erro, false, nada, nada, "forca: argumento inesperado '-'"},
        CasoLinha{"OperandoDepoisDoHifenDuplo", {"--", "--help"}, Acao::erro, false, nada, nada,
                  "forca: argumento inesperado '--help'"},
        // --estatisticas plays no game: no game option goes with it, before or after.
        CasoLinha{"Estatisticas", {"--estatisticas"}, Acao::estatisticas, false, nada, nada, ""},
        CasoLinha{"EstatisticasDuasVezes", {"--estatisticas", "--estatisticas"}, Acao::estatisticas, false, nada,
                  nada, ""},
        CasoLinha{"EstatisticasComPalavras", {"--estatisticas", "--palavras", "a.txt"}, Acao::erro, false, nada,
                  nada, "forca: --estatisticas n\xE3o se combina com --palavras"},
        CasoLinha{"SemAberturaAntesDeEstatisticas", {"--sem-abertura", "--estatisticas"}, Acao::erro, false, nada,
                  nada, "forca: --estatisticas n\xE3o se combina com --sem-abertura"},
        CasoLinha{"EstatisticasComSemEstatisticas", {"--estatisticas", "--sem-estatisticas"}, Acao::erro, false,
                  nada, nada, "forca: --estatisticas n\xE3o se combina com --sem-estatisticas"},
        CasoLinha{"EstatisticasEHelp", {"--estatisticas", "--help"}, Acao::ajuda, false, nada, nada, ""},
        CasoLinha{"EstatisticasComArgumento", {"--estatisticas=sim"}, Acao::erro, false, nada, nada,
                  "forca: a op\xE7\xE3o '--estatisticas' n\xE3o aceita argumento"}),
    [](const ::testing::TestParamInfo<CasoLinha>& info) { return info.param.nome; });

// The default is false, and the option combines with game options without changing the action from
// jogar.
TEST(LinhaDeComando, SemEstatisticasJogaSemRegistro) {
    EXPECT_FALSE(lerLinhaDeComando({}).semEstatisticas);
    const LinhaDeComando linha = lerLinhaDeComando({"--sem-abertura", "--sem-estatisticas"});
    EXPECT_EQ(linha.acao, Acao::jogar);
    EXPECT_TRUE(linha.semEstatisticas);
    EXPECT_TRUE(linha.semAbertura);
}

TEST(LinhaDeComando, VersaoEONomeEONumeroDoProjeto) {
    // A literal: the code's own macro would agree with a wrong version too.
    EXPECT_EQ(textoDeVersao(), "forca 1.0.0\n");
}

// rfind with position 0 can only match at the start, so comparing its result with 0 is a prefix
// test.
TEST(LinhaDeComando, AjudaCitaCadaOpcao) {
    const std::string ajuda = textoDeAjuda();
    EXPECT_EQ(ajuda.rfind("Uso: forca ", 0), 0U) << ajuda;
    // Each option is looked for with its argument name, so the help must print "--palavras
    // ARQUIVO" and not only "--palavras". The trailing space in "--temas " requires a space right
    // after that name.
    for (const char* opcao : {"--sem-abertura", "--palavras ARQUIVO", "--frases ARQUIVO", "--tema NOME",
                               "--tamanho TAMANHO", "--temas ", "-h, --help", "--version", "--estatisticas",
                               "--sem-estatisticas"}) {
        EXPECT_NE(ajuda.find(opcao), std::string::npos) << opcao;
    }
    // The text ends in a newline, so the shell prompt starts on a line of its own.
    EXPECT_EQ(ajuda.back(), '\n');
}

TEST(LinhaDeComando, AjudaCabeNumaJanelaDe80Por24) {
    // One byte a column: the text is Latin-1 until it is written. Two rows
    // are left for the command and the prompt after it.
    const std::string ajuda = textoDeAjuda();
    // Each pass of the loop reads one line and advances past its newline. Every line must end in
    // '\n', so linhas ends up equal to the number of newlines. Example: for "ab\ncd\n", the passes
    // see lengths 2 and 2, inicio goes 0, 3, 6, and linhas is 2.
    std::size_t linhas = 0;
    for (std::size_t inicio = 0; inicio < ajuda.size(); ++linhas) {
        const std::size_t fim = ajuda.find('\n', inicio);
        // A last line without a newline would make fim npos. ASSERT_NE stops the test there,
        // before fim - inicio is computed from it.
        ASSERT_NE(fim, std::string::npos);
        EXPECT_LE(fim - inicio, 80U) << ajuda.substr(inicio, fim - inicio);
        // This search runs from inicio to the end of the whole text, not just the current line, so
        // a tab anywhere later fails every pass up to it.
        EXPECT_EQ(ajuda.find('\t', inicio), std::string::npos);
        inicio = fim + 1;
    }
    // 22 rows are the 24 of the window, less the two that the earlier comment keeps for the
    // command and the prompt.
    EXPECT_LE(linhas, 22U) << ajuda;
}

TEST(LinhaDeComando, AjudaDizOndeLerOManual) {
    const std::string ajuda = textoDeAjuda();
#ifdef _WIN32
    // The Windows build names the text manual; the others give the man commands.
    EXPECT_NE(ajuda.find("LEIA-ME.txt"), std::string::npos) << ajuda;
#else
    // Installed, and from the project's folder after the play command's build.
    for (const char* comando : {"man forca ", "man ./build/forca.6 "})
        EXPECT_NE(ajuda.find(comando), std::string::npos) << comando;
#endif
}

// The record counts the games of a drawn word only, as the game does (a
// challenge's and the day's word are played apart): each document that says
// which games count says so, in the words of its language.
TEST(LinhaDeComando, OsDocumentosDizemQuaisPartidasContam) {
    // One document to check. The phrase locates the paragraph, and each string in esperados must
    // appear inside that paragraph.
    struct Caso {
        const char* arquivo;
        const char* frase;                   // a phrase of the paragraph that says which games count
        std::vector<const char*> esperados;  // what that paragraph must say too
    };
    const Caso casos[] = {
        {"doc/forca.6.in", "um jogo deixado antes disso", {"palavra sorteada", "\\-\\-desafio", "\\-\\-palavra\\-do\\-dia"}},
        {"doc/registro.md", "a game left before that", {"drawn word", "`--desafio`", "day's word"}},
        {"doc/LEIA-ME.txt.in", "um jogo deixado antes disso", {"palavra sorteada", "desafios", "palavra do dia"}},
    };
    for (const Caso& c : casos) {
        // The file is read in binary so that "\r\n\r\n" survives as a boundary. A missing file
        // reads as empty, and the ASSERT below then fails, naming the file.
        std::ifstream arquivo(std::string(FORCA_FONTES) + "/" + c.arquivo, std::ios::binary);
        const std::string texto((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
        const std::size_t frase = texto.find(c.frase);
        ASSERT_NE(frase, std::string::npos) << c.arquivo;
        // The paragraph: between blank lines, or roff's paragraph and section marks.
        std::size_t inicio = 0;
        std::size_t fim = texto.size();
        // The paragraph runs from the nearest boundary before the phrase to the nearest one after
        // it, whatever kind either is. Example: with the phrase at 500, "\n\n" at 300 and 700, and
        // "\n.PP" at 420, inicio becomes 420 and fim 700. A boundary that is not found leaves
        // inicio at 0, and min with npos leaves fim at the text's size.
        for (const char* limite : {"\n\n", "\r\n\r\n", "\n.PP", "\n.SH"}) {
            const std::size_t antes = texto.rfind(limite, frase);
            if (antes != std::string::npos) inicio = std::max(inicio, antes);
            fim = std::min(fim, texto.find(limite, frase));
        }
        // The slice includes the leading boundary itself; that does no harm to the find calls.
        const std::string paragrafo = texto.substr(inicio, fim - inicio);
        for (const char* esperado : c.esperados)
            EXPECT_NE(paragrafo.find(esperado), std::string::npos) << c.arquivo << ": " << esperado << "\n" << paragrafo;
    }
}

// The games on a chosen word: the challenge, the word of the day, a day's
// date, and what does not go with them.
TEST(LinhaDeComando, DesafioEPalavraDoDia) {
    // One row of the chosen-word options. desafio, palavraDoDia and data are compared only when
    // erro is empty.
    struct Caso {
        Argumentos argumentos;
        bool desafio, palavraDoDia;
        std::optional<dia::Data> data;
        std::string erro;
    };
    // Every pair that does not go together is told in the one form, naming
    // the option as it was typed.
    const std::string juntas = "forca: --palavra-do-dia n\xE3o se combina com --desafio";
    // The rows show that "--dia" alone turns palavraDoDia on and sets the date. An impossible date
    // such as 2025-02-29 and a wrongly written one get different messages. The last code differs
    // from the valid one in its final character and is refused as altered.
    const Caso casos[] = {
        {{"--desafio"}, true, false, std::nullopt, ""},
        {{"--desafio", "--sem-abertura", "--frases", "f"}, true, false, std::nullopt, ""},
        {{"--palavra-do-dia"}, false, true, std::nullopt, ""},
        {{"--palavra-do-dia", "--dia", "2025-03-01"}, false, true, dia::Data{2025, 3, 1}, ""},
        {{"--dia=2024-02-29"}, false, true, dia::Data{2024, 2, 29}, ""},
        {{"--palavras", "p", "--dia", "2025-01-01", "--palavra-do-dia"}, false, true, dia::Data{2025, 1, 1}, ""},
        {{"--dia", "2025-02-29"}, false, false, std::nullopt,
         "forca: --dia: essa data n\xE3o existe no calend\xE1rio"},
        {{"--dia", "1/3/2025"}, false, false, std::nullopt,
         "forca: --dia: a data deve ser escrita AAAA-MM-DD, como 2025-01-31"},
        {{"--dia"}, false, false, std::nullopt, "forca: a op\xE7\xE3o '--dia' requer um argumento"},
        {{"--desafio=sim"}, false, false, std::nullopt, "forca: a op\xE7\xE3o '--desafio' n\xE3o aceita argumento"},
        {{"--palavra-do-dia", "--desafio"}, false, false, std::nullopt, juntas},
        {{"--desafio", "--dia", "2025-01-01"}, false, false, std::nullopt,
         "forca: --dia n\xE3o se combina com --desafio"},
        {{"--codigo", "WAPIOJr9NY95vWBv", "--dia", "2025-01-01"}, false, false, std::nullopt,
         "forca: --dia n\xE3o se combina com --codigo"},
        {{"--codigo", "WAPIOJr9NY95vWBv", "--palavra-do-dia"}, false, false, std::nullopt,
         "forca: --palavra-do-dia n\xE3o se combina com --codigo"},
        {{"--palavra-do-dia", "--tema", "x"}, false, false, std::nullopt,
         "forca: --palavra-do-dia n\xE3o se combina com --tema"},
        {{"--codigo", "WAPIOJr9NY95vWBw"}, false, false, std::nullopt,
         "forca: --codigo: O link do desafio foi alterado ou est\xE1 incompleto."},
    };
    for (const Caso& c : casos) {
        const LinhaDeComando linha = lerLinhaDeComando(c.argumentos);
        // This label of the first one or two arguments tags each failure. argumentos[0] relies on
        // every row having at least one argument.
        const std::string nome = c.argumentos[0] + (c.argumentos.size() > 1 ? " " + c.argumentos[1] : "");
        EXPECT_EQ(linha.erro, c.erro) << nome;
        // A row with no expected error must parse to a game; every other row must parse to
        // Acao::erro.
        EXPECT_EQ(linha.acao, c.erro.empty() ? Acao::jogar : Acao::erro) << nome;
        if (!c.erro.empty()) continue;
        EXPECT_EQ(linha.desafio, c.desafio) << nome;
        EXPECT_EQ(linha.palavraDoDia, c.palavraDoDia) << nome;
        EXPECT_EQ(linha.dia, c.data) << nome;
    }
    // "--desafio" together with a valid code is accepted, and the code's word and hint are stored
    // in desafioDoLink.
    const LinhaDeComando comCodigo = lerLinhaDeComando({"--desafio", "--codigo=WAPIOJr9NY95vWBv"});
    ASSERT_TRUE(comCodigo.desafioDoLink);
    EXPECT_EQ(comCodigo.desafioDoLink->palavra, "ovo");
    EXPECT_EQ(comCodigo.desafioDoLink->dica, "ave");
    EXPECT_TRUE(comCodigo.desafio);
    // The page's whole link, or its fragment, as the player pastes it.
    for (const char* colado : {"https://exemplo.org/forca/#WAPIOJr9NY95vWBv", "#WAPIOJr9NY95vWBv"}) {
        const LinhaDeComando doLink = lerLinhaDeComando({"--codigo", colado});
        EXPECT_EQ(doLink.erro, "") << colado;
        ASSERT_TRUE(doLink.desafioDoLink) << colado;
        EXPECT_EQ(doLink.desafioDoLink->palavra, "ovo") << colado;
    }
    // The new options also appear in the help, each with its argument name.
    const std::string ajuda = textoDeAjuda();
    for (const char* opcao : {"--desafio", "--palavra-do-dia", "--dia AAAA-MM-DD", "--codigo CODIGO"})
        EXPECT_NE(ajuda.find(opcao), std::string::npos) << opcao;
}

}  // namespace

namespace {

// One row of the theme and size options. tema and tamanho are compared only for Acao::jogar rows.
struct CasoEscolha {
    const char* nome;
    Argumentos argumentos;
    Acao acao;
    std::optional<std::string> tema;
    std::optional<Tamanho> tamanho;
    std::string erro;
};

// Printed by gtest in failure messages, as for CasoLinha.
void PrintTo(const CasoEscolha& c, std::ostream* os) { *os << c.nome; }

class EscolhaDeTemaETamanhoTest : public ::testing::TestWithParam<CasoEscolha> {};

TEST_P(EscolhaDeTemaETamanhoTest, LeAsOpcoes) {
    const CasoEscolha& c = GetParam();
    const LinhaDeComando linha = lerLinhaDeComando(c.argumentos);
    EXPECT_EQ(linha.acao, c.acao);
    // The error line is compared for every row, so a row that plays must produce an empty one.
    EXPECT_EQ(linha.erro, c.erro);
    if (c.acao == Acao::jogar) {
        EXPECT_EQ(linha.tema, c.tema);
        EXPECT_EQ(linha.tamanho, c.tamanho);
    }
}

// The prefix of the "--temas" combination error. Each row appends the option that was typed with
// it, whether it came before or after.
const char* const naoSeCombina = "forca: --temas n\xE3o se combina com ";

// The literal "\xC3\x89" "DIA" is split in two because a hex escape would otherwise take the D
// that follows as another hex digit. The rows show that sizes are read regardless of capitals and
// of that accent. "--temas" accepts "--palavras" but refuses "--tema", "--tamanho" and "--frases",
// and "--help" still wins over it.
INSTANTIATE_TEST_SUITE_P(
    Opcoes, EscolhaDeTemaETamanhoTest,
    ::testing::Values(
        CasoEscolha{"Tema", {"--tema", "frutas"}, Acao::jogar, "frutas", std::nullopt, ""},
        CasoEscolha{"TemaComIgualEBrancos", {"--tema=corpo humano"}, Acao::jogar, "corpo humano", std::nullopt, ""},
        CasoEscolha{"Tamanho", {"--tamanho", "curta"}, Acao::jogar, std::nullopt, Tamanho::curta, ""},
        CasoEscolha{"TamanhoComAcento", {"--tamanho=M\xC3\x89" "DIA"}, Acao::jogar, std::nullopt, Tamanho::media, ""},
        CasoEscolha{"TemaETamanho", {"--tamanho", "longa", "--tema", "x"}, Acao::jogar, "x", Tamanho::longa, ""},
        CasoEscolha{"TamanhoInvalido", {"--tamanho", "grande"}, Acao::erro, std::nullopt, std::nullopt,
                    "forca: tamanho inv\xE1lido 'grande' (curta, media ou longa)"},
        CasoEscolha{"Temas", {"--temas"}, Acao::temas, std::nullopt, std::nullopt, ""},
        CasoEscolha{"TemasComPalavras", {"--palavras", "a.txt", "--temas"}, Acao::temas, std::nullopt, std::nullopt, ""},
        CasoEscolha{"TemasComTema", {"--temas", "--tema", "x"}, Acao::erro, std::nullopt, std::nullopt,
                    std::string(naoSeCombina) + "--tema"},
        CasoEscolha{"TemasComTamanho", {"--tamanho=curta", "--temas"}, Acao::erro, std::nullopt, std::nullopt,
                    std::string(naoSeCombina) + "--tamanho"},
        CasoEscolha{"TemasComFrases", {"--temas", "--frases", "f"}, Acao::erro, std::nullopt, std::nullopt,
                    std::string(naoSeCombina) + "--frases"},
        CasoEscolha{"TemasComArgumento", {"--temas=x"}, Acao::erro, std::nullopt, std::nullopt,
                    "forca: a op\xE7\xE3o '--temas' n\xE3o aceita argumento"},
        CasoEscolha{"TemasEHelp", {"--temas", "--help"}, Acao::ajuda, std::nullopt, std::nullopt, ""}),
    [](const ::testing::TestParamInfo<CasoEscolha>& info) { return info.param.nome; });

}  // namespace

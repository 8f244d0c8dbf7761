/*
 * Checks how word and phrase lists are read and used. The tests cover theme headers and comments,
 * entries with no letter, the count of letters to guess, the three sizes, drawing a word by theme
 * and size, and the texts given for themes, errors and hints. Each parameterized suite takes its
 * cases from a struct whose nome names the test, through PrintTo and the name lambdas. Lists come
 * either from a file in a PastaTemporaria or straight from a string. The Dicionario tests work
 * inside that folder and share the selection set with definirSelecao.
 */
#include "game/Dica.h"
#include "game/Palavra.h"
#include "lists/ArquivoLista.h"
#include "lists/Dicionario.h"
#include "text/Letras.h"
#include "lists/Selecao.h"
#include "lists/Sorteio.h"

#include "PastaTemporaria.h"
#include "SaidaCapturada.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Each word with its theme ("" for none).
using Palavras = std::vector<std::pair<std::string, std::string>>;
// Each theme with its count of words, in order of first appearance.
using Temas = std::vector<std::pair<std::string, std::size_t>>;

// conteudo is the file's bytes; palavras and temas are what the list must give back, in the shapes
// built by palavrasDe and temasDe.
struct CasoListaDePalavras {
    const char* nome;
    std::string conteudo;
    Palavras palavras;
    Temas temas;
};

// gtest prints a case by its name alone, rather than its bytes, in failure messages.
void PrintTo(const CasoListaDePalavras& c, std::ostream* os) { *os << c.nome; }

Palavras palavrasDe(const Lista& lista) {
    Palavras palavras;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        // Lista::semTema marks a word outside any theme, and it maps to "" so it can be compared
        // with the cases.
        const std::size_t tema = lista.temaDe(i);
        palavras.emplace_back(std::string(lista[i]), tema == Lista::semTema ? "" : lista.temas()[tema].nome);
    }
    return palavras;
}

Temas temasDe(const Lista& lista) {
    Temas temas;
    for (const Lista::Tema& t : lista.temas()) temas.emplace_back(t.nome, t.palavras);
    return temas;
}

class ListaDePalavrasTest : public ::testing::TestWithParam<CasoListaDePalavras> {};

TEST_P(ListaDePalavrasTest, CadaPalavraComOSeuTema) {
    const CasoListaDePalavras& c = GetParam();
    PastaTemporaria pasta;
    pasta.escrever("dicionario.txt", c.conteudo);
    // The file is read from disk with lerLista, so this covers the same path the game takes to
    // reach the list.
    const Lista lista = lerLista((pasta.caminho() / "dicionario.txt").c_str(), TipoDeLista::palavras);
    EXPECT_EQ(palavrasDe(lista), c.palavras);
    EXPECT_EQ(temasDe(lista), c.temas);
    std::size_t semTema = 0;
    // The expected count of words without a theme is derived from the case itself: words whose
    // theme is "".
    for (const auto& p : c.palavras) semTema += p.second.empty();
    EXPECT_EQ(lista.semTemaPalavras(), semTema);
    EXPECT_EQ(lista.empty(), c.palavras.empty());
}

// The same theme name is given once in UTF-8 and once in Windows-1252, to check that names are
// matched across encodings and kept as written.
const std::string profissoesUtf8 = "Profiss\xC3\xB5" "es";
const std::string profissoes1252 = "Profiss\xF5" "es";

// Among the cases: words keep their blanks and tabs (" OVO\t"); a header with an empty name ends
// the current theme; headers naming an existing theme in another case, accent or encoding add to
// the first one and keep its spelling; themes with no words stay listed with 0; and entries with
// no letter, like "2024" or "-- ", are dropped.
INSTANTIATE_TEST_SUITE_P(
    Temas, ListaDePalavrasTest,
    ::testing::Values(
        CasoListaDePalavras{"SemCerquilhaComoAntes", "CASA\n OVO\t\nPORTA", {{"CASA", ""}, {" OVO\t", ""}, {"PORTA", ""}}, {}},
        CasoListaDePalavras{"LinhaDeTemaEComentario",
                            "# tema: Frutas\nPERA\n# uma nota\nUVA\n#tema:Animais\nGATO\n",
                            {{"PERA", "Frutas"}, {"UVA", "Frutas"}, {"GATO", "Animais"}},
                            {{"Frutas", 2}, {"Animais", 1}}},
        CasoListaDePalavras{"TemaEmQualquerCaixaComBrancosETabs",
                            "  #\tTeMa \t:  Frutas Verdes \t\nPERA\n",
                            {{"PERA", "Frutas Verdes"}},
                            {{"Frutas Verdes", 1}}},
        CasoListaDePalavras{"CrLf", "# tema: Frutas\r\nPERA\r\n# nota\r\n\r\nUVA\r\n",
                            {{"PERA", "Frutas"}, {"UVA", "Frutas"}},
                            {{"Frutas", 2}}},
        CasoListaDePalavras{"TemaVazioTerminaOTema", "# tema: Frutas\nPERA\n# tema:  \r\nSOLTA\n",
                            {{"PERA", "Frutas"}, {"SOLTA", ""}},
                            {{"Frutas", 1}}},
        CasoListaDePalavras{"TemasSoDepoisDeAlgumasPalavras", "SOLTA\nOUTRA\n# tema: Frutas\nPERA",
                            {{"SOLTA", ""}, {"OUTRA", ""}, {"PERA", "Frutas"}},
                            {{"Frutas", 1}}},
        CasoListaDePalavras{"NomesIguaisSemCaixaEAcentoSaoUmTema",
                            "# tema: " + profissoesUtf8 + "\nMEDICO\n# tema: Frutas\nPERA\n# tema: PROFISSOES\nPEDREIRO\n"
                            "# tema: " + profissoes1252 + "\nPADEIRO\n",
                            {{"MEDICO", profissoesUtf8}, {"PERA", "Frutas"}, {"PEDREIRO", profissoesUtf8},
                             {"PADEIRO", profissoesUtf8}},
                            {{profissoesUtf8, 3}, {"Frutas", 1}}},
        CasoListaDePalavras{"NomeEmWindows1252FicaComoEsta", "# tema: " + profissoes1252 + "\nMEDICO\n",
                            {{"MEDICO", profissoes1252}},
                            {{profissoes1252, 1}}},
        CasoListaDePalavras{"OutrasCerquilhasSaoComentarios",
                            "# temas: X\n#tema X\n# Tema das frutas: X\n#\n##\nPERA # tema: Y\n",
                            {{"PERA # tema: Y", ""}},
                            {}},
        CasoListaDePalavras{"TemaSemPalavras", "# tema: Vazio\n# tema: Frutas\nPERA\n# tema: Fim\n",
                            {{"PERA", "Frutas"}},
                            {{"Vazio", 0}, {"Frutas", 1}, {"Fim", 0}}},
        CasoListaDePalavras{"NomeComControleFicaComoTexto", "# tema: A\x1b[2JB\nPERA\n",
                            {{"PERA", "A\x1b[2JB"}},
                            {{"A\x1b[2JB", 1}}},
        CasoListaDePalavras{"EntradaSemLetraNaoEPalavra",
                            "2024\nPERA\n\r\r\n!!!\nCOVID-19\n\xC3\x89\n\xC9\n\xC2\xA9\n\xA9\n\xC3\x9F\n-- \nPAO\r",
                            {{"PERA", ""}, {"COVID-19", ""}, {"\xC3\x89", ""}, {"\xC9", ""}, {"PAO\r", ""}},
                            {}},
        CasoListaDePalavras{"SoEntradasSemLetraDaoListaVazia", "2024\n\r\r\n 42 \n?!\n", {}, {}},
        CasoListaDePalavras{"BomAntesDaLinhaDeTema", "\xEF\xBB\xBF# tema: Frutas\nPERA\n",
                            {{"PERA", "Frutas"}},
                            {{"Frutas", 1}}},
        CasoListaDePalavras{"LinhaVaziaCrLfLongeDoFim", "CASA\r\nJANELA\r\n\r\nOVO\r\nPORTA\r\n",
                            {{"CASA", ""}, {"JANELA", ""}, {"OVO", ""}, {"PORTA", ""}},
                            {}},
        CasoListaDePalavras{"SoComentariosDaoListaVazia", "# tema: Frutas\n# nada\n", {}, {{"Frutas", 0}}}),
    [](const ::testing::TestParamInfo<CasoListaDePalavras>& info) { return info.param.nome; });

// A line that is no word, at every place of an eight-byte step: the reader
// looks at the lines eight bytes at a time.
TEST(Temas, LinhaQueNaoEPalavraEmQualquerPosicao) {
    // Line lengths of 1 to 17 letters before the tested line put it at every offset across two and
    // a bit 8-byte steps.
    for (const std::string linha : {"", "\r", "# tema: Frutas", "# nota", "2024", " ", "\xC3\x89"}) {
        for (std::size_t antes = 1; antes <= 17; ++antes) {
            const std::string primeira(antes, 'A');
            const std::string texto = primeira + "\r\n" + linha + "\r\nOVO\r\nCASA\r\n";
            const Lista lista(texto, TipoDeLista::palavras);
            Palavras esperado{{primeira, ""}};
            // Only the theme header changes the theme of OVO and CASA; every other line leaves
            // them without one.
            const std::string tema = linha == "# tema: Frutas" ? "Frutas" : "";
            // The accented capital is a letter, so that line is a word of its own.
            if (linha == "\xC3\x89") esperado.emplace_back(linha, "");
            esperado.emplace_back("OVO", tema);
            esperado.emplace_back("CASA", tema);
            EXPECT_EQ(palavrasDe(lista), esperado) << "line '" << linha << "' after " << antes << " letters";
            // A phrase list keeps every line that is not blank.
            const Lista frases(texto, TipoDeLista::frases);
            // For phrases only "" and " " count as blank, so a lone \r or a header is kept as a
            // fourth line.
            EXPECT_EQ(frases.size(), linha.empty() || linha == " " ? 3u : 4u) << linha << " after " << antes;
        }
    }
}

TEST(Temas, ListaDeFrasesNaoTemTemasNemComentarios) {
    // The byte order mark is dropped even here, since the first phrase must equal "# tema: Frutas"
    // exactly.
    const Lista frases("\xEF\xBB\xBF# tema: Frutas\n# nota\n2024\n", TipoDeLista::frases);
    ASSERT_EQ(frases.size(), 3u);
    EXPECT_EQ(frases[0], "# tema: Frutas");
    EXPECT_EQ(frases[1], "# nota");
    EXPECT_EQ(frases[2], "2024");
    EXPECT_TRUE(frases.temas().empty());
}

struct CasoLetras {
    const char* palavra;
    int letras;
};

// Counted as the board counts the letters to guess.
TEST(Temas, LetrasContadasComoNoTabuleiro) {
    // Digits, hyphens, apostrophes and blanks are not counted: "COVID-19" has 5 letters and
    // "GUARDA-CHUVA" 11. "P\xC3O" and "P\xC3\x83O" are one word in two encodings, and both have 3.
    const CasoLetras casos[] = {
        {"OVO", 3},         {"P\xC3O", 3},          {"P\xC3\x83O", 3},       {"COVID-19", 5},
        {"GUARDA-CHUVA", 11}, {"A\xCC\x81" "B", 2}, {"2024", 0},             {"", 0},
        {"\xC3\x9F", 0},    {"CORA\xC3\x87\xC3\x83O", 7}, {"D'\xC1GUA", 5}, {"  OVO \r", 3},
    };
    for (const CasoLetras& c : casos) {
        EXPECT_EQ(contarLetras(c.palavra), c.letras) << c.palavra;
        // The free function and the board must agree on every case, and temLetra must agree with a
        // count above zero.
        EXPECT_EQ(contarLetras(c.palavra), Palavra(c.palavra).letrasParaAdivinhar()) << c.palavra;
        EXPECT_EQ(temLetra(c.palavra), c.letras > 0) << c.palavra;
    }
}

// Names match regardless of case and accent, but otherwise exactly: "longo" and "curta " are
// rejected.
TEST(Temas, TamanhoPeloNomeComOuSemAcento) {
    EXPECT_EQ(lerTamanho("curta"), Tamanho::curta);
    EXPECT_EQ(lerTamanho("CURTA"), Tamanho::curta);
    EXPECT_EQ(lerTamanho("media"), Tamanho::media);
    EXPECT_EQ(lerTamanho("m\xC3\xA9" "dia"), Tamanho::media);
    EXPECT_EQ(lerTamanho("M\xC9" "DIA"), Tamanho::media);
    EXPECT_EQ(lerTamanho("Longa"), Tamanho::longa);
    EXPECT_EQ(lerTamanho("longo"), std::nullopt);
    EXPECT_EQ(lerTamanho(""), std::nullopt);
    EXPECT_EQ(lerTamanho("curta "), std::nullopt);
}

TEST(Temas, LimitesDosTamanhos) {
    // The boundaries of the sizes: up to 5 letters is curta, 6 to 8 is media, and 9 or more is
    // longa.
    const std::pair<int, Tamanho> cabem[] = {{1, Tamanho::curta}, {5, Tamanho::curta}, {6, Tamanho::media},
                                             {8, Tamanho::media}, {9, Tamanho::longa}, {40, Tamanho::longa}};
    for (const auto& [letras, tamanho] : cabem) {
        for (const Tamanho t : {Tamanho::curta, Tamanho::media, Tamanho::longa})
            EXPECT_EQ(cabeNoTamanho(letras, t), t == tamanho) << letras;
    }
    // A word with no letter fits no size.
    for (const Tamanho t : {Tamanho::curta, Tamanho::media, Tamanho::longa}) EXPECT_FALSE(cabeNoTamanho(0, t));
}

// Frutas: PERA (4), ABACAXI (7), MARACUJÁ (8), FRUTA-DO-CONDE (12); Animais:
// GATO, RATO, PATO (4), ELEFANTE (8); no theme: SOL (3), TERRA (5). Animais
// stands in two runs of unequal size (3 and 1): a draw that picked a run
// first, then a word in it, would draw ELEFANTE half the time.
const std::string listaDeTemas =
    "SOL\n# tema: Frutas\nPERA\nABACAXI\n# tema: Animais\nGATO\nRATO\nPATO\n# tema: FRUTAS\nMARACUJ\xC3\x81\nFRUTA-DO-CONDE\n"
    "# tema: Animais\nELEFANTE\n# tema:\nTERRA\n";

struct CasoSelecao {
    const char* nome;
    // selecao() maps nullptr to an empty theme.
    const char* tema;  // nullptr: any theme
    std::optional<Tamanho> tamanho;
    std::set<std::string> servem;

    // The theme is wrapped in std::optional only when given, so nullptr stands for no theme
    // filter.
    Selecao selecao() const { return {tema != nullptr ? std::optional<std::string>(tema) : std::nullopt, tamanho}; }
};

void PrintTo(const CasoSelecao& c, std::ostream* os) { *os << c.nome; }

class SelecaoTest : public ::testing::TestWithParam<CasoSelecao> {};

TEST_P(SelecaoTest, SorteiaSoOQueServeEComAMesmaChance) {
    const CasoSelecao& c = GetParam();
    const Lista lista(listaDeTemas, TipoDeLista::palavras);
    const Selecao selecao = c.selecao();
    // The count of fitting words must match the expected set before any drawing.
    EXPECT_EQ(quantasServem(lista, selecao), c.servem.size());
    // A fixed seed makes the counts repeatable from run to run.
    Sorteio sorteio(7);
    std::map<std::string, int> vezes;
    // There are 600 draws per fitting word, with at least 600 so that a case where nothing fits
    // still tries once. For Animais that is 2400 draws; a draw by run would give ELEFANTE about
    // 1200 of them, far above 750.
    const int sorteios = 600 * static_cast<int>(std::max<std::size_t>(c.servem.size(), 1));
    for (int i = 0; i < sorteios; ++i) {
        const std::optional<std::size_t> indice = sortearEntrada(lista, selecao, sorteio);
        // A draw gives an index exactly when some word fits, and never one when none does.
        ASSERT_EQ(indice.has_value(), !c.servem.empty());
        if (!indice) break;
        ++vezes[std::string(lista[*indice])];
    }
    std::set<std::string> sorteadas;
    for (const auto& [palavra, n] : vezes) {
        sorteadas.insert(palavra);
        // Each fitting word about 600 times: far outside 450 to 750 is no uniform draw.
        EXPECT_GT(n, 450) << palavra;
        EXPECT_LT(n, 750) << palavra;
    }
    // Every fitting word must come up; none outside the set may.
    EXPECT_EQ(sorteadas, c.servem);
}

INSTANTIATE_TEST_SUITE_P(
    Temas, SelecaoTest,
    ::testing::Values(
        CasoSelecao{"Tudo", nullptr, {}, {"SOL", "PERA", "ABACAXI", "GATO", "RATO", "PATO", "MARACUJ\xC3\x81", "FRUTA-DO-CONDE", "ELEFANTE", "TERRA"}},
        CasoSelecao{"TemaEmTrechosSeparados", "frutas", {}, {"PERA", "ABACAXI", "MARACUJ\xC3\x81", "FRUTA-DO-CONDE"}},
        CasoSelecao{"TemaSemCaixaNemAcento", "ANIMAIS", {}, {"GATO", "RATO", "PATO", "ELEFANTE"}},
        CasoSelecao{"Curta", nullptr, Tamanho::curta, {"SOL", "PERA", "GATO", "RATO", "PATO", "TERRA"}},
        CasoSelecao{"Media", nullptr, Tamanho::media, {"ABACAXI", "MARACUJ\xC3\x81", "ELEFANTE"}},
        CasoSelecao{"Longa", nullptr, Tamanho::longa, {"FRUTA-DO-CONDE"}},
        CasoSelecao{"TemaETamanho", "Frutas", Tamanho::media, {"ABACAXI", "MARACUJ\xC3\x81"}},
        CasoSelecao{"TemaETamanhoSemPalavra", "Animais", Tamanho::longa, {}},
        CasoSelecao{"TemaQueNaoHa", "Cores", {}, {}}),
    [](const ::testing::TestParamInfo<CasoSelecao>& info) { return info.param.nome; });

TEST(Temas, TextoDosTemasEmOrdemDeAparicao) {
    // Frutas counts 4 because its two runs are joined, and words without a theme come last.
    EXPECT_EQ(textoDosTemas(Lista(listaDeTemas, TipoDeLista::palavras)),
              "Frutas: 4\nAnimais: 4\nsem tema: 2\n");
    // Themes with no words are left out, and an empty list gives an empty text.
    EXPECT_EQ(textoDosTemas(Lista("# tema: Vazio\n# tema: Cores\nAZUL\n", TipoDeLista::palavras)), "Cores: 1\n");
    EXPECT_EQ(textoDosTemas(Lista("AZUL\nVERDE\n", TipoDeLista::palavras)), "sem tema: 2\n");
    EXPECT_EQ(textoDosTemas(Lista("", TipoDeLista::palavras)), "");
}

TEST(Temas, VerificarSelecaoDizOQueNaoSeJoga) {
    const Lista lista(listaDeTemas + "# tema: Cores\n", TipoDeLista::palavras);
    // No message means the selection can be played.
    EXPECT_EQ(verificarSelecao(lista, {"frutas", Tamanho::longa}), std::nullopt);
    EXPECT_EQ(verificarSelecao(lista, {{}, Tamanho::curta}), std::nullopt);

    const auto desconhecido = verificarSelecao(lista, {"Legumes", {}});
    ASSERT_TRUE(desconhecido);
    // Status 2 is an unknown theme, and the message names only the themes that have words: Cores
    // is absent.
    EXPECT_EQ(desconhecido->status, 2);
    EXPECT_EQ(desconhecido->mensagem, "tema desconhecido 'Legumes'\nTemas da lista: Frutas, Animais");
    // A theme with no word is unknown as well.
    const auto semPalavras = verificarSelecao(lista, {"cores", Tamanho::curta});
    ASSERT_TRUE(semPalavras);
    EXPECT_EQ(semPalavras->status, 2);

    const auto semTemas = verificarSelecao(Lista("AZUL\n", TipoDeLista::palavras), {"Cores", {}});
    ASSERT_TRUE(semTemas);
    EXPECT_EQ(semTemas->mensagem, "tema desconhecido 'Cores'\nA lista de palavras n\xE3o tem temas.");

    const auto nenhuma = verificarSelecao(lista, {"animais", Tamanho::longa});
    ASSERT_TRUE(nenhuma);
    // Status 1 is a known theme, or no theme, with no word of the chosen size; the message gives
    // the size's range of letters.
    EXPECT_EQ(nenhuma->status, 1);
    EXPECT_EQ(nenhuma->mensagem, "nenhuma palavra do tema 'Animais' com o tamanho longa (9 letras ou mais)");
    const auto soTamanho = verificarSelecao(Lista("SOL\n", TipoDeLista::palavras), {{}, Tamanho::media});
    ASSERT_TRUE(soTamanho);
    EXPECT_EQ(soTamanho->status, 1);
    EXPECT_EQ(soTamanho->mensagem, "nenhuma palavra com o tamanho m\xE9" "dia (6 a 8 letras)");
}

// The themes of an unknown theme's message stand on lines of at most 80
// columns, broken only between two names, all of them in the list's order.
TEST(Temas, TemaDesconhecidoListaOsTemasEmLinhasDe80Colunas) {
    std::string lista;
    std::vector<std::string> nomes;
    for (int i = 0; i < 30; ++i) {
        // Each name has a blank inside, so breaking lines at blanks would split a name; only the
        // break after a comma passes.
        nomes.push_back("Tema n\xFAmero " + std::to_string(i));  // a blank inside each name
        lista += "# tema: " + nomes.back() + "\nPALAVRA\n";
    }
    const auto erro = verificarSelecao(Lista(lista, TipoDeLista::palavras), {"Legumes", {}});
    ASSERT_TRUE(erro);
    const std::string esperado = "tema desconhecido 'Legumes'\nTemas da lista: ";
    ASSERT_EQ(erro->mensagem.rfind(esperado, 0), 0U) << erro->mensagem;
    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    // The message is split at its line ends; the last piece has none after it.
    for (std::size_t fim; (fim = erro->mensagem.find('\n', inicio)) != std::string::npos; inicio = fim + 1)
        linhas.push_back(erro->mensagem.substr(inicio, fim - inicio));
    linhas.push_back(erro->mensagem.substr(inicio));
    // Thirty names of some 14 columns each, with their separators, cannot fit in fewer lines.
    EXPECT_GE(linhas.size(), 7U) << erro->mensagem;
    std::string juntas;
    // The loop starts at 1 to skip the "tema desconhecido" line.
    for (std::size_t i = 1; i < linhas.size(); ++i) {
        // The Windows-1252 \xFA is one column.
        EXPECT_LE(linhas[i].size(), 80U) << linhas[i];
        if (i + 1 < linhas.size()) {
            EXPECT_EQ(linhas[i].back(), ',') << linhas[i];
            // Nothing more would have fitted: the next name is too long.
            const std::string proxima = linhas[i + 1].substr(0, linhas[i + 1].find(','));
            // The line, a blank, the next name and its comma would pass 80 columns: the break
            // comes only when needed.
            EXPECT_GT(linhas[i].size() + 1 + proxima.size() + 1, 80U) << linhas[i];
        }
        // Joined with a blank after each trailing comma, the lines must give back every name in
        // order, separated by ", ".
        juntas += (i > 1 ? " " : "") + linhas[i];
    }
    std::string todos = "Temas da lista: ";
    for (std::size_t i = 0; i < nomes.size(); ++i) todos += (i > 0 ? ", " : "") + nomes[i];
    EXPECT_EQ(juntas, todos);
}

TEST(Temas, DicionarioDaOTemaDaPalavraSorteada) {
    PastaTemporaria pasta;
    pasta.escrever("dicionario.txt", "SOL\n# tema: Frutas\nPERA\n");
    DentroDaPasta dentro(pasta.caminho());
    Dicionario dicionario;
    std::set<std::pair<std::string, std::string>> vistas;
    // Over 100 draws both words should appear, each with its own theme; SOL has none.
    for (int i = 0; i < 100; ++i) vistas.emplace(dicionario.proximaPalavra().value_or("?"), dicionario.getTemaSelecionado());
    EXPECT_EQ(vistas, (std::set<std::pair<std::string, std::string>>{{"SOL", ""}, {"PERA", "Frutas"}}));
}

// A fit that vanishes (the list edited between games) is an empty list.
TEST(Temas, SemPalavraQueSirvaEComoListaVazia) {
    PastaTemporaria pasta;
    pasta.escrever("dicionario.txt", "# tema: Frutas\nPERA\n");
    DentroDaPasta dentro(pasta.caminho());
    // The selection is set before the list changes, so the second Dicionario looks for Frutas in a
    // list that no longer has it.
    definirSelecao({"Frutas", {}});
    EXPECT_EQ(Dicionario().proximaPalavra(), "PERA");
    pasta.escrever("dicionario.txt", "# tema: Animais\nGATO\n");
    Dicionario dicionario;
    std::optional<std::string> palavra = "?";
    // The missing fit is reported as for an empty list, and no word is returned.
    EXPECT_EQ(saidaDe([&] { palavra = dicionario.proximaPalavra(); }), "\nErro: Nenhuma palavra foi encontrada\n");
    EXPECT_FALSE(palavra.has_value());
    // The empty selection is put back so that later tests draw from the whole list.
    definirSelecao({});
}

struct CasoDica {
    const char* nome;
    // dica is the raw hint; colunas is the width of the terminal.
    std::string dica;
    int colunas;
    std::string esperado;
};

void PrintTo(const CasoDica& c, std::ostream* os) { *os << c.nome; }

class DicaTest : public ::testing::TestWithParam<CasoDica> {};

// The cut is counted in characters, not bytes, and the ellipsis takes the last column.
TEST_P(DicaTest, CortadaNaLarguraComReticenciasNaUltimaColuna) {
    const CasoDica& c = GetParam();
    EXPECT_EQ(linhaDeDica(c.dica, c.colunas), c.esperado);
}

// "Tema: Frutas" has 12 characters: at 12 columns it fits, and at 11 it keeps 10 plus the
// ellipsis. A width of 0 is taken as 80, which gives 79 x and the ellipsis. UTF-8 and Windows-1252
// are each cut between whole characters.
INSTANTIATE_TEST_SUITE_P(
    Temas, DicaTest,
    ::testing::Values(
        CasoDica{"Cabe", "Tema: Frutas", 12, "Tema: Frutas"},
        CasoDica{"UmaColunaAMais", "Tema: Frutas", 11, "Tema: Frut\xE2\x80\xA6"},
        CasoDica{"Utf8CortadaEntreCaracteres", "Tema: Profiss\xC3\xB5" "es", 15, "Tema: Profiss\xC3\xB5\xE2\x80\xA6"},
        CasoDica{"Windows1252", "Tema: Profiss\xF5" "es", 15, "Tema: Profiss\xF5\xE2\x80\xA6"},
        CasoDica{"LarguraDesconhecidaE80", std::string(85, 'x'), 0, std::string(79, 'x') + "\xE2\x80\xA6"},
        CasoDica{"Vazia", "", 40, ""}),
    [](const ::testing::TestParamInfo<CasoDica>& info) { return info.param.nome; });

TEST(Temas, DicaDoTema) {
    EXPECT_EQ(dicaDoTema("Frutas"), "Tema: Frutas");
    // An empty theme gives no hint line at all.
    EXPECT_EQ(dicaDoTema(""), "");
}

}  // namespace

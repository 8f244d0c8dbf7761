// The games on a chosen word, as players meet them in a pseudo-terminal: a
// secret word typed for a friend, which never reaches the screen, and the
// word of the day with its text to share.

#include "PastaTemporaria.h"
#include "Pty.h"
#include "Tela.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int colunas = 120;
constexpr int linhas = 30;
const std::string pedidoDaPalavra = "Palavra secreta: ";
const std::string pedidoDaConfirmacao = "Confirme a palavra: ";
const std::string pedidoDaDica = "Dica (opcional, at\u00e9 60 caracteres): ";
const std::string prompt = "Digite uma letra: ";

std::string minusculas(std::string texto) {
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return texto;
}

class JuntosNoTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        pasta.escrever("frases.txt", "Tchau.\n");
        // A record of earlier games, which these games must leave as it is.
        std::filesystem::create_directories(pasta.caminho() / ".estado" / "forca");
        pasta.escrever(registro, registroAntes);
    }

    const std::string registro = ".estado/forca/registro.txt";
    const std::string registroAntes = "forca-registro 1\npartidas 3\nvitorias 2\nsequencia 1\nrecorde 2\n"
                                      "erros-nas-vitorias 1 0 1 0 0 0 0\n";

    // Starts the game with `argumentos` on its command line.
    void iniciar(const std::string& argumentos, int largura = colunas) {
        pty = std::make_unique<Pty>(FORCA_RAPIDO, pasta.caminho(), comArgumentos(argumentos, largura, linhas));
    }

    // Types the keys and waits for `esperado` to appear after them.
    void digitarEEsperar(const std::string& teclas, const std::string& esperado) {
        const std::size_t antes = pty->saida().size();
        ASSERT_TRUE(pty->digitar(teclas));
        ASSERT_TRUE(pty->esperar(esperado, guardaMs, antes)) << "after " << teclas << ":\n" << tela();
    }

    // The bytes written between the first `de` and the next `ate` after it.
    std::string entre(const std::string& de, const std::string& ate, std::size_t desde = 0) const {
        const std::string& saida = pty->saida();
        const std::size_t inicio = saida.find(de, desde);
        if (inicio == std::string::npos) return "<" + de + " not found>";
        const std::size_t fim = saida.find(ate, inicio + de.size());
        if (fim == std::string::npos) return "<" + ate + " not found>";
        return saida.substr(inicio + de.size(), fim - inicio - de.size());
    }

    // Row `y` of the screen, left of the hanged man.
    std::string linhaSemForca(int y) const { return telaInteira().regiao(0, y, 55, 1); }

    Tela telaInteira() const {
        Tela t(colunas, linhas);
        t.aplicar(pty->saida());
        return t;
    }
    std::string tela() const { return telaInteira().texto(); }

    PastaTemporaria pasta;
    std::unique_ptr<Pty> pty;
};

// The secret word and its confirmation are read with nothing shown: between
// each prompt and the next only the line end reaches the terminal. A word
// refused, or a confirmation that differs, asks again with a reason that
// repeats nothing typed. The hint is shown as typed and stands on row 0.
// After the end, no byte of the secret word was ever written.
TEST_F(JuntosNoTerminal, APalavraSecretaNuncaChegaATela) {
    pasta.escrever("dicionario.txt", "");  // a challenge needs no word of the list
    iniciar("--desafio --sem-abertura");
    ASSERT_TRUE(pty->esperar(pedidoDaPalavra)) << tela();

    // Refused: a digit, then too short; each asks again with its reason.
    // The reason and the prompt come in one write.
    digitarEEsperar("quartz0\r", "Use s\u00f3 letras, espa\u00e7os, h\u00edfens e ap\u00f3strofos.");
    EXPECT_EQ(telaInteira().linha(6), "Palavra secreta:") << tela();
    digitarEEsperar("q\r", "A palavra deve ter de 2 a 40 caracteres.");
    // Confirmed wrong: both are asked again.
    digitarEEsperar("quartzo\r", pedidoDaConfirmacao);
    std::size_t antes = pty->saida().size();
    digitarEEsperar("quartzi\r", "As palavras n\u00e3o conferem; digite as duas de novo.");
    ASSERT_TRUE(pty->esperar(pedidoDaPalavra, guardaMs, antes)) << tela();
    // The error stands above its question while it is asked again...
    EXPECT_EQ(telaInteira().linha(4), "Erro: As palavras n\u00e3o conferem; digite as duas de novo.") << tela();
    // Typed with edits, as a player does: "quartzx", Backspace, "o".
    digitarEEsperar("quartzx\x7fo\r", pedidoDaConfirmacao);
    // ...and goes once the answer is taken.
    EXPECT_EQ(telaInteira().linha(4), "") << tela();
    EXPECT_EQ(tela().find("conferem"), std::string::npos) << tela();
    EXPECT_EQ(entre(pedidoDaPalavra, pedidoDaConfirmacao, pty->saida().rfind(pedidoDaPalavra)), "\r\n");
    antes = pty->saida().size();
    digitarEEsperar("quartzo\r", pedidoDaDica);
    EXPECT_EQ(entre(pedidoDaConfirmacao, pedidoDaDica, antes - pedidoDaConfirmacao.size()), "\r\n");
    EXPECT_EQ(telaInteira().linha(6), pedidoDaPalavra.substr(0, pedidoDaPalavra.size() - 1)) << tela();
    EXPECT_EQ(telaInteira().linha(7), pedidoDaConfirmacao.substr(0, pedidoDaConfirmacao.size() - 1)) << tela();
    // The hint is echoed.
    digitarEEsperar("um mineral\r", prompt);
    const Tela t = telaInteira();
    EXPECT_EQ(t.linha(0), "Dica: um mineral") << tela();
    EXPECT_EQ(linhaSemForca(1), "A palavra tem 7 letras") << tela();
    EXPECT_EQ(t.linha(3).substr(0, 13), "_ _ _ _ _ _ _") << tela();

    digitarEEsperar("e\r", "Voc\u00ea errou!");
    EXPECT_EQ(telaInteira().linha(0), "Dica: um mineral") << tela();
    ASSERT_TRUE(pty->digitar("\x04"));
    EXPECT_EQ(pty->esperarFim(), 0);
    EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial()));
    // Nothing of the word, in any case, in all that was written.
    const std::string tudo = minusculas(pty->saida());
    for (const char* parte : {"quartz", "uartzo", "tzx", "quartzi", "q\r"})
        EXPECT_EQ(tudo.find(parte), std::string::npos) << parte;
    EXPECT_EQ(tudo.find('*'), std::string::npos);
}

// A game on the secret word, won; "Sim" at the menu asks for a new word,
// which has no hint: row 0 stays blank. Ctrl-C at a prompt ends the program
// with the terminal restored.
TEST_F(JuntosNoTerminal, SimNoMenuPedeOutraPalavra) {
    iniciar("--desafio --sem-abertura");
    ASSERT_TRUE(pty->esperar(pedidoDaPalavra)) << tela();
    digitarEEsperar("  ovo \r", pedidoDaConfirmacao);
    digitarEEsperar("ovo\r", pedidoDaDica);
    digitarEEsperar("\r", prompt);
    EXPECT_EQ(telaInteira().linha(0), "") << tela();
    EXPECT_EQ(linhaSemForca(1), "A palavra tem 3 letras") << tela();
    digitarEEsperar("o\r", prompt);
    digitarEEsperar("v\r", "ACERTOU A PALAVRA TODA: OVO");
    digitarEEsperar("x", "[  Sim  ]");
    EXPECT_EQ(pasta.ler(registro), registroAntes) << "the friend's game was recorded";
    const std::size_t antes = pty->saida().size();
    digitarEEsperar("\r", pedidoDaPalavra);
    EXPECT_EQ(pty->saida().find("A palavra tem", antes), std::string::npos);
    digitarEEsperar("abc\r", pedidoDaConfirmacao);
    ASSERT_TRUE(pty->digitar("\x03"));
    const auto status = pty->esperarFim();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial()));
    EXPECT_TRUE(saiuDaTelaAlternativa(pty->saida()));
    EXPECT_EQ(minusculas(pty->saida()).find("abc"), std::string::npos);
}

// A hint with a control character is refused and asked again below the
// reason; one that is longer than the window is cut with an ellipsis in its
// last column.
TEST_F(JuntosNoTerminal, DicaRecusadaOuCortadaNaJanela) {
    iniciar("--desafio --sem-abertura", 40);
    ASSERT_TRUE(pty->esperar(pedidoDaPalavra)) << tela();
    digitarEEsperar("ovo\r", pedidoDaConfirmacao);
    digitarEEsperar("ovo\r", pedidoDaDica);
    digitarEEsperar("a\x01" "b\r", pedidoDaDica);
    Tela recusada(40, linhas);
    recusada.aplicar(pty->saida());
    const std::string texto = recusada.texto();
    const std::size_t erro = texto.find("Erro: A dica n\u00e3o pode ter caracteres de");
    ASSERT_NE(erro, std::string::npos) << texto;
    EXPECT_LT(erro, texto.find("Dica (opcional, at\u00e9 60")) << texto;
    digitarEEsperar("uma coisa que sai da galinha e vai na frigideira\r", prompt);
    Tela t(40, linhas);
    t.aplicar(pty->saida());
    EXPECT_EQ(t.linha(0), "Dica: uma coisa que sai da galinha e va\u2026") << t.texto();
    ASSERT_TRUE(pty->digitar("\x04"));
    EXPECT_EQ(pty->esperarFim(), 0);
}

// At a terminal the hint's line takes no character past the 60th: what is
// typed after it is neither shown nor kept, and the hint is not refused.
TEST_F(JuntosNoTerminal, DicaNaoTomaNadaDepoisDoSexagesimoCaractere) {
    iniciar("--desafio --sem-abertura");
    ASSERT_TRUE(pty->esperar(pedidoDaPalavra)) << tela();
    digitarEEsperar("ovo\r", pedidoDaConfirmacao);
    digitarEEsperar("ovo\r", pedidoDaDica);
    digitarEEsperar(std::string(60, 'd') + "efg\r", prompt);
    EXPECT_EQ(telaInteira().linha(0), "Dica: " + std::string(60, 'd')) << tela();
    EXPECT_EQ(pty->saida().find("dddefg"), std::string::npos);
    ASSERT_TRUE(pty->digitar("\x04"));
    EXPECT_EQ(pty->esperarFim(), 0);
}

// A word typed in lower case is drawn in capitals on the board and at the end.
TEST_F(JuntosNoTerminal, PalavraEmMaiusculasNoFim) {
    iniciar("--desafio --sem-abertura");
    ASSERT_TRUE(pty->esperar(pedidoDaPalavra)) << tela();
    digitarEEsperar("p\u00e9-de-moleque\r", pedidoDaConfirmacao);
    digitarEEsperar("p\u00e9-de-moleque\r", pedidoDaDica);
    digitarEEsperar("\r", prompt);
    digitarEEsperar("pe de moleque\r", "Pressione qualquer tecla");
    EXPECT_NE(tela().find("PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: P\u00c9-DE-MOLEQUE"), std::string::npos)
        << tela();
    ASSERT_TRUE(pty->digitar("\x04"));
    EXPECT_EQ(pty->esperarFim(), 0);
}

// The word of the day is the one at (A d + B) mod N of the list's words, in
// file order, with comments, theme lines and lines without letters left out:
// a list of ten words, each of its own length, tells which was drawn.
TEST_F(JuntosNoTerminal, PalavraDoDiaDeCadaData) {
    pasta.escrever("dicionario.txt",
                   "# Tema: Teste\nab\nabc\n1234\nabcd\n# coment\u00e1rio\nabcde\nabcdef\n---\nabcdefg\nabcdefgh\n"
                   "abcdefghi\nabcdefghij\nabcdefghijk\n");
    struct Caso {
        const char* data;
        int letras;
    };
    // The indexes in a list of ten, from the rule's own table.
    for (const Caso& c : {Caso{"2025-01-01", 3}, Caso{"2024-12-31", 2}, Caso{"2026-12-14", 5},
                          Caso{"2025-12-31", 7}, Caso{"2000-01-01", 11}}) {
        for (int vez = 0; vez < 2; ++vez) {
            iniciar(std::string("--sem-abertura --dia ") + c.data);
            const std::string esperado = "A palavra tem " + std::to_string(c.letras) + " letras";
            ASSERT_TRUE(pty->esperar(prompt)) << tela();
            EXPECT_EQ(linhaSemForca(1), esperado) << c.data << "\n" << tela();
            ASSERT_TRUE(pty->digitar("\x04"));
            EXPECT_EQ(pty->esperarFim(), 0);
        }
    }
}

// Two games of the same day on different words, with the same hits and
// misses, leave byte-identical share texts on the player's screen, which
// give no letter away; the program ends with status 0 after the game. The
// refused guesses between (a letter again, a digit) are no moves of the text.
TEST_F(JuntosNoTerminal, TextoDoDiaIgualParaPalavrasDiferentes) {
    std::vector<std::string> textos;
    for (const auto& [palavra, jogadas] : {std::pair<std::string, std::vector<std::string>>{"ovo", {"o", "o", "x", "1", "v"}},
                                           {"ama", {"a", "a", "z", "1", "m"}}}) {
        pasta.escrever("dicionario.txt", palavra + "\n");
        iniciar("--sem-abertura --palavra-do-dia --dia 2025-05-05");
        ASSERT_TRUE(pty->esperar(prompt)) << tela();
        for (std::size_t i = 0; i + 1 < jogadas.size(); ++i) digitarEEsperar(jogadas[i] + "\r", prompt);
        digitarEEsperar(jogadas.back() + "\r", "Pressione qualquer tecla");
        ASSERT_TRUE(pty->digitar("x"));
        EXPECT_EQ(pty->esperarFim(), 0);
        EXPECT_EQ(pasta.ler(registro), registroAntes) << "the day's game was recorded";
        const Tela t = telaInteira();
        EXPECT_FALSE(t.naAlternativa());
        const std::string texto = t.texto();
        // No menu: one game only.
        EXPECT_EQ(pty->saida().find("Deseja jogar novamente"), std::string::npos);
        EXPECT_EQ(minusculas(texto).find(palavra), std::string::npos) << texto;
        textos.push_back(texto.substr(texto.find("Forca")));
    }
    EXPECT_EQ(textos[0], textos[1]);
    EXPECT_EQ(textos[0],
              "Forca, palavra do dia 2025-05-05\nAcertei com 1 erro em 3 jogadas.\n+x+\n\n"
              "Forca 2025-05-05 \u2705 1/7\n\U0001F7E9\U0001F7E5\U0001F7E9");
}

// With no word in the list, the day's game says so and ends with status 1.
TEST_F(JuntosNoTerminal, PalavraDoDiaSemPalavras) {
    pasta.escrever("dicionario.txt", "# s\u00f3 coment\u00e1rios\n123\n");
    iniciar("--sem-abertura --palavra-do-dia");
    EXPECT_EQ(pty->esperarFim(), 1);
    EXPECT_NE(tela().find("Erro: Nenhuma palavra foi encontrada"), std::string::npos) << tela();
}

// A challenge's link, given as its code: its word and hint are the first
// game; "Sim" then plays the usual games of the list.
TEST_F(JuntosNoTerminal, CodigoDeUmLinkJogaPrimeiroSuaPalavra) {
    pasta.escrever("dicionario.txt", "GATO\n");
    iniciar("--sem-abertura --codigo WAPIOJr9NY95vWBv");  // ovo, with the hint "ave"
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    EXPECT_EQ(telaInteira().linha(0), "Dica: ave") << tela();
    EXPECT_EQ(linhaSemForca(1), "A palavra tem 3 letras") << tela();
    digitarEEsperar("ovo\r", "ACERTOU A PALAVRA TODA: OVO");
    digitarEEsperar("x", "[  Sim  ]");
    EXPECT_EQ(pasta.ler(registro), registroAntes) << "the link's game was recorded";
    digitarEEsperar("\r", prompt);
    EXPECT_EQ(telaInteira().linha(0), "") << tela();
    EXPECT_EQ(linhaSemForca(1), "A palavra tem 4 letras") << tela();
    ASSERT_TRUE(pty->digitar("\x04"));
    EXPECT_EQ(pty->esperarFim(), 0);
}

// Only the games of a drawn word count in the record: the day's word and a
// challenge's, played to their end, leave it as it was; the drawn game that
// follows the challenge at "Sim" is the one counted, a fourth game on the
// record's three.
TEST_F(JuntosNoTerminal, SoAsPalavrasSorteadasContamNoRegistro) {
    pasta.escrever("dicionario.txt", "ovo\n");
    iniciar("--sem-abertura --palavra-do-dia");
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    digitarEEsperar("ovo\r", "Pressione qualquer tecla");
    ASSERT_TRUE(pty->digitar("x"));
    EXPECT_EQ(pty->esperarFim(), 0);
    EXPECT_EQ(pasta.ler(registro), registroAntes) << "the day's word was counted";

    pasta.escrever("dicionario.txt", "GATO\n");
    iniciar("--sem-abertura --codigo WAPIOJr9NY95vWBv");  // ovo, with the hint "ave"
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    digitarEEsperar("ovo\r", "ACERTOU A PALAVRA TODA: OVO");
    digitarEEsperar("x", "[  Sim  ]");
    EXPECT_EQ(pasta.ler(registro), registroAntes) << "the challenge was counted";
    digitarEEsperar("\r", prompt);
    digitarEEsperar("gato\r", "ACERTOU A PALAVRA TODA: GATO");
    digitarEEsperar("x", "Partidas: 4 | Vit\u00f3rias: 3 (75%)");
    EXPECT_NE(pasta.ler(registro).find("partidas 4\n"), std::string::npos) << pasta.ler(registro);
    ASSERT_TRUE(pty->digitar("\x04"));
    EXPECT_EQ(pty->esperarFim(), 0);
}

}  // namespace

// The whole game as a player meets it: forca in a pseudo-terminal, keys
// typed, and what reaches the screen read back.

#include "PastaTemporaria.h"
#include "Pty.h"
#include "Tela.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

namespace {

constexpr int colunas = 120;
constexpr int linhas = 30;
const std::string prompt = "Digite uma letra: ";
const std::string pausa = "Pressione qualquer tecla para continuar. . .";

class JogoNoTerminal : public ::testing::Test {
protected:
    void SetUp() override { pasta.escrever("frases.txt", "Quem n\xE3o arrisca n\xE3o petisca.\n"); }

    Pty& iniciar(const std::string& palavras, const char* programa = FORCA_RAPIDO) {
        pasta.escrever("dicionario.txt", palavras);
        pty = std::make_unique<Pty>(programa, pasta.caminho(), colunas, linhas);
        return *pty;
    }

    // Types a guess and waits for what follows it: the next prompt or `esperado`.
    void jogar(const std::string& teclas, const std::string& esperado = prompt) {
        const std::size_t antes = pty->saida().size();
        pty->digitar(teclas);
        ASSERT_TRUE(pty->esperar(esperado, 5000, antes)) << "after " << teclas << ":\n" << tela();
    }

    std::string tela() const {
        Tela t(colunas, linhas);
        t.aplicar(pty->saida());
        return t.texto();
    }

    void esperarFimComTerminalRestaurado(int status) {
        EXPECT_EQ(pty->esperarFim(5000), status);
        EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << "terminal settings not restored";
    }

    PastaTemporaria pasta;
    std::unique_ptr<Pty> pty;
};

TEST_F(JogoNoTerminal, GanharMostraOTabuleiroOsAcertosEAMensagemFinal) {
    iniciar("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    EXPECT_EQ(tela(),
              "\nA palavra tem 3 letras\n\n_ _ _\n\n\nA B C D E F G H I J K L M N O P R S T U V X W Y Z\n\n"
              "Letras usadas:\n\nDigite uma letra:");

    jogar("o\n");
    EXPECT_EQ(tela(),
              "\nVoc\u00ea acertou uma letra!\n\nO _ O\n\n\nA B C D E F G H I J K L M N - P R S T U V X W Y Z\n\n"
              "Letras usadas: o\n\nDigite uma letra:");

    jogar("v\n", pausa);
    EXPECT_EQ(tela(), "\n\n        PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: OVO\n\n\n" + pausa);
    pty->digitar("x");
    esperarFimComTerminalRestaurado(0);
}

TEST_F(JogoNoTerminal, SeteErrosPerdemEOSetimoNaoTemMensagem) {
    iniciar("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt));
    for (int restantes = 6; restantes >= 1; --restantes) {
        jogar(std::string(1, static_cast<char>('a' + 6 - restantes)) + "\n");
        EXPECT_NE(tela().find("\nVoc\u00ea errou! Voc\u00ea ainda pode errar mais " + std::to_string(restantes) +
                              " vez(es)!\n"),
                  std::string::npos)
            << tela();
    }
    jogar("g\n", pausa);
    EXPECT_EQ(tela(), "\n\n        VOC\u00ca PERDEU! A PALAVRA CORRETA ERA: OVO\n\n\n" + pausa);
    EXPECT_EQ(pty->saida().find("mais 0 vez"), std::string::npos);
}

TEST_F(JogoNoTerminal, JogadasInvalidasSaoRecusadasSemContarErro) {
    iniciar("CASA\n");
    ASSERT_TRUE(pty->esperar(prompt));

    jogar("A\n");
    EXPECT_EQ(tela().rfind("\nErro: Caractere inv\u00e1lido!\n\n", 0), 0U) << tela();

    jogar("\xC3\xA7\n");  // an accented key is one character, not a letter
    EXPECT_EQ(tela().rfind("\nErro: Caractere inv\u00e1lido!\n\n", 0), 0U) << tela();

    // Enter alone keeps waiting for a letter.
    const std::size_t antes = pty->saida().size();
    pty->digitar("\n");
    EXPECT_FALSE(pty->esperar(prompt, 300, antes));

    jogar("c\n");
    jogar("c\n");
    EXPECT_EQ(tela().rfind("\nErro: Essa letra j\u00e1 foi utilizada!\n\n", 0), 0U) << tela();

    // "xyz" plays x, drops y and plays z at once.
    pty->digitar("xyz\n");
    ASSERT_TRUE(pty->esperar("Letras usadas: c x z", 5000)) << tela();
    EXPECT_NE(tela().find("mais 5 vez(es)!"), std::string::npos) << tela();
}

TEST_F(JogoNoTerminal, TodasAsLetrasJogadasSemCompletarPerdem) {
    iniciar("ABCDEFGHIJKLMNOPQRSTUVWXY-\n");  // the hyphen can never be revealed
    ASSERT_TRUE(pty->esperar(prompt));
    for (char c = 'a'; c < 'z'; ++c) jogar(std::string(1, c) + "\n");
    jogar("z\n", pausa);
    EXPECT_NE(tela().find("VOC\u00ca PERDEU! A PALAVRA CORRETA ERA: ABCDEFGHIJKLMNOPQRSTUVWXY-"), std::string::npos);
}

TEST_F(JogoNoTerminal, ListaDePalavrasVaziaOuAusenteMostraOErroESaiComUm) {
    for (const bool existe : {true, false}) {
        if (existe) {
            iniciar("");
        } else {
            pasta.escrever("dicionario.txt", "");
            std::filesystem::remove(pasta.caminho() / "dicionario.txt");
            pty = std::make_unique<Pty>(FORCA_RAPIDO, pasta.caminho(), colunas, linhas);
        }
        esperarFimComTerminalRestaurado(1);
        EXPECT_EQ(tela(), "\nErro: Nenhuma palavra foi encontrada");
    }
}

TEST_F(JogoNoTerminal, ControlesDaListaNaoChegamAoTerminal) {
    iniciar("\x1b[2J\x1b]0;X\x07Y\n");
    ASSERT_TRUE(pty->esperar(prompt));
    for (const char c : std::string("abcdef")) jogar(std::string(1, c) + "\n");
    jogar("g\n", pausa);
    EXPECT_NE(tela().find("A PALAVRA CORRETA ERA: \u241b[2J\u241b]0;X\u2407Y"), std::string::npos) << tela();
    EXPECT_EQ(pty->saida().find("\x1b]0;X"), std::string::npos);
}

struct Saida {
    const char* nome;
    bool naPausa;       // at the pause after a game, or at the guess prompt
    std::string tecla;  // typed, or empty for a signal
    int sinal;
    int status;
};

class SairDoJogo : public JogoNoTerminal, public ::testing::WithParamInterface<Saida> {};

TEST_P(SairDoJogo, TerminaLogoERestauraOTerminal) {
    const Saida& s = GetParam();
    iniciar("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt));
    if (s.naPausa) {
        jogar("o\n");
        jogar("v\n", pausa);
    }
    if (s.tecla.empty()) pty->enviarSinal(s.sinal);
    else pty->digitar(s.tecla);
    esperarFimComTerminalRestaurado(s.status);
    // The title saved at the start is put back.
    EXPECT_NE(pty->saida().rfind("\x1b[23;0t"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, SairDoJogo,
    ::testing::Values(Saida{"CtrlDNaJogada", false, "\x04", 0, 0},
                      Saida{"CtrlDNaPausa", true, "\x04", 0, 0},
                      Saida{"CtrlCNaJogada", false, "\x03", 0, 128 + SIGINT},
                      Saida{"CtrlCNaPausa", true, "\x03", 0, 128 + SIGINT},
                      Saida{"SigtermNaPausa", true, "", SIGTERM, 128 + SIGTERM},
                      Saida{"SighupNaJogada", false, "", SIGHUP, 128 + SIGHUP}),
    [](const ::testing::TestParamInfo<Saida>& info) { return info.param.nome; });

TEST_F(JogoNoTerminal, EntradaPorTuboEConsumidaEmOrdem) {
    // Keys typed ahead, before the program reads them, are played in order.
    iniciar("OVO\n");
    pty->digitar("o\nv\nx");
    esperarFimComTerminalRestaurado(0);
    EXPECT_NE(pty->saida().find("PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: OVO"), std::string::npos);
}

TEST_F(JogoNoTerminal, ListasEnviadasJogamComOBuildReal) {
    for (const char* nome : {"dicionario.txt", "frases.txt"})
        std::filesystem::copy_file(std::filesystem::path(FORCA_DADOS) / nome, pasta.caminho() / nome,
                                   std::filesystem::copy_options::overwrite_existing);
    pty = std::make_unique<Pty>(FORCA_REAL, pasta.caminho(), colunas, linhas);
    ASSERT_TRUE(pty->esperar(prompt, 15000)) << tela();
    EXPECT_NE(tela().find("A palavra tem "), std::string::npos);
    pty->digitar("\x04");
    esperarFimComTerminalRestaurado(0);
}

}  // namespace

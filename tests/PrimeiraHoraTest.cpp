// A newcomer's first hour, in the windows players have (80 x 24 and 40 x 12):
// a tip on the last row says how to play and leave, a slip of the keyboard
// costs no life, the words tried are on show, a quick second Enter does not
// skip the end, and the farewell fills the window.

#include "JogoNoTerminal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Janela {
    int colunas, linhas;
};

void PrintTo(const Janela& j, std::ostream* os) { *os << j.colunas << "x" << j.linhas; }

std::string nomeDaJanela(const ::testing::TestParamInfo<Janela>& info) {
    return std::to_string(info.param.colunas) + "x" + std::to_string(info.param.linhas);
}

std::vector<std::string> linhasDe(const std::string& texto) {
    std::vector<std::string> linhas;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) linhas.push_back(l);
    return linhas;
}

class NaJanela : public JogoNoTerminal, public ::testing::WithParamInterface<Janela> {
protected:
    Pty& iniciarNaJanela(const std::string& palavras, std::vector<std::string> ambiente = {"LANG=C.UTF-8",
                                                                                          "TERM=xterm"}) {
        OpcoesPty opcoes;
        opcoes.colunas = GetParam().colunas;
        opcoes.linhas = GetParam().linhas;
        opcoes.ambiente = std::move(ambiente);
        return iniciar(palavras, FORCA_RAPIDO, opcoes);
    }
    Tela telaDaJanela() const {
        Tela t(GetParam().colunas, GetParam().linhas);
        t.aplicar(pty->saida());
        return t;
    }
    std::string ultimaLinha() const { return telaDaJanela().linha(GetParam().linhas - 1); }
};

// The tip stands on the last row of the board and of the menu where a row is
// free below the screen's text; the board at 40 x 12 fills every row (its
// alphabet takes two), so it has none there. The prompt stays where it was.
TEST_P(NaJanela, DicaDeTeclasNaUltimaLinha) {
    const Janela j = GetParam();
    iniciarNaJanela("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt)) << telaDaJanela().texto();
    const bool cabeNoJogo = j.linhas > 12;
    EXPECT_EQ(ultimaLinha(), cabeNoJogo ? ajudaDoJogo : prompt.substr(0, prompt.size() - 1))
        << telaDaJanela().texto();
    EXPECT_EQ(telaDaJanela().linha(cabeNoJogo ? 10 : 11), prompt.substr(0, prompt.size() - 1))
        << telaDaJanela().texto();
    // What is typed goes to the prompt, not to the tip's row.
    pty->digitar("o");
    ASSERT_TRUE(pty->esperar(prompt + "o")) << telaDaJanela().texto();
    jogar("\n");
    EXPECT_EQ(ultimaLinha(), cabeNoJogo ? ajudaDoJogo : prompt.substr(0, prompt.size() - 1))
        << telaDaJanela().texto();
    jogar("v\n", pausa);
    // The end of the game has no tip: its pause says what to do.
    EXPECT_EQ(telaDaJanela().texto().find("Ctrl-D"), std::string::npos) << telaDaJanela().texto();
    jogar("x", "[  Sim  ]");
    EXPECT_EQ(ultimaLinha(), ajudaDoMenu) << telaDaJanela().texto();
    const std::size_t antes = pty->saida().size();
    pty->digitar("\x1b[B");
    ASSERT_TRUE(pty->esperar("[  N\u00e3o  ]", guardaMs, antes)) << telaDaJanela().texto();
    EXPECT_EQ(ultimaLinha(), ajudaDoMenu) << telaDaJanela().texto();
    jogar("\r", pausa);
    EXPECT_EQ(telaDaJanela().texto().find(ajudaDoMenu), std::string::npos) << telaDaJanela().texto();
    pty->digitar("x");
    esperarFimComTerminalRestaurado(0);
}

// A terminal that takes no escape sequence cannot put the tip on a row of
// its own: it is left out.
TEST_P(NaJanela, SemDicaNumTerminalBurro) {
    iniciarNaJanela("OVO\n", {"LANG=C.UTF-8", "TERM=dumb"});
    ASSERT_TRUE(pty->esperar(prompt)) << pty->saida();
    jogar("o\n");
    jogar("v\n", pausa);
    jogar("x", "[  Sim  ]");
    jogar("n", pausa);
    pty->digitar("x");
    esperarFimComTerminalRestaurado(0);
    EXPECT_EQ(pty->saida().find("Ctrl-D sai."), std::string::npos) << pty->saida();
    EXPECT_EQ(pty->saida().find(ajudaDoMenu), std::string::npos) << pty->saida();
}

// A whole word whose number of letters is not the word's cannot be right:
// it is refused as a slip, with the count, and costs nothing. One of the
// right length that misses still costs one, and is listed.
TEST_P(NaJanela, PalavraDeOutroTamanhoRecusadaSemErro) {
    iniciarNaJanela("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt)) << telaDaJanela().texto();
    struct Caso {
        std::string linha, mensagem;
    };
    const Caso casos[] = {
        {"ab\n", "Erro: A palavra tem 3 letras."},
        {std::string(300, 'x') + "\n", "Erro: A palavra tem 3 letras."},
        {"o-v-o-s\n", "Erro: A palavra tem 3 letras."},
        {"abc\n", "Voc\u00ea errou! Voc\u00ea ainda pode errar mais 6 vez(es)!"},
        {"xy\n", "Erro: A palavra tem 3 letras."},
        {"z\n", "Voc\u00ea errou! Voc\u00ea ainda pode errar mais 5 vez(es)!"},
    };
    for (const Caso& c : casos) {
        jogar(c.linha);
        // The message may wrap in a narrow window.
        std::string texto = telaDaJanela().texto();
        std::string junto;
        for (const std::string& l : linhasDe(texto)) junto += l;
        EXPECT_NE(junto.find(c.mensagem), std::string::npos) << c.linha.substr(0, 10) << ":\n" << texto;
    }
    pty->digitar("\x04");
    esperarFimComTerminalRestaurado(0);
}

// The whole words tried stand on the row below "Letras usadas" in the order
// tried, in capitals, cut with an ellipsis at the window's edge; the row is
// blank before the first. The prompt stays on its row.
TEST_P(NaJanela, PalavrasTentadasAbaixoDasLetrasUsadas) {
    const Janela j = GetParam();
    iniciarNaJanela("ABACATEIRO\n");
    ASSERT_TRUE(pty->esperar(prompt)) << telaDaJanela().texto();
    // At 40 columns the alphabet takes two rows: everything below it moves one down.
    const int usadas = j.colunas >= 52 ? 8 : 9;
    EXPECT_EQ(telaDaJanela().linha(usadas + 1), "") << telaDaJanela().texto();
    jogar("bananeiras\n");
    jogar("e\n");
    jogar("Laranjeira\n");
    jogar("bananeiras\n");  // refused: tried already, listed once
    const Tela t = telaDaJanela();
    EXPECT_EQ(t.linha(usadas).substr(0, 16), "Letras usadas: e") << t.texto();
    const std::string linha = "Palavras tentadas: BANANEIRAS, LARANJEIRA";
    if (static_cast<int>(linha.size()) <= j.colunas) {
        EXPECT_EQ(t.linha(usadas + 1).substr(0, linha.size()), linha) << t.texto();
        EXPECT_EQ(t.linha(usadas + 1).size(), linha.size()) << t.texto();
    } else {
        EXPECT_EQ(t.linha(usadas + 1), linha.substr(0, j.colunas - 1) + "\u2026") << t.texto();
    }
    EXPECT_EQ(t.linha(usadas + 2), prompt.substr(0, prompt.size() - 1)) << t.texto();
    pty->digitar("\x04");
    esperarFimComTerminalRestaurado(0);
}

// Enter pressed twice on the last guess: the second, typed before the end
// was on show, does not pass it. The next key does; the menu then waits.
TEST_P(NaJanela, EnterDuasVezesNaoPulaOFim) {
    iniciarNaJanela("OVO\n");
    ASSERT_TRUE(pty->esperar(prompt)) << telaDaJanela().texto();
    jogar("o\n");
    pty->digitar("v\n\n");
    ASSERT_TRUE(pty->esperar(pausa)) << telaDaJanela().texto();
    // Had the second Enter passed the pause, this N would leave at the menu
    // and the Down below would find no menu.
    jogar("n", "[  Sim  ]");
    jogar("\x1b[B", "[  N\u00e3o  ]");
    jogar("\r", pausa);
    pty->digitar("x");
    esperarFimComTerminalRestaurado(0);
}

// The farewell fills the window: broken only at blanks, each row but the
// last as full as it can be, none of it lost.
TEST_P(NaJanela, DespedidaPreencheAJanela) {
    const Janela j = GetParam();
    const std::string frase =
        "Aproveite os dias bons e tenha paci\u00eancia com os dias dif\u00edceis que vierem, pois cada um deles "
        "passa e ensina alguma coisa a quem presta aten\u00e7\u00e3o.";
    pasta.escrever("frases.txt", frase + "\n");
    iniciarNaJanela("OVO\n");
    ganharAteOMenu();
    jogar("n", pausa);
    const auto verificar = [&](const std::string& texto) {
        const std::vector<std::string> todas = linhasDe(texto);
        std::size_t i = 0;
        while (i < todas.size() && todas[i].rfind(" Aproveite", 0) != 0) ++i;
        ASSERT_LT(i, todas.size()) << texto;
        std::vector<std::string> linhas;
        for (; i < todas.size() && !todas[i].empty() && todas[i].rfind("Pressione", 0) != 0; ++i)
            linhas.push_back(todas[i]);
        std::string juntas;
        for (const std::string& l : linhas) juntas += l;
        EXPECT_EQ(juntas, " " + frase) << texto;
        // Columns as the window counts them: one a character.
        const auto largura = [](const std::string& s) {
            int n = 0;
            for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            return n;
        };
        for (std::size_t k = 0; k + 1 < linhas.size(); ++k) {
            EXPECT_EQ(linhas[k + 1][0], ' ') << "a word split at row " << k + 1 << ":\n" << texto;
            const std::string proxima = linhas[k + 1].substr(0, linhas[k + 1].find(' ', 1));
            EXPECT_GT(largura(linhas[k]) + largura(proxima), j.colunas) << "row " << k << " not full:\n" << texto;
        }
    };
    verificar(telaDaJanela().texto());
    pty->digitar("x");
    esperarFimComTerminalRestaurado(0);
    // The player's screen keeps it so.
    verificar(telaDaJanela().texto());
}

INSTANTIATE_TEST_SUITE_P(PrimeiraHora, NaJanela, ::testing::Values(Janela{80, 24}, Janela{40, 12}), nomeDaJanela);

}  // namespace

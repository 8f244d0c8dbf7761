#ifndef FORCA_TESTES_JOGONOTERMINAL_H
#define FORCA_TESTES_JOGONOTERMINAL_H

// What the end-to-end tests share: forca started in a pseudo-terminal in a
// folder of its own, and the texts it shows.

#include "AjudaNaTela.h"
#include "PastaTemporaria.h"
#include "Pty.h"
#include "Tela.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

constexpr int colunas = 120;
constexpr int linhas = 30;
const std::string prompt = "Digite uma letra: ";
const std::string pausa = "Pressione qualquer tecla para continuar. . .";
const std::string menuComSim = "\n           Deseja jogar novamente?\n\n\n                [  Sim  ]\n                   N\u00e3o";
const std::string menuComNao = "\n           Deseja jogar novamente?\n\n\n                   Sim\n                [  N\u00e3o  ]";

// A menu's screen without the record's row two rows below "N\u00e3o", which
// must be there (the harness keeps a record in the test's folder); its
// numbers are the record's tests' to check.
inline std::string semORegistro(const std::string& tela) {
    const std::size_t linha = tela.rfind("\n\nPartidas: ");
    if (linha == std::string::npos || tela.find(" | Recorde: ", linha) == std::string::npos)
        return tela + "\n(no record's row)";
    return tela.substr(0, linha);
}

// The screens of a game on OVO, in the order a player reaches them: the
// banner being drawn (in a build with the banner), the first board, the
// pause after the win, the replay menu on "Sim", the farewell's pause.
enum class Onde { abertura, jogada, pausa, menu, despedida };

class JogoNoTerminal : public ::testing::Test {
protected:
    void SetUp() override { pasta.escrever("frases.txt", "Quem n\xE3o arrisca n\xE3o petisca.\n"); }

    Pty& iniciar(const std::string& palavras, const char* programa = FORCA_RAPIDO, const OpcoesPty& opcoes = {}) {
        pasta.escrever("dicionario.txt", palavras);
        pty = std::make_unique<Pty>(programa, pasta.caminho(), opcoes);
        return *pty;
    }

    // Types a guess and waits for what follows it: the next prompt or `esperado`.
    void jogar(const std::string& teclas, const std::string& esperado = prompt) {
        const std::size_t antes = pty->saida().size();
        pty->digitar(teclas);
        ASSERT_TRUE(pty->esperar(esperado, guardaMs, antes)) << "after " << teclas << ":\n" << tela();
    }

    // Reads until the whole screen shown holds `pronta`: a screen is judged
    // only once all of it has arrived, however slowly it comes.
    bool esperarTela(const std::function<bool()>& pronta) { return pty->esperarQue(pronta); }

    // Types keys at the replay menu (or at the pause before it) and waits
    // for the menu drawn again whole, its record's row too, with "Sim" or
    // "N\u00e3o" highlighted.
    void noMenu(const std::string& teclas, bool comSim) {
        jogar(teclas, comSim ? "[  Sim  ]" : "[  N\u00e3o  ]");
        const std::string& menu = comSim ? menuComSim : menuComNao;
        ASSERT_TRUE(esperarTela([&] { return semORegistro(tela()) == menu; }))
            << "after " << teclas.c_str() + (teclas[0] == '\x1b') << ":\n" << tela();
    }

    // Plays the game started on OVO to `onde`, and waits for that screen whole.
    void chegarA(Onde onde) {
        if (onde == Onde::abertura) {
            ASSERT_TRUE(pty->esperar("\u2588")) << pty->saida();  // a cell of the banner
            return;
        }
        ASSERT_TRUE(pty->esperar(prompt)) << tela();
        if (onde == Onde::jogada) return;
        jogar("o\n");
        jogar("v\n", pausa);
        if (onde == Onde::pausa) return;
        noMenu("x", true);
        if (onde == Onde::menu) return;
        noMenu("\x1b[B", false);
        jogar("\r", pausa);
    }

    // Wins a game on the word OVO and waits at the replay menu.
    void ganharAteOMenu() { chegarA(Onde::menu); }

    // The screen shown now: while the game runs, its own, without the keys'
    // tip on the last row.
    std::string tela() const { return semAAjuda(telaInteira().texto()); }
    // The same, left of the hanged man (who stands from column 55 on).
    std::string telaSemForca() const { return semAAjuda(telaInteira().textoAntesDaColuna(55)); }

    // Both screens, the player's and the game's.
    Tela telaInteira() const {
        Tela t(colunas, linhas);
        t.aplicar(pty->saida());
        return t;
    }

    // The program ends with `status`, with the terminal's settings and the
    // player's screen back as they were.
    void esperarFimComTerminalRestaurado(int status) {
        EXPECT_EQ(pty->esperarFim(), status);
        EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << "terminal settings not restored";
        EXPECT_TRUE(saiuDaTelaAlternativa(pty->saida())) << "the game's screen was not left";
    }

    PastaTemporaria pasta;
    std::unique_ptr<Pty> pty;
};

#endif

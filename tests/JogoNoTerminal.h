#ifndef FORCA_TESTES_JOGONOTERMINAL_H
#define FORCA_TESTES_JOGONOTERMINAL_H

// What the end-to-end tests share: forca started in a pseudo-terminal in a
// folder of its own, and the texts it shows.

#include "AjudaNaTela.h"
#include "PastaTemporaria.h"
#include "Pty.h"
#include "Tela.h"

#include <gtest/gtest.h>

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
        ASSERT_TRUE(pty->esperar(esperado, 5000, antes)) << "after " << teclas << ":\n" << tela();
    }

    // Wins a game on the word OVO and waits at the replay menu.
    void ganharAteOMenu() {
        ASSERT_TRUE(pty->esperar(prompt)) << tela();
        jogar("o\n");
        jogar("v\n", pausa);
        jogar("x", "[  Sim  ]");
    }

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
        EXPECT_EQ(pty->esperarFim(5000), status);
        EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << "terminal settings not restored";
        EXPECT_TRUE(saiuDaTelaAlternativa(pty->saida())) << "the game's screen was not left";
    }

    PastaTemporaria pasta;
    std::unique_ptr<Pty> pty;
};

#endif

/*
 * Runs the games played on a chosen word: challenge words asked for before each game, a challenge
 * link's word, and the word of the day. A finished word-of-the-day game ends with its result
 * printed as text to share and handed to console::compartilhar.
 */
#include "game/JogosJuntos.h"

#include "console/Console.h"
#include "errors/JogoDaForcaException.h"
#include "game/Jogo.h"
#include "lists/LocalDasListas.h"

#include <iostream>
#include <string>

int jogarDesafios() {
    // One loop owns the games, as for drawn words.
    for (;;) {
        // An empty answer means no word was given, and that ends the program with status 0, as
        // leaving does.
        const auto escolhida = desafio::pedirPalavraSecreta();
        if (!escolhida) return 0;
        Jogo jogo(escolhida->palavra, escolhida->dica);
        if (jogo.iniciar() != Desfecho::jogarNovamente) return 0;
    }
}

bool jogarDesafioDoLink(const desafio::PalavraSecreta& escolhida) {
    Jogo jogo(escolhida.palavra, escolhida.dica);
    return jogo.iniciar() == Desfecho::jogarNovamente;
}

int jogarPalavraDoDia(std::optional<dia::Data> data) {
    const dia::Data dataDoJogo = data ? *data : dia::hoje();
    std::string palavra;
    {
        // The list and its words live only in this block, until the day's word is copied out.
        const auto lista = listaDoJogo(QualLista::palavras);
        const auto palavras = dia::palavrasDoDia(*lista);
        if (palavras.empty()) {
            console::manterDaquiEmDiante();
            JogoDaForcaException("Nenhuma palavra foi encontrada").showMessage();
            return 1;
        }
        palavra = palavras[dia::indiceDoDia(dia::diasDesdeOInicio(dataDoJogo), palavras.size())];
    }
    // No hint and no replay menu: the game ends after its last pause.
    Jogo jogo(std::move(palavra), {}, false);
    jogo.iniciar();
    if (!jogo.terminou()) return 0;  // left before the end: nothing to share

    const dia::Resultado resultado{dataDoJogo, jogo.ganhou(), jogo.erros(), jogo.jogadas()};
    console::limparTela();
    // Kept: it is on the player's screen after the end.
    console::manterDaquiEmDiante();
    std::cout << '\n' << dia::textoCompartilhado(resultado) << '\n';
    // The emoji text goes on screen only where the terminal shows Unicode; both texts are handed
    // to compartilhar either way.
    if (console::terminalUnicode()) std::cout << '\n' << dia::textoCompartilhadoEmoji(resultado) << '\n';
    std::cout << std::flush;
    console::compartilhar(dia::textoCompartilhado(resultado), dia::textoCompartilhadoEmoji(resultado));
    return 0;
}

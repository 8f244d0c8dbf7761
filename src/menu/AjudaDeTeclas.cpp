/*
 * Counts the terminal rows a text takes and writes a key help at the foot of the screen, below a
 * text of a given height. The help is broken at blanks to the window's width and written only when
 * the cursor can move and both texts fit together.
 */
#include "menu/AjudaDeTeclas.h"

#include "console/Console.h"
#include "lists/QuebraDeLinha.h"
#include "text/Largura.h"

#include <algorithm>
#include <iostream>
#include <vector>

// Ctrl-Z ends the input on Windows, as Ctrl-D does on other systems.
#ifdef _WIN32
const char* const ajudaDoJogo = "Uma letra ou a palavra inteira, e Enter. Ctrl-Z sai.";
#else
const char* const ajudaDoJogo = "Uma letra ou a palavra inteira, e Enter. Ctrl-D sai.";
#endif
const char* const ajudaDoMenu = "S ou N, ou as setas e Enter.";

int linhasNaTela(std::string_view texto, int colunas) {
    if (colunas <= 0) colunas = 80;
    int linhas = 0;
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t fim = texto.find('\n', inicio);
        const int largura = text::larguraNaTela(texto.substr(inicio, fim - inicio));
        linhas += std::max(1, (largura + colunas - 1) / colunas);
        if (fim == std::string_view::npos) return linhas;
        inicio = fim + 1;
    }
}

void escreverAjudaDeTeclas([[maybe_unused]] const std::string& ajuda, [[maybe_unused]] int linhasDoTexto) {
#ifndef __EMSCRIPTEN__
    const console::TamanhoDaTela tela = console::tamanhoDaTela();
    if (!console::cursorMovel() || tela.colunas <= 0 || tela.linhas <= 0) return;
    const std::vector<std::string> partes = quebrarNosBrancos(ajuda, tela.colunas);
    std::vector<std::string> linhas;
    // quebrarNosBrancos starts each continued line with the blank it broke at; that blank is
    // dropped here.
    for (const std::string& parte : partes) linhas.push_back(parte[0] == ' ' ? parte.substr(1) : parte);
    const int altura = static_cast<int>(linhas.size());
    // When the help would reach into the text, nothing is written, so the text is never
    // overwritten.
    if (linhasDoTexto + altura > tela.linhas) return;
    for (int i = 0; i < altura; ++i) {
        console::posicionarCursor(0, tela.linhas - altura + i);
        std::cout << linhas[static_cast<std::size_t>(i)];
    }
    console::posicionarCursor(0, 0);
#endif
}

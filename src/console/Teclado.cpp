// The key services shared by every platform, on top of its whole key presses.

#include "console/Console.h"
#include "console/TeclaDoConsole.h"

#include <iostream>

namespace console {

bool pausar() {
    pararDeManter();
    std::cout << "Pressione qualquer tecla para continuar. . . ";
    if (!lerTeclaDoConsole()) return false;
    std::cout << '\n';
    return true;
}

Tecla lerTecla() {
    const auto tecla = lerTeclaDoConsole();
    return tecla ? tecla->tecla : Tecla::fimDaEntrada;
}

}  // namespace console

namespace console {

bool telaComporta(int colunas, int linhas) {
    const TamanhoDaTela tamanho = tamanhoDaTela();
    if (tamanho.colunas <= 0 || tamanho.linhas <= 0) return true;
    return tamanho.colunas >= colunas && tamanho.linhas >= linhas;
}

}  // namespace console

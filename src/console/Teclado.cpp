// The key services shared by every platform, on top of its whole key presses.

#include "console/Console.h"
#include "console/TeclaDoConsole.h"

#include <iostream>

namespace console {
namespace {

// The second code of a special key, handed out by the next lerTecla().
int codigoPendente = -1;

}  // namespace

bool pausar() {
    pararDeManter();
    codigoPendente = -1;
    std::cout << "Pressione qualquer tecla para continuar. . . ";
    if (!lerTeclaDoConsole()) return false;
    std::cout << '\n';
    return true;
}

int lerTecla() {
    if (codigoPendente >= 0) {
        const int codigo = codigoPendente;
        codigoPendente = -1;
        return codigo;
    }
    const auto tecla = lerTeclaDoConsole();
    if (!tecla) return fimDaEntrada;
    if (tecla->quantidade == 2) codigoPendente = tecla->codigos[1];
    return tecla->codigos[0];
}

}  // namespace console

// Adds games to the record, one after another, as finished games do:
//   registrar_partidas N
// Status 0 when every one was counted; otherwise the notice on standard error
// and status 1.

#include "registro/Registro.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char* argv[]) {
    const long n = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
    for (long i = 0; i < n; ++i) {
        const registro::Situacao s = registro::registrarPartida({i % 3 != 2, static_cast<int>(i % 7)});
        if (!s.numeros) {
            std::cerr << s.aviso << "\n";
            return 1;
        }
    }
    return 0;
}

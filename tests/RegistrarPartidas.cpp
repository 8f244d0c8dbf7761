// Adds games to the record, one after another, as finished games do:
//   registrar_partidas N
// Status 0 when every one was counted; otherwise the notice on standard error
// and status 1. A game takes a player some time: between two saves the
// process rests a few milliseconds, as a player between two games would for
// much longer, so that a process saving back to back cannot keep the lock
// from the other for the whole 5 s that a game waits for it.

#include "record/Registro.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

int main(int argc, char* argv[]) {
    const long n = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
    for (long i = 0; i < n; ++i) {
        const registro::Situacao s = registro::registrarPartida({i % 3 != 2, static_cast<int>(i % 7)});
        if (!s.numeros) {
            std::cerr << s.aviso << "\n";
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return 0;
}

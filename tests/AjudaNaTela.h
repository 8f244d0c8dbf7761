#ifndef FORCA_TESTES_AJUDANATELA_H
#define FORCA_TESTES_AJUDANATELA_H

#include <string>

// The keys' tips that stand on the window's last row (their own tests check
// where and when).
const std::string ajudaDoJogo = "Uma letra ou a palavra inteira, e Enter. Ctrl-D sai.";
const std::string ajudaDoMenu = "S ou N, ou as setas e Enter.";

// A screen's text without the tip on its last row, for the tests of what
// stands above it.
inline std::string semAAjuda(std::string texto) {
    for (const std::string* ajuda : {&ajudaDoJogo, &ajudaDoMenu}) {
        const std::string ultima = "\n" + *ajuda;
        if (texto.size() >= ultima.size() && texto.compare(texto.size() - ultima.size(), ultima.size(), ultima) == 0) {
            texto.resize(texto.size() - ultima.size());
            while (!texto.empty() && texto.back() == '\n') texto.pop_back();
            break;
        }
    }
    return texto;
}

#endif

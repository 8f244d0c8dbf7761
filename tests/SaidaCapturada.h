#ifndef FORCA_TESTES_SAIDACAPTURADA_H
#define FORCA_TESTES_SAIDACAPTURADA_H

#include <iostream>
#include <sstream>
#include <string>

// Runs `acao` and returns what it wrote to std::cout.
template <typename Acao>
std::string saidaDe(Acao acao) {
    std::ostringstream saida;
    std::streambuf* anterior = std::cout.rdbuf(saida.rdbuf());
    acao();
    std::cout.rdbuf(anterior);
    return saida.str();
}

#endif

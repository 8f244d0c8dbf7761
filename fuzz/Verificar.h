#ifndef FORCA_FUZZ_VERIFICAR_H
#define FORCA_FUZZ_VERIFICAR_H

#include <cstdio>
#include <cstdlib>

// A broken property ends the run, so libFuzzer keeps the input that broke it.
inline void verificar(bool condicao, const char* propriedade) {
    if (condicao) return;
    std::fprintf(stderr, "\npropriedade violada: %s\n", propriedade);
    std::abort();
}

#endif

#include "menu/LetrasTitulo.h"

#include <vector>

const std::array<int, 91> letrasTitulo = {
    14,  4,   4,   4,   4,   68,  126,  // J
    60,  66,  129, 129, 129, 66,  60,   // O
    60,  66,  64,  78,  66,  66,  60,   // G
    60,  66,  129, 129, 129, 66,  60,   // O
    0,   0,   0,   0,   0,   0,   0,    // blank
    248, 132, 130, 130, 130, 130, 254,  // D
    56,  68,  130, 130, 254, 130, 130,  // A
    0,   0,   0,   0,   0,   0,   0,    // blank
    254, 64,  64,  120, 64,  64,  224,  // F
    60,  66,  129, 129, 129, 66,  60,   // O
    252, 130, 130, 252, 136, 132, 130,  // R
    62,  64,  128, 128, 128, 64,  62,   // C
    56,  68,  130, 130, 254, 130, 130,  // A
};

const std::array<int, 91> letrasTituloEstreitas = {
    7,  2,  2,  2,  2,  18, 30,  // J
    14, 17, 17, 17, 17, 17, 14,  // O
    14, 17, 16, 23, 17, 17, 14,  // G
    14, 17, 17, 17, 17, 17, 14,  // O
    0,  0,  0,  0,  0,  0,  0,   // blank
    30, 17, 17, 17, 17, 17, 30,  // D
    4,  10, 17, 17, 31, 17, 17,  // A
    0,  0,  0,  0,  0,  0,  0,   // blank
    31, 8,  8,  14, 8,  8,  28,  // F
    14, 17, 17, 17, 17, 17, 14,  // O
    30, 17, 17, 30, 20, 18, 17,  // R
    15, 16, 16, 16, 16, 16, 15,  // C
    4,  10, 17, 17, 31, 17, 17,  // A
};

namespace {

constexpr int slots = 13;
constexpr int linhasPorSlot = 7;
constexpr int celulasPorLinha = 8;          // the large glyphs' width
constexpr int celulasPorLinhaEstreita = 5;  // the narrow ones'
constexpr int pausaPorCelula = 4;           // ms, in the large banner
constexpr int primeiraLinha = 7;
constexpr int letras = 11;
// The large banner's cells: the time that both forms take.
constexpr int duracaoDasCelulas = letras * linhasPorSlot * celulasPorLinha * pausaPorCelula;

bool ehLacuna(int slot) { return slot == 4 || slot == 7; }

struct Forma {
    const std::array<int, 91>& glifos;
    int celulasPorLinha;
    int primeiraColuna;  // the rightmost column of the first glyph
};

Forma forma(FormaDoTitulo qual) {
    if (qual == FormaDoTitulo::estreita) return {letrasTituloEstreitas, celulasPorLinhaEstreita, 5};
    return {letrasTitulo, celulasPorLinha, 13};
}

// The step from one slot's rightmost column to the next one's.
int passo(FormaDoTitulo qual, int slot) {
    if (qual == FormaDoTitulo::estreita) return 6;  // five cells and a blank column
    return slot == 9 ? 9 : 8;                        // the R stands one column further right
}

}  // namespace

void percorrerTitulo(const std::function<void(int, int, bool)>& celula, const std::function<void()>& lacuna,
                     FormaDoTitulo qual) {
    const Forma f = forma(qual);
    int base = f.primeiraColuna;
    for (int slot = 0; slot < slots; ++slot) {
        for (int linha = 0; linha < linhasPorSlot; ++linha) {
            if (ehLacuna(slot)) {
                lacuna();
                continue;
            }
            int bits = f.glifos[static_cast<std::size_t>(slot * linhasPorSlot + linha)];
            for (int k = 0; k < f.celulasPorLinha; ++k) {
                celula(base - k, primeiraLinha + linha, bits % 2 == 1);
                bits /= 2;
            }
        }
        base += passo(qual, slot);
    }
}

std::vector<int> pausasDoTitulo(FormaDoTitulo qual) {
    const int celulas = letras * linhasPorSlot * forma(qual).celulasPorLinha;
    // Cell i ends at i * duracao / celulas ms, rounded down: the pauses differ
    // by at most 1 ms and add up to the whole.
    std::vector<int> pausas;
    for (int i = 1; i <= celulas; ++i)
        pausas.push_back(i * duracaoDasCelulas / celulas - (i - 1) * duracaoDasCelulas / celulas);
    return pausas;
}

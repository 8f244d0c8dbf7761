#include "menu/LetrasTitulo.h"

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

namespace {

constexpr int slots = 13;
constexpr int linhasPorSlot = 7;
constexpr int celulasPorLinha = 8;
constexpr int primeiraLinha = 7;
constexpr int primeiraColuna = 13;  // the rightmost column of the first glyph

bool ehLacuna(int slot) { return slot == 4 || slot == 7; }

}  // namespace

void percorrerTitulo(const std::function<void(int, int, bool)>& celula, const std::function<void()>& lacuna) {
    int base = primeiraColuna;
    for (int slot = 0; slot < slots; ++slot) {
        for (int linha = 0; linha < linhasPorSlot; ++linha) {
            if (ehLacuna(slot)) {
                lacuna();
                continue;
            }
            int bits = letrasTitulo[static_cast<std::size_t>(slot * linhasPorSlot + linha)];
            for (int k = 0; k < celulasPorLinha; ++k) {
                celula(base - k, primeiraLinha + linha, bits % 2 == 1);
                bits /= 2;
            }
        }
        base += slot == 9 ? 9 : 8;  // the R stands one column further right
    }
}

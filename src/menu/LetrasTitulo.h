#ifndef FORCA_LETRASTITULO_H
#define FORCA_LETRASTITULO_H

#include <array>
#include <functional>
#include <vector>

// The title JOGO DA FORCA in block letters: 13 glyph slots of 7 rows each.
// In each row, bit 7 is the glyph's leftmost cell and bit 0 its rightmost.
// Slots 4 and 7 are the blanks between the words.
extern const std::array<int, 91> letrasTitulo;

// The same letters, narrower, for a window of 80 columns: each glyph five
// cells wide, bit 4 its leftmost cell and bit 0 its rightmost.
extern const std::array<int, 91> letrasTituloEstreitas;

// The large banner needs 111 columns; the narrow one, 78.
enum class FormaDoTitulo { larga, estreita };

// Walks the banner in drawing order: glyph by glyph from left to right, each
// glyph's rows top to bottom, each row from its rightmost cell to its
// leftmost. `celula` gets every cell of a glyph, filled or blank, with its
// screen column and row; `lacuna` is called for each row of a blank slot.
void percorrerTitulo(const std::function<void(int coluna, int linha, bool cheia)>& celula,
                     const std::function<void()>& lacuna, FormaDoTitulo forma = FormaDoTitulo::larga);

// The pause after each cell of the banner, in milliseconds, in drawing
// order: 4 ms for each of the large banner's 616 cells; the narrow one, with
// fewer cells, spreads the same 2464 ms over its own, so that both last as
// long.
std::vector<int> pausasDoTitulo(FormaDoTitulo forma);

#endif

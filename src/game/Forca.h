#ifndef FORCA_FORCA_H
#define FORCA_FORCA_H

#include "console/Console.h"

#include <string>
#include <string_view>
#include <vector>

// The hanged man: the gallows and the figure beside the board, drawn from the
// miss count, and the step that places it beside a screen's text.
namespace forca {

// How the game stands for the figure.
enum class Desfecho { emJogo, perdeu, ganhou };

constexpr int alturaDaForca = 7;
constexpr int larguraDaForca = 20;
// Where the figure stands: columns 55 to 74 (0-based), so that an 80-column
// window shows it whole; text beyond column 53 keeps it off that row.
constexpr int colunaDaForca = 55;
constexpr int larguraDoTextoAoLado = 53;

// The figure's rows for `erros` misses (0 is the empty gallows; each miss up
// to 6 adds one part: head, body, one arm, the other arm, one leg, the other
// leg). A lost game shows the whole figure with crossed eyes. Box drawing in
// UTF-8 when `unicode`, plain ASCII otherwise. No row has trailing blanks.
std::vector<std::string> desenharForca(int erros, Desfecho desfecho, bool unicode);

// One line of a screen's text. A line marked `so` never shares its row with
// the figure (the prompt, "Letras usadas").
struct LinhaDeTexto {
    std::string texto;
    bool so = false;
};

// The screen's lines with the figure merged in, from the row of line
// `ancora` down: beside the text where its rows hold at most 53 columns and
// are not marked `so`; otherwise below the last line that keeps it off, and
// the first marked line in its way, with all that follows, moves down just
// below it. Lines are added when the figure reaches past the last. A window
// of unknown size ({0, 0}) counts as 80 x 24; in one too small (under 76
// columns, or fewer rows than the screen then needs) the lines come back as
// they were.
std::vector<std::string> comporComForca(std::vector<LinhaDeTexto> linhas, std::size_t ancora,
                                        const std::vector<std::string>& forca, console::TamanhoDaTela tela);

}  // namespace forca

#endif

#ifndef FORCA_QUEBRADELINHA_H
#define FORCA_QUEBRADELINHA_H

// Lines of the game's text broken to fit a window of so many columns. The
// text is read as the output filter shows it (UTF-8 when it is valid UTF-8,
// otherwise Windows-1252), one column a character; a tab reaches the next
// multiple of 8 columns.

#include <string>
#include <string_view>
#include <vector>


// A line of a phrase: where it is wider than `colunas`, it breaks at its last
// blank that fits, and that blank starts the next line; a part with no blank
// that fits runs to its first blank, or stays whole with none.
std::vector<std::string> quebrarNosBrancos(std::string_view linha, int colunas);

// A line of a word or of a message: where it is wider than `colunas`, it
// breaks after its last hyphen or at its last blank that fits (the blank
// itself is the break), else at the window's edge.
std::vector<std::string> quebrarPalavra(std::string_view linha, int colunas);

#endif

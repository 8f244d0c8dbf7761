#ifndef FORCA_ARQUIVOLISTA_H
#define FORCA_ARQUIVOLISTA_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A list read from a file in the format shared by dicionario.txt and
// frases.txt: one entry per line, read as a text-mode file of the game's
// console runtime would be read. A line ends at LF; the CR of a CR LF is not
// part of the entry, a CR alone stays; a Ctrl-Z byte ends the file. Every
// line is an entry, an empty one included, and a line end after the last
// line adds none.
//
// The text is kept whole, with where each entry starts: a list of a million
// words costs little more than the file itself.
class Lista {
public:
    Lista() = default;
    explicit Lista(std::string texto);

    std::size_t size() const { return inicios_.size() - 1; }
    bool empty() const { return size() == 0; }
    // Entry i, without its line end.
    std::string_view operator[](std::size_t i) const;

private:
    std::string texto_;
    // Where each entry starts, and one more as if after a line end past the
    // last entry.
    std::vector<std::size_t> inicios_ = {0};
};

// Reads the list in `nome`, relative to the current folder. A file that is
// missing or cannot be read gives an empty list; if reading fails midway,
// the complete lines read before stay and the partly read line is dropped.
Lista lerLista(const char* nome);

#endif

#ifndef FORCA_ARQUIVOLISTA_H
#define FORCA_ARQUIVOLISTA_H

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A list read from a file in the format shared by dicionario.txt and
// frases.txt: one entry per line, read as a text-mode file of the game's
// console runtime would be read. A line ends at LF; the CR of a CR LF is not
// part of the entry, a CR alone stays; a Ctrl-Z byte ends the file. Every
// line is an entry but a blank one (nothing but blanks and tabs before its
// line end), which a hand-made list often ends with; a line end after the
// last line adds none.
//
// The text is kept whole, with how many lines end before each block of it:
// building the list costs one pass that counts line ends, a list of a
// million words costs little more than the file itself, and an entry is
// found by looking through one block.
class Lista {
public:
    Lista() = default;
    explicit Lista(std::string texto);

    std::size_t size() const { return quantidade_; }
    bool empty() const { return quantidade_ == 0; }
    // Entry i (below size()), without its line end.
    std::string_view operator[](std::size_t i) const;

private:
    // Where entry i starts.
    std::size_t inicio(std::size_t i) const;

    std::string texto_;
    std::size_t quantidade_ = 0;
    // For each block of the text, how many line ends come before it.
    std::vector<std::size_t> finsAntesDoBloco_;
};

// Reads the list in `nome`, relative to the current folder. A file that is
// missing or cannot be read, or that is not a regular file (a pipe, a
// device, a folder), gives an empty list; if reading fails midway, the
// complete lines read before stay and the partly read line is dropped.
Lista lerLista(const char* nome);

// Reads the list in `nome` whatever kind of file it is, a pipe included, to
// its end, as above; nothing if it holds more than `limite` bytes (no more
// than limite + 1 are read).
std::optional<Lista> lerListaAte(const char* nome, std::size_t limite);

// Reads a list from `fonte` to its end, as above; `previsto` is how many
// bytes it is expected to hold, if known. A read error is a failure of its
// stream buffer (an exception from it, as a file's buffer throws); what the
// buffer had delivered before it counts as read.
Lista lerLista(std::istream& fonte, std::size_t previsto = 0);
// The same, but nothing if `fonte` holds more than `limite` bytes.
std::optional<Lista> lerListaAte(std::istream& fonte, std::size_t limite);

#endif

#ifndef FORCA_ARQUIVOLISTA_H
#define FORCA_ARQUIVOLISTA_H

#include <string>
#include <string_view>
#include <vector>

// The list file format shared by dicionario.txt and frases.txt: one entry per
// line, read as a text-mode file of the game's console runtime would be read.
// A line ends at LF; the CR of a CR LF is not part of the entry, a CR alone
// stays; a Ctrl-Z byte ends the file. Every line is an entry, an empty one
// included, and a line end after the last line adds none.
std::vector<std::string> separarLinhas(std::string_view conteudo);

// Reads the list in `nome`, relative to the current folder. A file that is
// missing or cannot be read gives an empty list; if reading fails midway,
// the complete lines read before stay and the partly read line is dropped.
std::vector<std::string> lerLista(const char* nome);

#endif

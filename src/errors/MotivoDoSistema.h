#ifndef FORCA_ERRORS_MOTIVODOSISTEMA_H
#define FORCA_ERRORS_MOTIVODOSISTEMA_H

#include <string>

// Why the system refused a file, as the player reads it: the common reasons
// (errno values) in Portuguese, the system's own text for the rest. The
// program's Windows-1252 text, with no file name: the caller puts the file's
// name before it ("dicionario.txt: arquivo não encontrado").
std::string motivoDoSistema(int erro);

#endif

#ifndef FORCA_LOCALDASLISTAS_H
#define FORCA_LOCALDASLISTAS_H

#include <filesystem>
#include <optional>
#include <string>

// Where each list is found. In this order: the file named on the command
// line; the list of that name in the current folder (so a folder of one's own
// lists wins); the one in the installed data folder, found from the running
// program's own path. The rest of the game only asks arquivoDaLista().

enum class QualLista { palavras, frases };

// Called once by main, before the first list is read: the files named on the
// command line (none: look for the list) and argv[0], used for the program's
// path where the system cannot tell it.
void definirLocaisDasListas(std::optional<std::string> palavras, std::optional<std::string> frases,
                            const char* argv0);

// The file to read for a list.
std::string arquivoDaLista(QualLista lista);

// The choice itself: `dado` when there is one; else `nome` in the current
// folder when it is there; else `nome` in `pastaDeDados` when it is there;
// else `nome`, which is then missing and gives an empty list.
std::filesystem::path escolherArquivoDaLista(const std::optional<std::string>& dado, const char* nome,
                                             const std::filesystem::path& pastaDeDados);

// The installed data folder of a program at `executavel`: <prefix>/share/forca
// for <prefix>/bin/forca or <prefix>/games/forca; on Windows the program's own
// folder. Empty for a program anywhere else (a build folder).
std::filesystem::path pastaDeDadosDoPrograma(const std::filesystem::path& executavel);

// Why a file named on the command line cannot be read (the system's reason),
// or nothing when it can.
std::optional<std::string> motivoDeNaoLer(const std::string& arquivo);

#endif

#ifndef FORCA_LOCALDASLISTAS_H
#define FORCA_LOCALDASLISTAS_H

#include "lists/ArquivoLista.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// Where each list is found. In this order: the file named on the command
// line; the list of that name in the current folder (so a folder of one's own
// lists wins); the one in the program's data folder, found from the running
// program's own path: the installed one, or, for a program that is not
// installed (the one in a build folder), a data/ folder beside it. The rest of
// the game only asks arquivoDaLista().

enum class QualLista { palavras, frases };

// The most a list that is not a regular file may hold: it is kept in memory
// for the whole run.
constexpr std::size_t limiteDeListaGuardada = std::size_t{64} << 20;

// `precisaDePalavras` is false for a game that needs no word list (a
// challenge typed by another player).
// Called once by main, before the terminal is touched: the files named on the
// command line (none: look for the list) and argv[0], used for the program's
// path where the system cannot tell it. A list that is not a regular file (a
// pipe, as `--palavras <(comando)` gives, or a FIFO) can be read only once:
// it is read here, whole, and kept for the run. Returns why the game cannot
// start, as "ARQUIVO: motivo": a file named on the command line that cannot
// be read or is no text file (a device, a socket, a folder), or a pipe of
// more than limiteDeListaGuardada bytes. A regular file is read again for
// every game, so a player may edit it between games.
std::optional<std::string> definirLocaisDasListas(std::optional<std::string> palavras,
                                                  std::optional<std::string> frases, const char* argv0,
                                                  bool precisaDePalavras = true);

// The file to read for a list.
std::string arquivoDaLista(QualLista lista);

// The list to play with now: the one kept for the run, or the file read again.
std::shared_ptr<const Lista> listaDoJogo(QualLista lista);

// The choice itself: `dado` when there is one; else `nome` in the current
// folder when it is there; else `nome` in `pastaDeDados` when it is there;
// else `nome`, which is then missing and gives an empty list.
std::filesystem::path escolherArquivoDaLista(const std::optional<std::string>& dado, const char* nome,
                                             const std::filesystem::path& pastaDeDados);

// Why the game cannot start when no file is named and `nome` is found in
// neither place: the places looked, the current folder `pastaAtual` and the
// data folder (when the program has one), named in the message. Nothing when
// it is found (a broken link there counts as found: it is an unreadable list).
std::optional<std::string> listaNaoEncontrada(const char* nome, const std::filesystem::path& pastaAtual,
                                              const std::filesystem::path& pastaDeDados);

// The data folder of a program at `executavel`: the installed one, as
// installed by this build; else the data/ folder beside it, where the build
// copies the shipped lists; on Windows the program's own folder. Empty for a
// program with neither.
std::filesystem::path pastaDeDadosDoPrograma(const std::filesystem::path& executavel);

// The data/ folder beside the program at `executavel`, when it is a folder;
// else empty. A build folder has one beside forca (the test build, without
// pauses, lives in tests/, with no lists beside it).
std::filesystem::path pastaDeDadosAoLado(const std::filesystem::path& executavel);

// The rule itself, for a program installed as <prefix>/<pastaDoPrograma>/forca
// with its lists in <prefix>/<pastaDosDados> (CMake's install folders for
// programs and for data, relative to the prefix, as the build was configured):
// the prefix is what is left of the program's folder without pastaDoPrograma,
// or without a last "bin" or "games" (the Debian package moves the program to
// /usr/games). An absolute pastaDosDados is the folder wherever the program is.
std::filesystem::path pastaDeDadosDaInstalacao(const std::filesystem::path& executavel,
                                               const std::filesystem::path& pastaDoPrograma,
                                               const std::filesystem::path& pastaDosDados);

// Why a file named on the command line cannot be a list (the system's reason,
// in the player's words, or that it is no text file), or nothing when it can.
std::optional<std::string> motivoDeNaoLer(const std::string& arquivo);

// The reason given for a device, a socket or a folder named as a list.
extern const char* const naoEArquivoDeTexto;

#endif

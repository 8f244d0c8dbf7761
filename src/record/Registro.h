#ifndef FORCA_REGISTRO_REGISTRO_H
#define FORCA_REGISTRO_REGISTRO_H

// Where the record is kept, one store per platform (RegistroPosix.cpp,
// RegistroWindows.cpp, RegistroWeb.cpp), chosen by CMake. A game is added in
// one step under the record's lock (read, add, write), never from a copy kept
// since the start, so that games played at the same time are all counted.
// The new record is written beside the old one and put in its place in one
// step: a crash at any moment leaves one or the other.

#include "record/Estatisticas.h"

#include <optional>
#include <string>

namespace registro {

// How the record stands after an add or a read.
struct Situacao {
    std::optional<Estatisticas> numeros;  // the record's numbers; nothing when unavailable
    std::string aviso;                    // a notice for the next menu (Windows-1252); empty when none
};

// Adds one finished game to the record.
Situacao registrarPartida(Partida partida);

// Reads the record, changing nothing (no record yet: all zero).
Situacao consultarRegistro();

// Where the record is kept, for the player (Windows-1252); empty when there is
// no such place.
std::string lugarDoRegistro();

}  // namespace registro

#endif

#ifndef FORCA_REGISTRO_REGISTRO_H
#define FORCA_REGISTRO_REGISTRO_H

// The record's one sequence. A game is added in one step under the record's
// lock (read, add, write), never from a copy kept since the start, so that
// games played at the same time are all counted. The new record is written
// beside the old one and put in its place in one step (Armazem.h): a crash at
// any moment leaves one or the other.

#include "record/Armazem.h"
#include "record/Estatisticas.h"

#include <functional>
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

// The same two in a given store.
Situacao registrarPartida(Armazem& armazem, Partida partida);
Situacao consultarRegistro(Armazem& armazem);

// The sequence for any record file: makes the place, takes the lock, reads
// the file (nothing when there is none; an empty text when something there is
// no file), and asks `mudar` what to do with it, which also sets the new text;
// moves an unreadable file aside when told, then writes the new text in the
// file's place. `aviso` says what the player should know (empty when nothing);
// `gravado` whether the new text is in place.
struct Acrescimo {
    bool gravado = false;
    std::string aviso;
};
using Mudanca = std::function<Atualizacao::Acao(const std::optional<std::string>& atual, std::string& novo)>;
Acrescimo acrescentar(Armazem& armazem, const Mudanca& mudar);

// Reads a record file without its lock, changing nothing.
struct Consulta {
    enum class Estado { nenhum, lido, naoRegular, indisponivel };
    Estado estado = Estado::nenhum;
    std::string texto;  // the file's bytes, when `lido`
    std::string aviso;  // why it is unavailable, when `indisponivel`
};
Consulta consultar(Armazem& armazem);

// Where the record is kept, for the player (Windows-1252); empty when there is
// no such place.
std::string lugarDoRegistro();

}  // namespace registro

#endif

#ifndef FORCA_JOGOSJUNTOS_H
#define FORCA_JOGOSJUNTOS_H

// The games played on a chosen word rather than a drawn one: a word that one
// player sets for another, and the word of the day. Each returns the
// program's exit status.

#include "game/Desafio.h"
#include "game/PalavraDoDia.h"

#include <optional>

// forca --desafio: before each game, the secret word and its hint are asked
// for; "Sim" at the replay menu asks for a new word. Needs no word list.
int jogarDesafios();

// forca --codigo: the first game, on the word and hint of a challenge's
// link. Whether the player goes on to the next game.
bool jogarDesafioDoLink(const desafio::PalavraSecreta& escolhida);

// forca --palavra-do-dia: one game on the word of `data` (today when none),
// then the text to share, kept on the player's screen after the end. 1 when
// the list has no word.
int jogarPalavraDoDia(std::optional<dia::Data> data);

#endif

#ifndef FORCA_LINHADECOMANDO_H
#define FORCA_LINHADECOMANDO_H

#include "lists/Selecao.h"
#include "game/Desafio.h"
#include "game/PalavraDoDia.h"

#include <optional>
#include <string>
#include <vector>

// What the command line asks for. Options follow the GNU conventions: long
// options with their argument after a blank or after '=', "--" ends the
// options, and -h is --help.
struct LinhaDeComando {
    enum class Acao {
        jogar,   // play, with the options below
        ajuda,   // --help: the usage text on standard output, status 0
        versao,  // --version: the name and version on standard output, status 0
        estatisticas,  // --estatisticas: the record on standard output, status 0
        erro,    // a wrong command line: `erro` and a hint on standard error, status 2
        temas,   // --temas: the themes of the word list in use on standard output, status 0
    };

    Acao acao = Acao::jogar;
    bool semAbertura = false;              // --sem-abertura: start at the first game
    std::optional<std::string> palavras;   // --palavras ARQUIVO
    std::optional<std::string> frases;     // --frases ARQUIVO
    std::optional<std::string> tema;       // --tema NOME: only words of that theme
    std::optional<Tamanho> tamanho;        // --tamanho curta|media|longa: only words of that length
    bool semEstatisticas = false;          // --sem-estatisticas: no record read or written
    bool desafio = false;                  // --desafio: each game on a word typed by another player
    bool palavraDoDia = false;             // --palavra-do-dia (or --dia): one game on the day's word
    std::optional<dia::Data> dia;          // --dia AAAA-MM-DD: that day's word instead of today's
    // --codigo CODIGO: the first game on the word of a challenge's link
    std::optional<desafio::PalavraSecreta> desafioDoLink;
    std::string erro;                      // one line, without its line end, when acao is erro
};

// Reads the arguments after the program's name, left to right. --help and
// --version answer at once; the first wrong argument is the error. --temas
// takes --palavras alone: with an option of the game it is an error.
LinhaDeComando lerLinhaDeComando(const std::vector<std::string>& argumentos);

// The usage text and the version line (Windows-1252 text, with line ends).
std::string textoDeAjuda();
std::string textoDeVersao();

// The line that follows an error on the command line.
extern const char* const dicaDeAjuda;

#endif

#ifndef FORCA_REGISTRO_ESTATISTICAS_H
#define FORCA_REGISTRO_ESTATISTICAS_H

// The record of games kept across runs: its numbers, adding a finished game,
// its text format and the texts that show it. Pure: no file, no clock, no
// console; each platform's store (Registro.h) does the reading and writing.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registro {

// A won game takes 0 to 6 misses: the seventh loses it.
constexpr int maisErrosNumaVitoria = 6;
// The largest count the record holds; once that many games are counted, the
// record counts no more.
constexpr std::uint64_t maiorContagem = 999'999'999'999'999ULL;

struct Estatisticas {
    std::uint64_t partidas = 0;   // games finished
    std::uint64_t vitorias = 0;   // of them, won
    std::uint64_t sequencia = 0;  // wins since the last loss
    std::uint64_t recorde = 0;    // the longest run of wins
    std::array<std::uint64_t, maisErrosNumaVitoria + 1> errosDasVitorias{};  // won games by their misses

    bool operator==(const Estatisticas& o) const {
        return partidas == o.partidas && vitorias == o.vitorias && sequencia == o.sequencia &&
               recorde == o.recorde && errosDasVitorias == o.errosDasVitorias;
    }
    bool operator!=(const Estatisticas& o) const { return !(*this == o); }
};

// One finished game: won or lost, and its misses (0 to 7).
struct Partida {
    bool venceu = false;
    int erros = 0;
};

// Counts one finished game: a win adds to the run of wins (and to the best
// one when it passes it) and to its count of misses; a loss ends the run.
void adicionar(Estatisticas& e, Partida p);

// The record as its file holds it: a version line first, then one number a
// line, each after its name; plain ASCII with line ends.
extern const char* const cabecalhoDoFormato;  // "forca-registro"
constexpr int versaoDoFormato = 1;
std::string escrever(const Estatisticas& e);

enum class Leitura {
    lida,            // the numbers are read
    ilegivel,        // not a record, torn, or numbers that do not agree
    versaoMaisNova,  // written by a later version of the game: left as it is
};
// Reads a record's text; `e` is set only when it is read.
Leitura ler(std::string_view texto, Estatisticas& e);

// What to do when a game is added to a record found as `atual` (nothing:
// there is no record yet).
struct Atualizacao {
    enum class Acao {
        gravar,            // write `texto` in place of the record
        guardarAParte,     // move the unreadable record aside first, then write `texto`
        deixarComoEsta,    // a later version's record: change nothing
    };
    Acao acao = Acao::gravar;
    std::string texto;        // the new record's text
    Estatisticas numeros;     // the numbers after the game
};
Atualizacao atualizar(const std::optional<std::string>& atual, Partida p);

// 100 * vitorias / partidas rounded half up; 0 with no game.
std::uint64_t porcentagem(const Estatisticas& e);

// The record in one row (the program's Windows-1252 text, no line end):
// "Partidas: N | Vitórias: V (P%) | Sequência: S | Recorde: R".
std::string linha(const Estatisticas& e);
// The same row in a window `colunas` wide: it breaks before each " | " that
// would pass the edge, and that " | " is left out. An unknown width (0) is 80.
std::vector<std::string> linhaNaLargura(const Estatisticas& e, int colunas);

// What --estatisticas prints: the row, then the misses of the won games as a
// bar chart (or that no game was counted yet). Windows-1252, with line ends.
std::string relatorio(const Estatisticas& e);

// The menu's notices.
std::string avisoIndisponivel(const std::string& motivo);  // "Estatísticas indisponíveis: ..."
extern const char* const motivoVersaoMaisNova;           // "registro de versão mais nova"
extern const char* const motivoEmUso;                    // the lock was not had in time
std::string avisoGuardadoAParte(const std::string& nome);  // an unreadable record moved aside

}  // namespace registro

#endif

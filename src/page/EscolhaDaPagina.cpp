// What the page asks the game about the word list in use, and the page's own
// choice of theme and length. The page offers only the themes and lengths
// that the list has words of, from the game's own reading of the list, and
// its choice counts from the next game on: each game draws with
// selecaoDoJogo(). The page calls these before the first game, while the game
// waits for a key or a pause, or after it has ended; never from inside it.

#include "console/FiltroSaida.h"
#include "lists/LocalDasListas.h"
#include "lists/Selecao.h"
#include "text/Letras.h"

#include <emscripten.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr Tamanho tamanhos[] = {Tamanho::curta, Tamanho::media, Tamanho::longa};

// A theme's name as the screen shows it: UTF-8, its controls made visible.
std::string nomeNaTela(const std::string& nome) {
    std::string utf8;
    console::filtrarTexto(nome, console::PaginaDeCodigo::windows1252, console::CodificacaoTerminal::utf8, true, utf8);
    return utf8;
}

// `texto` (valid UTF-8) as a JSON string.
void acrescentarTextoJson(std::string& json, std::string_view texto) {
    json += '"';
    for (const char c : texto) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            json += escape;
        } else {
            json += c;
        }
    }
    json += '"';
}

using Contagem = std::array<std::size_t, 3>;

// "[curtas,medias,longas]".
void acrescentarTamanhos(std::string& json, const Contagem& contagem) {
    json += '[' + std::to_string(contagem[0]) + ',' + std::to_string(contagem[1]) + ',' +
            std::to_string(contagem[2]) + ']';
}

}  // namespace

// The word list in use, for the page's choices, as JSON: how many of its
// words are short, middling and long, all themes together, then the same for
// each theme with words, in the order of their first line, each with its
// name as the screen shows it:
//   {"todos":[12,30,9],"temas":[{"nome":"Frutas","tamanhos":[3,5,2]}]}
// The text stays until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* forca_resumo_da_lista() {
    static std::string json;
    const auto lista = listaDoJogo(QualLista::palavras);
    // One pass over the words, counted as the draw counts them (an entry is
    // found by looking through its block: a pass for each theme and length
    // would cost six).
    Contagem todos{};
    std::vector<Contagem> porTema(lista->temas().size(), Contagem{});
    for (std::size_t i = 0; i < lista->size(); ++i) {
        const int letras = contarLetras((*lista)[i]);
        for (std::size_t k = 0; k < 3; ++k) {
            if (!cabeNoTamanho(letras, tamanhos[k])) continue;
            ++todos[k];
            if (const std::size_t tema = lista->temaDe(i); tema != Lista::semTema) ++porTema[tema][k];
            break;
        }
    }
    json = "{\"todos\":";
    acrescentarTamanhos(json, todos);
    json += ",\"temas\":[";
    bool primeiro = true;
    for (std::size_t t = 0; t < lista->temas().size(); ++t) {
        const Lista::Tema& tema = lista->temas()[t];
        if (tema.palavras == 0) continue;
        if (!primeiro) json += ',';
        primeiro = false;
        json += "{\"nome\":";
        acrescentarTextoJson(json, nomeNaTela(tema.nome));
        json += ",\"tamanhos\":";
        acrescentarTamanhos(json, porTema[t]);
        json += '}';
    }
    json += "]}";
    return json.c_str();
}

// The theme and the length the next games draw from: `tema` is the place of
// a theme in forca_resumo_da_lista()'s "temas" (the same list, read again),
// or -1 for every word; `tamanho` is 0 (short), 1 (middling), 2 (long), or
// -1 for any. Returns 0 when set; 2 when the list has no such theme; 1 when
// it has no word of that theme and length together. A choice that cannot be
// played leaves the last one as it was. (Plain numbers: the page calls this
// while the game waits, where emscripten's ccall cannot be used.)
extern "C" EMSCRIPTEN_KEEPALIVE int forca_escolher(int tema, int tamanho) {
    const auto lista = listaDoJogo(QualLista::palavras);
    Selecao selecao;
    if (tema >= 0) {
        int lugar = 0;
        for (const Lista::Tema& t : lista->temas()) {
            if (t.palavras == 0) continue;
            if (lugar++ == tema) {
                selecao.tema = t.nome;
                break;
            }
        }
        if (!selecao.tema) return 2;
    }
    if (tamanho >= 0 && tamanho < 3) selecao.tamanho = tamanhos[tamanho];
    if (const auto erro = verificarSelecao(*lista, selecao)) return erro->status;
    definirSelecao(std::move(selecao));
    return 0;
}

// `nome` (UTF-8) folded by the game's own rule for theme names, case and
// accents aside (dobrarNome), so that a name the page remembers finds its
// theme in another list as --tema finds it. The text stays until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* forca_dobrar_nome(const char* nome) {
    static std::string dobrado;
    dobrado = dobrarNome(nome);
    return dobrado.c_str();
}

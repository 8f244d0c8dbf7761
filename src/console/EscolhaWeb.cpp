// What the page asks the game about the word list in use, and the page's own
// choice of theme and length. The page offers only the themes and lengths
// that the list has words of, from the game's own reading of the list, and
// its choice counts from the next game on: each game draws with
// selecaoDoJogo(). The page calls these before the first game, while the game
// waits for a key or a pause, or after it has ended; never from inside it.

#include "console/FiltroSaida.h"
#include "lists/LocalDasListas.h"
#include "lists/Selecao.h"

#include <emscripten.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// "[curtas,medias,longas]": how many words of `lista` fit `tema` at each length.
void acrescentarTamanhos(std::string& json, const Lista& lista, const std::optional<std::string>& tema) {
    json += '[';
    for (const Tamanho tamanho : tamanhos) {
        if (tamanho != Tamanho::curta) json += ',';
        json += std::to_string(quantasServem(lista, Selecao{tema, tamanho}));
    }
    json += ']';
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
    json = "{\"todos\":";
    acrescentarTamanhos(json, *lista, std::nullopt);
    json += ",\"temas\":[";
    bool primeiro = true;
    for (const Lista::Tema& tema : lista->temas()) {
        if (tema.palavras == 0) continue;
        if (!primeiro) json += ',';
        primeiro = false;
        json += "{\"nome\":";
        acrescentarTextoJson(json, nomeNaTela(tema.nome));
        json += ",\"tamanhos\":";
        acrescentarTamanhos(json, *lista, tema.nome);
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

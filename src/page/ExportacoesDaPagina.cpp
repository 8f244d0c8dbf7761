// What the web page asks the game module directly, outside a game: the
// rules of a challenge's word and hint, and its link's code, so that the
// page's form and its links follow the game's own rules, written once. The
// texts come and go in UTF-8. Built into the web module only.

#include "console/FiltroSaida.h"
#include "text/Codificacao.h"
#include "game/CodigoDoDesafio.h"
#include "game/Desafio.h"

#include <optional>
#include <string>

namespace {

// The answer stays valid until the next call.
const char* responder(const std::string& textoDoPrograma) {
    static std::string resposta;
    resposta.clear();
    console::filtrarTexto(textoDoPrograma, console::PaginaDeCodigo::windows1252, console::CodificacaoTerminal::utf8,
                          true, resposta);
    return resposta.c_str();
}

const char* motivoOuNada(const std::optional<std::string>& motivo) { return responder(motivo.value_or("")); }

}  // namespace

#define FORCA_EXPORTADA extern "C" __attribute__((used, visibility("default")))

// Why the page's text cannot be a secret word, or "" when it can.
FORCA_EXPORTADA const char* forca_motivoDaPalavra(const char* palavra) {
    // The page's text is UTF-8: anything else is refused as the game would.
    if (!text::ehUtf8Valido(palavra)) return responder("Use s\xF3 letras, espa\xE7os, h\xED" "fens e ap\xF3strofos.");
    return motivoOuNada(desafio::motivoDeRecusaDaPalavra(palavra));
}

// Why the page's text cannot be a hint, or "" when it can.
FORCA_EXPORTADA const char* forca_motivoDaDica(const char* dica) {
    if (!text::ehUtf8Valido(dica)) return responder("A dica n\xE3o pode ter caracteres de controle.");
    return motivoOuNada(desafio::motivoDeRecusaDaDica(dica));
}

// The code of a checked word and hint, without the blanks around them.
FORCA_EXPORTADA const char* forca_codificarDesafio(const char* palavra, const char* dica) {
    return responder(desafio::codificar(desafio::semBrancosEmVolta(palavra), desafio::semBrancosEmVolta(dica)));
}

// Why a link's code is refused, or "" when the game takes it.
FORCA_EXPORTADA const char* forca_motivoDoCodigo(const char* codigo) {
    return responder(desafio::decodificar(codigo).erro);
}

// A challenge's code as it arrives in a link's address: any text at all.
// Reading it never crashes nor reads out of bounds; what it accepts is a word
// and hint the game takes, and their own code reads back to them; what it
// refuses it says why, with nothing of a word.

#include "game/CodigoDoDesafio.h"
#include "game/Desafio.h"

#include "Verificar.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string codigo(reinterpret_cast<const char*>(dados), tamanho);
    const desafio::DesafioLido lido = desafio::decodificar(codigo);
    if (!lido.erro.empty()) {
        verificar(lido.palavraSecreta.palavra.empty() && lido.palavraSecreta.dica.empty(),
                  "a refused code gives no word nor hint");
        return 0;
    }
    const desafio::PalavraSecreta& segredo = lido.palavraSecreta;
    verificar(!desafio::motivoDeRecusaDaPalavra(segredo.palavra), "an accepted word is one the game takes");
    verificar(!desafio::motivoDeRecusaDaDica(segredo.dica), "an accepted hint is one the game takes");
    verificar(codigo.size() <= desafio::maximoDoCodigo, "an accepted code is not too long");
    const desafio::DesafioLido deNovo = desafio::decodificar(desafio::codificar(segredo.palavra, segredo.dica));
    verificar(deNovo.erro.empty() && deNovo.palavraSecreta.palavra == segredo.palavra &&
                  deNovo.palavraSecreta.dica == segredo.dica,
              "the code made again of what was read reads back to it");
    return 0;
}

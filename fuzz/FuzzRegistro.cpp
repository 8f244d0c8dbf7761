// A record file of arbitrary bytes: read, it is a record whose numbers agree
// and that writes back to a text read as the same numbers, or it is refused;
// either way adding a game to it gives a record that reads.

#include "record/Estatisticas.h"

#include "Verificar.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads the bytes as a record and checks what comes of it, then adds one game to the same bytes
// and checks the result. A record that reads must have ordered counts, write back to text that
// reads as equal numbers, give a share of at most 100 and give rows with no line break at each
// width. A refused record must leave `e` as default-built. The update may leave the text alone
// only when it came from a newer version; otherwise it is written only when the record read, and
// its text must read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
    registro::Estatisticas e;
    const registro::Leitura leitura = registro::ler(texto, e);
    if (leitura == registro::Leitura::lida) {
        verificar(e.vitorias <= e.partidas && e.recorde <= e.vitorias && e.sequencia <= e.recorde,
                  "numbers that cannot be were read");
        registro::Estatisticas deNovo;
        verificar(registro::ler(registro::escrever(e), deNovo) == registro::Leitura::lida, "written, not read back");
        verificar(deNovo == e, "written and read back, the numbers changed");
        verificar(registro::porcentagem(e) <= 100, "a share above 100%");
        // Widths of 0 and 1 test rows narrower than any text.
        for (const int colunas : {0, 1, 40, 80})
            for (const std::string& linha : registro::linhaNaLargura(e, colunas))
                verificar(!linha.empty() && linha.find('\n') == std::string::npos, "a broken row");
        registro::relatorio(e);
    } else {
        verificar(e == registro::Estatisticas{}, "a refused record changed the numbers");
    }
    // The game is drawn from the input's length: for example, 10 bytes gives {true, 2}.
    const registro::Atualizacao a = registro::atualizar(texto, {tamanho % 2 == 0, static_cast<int>(tamanho % 8)});
    if (a.acao == registro::Atualizacao::Acao::deixarComoEsta) {
        verificar(leitura == registro::Leitura::versaoMaisNova, "a readable record left as it was");
    } else {
        verificar((a.acao == registro::Atualizacao::Acao::gravar) == (leitura == registro::Leitura::lida),
                  "moved aside a record that reads, or kept one that does not");
        registro::Estatisticas depois;
        verificar(registro::ler(a.texto, depois) == registro::Leitura::lida && depois == a.numeros,
                  "the updated record does not read");
        // A count already at maiorContagem stays there; a record not read starts again at 1.
        verificar(depois.partidas == (leitura == registro::Leitura::lida ? std::min(e.partidas + 1, registro::maiorContagem) : 1),
                  "the game was not counted once");
    }
    return 0;
}

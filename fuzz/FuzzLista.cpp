// A list file of arbitrary bytes: the entries must be exactly the file's
// lines, up to the first Ctrl-Z, with the CR of a CR LF dropped.

#include "lists/ArquivoLista.h"

#include "Verificar.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> entradas(const Lista& lista) {
    std::vector<std::string> linhas;
    for (std::size_t i = 0; i < lista.size(); ++i) linhas.emplace_back(lista[i]);
    return linhas;
}

void verificarLinhas(std::string_view entrada, const std::vector<std::string>& linhas) {
    const std::string_view conteudo = entrada.substr(0, entrada.find('\x1a'));
    // Walk the file entry by entry: each must stand where the one before ended,
    // followed by its line end.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const std::string& linha = linhas[i];
        verificar(linha.find('\n') == std::string::npos, "an entry holds a line end");
        verificar(linha.find('\x1a') == std::string::npos, "an entry holds a Ctrl-Z");
        verificar(conteudo.substr(pos, linha.size()) == linha, "an entry differs from its line");
        pos += linha.size();
        if (pos == conteudo.size()) {
            // The last line, with no line end: only a line that has bytes counts.
            verificar(i + 1 == linhas.size(), "entries beyond the end of the file");
            verificar(!linha.empty(), "an empty entry for a line end at the end of the file");
            break;
        }
        if (conteudo.compare(pos, 2, "\r\n") == 0) {
            pos += 2;
        } else {
            verificar(conteudo[pos] == '\n', "an entry ends before its line does");
            verificar(linha.empty() || linha.back() != '\r', "the CR of a CR LF was kept");
            pos += 1;
        }
    }
    verificar(pos == conteudo.size(), "lines of the file are missing from the list");
}

// The same bytes read back as a file, through the loader the game uses.
std::vector<std::string> lerComoArquivo(std::string_view entrada) {
    const int fd = memfd_create("lista", 0);
    verificar(fd >= 0, "memfd_create");
    std::size_t escrito = 0;
    while (escrito < entrada.size()) {
        const ssize_t n = write(fd, entrada.data() + escrito, entrada.size() - escrito);
        verificar(n > 0, "write");
        escrito += static_cast<std::size_t>(n);
    }
    const std::string nome = "/proc/self/fd/" + std::to_string(fd);
    auto linhas = entradas(lerLista(nome.c_str()));
    close(fd);
    return linhas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string_view entrada(reinterpret_cast<const char*>(dados), tamanho);
    const Lista lista{std::string(entrada)};
    verificar(lista.empty() == (lista.size() == 0), "empty() disagrees with size()");
    const auto linhas = entradas(lista);
    verificarLinhas(entrada, linhas);
    verificar(lerComoArquivo(entrada) == linhas, "the file gives other entries than its bytes");
    return 0;
}

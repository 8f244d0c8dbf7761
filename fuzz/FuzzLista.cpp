// A list file of arbitrary bytes: the entries must be exactly the file's
// lines that are not blank, up to the first Ctrl-Z, with the CR of a CR LF
// dropped.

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

// Whether a line, without its line end, holds nothing but blanks and tabs.
bool emBranco(std::string_view linha) { return linha.find_first_not_of(" \t") == std::string_view::npos; }

void verificarLinhas(std::string_view entrada, const std::vector<std::string>& linhas) {
    const std::string_view conteudo = entrada.substr(0, entrada.find('\x1a'));
    // Walk the file line by line: each line that is not blank must be the
    // next entry, without its line end.
    std::size_t pos = 0;
    std::size_t i = 0;
    while (pos < conteudo.size()) {
        const std::size_t fim = conteudo.find('\n', pos);
        std::string_view linha = conteudo.substr(pos, fim == std::string_view::npos ? std::string_view::npos : fim - pos);
        if (fim != std::string_view::npos && !linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
        pos = fim == std::string_view::npos ? conteudo.size() : fim + 1;
        if (emBranco(linha)) continue;
        verificar(i < linhas.size(), "lines of the file are missing from the list");
        verificar(linhas[i] == linha, "an entry differs from its line");
        ++i;
    }
    verificar(i == linhas.size(), "entries beyond the end of the file");
    for (const std::string& linha : linhas) {
        verificar(linha.find('\n') == std::string::npos, "an entry holds a line end");
        verificar(linha.find('\x1a') == std::string::npos, "an entry holds a Ctrl-Z");
        verificar(!emBranco(linha), "a blank line was kept as an entry");
    }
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

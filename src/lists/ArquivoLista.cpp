#include "lists/ArquivoLista.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Counts the LF bytes eight at a time: a byte of x = w ^ "\n\n\n\n\n\n\n\n" is
// zero exactly where w holds an LF, and ((x & 0x7F) + 0x7F) | x has its high
// bit clear exactly for a zero byte, with no carry between bytes.
std::size_t contarFinsDeLinha(std::string_view texto) {
    constexpr std::uint64_t uns = 0x0101010101010101u;
    constexpr std::uint64_t baixos = uns * 0x7F;
    constexpr std::uint64_t altos = uns * 0x80;
    std::size_t fins = 0;
    std::size_t i = 0;
    for (; i + 8 <= texto.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, texto.data() + i, 8);
        const std::uint64_t x = w ^ (uns * '\n');
        const std::uint64_t zeros = ~(((x & baixos) + baixos) | x) & altos;
        fins += static_cast<std::size_t>(((zeros >> 7) * uns) >> 56);  // adds up the eight 0-or-1 bytes
    }
    for (; i < texto.size(); ++i) fins += texto[i] == '\n';
    return fins;
}

}  // namespace

std::vector<std::string> separarLinhas(std::string_view conteudo) {
    const std::size_t ctrlZ = conteudo.find('\x1a');
    if (ctrlZ != std::string_view::npos) conteudo = conteudo.substr(0, ctrlZ);

    // One pass to count the lines, so the list is allocated once.
    std::vector<std::string> linhas;
    linhas.reserve(contarFinsDeLinha(conteudo) + 1);

    const char* inicio = conteudo.data();
    const char* const final = inicio + conteudo.size();
    while (inicio < final) {
        const char* fim = static_cast<const char*>(std::memchr(inicio, '\n', static_cast<std::size_t>(final - inicio)));
        if (fim == nullptr) {
            linhas.emplace_back(inicio, static_cast<std::size_t>(final - inicio));  // a last line with no line end
            break;
        }
        const char* fimDaEntrada = fim > inicio && fim[-1] == '\r' ? fim - 1 : fim;
        linhas.emplace_back(inicio, static_cast<std::size_t>(fimDaEntrada - inicio));
        inicio = fim + 1;
    }
    return linhas;
}

std::vector<std::string> lerLista(const char* nome) {
    std::ifstream arquivo(nome, std::ios::binary);
    if (!arquivo.is_open()) return {};

    // The whole file in one read when its size is known; the buffer is not
    // zero-filled first, and grows only if the file does meanwhile.
    std::error_code erro;
    const auto tamanhoPrevisto = std::filesystem::file_size(nome, erro);
    std::size_t capacidade = erro ? 64 * 1024 : static_cast<std::size_t>(tamanhoPrevisto) + 1;
    std::unique_ptr<char[]> dados(new char[capacidade]);
    std::size_t lidos = 0;
    for (;;) {
        if (lidos == capacidade) {
            std::unique_ptr<char[]> maior(new char[capacidade * 2]);
            std::memcpy(maior.get(), dados.get(), lidos);
            dados = std::move(maior);
            capacidade *= 2;
        }
        arquivo.read(dados.get() + lidos, static_cast<std::streamsize>(capacidade - lidos));
        lidos += static_cast<std::size_t>(arquivo.gcount());
        if (!arquivo) break;
    }
    std::string_view conteudo(dados.get(), lidos);
    if (arquivo.bad()) {
        // A read error: keep the complete lines only.
        const std::size_t ultimoFim = conteudo.rfind('\n');
        conteudo = conteudo.substr(0, ultimoFim == std::string_view::npos ? 0 : ultimoFim + 1);
    }
    return separarLinhas(conteudo);
}

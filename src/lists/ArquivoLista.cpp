#include "lists/ArquivoLista.h"

#include <fstream>

std::vector<std::string> separarLinhas(std::string_view conteudo) {
    const std::size_t ctrlZ = conteudo.find('\x1a');
    if (ctrlZ != std::string_view::npos) conteudo = conteudo.substr(0, ctrlZ);

    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    while (inicio < conteudo.size()) {
        const std::size_t fim = conteudo.find('\n', inicio);
        if (fim == std::string_view::npos) {
            linhas.emplace_back(conteudo.substr(inicio));  // a last line with no line end
            break;
        }
        std::size_t tamanho = fim - inicio;
        if (tamanho > 0 && conteudo[fim - 1] == '\r') --tamanho;
        linhas.emplace_back(conteudo.substr(inicio, tamanho));
        inicio = fim + 1;
    }
    return linhas;
}

std::vector<std::string> lerLista(const char* nome) {
    std::ifstream arquivo(nome, std::ios::binary);
    if (!arquivo.is_open()) return {};

    std::string conteudo;
    char bloco[64 * 1024];
    while (arquivo.read(bloco, sizeof bloco) || arquivo.gcount() > 0) {
        conteudo.append(bloco, static_cast<std::size_t>(arquivo.gcount()));
        if (arquivo.eof()) break;
    }
    if (arquivo.bad()) {
        // A read error: keep the complete lines only.
        const std::size_t ultimoFim = conteudo.rfind('\n');
        conteudo.erase(ultimoFim == std::string::npos ? 0 : ultimoFim + 1);
    }
    return separarLinhas(conteudo);
}

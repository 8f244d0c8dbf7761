#include "lists/ArquivoLista.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

Lista::Lista(std::string texto) : texto_(std::move(texto)) {
    const std::size_t ctrlZ = texto_.find('\x1a');
    if (ctrlZ != std::string::npos) texto_.resize(ctrlZ);

    const char* const comeco = texto_.data();
    const char* const final = comeco + texto_.size();
    for (const char* p = comeco; p < final;) {
        const char* fim = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(final - p)));
        if (fim == nullptr) {
            inicios_.push_back(texto_.size() + 1);  // a last line with no line end
            break;
        }
        inicios_.push_back(static_cast<std::size_t>(fim - comeco) + 1);
        p = fim + 1;
    }
}

std::string_view Lista::operator[](std::size_t i) const {
    const std::size_t inicio = inicios_[i];
    std::size_t fim = inicios_[i + 1] - 1;  // where its line end is, or the end of the text
    if (fim < texto_.size() && fim > inicio && texto_[fim - 1] == '\r') --fim;
    return std::string_view(texto_).substr(inicio, fim - inicio);
}

Lista lerLista(const char* nome) {
    std::ifstream arquivo(nome, std::ios::binary);
    if (!arquivo.is_open()) return {};

    // The whole file in one read when its size is known (one byte more, to
    // see its end); the buffer grows only if the file does meanwhile.
    std::error_code erro;
    const auto previsto = std::filesystem::file_size(nome, erro);
    std::string texto(erro ? 0 : static_cast<std::size_t>(previsto) + 1, '\0');
    std::size_t lidos = 0;
    for (;;) {
        if (lidos == texto.size()) texto.resize(std::max<std::size_t>(64 * 1024, texto.size() * 2));
        arquivo.read(&texto[lidos], static_cast<std::streamsize>(texto.size() - lidos));
        lidos += static_cast<std::size_t>(arquivo.gcount());
        if (!arquivo) break;
    }
    texto.resize(lidos);
    if (arquivo.bad()) {
        // A read error: keep the complete lines only.
        const std::size_t ultimoFim = texto.rfind('\n');
        texto.resize(ultimoFim == std::string::npos ? 0 : ultimoFim + 1);
    }
    return Lista(std::move(texto));
}

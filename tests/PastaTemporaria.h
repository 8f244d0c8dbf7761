#ifndef FORCA_TESTES_PASTATEMPORARIA_H
#define FORCA_TESTES_PASTATEMPORARIA_H

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

// The whole of a file, byte for byte; empty if it cannot be read.
inline std::string lerArquivo(const std::filesystem::path& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A fresh folder that a test works in; removed with everything in it.
class PastaTemporaria {
public:
    PastaTemporaria() {
        std::string modelo = (std::filesystem::temp_directory_path() / "forca-XXXXXX").string();
        caminho_ = ::mkdtemp(modelo.data());
    }
    ~PastaTemporaria() {
        std::error_code erro;
        std::filesystem::remove_all(caminho_, erro);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::filesystem::path& caminho() const { return caminho_; }

    void escrever(const std::string& nome, const std::string& conteudo) const {
        std::ofstream(caminho_ / nome, std::ios::binary) << conteudo;
    }
    // The whole of a file in the folder (`nome` may hold subfolders).
    std::string ler(const std::filesystem::path& nome) const { return lerArquivo(caminho_ / nome); }

private:
    std::filesystem::path caminho_;
};

// Makes a folder the current one for as long as it lives.
class DentroDaPasta {
public:
    explicit DentroDaPasta(const std::filesystem::path& pasta) : anterior_(std::filesystem::current_path()) {
        std::filesystem::current_path(pasta);
    }
    ~DentroDaPasta() { std::filesystem::current_path(anterior_); }
    DentroDaPasta(const DentroDaPasta&) = delete;
    DentroDaPasta& operator=(const DentroDaPasta&) = delete;

private:
    std::filesystem::path anterior_;
};

#endif

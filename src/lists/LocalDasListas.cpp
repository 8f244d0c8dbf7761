#include "lists/LocalDasListas.h"

#include "console/Console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct Locais {
    std::optional<std::string> palavras;
    std::optional<std::string> frases;
    fs::path pastaDeDados;
};

Locais& locais() {
    static Locais l;
    return l;
}

}  // namespace

void definirLocaisDasListas(std::optional<std::string> palavras, std::optional<std::string> frases,
                            const char* argv0) {
    Locais& l = locais();
    l.palavras = std::move(palavras);
    l.frases = std::move(frases);
    l.pastaDeDados = pastaDeDadosDoPrograma(console::caminhoDoPrograma(argv0));
}

std::string arquivoDaLista(QualLista lista) {
    const Locais& l = locais();
    if (lista == QualLista::palavras) return escolherArquivoDaLista(l.palavras, "dicionario.txt", l.pastaDeDados).string();
    return escolherArquivoDaLista(l.frases, "frases.txt", l.pastaDeDados).string();
}

fs::path escolherArquivoDaLista(const std::optional<std::string>& dado, const char* nome,
                                const fs::path& pastaDeDados) {
    if (dado) return *dado;
    std::error_code erro;
    if (fs::exists(nome, erro)) return nome;
    if (!pastaDeDados.empty() && fs::exists(pastaDeDados / nome, erro)) return pastaDeDados / nome;
    return nome;
}

fs::path pastaDeDadosDoPrograma(const fs::path& executavel) {
    const fs::path pasta = executavel.parent_path();
    if (executavel.empty() || pasta.empty()) return {};
#ifdef _WIN32
    return pasta;
#else
    const fs::path nome = pasta.filename();
    if (nome == "bin" || nome == "games") return pasta.parent_path() / "share" / "forca";
    return {};
#endif
}

std::optional<std::string> motivoDeNaoLer(const std::string& arquivo) {
    std::error_code erro;
    const fs::file_status estado = fs::status(arquivo, erro);
    if (!fs::exists(estado)) return std::string(std::strerror(ENOENT));
    if (fs::is_directory(estado)) return std::string(std::strerror(EISDIR));
    // A pipe or a device is not opened here: what is read from it once would
    // be lost to the game (a list given as <(comando), say).
    if (!fs::is_regular_file(estado)) return std::nullopt;
    errno = 0;
    std::FILE* f = std::fopen(arquivo.c_str(), "rb");
    if (f == nullptr) return std::string(std::strerror(errno != 0 ? errno : ENOENT));
    std::fclose(f);
    return std::nullopt;
}

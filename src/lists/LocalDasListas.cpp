#include "lists/LocalDasListas.h"

#include "console/Console.h"
#include "errors/MotivoDoSistema.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Locais {
    std::optional<std::string> palavras;
    std::optional<std::string> frases;
    fs::path pastaDeDados;
    // The lists read once, at the start, for the whole run.
    std::shared_ptr<const Lista> palavrasGuardadas;
    std::shared_ptr<const Lista> frasesGuardadas;
};

Locais& locais() {
    static Locais l;
    return l;
}

}  // namespace

const char* const naoEArquivoDeTexto = "n\xE3o \xE9 um arquivo de texto";

namespace {

// Checks the list's file and, if it is no regular file, reads it into
// `guardada`; returns why the game cannot start, if it cannot.
std::optional<std::string> prepararLista(const std::optional<std::string>& dado, const std::string& arquivo,
                                         TipoDeLista tipo, std::shared_ptr<const Lista>& guardada) {
    guardada.reset();
    if (dado) {
        if (const std::optional<std::string> motivo = motivoDeNaoLer(*dado)) return *dado + ": " + *motivo;
    }
    std::error_code erro;
    if (!fs::is_fifo(fs::status(arquivo, erro))) return std::nullopt;
    std::optional<Lista> lista = lerListaAte(arquivo.c_str(), limiteDeListaGuardada, tipo);
    if (!lista) return arquivo + ": lista grande demais (mais de 64 MiB)";
    guardada = std::make_shared<const Lista>(std::move(*lista));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> definirLocaisDasListas(std::optional<std::string> palavras,
                                                  std::optional<std::string> frases, const char* argv0,
                                                  bool precisaDePalavras) {
    Locais& l = locais();
    l.palavras = std::move(palavras);
    l.frases = std::move(frases);
    l.pastaDeDados = pastaDeDadosDoPrograma(console::caminhoDoPrograma(argv0));
    if (auto motivo = prepararLista(l.palavras, arquivoDaLista(QualLista::palavras), TipoDeLista::palavras,
                                    l.palavrasGuardadas))
        return motivo;
    // With no word list anywhere there is no game: said at once, not after the banner.
    if (!l.palavras && precisaDePalavras) {
        std::error_code erro;
        if (auto motivo = listaNaoEncontrada("dicionario.txt", fs::current_path(erro), l.pastaDeDados)) return motivo;
    }
    return prepararLista(l.frases, arquivoDaLista(QualLista::frases), TipoDeLista::frases, l.frasesGuardadas);
}

std::shared_ptr<const Lista> listaDoJogo(QualLista lista) {
    const Locais& l = locais();
    const std::shared_ptr<const Lista>& guardada =
        lista == QualLista::palavras ? l.palavrasGuardadas : l.frasesGuardadas;
    if (guardada) return guardada;
    return std::make_shared<const Lista>(lerLista(
        arquivoDaLista(lista).c_str(), lista == QualLista::palavras ? TipoDeLista::palavras : TipoDeLista::frases));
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

std::optional<std::string> listaNaoEncontrada(const char* nome, const fs::path& pastaAtual,
                                              const fs::path& pastaDeDados) {
    std::error_code erro;
    const auto existe = [&](const fs::path& p) { return fs::exists(fs::symlink_status(p, erro)); };
    if (existe(pastaAtual / nome) || (!pastaDeDados.empty() && existe(pastaDeDados / nome))) return std::nullopt;
    std::string motivo = std::string("Nenhuma palavra foi encontrada: ") + nome + " n\xE3o est\xE1 na pasta atual (" +
                         pastaAtual.string() + ")";
    if (pastaDeDados.empty()) return motivo + ", e este programa n\xE3o tem pasta de dados instalada";
    return motivo + " nem na pasta de dados (" + pastaDeDados.string() + ")";
}

#ifndef FORCA_PASTA_DO_PROGRAMA
#define FORCA_PASTA_DO_PROGRAMA "bin"
#endif
#ifndef FORCA_PASTA_DOS_DADOS
#define FORCA_PASTA_DOS_DADOS "share/games/forca"
#endif

fs::path pastaDeDadosDoPrograma(const fs::path& executavel) {
#ifdef _WIN32
    return executavel.parent_path();
#else
    fs::path instalada = pastaDeDadosDaInstalacao(executavel, FORCA_PASTA_DO_PROGRAMA, FORCA_PASTA_DOS_DADOS);
    if (!instalada.empty()) return instalada;
    return pastaDeDadosAoLado(executavel);
#endif
}

fs::path pastaDeDadosAoLado(const fs::path& executavel) {
    const fs::path pasta = executavel.parent_path();
    if (executavel.empty() || pasta.empty()) return {};
    std::error_code erro;
    fs::path dados = pasta / "data";
    if (!fs::is_directory(dados, erro)) return {};
    return dados;
}

fs::path pastaDeDadosDaInstalacao(const fs::path& executavel, const fs::path& pastaDoPrograma,
                                  const fs::path& pastaDosDados) {
    fs::path pasta = executavel.parent_path();
    if (executavel.empty() || pasta.empty()) return {};
    if (pastaDosDados.is_absolute()) return pastaDosDados;
    // The program's folder, component by component from the end, against
    // pastaDoPrograma's.
    std::vector<fs::path> componentes(pastaDoPrograma.begin(), pastaDoPrograma.end());
    fs::path prefixo = pasta;
    bool instalado = !componentes.empty() && !pastaDoPrograma.is_absolute();
    for (auto c = componentes.rbegin(); instalado && c != componentes.rend(); ++c) {
        if (prefixo.filename() != *c || !prefixo.has_parent_path()) instalado = false;
        else prefixo = prefixo.parent_path();
    }
    if (!instalado) {
        if (pasta.filename() != "bin" && pasta.filename() != "games") return {};
        prefixo = pasta.parent_path();
    }
    return prefixo / pastaDosDados;
}

std::optional<std::string> motivoDeNaoLer(const std::string& arquivo) {
    std::error_code erro;
    const fs::file_status estado = fs::status(arquivo, erro);
    // Not there, or not to be reached: a part of the path that is no folder,
    // a loop of links, a name too long, a folder the player may not enter.
    if (erro || !fs::exists(estado)) return motivoDoSistema(erro ? erro.value() : ENOENT);
    // A pipe is not opened here: what is read from it once would be lost to
    // the game (a list given as <(comando), say).
    if (fs::is_fifo(estado)) return std::nullopt;
    // A device may never end (/dev/zero), or be the terminal itself.
    if (!fs::is_regular_file(estado)) return std::string(naoEArquivoDeTexto);
    errno = 0;
    std::FILE* f = std::fopen(arquivo.c_str(), "rb");
    if (f == nullptr) return motivoDoSistema(errno != 0 ? errno : ENOENT);
    std::fclose(f);
    return std::nullopt;
}

// A list file of arbitrary bytes: the entries must be exactly the file's
// lines that are not blank, up to the first Ctrl-Z, with the CR of a CR LF
// dropped and a UTF-8 byte order mark at the start left out. Read as a word
// list, the lines that start with '#' (after blanks) and those with no letter
// are left out too, and each word has the theme of the last theme line
// before it.

#include "lists/ArquivoLista.h"
#include "text/Letras.h"

#include "Verificar.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> entradas(const Lista& lista) {
    std::vector<std::string> linhas;
    for (std::size_t i = 0; i < lista.size(); ++i) linhas.emplace_back(lista[i]);
    return linhas;
}

// Whether a line, without its line end, holds nothing but blanks and tabs.
bool emBranco(std::string_view linha) { return linha.find_first_not_of(" \t") == std::string_view::npos; }

// The file's text up to its Ctrl-Z, without a byte order mark at the start.
std::string_view conteudoDe(std::string_view entrada) {
    std::string_view conteudo = entrada.substr(0, entrada.find('\x1a'));
    if (conteudo.substr(0, 3) == "\xEF\xBB\xBF") conteudo.remove_prefix(3);
    return conteudo;
}

// The file's lines, each without its line end (the CR of a CR LF dropped).
std::vector<std::string_view> linhasDe(std::string_view conteudo) {
    std::vector<std::string_view> linhas;
    std::size_t pos = 0;
    while (pos < conteudo.size()) {
        const std::size_t fim = conteudo.find('\n', pos);
        std::string_view linha = conteudo.substr(pos, fim == std::string_view::npos ? std::string_view::npos : fim - pos);
        if (fim != std::string_view::npos && !linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
        pos = fim == std::string_view::npos ? conteudo.size() : fim + 1;
        linhas.push_back(linha);
    }
    return linhas;
}

// A word list read the plain way: each word with its theme's name, "" for none.
std::vector<std::pair<std::string, std::string>> palavrasComTema(std::string_view conteudo) {
    std::vector<std::pair<std::string, std::string>> palavras;
    std::vector<std::string> nomes;  // first spellings
    std::string tema;
    for (const std::string_view linha : linhasDe(conteudo)) {
        const std::size_t primeiro = linha.find_first_not_of(" \t");
        if (primeiro == std::string_view::npos) continue;
        if (linha[primeiro] != '#') {
            if (contarLetras(linha) > 0) palavras.emplace_back(std::string(linha), tema);
            continue;
        }
        // "#", blanks, "tema" in any case, blanks, ":", the name.
        std::string_view resto = linha.substr(primeiro + 1);
        const auto semBrancos = [](std::string_view t) { return t.substr(std::min(t.size(), t.find_first_not_of(" \t"))); };
        resto = semBrancos(resto);
        if (resto.size() < 4) continue;
        std::string palavra(resto.substr(0, 4));
        for (char& c : palavra) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (palavra != "tema") continue;
        resto = semBrancos(resto.substr(4));
        if (resto.empty() || resto[0] != ':') continue;
        resto.remove_prefix(1);
        const std::size_t inicio = resto.find_first_not_of(" \t\r");
        const std::size_t fim = resto.find_last_not_of(" \t\r");
        const std::string nome = inicio == std::string_view::npos ? "" : std::string(resto.substr(inicio, fim - inicio + 1));
        // Names equal but for case and accents are the first one's theme.
        const auto igual = std::find_if(nomes.begin(), nomes.end(),
                                        [&](const std::string& n) { return dobrarNome(n) == dobrarNome(nome); });
        if (nome.empty()) tema.clear();
        else if (igual != nomes.end()) tema = *igual;
        else nomes.push_back(tema = nome);
    }
    return palavras;
}

void verificarPalavras(std::string_view entrada) {
    const Lista lista{std::string(entrada), TipoDeLista::palavras};
    const auto esperado = palavrasComTema(conteudoDe(entrada));
    verificar(lista.size() == esperado.size(), "the word list has other words than its lines");
    std::size_t semTema = 0;
    std::vector<std::size_t> porTema(lista.temas().size());
    for (std::size_t i = 0; i < lista.size(); ++i) {
        verificar(lista[i] == esperado[i].first, "a word differs from its line");
        const std::size_t tema = lista.temaDe(i);
        verificar((tema == Lista::semTema ? std::string() : lista.temas()[tema].nome) == esperado[i].second,
                  "a word has another theme than its lines say");
        if (tema == Lista::semTema) ++semTema;
        else ++porTema[tema];
    }
    verificar(lista.semTemaPalavras() == semTema, "the count of words without a theme is wrong");
    for (std::size_t t = 0; t < porTema.size(); ++t)
        verificar(lista.temas()[t].palavras == porTema[t], "a theme's count of words is wrong");
}

void verificarLinhas(std::string_view entrada, const std::vector<std::string>& linhas) {
    const std::string_view conteudo = conteudoDe(entrada);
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
    verificarPalavras(entrada);
    return 0;
}

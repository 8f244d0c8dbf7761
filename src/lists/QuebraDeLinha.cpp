#include "lists/QuebraDeLinha.h"

#include "text/Codificacao.h"
#include "text/Largura.h"

#include <cstddef>

namespace {

constexpr int paradaDeTabulacao = 8;

// Where each character of `linha` starts, and the column after it.
struct Caractere {
    std::size_t inicio;
    int colunaDepois;
};

std::vector<Caractere> caracteres(std::string_view linha) {
    std::vector<Caractere> lidos;
    int coluna = 0;
    std::size_t i = 0;
    while (i < linha.size()) {
        const std::size_t inicio = i;
        const char32_t c = text::lerComoMostrado(linha, i);
        coluna = c == '\t' ? (coluna / paradaDeTabulacao + 1) * paradaDeTabulacao : coluna + text::larguraDoCaractere(c);
        lidos.push_back({inicio, coluna});
    }
    return lidos;
}

}  // namespace

std::vector<std::string> quebrarNosBrancos(std::string_view linha, int colunas) {
    std::vector<std::string> linhas;
    while (colunas > 0 && text::larguraNaTela(linha) > colunas) {
        // The last blank with the text before it no wider than the window;
        // not the first character, which would leave an empty line.
        std::size_t quebra = 0;
        int antes = 0;  // the columns before the character
        for (const Caractere& c : caracteres(linha)) {
            // Past the edge, only the first blank will do: a word wider than
            // the window has a line of its own.
            if (antes > colunas && quebra > 0) break;
            if (c.inicio > 0 && linha[c.inicio] == ' ') {
                quebra = c.inicio;
                if (antes > colunas) break;
            }
            antes = c.colunaDepois;
        }
        if (quebra == 0) break;
        linhas.emplace_back(linha.substr(0, quebra));
        linha.remove_prefix(quebra);
    }
    linhas.emplace_back(linha);
    return linhas;
}

std::vector<std::string> quebrarPalavra(std::string_view linha, int colunas) {
    std::vector<std::string> linhas;
    while (colunas > 0 && text::larguraNaTela(linha) > colunas) {
        std::size_t fim = 0;       // where the line ends
        std::size_t seguinte = 0;  // where the next one starts
        std::size_t borda = 0;     // the edge: the first character that does not fit
        int antes = 0;  // the columns before the character
        const std::vector<Caractere> lidos = caracteres(linha);
        for (const Caractere& c : lidos) {
            const std::size_t depois = c.inicio + 1;  // blanks and hyphens are one byte
            // A blank is the break itself: the text before it must fit.
            if (linha[c.inicio] == ' ' && c.inicio > 0 && antes <= colunas) {
                fim = c.inicio;
                seguinte = depois;
            }
            if (c.colunaDepois > colunas) {
                borda = c.inicio;
                break;
            }
            if (linha[c.inicio] == '-') fim = seguinte = depois;
            antes = c.colunaDepois;
        }
        // A window narrower than one character: that character alone, whole.
        if (fim == 0) fim = seguinte = borda > 0 ? borda : lidos.size() > 1 ? lidos[1].inicio : linha.size();
        linhas.emplace_back(linha.substr(0, fim));
        linha.remove_prefix(seguinte);
    }
    if (!linha.empty() || linhas.empty()) linhas.emplace_back(linha);  // a last wide character leaves nothing
    return linhas;
}

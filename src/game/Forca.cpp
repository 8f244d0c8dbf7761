#include "game/Forca.h"

#include "text/Largura.h"

#include <algorithm>
#include <utility>

namespace forca {

namespace {

// The figure in full, one template character per cell: '+' and '.' are the
// beam's corners, '^' the foot of the post. Each part of the body appears
// at its miss.
constexpr const char* modelo[alturaDaForca] = {
    "  +-------.",
    "  |       |",
    "  |       O",
    "  |      /|\\",
    "  |       |",
    "  |      / \\",
    "--^--",
};

// The miss that brings each cell of the body (0: part of the gallows).
int missDaCelula(int linha, int coluna) {
    if (linha == 2 && coluna == 10) return 1;                      // head
    if ((linha == 3 || linha == 4) && coluna == 10) return 2;      // body
    if (linha == 3 && coluna == 9) return 3;                       // one arm
    if (linha == 3 && coluna == 11) return 4;                      // the other arm
    if (linha == 5 && coluna == 9) return 5;                       // one leg
    if (linha == 5 && coluna == 11) return 6;                      // the other leg
    return 0;
}

constexpr int partes = 6;
constexpr const char* cabecaPerdida = "(x x)";
constexpr int colunaDaCabeca = 10;

std::string emUnicode(char c) {
    switch (c) {
        case '+': return "\u250C";   // ┌
        case '.': return "\u2510";   // ┐
        case '-': return "\u2500";   // ─
        case '|': return "\u2502";   // │
        case '^': return "\u2534";   // ┴
        case '/': return "\u2571";   // ╱
        case '\\': return "\u2572";  // ╲
        default: return std::string(1, c);
    }
}

std::string emAscii(char c) { return std::string(1, c == '.' || c == '^' ? '+' : c); }

void tirarBrancosDoFim(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

std::vector<std::string> desenharForca(int erros, Desfecho desfecho, bool unicode) {
    const int mostradas = desfecho == Desfecho::perdeu ? partes : std::clamp(erros, 0, partes);
    std::vector<std::string> linhas;
    for (int linha = 0; linha < alturaDaForca; ++linha) {
        std::string celulas = modelo[linha];
        for (std::size_t coluna = 0; coluna < celulas.size(); ++coluna)
            if (missDaCelula(linha, static_cast<int>(coluna)) > mostradas) celulas[coluna] = ' ';
        if (linha == 2 && desfecho == Desfecho::perdeu) celulas.replace(colunaDaCabeca - 2, 5, cabecaPerdida);
        std::string saida;
        tirarBrancosDoFim(celulas);
        for (const char c : celulas) saida += unicode ? emUnicode(c) : emAscii(c);
        linhas.push_back(saida);
    }
    return linhas;
}

std::vector<std::string> comporComForca(std::vector<LinhaDeTexto> linhas, std::size_t ancora,
                                        const std::vector<std::string>& forca, console::TamanhoDaTela tela) {
    std::vector<std::string> textos;
    std::vector<bool> so;
    for (auto& linha : linhas) {
        textos.push_back(std::move(linha.texto));
        so.push_back(linha.so);
    }
    const int colunas = tela.colunas > 0 ? tela.colunas : 80;
    const int linhasDaTela = tela.linhas > 0 ? tela.linhas : 24;
    if (colunas < colunaDaForca + larguraDaForca + 1) return textos;
    // A line of more bytes than four to a cell of the window cannot leave
    // room for the figure; it is not measured.
    const auto celulas = static_cast<std::size_t>(colunas) * static_cast<std::size_t>(linhasDaTela);
    for (const auto& texto : textos)
        if (texto.size() > 4 * celulas) return textos;

    // A line that wraps in the window, or whose text reaches past column
    // 53, keeps the figure off its rows.
    std::vector<int> larguras;
    for (const auto& texto : textos) larguras.push_back(text::larguraNaTela(texto));
    const auto larga = [&](std::size_t i) { return larguras[i] > larguraDoTextoAoLado; };

    // The figure's first line: the first from `ancora` on whose following
    // lines, up to the figure's height or the first marked line, are all
    // narrow.
    std::size_t inicio = std::min(ancora, textos.size());
    for (std::size_t i = inicio; i < textos.size() && i < inicio + alturaDaForca && !so[i]; ++i)
        if (larga(i)) inicio = i + 1;

    // The first marked line within its height moves down just below it.
    std::size_t fim = inicio;
    while (fim < textos.size() && fim < inicio + alturaDaForca && !so[fim]) ++fim;
    const std::size_t vazias = inicio + alturaDaForca - fim;
    std::vector<int> largurasFinais(larguras.begin(), larguras.begin() + static_cast<std::ptrdiff_t>(fim));
    largurasFinais.insert(largurasFinais.end(), vazias, 0);
    largurasFinais.insert(largurasFinais.end(), larguras.begin() + static_cast<std::ptrdiff_t>(fim), larguras.end());

    int linhasUsadas = 0;
    for (const int largura : largurasFinais) linhasUsadas += std::max(1, (largura + colunas - 1) / colunas);
    if (linhasUsadas > linhasDaTela) return textos;

    textos.insert(textos.begin() + static_cast<std::ptrdiff_t>(fim), vazias, std::string());
    for (int k = 0; k < alturaDaForca && k < static_cast<int>(forca.size()); ++k) {
        const std::size_t i = inicio + static_cast<std::size_t>(k);
        if (forca[static_cast<std::size_t>(k)].empty()) continue;
        std::string& texto = textos[i];
        const int largura = i < fim ? larguras[i] : 0;
        texto.append(static_cast<std::size_t>(colunaDaForca - largura), ' ');
        texto += forca[static_cast<std::size_t>(k)];
    }
    return textos;
}

}  // namespace forca

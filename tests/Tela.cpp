/*
 * Replays bytes a terminal program wrote onto a grid of cells, one UTF-8 character per cell, so
 * tests can read back what was shown. aplicar walks the bytes and sends printable characters to
 * escrever, line ends to novaLinha and CSI sequences to sequenciaCsi, which passes those starting
 * with ? on to modoPrivado; OSC strings are skipped. There are two grids: celulas_ is the one
 * shown and outra_ the one hidden. The cursor x_, y_ always refers to the shown grid. The text
 * readers join cells and drop trailing blanks.
 */
#include "Tela.h"

#include <algorithm>
#include <cstdlib>

Tela::Tela(int colunas, int linhas) : colunas_(colunas), linhas_(linhas) {
    limpar();
    // outra_ starts as a blank grid of the same size, so the first swap to the alternate screen
    // finds rows and columns to write in.
    outra_ = celulas_;
}

void Tela::limpar() {
    // Each cell holds one character as a string, and a blank cell is a single space; that is what
    // the text readers strip from row ends.
    celulas_.assign(static_cast<std::size_t>(linhas_), std::vector<std::string>(static_cast<std::size_t>(colunas_), " "));
}

void Tela::novaLinha() {
    // Past the last row the screen scrolls: the top row is dropped, a blank row is added at the
    // bottom, and the cursor stays on the bottom row.
    if (++y_ >= linhas_) {
        celulas_.erase(celulas_.begin());
        celulas_.emplace_back(static_cast<std::size_t>(colunas_), " ");
        y_ = linhas_ - 1;
    }
}

void Tela::escrever(std::string celula) {
    // Wrapping is deferred. After the last column is written, x_ equals colunas_, and only the
    // next character moves down a line.
    if (x_ >= colunas_) {
        x_ = 0;
        novaLinha();
    }
    celulas_[y_][x_++] = std::move(celula);
}

void Tela::sequenciaCsi(std::string_view parametros, char final) {
    std::vector<int> n;
    if (!parametros.empty() && parametros[0] == '?') return modoPrivado(parametros.substr(1), final);
    std::size_t i = 0;
    // The loop runs at least once, so n is never empty: "" gives {0}, and "5;10" gives {5,10},
    // which makes H put the cursor on row 4, column 9.
    while (i <= parametros.size()) {
        const std::size_t fim = std::min(parametros.find(';', i), parametros.size());
        n.push_back(std::atoi(std::string(parametros.substr(i, fim - i)).c_str()));
        i = fim + 1;
    }
    // A zero or missing parameter takes the default, so "0;0H" goes to the top left like "H".
    const auto param = [&](std::size_t k, int padrao) { return k < n.size() && n[k] > 0 ? n[k] : padrao; };
    if (final == 'H' || final == 'f') {
        y_ = std::clamp(param(0, 1) - 1, 0, linhas_ - 1);
        x_ = std::clamp(param(1, 1) - 1, 0, colunas_ - 1);
    } else if (final == 'J' && (n[0] == 2 || n[0] == 3)) {
        limpar();
    } else if (final == 'J' && n[0] == 0) {
        std::fill(celulas_[y_].begin() + x_, celulas_[y_].end(), " ");
        for (int y = y_ + 1; y < linhas_; ++y) std::fill(celulas_[y].begin(), celulas_[y].end(), " ");
    } else if (final == 'K') {
        // x_ may equal colunas_ after a deferred wrap, hence the cap before erasing to the row's
        // end.
        std::fill(celulas_[y_].begin() + std::min(x_, colunas_), celulas_[y_].end(), " ");
    }
}

// Mode 1049: the alternate screen, entered with the cursor saved and the
// screen cleared, left with the cursor back where it was on the other.
void Tela::modoPrivado(std::string_view parametros, char final) {
    if (parametros != "1049" || (final != 'h' && final != 'l')) return;
    const bool entrar = final == 'h';
    // Entering again only clears the screen and keeps the cursor saved the first time; leaving
    // again changes nothing.
    if (entrar == naAlternativa_) {
        if (entrar) limpar();
        return;
    }
    if (entrar) {
        xSalvo_ = x_;
        ySalvo_ = y_;
    }
    // After the swap the screen just left sits in outra_, which textoDaAlternativa reads once the
    // alternate screen is gone.
    std::swap(celulas_, outra_);
    naAlternativa_ = entrar;
    if (entrar) {
        limpar();
    } else {
        x_ = xSalvo_;
        y_ = ySalvo_;
    }
}

void Tela::aplicar(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            std::size_t j = i + 2;
            while (j < bytes.size() && (bytes[j] < 0x40 || bytes[j] > 0x7e)) ++j;
            // A CSI whose final byte has not arrived ends the replay; its bytes are not kept for a
            // later call.
            if (j >= bytes.size()) return;
            sequenciaCsi(bytes.substr(i + 2, j - i - 2), bytes[j]);
            i = j + 1;
        } else if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == ']') {
            std::size_t j = i + 2;
            while (j < bytes.size() && bytes[j] != '\x07' && !(bytes[j] == '\x1b' && j + 1 < bytes.size() && bytes[j + 1] == '\\')) ++j;
            i = j + (j < bytes.size() && bytes[j] == '\x1b' ? 2 : 1);
        } else if (b == '\r') {
            x_ = 0;
            ++i;
        } else if (b == '\n') {
            novaLinha();
            ++i;
        } else if (b == '\t') {
            // Tabs go to the next multiple of 8, held at the last column: x 3 goes to 8, and x 77
            // on an 80-column screen goes to 79.
            x_ = std::min((x_ / 8 + 1) * 8, colunas_ - 1);
            ++i;
        } else if (b == '\b') {
            x_ = std::max(x_ - 1, 0);
            ++i;
        } else if (b < 0x20 || b == 0x7f) {
            ++i;  // other controls show nothing
        } else {
            // The lead byte alone sets the length; a sequence cut at the end of the bytes is kept
            // as far as it goes.
            std::size_t n = 1;
            if (b >= 0xF0) n = 4;
            else if (b >= 0xE0) n = 3;
            else if (b >= 0xC0) n = 2;
            escrever(std::string(bytes.substr(i, n)));
            i += n;
        }
    }
}

std::string Tela::linha(int y) const {
    std::string resultado;
    for (const auto& c : celulas_[y]) resultado += c;
    // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row
    // is erased.
    resultado.erase(resultado.find_last_not_of(' ') + 1);
    return resultado;
}

std::string Tela::juntar(const Celulas& celulas, std::size_t colunas) {
    std::string resultado;
    for (const auto& fila : celulas) {
        std::string linha;
        for (std::size_t x = 0; x < fila.size() && x < colunas; ++x) linha += fila[x];
        linha.erase(linha.find_last_not_of(' ') + 1);
        resultado += linha + "\n";
    }
    // Dropping trailing line ends is what drops trailing blank rows.
    resultado.erase(resultado.find_last_not_of('\n') + 1);
    return resultado;
}

std::string Tela::texto() const { return juntar(celulas_); }

std::string Tela::textoAntesDaColuna(int x) const { return juntar(celulas_, static_cast<std::size_t>(x)); }

std::string Tela::regiao(int x, int y, int largura, int altura) const {
    std::string resultado;
    // Rows and columns past the screen's edge are left out rather than read.
    for (int fila = y; fila < y + altura && fila < linhas_; ++fila) {
        std::string linha;
        for (int coluna = x; coluna < x + largura && coluna < colunas_; ++coluna) linha += celulas_[fila][coluna];
        linha.erase(linha.find_last_not_of(' ') + 1);
        if (fila > y) resultado += '\n';
        resultado += linha;
    }
    return resultado;
}

std::string Tela::textoDaAlternativa() const { return juntar(naAlternativa_ ? celulas_ : outra_); }

#ifndef FORCA_TESTES_TELA_H
#define FORCA_TESTES_TELA_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A small terminal screen: replays what a program wrote (text in UTF-8, line
// ends, tabs, cursor moves, clears, and the alternate screen of xterm's mode
// 1049) and tells what is shown where.
class Tela {
public:
    Tela(int colunas, int linhas);

    void aplicar(std::string_view bytes);

    // Row `y` (0-based), trailing blanks removed.
    std::string linha(int y) const;
    // The cell at column x, row y, as UTF-8.
    const std::string& celula(int x, int y) const { return celulas_[y][x]; }
    // Every row, joined with line ends, trailing blank rows removed.
    std::string texto() const;
    // The same, of the columns left of column `x` only.
    std::string textoAntesDaColuna(int x) const;
    // The rows `y` to `y + altura - 1` of the columns `x` to `x + largura - 1`,
    // each with its trailing blanks removed, joined with line ends.
    std::string regiao(int x, int y, int largura, int altura) const;

    // Whether the alternate screen is the one shown.
    bool naAlternativa() const { return naAlternativa_; }
    // The alternate screen as it stood when last shown, as texto() gives it.
    std::string textoDaAlternativa() const;

private:
    void escrever(std::string celula);
    void novaLinha();
    void limpar();
    void sequenciaCsi(std::string_view parametros, char final);
    void modoPrivado(std::string_view parametros, char final);
    static std::string juntar(const std::vector<std::vector<std::string>>& celulas, std::size_t colunas = SIZE_MAX);

    using Celulas = std::vector<std::vector<std::string>>;
    int colunas_, linhas_;
    int x_ = 0, y_ = 0;
    Celulas celulas_;          // the screen shown
    Celulas outra_;            // the one not shown
    bool naAlternativa_ = false;
    int xSalvo_ = 0, ySalvo_ = 0;
};

#endif

#ifndef FORCA_TESTES_TELA_H
#define FORCA_TESTES_TELA_H

#include <string>
#include <string_view>
#include <vector>

// A small terminal screen: replays what a program wrote (text in UTF-8, line
// ends, tabs, cursor moves and clears) and tells what is shown where.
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

private:
    void escrever(std::string celula);
    void novaLinha();
    void limpar();
    void sequenciaCsi(std::string_view parametros, char final);

    int colunas_, linhas_;
    int x_ = 0, y_ = 0;
    std::vector<std::vector<std::string>> celulas_;
};

#endif

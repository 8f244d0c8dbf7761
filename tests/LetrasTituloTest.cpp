#include "menu/LetrasTitulo.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

struct Celula {
    int coluna, linha;
    bool cheia;
};

struct Desenho {
    std::vector<Celula> celulas;
    int lacunas = 0;
};

Desenho desenhar() {
    Desenho d;
    percorrerTitulo([&](int coluna, int linha, bool cheia) { d.celulas.push_back({coluna, linha, cheia}); },
                    [&] { ++d.lacunas; });
    return d;
}

TEST(Titulo, DesenhaSeiscentasEDezesseisCelulasNasColunasDe6a110) {
    const Desenho d = desenhar();
    EXPECT_EQ(d.celulas.size(), 616U);
    EXPECT_EQ(d.lacunas, 14);
    std::set<int> colunas;
    for (const Celula& c : d.celulas) {
        EXPECT_GE(c.linha, 7);
        EXPECT_LE(c.linha, 13);
        if (c.coluna == 6 || c.coluna == 110) {
            EXPECT_FALSE(c.cheia) << "column " << c.coluna;
        }
        colunas.insert(c.coluna);
    }
    EXPECT_EQ(*colunas.begin(), 6);
    EXPECT_EQ(*colunas.rbegin(), 110);
    EXPECT_EQ(colunas.count(86), 0U);
    EXPECT_EQ(colunas.size(), 88U);  // eight columns for each of the 11 glyphs
    for (const int lacuna : {38, 45, 62, 69}) EXPECT_EQ(colunas.count(lacuna), 0U) << lacuna;
}

TEST(Titulo, CadaLinhaDeUmaLetraVaiDaDireitaParaAEsquerda) {
    const Desenho d = desenhar();
    // The J's top row, 14: cells 13 down to 6, filled at 12, 11 and 10.
    const std::vector<bool> cheias = {false, true, true, true, false, false, false, false};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(d.celulas[k].coluna, 13 - k);
        EXPECT_EQ(d.celulas[k].linha, 7);
        EXPECT_EQ(d.celulas[k].cheia, cheias[k]) << k;
    }
    EXPECT_EQ(d.celulas[8].linha, 8);  // then the row below
    // The last glyph, A, ends at the bottom row's leftmost cell.
    EXPECT_EQ(d.celulas.back().coluna, 103);
    EXPECT_EQ(d.celulas.back().linha, 13);
}

}  // namespace

#include "menu/LetrasTitulo.h"

#include "TituloEstreito.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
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

Desenho desenhar(FormaDoTitulo forma = FormaDoTitulo::larga) {
    Desenho d;
    percorrerTitulo([&](int coluna, int linha, bool cheia) { d.celulas.push_back({coluna, linha, cheia}); },
                    [&] { ++d.lacunas; }, forma);
    return d;
}

// The banner's rows as text, '#' for a filled cell.
std::vector<std::string> imagem(const Desenho& d) {
    std::vector<std::string> linhas(7);
    for (const Celula& c : d.celulas) {
        std::string& linha = linhas[static_cast<std::size_t>(c.linha - 7)];
        if (linha.size() <= static_cast<std::size_t>(c.coluna)) linha.resize(static_cast<std::size_t>(c.coluna) + 1, ' ');
        if (c.cheia) linha[static_cast<std::size_t>(c.coluna)] = '#';
    }
    for (auto& linha : linhas) linha.erase(linha.find_last_not_of(' ') + 1);
    return linhas;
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

TEST(Titulo, AFormaEstreitaCabeEmOitentaColunas) {
    const Desenho d = desenhar(FormaDoTitulo::estreita);
    EXPECT_EQ(d.celulas.size(), 385U);  // 11 glyphs of 7 rows of 5 cells
    EXPECT_EQ(d.lacunas, 14);
    EXPECT_EQ(imagem(d), tituloEstreito);
    for (const Celula& c : d.celulas) {
        EXPECT_GE(c.coluna, 1);
        EXPECT_LE(c.coluna, 77);
    }
}

// Both forms take the large one's 616 cells of 4 ms: 2464 ms, with no pause
// of a cell far from another.
TEST(Titulo, AsDuasFormasDuramOMesmo) {
    for (const FormaDoTitulo forma : {FormaDoTitulo::larga, FormaDoTitulo::estreita}) {
        const std::vector<int> pausas = pausasDoTitulo(forma);
        EXPECT_EQ(pausas.size(), desenhar(forma).celulas.size());
        EXPECT_EQ(std::accumulate(pausas.begin(), pausas.end(), 0), 2464);
        const auto [menor, maior] = std::minmax_element(pausas.begin(), pausas.end());
        EXPECT_LE(*maior - *menor, 1);
    }
    EXPECT_EQ(pausasDoTitulo(FormaDoTitulo::larga), std::vector<int>(616, 4));
}

}  // namespace

// Words as people write them, played to the end in a pseudo-terminal: the
// words of a school lesson, from lists saved in Windows-1252 and in UTF-8.

#include "AjudaNaTela.h"
#include "PastaTemporaria.h"
#include "Pty.h"
#include "Tela.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

constexpr int colunas = 120;
constexpr int linhas = 30;
const std::string prompt = "Digite uma letra: ";
const std::string pausa = "Pressione qualquer tecla para continuar. . .";
const std::string tira = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct PalavraDaLicao {
    const char* nome;
    std::string lista;        // the bytes of dicionario.txt
    std::string letras;       // the guesses a player types, each with Enter; all hits
    int tamanho;              // as "A palavra tem N letras" says
    std::string inicio;       // the cells at the start, as the screen shows them
    std::string quaseCompleta;  // the cells before the last guess
    std::string palavra;      // as the win message shows it: in capitals
};

void PrintTo(const PalavraDaLicao& c, std::ostream* os) { *os << c.nome; }

// The strip, the used letters and the prompt under the cells, after `letras`.
std::string restoDoTabuleiro(const std::string& letras) {
    std::string strip;
    for (const char letra : tira) {
        const bool jogada = letras.find(static_cast<char>(letra - 'A' + 'a')) != std::string::npos;
        (strip += jogada ? '-' : letra) += ' ';
    }
    strip.pop_back();
    std::string usadas = "Letras usadas:";
    for (const char letra : letras) (usadas += ' ') += letra;
    return "\n\n\n" + strip + "\n\n" + usadas + "\n\nDigite uma letra:";
}

class PalavraDaLicaoTest : public ::testing::TestWithParam<PalavraDaLicao> {
protected:
    void SetUp() override { pasta.escrever("frases.txt", "Quem n\xE3o arrisca n\xE3o petisca.\n"); }

    void jogar(const std::string& teclas, const std::string& esperado) {
        const std::size_t antes = pty->saida().size();
        pty->digitar(teclas);
        ASSERT_TRUE(pty->esperar(esperado, guardaMs, antes)) << "after " << teclas << ":\n" << tela();
    }

    // The screen left of the hanged man.
    std::string tela() const {
        Tela t(colunas, linhas);
        t.aplicar(pty->saida());
        return semAAjuda(t.textoAntesDaColuna(55));
    }

    PastaTemporaria pasta;
    std::unique_ptr<Pty> pty;
};

TEST_P(PalavraDaLicaoTest, EGanhaComAsLetrasQueOJogadorDigita) {
    const PalavraDaLicao& c = GetParam();
    pasta.escrever("dicionario.txt", c.lista);
    pty = std::make_unique<Pty>(FORCA_RAPIDO, pasta.caminho(), colunas, linhas);
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    EXPECT_EQ(tela(), "\nA palavra tem " + std::to_string(c.tamanho) + " letras\n\n" + c.inicio + restoDoTabuleiro(""));

    for (std::size_t i = 0; i + 1 < c.letras.size(); ++i) {
        jogar(std::string(1, c.letras[i]) + "\n", prompt);
        EXPECT_EQ(tela().rfind("\nVoc\u00ea acertou uma letra!\n\n", 0), 0U) << tela();
    }
    EXPECT_EQ(tela(), "\nVoc\u00ea acertou uma letra!\n\n" + c.quaseCompleta +
                          restoDoTabuleiro(c.letras.substr(0, c.letras.size() - 1)));

    // The hanged man stands beside the win message, or below it when the
    // message reaches past column 53; the pause's prompt comes after him.
    jogar(std::string(1, c.letras.back()) + "\n", pausa);
    const std::string mensagem = "        PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: " + c.palavra;
    int largura = 0;
    for (const char byte : mensagem) largura += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    Tela t(colunas, linhas);
    t.aplicar(pty->saida());
    EXPECT_EQ(t.linha(2).substr(0, mensagem.size()), mensagem) << t.texto();
    EXPECT_EQ(t.linha(largura > 53 ? 10 : 9), pausa) << t.texto();
    jogar("x", "[  Sim  ]");
    pty->digitar("\x04");
    EXPECT_EQ(pty->esperarFim(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Acentos, PalavraDaLicaoTest,
    ::testing::Values(
        PalavraDaLicao{"MacaWindows1252", "MA\xC7\xC3\n", "mac", 4, "_ _ _ _", "M A _ \u00c3", "MA\u00c7\u00c3"},
        PalavraDaLicao{"MacaUtf8", "MA\xC3\x87\xC3\x83\n", "mac", 4, "_ _ _ _", "M A _ \u00c3", "MA\u00c7\u00c3"},
        PalavraDaLicao{"CoracaoWindows1252", "CORA\xC7\xC3O\n", "cora", 7, "_ _ _ _ _ _ _", "C O R _ \u00c7 _ O",
                       "CORA\u00c7\u00c3O"},
        PalavraDaLicao{"CoracaoUtf8", "CORA\xC3\x87\xC3\x83O\r\n", "cora", 7, "_ _ _ _ _ _ _", "C O R _ \u00c7 _ O",
                       "CORA\u00c7\u00c3O"},
        PalavraDaLicao{"AviaoWindows1252", "AVI\xC3O\n", "avio", 5, "_ _ _ _ _", "A V I \u00c3 _", "AVI\u00c3O"},
        PalavraDaLicao{"AviaoUtf8", "AVI\xC3\x83O\n", "avio", 5, "_ _ _ _ _", "A V I \u00c3 _", "AVI\u00c3O"},
        PalavraDaLicao{"GuardaChuva", "GUARDA-CHUVA\n", "guardchv", 11, "_ _ _ _ _ _ - _ _ _ _ _",
                       "G U A R D A - C H U _ A", "GUARDA-CHUVA"},
        PalavraDaLicao{"GuardaChuvaComBranco", "guarda chuva\n", "guardchv", 11, "_ _ _ _ _ _   _ _ _ _ _",
                       "G U A R D A   C H U _ A", "GUARDA CHUVA"},
        PalavraDaLicao{"PaoMinusculoWindows1252", "p\xE3o\n", "pao", 3, "_ _ _", "P \u00c3 _", "P\u00c3O"},
        PalavraDaLicao{"PaoMinusculoUtf8", "p\xC3\xA3o\n", "pao", 3, "_ _ _", "P \u00c3 _", "P\u00c3O"},
        // Characters that Windows-1252 lacks show as themselves on a UTF-8
        // terminal: a stroked L from the start, a z with acute once guessed.
        PalavraDaLicao{"ForaDoWindows1252", "\xC5\x82\xC3\xB3" "d\xC5\xBA\n", "odz", 3, "\u0141 _ _ _",
                       "\u0141 \u00d3 D _", "\u0141\u00d3D\u0179"}),
    [](const ::testing::TestParamInfo<PalavraDaLicao>& info) { return info.param.nome; });

}  // namespace

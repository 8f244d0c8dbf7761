#include "lists/LocalDasListas.h"

#include "PastaTemporaria.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

enum class Escolha { dado, nomeNaPastaAtual, pastaDeDados };

struct CasoLocal {
    const char* nome;
    bool dadoNaLinha;     // a file was named on the command line
    bool naPastaAtual;    // dicionario.txt is in the current folder
    bool naPastaDeDados;  // and in the installed data folder
    Escolha esperado;
};

void PrintTo(const CasoLocal& c, std::ostream* os) { *os << c.nome; }

class OrdemDasListasTest : public ::testing::TestWithParam<CasoLocal> {};

TEST_P(OrdemDasListasTest, PrimeiroOArquivoDadoDepoisAPastaAtualDepoisOsDados) {
    const CasoLocal& c = GetParam();
    PastaTemporaria atual;
    PastaTemporaria dados;
    if (c.naPastaAtual) atual.escrever("dicionario.txt", "ATUAL\n");
    if (c.naPastaDeDados) dados.escrever("dicionario.txt", "DADOS\n");
    DentroDaPasta dentro(atual.caminho());

    const std::optional<std::string> dado =
        c.dadoNaLinha ? std::optional<std::string>("/outro/lugar/bichos.txt") : std::nullopt;
    const fs::path escolhido = escolherArquivoDaLista(dado, "dicionario.txt", dados.caminho());
    const fs::path esperado = c.esperado == Escolha::dado               ? fs::path("/outro/lugar/bichos.txt")
                              : c.esperado == Escolha::nomeNaPastaAtual ? fs::path("dicionario.txt")
                                                                        : dados.caminho() / "dicionario.txt";
    EXPECT_EQ(escolhido, esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Listas, OrdemDasListasTest,
    ::testing::Values(CasoLocal{"DadoGanhaDeTodos", true, true, true, Escolha::dado},
                      CasoLocal{"DadoMesmoSemOutros", true, false, false, Escolha::dado},
                      CasoLocal{"PastaAtualGanhaDosDados", false, true, true, Escolha::nomeNaPastaAtual},
                      CasoLocal{"SoNaPastaAtual", false, true, false, Escolha::nomeNaPastaAtual},
                      CasoLocal{"SoNosDados", false, false, true, Escolha::pastaDeDados},
                      CasoLocal{"EmLugarNenhumFicaONome", false, false, false, Escolha::nomeNaPastaAtual}),
    [](const ::testing::TestParamInfo<CasoLocal>& info) { return info.param.nome; });

TEST(LocalDasListas, SemPastaDeDadosFicaNaPastaAtual) {
    PastaTemporaria atual;
    DentroDaPasta dentro(atual.caminho());
    EXPECT_EQ(escolherArquivoDaLista(std::nullopt, "frases.txt", fs::path()), "frases.txt");
}

TEST(LocalDasListas, PastaDeDadosAoLadoDeBinOuGames) {
    EXPECT_EQ(pastaDeDadosDoPrograma("/usr/bin/forca"), fs::path("/usr/share/forca"));
    EXPECT_EQ(pastaDeDadosDoPrograma("/usr/games/forca"), fs::path("/usr/share/forca"));
    EXPECT_EQ(pastaDeDadosDoPrograma("/home/ana/.local/bin/forca"), fs::path("/home/ana/.local/share/forca"));
    // A program outside an installed layout (a build folder) has no data folder.
    EXPECT_EQ(pastaDeDadosDoPrograma("/home/ana/forca/build/forca"), fs::path());
    EXPECT_EQ(pastaDeDadosDoPrograma("/bins/forca"), fs::path());
    EXPECT_EQ(pastaDeDadosDoPrograma(""), fs::path());
}

TEST(LocalDasListas, MotivoDeNaoLerUmArquivo) {
    PastaTemporaria pasta;
    pasta.escrever("vazio.txt", "");
    pasta.escrever("bom.txt", "CASA\n");
    EXPECT_EQ(motivoDeNaoLer((pasta.caminho() / "bom.txt").string()), std::nullopt);
    EXPECT_EQ(motivoDeNaoLer((pasta.caminho() / "vazio.txt").string()), std::nullopt);  // empty is readable
    EXPECT_EQ(motivoDeNaoLer((pasta.caminho() / "nao-existe.txt").string()), std::string(std::strerror(ENOENT)));
    EXPECT_EQ(motivoDeNaoLer(""), std::string(std::strerror(ENOENT)));
    // A pipe is read once, later, whole: it is not opened here.
    ASSERT_EQ(mkfifo((pasta.caminho() / "tubo").c_str(), 0600), 0);
    EXPECT_EQ(motivoDeNaoLer((pasta.caminho() / "tubo").string()), std::nullopt);
    // A folder or a device is no list.
    for (const std::string& arquivo : {pasta.caminho().string(), std::string("/dev/null"), std::string("/dev/zero")})
        EXPECT_EQ(motivoDeNaoLer(arquivo), std::string(naoEArquivoDeTexto)) << arquivo;
}

}  // namespace

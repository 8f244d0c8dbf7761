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

// With no list in either place, the message names both.
TEST(LocalDasListas, ListaEmLugarNenhumDizOndeFoiProcurada) {
    PastaTemporaria atual;
    PastaTemporaria dados;
    const std::string comDados = listaNaoEncontrada("dicionario.txt", atual.caminho(), dados.caminho()).value_or("");
    EXPECT_EQ(comDados, "Nenhuma palavra foi encontrada: dicionario.txt n\xE3o est\xE1 na pasta atual (" +
                            atual.caminho().string() + ") nem na pasta de dados (" + dados.caminho().string() + ")");
    const std::string semDados = listaNaoEncontrada("dicionario.txt", atual.caminho(), {}).value_or("");
    EXPECT_EQ(semDados, "Nenhuma palavra foi encontrada: dicionario.txt n\xE3o est\xE1 na pasta atual (" +
                            atual.caminho().string() + "), e este programa n\xE3o tem pasta de dados instalada");

    // Found in either place, or there as a broken link, it is no error here.
    dados.escrever("dicionario.txt", "");
    EXPECT_FALSE(listaNaoEncontrada("dicionario.txt", atual.caminho(), dados.caminho()));
    EXPECT_TRUE(listaNaoEncontrada("dicionario.txt", atual.caminho(), {}));
    fs::create_symlink("nao-existe.txt", atual.caminho() / "dicionario.txt");
    EXPECT_FALSE(listaNaoEncontrada("dicionario.txt", atual.caminho(), {}));
}

TEST(LocalDasListas, SemPastaDeDadosFicaNaPastaAtual) {
    PastaTemporaria atual;
    DentroDaPasta dentro(atual.caminho());
    EXPECT_EQ(escolherArquivoDaLista(std::nullopt, "frases.txt", fs::path()), "frases.txt");
}

struct CasoInstalacao {
    const char* programa;
    const char* pastaDoPrograma;  // CMake's install folders, as configured
    const char* pastaDosDados;
    const char* esperado;  // "" for no data folder
};

TEST(LocalDasListas, PastaDeDadosDaInstalacao) {
    const CasoInstalacao casos[] = {
        {"/usr/bin/forca", "bin", "share/games/forca", "/usr/share/games/forca"},
        {"/usr/bin/forca", "bin", "share/forca", "/usr/share/forca"},
        {"/home/ana/.local/bin/forca", "bin", "share/games/forca", "/home/ana/.local/share/games/forca"},
        // Where the Debian package moves the program.
        {"/usr/games/forca", "bin", "share/games/forca", "/usr/share/games/forca"},
        {"/usr/games/forca", "games", "share/games/forca", "/usr/share/games/forca"},
        // Install folders of more than one level.
        {"/opt/jogos/libexec/forca/forca", "libexec/forca", "dados/forca", "/opt/jogos/dados/forca"},
        {"/opt/jogos/libexec/outro/forca", "libexec/forca", "dados/forca", ""},
        // An absolute data folder is the folder wherever the program is.
        {"/opt/forca/bin/forca", "bin", "/var/lib/forca", "/var/lib/forca"},
        // A program outside an installed layout (a build folder) has no data folder.
        {"/home/ana/forca/build/forca", "bin", "share/games/forca", ""},
        {"/bins/forca", "bin", "share/games/forca", ""},
        {"", "bin", "share/games/forca", ""},
    };
    for (const CasoInstalacao& c : casos)
        EXPECT_EQ(pastaDeDadosDaInstalacao(c.programa, c.pastaDoPrograma, c.pastaDosDados), fs::path(c.esperado))
            << c.programa << " with " << c.pastaDoPrograma << " and " << c.pastaDosDados;
}

TEST(LocalDasListas, ProgramaNaoInstaladoUsaAPastaDataAoLado) {
    // A build folder: forca with data/ beside it, the test build in tests/
    // with none; a file named data is no folder.
    PastaTemporaria construcao;
    fs::create_directories(construcao.caminho() / "data");
    fs::create_directories(construcao.caminho() / "tests");
    fs::create_directories(construcao.caminho() / "outra");
    construcao.escrever("outra/data", "OVO\n");
    const struct {
        fs::path programa;
        fs::path esperado;
    } casos[] = {
        {construcao.caminho() / "forca", construcao.caminho() / "data"},
        {construcao.caminho() / "tests" / "forca_sem_pausas", {}},
        {construcao.caminho() / "outra" / "forca", {}},
        {"forca", {}},
        {{}, {}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(pastaDeDadosAoLado(c.programa), c.esperado) << c.programa;
        EXPECT_EQ(pastaDeDadosDoPrograma(c.programa), c.esperado) << c.programa;
    }
    // Installed, the installed data folder is the one, even with data/ beside.
    fs::create_directories(construcao.caminho() / "bin" / "data");
    const fs::path instalada = pastaDeDadosDoPrograma(construcao.caminho() / "bin" / "forca");
    EXPECT_EQ(instalada.parent_path().parent_path().parent_path(), construcao.caminho()) << instalada;
    EXPECT_EQ(instalada.filename(), "forca") << instalada;
}

TEST(LocalDasListas, MotivoDeNaoLerUmArquivo) {
    PastaTemporaria pasta;
    pasta.escrever("vazio.txt", "");
    pasta.escrever("bom.txt", "CASA\n");
    EXPECT_EQ(motivoDeNaoLer((pasta.caminho() / "bom.txt").string()), std::nullopt);
    EXPECT_EQ(motivoDeNaoLer((pasta.caminho() / "vazio.txt").string()), std::nullopt);  // empty is readable
    EXPECT_EQ(motivoDeNaoLer((pasta.caminho() / "nao-existe.txt").string()), "arquivo n\xE3o encontrado");
    EXPECT_EQ(motivoDeNaoLer(""), "arquivo n\xE3o encontrado");
    // A pipe is read once, later, whole: it is not opened here.
    ASSERT_EQ(mkfifo((pasta.caminho() / "tubo").c_str(), 0600), 0);
    EXPECT_EQ(motivoDeNaoLer((pasta.caminho() / "tubo").string()), std::nullopt);
    // A folder or a device is no list.
    for (const std::string& arquivo : {pasta.caminho().string(), std::string("/dev/null"), std::string("/dev/zero")})
        EXPECT_EQ(motivoDeNaoLer(arquivo), std::string(naoEArquivoDeTexto)) << arquivo;
}

}  // namespace

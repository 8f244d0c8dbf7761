#include "console/DecodificadorTeclas.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

// Every code that the bytes give, key after key, as if no more bytes follow.
std::vector<int> codigos(const std::string& bytes) {
    std::vector<int> resultado;
    std::string_view resto = bytes;
    while (!resto.empty()) {
        const auto tecla = console::decodificarTecla(resto, true);
        if (!tecla || tecla->consumidos == 0) {
            ADD_FAILURE() << "no key";
            break;
        }
        for (int i = 0; i < tecla->quantidade; ++i) resultado.push_back(tecla->codigos[i]);
        resto.remove_prefix(tecla->consumidos);
    }
    return resultado;
}

struct Caso {
    const char* nome;
    std::string bytes;
    std::vector<int> esperado;
};

// Test names and failure messages show the case by its name.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class DecodificadorTest : public ::testing::TestWithParam<Caso> {};

TEST_P(DecodificadorTest, DaOsCodigosQueOJogoEspera) {
    EXPECT_EQ(codigos(GetParam().bytes), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Teclas, DecodificadorTest,
    ::testing::Values(
        Caso{"Letras", "aH", {97, 72}},
        Caso{"EnterCrOuLf", "\r\n", {13, 13}},
        Caso{"SetasCsi", "\x1b[A\x1b[B\x1b[C\x1b[D", {224, 72, 224, 80, 224, 77, 224, 75}},
        Caso{"SetasSs3", "\x1bOA\x1bOB\x1bOC\x1bOD", {224, 72, 224, 80, 224, 77, 224, 75}},
        Caso{"SetaComModificador", "\x1b[1;5B", {224, 80}},
        Caso{"EscSozinho", "\x1b", {27}},
        Caso{"EscSeguidoDeLetra", "\x1bx", {27, 120}},
        Caso{"CsiCortado", "\x1b[1", {27, 91, 49}},
        Caso{"Ss3Cortado", "\x1bO", {27, 79}},
        Caso{"TeclasDeEdicao", "\x1b[H\x1b[3~\x1b[6~", {224, 71, 224, 83, 224, 81}},
        Caso{"TeclasDeFuncao", "\x1bOP\x1b[15~\x1b[24~", {0, 59, 0, 63, 224, 134}},
        Caso{"SequenciaDesconhecida", "\x1b[99~\x1b[200~", {27, 27}},
        Caso{"BytesAltos", "\xE3\xFF", {227, 255}},
        Caso{"Nul", std::string(1, '\0'), {0}}),
    [](const ::testing::TestParamInfo<Caso>& info) { return info.param.nome; });

TEST(Teclas, EsperaORestoDeUmaSequenciaCortada) {
    for (const char* parcial : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO"})
        EXPECT_FALSE(console::decodificarTecla(parcial, false).has_value()) << parcial + 1;
    const auto seta = console::decodificarTecla("\x1b[Bx", false);
    ASSERT_TRUE(seta.has_value());
    EXPECT_EQ(seta->consumidos, 3U);
}

// A special key read from the Windows console: the prefix the console gave,
// the key's code, and the two codes the game must get.
struct CasoConsole {
    const char* nome;
    int prefixo;
    int codigo;
    int prefixoEsperado;
};

// ctest and failure messages show the case by its name.
void PrintTo(const CasoConsole& c, std::ostream* os) { *os << c.nome; }

class TeclaDoConsoleTest : public ::testing::TestWithParam<CasoConsole> {};

TEST_P(TeclaDoConsoleTest, DaOPrefixoQueOJogoEspera) {
    const CasoConsole& c = GetParam();
    const console::Tecla tecla = console::teclaEspecialDoConsole(c.prefixo, c.codigo);
    ASSERT_EQ(tecla.quantidade, 2);
    EXPECT_EQ(tecla.codigos[0], c.prefixoEsperado);
    EXPECT_EQ(tecla.codigos[1], c.codigo);
}

INSTANTIATE_TEST_SUITE_P(
    Console, TeclaDoConsoleTest,
    ::testing::Values(
        CasoConsole{"SetaCimaComPrefixo0", 0, 72, 224}, CasoConsole{"SetaBaixoComPrefixo0", 0, 80, 224},
        CasoConsole{"SetaEsquerdaComPrefixo0", 0, 75, 224}, CasoConsole{"SetaDireitaComPrefixo0", 0, 77, 224},
        CasoConsole{"SetaBaixoComPrefixo224", 224, 80, 224}, CasoConsole{"DeleteDoTecladoNumerico", 0, 83, 224},
        CasoConsole{"F1", 0, 59, 0}, CasoConsole{"F10", 0, 68, 0}, CasoConsole{"F12", 224, 134, 224},
        CasoConsole{"AltAGuardaOPrefixo", 0, 30, 0}, CasoConsole{"CtrlCimaGuardaOPrefixo", 224, 141, 224}),
    [](const ::testing::TestParamInfo<CasoConsole>& info) { return info.param.nome; });

}  // namespace

/*
 * Checks how raw terminal bytes become keys. decodificarTecla takes the pending bytes and returns
 * a key and the count of bytes it used, or nothing while a sequence may still go on. teclas()
 * calls it over a whole string with the end flag set, and each parameterized case compares the
 * resulting key list. Two more tests check that cut sequences wait for more bytes when the flag is
 * unset, and that letraDaTecla gives a letter key's upper-case letter and '\0' for other keys.
 */
#include "console/DecodificadorTeclas.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using console::Tecla;

// Every key that the bytes give, one after the other, as if no more bytes follow.
std::vector<Tecla> teclas(const std::string& bytes) {
    std::vector<Tecla> resultado;
    std::string_view resto = bytes;
    // Stops on no key or on zero bytes used, so a decoder that makes no progress fails the case
    // once instead of looping forever.
    while (!resto.empty()) {
        // Passing true says no more bytes follow, so a cut sequence must still yield keys:
        // "\x1b[1" gives esc, then outra for '[' and outra for '1', as in CsiCortado.
        const auto tecla = console::decodificarTecla(resto, true);
        if (!tecla || tecla->consumidos == 0) {
            ADD_FAILURE() << "no key";
            break;
        }
        resultado.push_back(tecla->tecla);
        resto.remove_prefix(tecla->consumidos);
    }
    return resultado;
}

struct Caso {
    const char* nome;
    std::string bytes;
    std::vector<Tecla> esperado;
};

// Test names and failure messages show the case by its name.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class DecodificadorTest : public ::testing::TestWithParam<Caso> {};

TEST_P(DecodificadorTest, DaAsTeclasQueOJogoEspera) { EXPECT_EQ(teclas(GetParam().bytes), GetParam().esperado); }

constexpr Tecla outra = Tecla::outra;
constexpr Tecla esc = Tecla::esc;

INSTANTIATE_TEST_SUITE_P(
    Teclas, DecodificadorTest,
    ::testing::Values(
        // An upper-case H, P, K or M is its letter, never an arrow.
        Caso{"LetrasEmQualquerCaixa", "aHsSnNPKM",
             {Tecla::letraA, Tecla::letraH, Tecla::letraS, Tecla::letraS, Tecla::letraN, Tecla::letraN, Tecla::letraP,
              Tecla::letraK, Tecla::letraM}},
        Caso{"EnterCrOuLf", "\r\n", {Tecla::enter, Tecla::enter}},
        Caso{"SetasCsi", "\x1b[A\x1b[B\x1b[C\x1b[D", {Tecla::cima, Tecla::baixo, Tecla::direita, Tecla::esquerda}},
        Caso{"SetasSs3", "\x1bOA\x1bOB\x1bOC\x1bOD", {Tecla::cima, Tecla::baixo, Tecla::direita, Tecla::esquerda}},
        Caso{"SetaComModificador", "\x1b[1;5B", {Tecla::baixo}},
        Caso{"EscSozinho", "\x1b", {esc}},
        Caso{"EscSeguidoDeLetra", "\x1bx", {esc, Tecla::letraX}},
        Caso{"CsiCortado", "\x1b[1", {esc, outra, outra}},
        Caso{"Ss3Cortado", "\x1bO", {esc, Tecla::letraO}},
        Caso{"TeclasDeEdicaoEFuncao", "\x1b[H\x1b[3~\x1bOP\x1b[24~", {outra, outra, outra, outra}},
        Caso{"CaractereUtf8EhUmaTecla", "\xC3\xA7x", {outra, Tecla::letraX}},
        Caso{"BytesAltosSoltos", "\xE3\xFF", {outra, outra}},
        Caso{"DigitosEControles", std::string("1 \t\0", 4), {outra, outra, outra, outra}}),
    [](const ::testing::TestParamInfo<Caso>& info) { return info.param.nome; });

TEST(Teclas, EsperaORestoDeUmaSequenciaCortada) {
    // With false, every prefix here could still grow into a longer sequence, so no key may come
    // out yet.
    for (const char* parcial : {"\x1b", "\x1b[", "\x1b[1;5", "\x1bO", "\xC3", "\xE2\x82"})
        EXPECT_FALSE(console::decodificarTecla(parcial, false).has_value()) << parcial + 1;
    // The complete arrow "\x1b[B" is taken as three bytes, leaving 'x' for the next call.
    const auto seta = console::decodificarTecla("\x1b[Bx", false);
    ASSERT_TRUE(seta.has_value());
    EXPECT_EQ(seta->consumidos, 3U);
}

TEST(Teclas, LetraDaTecla) {
    EXPECT_EQ(console::letraDaTecla(Tecla::letraA), 'A');
    EXPECT_EQ(console::letraDaTecla(Tecla::letraZ), 'Z');
    EXPECT_EQ(console::letraDaTecla(Tecla::enter), '\0');
    EXPECT_EQ(console::letraDaTecla(Tecla::fimDaEntrada), '\0');
}

}  // namespace

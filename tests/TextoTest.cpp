// The text module: the two encodings a list may come in, as the game reads
// and writes them, and the folding of names.

#include "text/Codificacao.h"
#include "text/Letras.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct CasoUtf8 {
    const char* nome;
    std::string texto;
    std::string utf8;
};

void PrintTo(const CasoUtf8& c, std::ostream* os) { *os << c.nome; }

class EmUtf8 : public ::testing::TestWithParam<CasoUtf8> {};

TEST_P(EmUtf8, CadaCaractereComoOFiltroOMostra) { EXPECT_EQ(text::emUtf8(GetParam().texto), GetParam().utf8); }

INSTANTIATE_TEST_SUITE_P(
    Texto, EmUtf8,
    ::testing::Values(CasoUtf8{"Ascii", "FORCA", "FORCA"},
                      CasoUtf8{"Windows1252", "P\xC3O \x80", "P\xC3\x83O \xE2\x82\xAC"},
                      CasoUtf8{"Utf8PassaComoEsta", "P\xC3\x83O", "P\xC3\x83O"},
                      CasoUtf8{"MisturadoCadaSequenciaValidaComoUtf8", "\xC3\xA7\xE7", "\xC3\xA7\xC3\xA7"},
                      CasoUtf8{"ByteSemCaractereNaPagina", "\x81", "\xEF\xBF\xBD"},
                      CasoUtf8{"Utf8CortadoNoFim", "A\xC3", "A\xC3\x83"}),
    [](const ::testing::TestParamInfo<CasoUtf8>& info) { return std::string(info.param.nome); });

TEST(Texto, OCaractereNoTextoDoProgramaEmWindows1252QuandoAPaginaOTem) {
    EXPECT_EQ(text::textoDoCaractere(U'A'), "A");
    EXPECT_EQ(text::textoDoCaractere(U'\u00E7'), "\xE7");
    EXPECT_EQ(text::textoDoCaractere(U'\u20AC'), "\x80");
    EXPECT_EQ(text::textoDoCaractere(U'\u0141'), "\xC5\x81");  // Ł: none in the page, so UTF-8
    EXPECT_EQ(text::textoDoCaractere(text::substituto), "\xEF\xBF\xBD");
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
        const char32_t c = text::deWindows1252(static_cast<unsigned char>(b));
        if (c != text::substituto) {
            EXPECT_EQ(text::paraWindows1252(c), b) << b;
        }
    }
}

// The page folds the theme names it remembers by this rule too: a letter
// of its own takes its Latin spelling (ß as SS), a letter beyond the Latin
// ones stays as it is, and any encoding folds alike.
TEST(Texto, UmNomeDobradoPelaRegraDoJogo) {
    EXPECT_EQ(dobrarNome("Profiss\xC3\xB5" "es"), "PROFISSOES");
    EXPECT_EQ(dobrarNome("PROFISS\xD5" "ES"), "PROFISSOES");
    EXPECT_EQ(dobrarNome("profisso\xCC\x83" "es"), "PROFISSOES");
    EXPECT_EQ(dobrarNome("Stra\xC3\x9F" "e"), "STRASSE");
    EXPECT_EQ(dobrarNome("Stra\xDF" "e"), "STRASSE");
    EXPECT_EQ(dobrarNome("\xCE\xA9mega"), "\xCE\xA9MEGA");  // Ω
}

}  // namespace

// The record's one sequence (find the place, lock, read, add, write, move an
// unreadable record aside, say what happened), driven through a store that
// fails where each case says.

#include "record/Registro.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using registro::Armazem;
using registro::Estatisticas;
using registro::Falha;

// A store in memory that records the steps it was asked to take.
struct ArmazemFalso final : Armazem {
    // Each step fails through falhar: a non-null reason is copied into the Falha and the step
    // returns its failure value, while null lets the step do its work on the fields below.
    const char* falhaNoLugar = nullptr;  // the reason each step fails with; none: it works
    const char* falhaNaTrava = nullptr;
    const char* falhaAoGravar = nullptr;
    const char* falhaAoGuardar = nullptr;
    const char* falhaAoLer = nullptr;
    bool calarNoLugar = false;  // the failure of the place was told before
    // Makes ler answer Achado::naoRegular, standing for a record that exists but is not a regular
    // file; a read failure is still checked first.
    bool naoRegular = false;
    std::optional<std::string> arquivo;  // the record's text; none: no record yet

    // Set by travar and cleared by soltar; gravar and guardarAParte log "sem trava" steps when it
    // is false, so the expected step lists catch a write made outside the lock.
    bool travado = false;
    // Turns true only after a successful prepararLugar asked to create, and then stays true; the
    // consultation test checks that it stays false.
    bool criouOLugar = false;
    // Each override pushes its step before deciding whether to fail, so a failing step still shows
    // as the last entry.
    std::vector<std::string> passos;
    std::vector<std::string> guardados;

    // Leaves falha untouched when motivo is null.
    static bool falhar(const char* motivo, Falha& falha) {
        if (motivo == nullptr) return false;
        falha.motivo = motivo;
        return true;
    }
    // falha.calar is set on every call, before the failure check.
    bool prepararLugar(bool criar, Falha& falha) override {
        passos.push_back(criar ? "criar" : "achar");
        falha.calar = calarNoLugar;
        if (falhar(falhaNoLugar, falha)) return false;
        criouOLugar = criouOLugar || criar;
        return true;
    }
    bool travar(Falha& falha) override {
        passos.push_back("travar");
        if (falhar(falhaNaTrava, falha)) return false;
        // The assignment sets travado and yields true in one expression.
        return travado = true;
    }
    void soltar() override {
        passos.push_back("soltar");
        travado = false;
    }
    // Checks run in a fixed order: read error, then not regular, then no record (Achado::nada);
    // conteudo is written only when content is returned.
    Achado ler(std::string& conteudo, Falha& falha) override {
        passos.push_back("ler");
        if (falhar(falhaAoLer, falha)) return Achado::erro;
        if (naoRegular) return Achado::naoRegular;
        if (!arquivo) return Achado::nada;
        conteudo = *arquivo;
        return Achado::conteudo;
    }
    // arquivo changes only when there is no failure, so a failed write leaves the earlier text in
    // place.
    bool gravar(const std::string& texto, Falha& falha) override {
        passos.push_back(travado ? "gravar" : "gravar sem trava");
        if (falhar(falhaAoGravar, falha)) return false;
        arquivo = texto;
        return true;
    }
    // On failure it returns an empty name. On success it keeps the current text (or "" if there
    // was none) in guardados and empties arquivo, so the following gravar starts from no record.
    std::string guardarAParte(Falha& falha) override {
        passos.push_back(travado ? "guardar" : "guardar sem trava");
        if (falhar(falhaAoGuardar, falha)) return {};
        guardados.push_back(arquivo.value_or(""));
        arquivo.reset();
        return "registro.txt.corrompido";
    }
    // A fixed path that reappears in the unreadable-record notice of a consultation.
    std::string lugar() override { return "/estado/registro.txt"; }
};

std::string indisponivel(const std::string& motivo) { return registro::avisoIndisponivel(motivo); }

// Adds the games one at a time, the first `vitorias` of them as wins, each with 1 error.
// comPartidas(3, 2) gives games 0 and 1 as wins and game 2 as a loss: 3 games.
Estatisticas comPartidas(std::uint64_t partidas, std::uint64_t vitorias) {
    Estatisticas e;
    for (std::uint64_t i = 0; i < partidas; ++i) registro::adicionar(e, {i < vitorias, 1});
    return e;
}

// One scenario for registrarPartida: how the store is set to fail, and the numbers, notice, steps
// and file expected after one win.
struct Caso {
    const char* nome;
    void (*preparar)(ArmazemFalso&);
    std::optional<std::uint64_t> partidas;  // the games counted after the add; none: no numbers
    std::string aviso;
    std::vector<std::string> passos;
    bool gravado;  // whether the file now holds the added game
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// Every case starts from these 3 games unless preparar changes arquivo, which is why adding one
// game yields 4.
const std::string umRegistro = registro::escrever(comPartidas(3, 2));

class SequenciaDoRegistro : public ::testing::TestWithParam<Caso> {};

TEST_P(SequenciaDoRegistro, AcrescentaUmaPartidaOuDizPorQueNao) {
    const Caso& caso = GetParam();
    ArmazemFalso armazem;
    armazem.arquivo = umRegistro;
    caso.preparar(armazem);
    // Snapshot taken after preparar, so "unchanged" means unchanged from the prepared record.
    const std::optional<std::string> antes = armazem.arquivo;

    const registro::Situacao s = registro::registrarPartida(armazem, {true, 2});

    EXPECT_EQ(s.aviso, caso.aviso);
    ASSERT_EQ(s.numeros.has_value(), caso.partidas.has_value());
    if (caso.partidas) {
        EXPECT_EQ(s.numeros->partidas, *caso.partidas);
    }
    EXPECT_EQ(armazem.passos, caso.passos);
    // Checked for every case, including ones that fail before soltar is reached.
    EXPECT_FALSE(armazem.travado) << "the lock is released however the sequence ends";
    Estatisticas gravado;
    // A written record must parse and equal the returned numbers.
    if (caso.gravado) {
        ASSERT_TRUE(armazem.arquivo);
        ASSERT_EQ(registro::ler(*armazem.arquivo, gravado), registro::Leitura::lida);
        EXPECT_EQ(gravado, *s.numeros);
    } else if (armazem.guardados.empty()) {
        EXPECT_EQ(armazem.arquivo, antes) << "a failed add leaves the record as it was";
    }
}

// The expected step order for a plain add.
const std::vector<std::string> inteira = {"criar", "travar", "ler", "gravar", "soltar"};
// An unreadable record adds guardar between ler and gravar, still inside the lock.
const std::vector<std::string> comGuarda = {"criar", "travar", "ler", "guardar", "gravar", "soltar"};

INSTANTIATE_TEST_SUITE_P(
    Casos, SequenciaDoRegistro,
    ::testing::Values(
        Caso{"OPrimeiroJogo", [](ArmazemFalso& a) { a.arquivo.reset(); }, 1, "", inteira, true},
        Caso{"SomaAoQueEstaLa", [](ArmazemFalso&) {}, 4, "", inteira, true},
        Caso{"SemLugar", [](ArmazemFalso& a) { a.falhaNoLugar = "sem casa"; }, std::nullopt,
             indisponivel("sem casa"), {"criar"}, false},
        Caso{"TravaRecusada", [](ArmazemFalso& a) { a.falhaNaTrava = registro::motivoEmUso; }, std::nullopt,
             indisponivel(registro::motivoEmUso), {"criar", "travar"}, false},
        Caso{"LeituraFalha", [](ArmazemFalso& a) { a.falhaAoLer = "erro de leitura"; }, std::nullopt,
             indisponivel("erro de leitura"), {"criar", "travar", "ler", "soltar"}, false},
        Caso{"SumiuEntreOsPassos", [](ArmazemFalso& a) { a.falhaAoGravar = "a pasta sumiu"; }, std::nullopt,
             indisponivel("a pasta sumiu"), inteira, false},
        Caso{"GravacaoFalha", [](ArmazemFalso& a) { a.falhaAoGravar = "o disco est\xE1 cheio"; }, std::nullopt,
             indisponivel("o disco est\xE1 cheio"), inteira, false},
        Caso{"TextoIlegivelVaiAParte", [](ArmazemFalso& a) { a.arquivo = "lixo\n"; }, 1,
             registro::avisoGuardadoAParte("registro.txt.corrompido"), comGuarda, true},
        Caso{"NaoEhArquivoVaiAParte", [](ArmazemFalso& a) { a.naoRegular = true; }, 1,
             registro::avisoGuardadoAParte("registro.txt.corrompido"), comGuarda, true},
        Caso{"GuardarAParteFalha",
             [](ArmazemFalso& a) {
                 // Unreadable text forces a move aside, and that move then fails. No gravar
                 // follows, but soltar still ends the sequence.
                 a.arquivo = "lixo\n";
                 a.falhaAoGuardar = "sem permiss\xE3o";
             },
             std::nullopt, indisponivel("sem permiss\xE3o"), {"criar", "travar", "ler", "guardar", "soltar"}, false},
        Caso{"VersaoMaisNovaFicaComoEsta", [](ArmazemFalso& a) { a.arquivo = "forca-registro 2\nnovo\n"; },
             std::nullopt, indisponivel(registro::motivoVersaoMaisNova), {"criar", "travar", "ler", "soltar"},
             false}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

// What is moved aside is the text that was read, here "lixo\n", not an empty string.
TEST(SequenciaDoRegistro, UmTextoIlegivelGuardadoAParteEhOQueEstavaLa) {
    ArmazemFalso armazem;
    armazem.arquivo = "lixo\n";
    registro::registrarPartida(armazem, {false, 7});
    EXPECT_EQ(armazem.guardados, std::vector<std::string>{"lixo\n"});
}

// Like Caso, but without steps or a written flag, since a consultation must write nothing.
struct CasoDeConsulta {
    const char* nome;
    void (*preparar)(ArmazemFalso&);
    std::optional<std::uint64_t> partidas;
    std::string aviso;
};

void PrintTo(const CasoDeConsulta& c, std::ostream* os) { *os << c.nome; }

class ConsultaDoRegistro : public ::testing::TestWithParam<CasoDeConsulta> {};

TEST_P(ConsultaDoRegistro, LeSemTravarNemMudar) {
    const CasoDeConsulta& caso = GetParam();
    ArmazemFalso armazem;
    armazem.arquivo = umRegistro;
    caso.preparar(armazem);
    const std::optional<std::string> antes = armazem.arquivo;

    const registro::Situacao s = registro::consultarRegistro(armazem);

    EXPECT_EQ(s.aviso, caso.aviso);
    ASSERT_EQ(s.numeros.has_value(), caso.partidas.has_value());
    if (caso.partidas) {
        EXPECT_EQ(s.numeros->partidas, *caso.partidas);
    }
    // A consultation calls prepararLugar without asking it to create.
    EXPECT_FALSE(armazem.criouOLugar) << "a reading makes no folder";
    EXPECT_EQ(armazem.arquivo, antes);
    // Any travar, gravar or guardar step fails this check.
    for (const std::string& passo : armazem.passos) EXPECT_TRUE(passo == "achar" || passo == "ler") << passo;
}

// A consultation moves nothing aside. Unreadable text and a non-regular record both give this
// notice, naming the place returned by lugar().
const std::string ilegivel = indisponivel("registro ileg\xEDvel em /estado/registro.txt");

INSTANTIATE_TEST_SUITE_P(
    Casos, ConsultaDoRegistro,
    ::testing::Values(
        CasoDeConsulta{"Lido", [](ArmazemFalso&) {}, 3, ""},
        CasoDeConsulta{"NenhumAinda", [](ArmazemFalso& a) { a.arquivo.reset(); }, 0, ""},
        CasoDeConsulta{"SemLugar", [](ArmazemFalso& a) { a.falhaNoLugar = "sem casa"; }, std::nullopt,
                       indisponivel("sem casa")},
        CasoDeConsulta{"LeituraFalha", [](ArmazemFalso& a) { a.falhaAoLer = "erro de leitura"; }, std::nullopt,
                       indisponivel("erro de leitura")},
        CasoDeConsulta{"TextoIlegivelNomeiaOLugar", [](ArmazemFalso& a) { a.arquivo = "lixo\n"; }, std::nullopt,
                       ilegivel},
        CasoDeConsulta{"NaoEhArquivo", [](ArmazemFalso& a) { a.naoRegular = true; }, std::nullopt, ilegivel},
        CasoDeConsulta{"VersaoMaisNova", [](ArmazemFalso& a) { a.arquivo = "forca-registro 2\n"; }, std::nullopt,
                       indisponivel(registro::motivoVersaoMaisNova)}),
    [](const ::testing::TestParamInfo<CasoDeConsulta>& info) { return std::string(info.param.nome); });

// A notice the store has given before is not given again, and the game
// still goes on without a record.
TEST(SequenciaDoRegistro, UmaFalhaJaDitaNaoViraAviso) {
    // With calarNoLugar set, the store's failure is treated as already reported: there are no
    // numbers and the notice is empty.
    ArmazemFalso armazem;
    armazem.falhaNoLugar = "sem armazenamento";
    armazem.calarNoLugar = true;
    const registro::Situacao s = registro::registrarPartida(armazem, {true, 0});
    EXPECT_FALSE(s.numeros);
    EXPECT_EQ(s.aviso, "");
}

}  // namespace

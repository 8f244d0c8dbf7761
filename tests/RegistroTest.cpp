// The record's store on a POSIX system: where it lives, what it does with a
// record it cannot read, and that games added at the same time, or cut short
// by kill -9, lose nothing and tear nothing. Every test keeps the record in a
// folder of its own.

#include "registro/Registro.h"

#include "PastaTemporaria.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using registro::Estatisticas;
using registro::Leitura;
using registro::Partida;

namespace {

// The variables the store reads, restored when the test ends.
class AmbienteGuardado {
public:
    AmbienteGuardado() {
        for (const char* nome : {"HOME", "XDG_STATE_HOME"}) {
            const char* v = std::getenv(nome);
            antes_.push_back({nome, v ? std::optional<std::string>(v) : std::nullopt});
        }
    }
    ~AmbienteGuardado() {
        for (const auto& [nome, valor] : antes_) {
            if (valor)
                setenv(nome.c_str(), valor->c_str(), 1);
            else
                unsetenv(nome.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> antes_;
};

class RegistroTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Never the home of whoever runs the tests.
        setenv("HOME", (pasta.caminho() / "casa").c_str(), 1);
        setenv("XDG_STATE_HOME", estado().c_str(), 1);
    }

    fs::path estado() const { return pasta.caminho() / "estado"; }
    fs::path arquivo() const { return estado() / "forca" / "registro.txt"; }

    void escreverRegistro(const std::string& texto) const {
        fs::create_directories(arquivo().parent_path());
        std::ofstream(arquivo(), std::ios::binary) << texto;
    }

    Estatisticas lerRegistro() const {
        Estatisticas e;
        EXPECT_EQ(registro::ler(lerArquivo(arquivo()), e), Leitura::lida) << lerArquivo(arquivo());
        return e;
    }

    AmbienteGuardado ambiente;
    PastaTemporaria pasta;
};

constexpr Partida vitoria{true, 2};
constexpr Partida derrota{false, 7};

// Starts registrar_partidas with `n` games; its pid.
pid_t registrarNoutroProcesso(long n) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string quantas = std::to_string(n);
        execl(FORCA_REGISTRAR_PARTIDAS, FORCA_REGISTRAR_PARTIDAS, quantas.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

int esperarStatus(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TEST_F(RegistroTest, OPrimeiroJogoCriaORegistroNaPastaDeEstado) {
    const registro::Situacao s = registro::registrarPartida(vitoria);
    ASSERT_TRUE(s.numeros) << s.aviso;
    EXPECT_EQ(s.aviso, "");
    EXPECT_EQ(s.numeros->partidas, 1u);
    EXPECT_EQ(lerArquivo(arquivo()), registro::escrever(*s.numeros));
    EXPECT_EQ(registro::lugarDoRegistro(), arquivo().string());
    // Only the player reads it; nothing is left beside it but the lock file.
    EXPECT_EQ(fs::status(arquivo()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(estado() / "forca" / "registro.txt.novo"));
}

TEST_F(RegistroTest, CadaJogoSomaAoQueEstaNoArquivo) {
    registro::registrarPartida(vitoria);
    // Another game's numbers written meanwhile are what the next game adds to.
    Estatisticas outro;
    outro.partidas = 10;
    outro.vitorias = 4;
    outro.sequencia = 4;
    outro.recorde = 4;
    outro.errosDasVitorias[0] = 4;
    escreverRegistro(registro::escrever(outro));
    const registro::Situacao s = registro::registrarPartida(derrota);
    ASSERT_TRUE(s.numeros) << s.aviso;
    EXPECT_EQ(s.numeros->partidas, 11u);
    EXPECT_EQ(s.numeros->sequencia, 0u);
    EXPECT_EQ(lerRegistro(), *s.numeros);
}

TEST_F(RegistroTest, ConsultarNaoMudaNada) {
    const registro::Situacao vazio = registro::consultarRegistro();
    ASSERT_TRUE(vazio.numeros);
    EXPECT_EQ(*vazio.numeros, Estatisticas{});
    EXPECT_FALSE(fs::exists(estado())) << "a read made the folder";
    registro::registrarPartida(vitoria);
    const registro::Situacao s = registro::consultarRegistro();
    ASSERT_TRUE(s.numeros);
    EXPECT_EQ(s.numeros->vitorias, 1u);
}

TEST_F(RegistroTest, XdgStateHomeRelativoVazioOuAusenteValeAPastaPessoal) {
    const fs::path casa = pasta.caminho() / "casa";
    const fs::path padrao = casa / ".local" / "state" / "forca" / "registro.txt";
    DentroDaPasta aqui(pasta.caminho());
    for (const char* valor : {"estado-relativo", "", "./estado", static_cast<const char*>(nullptr)}) {
        if (valor != nullptr)
            setenv("XDG_STATE_HOME", valor, 1);
        else
            unsetenv("XDG_STATE_HOME");
        const registro::Situacao s = registro::registrarPartida(vitoria);
        ASSERT_TRUE(s.numeros) << s.aviso;
        EXPECT_EQ(registro::lugarDoRegistro(), padrao.string());
        EXPECT_TRUE(fs::is_regular_file(padrao));
        EXPECT_FALSE(fs::exists(pasta.caminho() / "estado-relativo"));
        EXPECT_FALSE(fs::exists(pasta.caminho() / "estado"));
        EXPECT_FALSE(fs::exists(pasta.caminho() / "forca"));
    }
    EXPECT_EQ(lerArquivo(padrao).find("partidas 4\n") != std::string::npos, true) << lerArquivo(padrao);
}

TEST_F(RegistroTest, SemPastaPessoalNaoHaRegistro) {
    unsetenv("XDG_STATE_HOME");
    for (const char* casa : {"", "relativa", static_cast<const char*>(nullptr)}) {
        if (casa != nullptr)
            setenv("HOME", casa, 1);
        else
            unsetenv("HOME");
        const registro::Situacao s = registro::registrarPartida(vitoria);
        EXPECT_FALSE(s.numeros);
        EXPECT_EQ(s.aviso, "Estat\xEDsticas indispon\xEDveis: a pasta pessoal (HOME) n\xE3o est\xE1 definida");
    }
}

TEST_F(RegistroTest, UmRegistroIlegivelVaiParaOLadoComONomeLivre) {
    escreverRegistro("lixo\n");
    registro::registrarPartida(vitoria);
    escreverRegistro("forca-registro 1\npartidas 3\n");  // torn
    std::vector<std::string> avisos;
    for (int i = 0; i < 2; ++i) {
        const registro::Situacao s = registro::registrarPartida(vitoria);
        ASSERT_TRUE(s.numeros) << s.aviso;
        avisos.push_back(s.aviso);
        if (i == 0) {
            EXPECT_EQ(s.numeros->partidas, 1u) << "a fresh record starts with this game";
        }
    }
    EXPECT_EQ(avisos[0], "O registro estava ileg\xEDvel e foi guardado como registro.txt.corrompido.1; "
                         "um novo registro foi come\xE7" "ado.");
    EXPECT_EQ(avisos[1], "") << "the notice is given once";
    // Nothing was deleted.
    EXPECT_EQ(lerArquivo(estado() / "forca" / "registro.txt.corrompido"), "lixo\n");
    EXPECT_EQ(lerArquivo(estado() / "forca" / "registro.txt.corrompido.1"), "forca-registro 1\npartidas 3\n");
    EXPECT_EQ(lerRegistro().partidas, 2u);
}

TEST_F(RegistroTest, UmRegistroQueNaoEArquivoComumVaiParaOLado) {
    fs::create_directories(arquivo() / "dentro");
    const registro::Situacao s = registro::registrarPartida(derrota);
    ASSERT_TRUE(s.numeros) << s.aviso;
    EXPECT_NE(s.aviso.find("registro.txt.corrompido;"), std::string::npos) << s.aviso;
    EXPECT_TRUE(fs::is_directory(estado() / "forca" / "registro.txt.corrompido" / "dentro"));
    EXPECT_EQ(lerRegistro().partidas, 1u);
}

TEST_F(RegistroTest, UmRegistroDeVersaoMaisNovaFicaIntocado) {
    const std::string novo = "forca-registro 2\npartidas: 12\n";
    escreverRegistro(novo);
    const registro::Situacao s = registro::registrarPartida(vitoria);
    EXPECT_FALSE(s.numeros);
    EXPECT_EQ(s.aviso, "Estat\xEDsticas indispon\xEDveis: registro de vers\xE3o mais nova");
    EXPECT_EQ(lerArquivo(arquivo()), novo);
    EXPECT_EQ(registro::consultarRegistro().aviso, s.aviso);
    EXPECT_EQ(fs::directory_iterator(arquivo().parent_path()) == fs::directory_iterator(), false);
    for (const auto& e : fs::directory_iterator(arquivo().parent_path()))
        EXPECT_EQ(e.path().filename().string().find("corrompido"), std::string::npos);
}

TEST_F(RegistroTest, UmaPastaQueNaoPodeSerCriadaDizPorque) {
    // A file where the folder should be: the game plays on without a record.
    std::ofstream(estado()) << "no caminho";
    const registro::Situacao s = registro::registrarPartida(vitoria);
    EXPECT_FALSE(s.numeros);
    EXPECT_EQ(s.aviso, "Estat\xEDsticas indispon\xEDveis: " + estado().string() + " n\xE3o \xE9 uma pasta");
}

TEST_F(RegistroTest, UmaPastaSemPermissaoDizPorque) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
    fs::create_directories(estado() / "forca");
    fs::permissions(estado() / "forca", fs::perms::owner_read | fs::perms::owner_exec);
    const registro::Situacao s = registro::registrarPartida(vitoria);
    fs::permissions(estado() / "forca", fs::perms::owner_all);
    EXPECT_FALSE(s.numeros);
    EXPECT_EQ(s.aviso, "Estat\xEDsticas indispon\xEDveis: sem permiss\xE3o para gravar em " +
                           (estado() / "forca").string());
}

TEST_F(RegistroTest, UmaTravaPresaPorMaisDeCincoSegundosDeixaOJogoSemRegistro) {
    registro::registrarPartida(vitoria);
    const int fd = open((estado() / "forca" / "registro.trava").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    const auto inicio = std::chrono::steady_clock::now();
    const registro::Situacao s = registro::registrarPartida(vitoria);
    const auto espera = std::chrono::steady_clock::now() - inicio;
    close(fd);
    EXPECT_FALSE(s.numeros);
    EXPECT_EQ(s.aviso, "Estat\xEDsticas indispon\xEDveis: o registro est\xE1 em uso por outro jogo");
    EXPECT_GE(espera, std::chrono::seconds(5));
    EXPECT_EQ(lerRegistro().partidas, 1u);
    // Released, the lock is had again.
    EXPECT_TRUE(registro::registrarPartida(vitoria).numeros);
}

TEST_F(RegistroTest, DoisProcessosDeCinquentaJogosContamCem) {
    const pid_t a = registrarNoutroProcesso(50);
    const pid_t b = registrarNoutroProcesso(50);
    EXPECT_EQ(esperarStatus(a), 0);
    EXPECT_EQ(esperarStatus(b), 0);
    const Estatisticas e = lerRegistro();
    EXPECT_EQ(e.partidas, 100u);
    // Each process wins two games of three (the 50 give 34 wins).
    EXPECT_EQ(e.vitorias, 68u);
}

TEST_F(RegistroTest, KillMenos9DuranteAsGravacoesDeixaUmRegistroQueSeLe) {
    std::mt19937 sorte(29);
    std::uniform_int_distribution<int> espera(0, 30);
    std::uint64_t antes = 0;
    for (int vez = 0; vez < 25; ++vez) {
        const pid_t pid = registrarNoutroProcesso(1000000);
        // Once it is saving game after game, it is killed at a random moment.
        const auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (registro::consultarRegistro().numeros.value_or(Estatisticas{}).partidas <= antes &&
               std::chrono::steady_clock::now() < prazo)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(espera(sorte)));
        kill(pid, SIGKILL);
        EXPECT_EQ(esperarStatus(pid), 128 + SIGKILL);
        const Estatisticas e = lerRegistro();  // the old record or the new, never torn
        EXPECT_GT(e.partidas, antes) << "a game was lost, or none was saved in 30 s";
        antes = e.partidas;
        // A file left half written beside it is never taken for the record.
        for (const auto& f : fs::directory_iterator(arquivo().parent_path()))
            EXPECT_EQ(f.path().filename().string().find("corrompido"), std::string::npos);
    }
    // The next game adds to it as always.
    const registro::Situacao s = registro::registrarPartida(vitoria);
    ASSERT_TRUE(s.numeros) << s.aviso;
    EXPECT_EQ(s.numeros->partidas, antes + 1);
    EXPECT_EQ(s.aviso, "");
}

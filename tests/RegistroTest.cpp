// The record's store on a POSIX system: where it lives, what it does with a
// record it cannot read, and that games added at the same time, or cut short
// by kill -9, lose nothing and tear nothing. Every test keeps the record in a
// folder of its own.

#include "record/Registro.h"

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
#include <functional>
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
    EXPECT_EQ(s.aviso, "Estat\xEDsticas indispon\xEDveis: " + estado().string() + ": n\xE3o \xE9 uma pasta");
}

TEST_F(RegistroTest, UmaPastaSemPermissaoDizPorque) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
    fs::create_directories(estado() / "forca");
    fs::permissions(estado() / "forca", fs::perms::owner_read | fs::perms::owner_exec);
    const registro::Situacao s = registro::registrarPartida(vitoria);
    fs::permissions(estado() / "forca", fs::perms::owner_all);
    EXPECT_FALSE(s.numeros);
    EXPECT_EQ(s.aviso, "Estat\xEDsticas indispon\xEDveis: " + (estado() / "forca" / "registro.trava").string() +
                           ": sem permiss\xE3o");
}

// What the system refuses is told with the file it refused, and why in the
// player's words.
TEST_F(RegistroTest, CadaRecusaDoSistemaDizOArquivoEOMotivo) {
    struct Caso {
        const char* nome;
        std::function<fs::path(const fs::path& forca)> preparar;  // the file the notice names
        bool consultar;  // read the record (--estatisticas) rather than add a game
        const char* motivo;
    };
    const Caso casos[] = {
        {"a file on the folder's path, read",
         [this](const fs::path&) {
             std::ofstream(pasta.caminho() / "arquivo") << "no caminho";
             setenv("XDG_STATE_HOME", (pasta.caminho() / "arquivo" / "estado").c_str(), 1);
             return pasta.caminho() / "arquivo" / "estado" / "forca";
         },
         true, "parte do caminho n\xE3o \xE9 uma pasta"},
        {"a folder's name too long",
         [this](const fs::path&) {
             const fs::path longo = pasta.caminho() / std::string(300, 'e');
             setenv("XDG_STATE_HOME", longo.c_str(), 1);
             return longo;
         },
         false, "nome longo demais"},
        {"the lock file a link",
         [](const fs::path& forca) {
             fs::create_directories(forca);
             fs::create_symlink("outra", forca / "registro.trava");
             return forca / "registro.trava";
         },
         false, "links simb\xF3licos demais"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        fs::remove_all(estado());
        setenv("XDG_STATE_HOME", estado().c_str(), 1);
        const fs::path arquivo = c.preparar(estado() / "forca");
        const registro::Situacao s =
            c.consultar ? registro::consultarRegistro() : registro::registrarPartida(vitoria);
        EXPECT_FALSE(s.numeros);
        EXPECT_EQ(s.aviso, "Estat\xEDsticas indispon\xEDveis: " + arquivo.string() + ": " + c.motivo);
    }
}

// Another user's folder is never the record's: user B (uid 65534) makes the
// game's folder in a shared folder, open to all, with a new record waiting in
// it; the player's game leaves the record unavailable, says why, and writes
// nothing there.
TEST_F(RegistroTest, UmaPastaDeOutroUsuarioNaoEUsada) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to act as a second user (uid 65534) as well";
    fs::permissions(pasta.caminho(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::create_directories(estado());
    fs::permissions(estado(), fs::perms::all);
    const fs::path forca = estado() / "forca";
    const pid_t b = fork();
    if (b == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
        umask(0);
        if (mkdir(forca.c_str(), 0777) != 0) _exit(2);
        const int fd = open((forca / "registro.txt.novo").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        _exit(fd >= 0 ? 0 : 3);
    }
    ASSERT_EQ(esperarStatus(b), 0);
    const std::string aviso =
        "Estat\xEDsticas indispon\xEDveis: a pasta " + forca.string() + " \xE9 de outro usu\xE1rio";
    const registro::Situacao s = registro::registrarPartida(vitoria);
    EXPECT_FALSE(s.numeros);
    EXPECT_EQ(s.aviso, aviso);
    EXPECT_EQ(registro::consultarRegistro().aviso, aviso);
    EXPECT_FALSE(fs::exists(forca / "registro.txt"));
    EXPECT_FALSE(fs::exists(forca / "registro.trava"));
    EXPECT_EQ(fs::file_size(forca / "registro.txt.novo"), 0u);
    EXPECT_EQ(fs::status(forca).permissions(), fs::perms::all) << "another user's folder was changed";
}

// The player's own folder, left open to group and others (a umask of 002),
// is made the player's alone, and the game is counted.
TEST_F(RegistroTest, UmaPastaPropriaAbertaAosOutrosFicaSoDoJogador) {
    for (const fs::perms aberta : {fs::perms::all, fs::perms::owner_all | fs::perms::group_all}) {
        fs::create_directories(estado() / "forca");
        fs::permissions(estado() / "forca", aberta);
        const registro::Situacao s = registro::registrarPartida(vitoria);
        ASSERT_TRUE(s.numeros) << s.aviso;
        EXPECT_EQ(fs::status(estado() / "forca").permissions(), fs::perms::owner_all);
        fs::remove_all(estado());
    }
}

// A new record left over from a crash, whatever it is now, is never written
// through: it is removed and made afresh, and what it led to is untouched.
TEST_F(RegistroTest, UmNovoQueSobrouEFeitoDeNovo) {
    const fs::path outro = pasta.caminho() / "outro.txt";
    const fs::path novo = estado() / "forca" / "registro.txt.novo";
    const std::function<void()> sobras[] = {
        [&] { fs::create_hard_link(outro, novo); },
        [&] { fs::create_symlink(outro, novo); },
    };
    for (const auto& sobra : sobras) {
        fs::create_directories(estado() / "forca");
        pasta.escrever("outro.txt", "de outro\n");
        sobra();
        const registro::Situacao s = registro::registrarPartida(vitoria);
        ASSERT_TRUE(s.numeros) << s.aviso;
        EXPECT_EQ(lerArquivo(outro), "de outro\n");
        EXPECT_EQ(lerRegistro().partidas, 1u);
        EXPECT_FALSE(fs::exists(fs::symlink_status(novo)));
        fs::remove_all(estado());
    }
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

// A record kept as a link (dotfiles in a synced folder, stow): a link to a
// regular file of the player's is read through and replaced where it points,
// the link kept; a link to anything else is moved aside as any unreadable
// record is, and a new record starts.
TEST_F(RegistroTest, UmRegistroQueEUmLink) {
    Estatisticas cinco;
    cinco.partidas = 5;
    const std::string texto = registro::escrever(cinco);
    const fs::path guardado = pasta.caminho() / "guardado";
    struct Caso {
        const char* nome;
        std::function<fs::path()> preparar;  // the link's target, once made
        bool seguido;
    };
    const Caso casos[] = {
        {"relative, to the player's file",
         [&] {
             fs::create_symlink("../../guardado/registro.txt", arquivo());
             return guardado / "registro.txt";
         },
         true},
        {"absolute, to the player's file",
         [&] {
             fs::create_symlink(guardado / "registro.txt", arquivo());
             return guardado / "registro.txt";
         },
         true},
        {"a link to a link to the player's file",
         [&] {
             fs::create_symlink("registro.txt", guardado / "atalho");
             fs::create_symlink(guardado / "atalho", arquivo());
             return guardado / "registro.txt";
         },
         true},
        {"to a folder",
         [&] {
             fs::create_symlink(guardado, arquivo());
             return guardado;
         },
         false},
        {"to a device", [&] {
             fs::create_symlink("/dev/null", arquivo());
             return fs::path("/dev/null");
         },
         false},
        {"dangling",
         [&] {
             fs::create_symlink(guardado / "nada.txt", arquivo());
             return guardado / "nada.txt";
         },
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        fs::remove_all(estado());
        fs::remove_all(guardado);
        fs::create_directories(estado() / "forca");
        fs::create_directories(guardado);
        pasta.escrever("guardado/registro.txt", texto);
        const fs::path alvo = c.preparar();
        const fs::path link = fs::read_symlink(arquivo());
        const registro::Situacao s = registro::registrarPartida(vitoria);
        ASSERT_TRUE(s.numeros) << s.aviso;
        if (c.seguido) {
            EXPECT_EQ(s.aviso, "");
            EXPECT_EQ(s.numeros->partidas, 6u);
            EXPECT_EQ(registro::consultarRegistro().numeros, s.numeros);
            EXPECT_TRUE(fs::is_symlink(arquivo()));
            EXPECT_EQ(fs::read_symlink(arquivo()), link);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(alvo)));
            EXPECT_EQ(lerArquivo(alvo), registro::escrever(*s.numeros));
            EXPECT_FALSE(fs::exists(fs::symlink_status(estado() / "forca" / "registro.txt.corrompido")));
        } else {
            EXPECT_EQ(s.numeros->partidas, 1u);
            EXPECT_NE(s.aviso.find("registro.txt.corrompido;"), std::string::npos) << s.aviso;
            EXPECT_EQ(fs::read_symlink(estado() / "forca" / "registro.txt.corrompido"), link);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(arquivo())));
            EXPECT_EQ(lerArquivo(guardado / "registro.txt"), texto) << "what the link led to was changed";
        }
    }
}

// The state folder itself may be a link to a folder of the player's.
TEST_F(RegistroTest, APastaDoRegistroPodeSerUmLink) {
    const fs::path guardado = pasta.caminho() / "guardado";
    fs::create_directories(guardado);
    fs::create_directories(estado());
    fs::create_symlink(guardado, estado() / "forca");
    ASSERT_TRUE(registro::registrarPartida(vitoria).numeros);
    const registro::Situacao s = registro::registrarPartida(vitoria);
    ASSERT_TRUE(s.numeros) << s.aviso;
    EXPECT_EQ(s.numeros->partidas, 2u);
    EXPECT_TRUE(fs::is_symlink(estado() / "forca"));
    EXPECT_EQ(lerArquivo(guardado / "registro.txt"), registro::escrever(*s.numeros));
}

// A linked record that cannot be read is moved aside beside its file, and
// the new one is written there: the link still leads to the record.
TEST_F(RegistroTest, UmRegistroLigadoIlegivelVaiParaOLadoDoSeuArquivo) {
    const fs::path guardado = pasta.caminho() / "guardado";
    fs::create_directories(guardado);
    fs::create_directories(estado() / "forca");
    pasta.escrever("guardado/forca.txt", "lixo\n");
    fs::create_symlink(guardado / "forca.txt", arquivo());
    const registro::Situacao s = registro::registrarPartida(vitoria);
    ASSERT_TRUE(s.numeros) << s.aviso;
    EXPECT_EQ(s.aviso, "O registro estava ileg\xEDvel e foi guardado como forca.txt.corrompido; "
                       "um novo registro foi come\xE7" "ado.");
    EXPECT_EQ(lerArquivo(guardado / "forca.txt.corrompido"), "lixo\n");
    EXPECT_EQ(lerArquivo(guardado / "forca.txt"), registro::escrever(*s.numeros));
    EXPECT_EQ(fs::read_symlink(arquivo()), guardado / "forca.txt");
}

// A link to another user's file is not the player's record: it is moved
// aside, and the file is left as it is.
TEST_F(RegistroTest, UmLinkParaOArquivoDeOutroUsuarioVaiParaOLado) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to give a file to a second user (uid 65534)";
    Estatisticas cinco;
    cinco.partidas = 5;
    pasta.escrever("dele.txt", registro::escrever(cinco));
    ASSERT_EQ(chown((pasta.caminho() / "dele.txt").c_str(), 65534, 65534), 0);
    fs::create_directories(estado() / "forca");
    fs::create_symlink(pasta.caminho() / "dele.txt", arquivo());
    const registro::Situacao s = registro::registrarPartida(vitoria);
    ASSERT_TRUE(s.numeros) << s.aviso;
    EXPECT_EQ(s.numeros->partidas, 1u);
    EXPECT_TRUE(fs::is_symlink(estado() / "forca" / "registro.txt.corrompido"));
    EXPECT_EQ(lerArquivo(pasta.caminho() / "dele.txt"), registro::escrever(cinco));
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

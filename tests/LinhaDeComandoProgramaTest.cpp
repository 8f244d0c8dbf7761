// The command line as a user meets it: forca started with options, what it
// writes on each stream, its exit status, and, in a pseudo-terminal, that
// the terminal is not touched when the command line is answered.

#include "AjudaNaTela.h"
#include "PastaTemporaria.h"
#include "Pty.h"
#include "Tela.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Resultado {
    int status = -1;
    std::string saida;  // standard output
    std::string erros;  // standard error
};

// Where the program's standard output goes: a pipe the test reads, a full
// disk (/dev/full), or nowhere (closed, as >&- leaves it).
enum class SaidaPadrao { tubo, discoCheio, fechada };

// Runs `programa` with `argumentos` in `pasta`, input from /dev/null, and
// collects both streams apart. With `tubo`, the program's descriptor 3 is a
// pipe (/dev/fd/3, as a shell's <(comando) gives) that gets those bytes.
Resultado executar(const std::string& programa, const std::vector<std::string>& argumentos, const fs::path& pasta,
                   const std::string* tubo = nullptr, std::vector<std::string> ambiente = {"LANG=C.UTF-8"},
                   SaidaPadrao saidaPadrao = SaidaPadrao::tubo, uid_t usuario = geteuid()) {
    int canalSaida[2];
    int canalErros[2];
    int canalTubo[2] = {-1, -1};
    if (pipe(canalSaida) != 0 || pipe(canalErros) != 0) return {};
    if (tubo != nullptr && pipe(canalTubo) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        if (usuario != geteuid() && (setgid(usuario) != 0 || setuid(usuario) != 0)) _exit(125);
        if (chdir(pasta.c_str()) != 0) _exit(126);
        const int nulo = open("/dev/null", O_RDONLY);
        dup2(nulo, 0);
        dup2(canalSaida[1], 1);
        dup2(canalErros[1], 2);
        close(canalSaida[0]);
        close(canalErros[0]);
        if (saidaPadrao == SaidaPadrao::discoCheio) dup2(open("/dev/full", O_WRONLY), 1);
        if (saidaPadrao == SaidaPadrao::fechada) close(1);
        if (tubo != nullptr) {
            close(canalTubo[1]);
            dup2(canalTubo[0], 3);
        }
        std::vector<char*> argv{const_cast<char*>(programa.c_str())};
        for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> env;
        for (std::string& a : ambiente) env.push_back(a.data());
        env.push_back(nullptr);
        execve(programa.c_str(), argv.data(), env.data());
        _exit(127);
    }
    close(canalSaida[1]);
    close(canalErros[1]);
    std::thread escritor;
    if (tubo != nullptr) {
        close(canalTubo[0]);
        escritor = std::thread([&] {
            // Until the program stops reading: it may refuse a list midway,
            // and a write to a pipe it closed is then EPIPE for this thread,
            // not a SIGPIPE that would end the tests.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            for (std::size_t escrito = 0; escrito < tubo->size();) {
                const ssize_t n = write(canalTubo[1], tubo->data() + escrito, tubo->size() - escrito);
                if (n <= 0) break;
                escrito += static_cast<std::size_t>(n);
            }
            close(canalTubo[1]);
        });
    }
    Resultado r;
    pollfd fds[2] = {{canalSaida[0], POLLIN, 0}, {canalErros[0], POLLIN, 0}};
    std::string* destinos[2] = {&r.saida, &r.erros};
    int abertos = 2;
    // Only a hang guard: reading 64 MiB from a pipe takes its time on a busy machine.
    while (abertos > 0 && poll(fds, 2, 120000) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char bloco[4096];
            const ssize_t n = read(fds[i].fd, bloco, sizeof bloco);
            if (n > 0) {
                destinos[i]->append(bloco, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --abertos;
            }
        }
    }
    for (const pollfd& p : fds) {
        if (p.fd >= 0) close(p.fd);
    }
    if (abertos > 0) kill(pid, SIGKILL);  // it hung: the status says so
    int status = 0;
    waitpid(pid, &status, 0);
    if (escritor.joinable()) escritor.join();
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

const std::string dica = "Tente 'forca --help' para mais informa\u00e7\u00f5es.\n";
const std::string naoETexto = "n\u00e3o \u00e9 um arquivo de texto\n";

struct CasoSaida {
    const char* nome;
    std::vector<std::string> argumentos;
    int status;
    std::string saida;  // exactly, or "" for nothing
    std::string erros;  // exactly; "*" before the text: the stream starts with it
    std::string palavras = "OVO\n";  // the word list in the folder
};

void PrintTo(const CasoSaida& c, std::ostream* os) { *os << c.nome; }

class RespostasDaLinhaDeComando : public ::testing::TestWithParam<CasoSaida> {};

TEST_P(RespostasDaLinhaDeComando, CadaRespostaNoSeuCanalComOSeuStatus) {
    const CasoSaida& c = GetParam();
    PastaTemporaria pasta;
    pasta.escrever("dicionario.txt", c.palavras);
    pasta.escrever("outra.txt", "# TEMA: Cores\nAZUL\n");
    pasta.escrever("frases.txt", "Tchau.\n");
    const Resultado r = executar(FORCA_RAPIDO, c.argumentos, pasta.caminho());
    EXPECT_EQ(r.status, c.status);
    if (c.saida.rfind("*", 0) == 0) {
        EXPECT_EQ(r.saida.rfind(c.saida.substr(1), 0), 0U) << r.saida;
        EXPECT_EQ(r.saida.find('\x1b'), std::string::npos) << r.saida;
    } else {
        EXPECT_EQ(r.saida, c.saida);
    }
    EXPECT_EQ(r.erros, c.erros);
}

INSTANTIATE_TEST_SUITE_P(
    Programa, RespostasDaLinhaDeComando,
    ::testing::Values(
        CasoSaida{"Help", {"--help"}, 0, "*Uso: forca [OP\u00c7\u00c3O]...\n", ""},
        CasoSaida{"HCurto", {"-h"}, 0, "*Uso: forca [OP\u00c7\u00c3O]...\n", ""},
        CasoSaida{"Version", {"--version"}, 0, "forca 1.0.0\n", ""},
        CasoSaida{"OpcaoDesconhecida", {"--sem-abertura", "--cores"}, 2, "",
                  "forca: op\u00e7\u00e3o n\u00e3o reconhecida '--cores'\n" + dica},
        CasoSaida{"FaltaOArgumento", {"--palavras"}, 2, "",
                  "forca: a op\u00e7\u00e3o '--palavras' requer um argumento\n" + dica},
        CasoSaida{"PalavrasQueNaoExiste", {"--palavras", "nao-existe.txt"}, 1, "",
                  "forca: nao-existe.txt: arquivo n\u00e3o encontrado\n"},
        CasoSaida{"FrasesQueEPasta", {"--frases=."}, 1, "", "forca: .: " + naoETexto},
        CasoSaida{"PalavrasDeDevZero", {"--palavras", "/dev/zero"}, 1, "", "forca: /dev/zero: " + naoETexto},
        CasoSaida{"FrasesDeDevNull", {"--palavras=dicionario.txt", "--frases", "/dev/null"}, 1, "",
                  "forca: /dev/null: " + naoETexto},
        CasoSaida{"NomeComAcentoEControle", {"--palavras", "li\xC3\xA7\xC3\xA3o\x1b.txt"}, 1, "",
                  "forca: li\u00e7\u00e3o\u241b.txt: arquivo n\u00e3o encontrado\n"}),
    [](const ::testing::TestParamInfo<CasoSaida>& info) { return info.param.nome; });

// A list the system refuses: the file's name, then why, in the player's words.
TEST(ListaRecusada, ONomeDoArquivoEOMotivoEmPortugues) {
    PastaTemporaria pasta;
    pasta.escrever("dicionario.txt", "OVO\n");
    fs::create_symlink("laco", pasta.caminho() / "laco");
    struct Caso {
        std::string arquivo;
        std::string motivo;
    };
    const Caso casos[] = {
        {"/nao-existe/lista.txt", "arquivo n\u00e3o encontrado"},
        {"dicionario.txt/lista.txt", "parte do caminho n\u00e3o \u00e9 uma pasta"},
        {"laco", "links simb\u00f3licos demais"},
        {std::string(300, 'l') + ".txt", "nome longo demais"},
    };
    for (const Caso& c : casos) {
        for (const char* opcao : {"--palavras", "--frases"}) {
            const Resultado r = executar(FORCA_RAPIDO, {opcao, c.arquivo}, pasta.caminho());
            EXPECT_EQ(r.status, 1) << opcao << " " << c.arquivo;
            EXPECT_EQ(r.erros, "forca: " + c.arquivo + ": " + c.motivo + "\n") << opcao;
        }
    }
}

// A list the player may not read: "sem permissão". Root reads every file, so
// as root the game is started as a second user (uid 65534).
TEST(ListaRecusada, SemPermissaoDeLer) {
    PastaTemporaria pasta;
    pasta.escrever("dicionario.txt", "OVO\n");
    pasta.escrever("fechada.txt", "OVO\n");
    fs::permissions(pasta.caminho(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(pasta.caminho() / "dicionario.txt", fs::perms::all);
    fs::permissions(pasta.caminho() / "fechada.txt", fs::perms::none);
    const uid_t usuario = geteuid() == 0 ? 65534 : geteuid();
    const Resultado r = executar(FORCA_RAPIDO, {"--palavras", "fechada.txt"}, pasta.caminho(), nullptr,
                                 {"LANG=C.UTF-8"}, SaidaPadrao::tubo, usuario);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros, "forca: fechada.txt: sem permiss\u00e3o\n");
}

// An answer whose text does not reach standard output (a full disk, a closed
// output) ends with status 1, and says why on standard error in one line.
struct CasoSaidaPerdida {
    const char* nome;
    std::vector<std::string> argumentos;
    SaidaPadrao saidaPadrao;
    std::string erros;
};

void PrintTo(const CasoSaidaPerdida& c, std::ostream* os) { *os << c.nome; }

class SaidaPerdida : public ::testing::TestWithParam<CasoSaidaPerdida> {};

TEST_P(SaidaPerdida, StatusUmEOMotivo) {
    const CasoSaidaPerdida& c = GetParam();
    PastaTemporaria pasta;
    pasta.escrever("dicionario.txt", "# Tema: Aves\nOVO\n");
    const Resultado r = executar(FORCA_RAPIDO, c.argumentos, pasta.caminho(), nullptr,
                                 {"LANG=C.UTF-8", "XDG_STATE_HOME=" + (pasta.caminho() / "estado").string()},
                                 c.saidaPadrao);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.saida, "");
    EXPECT_EQ(r.erros, c.erros);
}

const std::string discoCheio = "forca: n\u00e3o foi poss\u00edvel escrever na sa\u00edda padr\u00e3o: disco cheio\n";
const std::string saidaFechada = "forca: a sa\u00edda padr\u00e3o est\u00e1 fechada\n";

INSTANTIATE_TEST_SUITE_P(
    Programa, SaidaPerdida,
    ::testing::Values(CasoSaidaPerdida{"HelpNoDiscoCheio", {"--help"}, SaidaPadrao::discoCheio, discoCheio},
                      CasoSaidaPerdida{"VersionNoDiscoCheio", {"--version"}, SaidaPadrao::discoCheio, discoCheio},
                      CasoSaidaPerdida{"TemasNoDiscoCheio", {"--temas"}, SaidaPadrao::discoCheio, discoCheio},
                      CasoSaidaPerdida{"EstatisticasNoDiscoCheio", {"--estatisticas"}, SaidaPadrao::discoCheio,
                                       discoCheio},
                      CasoSaidaPerdida{"HelpFechada", {"--help"}, SaidaPadrao::fechada, saidaFechada},
                      CasoSaidaPerdida{"VersionFechada", {"--version"}, SaidaPadrao::fechada, saidaFechada},
                      CasoSaidaPerdida{"TemasFechada", {"--temas"}, SaidaPadrao::fechada, saidaFechada},
                      CasoSaidaPerdida{"EstatisticasFechada", {"--estatisticas"}, SaidaPadrao::fechada,
                                       saidaFechada}),
    [](const ::testing::TestParamInfo<CasoSaidaPerdida>& info) { return info.param.nome; });

// --estatisticas prints the record, kept here in the test's own folder, and
// changes nothing: no folder made, the record byte for byte as it was.
struct CasoEstatisticas {
    const char* nome;
    std::vector<std::string> argumentos;
    std::vector<std::string> ambiente;  // "{pasta}" stands for the test's folder
    std::string registro;               // where the record is, in the folder; "" for none
    std::string conteudo;               // the record's bytes
    int status;
    std::string saida;
    std::string erros;                  // "{pasta}" stands for the test's folder
};

void PrintTo(const CasoEstatisticas& c, std::ostream* os) { *os << c.nome; }

std::string naPasta(std::string texto, const fs::path& pasta) {
    for (std::size_t i; (i = texto.find("{pasta}")) != std::string::npos;) texto.replace(i, 7, pasta.string());
    return texto;
}

class EstatisticasNaLinhaDeComando : public ::testing::TestWithParam<CasoEstatisticas> {};

TEST_P(EstatisticasNaLinhaDeComando, MostraORegistroSemMexerEmNada) {
    const CasoEstatisticas& c = GetParam();
    PastaTemporaria pasta;
    if (!c.registro.empty()) {
        fs::create_directories((pasta.caminho() / c.registro).parent_path());
        pasta.escrever(c.registro, c.conteudo);
    }
    std::vector<std::string> ambiente;
    for (const std::string& v : c.ambiente) ambiente.push_back(naPasta(v, pasta.caminho()));
    const Resultado r = executar(FORCA_RAPIDO, c.argumentos, pasta.caminho(), nullptr, ambiente);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.saida, c.saida);
    EXPECT_EQ(r.erros, naPasta(c.erros, pasta.caminho()));
    if (c.registro.empty()) {
        EXPECT_EQ(std::distance(fs::directory_iterator(pasta.caminho()), fs::directory_iterator()), 0)
            << "a read made a folder";
    } else {
        EXPECT_EQ(pasta.ler(c.registro), c.conteudo);
        EXPECT_FALSE(fs::exists(pasta.caminho() / (c.registro + ".corrompido")));
    }
}

const std::string registroDeQuatro = "forca-registro 1\npartidas 4\nvitorias 3\nsequencia 2\nrecorde 2\n"
                                     "erros-nas-vitorias 0 2 0 0 0 0 1\n";

INSTANTIATE_TEST_SUITE_P(
    Programa, EstatisticasNaLinhaDeComando,
    ::testing::Values(
        CasoEstatisticas{"SemRegistroDizQueNadaFoiContado", {"--estatisticas"},
                         {"LANG=C.UTF-8", "XDG_STATE_HOME={pasta}/estado"}, "", "", 0,
                         "Partidas: 0 | Vit\u00f3rias: 0 (0%) | Sequ\u00eancia: 0 | Recorde: 0\n"
                         "Nenhuma partida foi contada ainda.\n",
                         ""},
        // With no XDG_STATE_HOME, the record is under the home folder; as ASCII, the accents go.
        CasoEstatisticas{"MostraALinhaEOsErrosDasVitorias", {"--estatisticas"}, {"LANG=C", "HOME={pasta}/casa"},
                         "casa/.local/state/forca/registro.txt", registroDeQuatro, 0,
                         "Partidas: 4 | Vitorias: 3 (75%) | Sequencia: 2 | Recorde: 2\n\nErros nas vitorias:\n"
                         "  0 | 0\n  1 | " + std::string(40, '#') + " 2\n  2 | 0\n  3 | 0\n  4 | 0\n  5 | 0\n"
                         "  6 | " + std::string(20, '#') + " 1\n",
                         ""},
        CasoEstatisticas{"UmRegistroIlegivelEUmErroENaoEMexido", {"--estatisticas"},
                         {"LANG=C.UTF-8", "XDG_STATE_HOME={pasta}/estado"}, "estado/forca/registro.txt", "lixo\n", 1,
                         "",
                         "forca: Estat\u00edsticas indispon\u00edveis: registro ileg\u00edvel em "
                         "{pasta}/estado/forca/registro.txt\n"},
        CasoEstatisticas{"ComOpcaoDeJogoEUmErroDaLinhaDeComando", {"--estatisticas", "--sem-abertura"},
                         {"LANG=C.UTF-8", "XDG_STATE_HOME={pasta}/estado"}, "", "", 2, "",
                         "forca: --estatisticas n\u00e3o se combina com --sem-abertura\n" + dica}),
    [](const ::testing::TestParamInfo<CasoEstatisticas>& info) { return info.param.nome; });

// The help and the errors come in the terminal's encoding, as its locale's
// character set says: UTF-8, Latin-1's own bytes, or ASCII, judged and
// converted as the game itself does (one table for ASCII: Þ is P).
struct CasoCodificacao {
    const char* nome;
    const char* lang;
    const char* fonte;  // the locale is made for the test from this source, in the set `lang` names
    std::string ajuda;  // how the help begins
    std::string erro;   // the error for a file named "liçãoÞ.txt", in UTF-8 on the command line
    std::string opcao;  // the word "opção" in the error for an unknown option
};

void PrintTo(const CasoCodificacao& c, std::ostream* os) { *os << c.nome; }

class CodificacaoDoTerminal : public ::testing::TestWithParam<CasoCodificacao> {};

TEST_P(CodificacaoDoTerminal, AjudaEErrosNaCodificacaoDoLocale) {
    const CasoCodificacao& c = GetParam();
    PastaTemporaria pasta;
    std::vector<std::string> ambiente = {std::string("LANG=") + c.lang};
    if (c.fonte != nullptr) {
        const std::string lang = c.lang;
        const fs::path locale = pasta.caminho() / lang;
        const std::string comando = "localedef -i " + std::string(c.fonte) + " -f " + lang.substr(lang.find('.') + 1) +
                                    " '" + locale.string() + "' >/dev/null 2>&1";
        if (std::system(comando.c_str()) != 0 || !fs::exists(locale)) GTEST_SKIP() << "localedef cannot make " << c.lang;
        ambiente.push_back("LOCPATH=" + pasta.caminho().string());
    }
    const Resultado ajuda = executar(FORCA_RAPIDO, {"--help"}, pasta.caminho(), nullptr, ambiente);
    EXPECT_EQ(ajuda.status, 0);
    EXPECT_EQ(ajuda.saida.substr(0, c.ajuda.size()), c.ajuda);
    const Resultado erro =
        executar(FORCA_RAPIDO, {"--palavras", "li\xC3\xA7\xC3\xA3o\xC3\x9E.txt"}, pasta.caminho(), nullptr, ambiente);
    EXPECT_EQ(erro.status, 1);
    EXPECT_EQ(erro.erros.substr(0, c.erro.size()), c.erro);
    const Resultado opcao = executar(FORCA_RAPIDO, {"--cores"}, pasta.caminho(), nullptr, ambiente);
    EXPECT_EQ(opcao.status, 2);
    EXPECT_NE(opcao.erros.find(c.opcao), std::string::npos) << opcao.erros;
}

INSTANTIATE_TEST_SUITE_P(
    Programa, CodificacaoDoTerminal,
    ::testing::Values(CasoCodificacao{"Utf8", "C.UTF-8", nullptr, "Uso: forca [OP\u00c7\u00c3O]...\nJogo", "forca: li\u00e7\u00e3o\u00de.txt: ", "op\u00e7\u00e3o"},
                      CasoCodificacao{"Latin1", "pt_BR.ISO-8859-1", "pt_BR", "Uso: forca [OP\xC7\xC3O]...\nJogo", "forca: li\xE7\xE3o\xDE.txt: ", "op\xE7\xE3o"},
                      CasoCodificacao{"Latin9", "pt_PT.ISO-8859-15", "pt_PT", "Uso: forca [OP\xC7\xC3O]...\nJogo", "forca: li\xE7\xE3o\xDE.txt: ", "op\xE7\xE3o"},
                      // Its letters of Portuguese are Latin-1's.
                      CasoCodificacao{"Turco", "tr_TR.ISO-8859-9", "tr_TR", "Uso: forca [OP\xC7\xC3O]...\nJogo", "forca: li\xE7\xE3o\xDE.txt: ", "op\xE7\xE3o"},
                      CasoCodificacao{"AsciiSemLocale", "C", nullptr, "Uso: forca [OPCAO]...\nJogo", "forca: licaoP.txt: ", "opcao"},
                      CasoCodificacao{"LocaleQueNaoExisteEAscii", "xx_YY.UTF-8", nullptr, "Uso: forca [OPCAO]...\nJogo", "forca: licaoP.txt: ", "opcao"}),
    [](const ::testing::TestParamInfo<CasoCodificacao>& info) { return info.param.nome; });

TEST(ListaNaoRegular, SocketNaoEArquivoDeTexto) {
    PastaTemporaria pasta;
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    const std::string nome = (pasta.caminho() / "lista.sock").string();
    ASSERT_LT(nome.size(), sizeof endereco.sun_path);
    std::strcpy(endereco.sun_path, nome.c_str());
    ASSERT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco), 0);
    const Resultado r = executar(FORCA_RAPIDO, {"--palavras", "lista.sock"}, pasta.caminho());
    close(s);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.saida, "");
    EXPECT_EQ(r.erros, "forca: lista.sock: " + naoETexto);
}

// A list from a pipe is kept in memory for the run: up to 64 MiB.
struct CasoTuboGrande {
    const char* nome;
    std::size_t tamanho;
    bool aceito;
};

void PrintTo(const CasoTuboGrande& c, std::ostream* os) { *os << c.nome; }

class ListaGrandeDeUmTubo : public ::testing::TestWithParam<CasoTuboGrande> {};

TEST_P(ListaGrandeDeUmTubo, PassandoDe64MiBERecusada) {
    const CasoTuboGrande& c = GetParam();
    PastaTemporaria pasta;
    pasta.escrever("frases.txt", "Tchau.\n");
    std::string lista;
    lista.reserve(c.tamanho);
    while (lista.size() + 4 <= c.tamanho) lista += "OVO\n";
    lista.append(c.tamanho - lista.size(), '\n');
    const Resultado r = executar(FORCA_RAPIDO, {"--sem-abertura", "--palavras", "/dev/fd/3"}, pasta.caminho(), &lista);
    if (c.aceito) {
        // Played: the first game, then the end of input.
        EXPECT_EQ(r.status, 0) << r.erros;
        EXPECT_NE(r.saida.find("A palavra tem 3 letras"), std::string::npos);
        EXPECT_EQ(r.erros, "");
    } else {
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.saida, "");
        EXPECT_EQ(r.erros, "forca: /dev/fd/3: lista grande demais (mais de 64 MiB)\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Programa, ListaGrandeDeUmTubo,
                         ::testing::Values(CasoTuboGrande{"Exatamente64MiB", std::size_t{64} << 20, true},
                                           CasoTuboGrande{"UmByteAMais", (std::size_t{64} << 20) + 1, false}),
                         [](const ::testing::TestParamInfo<CasoTuboGrande>& info) { return info.param.nome; });

// In a pseudo-terminal, with the command line's words as the program's arguments.
class LinhaDeComandoNoTerminal : public ::testing::Test {
protected:
    static constexpr int colunas = 120;
    static constexpr int linhas = 30;

    void SetUp() override {
        pasta.escrever("dicionario.txt", "OVO\n");
        pasta.escrever("frases.txt", "Tchau.\n");
    }

    // Starts `programa` with `argumentos` in the pseudo-terminal, from `onde`.
    Pty& iniciar(const std::string& argumentos, const std::string& programa = FORCA_RAPIDO) {
        return iniciarEm(pasta.caminho(), argumentos, programa);
    }
    Pty& iniciarEm(const fs::path& onde, const std::string& argumentos, const std::string& programa = FORCA_RAPIDO) {
        pty = std::make_unique<Pty>(programa, onde, comArgumentos(argumentos, colunas, linhas));
        return *pty;
    }

    std::string tela() const {
        Tela t(colunas, linhas);
        t.aplicar(pty->saida());
        return semAAjuda(t.texto());
    }
    // The same, left of the hanged man.
    std::string telaSemForca() const {
        Tela t(colunas, linhas);
        t.aplicar(pty->saida());
        return semAAjuda(t.textoAntesDaColuna(55));
    }

    // Plays the word OVO to the end and leaves through "Não".
    void ganharESair() {
        ASSERT_TRUE(pty->esperar("Digite uma letra: ")) << tela();
        pty->digitar("o\n");
        pty->digitar("v\n");
        ASSERT_TRUE(pty->esperar("PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: OVO")) << tela();
        pty->digitar("x");
        ASSERT_TRUE(pty->esperar("[  Sim  ]")) << tela();
        pty->digitar("\x1b[B\r");
        ASSERT_TRUE(pty->esperar("Tchau.")) << tela();
        pty->digitar("x");
        EXPECT_EQ(pty->esperarFim(), 0);
    }

    PastaTemporaria pasta;
    std::unique_ptr<Pty> pty;
};

TEST_F(LinhaDeComandoNoTerminal, RespostasNaoMexemNoTerminal) {
    for (const char* argumentos : {"--help", "--version", "--xyz", "--palavras nao-existe.txt", "--frases"}) {
        iniciar(argumentos);
        const std::optional<int> status = pty->esperarFim();
        ASSERT_TRUE(status.has_value()) << argumentos;
        EXPECT_NE(pty->saida().find("forca"), std::string::npos) << argumentos << ": " << pty->saida();
        // No escape sequence at all: no alternate screen, no title, no clear.
        EXPECT_EQ(pty->saida().find('\x1b'), std::string::npos) << argumentos << ": " << pty->saida();
        EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << argumentos;
        EXPECT_EQ(pty->saida().find("JOGO"), std::string::npos) << argumentos;
    }
}

TEST_F(LinhaDeComandoNoTerminal, SemAberturaComecaNoPrimeiroJogo) {
    // The real build, with the banner's real pauses: none of it is shown.
    iniciar("--sem-abertura", FORCA_REAL);
    ASSERT_TRUE(pty->esperar("Digite uma letra: ")) << tela();
    EXPECT_EQ(pty->saida().find("O JOGO VAI COME\u00c7AR"), std::string::npos);
    EXPECT_EQ(telaSemForca(),
              "\nA palavra tem 3 letras\n\n_ _ _\n\n\nA B C D E F G H I J K L M N O P Q R S T U V W X Y Z\n\n"
              "Letras usadas:\n\nDigite uma letra:");
    ganharESair();
}

TEST_F(LinhaDeComandoNoTerminal, ArquivosDadosGanhamDaPastaAtual) {
    pasta.escrever("bichos.txt", "GATO\n");
    pasta.escrever("adeus.txt", "Fui!\n");
    iniciar("--sem-abertura --palavras bichos.txt --frases=adeus.txt");
    ASSERT_TRUE(pty->esperar("Digite uma letra: ")) << tela();
    for (const char* letra : {"g\n", "a\n", "t\n", "o\n"}) pty->digitar(letra);
    ASSERT_TRUE(pty->esperar("ACERTOU A PALAVRA TODA: GATO")) << tela();
    pty->digitar("x");
    ASSERT_TRUE(pty->esperar("[  Sim  ]")) << tela();
    pty->digitar("\x1b[B\r");
    ASSERT_TRUE(pty->esperar("Fui!")) << tela();
}

// Lists that can be read only once: from a shell's <(comando), or from a FIFO
// that a program writes once. Each is read whole at the start and kept: the
// second game and the farewell still have their lists.
enum class Tubo { substituicaoDeProcesso, fifo };

void PrintTo(Tubo t, std::ostream* os) { *os << (t == Tubo::fifo ? "Fifo" : "SubstituicaoDeProcesso"); }

class ListaDeUmTubo : public LinhaDeComandoNoTerminal, public ::testing::WithParamInterface<Tubo> {};

TEST_P(ListaDeUmTubo, JogaDoisJogosESeDespede) {
    std::vector<std::thread> escritores;
    if (GetParam() == Tubo::substituicaoDeProcesso) {
        // bash's own feature, so bash runs the command line.
        OpcoesPty opcoes = comArgumentos("", colunas, linhas);
        opcoes.argumentos = {"-c", std::string("exec '") + FORCA_RAPIDO +
                                       "' --sem-abertura --palavras <(printf 'OVO\\n') --frases <(printf 'Fui!\\n')"};
        pty = std::make_unique<Pty>("/bin/bash", pasta.caminho(), opcoes);
    } else {
        for (const char* nome : {"bichos.fifo", "adeus.fifo"}) ASSERT_EQ(mkfifo((pasta.caminho() / nome).c_str(), 0600), 0);
        // Each writer waits for the game to open its FIFO, writes once and goes.
        escritores.emplace_back([&] { std::ofstream(pasta.caminho() / "bichos.fifo") << "\n  \nOVO\n"; });
        escritores.emplace_back([&] { std::ofstream(pasta.caminho() / "adeus.fifo") << "Fui!\n"; });
        iniciar("--sem-abertura --palavras bichos.fifo --frases adeus.fifo");
    }
    const auto terminar = [&] {
        // A writer still waiting for a reader is let go; what it writes then is lost.
        signal(SIGPIPE, SIG_IGN);
        for (const char* nome : {"bichos.fifo", "adeus.fifo"}) {
            const int fd = open((pasta.caminho() / nome).c_str(), O_RDONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
        }
        for (std::thread& t : escritores) t.join();
    };
    for (int jogo = 1; jogo <= 2; ++jogo) {
        const std::size_t antes = pty->saida().size();
        const bool jogou = pty->esperar("A palavra tem 3 letras", guardaMs, antes) &&
                           pty->digitar("o\nv\n") && pty->esperar("ACERTOU A PALAVRA TODA: OVO", guardaMs, antes) &&
                           pty->digitar("x") && pty->esperar("[  Sim  ]", guardaMs, antes);
        if (!jogou) terminar();
        ASSERT_TRUE(jogou) << "game " << jogo << ":\n" << tela();
        if (jogo == 1) pty->digitar("\r");  // Sim
    }
    terminar();
    pty->digitar("\x1b[B\r");
    ASSERT_TRUE(pty->esperar("Fui!")) << tela();
    pty->digitar("x");
    EXPECT_EQ(pty->esperarFim(), 0);
    EXPECT_EQ(pty->saida().find("Nenhuma"), std::string::npos) << tela();
}

INSTANTIATE_TEST_SUITE_P(Programa, ListaDeUmTubo,
                         ::testing::Values(Tubo::substituicaoDeProcesso, Tubo::fifo),
                         [](const ::testing::TestParamInfo<Tubo>& info) {
                             return info.param == Tubo::fifo ? "Fifo" : "SubstituicaoDeProcesso";
                         });

TEST_F(LinhaDeComandoNoTerminal, ArquivoVazioOuEmBrancoDadoEONenhumaPalavraDeSempre) {
    for (const char* conteudo : {"", "\n  \n\t\r\n"}) {
        pasta.escrever("vazio.txt", conteudo);
        iniciar("--sem-abertura --palavras vazio.txt");
        EXPECT_EQ(pty->esperarFim(), 1);
        EXPECT_NE(tela().find("Erro: Nenhuma palavra foi encontrada"), std::string::npos) << tela();
    }
}

// An installed layout in a temporary folder: <prefixo>/<bin or games>/forca and
// the lists in the data folder that the build installs them to (by default
// <prefixo>/share/games/forca/), started from a folder with no lists.
struct CasoInstalado {
    const char* nome;
    const char* pastaDoPrograma;
    bool listaNaPastaAtual;  // the current folder has a dicionario.txt of its own
    const char* palavra;     // the word that is played
};

void PrintTo(const CasoInstalado& c, std::ostream* os) { *os << c.nome; }

class ListasInstaladas : public LinhaDeComandoNoTerminal, public ::testing::WithParamInterface<CasoInstalado> {};

TEST_P(ListasInstaladas, ProgramaAchaAsListasDaSuaInstalacao) {
    const CasoInstalado& c = GetParam();
    PastaTemporaria prefixo;
    PastaTemporaria vazia;
    const fs::path programa = prefixo.caminho() / c.pastaDoPrograma / "forca";
    fs::create_directories(programa.parent_path());
    fs::copy_file(FORCA_RAPIDO, programa);
    const fs::path dados = prefixo.caminho() / FORCA_PASTA_DOS_DADOS;
    fs::create_directories(dados);
    std::ofstream(dados / "dicionario.txt") << "OVO\n";
    std::ofstream(dados / "frases.txt") << "Tchau.\n";
    if (c.listaNaPastaAtual) vazia.escrever("dicionario.txt", "UVA\n");

    iniciarEm(vazia.caminho(), "--sem-abertura", programa.string());
    ASSERT_TRUE(pty->esperar("Digite uma letra: ")) << tela();
    std::string jogadas;
    for (const char l : std::string(c.palavra)) {
        const char minuscula = static_cast<char>(l - 'A' + 'a');
        if (jogadas.find(minuscula) == std::string::npos) jogadas += minuscula;
    }
    for (const char l : jogadas) pty->digitar(std::string(1, l) + "\n");
    ASSERT_TRUE(pty->esperar(std::string("ACERTOU A PALAVRA TODA: ") + c.palavra)) << tela();
    pty->digitar("x");
    ASSERT_TRUE(pty->esperar("[  Sim  ]")) << tela();
    pty->digitar("\x1b[B\r");
    ASSERT_TRUE(pty->esperar("Tchau.")) << tela();  // the installed phrase list either way
}

INSTANTIATE_TEST_SUITE_P(
    Programa, ListasInstaladas,
    ::testing::Values(CasoInstalado{"EmBin", "bin", false, "OVO"},
                      CasoInstalado{"EmGames", "games", false, "OVO"},
                      CasoInstalado{"PastaAtualGanha", "bin", true, "UVA"}),
    [](const ::testing::TestParamInfo<CasoInstalado>& info) { return info.param.nome; });

TEST_F(LinhaDeComandoNoTerminal, ForaDeUmaInstalacaoNadaEAchadoForaDaPastaAtual) {
    // A program beside the data folder but not in bin/ or games/ does not look there.
    PastaTemporaria prefixo;
    PastaTemporaria vazia;
    const fs::path programa = prefixo.caminho() / "jogos" / "forca";
    fs::create_directories(programa.parent_path());
    fs::copy_file(FORCA_RAPIDO, programa);
    fs::create_directories(prefixo.caminho() / FORCA_PASTA_DOS_DADOS);
    std::ofstream(prefixo.caminho() / FORCA_PASTA_DOS_DADOS / "dicionario.txt") << "OVO\n";
    iniciarEm(vazia.caminho(), "--sem-abertura", programa.string());
    EXPECT_EQ(pty->esperarFim(), 1);
    EXPECT_NE(pty->saida().find("forca: Nenhuma palavra foi encontrada: dicionario.txt n\u00e3o est\u00e1 na pasta atual (" +
                                fs::canonical(vazia.caminho()).string() +
                                "), e este programa n\u00e3o tem pasta de dados instalada\r\n"),
              std::string::npos)
        << pty->saida();
}

// The shipped word list's words as the end of a game shows them: upper case,
// accents kept, in UTF-8 (the file is Latin-1).
std::vector<std::string> palavrasDaListaDoJogo() {
    std::ifstream arquivo(fs::path(FORCA_DADOS) / "dicionario.txt", std::ios::binary);
    std::vector<std::string> palavras;
    for (std::string linha; std::getline(arquivo, linha);) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (linha.empty() || linha[0] == '#') continue;
        std::string palavra;
        for (const char c : linha) {
            unsigned char b = static_cast<unsigned char>(c);
            if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) b -= 0x20;
            if (b < 0x80) {
                palavra += static_cast<char>(b);
            } else {
                palavra += static_cast<char>(0xC0 | (b >> 6));
                palavra += static_cast<char>(0x80 | (b & 0x3F));
            }
        }
        palavras.push_back(palavra);
    }
    return palavras;
}

// The screen's text with every run of blanks and line ends made one blank.
std::string emUmaLinha(const std::string& texto) {
    std::string linha;
    for (const char c : texto) {
        const bool branco = c == ' ' || c == '\n';
        if (!branco) linha += c;
        else if (!linha.empty() && linha.back() != ' ') linha += ' ';
    }
    return linha;
}

TEST_F(LinhaDeComandoNoTerminal, ProgramaDaConstrucaoJogaAsListasDoJogoDeQualquerPasta) {
    // build/forca itself, with no list where it is started: the build's copy
    // of the shipped lists is played. Seven wrong words of the word's length
    // lose the game, and its end names a word of the shipped list.
    PastaTemporaria vazia;
    iniciarEm(vazia.caminho(), "--sem-abertura", FORCA_REAL);
    ASSERT_TRUE(pty->esperar("Digite uma letra: ", 30000)) << tela();
    const std::string tem = "A palavra tem ";
    const std::size_t onde = pty->saida().find(tem);
    ASSERT_NE(onde, std::string::npos) << tela();
    const int letras = std::atoi(pty->saida().c_str() + onde + tem.size());
    ASSERT_GE(letras, 2) << tela();
    for (const char ultima : std::string("abcdefg"))
        pty->digitar(std::string(static_cast<std::size_t>(letras) - 1, 'q') + ultima + "\n");
    ASSERT_TRUE(pty->esperar("Pressione qualquer tecla", 30000)) << tela();
    const std::string fim = emUmaLinha(tela());
    const std::vector<std::string> palavras = palavrasDaListaDoJogo();
    ASSERT_GT(palavras.size(), 1000U);
    bool daLista = false;
    for (const std::string& palavra : palavras) {
        const std::string procurada = "A PALAVRA CORRETA ERA: " + palavra;
        const std::size_t onde = fim.find(procurada);
        const std::size_t depois = onde + procurada.size();
        if (onde != std::string::npos && (depois == fim.size() || fim[depois] == ' ')) daLista = true;
    }
    EXPECT_TRUE(daLista) << fim;
    pty->digitar("\x04");
    EXPECT_EQ(pty->esperarFim(30000), 0);
}

TEST_F(LinhaDeComandoNoTerminal, ProgramaDaConstrucaoPreferePastaAtualEArquivoDado) {
    // The build's copy of the shipped lists comes after a list in the current
    // folder and a file named on the command line.
    struct Caso {
        const char* argumentos;
        const char* palavra;
        const char* letras;
    };
    pasta.escrever("bichos.txt", "GATO\n");
    for (const Caso& c : {Caso{"--sem-abertura", "OVO", "ov"}, Caso{"--sem-abertura --palavras bichos.txt", "GATO", "gato"}}) {
        iniciar(c.argumentos, FORCA_REAL);
        ASSERT_TRUE(pty->esperar("Digite uma letra: ", 30000)) << c.argumentos << ": " << tela();
        for (const char* l = c.letras; *l != '\0'; ++l) pty->digitar(std::string(1, *l) + "\n");
        ASSERT_TRUE(pty->esperar(std::string("ACERTOU A PALAVRA TODA: ") + c.palavra, 30000))
            << c.argumentos << ": " << tela();
        pty->digitar("x");
        ASSERT_TRUE(pty->esperar("[  Sim  ]", 30000)) << tela();
        pty->digitar("\x1b[B\r");
        ASSERT_TRUE(pty->esperar("Tchau.", 30000)) << c.argumentos << ": " << tela();  // the current folder's phrases
        pty->digitar("x");
        EXPECT_EQ(pty->esperarFim(30000), 0) << c.argumentos;
    }
}

TEST_F(LinhaDeComandoNoTerminal, SemListaEmLugarNenhumOErroVemAntesDoTitulo) {
    // Installed, with no word list in the data folder nor in the current
    // one: the real build says so at once, naming both, before any banner.
    PastaTemporaria prefixo;
    PastaTemporaria vazia;
    const fs::path programa = prefixo.caminho() / "bin" / "forca";
    fs::create_directories(programa.parent_path());
    fs::copy_file(FORCA_REAL, programa);
    const fs::path dados = prefixo.caminho() / FORCA_PASTA_DOS_DADOS;
    fs::create_directories(dados);
    std::ofstream(dados / "frases.txt") << "Tchau.\n";
    iniciarEm(vazia.caminho(), "", programa.string());
    EXPECT_EQ(pty->esperarFim(), 1);
    EXPECT_EQ(pty->saida().find("INSTANTES"), std::string::npos) << pty->saida();
    EXPECT_EQ(pty->saida().find("\x1b["), std::string::npos) << "the terminal was touched";
    EXPECT_EQ(pty->saida(), "forca: Nenhuma palavra foi encontrada: dicionario.txt n\u00e3o est\u00e1 na pasta atual (" +
                                fs::canonical(vazia.caminho()).string() + ") nem na pasta de dados (" +
                                fs::canonical(dados).string() + ")\r\n");
}

}  // namespace

namespace {

// A themed list: one word before the first theme, then fruits and professions.
const std::string listaComTemas = "SOL\n# tema: Frutas\nUVA\nMARACUJ\xC3\x81\n# nota: tudo em mai\xC3\xBAsculas\n"
                                  "# tema: Profiss\xC3\xB5" "es\nM\xC3\x89" "DICO\n";

INSTANTIATE_TEST_SUITE_P(
    ComTemas, RespostasDaLinhaDeComando,
    ::testing::Values(
        CasoSaida{"Temas", {"--temas"}, 0, "Frutas: 2\nProfiss\u00f5es: 1\nsem tema: 1\n", "", listaComTemas},
        CasoSaida{"TemasDeOutraLista", {"--temas", "--palavras", "outra.txt"}, 0, "Cores: 1\n", "", listaComTemas},
        CasoSaida{"TemasComOpcaoDoJogo", {"--temas", "--tema", "frutas"}, 2, "",
                  "forca: --temas n\u00e3o se combina com --tema\n" + dica, listaComTemas},
        CasoSaida{"TemasSemAbertura", {"--sem-abertura", "--temas"}, 2, "",
                  "forca: --temas n\u00e3o se combina com --sem-abertura\n" + dica, listaComTemas},
        CasoSaida{"TemaDesconhecido", {"--tema", "legumes"}, 2, "",
                  "forca: tema desconhecido 'legumes'\nTemas da lista: Frutas, Profiss\u00f5es\n", listaComTemas},
        CasoSaida{"TemaDeOutraListaDesconhecido", {"--palavras=outra.txt", "--tema", "frutas"}, 2, "",
                  "forca: tema desconhecido 'frutas'\nTemas da lista: Cores\n", listaComTemas},
        CasoSaida{"TemaETamanhoSemPalavra", {"--tema", "profissoes", "--tamanho", "longa"}, 1, "",
                  "forca: nenhuma palavra do tema 'Profiss\u00f5es' com o tamanho longa (9 letras ou mais)\n", listaComTemas},
        CasoSaida{"TamanhoSemPalavra", {"--tamanho=LONGA"}, 1, "",
                  "forca: nenhuma palavra com o tamanho longa (9 letras ou mais)\n", listaComTemas},
        CasoSaida{"TemaETamanhoComAcentos", {"--tema", "PROFISS\u00d5ES", "--tamanho=curta"}, 1, "",
                  "forca: nenhuma palavra do tema 'Profiss\u00f5es' com o tamanho curta (1 a 5 letras)\n", listaComTemas},
        CasoSaida{"TamanhoInvalido", {"--tamanho", "enorme"}, 2, "",
                  "forca: tamanho inv\u00e1lido 'enorme' (curta, media ou longa)\n" + dica, listaComTemas},
        CasoSaida{"TamanhoSemArgumento", {"--tamanho"}, 2, "",
                  "forca: a op\u00e7\u00e3o '--tamanho' requer um argumento\n" + dica, listaComTemas}),
    [](const ::testing::TestParamInfo<CasoSaida>& info) { return info.param.nome; });

// The theme on row 0 of every screen of the game, beside the hanged man.
class TemaNaTela : public ::testing::TestWithParam<Janela> {
protected:
    void iniciar(const std::string& argumentos, const std::string& palavras) {
        pasta.escrever("dicionario.txt", palavras);
        pasta.escrever("frases.txt", "Tchau.\n");
        pty = std::make_unique<Pty>(FORCA_RAPIDO, pasta.caminho(),
                                    comArgumentos("--sem-abertura " + argumentos, GetParam().colunas, GetParam().linhas));
    }
    Tela tela() const {
        Tela t(GetParam().colunas, GetParam().linhas);
        t.aplicar(pty->saida());
        return t;
    }

    PastaTemporaria pasta;
    std::unique_ptr<Pty> pty;
};

TEST_P(TemaNaTela, SoPalavrasDoTemaComOTemaNaLinhaZero) {
    // Many animals and one fruit: only the fruit is ever drawn.
    iniciar("--tema frutas", "# tema: Animais\nGATO\nRATO\nPATO\nURSO\nLOBO\nFOCA\n# tema: Frutas\nUVA\n");
    for (int jogo = 0; jogo < 2; ++jogo) {
        const std::size_t desde = pty->saida().size();
        ASSERT_TRUE(pty->esperar("Digite uma letra: ", guardaMs, desde)) << tela().texto();
        const Tela t = tela();
        EXPECT_EQ(t.linha(0), "Tema: Frutas") << t.texto();
        EXPECT_EQ(t.linha(1).substr(0, 22), "A palavra tem 3 letras") << t.texto();
        // The hanged man's gallows from row 1, beside the text.
        EXPECT_NE(t.regiao(55, 1, 20, 1), "") << t.texto();
        EXPECT_EQ(t.regiao(55, 0, 20, 1), "") << t.texto();
        pty->digitar("u\n");
        pty->digitar("v\n");
        pty->digitar("a\n");
        ASSERT_TRUE(pty->esperar("ACERTOU A PALAVRA TODA: UVA", guardaMs, desde)) << tela().texto();
        // The pause's prompt is the screen's last row.
        ASSERT_TRUE(pty->esperar("Pressione qualquer tecla para continuar. . .", guardaMs, desde)) << tela().texto();
        EXPECT_EQ(tela().linha(0), "Tema: Frutas") << tela().texto();
        pty->digitar("x");
        ASSERT_TRUE(pty->esperar("[  Sim  ]", guardaMs, desde)) << tela().texto();
        pty->digitar(jogo == 0 ? "\r" : "\x1b[B\r");
    }
    ASSERT_TRUE(pty->esperar("Tchau.")) << tela().texto();
    pty->digitar("x");
    EXPECT_EQ(pty->esperarFim(), 0);
}

TEST_P(TemaNaTela, TemaLongoCortadoNaLarguraESegueANovaJanela) {
    const std::string nome = "Frutas Tropicais, Silvestres e de Pomar das Serras Ga\xC3\xBA" "chas e Nordestinas de Todo Canto";
    iniciar("", "# tema: " + nome + "\nUVA\n");
    ASSERT_TRUE(pty->esperar("Digite uma letra: ")) << tela().texto();
    const int colunas = GetParam().colunas;
    const std::string inteiro = "Tema: " + nome;
    const std::size_t caracteres = inteiro.size() - 1;  // the ú takes two bytes
    if (static_cast<int>(caracteres) <= colunas) {
        EXPECT_EQ(tela().linha(0), inteiro);
    } else {
        const std::string linha = tela().linha(0);
        EXPECT_EQ(linha.substr(linha.size() - 3), "\u2026") << linha;
        EXPECT_EQ(tela().celula(colunas - 1, 0), "\u2026") << linha;
    }
    // In 30 columns the line is cut there; back in the first size, whole again.
    std::size_t desde = pty->saida().size();
    pty->redimensionar(30, GetParam().linhas);
    ASSERT_TRUE(pty->esperar("Digite uma letra: ", guardaMs, desde)) << tela().texto();
    Tela estreita(30, GetParam().linhas);
    estreita.aplicar(pty->saida());
    EXPECT_EQ(estreita.linha(0), "Tema: Frutas Tropicais, Silve\u2026");
    desde = pty->saida().size();
    pty->redimensionar(colunas, GetParam().linhas);
    ASSERT_TRUE(pty->esperar("Digite uma letra: ", guardaMs, desde)) << tela().texto();  // the screen's last row
    EXPECT_EQ(tela().linha(0).substr(0, 30), inteiro.substr(0, 30));
    EXPECT_EQ(tela().celula(colunas - 1, 0), static_cast<int>(caracteres) <= colunas ? " " : "\u2026");
}

INSTANTIATE_TEST_SUITE_P(Programa, TemaNaTela, ::testing::Values(Janela{120, 30}, Janela{80, 24}),
                         [](const ::testing::TestParamInfo<Janela>& info) { return nomeDaJanela(info.param); });

}  // namespace

namespace {

// An entry with no letter to guess is never drawn, and one letter is "1 letra".
TEST_F(LinhaDeComandoNoTerminal, EntradaSemLetraNuncaESorteadaEUmaLetraNoSingular) {
    pasta.escrever("dicionario.txt", "\xEF\xBB\xBF" "2024\r\n\r\r\n--\r\n\r\nA\r\n??\r\n");
    iniciar("--sem-abertura");
    ASSERT_TRUE(pty->esperar("Digite uma letra: ")) << tela();
    EXPECT_EQ(telaSemForca().substr(0, 23), "\nA palavra tem 1 letra\n") << tela();
    pty->digitar("a\n");
    ASSERT_TRUE(pty->esperar("PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: A")) << tela();
}

}  // namespace

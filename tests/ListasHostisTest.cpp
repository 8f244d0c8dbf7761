// List files that are not what a player would write: the game must give its
// usual answer and keep the screen readable, whatever the files hold.

#include "AjudaNaTela.h"
#include "PastaTemporaria.h"
#include "Pty.h"
#include "Tela.h"

#include <gtest/gtest.h>

#include <ostream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr int colunas = 120;
constexpr int linhas = 30;
const std::string prompt = "Digite uma letra: ";
const std::string pausa = "Pressione qualquer tecla para continuar. . .";
const std::string semPalavras = "O JOGO VAI COME\u00c7AR EM INSTANTES...\nErro: Nenhuma palavra foi encontrada";

// The first byte of `saida` that would make the terminal act and that is not
// part of one of the game's own sequences (clear, cursor, title), described;
// empty when there is none. Text from the lists must never reach the
// terminal as a control.
std::string controleAlheio(std::string_view saida) {
    const auto descrever = [&](std::size_t i) {
        return "byte " + std::to_string(static_cast<unsigned char>(saida[i])) + " at " + std::to_string(i) + ": \"" +
               std::string(saida.substr(i, 24)) + "\"";
    };
    std::size_t i = 0;
    while (i < saida.size()) {
        const auto b = static_cast<unsigned char>(saida[i]);
        if (b == 0x1b) {
            constexpr std::string_view titulo = "\x1b]0;Jogo da Forca\x07";
            if (saida.substr(i, titulo.size()) == titulo) {
                i += titulo.size();
                continue;
            }
            std::size_t j = i + 2;
            while (j < saida.size() && ((saida[j] >= '0' && saida[j] <= '9') || saida[j] == ';' || saida[j] == '?')) ++j;
            if (i + 1 < saida.size() && saida[i + 1] == '[' && j < saida.size() &&
                std::string_view("HJthl").find(saida[j]) != std::string_view::npos) {
                i = j + 1;
                continue;
            }
            return descrever(i);
        }
        if ((b < 0x20 && b != '\n' && b != '\r' && b != '\t') || b == 0x7f) return descrever(i);
        if (b == 0xc2 && i + 1 < saida.size() && static_cast<unsigned char>(saida[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(saida[i + 1]) <= 0x9f)
            return descrever(i);  // a C1 control in UTF-8
        ++i;
    }
    return {};
}

std::size_t contar(const std::string& texto, const std::string& parte) {
    std::size_t n = 0;
    for (std::size_t i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + parte.size())) ++n;
    return n;
}

class ListaHostil : public ::testing::Test {
protected:
    std::filesystem::path arquivo(const char* nome) const { return pasta.caminho() / nome; }

    Pty& iniciar() {
        pty = std::make_unique<Pty>(FORCA_RAPIDO, pasta.caminho(), colunas, linhas);
        return *pty;
    }

    // Starts the game as a player who is not root: root reads every file,
    // whatever its permissions. The tests may run as root (CI does); then
    // the game is started through setpriv as the user nobody, in a folder
    // that nobody can enter. Returns false, with the test failed, if it
    // cannot be.
    bool iniciarSemRoot() {
        if (geteuid() != 0) {
            iniciar();
            return true;
        }
        const passwd* ninguem = getpwnam("nobody");
        const char* setpriv = nullptr;
        for (const char* c : {"/usr/bin/setpriv", "/bin/setpriv", "/usr/sbin/setpriv"})
            if (access(c, X_OK) == 0) setpriv = c;
        if (ninguem == nullptr || setpriv == nullptr) {
            ADD_FAILURE() << "running as root, and no user nobody or no setpriv to leave root for it";
            return false;
        }
        namespace fs = std::filesystem;
        fs::permissions(pasta.caminho(), fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
        const fs::path lancador = arquivo("como-nobody.sh");
        std::ofstream(lancador) << "#!/bin/sh\nexec " << setpriv << " --reuid=" << ninguem->pw_uid
                                << " --regid=" << ninguem->pw_gid << " --clear-groups '" << FORCA_RAPIDO << "'\n";
        fs::permissions(lancador, fs::perms::owner_all);
        pty = std::make_unique<Pty>(lancador.string(), pasta.caminho(), colunas, linhas);
        return true;
    }

    // Types `teclas` and waits for `esperado` to follow them.
    void jogar(const std::string& teclas, const std::string& esperado, int ms = guardaMs) {
        const std::size_t antes = pty->saida().size();
        pty->digitar(teclas);
        ASSERT_TRUE(pty->esperar(esperado, ms, antes)) << "after " << teclas << ":\n" << tela();
    }

    // The game's own screen, as it stands or as it stood when the game left it.
    std::string tela() const {
        Tela t(colunas, linhas);
        t.aplicar(pty->saida());
        return semAAjuda(t.textoDaAlternativa());
    }

    // The program has ended with `status`, the terminal is as it was, and
    // nothing but the game's own sequences reached it.
    void esperarFimLimpo(int status, int ms = guardaMs) {
        EXPECT_EQ(pty->esperarFim(ms), status);
        EXPECT_TRUE(mesmoModo(pty->modoAtual(), pty->modoInicial())) << "terminal settings not restored";
        EXPECT_EQ(controleAlheio(pty->saida()), "");
    }

    PastaTemporaria pasta;
    std::unique_ptr<Pty> pty;
};

// A word list that cannot be read is an empty one.
struct ListaIlegivel {
    const char* nome;
    std::function<void(const std::filesystem::path&)> criar;
    bool semRoot;  // played by a user who is not root, who reads it all the same
};

// ctest and failure messages show the case by its name.
void PrintTo(const ListaIlegivel& c, std::ostream* os) { *os << c.nome; }

class ListaIlegivelTest : public ListaHostil, public ::testing::WithParamInterface<ListaIlegivel> {};

TEST_P(ListaIlegivelTest, MostraOErroDeListaVaziaESaiComUm) {
    const ListaIlegivel& c = GetParam();
    pasta.escrever("frases.txt", "Quem espera sempre alcan\xE7" "a.\n");
    c.criar(arquivo("dicionario.txt"));
    if (c.semRoot) {
        if (!iniciarSemRoot()) return;
    } else {
        iniciar();
    }
    esperarFimLimpo(1);
    const std::string texto = tela();
    ASSERT_GE(texto.size(), semPalavras.size()) << texto;
    EXPECT_EQ(texto.substr(texto.size() - semPalavras.size()), semPalavras) << texto;
}

INSTANTIATE_TEST_SUITE_P(
    Listas, ListaIlegivelTest,
    ::testing::Values(
        ListaIlegivel{"PastaNoLugarDaLista", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
                      false},
        ListaIlegivel{"ArquivoSemPermissaoDeLeitura",
                      [](const std::filesystem::path& p) {
                          std::ofstream(p) << "CASA\n";
                          std::filesystem::permissions(p, std::filesystem::perms::none);
                      },
                      true},
        // Opens, but every read fails: the game's own memory from address 0.
        ListaIlegivel{"ArquivoQueFalhaNaLeitura",
                      [](const std::filesystem::path& p) { std::filesystem::create_symlink("/proc/self/mem", p); },
                      false},
        // A word of NULs has no letter to guess: it is no word.
        ListaIlegivel{"SoBytesNul", [](const std::filesystem::path& p) { std::ofstream(p) << std::string(60, '\0'); },
                      false},
        ListaIlegivel{"LinkParaLugarNenhum",
                      [](const std::filesystem::path& p) { std::filesystem::create_symlink("nao-existe.txt", p); },
                      false}),
    [](const ::testing::TestParamInfo<ListaIlegivel>& info) { return info.param.nome; });

// A word list whose one entry is hostile: it is played like any other word,
// and shown with visible stand-ins for its controls.
struct PalavraHostil {
    const char* nome;
    std::string lista;
    std::string jogadas;  // guesses that end the game
    std::string fim;      // what the last screen shows of the word
};

// ctest and failure messages show the case by its name.
void PrintTo(const PalavraHostil& c, std::ostream* os) { *os << c.nome; }

class PalavraHostilTest : public ListaHostil, public ::testing::WithParamInterface<PalavraHostil> {};

TEST_P(PalavraHostilTest, EJogadaEMostradaSemAgirNoTerminal) {
    const PalavraHostil& c = GetParam();
    pasta.escrever("dicionario.txt", c.lista);
    iniciar();
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    jogar(c.jogadas, pausa);
    const std::string texto = tela();
    EXPECT_NE(texto.find(c.fim), std::string::npos) << texto;
    EXPECT_EQ(texto.substr(texto.size() - pausa.size()), pausa) << texto;
    pty->digitar("\x04");
    esperarFimLimpo(0);
}

std::string repetir(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Listas, PalavraHostilTest,
    ::testing::Values(
        // NULs around a letter are shown, never taken for the end of the word.
        PalavraHostil{"BytesNulEmVoltaDeUmaLetra", std::string(30, '\0') + "A" + std::string(30, '\0'), "a\n",
                      "PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: " + repetir("\u2400", 30) + "A" +
                          repetir("\u2400", 30) + "\n"},
        PalavraHostil{"SequenciasDeEscape",
                      "\x1b[2J\x1b[H\x1b]0;pwned\x07\x1b[?1049h\x1bP+q\x1b\\\x9b" "31m\xc2\x9b" "32mOI\r\n",
                      "b\nc\nf\ng\nk\nl\nr\n",  // no a: the lone 0xC2 reads as A circumflex
                      // in capitals, as every word drawn
                      "A PALAVRA CORRETA ERA: \u241b[2J\u241b[H\u241b]0;PWNED\u2407\u241b[?1049H\u241bP+Q\u241b\\"
                      "\u203a31M\ufffd32MOI"}),
    [](const ::testing::TestParamInfo<PalavraHostil>& info) { return info.param.nome; });

// The phrase list is read when the player leaves.
struct FraseHostil {
    const char* nome;
    std::function<void(const std::filesystem::path&)> criar;
    std::string tela;  // the farewell screen
};

// ctest and failure messages show the case by its name.
void PrintTo(const FraseHostil& c, std::ostream* os) { *os << c.nome; }

class FraseHostilTest : public ListaHostil, public ::testing::WithParamInterface<FraseHostil> {};

TEST_P(FraseHostilTest, DespedidaLegivel) {
    const FraseHostil& c = GetParam();
    pasta.escrever("dicionario.txt", "OVO\n");
    c.criar(arquivo("frases.txt"));
    iniciar();
    ASSERT_TRUE(pty->esperar(prompt)) << tela();
    jogar("o\n", prompt);
    jogar("v\n", pausa);
    jogar("x", "[  Sim  ]");
    jogar("\x1b[B", "[  N\u00e3o  ]");
    jogar("\r", pausa);
    EXPECT_EQ(tela(), c.tela + pausa);
    pty->digitar("x");
    esperarFimLimpo(0);
}

INSTANTIATE_TEST_SUITE_P(
    Listas, FraseHostilTest,
    ::testing::Values(
        FraseHostil{"PastaNoLugarDaLista", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
                    "\n\nErro: Nenhuma frase foi encontrada\n\n"},
        FraseHostil{"SequenciasDeEscape",
                    [](const std::filesystem::path& p) { std::ofstream(p) << "\x1b[2J\x1b[1;1HAdeus\x1b]0;x\x07\xc2\x85\n"; },
                    "\n\n \u241b[2J\u241b[1;1HAdeus\u241b]0;x\u2407\ufffd\n\n\n"}),
    [](const ::testing::TestParamInfo<FraseHostil>& info) { return info.param.nome; });

// A single line of megabytes is a word like any other, if a long one: the
// board takes far more than a screen, so its first rows and the messages above
// it scroll away, but every turn ends at the prompt with the strip and the used
// letters on the last rows, and input still ends the game. 3 MB take every path
// a longer line takes: its board (two bytes a letter) is past the 1 MB of a
// screen kept for a redraw and many times the 64 KB at which output goes out
// early, and the read of the list and the terminal each take it in many parts.
TEST_F(ListaHostil, LinhaDe3MbNaoTravaEODeixaOPromptLegivel) {
    const std::string alfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr std::size_t tamanho = std::size_t{3} << 20;
    std::string palavra;
    palavra.reserve(tamanho + alfabeto.size());
    while (palavra.size() < tamanho) palavra += alfabeto;
    pasta.escrever("dicionario.txt", palavra);
    // The board's last row: what is left of its cells after the full rows.
    const std::size_t largura = 2 * palavra.size();
    std::string fimDoTabuleiro;
    for (std::size_t i = largura - (largura % colunas == 0 ? colunas : largura % colunas); i < largura; i += 2)
        fimDoTabuleiro += palavra[i / 2] == 'A' ? "A " : "_ ";
    fimDoTabuleiro.pop_back();
    palavra = std::string();

    iniciar();
    // Megabytes through a terminal on a busy machine: a hang guard of its own.
    constexpr int guarda = 120000;
    ASSERT_TRUE(pty->esperar(prompt, guarda)) << "no prompt";
    jogar("a\n", prompt, guarda);

    Tela t(colunas, linhas);
    t.aplicar(pty->saida());
    EXPECT_EQ(t.linha(linhas - 8), fimDoTabuleiro);
    EXPECT_EQ(t.linha(linhas - 5), "- B C D E F G H I J K L M N O P Q R S T U V W X Y Z");
    EXPECT_EQ(t.linha(linhas - 3), "Letras usadas: a");
    EXPECT_EQ(t.linha(linhas - 1), "Digite uma letra:");
    pty->digitar("\x04");
    esperarFimLimpo(0, guarda);
    EXPECT_EQ(contar(pty->saida(), prompt), 2U);
}

}  // namespace

// The record in a file of the XDG state folder ($XDG_STATE_HOME/forca/, or
// ~/.local/state/forca/; on macOS ~/Library/Application Support/forca/),
// updated under flock() on a lock file beside it.
//
// The folder is the player's alone: it is used only when it belongs to the
// effective user, and is closed to other users' writes. Every file in it is
// opened relative to one descriptor of it, taken once, so no name swapped
// along the path later changes which folder is written.

#include "record/Armazem.h"
#include "record/Estatisticas.h"

#include "errors/MotivoDoSistema.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

namespace registro {

namespace {

constexpr const char* sufixoDoNovo = ".novo";
constexpr std::size_t maiorRegistro = 64 * 1024;  // a record is a few lines; anything larger is not one
constexpr auto esperaPelaTrava = std::chrono::seconds(5);
constexpr int maisLinksSeguidos = 8;  // a record reached through more links than this is no record


// A file descriptor, closed when it goes.
class Descritor {
public:
    explicit Descritor(int fd = -1) : fd_(fd) {}
    ~Descritor() { fechar(); }
    Descritor(Descritor&& outro) noexcept : fd_(std::exchange(outro.fd_, -1)) {}
    Descritor& operator=(Descritor&& outro) noexcept {
        if (this != &outro) {
            fechar();
            fd_ = std::exchange(outro.fd_, -1);
        }
        return *this;
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;

    int fd() const { return fd_; }
    bool aberto() const { return fd_ >= 0; }

private:
    void fechar() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    int fd_;
};

std::string pastaDoRegistro(Falha& falha) {
    const char* casa = std::getenv("HOME");
#ifdef __APPLE__
    const char* const abaixoDaCasa = "/Library/Application Support";
#else
    // An unset, empty or relative XDG_STATE_HOME is ignored, as the XDG base
    // directory rules say.
    const char* estado = std::getenv("XDG_STATE_HOME");
    if (estado != nullptr && estado[0] == '/') return std::string(estado) + "/forca";
    const char* const abaixoDaCasa = "/.local/state";
#endif
    if (casa == nullptr || casa[0] != '/') {
        falha.motivo = "a pasta pessoal (HOME) n\xE3o est\xE1 definida";
        return {};
    }
    return std::string(casa) + abaixoDaCasa + "/forca";
}

// The file the system refused, and why.
std::string motivoDe(int erro, const std::string& arquivo) { return arquivo + ": " + motivoDoSistema(erro); }

std::string naoEUmaPasta(const std::string& caminho) { return caminho + ": n\xE3o \xE9 uma pasta"; }

std::string deOutroUsuario(const std::string& pasta) { return "a pasta " + pasta + " \xE9 de outro usu\xE1rio"; }

// Makes the folder and those above it, for the player only. Something
// already there is checked when the folder is opened.
bool criarPasta(const std::string& pasta, Falha& falha) {
    for (std::size_t barra = pasta.find('/', 1);; barra = pasta.find('/', barra + 1)) {
        const std::string parte = pasta.substr(0, barra);
        if (mkdir(parte.c_str(), 0700) != 0) {
            // Something already there must be a folder (or a link to one).
            const int erro = errno;
            struct stat s;
            if (erro != EEXIST || stat(parte.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) {
                falha.motivo = erro == EEXIST ? naoEUmaPasta(parte) : motivoDe(erro, parte);
                return false;
            }
        }
        if (barra == std::string::npos) break;
    }
    return true;
}

// Opens a folder (following a link to it) that must be the player's: owned
// by the effective user, or the record is unavailable. With `soDoJogador`,
// a folder that group or others may write in is made the player's alone
// (0700) first.
Descritor abrirPastaPropria(int base, const std::string& nome, const std::string& caminho, bool soDoJogador,
                            Falha& falha) {
    Descritor pasta(openat(base, nome.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat s;
    if (!pasta.aberto()) {
        const int erro = errno;
        falha.motivo = erro == ENOTDIR && fstatat(base, nome.c_str(), &s, 0) == 0 ? naoEUmaPasta(caminho)
                                                                                   : motivoDe(erro, caminho);
        return pasta;
    }
    if (fstat(pasta.fd(), &s) != 0) {
        falha.motivo = motivoDe(errno, caminho);
        return Descritor();
    }
    if (s.st_uid != geteuid()) {
        falha.motivo = deOutroUsuario(caminho);
        return Descritor();
    }
    if (soDoJogador && (s.st_mode & (S_IWGRP | S_IWOTH)) != 0 && fchmod(pasta.fd(), 0700) != 0) {
        falha.motivo = motivoDe(errno, caminho);
        return Descritor();
    }
    return pasta;
}

// Takes the lock `nomeDaTrava` in the folder, waiting a short while at a
// time, never spinning, for at most five seconds: its descriptor (closing it
// releases the lock), or none.
Descritor travar(int pasta, const std::string& nomeDaTrava, const std::string& caminho, Falha& falha) {
    Descritor fd(openat(pasta, nomeDaTrava.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.aberto()) {
        falha.motivo = motivoDe(errno, caminho);
        return fd;
    }
    const auto prazo = std::chrono::steady_clock::now() + esperaPelaTrava;
    while (flock(fd.fd(), LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= prazo) {
            falha.motivo = errno == EWOULDBLOCK ? motivoEmUso : motivoDe(errno, caminho);
            return Descritor();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fd;
}

// Where the record's bytes are: a folder and a name in it. Usually the state
// folder and registro.txt; for a registro.txt that is a link to a regular
// file of the player's, the file's own folder and name, so that the record
// is read through the link and replaced where it points, the link kept.
struct LocalDoRegistro {
    Descritor propria;    // the folder's descriptor, when it is not the state folder
    int pasta = -1;       // the folder the name is in
    std::string nome;
    std::string caminho;  // for the player
};

std::string pastaDoCaminho(const std::string& caminho) {
    const std::size_t barra = caminho.rfind('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : caminho.substr(0, barra);
}

std::string nomeNoCaminho(const std::string& caminho) {
    const std::size_t barra = caminho.rfind('/');
    return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

// Takes the writes of group and others from a folder; false if it cannot.
bool tirarEscritaDosOutros(int pasta) {
    struct stat s;
    if (fstat(pasta, &s) != 0) return false;
    const mode_t outros = S_IWGRP | S_IWOTH;
    return (s.st_mode & outros) == 0 || fchmod(pasta, s.st_mode & 07777 & ~outros) == 0;
}

// Follows the record file (registro.txt), if it is a link, to the regular file of the player's
// it leads to, in a folder of the player's (closed to other users' writes
// when `fecharAOutros`). False when it leads anywhere else (a folder, a
// device, another user's file or folder, nowhere): then the link itself is
// the record, unreadable, and is moved aside as any other.
bool seguirLink(int estado, const std::string& pastaDoEstado, const std::string& nomeDoArquivo, bool fecharAOutros,
                LocalDoRegistro& local) {
    local.pasta = estado;
    local.nome = nomeDoArquivo;
    local.caminho = pastaDoEstado + "/" + nomeDoArquivo;
    for (int links = 0;; ++links) {
        struct stat s;
        if (fstatat(local.pasta, local.nome.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0) {
            if (links == 0) return true;  // no record yet, or one that lerArquivo tells why it cannot read
            break;                        // a link that leads nowhere
        }
        if (!S_ISLNK(s.st_mode)) {
            if (links > 0 && (!S_ISREG(s.st_mode) || s.st_uid != geteuid())) break;
            return true;
        }
        if (links == maisLinksSeguidos) break;
        std::string alvo(4096, '\0');
        const ssize_t n = readlinkat(local.pasta, local.nome.c_str(), alvo.data(), alvo.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= alvo.size()) break;
        alvo.resize(static_cast<std::size_t>(n));
        const std::string pasta = pastaDoCaminho(alvo);
        const std::string caminhoDaPasta =
            alvo[0] == '/' ? pasta : pastaDoCaminho(local.caminho) + (pasta == "." ? "" : "/" + pasta);
        // The file's folder must be the player's too. Only the writes of
        // group and others are taken from it: it is the player's own folder
        // (of dotfiles, say), not the game's.
        Falha ignorada;
        Descritor seguinte = abrirPastaPropria(local.pasta, pasta, caminhoDaPasta, false, ignorada);
        if (!seguinte.aberto() || (fecharAOutros && !tirarEscritaDosOutros(seguinte.fd()))) break;
        local.nome = nomeNoCaminho(alvo);
        if (local.nome.empty() || local.nome == "." || local.nome == "..") break;
        local.caminho = caminhoDaPasta + "/" + local.nome;
        local.propria = std::move(seguinte);
        local.pasta = local.propria.fd();
    }
    // Not a record to follow: the link in the state folder is what is read.
    local.propria = Descritor();
    local.pasta = estado;
    local.nome = nomeDoArquivo;
    local.caminho = pastaDoEstado + "/" + nomeDoArquivo;
    return false;
}

// Reads the record: its bytes, none, or that it is no regular file (then it
// is not read at all: a FIFO or a device is opened without waiting and never
// read).
Armazem::Achado lerArquivo(const LocalDoRegistro& local, bool seguido, std::string& conteudo, Falha& falha) {
    if (!seguido) return Armazem::Achado::naoRegular;
    const Descritor fd(openat(local.pasta, local.nome.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.aberto()) {
        if (errno == ENOENT) return Armazem::Achado::nada;
        if (errno == ELOOP) return Armazem::Achado::naoRegular;  // a link, as O_NOFOLLOW finds it
        falha.motivo = motivoDe(errno, local.caminho);
        return Armazem::Achado::erro;
    }
    struct stat s;
    if (fstat(fd.fd(), &s) != 0) {
        falha.motivo = motivoDe(errno, local.caminho);
        return Armazem::Achado::erro;
    }
    if (!S_ISREG(s.st_mode)) return Armazem::Achado::naoRegular;
    conteudo.clear();
    char bloco[4096];
    for (;;) {
        const ssize_t n = read(fd.fd(), bloco, sizeof bloco);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            falha.motivo = motivoDe(errno, local.caminho);
            return Armazem::Achado::erro;
        }
        if (n == 0) break;
        conteudo.append(bloco, static_cast<std::size_t>(n));
        if (conteudo.size() > maiorRegistro) break;  // no record is this long: it reads as unreadable
    }
    return Armazem::Achado::conteudo;
}

// Flushes a file or folder to the disk itself (macOS's fsync stops at the
// drive's cache; F_FULLFSYNC does not).
bool descarregar(int fd) {
#ifdef F_FULLFSYNC
    if (fcntl(fd, F_FULLFSYNC) == 0) return true;
#endif
    return fsync(fd) == 0;
}

bool escreverTudo(int fd, const std::string& texto) {
    std::size_t escrito = 0;
    while (escrito < texto.size()) {
        const ssize_t n = write(fd, texto.data() + escrito, texto.size() - escrito);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        escrito += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the new record beside the old one (NAME.novo, made afresh: one left
// by a crash is removed first, and the new one is never an existing file),
// flushes it, puts it in the old one's place in one step and flushes the
// folder.
bool gravar(const LocalDoRegistro& local, const std::string& texto, Falha& falha) {
    const std::string nomeDoNovo = local.nome + sufixoDoNovo;
    const std::string caminhoDoNovo = local.caminho + sufixoDoNovo;
    if (unlinkat(local.pasta, nomeDoNovo.c_str(), 0) != 0 && errno != ENOENT) {
        falha.motivo = motivoDe(errno, caminhoDoNovo);
        return false;
    }
    const int fd =
        openat(local.pasta, nomeDoNovo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        falha.motivo = motivoDe(errno, caminhoDoNovo);
        return false;
    }
    int erro = escreverTudo(fd, texto) ? 0 : errno;
    if (erro == 0 && !descarregar(fd)) erro = errno;
    if (close(fd) != 0 && erro == 0) erro = errno;
    if (erro != 0) {
        unlinkat(local.pasta, nomeDoNovo.c_str(), 0);
        falha.motivo = motivoDe(erro, caminhoDoNovo);
        return false;
    }
    if (renameat(local.pasta, nomeDoNovo.c_str(), local.pasta, local.nome.c_str()) != 0) {
        falha.motivo = motivoDe(errno, local.caminho);
        unlinkat(local.pasta, nomeDoNovo.c_str(), 0);
        return false;
    }
    if (!descarregar(local.pasta)) {
        falha.motivo = motivoDe(errno, pastaDoCaminho(local.caminho));
        return false;
    }
    return true;
}

// Gives `de` the name `para` in the folder, never over a file already
// called `para` (EEXIST then); 0 or the error.
int renomearSemSobrescrever(int pasta, const char* de, const char* para) {
#if defined(RENAME_NOREPLACE)
    if (renameat2(pasta, de, pasta, para, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;  // else a file system without it: as below
#elif defined(RENAME_EXCL)
    if (renameatx_np(pasta, de, pasta, para, RENAME_EXCL) == 0) return 0;
    if (errno != EINVAL && errno != ENOTSUP) return errno;
#endif
    // A second name, taken only if free, then the first one removed.
    if (linkat(pasta, de, pasta, para, 0) == 0) {
        unlinkat(pasta, de, 0);
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    // A folder has no second name: it is renamed if the name is free (no
    // other user writes in this folder).
    struct stat s;
    if (fstatat(pasta, para, &s, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return renameat(pasta, de, pasta, para) == 0 ? 0 : errno;
}

// Moves an unreadable record aside, never over another: NAME.corrompido, or
// NAME.corrompido.1, .2... when that is taken. The name given, or empty.
std::string guardarAParte(const LocalDoRegistro& local, Falha& falha) {
    int erro = EEXIST;
    for (int n = 0; n < 1000 && erro == EEXIST; ++n) {
        const std::string nome = local.nome + ".corrompido" + (n > 0 ? "." + std::to_string(n) : "");
        erro = renomearSemSobrescrever(local.pasta, local.nome.c_str(), nome.c_str());
        if (erro == 0) return nome;
    }
    falha.motivo = motivoDe(erro, local.caminho);
    return {};
}

class ArmazemPosix final : public Armazem {
public:
    explicit ArmazemPosix(std::string_view nome)
        : nomeDoArquivo_(std::string(nome) + ".txt"), nomeDaTrava_(std::string(nome) + ".trava") {}

    // To add, the folder is made and made the player's alone; to read, it is
    // only opened (a read changes nothing, not even the folder's mode), and
    // no folder yet means no file yet.
    bool prepararLugar(bool criar, Falha& falha) override {
        caminhoDaPasta_ = pastaDoRegistro(falha);
        if (caminhoDaPasta_.empty()) return false;
        fecharAOutros_ = criar;
        if (criar && !criarPasta(caminhoDaPasta_, falha)) return false;
        struct stat s;
        if (!criar && stat(caminhoDaPasta_.c_str(), &s) != 0 && errno == ENOENT) {
            semPasta_ = true;
            return true;
        }
        pasta_ = abrirPastaPropria(AT_FDCWD, caminhoDaPasta_, caminhoDaPasta_, criar, falha);
        return pasta_.aberto();
    }
    bool travar(Falha& falha) override {
        trava_ = registro::travar(pasta_.fd(), nomeDaTrava_, caminhoDaPasta_ + "/" + nomeDaTrava_, falha);
        return trava_.aberto();
    }
    void soltar() override { trava_ = Descritor(); }  // closing releases the lock
    // A link is followed here, once the lock is held when there is one.
    Achado ler(std::string& conteudo, Falha& falha) override {
        if (semPasta_) return Achado::nada;
        const bool seguido = seguirLink(pasta_.fd(), caminhoDaPasta_, nomeDoArquivo_, fecharAOutros_, local_);
        return lerArquivo(local_, seguido, conteudo, falha);
    }
    bool gravar(const std::string& texto, Falha& falha) override { return registro::gravar(local_, texto, falha); }
    std::string guardarAParte(Falha& falha) override { return registro::guardarAParte(local_, falha); }
    // The file read, where a link led; else the state folder's file.
    std::string lugar() override {
        if (!local_.caminho.empty()) return local_.caminho;
        Falha falha;
        if (caminhoDaPasta_.empty()) caminhoDaPasta_ = pastaDoRegistro(falha);
        return caminhoDaPasta_.empty() ? std::string() : caminhoDaPasta_ + "/" + nomeDoArquivo_;
    }

private:
    std::string nomeDoArquivo_;
    std::string nomeDaTrava_;
    std::string caminhoDaPasta_;
    Descritor pasta_;
    Descritor trava_;
    LocalDoRegistro local_;
    bool fecharAOutros_ = false;
    bool semPasta_ = false;
};

}  // namespace

std::unique_ptr<Armazem> criarArmazem(std::string_view nome) { return std::make_unique<ArmazemPosix>(nome); }

}  // namespace registro

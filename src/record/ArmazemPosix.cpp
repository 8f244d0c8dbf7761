// The record in a file of the XDG state folder ($XDG_STATE_HOME/forca/, or
// ~/.local/state/forca/; on macOS ~/Library/Application Support/forca/),
// updated under flock() on a lock file beside it.

#include "record/Armazem.h"
#include "record/Estatisticas.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace registro {

namespace {

constexpr std::size_t maiorRegistro = 64 * 1024;  // a record is a few lines; anything larger is not one
constexpr auto esperaPelaTrava = std::chrono::seconds(5);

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

std::string motivoDe(int erro, const std::string& onde) {
    switch (erro) {
        case EACCES:
        case EPERM: return "sem permiss\xE3o para gravar em " + onde;
        case EROFS: return onde + " est\xE1 num disco somente para leitura";
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return "o disco est\xE1 cheio";
        case ENOTDIR:
        case EEXIST: return onde + " n\xE3o \xE9 uma pasta";
        default: return onde + ": " + std::strerror(erro);
    }
}

// Makes the folder and those above it, for the player only.
bool criarPasta(const std::string& pasta, Falha& falha) {
    for (std::size_t barra = pasta.find('/', 1);; barra = pasta.find('/', barra + 1)) {
        const std::string parte = pasta.substr(0, barra);
        if (mkdir(parte.c_str(), 0700) != 0) {
            // Something already there must be a folder (or a link to one).
            const int erro = errno;
            struct stat s;
            if (erro != EEXIST || stat(parte.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) {
                falha.motivo = motivoDe(erro == EEXIST ? ENOTDIR : erro, parte);
                return false;
            }
        }
        if (barra == std::string::npos) break;
    }
    struct stat s;
    if (stat(pasta.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) {
        falha.motivo = motivoDe(ENOTDIR, pasta);
        return false;
    }
    return true;
}

// Takes the lock on `trava`, waiting a short while at a time, never
// spinning, for at most five seconds: its descriptor (closing it releases
// the lock), or -1.
int travar(const std::string& pasta, const std::string& trava, Falha& falha) {
    const int fd = open(trava.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        falha.motivo = motivoDe(errno, pasta);
        return -1;
    }
    const auto prazo = std::chrono::steady_clock::now() + esperaPelaTrava;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= prazo) {
            falha.motivo = errno == EWOULDBLOCK ? motivoEmUso : motivoDe(errno, pasta);
            close(fd);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fd;
}

// Reads the record: its bytes, none, or that it is no regular file (then it
// is not opened at all: a FIFO or a device is never read).
Armazem::Achado lerArquivo(const std::string& caminho, std::string& conteudo, Falha& falha) {
    struct stat s;
    if (lstat(caminho.c_str(), &s) != 0) {
        if (errno == ENOENT) return Armazem::Achado::nada;
        falha.motivo = motivoDe(errno, caminho);
        return Armazem::Achado::erro;
    }
    if (!S_ISREG(s.st_mode)) return Armazem::Achado::naoRegular;
    const int fd = open(caminho.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        falha.motivo = errno == EACCES ? "sem permiss\xE3o para ler " + caminho : motivoDe(errno, caminho);
        return Armazem::Achado::erro;
    }
    conteudo.clear();
    char bloco[4096];
    for (;;) {
        const ssize_t n = read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            falha.motivo = motivoDe(errno, caminho);
            close(fd);
            return Armazem::Achado::erro;
        }
        if (n == 0) break;
        conteudo.append(bloco, static_cast<std::size_t>(n));
        if (conteudo.size() > maiorRegistro) break;  // no record is this long: it reads as unreadable
    }
    close(fd);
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

bool descarregarPasta(const std::string& pasta) {
    const int fd = open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = descarregar(fd);
    close(fd);
    return ok;
}

// Writes the new record beside the old one, flushes it, puts it in the old
// one's place in one step and flushes the folder.
bool gravar(const std::string& pasta, const std::string& arquivo, const std::string& texto, Falha& falha) {
    const std::string novo = arquivo + ".novo";
    const int fd = open(novo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        falha.motivo = motivoDe(errno, pasta);
        return false;
    }
    std::size_t escrito = 0;
    while (escrito < texto.size()) {
        const ssize_t n = write(fd, texto.data() + escrito, texto.size() - escrito);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        escrito += static_cast<std::size_t>(n);
    }
    int erro = escrito == texto.size() ? 0 : (errno != 0 ? errno : EIO);
    if (erro == 0 && !descarregar(fd)) erro = errno;
    if (close(fd) != 0 && erro == 0) erro = errno;
    if (erro == 0 && rename(novo.c_str(), arquivo.c_str()) != 0) erro = errno;
    if (erro != 0) {
        unlink(novo.c_str());
        falha.motivo = motivoDe(erro, pasta);
        return false;
    }
    if (!descarregarPasta(pasta)) {
        falha.motivo = motivoDe(errno, pasta);
        return false;
    }
    return true;
}

// Moves an unreadable record aside, never over another: NAME.corrompido, or
// NAME.corrompido.1, .2... when that is taken. The name given, or empty.
std::string guardarAParte(const std::string& pasta, const std::string& nomeDoArquivo, Falha& falha) {
    const std::string caminho = pasta + "/" + nomeDoArquivo;
    for (int n = 0; n < 1000; ++n) {
        const std::string nome = nomeDoArquivo + ".corrompido" + (n > 0 ? "." + std::to_string(n) : "");
        struct stat s;
        if (lstat((pasta + "/" + nome).c_str(), &s) == 0) continue;
        if (errno != ENOENT) break;
        if (rename(caminho.c_str(), (pasta + "/" + nome).c_str()) != 0) break;
        return nome;
    }
    falha.motivo = motivoDe(errno != 0 ? errno : EEXIST, caminho);
    return {};
}

class ArmazemPosix final : public Armazem {
public:
    explicit ArmazemPosix(std::string_view nome) : nome_(nome) {}
    ~ArmazemPosix() override { soltar(); }

    bool prepararLugar(bool criar, Falha& falha) override {
        pasta_ = pastaDoRegistro(falha);
        return !pasta_.empty() && (!criar || criarPasta(pasta_, falha));
    }
    bool travar(Falha& falha) override {
        trava_ = registro::travar(pasta_, pasta_ + "/" + nome_ + ".trava", falha);
        return trava_ >= 0;
    }
    void soltar() override {
        if (trava_ >= 0) close(trava_);  // closing releases the lock
        trava_ = -1;
    }
    Achado ler(std::string& conteudo, Falha& falha) override { return lerArquivo(arquivo(), conteudo, falha); }
    bool gravar(const std::string& texto, Falha& falha) override {
        return registro::gravar(pasta_, arquivo(), texto, falha);
    }
    std::string guardarAParte(Falha& falha) override {
        return registro::guardarAParte(pasta_, nome_ + ".txt", falha);
    }
    std::string lugar() override {
        Falha falha;
        if (pasta_.empty()) pasta_ = pastaDoRegistro(falha);
        return pasta_.empty() ? std::string() : arquivo();
    }

private:
    std::string arquivo() const { return pasta_ + "/" + nome_ + ".txt"; }

    std::string nome_;
    std::string pasta_;
    int trava_ = -1;
};

}  // namespace

std::unique_ptr<Armazem> criarArmazem(std::string_view nome) { return std::make_unique<ArmazemPosix>(nome); }

}  // namespace registro

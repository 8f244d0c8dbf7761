// The record in a file of the XDG state folder ($XDG_STATE_HOME/forca/, or
// ~/.local/state/forca/; on macOS ~/Library/Application Support/forca/),
// updated under flock() on a lock file beside it.

#include "registro/Registro.h"

#include "errors/MotivoDoSistema.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace registro {

namespace {

constexpr const char* nomeDoArquivo = "registro.txt";
constexpr const char* nomeDoNovo = "registro.txt.novo";
constexpr const char* nomeDaTrava = "registro.trava";
constexpr std::size_t maiorRegistro = 64 * 1024;  // a record is a few lines; anything larger is not one
constexpr auto esperaPelaTrava = std::chrono::seconds(5);

// An answer that may be a failure, told in the player's words.
struct Falha {
    std::string motivo;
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

// Makes the folder and those above it, for the player only.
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
    struct stat s;
    if (stat(pasta.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) {
        falha.motivo = naoEUmaPasta(pasta);
        return false;
    }
    return true;
}

// The lock on the record, held while it lives.
class Trava {
public:
    explicit Trava(const std::string& pasta) {
        const std::string caminho = pasta + "/" + nomeDaTrava;
        fd_ = open(caminho.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            falha_.motivo = motivoDe(errno, caminho);
            return;
        }
        // Waits a short while at a time, never spinning, for at most five seconds.
        const auto prazo = std::chrono::steady_clock::now() + esperaPelaTrava;
        while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= prazo) {
                falha_.motivo = errno == EWOULDBLOCK ? motivoEmUso : motivoDe(errno, caminho);
                close(fd_);
                fd_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~Trava() {
        if (fd_ >= 0) close(fd_);  // closing releases the lock
    }
    Trava(const Trava&) = delete;
    Trava& operator=(const Trava&) = delete;

    bool tida() const { return fd_ >= 0; }
    const Falha& falha() const { return falha_; }

private:
    int fd_ = -1;
    Falha falha_;
};

enum class Achado { nada, conteudo, naoRegular, erro };

// Reads the record: its bytes, none, or that it is no regular file (then it
// is not opened at all: a FIFO or a device is never read).
Achado lerArquivo(const std::string& caminho, std::string& conteudo, Falha& falha) {
    struct stat s;
    if (lstat(caminho.c_str(), &s) != 0) {
        if (errno == ENOENT) return Achado::nada;
        falha.motivo = motivoDe(errno, caminho);
        return Achado::erro;
    }
    if (!S_ISREG(s.st_mode)) return Achado::naoRegular;
    const int fd = open(caminho.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        falha.motivo = motivoDe(errno, caminho);
        return Achado::erro;
    }
    conteudo.clear();
    char bloco[4096];
    for (;;) {
        const ssize_t n = read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            falha.motivo = motivoDe(errno, caminho);
            close(fd);
            return Achado::erro;
        }
        if (n == 0) break;
        conteudo.append(bloco, static_cast<std::size_t>(n));
        if (conteudo.size() > maiorRegistro) break;  // no record is this long: it reads as unreadable
    }
    close(fd);
    return Achado::conteudo;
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
bool gravar(const std::string& pasta, const std::string& texto, Falha& falha) {
    const std::string novo = pasta + "/" + nomeDoNovo;
    const std::string arquivo = pasta + "/" + nomeDoArquivo;
    const int fd = open(novo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        falha.motivo = motivoDe(errno, novo);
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
    if (erro != 0) {
        unlink(novo.c_str());
        falha.motivo = motivoDe(erro, novo);
        return false;
    }
    if (rename(novo.c_str(), arquivo.c_str()) != 0) {
        falha.motivo = motivoDe(errno, arquivo);
        unlink(novo.c_str());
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
std::string guardarAParte(const std::string& pasta, Falha& falha) {
    const std::string caminho = pasta + "/" + nomeDoArquivo;
    for (int n = 0; n < 1000; ++n) {
        const std::string nome = std::string(nomeDoArquivo) + ".corrompido" + (n > 0 ? "." + std::to_string(n) : "");
        struct stat s;
        if (lstat((pasta + "/" + nome).c_str(), &s) == 0) continue;
        if (errno != ENOENT) break;
        if (rename(caminho.c_str(), (pasta + "/" + nome).c_str()) != 0) break;
        return nome;
    }
    falha.motivo = motivoDe(errno != 0 ? errno : EEXIST, caminho);
    return {};
}

Situacao indisponivel(const Falha& falha) { return {std::nullopt, avisoIndisponivel(falha.motivo)}; }

}  // namespace

Situacao registrarPartida(Partida partida) {
    Falha falha;
    const std::string pasta = pastaDoRegistro(falha);
    if (pasta.empty() || !criarPasta(pasta, falha)) return indisponivel(falha);
    const Trava trava(pasta);
    if (!trava.tida()) return indisponivel(trava.falha());

    std::string conteudo;
    std::optional<std::string> atual;
    switch (lerArquivo(pasta + "/" + nomeDoArquivo, conteudo, falha)) {
        case Achado::nada: break;
        case Achado::conteudo: atual = std::move(conteudo); break;
        case Achado::naoRegular: atual = std::string(); break;  // unreadable, and moved aside as such
        case Achado::erro: return indisponivel(falha);
    }
    const Atualizacao a = atualizar(atual, partida);
    Situacao s;
    switch (a.acao) {
        case Atualizacao::Acao::deixarComoEsta: return {std::nullopt, avisoIndisponivel(motivoVersaoMaisNova)};
        case Atualizacao::Acao::guardarAParte: {
            const std::string nome = guardarAParte(pasta, falha);
            if (nome.empty()) return indisponivel(falha);
            s.aviso = avisoGuardadoAParte(nome);
            break;
        }
        case Atualizacao::Acao::gravar: break;
    }
    if (!gravar(pasta, a.texto, falha)) return indisponivel(falha);
    s.numeros = a.numeros;
    return s;
}

Situacao consultarRegistro() {
    Falha falha;
    const std::string pasta = pastaDoRegistro(falha);
    if (pasta.empty()) return indisponivel(falha);
    const std::string caminho = pasta + "/" + nomeDoArquivo;
    std::string conteudo;
    Estatisticas e;
    switch (lerArquivo(caminho, conteudo, falha)) {
        case Achado::nada: return {e, {}};
        case Achado::erro: return indisponivel(falha);
        case Achado::naoRegular: return {std::nullopt, avisoIndisponivel("registro ileg\xEDvel em " + caminho)};
        case Achado::conteudo: break;
    }
    switch (ler(conteudo, e)) {
        case Leitura::lida: return {e, {}};
        case Leitura::versaoMaisNova: return {std::nullopt, avisoIndisponivel(motivoVersaoMaisNova)};
        case Leitura::ilegivel: break;
    }
    return {std::nullopt, avisoIndisponivel("registro ileg\xEDvel em " + caminho)};
}

std::string lugarDoRegistro() {
    Falha falha;
    const std::string pasta = pastaDoRegistro(falha);
    return pasta.empty() ? std::string() : pasta + "/" + nomeDoArquivo;
}

}  // namespace registro

// The record in %LOCALAPPDATA%\forca\registro.txt, updated under LockFileEx
// on a lock file beside it and replaced in one step with MoveFileExW.

#include "registro/Registro.h"

#include "errors/MotivoDoSistema.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cerrno>
#include <string>

namespace registro {

namespace {

// Keeps the game record as a file in a forca folder under LOCALAPPDATA. registrarPartida finds and
// makes the folder, then holds Trava's lock on a separate lock file for the whole read, update and
// write. Under that lock it reads the file with lerArquivo and asks atualizar what to do. It may
// move an unreadable file aside with guardarAParte, then replaces the record through gravar.
// consultarRegistro reads the same file with neither folder creation nor lock. Each failure yields
// no numbers and a notice whose reason comes from motivoDe in Windows-1252.
constexpr const wchar_t* nomeDoArquivo = L"registro.txt";
constexpr const wchar_t* nomeDoNovo = L"registro.txt.novo";
constexpr const wchar_t* nomeDaTrava = L"registro.trava";
// lerArquivo stops once the text passes this size, so it holds at most 69 632 bytes (the limit
// plus one 4096-byte block).
constexpr DWORD maiorRegistro = 64 * 1024;  // a record is a few lines; anything larger is not one
// Compared against a GetTickCount64 deadline; with 10 ms sleeps between tries that is roughly 500
// attempts.
constexpr ULONGLONG esperaPelaTravaMs = 5000;

// Filled by whichever helper failed, already in the player's words, and handed to
// avisoIndisponivel.
struct Falha {
    std::string motivo;
};

// A path as the program's Windows-1252 text, for the player.
std::string texto(const std::wstring& w) {
    // An empty path gives an empty text without calling the conversion.
    if (w.empty()) return {};
    // The first call only measures the bytes needed, with characters outside code page 1252
    // written as "?"; when it fails, n is 0 and the text stays empty.
    const int n = WideCharToMultiByte(1252, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, "?", nullptr);
    std::string t(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(1252, 0, w.data(), static_cast<int>(w.size()), t.data(), n, "?", nullptr);
    return t;
}

std::wstring pastaDoRegistro(Falha& falha) {
    wchar_t pasta[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", pasta, MAX_PATH);
    // The call returns 0 when the variable is unset or empty, and a count of at least MAX_PATH
    // when the value did not fit the buffer.
    if (n == 0 || n >= MAX_PATH) {
        falha.motivo = "a pasta LOCALAPPDATA n\xE3o est\xE1 definida";
        return {};
    }
    return std::wstring(pasta, n) + L"\\forca";
}

// The file the system refused, and why: the common reasons in the player's
// words, as the other systems say them; the error's number for the rest.
std::string motivoDe(DWORD erro, const std::wstring& arquivo) {
    // Common Win32 codes are mapped onto errno values so motivoDoSistema words them the same way
    // on every system; criarPasta passes ERROR_DIRECTORY to get "não é uma pasta".
    int comum = 0;
    switch (erro) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: comum = ENOENT; break;
        case ERROR_ACCESS_DENIED: comum = EACCES; break;
        case ERROR_FILENAME_EXCED_RANGE: comum = ENAMETOOLONG; break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: comum = ENOSPC; break;
        case ERROR_WRITE_PROTECT: comum = EROFS; break;
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_CRC: comum = EIO; break;
        case ERROR_DIRECTORY:
        case ERROR_ALREADY_EXISTS: return texto(arquivo) + ": n\xE3o \xE9 uma pasta";
        default: return texto(arquivo) + ": erro " + std::to_string(erro) + " do Windows";
    }
    return texto(arquivo) + ": " + motivoDoSistema(comum);
}

bool criarPasta(const std::wstring& pasta, Falha& falha) {
    // Only the last level is made, so a missing LOCALAPPDATA folder fails here; an existing entry
    // passes on to the check below.
    if (!CreateDirectoryW(pasta.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        falha.motivo = motivoDe(GetLastError(), pasta);
        return false;
    }
    // A plain file named forca also reports ERROR_ALREADY_EXISTS, so the attributes tell a folder
    // from a file.
    const DWORD atributos = GetFileAttributesW(pasta.c_str());
    if (atributos == INVALID_FILE_ATTRIBUTES || !(atributos & FILE_ATTRIBUTE_DIRECTORY)) {
        falha.motivo = motivoDe(ERROR_DIRECTORY, pasta);
        return false;
    }
    return true;
}

// The lock on the record, held while it lives.
class Trava {
public:
    explicit Trava(const std::wstring& pasta) {
        const std::wstring caminho = pasta + L"\\" + nomeDaTrava;
        // OPEN_ALWAYS makes the lock file on first use, and the share flags let every process open
        // it to contend for the lock. Its contents are never read.
        arquivo_ = CreateFileW(caminho.c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (arquivo_ == INVALID_HANDLE_VALUE) {
            falha_.motivo = motivoDe(GetLastError(), caminho);
            return;
        }
        // Waits a short while at a time for at most five seconds.
        const ULONGLONG prazo = GetTickCount64() + esperaPelaTravaMs;
        for (;;) {
            OVERLAPPED inicio{};
            // Exclusive lock on one byte at offset 0, failing at once so this loop controls the
            // waiting; on success the handle stays open and held.
            if (LockFileEx(arquivo_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &inicio)) return;
            const DWORD erro = GetLastError();
            // Only ERROR_LOCK_VIOLATION is retried. Any other error, or the deadline passing,
            // closes the handle so tida() is false; a timeout reports motivoEmUso.
            if (erro != ERROR_LOCK_VIOLATION || GetTickCount64() >= prazo) {
                falha_.motivo = erro == ERROR_LOCK_VIOLATION ? motivoEmUso : motivoDe(erro, caminho);
                CloseHandle(arquivo_);
                arquivo_ = INVALID_HANDLE_VALUE;
                return;
            }
            Sleep(10);
        }
    }
    ~Trava() {
        if (arquivo_ == INVALID_HANDLE_VALUE) return;
        OVERLAPPED inicio{};
        // Releases the same one-byte range before the handle closes.
        UnlockFileEx(arquivo_, 0, 1, 0, &inicio);
        CloseHandle(arquivo_);
    }
    Trava(const Trava&) = delete;
    Trava& operator=(const Trava&) = delete;

    bool tida() const { return arquivo_ != INVALID_HANDLE_VALUE; }
    const Falha& falha() const { return falha_; }

private:
    HANDLE arquivo_ = INVALID_HANDLE_VALUE;
    Falha falha_;
};

enum class Achado { nada, conteudo, naoRegular, erro };

Achado lerArquivo(const std::wstring& caminho, std::string& conteudo, Falha& falha) {
    const DWORD atributos = GetFileAttributesW(caminho.c_str());
    if (atributos == INVALID_FILE_ATTRIBUTES) {
        const DWORD erro = GetLastError();
        if (erro == ERROR_FILE_NOT_FOUND || erro == ERROR_PATH_NOT_FOUND) return Achado::nada;
        falha.motivo = motivoDe(erro, caminho);
        return Achado::erro;
    }
    // Folders, reparse points and devices are never opened; they come back as naoRegular.
    if (atributos & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
        return Achado::naoRegular;
    const HANDLE h = CreateFileW(caminho.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        falha.motivo = motivoDe(GetLastError(), caminho);
        return Achado::erro;
    }
    // Catches a handle that is not a disk file, such as a pipe or character device, after it is
    // opened.
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        return Achado::naoRegular;
    }
    conteudo.clear();
    char bloco[4096];
    for (;;) {
        DWORD lidos = 0;
        if (!ReadFile(h, bloco, sizeof bloco, &lidos, nullptr)) {
            falha.motivo = motivoDe(GetLastError(), caminho);
            CloseHandle(h);
            return Achado::erro;
        }
        // A successful read of zero bytes is the end of the file.
        if (lidos == 0) break;
        conteudo.append(bloco, lidos);
        if (conteudo.size() > maiorRegistro) break;  // no record is this long: it reads as unreadable
    }
    CloseHandle(h);
    return Achado::conteudo;
}

// Writes the new record beside the old one, flushes it to the disk and puts
// it in the old one's place in one step, the move itself written through.
bool gravar(const std::wstring& pasta, const std::string& conteudo, Falha& falha) {
    const std::wstring novo = pasta + L"\\" + nomeDoNovo;
    // CREATE_ALWAYS truncates a .novo file left by an interrupted write; share mode 0 keeps other
    // handles off it meanwhile.
    const HANDLE h = CreateFileW(novo.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        falha.motivo = motivoDe(GetLastError(), novo);
        return false;
    }
    DWORD escritos = 0;
    DWORD erro = 0;
    // A short write counts as a failure. The flush puts the bytes on disk before the move, so a
    // crash after the move never leaves a partly written record. ERROR_WRITE_FAULT is used when no
    // error code is set.
    if (!WriteFile(h, conteudo.data(), static_cast<DWORD>(conteudo.size()), &escritos, nullptr) ||
        escritos != conteudo.size() || !FlushFileBuffers(h))
        erro = GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT;
    CloseHandle(h);
    const std::wstring arquivo = pasta + L"\\" + nomeDoArquivo;
    // REPLACE_EXISTING swaps the record in one step, and WRITE_THROUGH returns only after the move
    // is flushed.
    const bool movido = erro == 0 && MoveFileExW(novo.c_str(), arquivo.c_str(),
                                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    // A failed move is reported against the record's name and a failed write against .novo; either
    // way .novo is deleted.
    if (erro == 0 && !movido) {
        falha.motivo = motivoDe(GetLastError(), arquivo);
        DeleteFileW(novo.c_str());
        return false;
    }
    if (erro != 0) {
        DeleteFileW(novo.c_str());
        falha.motivo = motivoDe(erro, novo);
        return false;
    }
    return true;
}

// Moves an unreadable record aside, never over another.
std::wstring guardarAParte(const std::wstring& pasta, Falha& falha) {
    const std::wstring caminho = pasta + L"\\" + nomeDoArquivo;
    // If all 1000 names are taken, the loop ends with this code as the reason.
    DWORD erro = ERROR_ALREADY_EXISTS;
    for (int n = 0; n < 1000; ++n) {
        const std::wstring nome =
            std::wstring(nomeDoArquivo) + L".corrompido" + (n > 0 ? L"." + std::to_wstring(n) : L"");
        // Without REPLACE_EXISTING the move fails on a taken name instead of overwriting it, so
        // trying a name and taking it is one call: registro.txt.corrompido, then .1 up to .999.
        // Any other error stops the search.
        if (MoveFileExW(caminho.c_str(), (pasta + L"\\" + nome).c_str(), MOVEFILE_WRITE_THROUGH)) return nome;
        erro = GetLastError();
        if (erro != ERROR_ALREADY_EXISTS && erro != ERROR_FILE_EXISTS) break;
    }
    falha.motivo = motivoDe(erro, caminho);
    return {};
}

Situacao indisponivel(const Falha& falha) { return {std::nullopt, avisoIndisponivel(falha.motivo)}; }

}  // namespace

Situacao registrarPartida(Partida partida) {
    Falha falha;
    const std::wstring pasta = pastaDoRegistro(falha);
    if (pasta.empty() || !criarPasta(pasta, falha)) return indisponivel(falha);
    // The read and the write both happen under this lock, so games finished at the same time each
    // see the other's result.
    const Trava trava(pasta);
    if (!trava.tida()) return indisponivel(trava.falha());

    std::string conteudo;
    std::optional<std::string> atual;
    switch (lerArquivo(pasta + L"\\" + nomeDoArquivo, conteudo, falha)) {
        case Achado::nada: break;
        case Achado::conteudo: atual = std::move(conteudo); break;
        // Passed as empty text, as in Registro.cpp's sequence, so atualizar handles it as an
        // unreadable record.
        case Achado::naoRegular: atual = std::string(); break;
        case Achado::erro: return indisponivel(falha);
    }
    const Atualizacao a = atualizar(atual, partida);
    Situacao s;
    switch (a.acao) {
        case Atualizacao::Acao::deixarComoEsta: return {std::nullopt, avisoIndisponivel(motivoVersaoMaisNova)};
        case Atualizacao::Acao::guardarAParte: {
            const std::wstring nome = guardarAParte(pasta, falha);
            if (nome.empty()) return indisponivel(falha);
            // The name is converted to the notice's Windows-1252 text.
            s.aviso = avisoGuardadoAParte(texto(nome));
            break;
        }
        case Atualizacao::Acao::gravar: break;
    }
    if (!gravar(pasta, a.texto, falha)) return indisponivel(falha);
    // Numbers are returned only after the write succeeds, so the caller never shows numbers the
    // file does not hold.
    s.numeros = a.numeros;
    return s;
}

// No lock is taken. Because gravar replaces the file in one step, this read sees either the old
// record or the new one.
Situacao consultarRegistro() {
    Falha falha;
    const std::wstring pasta = pastaDoRegistro(falha);
    if (pasta.empty()) return indisponivel(falha);
    const std::wstring caminho = pasta + L"\\" + nomeDoArquivo;
    std::string conteudo;
    Estatisticas e;
    switch (lerArquivo(caminho, conteudo, falha)) {
        // No file yet reads as an all-zero record with no notice.
        case Achado::nada: return {e, {}};
        case Achado::erro: return indisponivel(falha);
        case Achado::naoRegular: return {std::nullopt, avisoIndisponivel("registro ileg\xEDvel em " + texto(caminho))};
        case Achado::conteudo: break;
    }
    switch (ler(conteudo, e)) {
        case Leitura::lida: return {e, {}};
        case Leitura::versaoMaisNova: return {std::nullopt, avisoIndisponivel(motivoVersaoMaisNova)};
        case Leitura::ilegivel: break;
    }
    return {std::nullopt, avisoIndisponivel("registro ileg\xEDvel em " + texto(caminho))};
}

// Builds the path only; it does not check that the file exists, and it is empty when LOCALAPPDATA
// is unusable.
std::string lugarDoRegistro() {
    Falha falha;
    const std::wstring pasta = pastaDoRegistro(falha);
    return pasta.empty() ? std::string() : texto(pasta + L"\\" + nomeDoArquivo);
}

}  // namespace registro

// The record in %LOCALAPPDATA%\forca\registro.txt, updated under LockFileEx
// on a lock file beside it and replaced in one step with MoveFileExW.

#include "record/Armazem.h"
#include "record/Estatisticas.h"

#include "errors/MotivoDoSistema.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace registro {

namespace {

// In lerArquivo, reading stops at the first 4096-byte block that takes the text past 65536 bytes.
// The caller therefore never holds more than 65536 + 4096 bytes of a runaway file.
constexpr DWORD maiorRegistro = 64 * 1024;  // a record is a few lines; anything larger is not one
// A deadline in milliseconds, checked against GetTickCount64. With the 10 ms sleeps in travar it
// allows about five hundred tries before the lock counts as in use.
constexpr ULONGLONG esperaPelaTravaMs = 5000;

// A path as the program's Windows-1252 text, for the player.
std::string texto(const std::wstring& w) {
    // An empty path gives empty text.
    if (w.empty()) return {};
    // The first call passes no buffer and only measures the result. Characters with no
    // Windows-1252 form come out as "?". A failed call (n of 0) yields an empty string rather than
    // a negative size.
    const int n = WideCharToMultiByte(1252, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, "?", nullptr);
    std::string t(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(1252, 0, w.data(), static_cast<int>(w.size()), t.data(), n, "?", nullptr);
    return t;
}

// Returns empty, with falha.motivo set, when LOCALAPPDATA is unset or its value does not fit
// MAX_PATH. GetEnvironmentVariableW returns the size it would need when the buffer is too small,
// which is why n >= MAX_PATH also fails.
std::wstring pastaDoRegistro(Falha& falha) {
    wchar_t pasta[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", pasta, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) {
        falha.motivo = "a pasta LOCALAPPDATA n\xE3o est\xE1 definida";
        return {};
    }
    return std::wstring(pasta, n) + L"\\forca";
}

// The file the system refused, and why: the common reasons in the player's
// words, as the other systems say them; the error's number for the rest.
std::string motivoDe(DWORD erro, const std::wstring& arquivo) {
    // Errors with an errno counterpart are worded by motivoDoSistema, as on the other systems. The
    // two "not a folder" codes get fixed wording, and any other code is shown by its number.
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
    // CreateDirectoryW reports ERROR_ALREADY_EXISTS for a file of that name as well. That is why
    // the attribute check below is what tells a usable folder from a file in the way.
    if (!CreateDirectoryW(pasta.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        falha.motivo = motivoDe(GetLastError(), pasta);
        return false;
    }
    const DWORD atributos = GetFileAttributesW(pasta.c_str());
    if (atributos == INVALID_FILE_ATTRIBUTES || !(atributos & FILE_ATTRIBUTE_DIRECTORY)) {
        falha.motivo = motivoDe(ERROR_DIRECTORY, pasta);
        return false;
    }
    return true;
}

// Takes the lock on `trava`, waiting a short while at a time for at most
// five seconds: its handle (closing it releases the lock), or
// INVALID_HANDLE_VALUE.
HANDLE travar(const std::wstring& trava, Falha& falha) {
    // OPEN_ALWAYS creates the lock file on first use and reuses it after that. The wide share
    // flags let every copy of the game open it, so only LockFileEx decides who goes on.
    const HANDLE arquivo = CreateFileW(trava.c_str(), GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (arquivo == INVALID_HANDLE_VALUE) {
        falha.motivo = motivoDe(GetLastError(), trava);
        return arquivo;
    }
    const ULONGLONG prazo = GetTickCount64() + esperaPelaTravaMs;
    for (;;) {
        OVERLAPPED inicio{};
        // This locks one byte at offset zero, exclusively. It fails at once instead of blocking,
        // so the loop keeps control of the deadline.
        if (LockFileEx(arquivo, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &inicio)) return arquivo;
        const DWORD erro = GetLastError();
        // Only ERROR_LOCK_VIOLATION is retried. Any other error ends the wait at once with its own
        // reason, while running out of time gives motivoEmUso.
        if (erro != ERROR_LOCK_VIOLATION || GetTickCount64() >= prazo) {
            falha.motivo = erro == ERROR_LOCK_VIOLATION ? motivoEmUso : motivoDe(erro, trava);
            CloseHandle(arquivo);
            return INVALID_HANDLE_VALUE;
        }
        Sleep(10);
    }
}

void soltar(HANDLE arquivo) {
    OVERLAPPED inicio{};
    // The range released matches the one taken in travar: one byte at offset zero.
    UnlockFileEx(arquivo, 0, 1, 0, &inicio);
    CloseHandle(arquivo);
}

// A missing file or folder gives nada, so a first run is not an error. Folders, reparse points and
// devices give naoRegular, and every other refusal gives erro with falha.motivo set.
Armazem::Achado lerArquivo(const std::wstring& caminho, std::string& conteudo, Falha& falha) {
    const DWORD atributos = GetFileAttributesW(caminho.c_str());
    if (atributos == INVALID_FILE_ATTRIBUTES) {
        const DWORD erro = GetLastError();
        if (erro == ERROR_FILE_NOT_FOUND || erro == ERROR_PATH_NOT_FOUND) return Armazem::Achado::nada;
        falha.motivo = motivoDe(erro, caminho);
        return Armazem::Achado::erro;
    }
    if (atributos & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
        return Armazem::Achado::naoRegular;
    // Sharing delete lets a MoveFileExW that replaces the record go ahead while it is open here.
    // Not sharing write refuses the open while another handle is writing it.
    const HANDLE h = CreateFileW(caminho.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        falha.motivo = motivoDe(GetLastError(), caminho);
        return Armazem::Achado::erro;
    }
    // This catches names the attribute test let through that open something other than a disk
    // file.
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        return Armazem::Achado::naoRegular;
    }
    conteudo.clear();
    char bloco[4096];
    for (;;) {
        DWORD lidos = 0;
        if (!ReadFile(h, bloco, sizeof bloco, &lidos, nullptr)) {
            falha.motivo = motivoDe(GetLastError(), caminho);
            CloseHandle(h);
            return Armazem::Achado::erro;
        }
        if (lidos == 0) break;
        conteudo.append(bloco, lidos);
        // For example, with a 70000-byte file, 16 blocks make exactly 65536 bytes and the loop
        // goes on. The 17th block makes 69632 bytes and stops it.
        if (conteudo.size() > maiorRegistro) break;  // no record is this long: it reads as unreadable
    }
    CloseHandle(h);
    return Armazem::Achado::conteudo;
}

// Writes the new record beside the old one, flushes it to the disk and puts
// it in the old one's place in one step, the move itself written through.
bool gravar(const std::wstring& arquivo, const std::string& conteudo, Falha& falha) {
    const std::wstring novo = arquivo + L".novo";
    // CREATE_ALWAYS overwrites a ".novo" file left by an earlier failed write. Share mode 0 keeps
    // anything else from opening the file while it is written.
    const HANDLE h = CreateFileW(novo.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        falha.motivo = motivoDe(GetLastError(), novo);
        return false;
    }
    DWORD escritos = 0;
    DWORD erro = 0;
    // A short write counts as a failure. When GetLastError gives nothing, ERROR_WRITE_FAULT is
    // reported instead.
    if (!WriteFile(h, conteudo.data(), static_cast<DWORD>(conteudo.size()), &escritos, nullptr) ||
        escritos != conteudo.size() || !FlushFileBuffers(h))
        erro = GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT;
    CloseHandle(h);
    // The move is tried only when the write and the flush both succeeded. MOVEFILE_WRITE_THROUGH
    // makes MoveFileExW return only once the move is on disk.
    const bool movido = erro == 0 && MoveFileExW(novo.c_str(), arquivo.c_str(),
                                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (erro == 0 && !movido) {
        // GetLastError is read before DeleteFileW, which could change it. On every failure ".novo"
        // is removed and the old record is left untouched.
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
std::wstring guardarAParte(const std::wstring& pasta, const std::wstring& nomeDoArquivo, Falha& falha) {
    const std::wstring caminho = pasta + L"\\" + nomeDoArquivo;
    DWORD erro = ERROR_ALREADY_EXISTS;
    // The names tried run "registro.txt.corrompido", then ".corrompido.1", and so on up to ".999".
    // Without MOVEFILE_REPLACE_EXISTING an existing target fails, so no earlier copy is lost. Any
    // error other than "exists" ends the search.
    for (int n = 0; n < 1000; ++n) {
        const std::wstring nome =
            nomeDoArquivo + L".corrompido" + (n > 0 ? L"." + std::to_wstring(n) : L"");
        if (MoveFileExW(caminho.c_str(), (pasta + L"\\" + nome).c_str(), MOVEFILE_WRITE_THROUGH)) return nome;
        erro = GetLastError();
        if (erro != ERROR_ALREADY_EXISTS && erro != ERROR_FILE_EXISTS) break;
    }
    falha.motivo = motivoDe(erro, caminho);
    return {};
}

// travar, ler, gravar and guardarAParte build their paths from pasta_. Only prepararLugar and
// lugar set it.
class ArmazemWindows final : public Armazem {
public:
    // Each byte of nome becomes one wide character, with no code page conversion.
    explicit ArmazemWindows(std::string_view nome) : nome_(nome.begin(), nome.end()) {}
    ~ArmazemWindows() override { soltar(); }

    bool prepararLugar(bool criar, Falha& falha) override {
        pasta_ = pastaDoRegistro(falha);
        // With criar false no folder is made and only the path is found. ler then returns nada
        // when the folder is missing.
        return !pasta_.empty() && (!criar || criarPasta(pasta_, falha));
    }
    bool travar(Falha& falha) override {
        trava_ = registro::travar(pasta_ + L"\\" + nome_ + L".trava", falha);
        return trava_ != INVALID_HANDLE_VALUE;
    }
    void soltar() override {
        if (trava_ != INVALID_HANDLE_VALUE) registro::soltar(trava_);
        trava_ = INVALID_HANDLE_VALUE;
    }
    Achado ler(std::string& conteudo, Falha& falha) override { return lerArquivo(arquivo(), conteudo, falha); }
    bool gravar(const std::string& conteudo, Falha& falha) override {
        return registro::gravar(arquivo(), conteudo, falha);
    }
    std::string guardarAParte(Falha& falha) override {
        // The result is the new file name alone, without its folder, as program text. It is empty
        // when nothing was moved.
        return texto(registro::guardarAParte(pasta_, nome_ + L".txt", falha));
    }
    std::string lugar() override {
        Falha falha;
        // The folder is looked up here if prepararLugar has not run. Its failure reason is
        // dropped, and the place is then given as empty text.
        if (pasta_.empty()) pasta_ = pastaDoRegistro(falha);
        return pasta_.empty() ? std::string() : texto(arquivo());
    }

private:
    std::wstring arquivo() const { return pasta_ + L"\\" + nome_ + L".txt"; }

    std::wstring nome_;
    std::wstring pasta_;
    // INVALID_HANDLE_VALUE means no lock is held.
    HANDLE trava_ = INVALID_HANDLE_VALUE;
};

}  // namespace

std::unique_ptr<Armazem> criarArmazem(std::string_view nome) { return std::make_unique<ArmazemWindows>(nome); }

}  // namespace registro

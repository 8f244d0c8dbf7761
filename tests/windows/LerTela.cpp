// Writes what the console's active screen buffer holds, from its top row to
// the cursor's, as UTF-8 lines with their trailing blanks dropped, on
// standard output. The Windows smoke test runs it after the game, through
// the console API, to see the player's screen as the console keeps it.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

int main() {
    _setmode(_fileno(stdout), _O_BINARY);  // lines end in LF, as the test reads them
    const HANDLE tela = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (tela == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(tela, &info)) {
        std::fprintf(stderr, "no console screen buffer\n");
        return 2;
    }
    std::wstring linha(static_cast<std::size_t>(info.dwSize.X), L' ');
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        DWORD lidos = 0;
        if (!ReadConsoleOutputCharacterW(tela, linha.data(), static_cast<DWORD>(linha.size()), COORD{0, y}, &lidos))
            return 2;
        std::wstring texto = linha.substr(0, lidos);
        texto.erase(texto.find_last_not_of(L' ') + 1);
        std::string utf8(texto.size() * 4 + 1, '\0');
        const int n = WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), utf8.data(),
                                          static_cast<int>(utf8.size()), nullptr, nullptr);
        utf8.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        std::printf("%s\n", utf8.c_str());
    }
    return 0;
}

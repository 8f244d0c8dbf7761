#include "LinhaDeComando.h"
#include "console/Console.h"
#include "console/FiltroSaida.h"
#include "menu/Menu.h"
#include "game/Jogo.h"
#include "lists/LocalDasListas.h"

#include <cctype>
#include <clocale>
#include <exception>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <langinfo.h>
#endif

#ifdef FORCA_SEM_PAUSAS
constexpr int pausasPorMil = 0;  // test build: no waiting
#else
constexpr int pausasPorMil = 1000;
#endif

namespace {

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
enum class Conjunto { utf8, latin1, ascii };

// The character set of the user's locale (LC_ALL, LC_CTYPE, LANG), judged
// by what the C library says it is, never by the locale's name. The
// program's own locale is left as it was.
Conjunto conjuntoDoLocale() {
    const char* const atual = std::setlocale(LC_CTYPE, nullptr);
    const std::string anterior = atual != nullptr ? atual : "C";
    std::string nome = std::setlocale(LC_CTYPE, "") != nullptr ? nl_langinfo(CODESET) : "ANSI_X3.4-1968";
    std::setlocale(LC_CTYPE, anterior.c_str());
    std::string simples;  // upper case, without '-' and '_'
    for (const char c : nome)
        if (c != '-' && c != '_') simples += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (simples == "UTF8") return Conjunto::utf8;
    // The Latin sets whose letters of Portuguese are Latin-1's.
    for (const char* latino : {"ISO88591", "ISO885915", "ISO88599", "CP1252", "WINDOWS1252", "LATIN1", "CP819"})
        if (simples == latino) return Conjunto::latin1;
    return Conjunto::ascii;  // ASCII, or a set whose letters we cannot tell: ASCII is in them all
}

// UTF-8 text in ASCII: an accented Latin letter as its letter without the
// accent, any other character as '?'.
std::string emAscii(const std::string& utf8) {
    // The letters of U+00C0 to U+00FF without their accents.
    static const char semAcento[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
    std::string ascii;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            ascii += static_cast<char>(b);
            ++i;
            continue;
        }
        std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        char32_t c = b & (0x3F >> (n - 1));
        for (std::size_t j = 1; j < n && i + j < utf8.size(); ++j) c = (c << 6) | (utf8[i + j] & 0x3F);
        ascii += c >= 0xC0 && c <= 0xFF ? semAcento[c - 0xC0] : '?';
        i += n;
    }
    return ascii;
}
#endif

// Answers to the command line go out before the terminal is set up, so they
// are converted here to what the terminal shows: UTF-8, a Latin-1 locale's
// own bytes or ASCII, as the user's locale says; on Windows, the console's
// usual OEM code page (850). A control byte in a file name is shown, never
// obeyed.
void escrever(std::ostream& saida, const std::string& texto) {
    std::string utf8;
    console::filtrarTexto(texto, console::PaginaDeCodigo::windows1252, console::CodificacaoTerminal::utf8, true,
                          utf8);
#ifdef _WIN32
    std::string oem;
    console::filtrarTexto(utf8, console::PaginaDeCodigo::oem850, console::CodificacaoTerminal::mesmaPagina, true,
                          oem);
    utf8 = oem;
#elif !defined(__EMSCRIPTEN__)
    switch (conjuntoDoLocale()) {
        case Conjunto::utf8: break;
        case Conjunto::latin1: {
            std::string latin1;
            console::filtrarTexto(utf8, console::PaginaDeCodigo::windows1252, console::CodificacaoTerminal::latin1,
                                  true, latin1);
            utf8 = latin1;
            break;
        }
        case Conjunto::ascii: utf8 = emAscii(utf8); break;
    }
#endif
    saida << utf8 << std::flush;
}

// What went wrong, for the exception being handled.
std::string descreverErro() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "falha inesperada";
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // The command line is answered before the terminal is touched.
    const LinhaDeComando linha = lerLinhaDeComando(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (linha.acao) {
        case LinhaDeComando::Acao::ajuda: escrever(std::cout, textoDeAjuda()); return 0;
        case LinhaDeComando::Acao::versao: escrever(std::cout, textoDeVersao()); return 0;
        case LinhaDeComando::Acao::erro: escrever(std::cerr, linha.erro + "\n" + dicaDeAjuda); return 2;
        case LinhaDeComando::Acao::jogar: break;
    }
    // A list that cannot be played is told before the terminal is touched.
    if (const auto erro = definirLocaisDasListas(linha.palavras, linha.frases, argc > 0 ? argv[0] : nullptr)) {
        escrever(std::cerr, "forca: " + *erro + "\n");
        return 1;
    }

    // Every way out returns through here, so the terminal is always restored.
    console::Terminal terminal(pausasPorMil);
    try {
        console::definirTitulo("Jogo da Forca");
        if (!linha.semAbertura) {
            Menu menu;
            menu.showTitle();
        }
        console::selecionarLocalePortugues();
        // One loop owns the games: each one is released before the next starts.
        for (;;) {
            Jogo jogo;
            switch (jogo.iniciar()) {
                case Desfecho::jogarNovamente: break;
                case Desfecho::sair: return 0;
                case Desfecho::semPalavras: return 1;
            }
        }
    } catch (...) {
        // Whatever is thrown ends here, so the terminal is restored all the same.
        console::manterDaquiEmDiante();
        std::cout << "\nErro: " << descreverErro() << std::endl;
        return 1;
    }
}

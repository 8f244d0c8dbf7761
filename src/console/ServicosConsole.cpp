// The services of Console.h, on the console's core that is up; with none
// (before the terminal is set up, or after), each does nothing, or as little
// as it can.

#include "console/Console.h"
#include "console/EntradaDoNucleo.h"
#include "console/NucleoConsole.h"
#include "console/SaidaDoNucleo.h"

#include <iostream>
#include <string>
#include <utility>

namespace console {
namespace {

Nucleo* ativo() { return Nucleo::ativo(); }

}  // namespace

// Clearing also drops the redraw function, so a resize after the clear writes back the bytes of
// the new screen rather than calling the routine that drew the screen before.
void limparTela() {
    if (!ativo()) return;
    ativo()->definirRedesenho(nullptr);
    ativo()->saida().limparTela();
}

// The prompt is not kept for the player. With no core up, or when input ends at the prompt, the
// result is false.
bool pausar() {
    if (!ativo()) return false;
    ativo()->saida().manter(false);
    static constexpr const char* aviso = "Pressione qualquer tecla para continuar. . . ";
    // A screen drawn again for a new size gets its prompt back too.
    if (ativo()->redesenho())
        ativo()->definirRedesenho([desenhar = ativo()->redesenho()] {
            desenhar();
            std::cout << aviso;
        });
    std::cout << aviso;
    const Tecla tecla = ativo()->entrada().lerTecla();
    if (tecla == Tecla::fimDaEntrada) return false;
    // At a terminal, a key other than Enter has the rest of its line discarded, so it does not
    // become the next read's input; piped input is left whole.
    if (tecla != Tecla::enter && ativo()->capacidades().entradaTerminal) ativo()->entrada().descartarAteOFimDaLinha();
    std::cout << '\n';
    return true;
}

void compartilhar(const std::string& texto, const std::string& curto) {
    if (!ativo()) return;
    std::string utf8;
    // The platform takes UTF-8, so the program's Windows-1252 text is converted first; bytes
    // already valid UTF-8 pass unchanged.
    filtrarTexto(texto, PaginaDeCodigo::windows1252, CodificacaoTerminal::utf8, true, utf8);
    ativo()->plataforma().compartilhar(utf8, curto);
}

bool lerLinhaSecreta(std::string& linha) {
    if (!ativo()) return static_cast<bool>(std::getline(std::cin, linha));
    struct Secreta {
        EntradaDoNucleo& entrada;
        // The guard turns secret mode off on every way out of the read, a failed getline or an
        // exception included.
        explicit Secreta(EntradaDoNucleo& e) : entrada(e) { entrada.definirSecreta(true); }
        ~Secreta() { entrada.definirSecreta(false); }
    } secreta(ativo()->entrada());
    if (!std::getline(std::cin, linha)) return false;
    // A trailing CR is dropped so that a CRLF line end gives the same text as LF. Without a core
    // the line is returned as read.
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    return true;
}

bool lerLinhaLimitada(std::string& linha, std::size_t caracteres) {
    if (!ativo()) return static_cast<bool>(std::getline(std::cin, linha));
    struct Limite {
        EntradaDoNucleo& entrada;
        // The limit goes back to 0 when the read ends, whatever path it takes.
        Limite(EntradaDoNucleo& e, std::size_t n) : entrada(e) { entrada.definirLimite(n); }
        ~Limite() { entrada.definirLimite(0); }
    } limite(ativo()->entrada(), caracteres);
    if (!std::getline(std::cin, linha)) return false;
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    return true;
}

Tecla lerTecla() { return ativo() ? ativo()->entrada().lerTecla() : Tecla::fimDaEntrada; }

void tomarFimDeLinhaPendente() {
    if (ativo()) ativo()->entrada().tomarFimDeLinhaPendente();
}

void definirTitulo(const std::string& titulo) {
    if (!ativo()) return;
    std::string texto;
    filtrarTexto(titulo, PaginaDeCodigo::windows1252, CodificacaoTerminal::utf8, true, texto);
    const std::string bytes = ativo()->plataforma().definirTitulo(texto);
    // The title's bytes are queued with the screen's, in order, and only where the terminal takes
    // escape sequences.
    if (ativo()->capacidades().sequencias) ativo()->saida().escreverControle(bytes);
}

void posicionarCursor(int x, int y) {
    // Negative coordinates are ignored.
    if (ativo() && x >= 0 && y >= 0) ativo()->saida().posicionar(x, y);
}

bool cursorMovel() { return ativo() != nullptr && ativo()->capacidades().sequencias; }

bool dormir(int ms) { return ativo() ? ativo()->dormir(ms) : true; }

void descartarEntrada() {
    if (ativo() && ativo()->capacidades().entradaTerminal) ativo()->entrada().descartarTudo();
}

void selecionarLocalePortugues() {
    if (ativo()) ativo()->saida().definirPagina(PaginaDeCodigo::windows1252);
}

void escreverTextoDoPrograma(const std::string& texto) {
    if (!ativo()) return;
    const PaginaDeCodigo anterior = ativo()->saida().pagina();
    // Each page switch first converts the pending text in the page it was written under. Text
    // written before this call keeps the old page, and `texto` is converted as Windows-1252 when
    // the page is set back.
    ativo()->saida().definirPagina(PaginaDeCodigo::windows1252);
    std::cout << texto;
    ativo()->saida().definirPagina(anterior);
}

void manterDaquiEmDiante() {
    if (ativo()) ativo()->saida().manter(true);
}

TamanhoDaTela tamanhoDaTela() { return ativo() ? ativo()->plataforma().tamanho() : TamanhoDaTela{}; }

bool telaComporta(int colunas, int linhas) {
    const TamanhoDaTela tamanho = tamanhoDaTela();
    // A size of 0 or less means the size is unknown, and then anything fits.
    if (tamanho.colunas <= 0 || tamanho.linhas <= 0) return true;
    return tamanho.colunas >= colunas && tamanho.linhas >= linhas;
}

bool terminalUnicode() { return ativo() != nullptr && ativo()->capacidades().codificacao == CodificacaoTerminal::utf8; }

void anunciarTela(Tela tela, int erros) {
    if (!ativo()) return;
    // The screen is written out before the platform hears which screen is up.
    ativo()->descarregar();
    ativo()->plataforma().anunciar(tela, erros);
}

void anunciar(const Anuncio& anuncio) {
    if (ativo()) ativo()->plataforma().anunciar(anuncio);
}

void definirRedesenho(std::function<void()> desenhar) {
    if (ativo()) ativo()->definirRedesenho(std::move(desenhar));
}
}  // namespace console

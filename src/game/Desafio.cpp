#include "game/Desafio.h"

#include "console/Console.h"
#include "text/Codificacao.h"
#include "text/Letras.h"

#include <functional>
#include <iostream>

namespace desafio {
namespace {

bool ehSeparador(char32_t c) { return c == ' ' || c == '-' || c == '\'' || c == 0x2019; }
bool ehAcentoCombinante(char32_t c) { return c >= 0x300 && c <= 0x36F; }
bool ehControle(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

const std::string introducao =
    "\nDesafio: um jogador escolhe a palavra, o outro adivinha.\n"
    "A palavra secreta n\xE3o aparece na tela enquanto \xE9 digitada.\n";

// Shows the asking screen from scratch: the introduction, the last refusal,
// and the prompt; a new window size draws it again.
void mostrarPedido(const std::string& aviso, const std::string& pedido, std::string& tela) {
    tela = introducao + "\n" + aviso + "\n\n" + pedido;
    console::limparTela();
    std::cout << tela << std::flush;
    console::definirRedesenho([tela] { std::cout << tela; });
}

// Adds a prompt below what the screen shows.
void acrescentarPedido(const std::string& pedido, std::string& tela) {
    // The line end that ended the previous answer is on the screen already.
    tela += "\n" + pedido;
    std::cout << pedido << std::flush;
    console::definirRedesenho([tela] { std::cout << tela; });
}

}  // namespace

std::string_view semBrancosEmVolta(std::string_view texto) {
    while (!texto.empty() && (texto.front() == ' ' || texto.front() == '\t')) texto.remove_prefix(1);
    while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\t')) texto.remove_suffix(1);
    return texto;
}

std::optional<std::string> motivoDeRecusaDaPalavra(std::string_view palavra) {
    palavra = semBrancosEmVolta(palavra);
    const bool utf8 = text::ehUtf8Valido(palavra);
    std::size_t caracteres = 0;
    std::size_t letras = 0;
    bool depoisDeLetra = false;
    for (std::size_t i = 0; i < palavra.size();) {
        const char32_t c = text::lerCaractere(palavra, utf8, i);
        // A combining accent belongs to the letter before it, but counts as a
        // character: the limit then bounds the bytes a link has to carry.
        if (ehAcentoCombinante(c) && depoisDeLetra) {
            ++caracteres;
            continue;
        }
        depoisDeLetra = letraBase(c) != 0;
        if (depoisDeLetra) {
            ++letras;
        } else if (!ehSeparador(c)) {
            return std::string("Use s\xF3 letras, espa\xE7os, h\xED" "fens e ap\xF3strofos.");
        }
        ++caracteres;
    }
    if (caracteres < minimoDeCaracteres || caracteres > maximoDeCaracteres)
        return "A palavra deve ter de " + std::to_string(minimoDeCaracteres) + " a " +
               std::to_string(maximoDeCaracteres) + " caracteres.";
    if (letras < minimoDeLetras)
        return "A palavra precisa de pelo menos " + std::to_string(minimoDeLetras) + " letras.";
    return std::nullopt;
}

std::optional<std::string> motivoDeRecusaDaDica(std::string_view dica) {
    dica = semBrancosEmVolta(dica);
    const bool utf8 = text::ehUtf8Valido(dica);
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < dica.size(); ++caracteres) {
        const char32_t c = text::lerCaractere(dica, utf8, i);
        // A byte of C1 is a printable character of Windows-1252 (\x80 is the euro).
        if (utf8 ? ehControle(c) : (c < 0x20 || c == 0x7F))
            return std::string("A dica n\xE3o pode ter caracteres de controle.");
    }
    if (caracteres > maximoDaDica)
        return "A dica pode ter no m\xE1ximo " + std::to_string(maximoDaDica) + " caracteres.";
    return std::nullopt;
}

std::optional<PalavraSecreta> pedirPalavraSecreta() {
    const std::string pedidoDaPalavra = "Palavra secreta: ";
    const std::string pedidoDaDica = "Dica (opcional, at\xE9 " + std::to_string(maximoDaDica) + " caracteres): ";
    std::string aviso;
    std::string tela;
    PalavraSecreta escolhida;
    for (;;) {
        mostrarPedido(aviso, pedidoDaPalavra, tela);
        std::string palavra;
        if (!console::lerLinhaSecreta(palavra)) return std::nullopt;
        if (const auto motivo = motivoDeRecusaDaPalavra(palavra)) {
            aviso = "Erro: " + *motivo;
            continue;
        }
        // An error stays while its question is asked again, and goes once
        // the answer is taken.
        if (!aviso.empty()) {
            aviso.clear();
            mostrarPedido(aviso, pedidoDaPalavra, tela);
            std::cout << '\n';  // where the unechoed answer's line end left the cursor
        }
        acrescentarPedido("Confirme a palavra: ", tela);
        std::string confirmacao;
        if (!console::lerLinhaSecreta(confirmacao)) return std::nullopt;
        if (semBrancosEmVolta(confirmacao) != semBrancosEmVolta(palavra)) {
            aviso = "Erro: As palavras n\xE3o conferem; digite as duas de novo.";
            continue;
        }
        escolhida.palavra = std::string(semBrancosEmVolta(palavra));
        break;
    }
    acrescentarPedido(pedidoDaDica, tela);
    for (;;) {
        // At a terminal nothing past the limit is taken; a longer line from
        // a pipe is refused.
        std::string dica;
        if (!console::lerLinhaLimitada(dica, maximoDaDica)) return std::nullopt;
        if (const auto motivo = motivoDeRecusaDaDica(dica)) {
            mostrarPedido("Erro: " + *motivo, pedidoDaDica, tela);
            continue;
        }
        escolhida.dica = std::string(semBrancosEmVolta(dica));
        break;
    }
    console::definirRedesenho({});
    return escolhida;
}

}  // namespace desafio

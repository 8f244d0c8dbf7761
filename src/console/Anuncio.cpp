// The sentences the game's announcements are read as: what the page's live
// region says, never the screen's drawing (no hanged man, no alphabet strip,
// no prompt).

#include "console/Console.h"

#include <string>

namespace console {
namespace {

// "Palavra: vazio, A, vazio." A hidden cell is "vazio"; a blank, which is
// heard as nothing, is "espaço".
std::string celulasFaladas(const std::vector<std::string>& celulas) {
    std::string texto = "Palavra: ";
    for (std::size_t i = 0; i < celulas.size(); ++i) {
        if (i > 0) texto += ", ";
        const std::string& c = celulas[i];
        texto += c.empty() ? "vazio" : c == " " ? "espa\xE7o" : c;
    }
    return texto + ".";
}

std::string veredito(const Anuncio& a) {
    if (a.jogada.empty()) return {};
    return (a.palavraInteira ? "Palavra " : "Letra ") + a.jogada + (a.acertou ? ": acertou." : ": errou.");
}

std::string errosFalados(const Anuncio& a) {
    return "Erros: " + std::to_string(a.erros) + " de " + std::to_string(a.errosPermitidos) + ".";
}

// Whether `texto` already ends as a sentence does (a hint may be one).
bool terminaAFrase(const std::string& texto) {
    const char ultimo = texto.empty() ? '\0' : texto.back();
    return ultimo == '.' || ultimo == '!' || ultimo == '?';
}

}  // namespace

std::string textoDoAnuncio(const Anuncio& a) {
    switch (a.tipo) {
        case Anuncio::Tipo::novaPalavra: {
            std::string texto = "Nova palavra: " + std::to_string(a.letras) + (a.letras == 1 ? " letra." : " letras.");
            if (!a.tema.empty()) texto += " Tema: " + a.tema + ".";
            if (!a.dica.empty()) texto += " Dica: " + a.dica + (terminaAFrase(a.dica) ? "" : ".");
            return texto;
        }
        case Anuncio::Tipo::jogada:
            return veredito(a) + " " + celulasFaladas(a.celulas) + " " + errosFalados(a);
        case Anuncio::Tipo::erro: return a.texto;
        case Anuncio::Tipo::fim: {
            // The last guess's verdict first: what ended the game.
            std::string texto = veredito(a);
            if (!texto.empty()) texto += " ";
            if (a.acertou) return texto + "Voc\xEA acertou a palavra " + a.palavra + ".";
            return texto + "Voc\xEA perdeu. A palavra era " + a.palavra + ".";
        }
        case Anuncio::Tipo::menu: {
            std::string texto = a.texto;
            if (a.selecionada >= 0 && static_cast<std::size_t>(a.selecionada) < a.opcoes.size())
                texto += " " + a.opcoes[static_cast<std::size_t>(a.selecionada)] + ", selecionado.";
            for (const std::string& linha : a.linhas) texto += " " + linha;
            return texto;
        }
        case Anuncio::Tipo::despedida: return a.texto;
    }
    return {};
}

}  // namespace console

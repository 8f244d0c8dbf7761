#include "game/Dica.h"

#include "text/Codificacao.h"
#include "text/Largura.h"

std::string linhaDeDica(std::string_view dica, int colunas) {
    if (colunas <= 0) colunas = 80;
    if (text::larguraNaTela(dica) <= colunas) return std::string(dica);
    // Whole characters while they leave the last column for the ellipsis.
    const bool utf8 = text::ehUtf8Valido(dica);
    int largura = 0;
    std::size_t fim = 0;
    while (fim < dica.size()) {
        std::size_t seguinte = fim;
        text::lerCaractere(dica, utf8, seguinte);
        const std::string_view caractere = dica.substr(fim, seguinte - fim);
        const int mais = caractere == "\t" ? (largura / 8 + 1) * 8 - largura : text::larguraNaTela(caractere);
        if (largura + mais > colunas - 1) break;
        largura += mais;
        fim = seguinte;
    }
    // The ellipsis in UTF-8: a byte of Windows-1252 text cut before it can
    // never join it into another character, as its one-byte form could.
    return std::string(dica.substr(0, fim)) + "\xE2\x80\xA6";
}

std::string dicaDoTema(const std::string& tema) { return tema.empty() ? std::string() : "Tema: " + tema; }

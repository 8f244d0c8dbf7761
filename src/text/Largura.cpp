/*
 * Counts the screen columns a text takes. Each character is read the way the output filter shows
 * it and given zero, one or two columns.
 */
#include "text/Largura.h"

#include "text/Codificacao.h"

namespace text {

int larguraDoCaractere(char32_t c) {
    // The combining accents U+0300 to U+036F add no column.
    if (c >= 0x300 && c <= 0x36F) return 0;
    const bool dupla = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                       (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                       (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                       (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
                       (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
    return dupla ? 2 : 1;
}

int larguraNaTela(std::string_view texto) {
    int largura = 0;
    for (std::size_t i = 0; i < texto.size();) {
        const char32_t c = lerComoMostrado(texto, i);
        // A tab jumps to the next multiple of 8: from 5 to 8, and from 8 to 16.
        largura = c == '\t' ? (largura / 8 + 1) * 8 : largura + larguraDoCaractere(c);
    }
    return largura;
}

}  // namespace text

#ifndef FORCA_FILTROSAIDA_H
#define FORCA_FILTROSAIDA_H

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// How the program's single-byte text is read: as the console's OEM code page
// (before the Portuguese locale is selected) or as Windows-1252 (after).
enum class PaginaDeCodigo { oem850, windows1252 };

// What the terminal expects: UTF-8; a single-byte Latin character set; or,
// like the Windows console with its output code page set to match, single
// bytes read in the same code page as the program's text; or ASCII alone.
enum class CodificacaoTerminal { utf8, latin1, mesmaPagina, ascii };

// Turns text bytes into what the terminal shows and appends them to `saida`.
// Bytes that already form valid UTF-8 pass unchanged; any other byte of 128
// and above is read in `pagina`. Controls that would make the terminal act
// (C0 but line end and tab, DEL, the C1 range) become a visible stand-in.
// For a `latin1` terminal a byte of Latin-1's own stays as it is; a valid
// UTF-8 sequence becomes its Latin-1 byte, or '?' where Latin-1 has none; a
// character of the OEM page that Latin-1 lacks becomes the nearest it has
// ('#' for the blocks); controls and what Windows-1252 adds become '?'.
// For an `ascii` terminal only ASCII is written: an accented letter becomes
// its base letter, the blocks '#', the line drawing its nearest ASCII, any
// other character '?'.
// For a `mesmaPagina` terminal the bytes stay as they are; a valid UTF-8
// sequence becomes the byte of `pagina` for its character, or '?' where the
// page has none; controls and the bytes the page leaves undefined become '?'.
// Returns how many bytes of `texto` were used: unless `fim` is set, an
// incomplete UTF-8 sequence at the end is left for the next call.
std::size_t filtrarTexto(std::string_view texto, PaginaDeCodigo pagina,
                         CodificacaoTerminal terminal, bool fim, std::string& saida);

// Appends `texto`, already in the terminal's encoding, to `saida` with each
// tab written as the blanks up to the next multiple of 8 columns, so that the
// layout never depends on the terminal's own tab stops. `coluna` is the
// cursor's column before the text and after it: a line end or CR goes back to
// column 0, a backspace one column left, any other character one column on
// (in UTF-8, a character of several bytes is one).
void expandirTabulacoes(std::string_view texto, CodificacaoTerminal terminal, int& coluna, std::string& saida);

// Reads a character set name as the C library reports it (nl_langinfo):
// UTF-8, a known single-byte Latin set, or anything else (ASCII itself, a set
// the game does not know), which gets ASCII alone.
CodificacaoTerminal codificacaoPeloNome(std::string_view nome);

}  // namespace console

#endif

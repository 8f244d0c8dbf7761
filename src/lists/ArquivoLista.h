#ifndef FORCA_ARQUIVOLISTA_H
#define FORCA_ARQUIVOLISTA_H

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// How a list's lines are read. Both kinds drop blank lines and a UTF-8 byte
// order mark at the start. A word list also knows theme lines and comments:
// a line whose first non-blank character is '#' is no word; "# tema: NOME"
// (any case, blanks or none around "tema" and the colon) starts the theme
// NOME for the words after it, "# tema:" with no name ends it, and any other
// '#' line is a comment. A line with no letter to guess (digits, symbols, a
// lone CR) is no word either. A phrase list keeps every line that is not
// blank.
enum class TipoDeLista { frases, palavras };

// A list read from a file in the format shared by dicionario.txt and
// frases.txt: one entry per line, read as a text-mode file of the game's
// console runtime would be read. A line ends at LF; the CR of a CR LF is not
// part of the entry, a CR alone stays; a Ctrl-Z byte ends the file. Every
// line is an entry but a blank one (nothing but blanks and tabs before its
// line end), which a hand-made list often ends with; a line end after the
// last line adds none. A word list leaves out the lines above, too.
//
// The text is kept whole, with how many lines end before each block of it:
// building the list costs one pass that counts line ends, a list of a
// million words costs little more than the file itself, and an entry is
// found by looking through one block. A line that starts with an ASCII
// letter is a word and needs no other look; the few others are looked at
// one by one.
class Lista {
public:
    // A theme: its name as first spelled in the list, and how many words it has.
    struct Tema {
        std::string nome;
        std::size_t palavras = 0;
    };
    // No theme, for temaDe().
    static constexpr std::size_t semTema = static_cast<std::size_t>(-1);

    Lista() = default;
    explicit Lista(std::string texto, TipoDeLista tipo = TipoDeLista::frases);

    std::size_t size() const { return quantidade_; }
    bool empty() const { return quantidade_ == 0; }
    // Entry i (below size()), without its line end.
    std::string_view operator[](std::size_t i) const;

    // The themes, in order of their first line; a theme without words is
    // there too, with 0.
    const std::vector<Tema>& temas() const { return temas_; }
    // How many words have no theme.
    std::size_t semTemaPalavras() const { return semTemaPalavras_; }
    // The theme of entry i (an index of temas()), or semTema.
    std::size_t temaDe(std::size_t i) const;
    // The theme whose name folds as `nome` does (case and accents aside), or
    // semTema.
    std::size_t procurarTema(std::string_view nome) const;
    // The runs of entries [primeira, ultima) of theme t.
    std::vector<std::pair<std::size_t, std::size_t>> trechosDoTema(std::size_t t) const;

    // Calls visitar(i, entry i) for each entry i of [primeira, ate), in order,
    // in one pass over their text: the first is found as operator[] finds
    // it, each next one right after the one before.
    template <typename Visitar>
    void percorrer(std::size_t primeira, std::size_t ate, Visitar&& visitar) const {
        if (primeira >= ate) return;
        const std::string_view texto(texto_);
        std::size_t comeco = inicio(primeira);
        for (std::size_t i = primeira; i < ate; ++i) {
            const std::size_t fimDeLinha = texto.find('\n', comeco);
            std::size_t fim = fimDeLinha == std::string_view::npos ? texto.size() : fimDeLinha;
            if (fimDeLinha != std::string_view::npos && fim > comeco && texto[fim - 1] == '\r') --fim;
            visitar(i, texto.substr(comeco, fim - comeco));
            if (fimDeLinha == std::string_view::npos) return;
            comeco = fimDeLinha + 1;
        }
    }

private:
    // Where entry i starts.
    std::size_t inicio(std::size_t i) const;
    // Takes out the lines that are no word, recording the theme lines.
    void separarPalavras();

    std::string texto_;
    std::size_t quantidade_ = 0;
    // For each block of the text, how many line ends come before it.
    std::vector<std::size_t> finsAntesDoBloco_;

    // From entry `primeira` on, up to the next run's, words have theme `tema`.
    struct Trecho {
        std::size_t primeira;
        std::size_t tema;
    };
    std::vector<Trecho> trechos_;
    std::vector<Tema> temas_;
    // Each theme's index by its folded name: a theme line, or a theme asked
    // for, is found at once however many themes the list has.
    std::unordered_map<std::string, std::size_t> temaPeloNome_;
    std::size_t semTemaPalavras_ = 0;
};

// Reads the list in `nome`, relative to the current folder. A file that is
// missing or cannot be read, or that is not a regular file (a pipe, a
// device, a folder), gives an empty list; if reading fails midway, the
// complete lines read before stay and the partly read line is dropped.
Lista lerLista(const char* nome, TipoDeLista tipo = TipoDeLista::frases);

// Reads the list in `nome` whatever kind of file it is, a pipe included, to
// its end, as above; nothing if it holds more than `limite` bytes (no more
// than limite + 1 are read).
std::optional<Lista> lerListaAte(const char* nome, std::size_t limite, TipoDeLista tipo = TipoDeLista::frases);

// Reads a list from `fonte` to its end, as above; `previsto` is how many
// bytes it is expected to hold, if known. A read error is a failure of its
// stream buffer (an exception from it, as a file's buffer throws); what the
// buffer had delivered before it counts as read.
Lista lerLista(std::istream& fonte, std::size_t previsto = 0, TipoDeLista tipo = TipoDeLista::frases);
// The same, but nothing if `fonte` holds more than `limite` bytes.
std::optional<Lista> lerListaAte(std::istream& fonte, std::size_t limite,
                                 TipoDeLista tipo = TipoDeLista::frases);

#endif

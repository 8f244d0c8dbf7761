#include "lists/ArquivoLista.h"

#include "text/Letras.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

namespace {

// Line ends are counted block by block; an entry is found by looking
// through the one block where its line starts.
constexpr std::size_t tamanhoDoBloco = 4096;

// The limit of a read that has none; one more byte must still fit a size_t.
constexpr std::size_t semLimite = std::numeric_limits<std::size_t>::max() - 1;

// How many bytes of [p, p + n) are line ends, eight bytes at a time.
std::size_t contarFinsDeLinha(const char* p, std::size_t n) {
    constexpr std::uint64_t uns = 0x0101010101010101u;
    constexpr std::uint64_t altos = uns * 0x80;
    constexpr std::uint64_t baixos = ~altos;
    constexpr std::uint64_t lf = uns * '\n';
    std::size_t total = 0;
    while (n >= 8) {
        // One counter in each byte of `soma`: at most 255 words at a time.
        const std::size_t palavras = std::min<std::size_t>(n / 8, 255);
        std::uint64_t soma = 0;
        for (std::size_t j = 0; j < palavras; ++j) {
            std::uint64_t w;
            std::memcpy(&w, p + 8 * j, 8);
            const std::uint64_t x = w ^ lf;  // a zero byte where w has a line end
            // The high bit of each byte of x that is zero, moved down to a 1;
            // no carry crosses from one byte to the next.
            soma += (~(((x & baixos) + baixos) | x) & altos) >> 7;
        }
        // The eight counters added: in pairs into four of 16 bits, then those.
        soma = (soma & 0x00ff00ff00ff00ffu) + ((soma >> 8) & 0x00ff00ff00ff00ffu);
        total += static_cast<std::size_t>((soma * 0x0001000100010001u) >> 48);
        p += 8 * palavras;
        n -= 8 * palavras;
    }
    for (; n > 0; --n) total += *p++ == '\n';
    return total;
}

// Whether the line [p, fim), with its line end if it has one, holds nothing
// but blanks and tabs. Most lines are told by their first byte.
bool emBranco(const char* p, const char* fim) {
    if (fim > p && fim[-1] == '\n') {
        --fim;
        if (fim > p && fim[-1] == '\r') --fim;  // the CR of a CR LF
    }
    for (; p < fim; ++p)
        if (*p != ' ' && *p != '\t') return false;
    return true;
}

// The bytes of `w` equal to `b`, each marked by its high bit; exact, with no
// carry from one byte to the next.
std::uint64_t iguais(std::uint64_t w, unsigned char b) {
    constexpr std::uint64_t uns = 0x0101010101010101u;
    constexpr std::uint64_t altos = uns * 0x80;
    constexpr std::uint64_t baixos = ~altos;
    const std::uint64_t x = w ^ (uns * b);
    return ~(((x & baixos) + baixos) | x) & altos;
}

// The bytes of `w` that are ASCII letters (either case), each marked by its
// high bit; exact, with no carry from one byte to the next.
std::uint64_t letrasAscii(std::uint64_t w) {
    constexpr std::uint64_t uns = 0x0101010101010101u;
    constexpr std::uint64_t altos = uns * 0x80;
    constexpr std::uint64_t baixos = ~altos;
    const std::uint64_t minusculas = w | (uns * 0x20);
    const std::uint64_t t = minusculas & baixos;
    const std::uint64_t desdeA = t + uns * (0x80 - 'a');      // high bit from 'a' on
    const std::uint64_t depoisDeZ = t + uns * (0x80 - 'z' - 1);  // high bit after 'z'
    return desdeA & ~depoisDeZ & ~minusculas & altos;
}

bool ehLetraAscii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Where the lines that do not start with an ASCII letter start, in order:
// only those can be anything but a word. Eight bytes at a time.
std::vector<std::size_t> linhasAOlhar(const std::string& texto) {
    std::vector<std::size_t> inicios;
    const char* const p = texto.data();
    const std::size_t n = texto.size();
    if (n == 0) return inicios;
    if (!ehLetraAscii(p[0])) inicios.push_back(0);
    std::size_t i = 0;
    for (; i + 9 <= n; i += 8) {
        std::uint64_t w, seguinte;
        std::memcpy(&w, p + i, 8);
        std::memcpy(&seguinte, p + i + 1, 8);  // the byte after each of w's
        if ((iguais(w, '\n') & ~letrasAscii(seguinte)) == 0) continue;
        for (std::size_t j = i; j < i + 8; ++j)
            if (p[j] == '\n' && !ehLetraAscii(p[j + 1])) inicios.push_back(j + 1);
    }
    for (; i + 1 < n; ++i)
        if (p[i] == '\n' && !ehLetraAscii(p[i + 1])) inicios.push_back(i + 1);
    return inicios;
}

bool ehBranco(char c) { return c == ' ' || c == '\t'; }

// What a line of a word list is.
enum class TipoDeLinha { palavra, tema, nada };

// Reads the line [p, fim), without its line end: a word, a theme line (its
// name, trimmed, in `nome`; empty ends the theme) or nothing (blank, a
// comment, no letter).
TipoDeLinha lerLinha(const char* p, const char* fim, std::string_view& nome) {
    const char* c = p;
    while (c < fim && ehBranco(*c)) ++c;
    if (c == fim) return TipoDeLinha::nada;
    if (*c != '#') return temLetra(std::string_view(p, static_cast<std::size_t>(fim - p))) ? TipoDeLinha::palavra
                                                                                            : TipoDeLinha::nada;
    ++c;
    while (c < fim && ehBranco(*c)) ++c;
    static constexpr std::string_view tema = "tema";
    for (const char letra : tema) {
        if (c == fim || (*c | 0x20) != letra) return TipoDeLinha::nada;  // a comment
        ++c;
    }
    while (c < fim && ehBranco(*c)) ++c;
    if (c == fim || *c != ':') return TipoDeLinha::nada;
    ++c;
    const auto aparar = [](char b) { return b == ' ' || b == '\t' || b == '\r'; };
    while (c < fim && aparar(*c)) ++c;
    const char* f = fim;
    while (f > c && aparar(f[-1])) --f;
    nome = std::string_view(c, static_cast<std::size_t>(f - c));
    return TipoDeLinha::tema;
}

// Whether `texto` may hold a blank line: a line of blanks or tabs needs one
// of those somewhere, an empty line a line end at the start or right after
// another (LF LF, LF CR LF). Most word lists have none of them, and this is
// told eight bytes at a time.
bool podeTerLinhaEmBranco(const std::string& texto) {
    const char* const p = texto.data();
    const std::size_t n = texto.size();
    if (n == 0) return false;
    if (p[0] == '\n' || p[0] == '\r') return true;
    if (std::memchr(p, ' ', n) != nullptr || std::memchr(p, '\t', n) != nullptr) return true;
    std::size_t i = 0;
    for (; i + 9 <= n; i += 8) {
        std::uint64_t w, seguinte;
        std::memcpy(&w, p + i, 8);
        std::memcpy(&seguinte, p + i + 1, 8);  // the byte after each of w's
        if ((iguais(w, '\n') & (iguais(seguinte, '\n') | iguais(seguinte, '\r'))) != 0) return true;
    }
    for (; i + 1 < n; ++i)
        if (p[i] == '\n' && (p[i + 1] == '\n' || p[i + 1] == '\r')) return true;
    return false;
}

// Takes the blank lines out of `texto`, moving the lines after them up.
void tirarLinhasEmBranco(std::string& texto) {
    if (!podeTerLinhaEmBranco(texto)) return;
    char* const base = texto.data();
    const std::size_t tamanho = texto.size();
    std::size_t lido = 0, escrito = 0;
    while (lido < tamanho) {
        const void* const fimDeLinha = std::memchr(base + lido, '\n', tamanho - lido);
        const std::size_t fim =
            fimDeLinha == nullptr ? tamanho : static_cast<std::size_t>(static_cast<const char*>(fimDeLinha) - base) + 1;
        if (!emBranco(base + lido, base + fim)) {
            if (escrito != lido) std::memmove(base + escrito, base + lido, fim - lido);
            escrito += fim - lido;
        }
        lido = fim;
    }
    texto.resize(escrito);
}

// Reads `buffer` to its end, or until it has given more than `limite` bytes
// (then `excedeu` is set and what was read is worthless). A read error, which
// the buffer reports by throwing, keeps the complete lines read before it.
std::string lerTexto(std::streambuf* buffer, std::size_t previsto, std::size_t limite, bool& excedeu) {
    excedeu = false;
    if (buffer == nullptr) return {};
    // One byte more than expected, to see the end without growing.
    std::string texto(std::min(previsto, limite) + 1, '\0');
    std::size_t lidos = 0;
    bool falhou = false;
    for (;;) {
        if (lidos > limite) {
            excedeu = true;
            return {};
        }
        // Only what the buffer already holds is taken at a time: a read error
        // then loses nothing that it had delivered before.
        std::streamsize prontos = 0;
        try {
            if (buffer->sgetc() == std::char_traits<char>::eof()) break;
            prontos = std::max<std::streamsize>(buffer->in_avail(), 1);
        } catch (...) {
            falhou = true;
            break;
        }
        const std::size_t quantos = std::min(static_cast<std::size_t>(prontos), limite + 1 - lidos);
        if (texto.size() - lidos < quantos) texto.resize(std::min(std::max(texto.size() * 2, lidos + quantos), limite + 1));
        try {
            lidos += static_cast<std::size_t>(buffer->sgetn(&texto[lidos], static_cast<std::streamsize>(quantos)));
        } catch (...) {
            falhou = true;
            break;
        }
    }
    texto.resize(lidos);
    if (falhou) {
        // A read error: keep the complete lines only.
        const std::size_t ultimoFim = texto.rfind('\n');
        texto.resize(ultimoFim == std::string::npos ? 0 : ultimoFim + 1);
    }
    return texto;
}

// A file's stream with a read buffer of its expected size (one byte more, to
// see its end), up to 256 KiB: a small list is read in one go, a big one in
// few reads.
class ArquivoDeLista {
public:
    ArquivoDeLista(const char* nome, std::size_t previsto)
        : tamanho_(std::clamp<std::size_t>(previsto + 1, 4096, 256 * 1024)), memoria_(new char[tamanho_]) {
        arquivo_.rdbuf()->pubsetbuf(memoria_.get(), static_cast<std::streamsize>(tamanho_));
        arquivo_.open(nome, std::ios::binary);
    }
    std::ifstream& stream() { return arquivo_; }

private:
    std::size_t tamanho_;
    std::unique_ptr<char[]> memoria_;
    std::ifstream arquivo_;
};

}  // namespace

Lista::Lista(std::string texto, TipoDeLista tipo) : texto_(std::move(texto)) {
    const void* const ctrlZ = std::memchr(texto_.data(), '\x1a', texto_.size());
    if (ctrlZ != nullptr) texto_.resize(static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - texto_.data()));
    // A UTF-8 byte order mark, as many editors save one, is no part of the first line.
    if (texto_.compare(0, 3, "\xEF\xBB\xBF") == 0) texto_.erase(0, 3);
    if (tipo == TipoDeLista::palavras) separarPalavras();
    else tirarLinhasEmBranco(texto_);

    const std::size_t tamanho = texto_.size();
    finsAntesDoBloco_.reserve(tamanho / tamanhoDoBloco + 1);
    std::size_t fins = 0;
    for (std::size_t bloco = 0; bloco < tamanho; bloco += tamanhoDoBloco) {
        finsAntesDoBloco_.push_back(fins);
        fins += contarFinsDeLinha(texto_.data() + bloco, std::min(tamanhoDoBloco, tamanho - bloco));
    }
    // A last line with no line end is an entry too.
    quantidade_ = fins + (tamanho > 0 && texto_.back() != '\n' ? 1 : 0);

    // Each theme's words: from its run's first entry to the next run's.
    semTemaPalavras_ = quantidade_;
    for (std::size_t k = 0; k < trechos_.size(); ++k) {
        const std::size_t ate = k + 1 < trechos_.size() ? trechos_[k + 1].primeira : quantidade_;
        const std::size_t palavras = ate - trechos_[k].primeira;
        if (trechos_[k].tema != semTema) {
            temas_[trechos_[k].tema].palavras += palavras;
            semTemaPalavras_ -= palavras;
        }
    }
}

void Lista::separarPalavras() {
    const std::vector<std::size_t> aOlhar = linhasAOlhar(texto_);
    if (aOlhar.empty()) return;  // every line is a word
    char* const base = texto_.data();
    const std::size_t tamanho = texto_.size();
    std::size_t lido = 0, escrito = 0;
    // Where each run of a theme starts in the text that is kept; the entry it
    // starts at is counted once the text is whole.
    std::vector<std::size_t> inicioDoTrecho;
    const auto manter = [&](std::size_t ate) {
        if (escrito != lido) std::memmove(base + escrito, base + lido, ate - lido);
        escrito += ate - lido;
        lido = ate;
    };
    // The theme line before, whose name is often the next one's too.
    std::string nomeAnterior;
    std::size_t temaAnterior = semTema;
    for (const std::size_t inicio : aOlhar) {
        const void* const fimDeLinha = std::memchr(base + inicio, '\n', tamanho - inicio);
        const std::size_t fim =
            fimDeLinha == nullptr ? tamanho : static_cast<std::size_t>(static_cast<const char*>(fimDeLinha) - base) + 1;
        // The line without its line end (LF, or the CR LF).
        std::size_t fimDoTexto = fim;
        if (fimDoTexto > inicio && base[fimDoTexto - 1] == '\n') {
            --fimDoTexto;
            if (fimDoTexto > inicio && base[fimDoTexto - 1] == '\r') --fimDoTexto;
        }
        std::string_view nome;
        const TipoDeLinha tipo = lerLinha(base + inicio, base + fimDoTexto, nome);
        // A word stays where it is, with the words before it, until a line
        // that is no word moves them all up at once.
        if (tipo == TipoDeLinha::palavra) continue;
        manter(inicio);
        switch (tipo) {
            case TipoDeLinha::palavra: break;
            case TipoDeLinha::tema: {
                std::size_t tema = semTema;
                if (!nome.empty() && nome == nomeAnterior) {
                    tema = temaAnterior;
                } else if (!nome.empty()) {
                    const auto [lugar, novo] = temaPeloNome_.try_emplace(dobrarNome(nome), temas_.size());
                    tema = lugar->second;
                    if (novo) temas_.push_back({std::string(nome), 0});
                }
                // A copy: the kept lines moved up may write over the line.
                nomeAnterior.assign(nome);
                temaAnterior = tema;
                inicioDoTrecho.push_back(escrito);
                trechos_.push_back({0, tema});
                break;
            }
            case TipoDeLinha::nada: break;
        }
        lido = fim;
    }
    manter(tamanho);
    texto_.resize(escrito);
    // The entry each run starts at: the line ends before its place.
    std::size_t fins = 0, contadoAte = 0;
    for (std::size_t k = 0; k < trechos_.size(); ++k) {
        fins += contarFinsDeLinha(texto_.data() + contadoAte, inicioDoTrecho[k] - contadoAte);
        contadoAte = inicioDoTrecho[k];
        trechos_[k].primeira = fins;
    }
    if (!trechos_.empty() && trechos_.front().primeira > 0) trechos_.insert(trechos_.begin(), {0, semTema});
}

std::size_t Lista::temaDe(std::size_t i) const {
    const auto depois = std::upper_bound(trechos_.begin(), trechos_.end(), i,
                                         [](std::size_t e, const Trecho& t) { return e < t.primeira; });
    return depois == trechos_.begin() ? semTema : std::prev(depois)->tema;
}

std::size_t Lista::procurarTema(std::string_view nome) const {
    const auto achado = temaPeloNome_.find(dobrarNome(nome));
    return achado == temaPeloNome_.end() ? semTema : achado->second;
}

std::vector<std::pair<std::size_t, std::size_t>> Lista::trechosDoTema(std::size_t t) const {
    std::vector<std::pair<std::size_t, std::size_t>> trechos;
    for (std::size_t k = 0; k < trechos_.size(); ++k) {
        const std::size_t ate = k + 1 < trechos_.size() ? trechos_[k + 1].primeira : quantidade_;
        if (trechos_[k].tema == t && ate > trechos_[k].primeira) trechos.emplace_back(trechos_[k].primeira, ate);
    }
    return trechos;
}

std::size_t Lista::inicio(std::size_t i) const {
    if (i == 0) return 0;
    // Entry i starts after the i-th line end, which is in the last block
    // that has fewer than i before it.
    const auto seguinte = std::lower_bound(finsAntesDoBloco_.begin(), finsAntesDoBloco_.end(), i);
    const auto bloco = static_cast<std::size_t>(seguinte - finsAntesDoBloco_.begin()) - 1;
    std::size_t faltam = i - finsAntesDoBloco_[bloco];
    for (std::size_t p = bloco * tamanhoDoBloco;; ++p)
        if (texto_[p] == '\n' && --faltam == 0) return p + 1;
}

std::string_view Lista::operator[](std::size_t i) const {
    const std::string_view texto(texto_);
    const std::size_t comeco = inicio(i);
    std::size_t fim = texto.find('\n', comeco);
    if (fim == std::string_view::npos) return texto.substr(comeco);  // the last line, with no line end
    if (fim > comeco && texto[fim - 1] == '\r') --fim;
    return texto.substr(comeco, fim - comeco);
}

Lista lerLista(std::istream& fonte, std::size_t previsto, TipoDeLista tipo) {
    bool excedeu = false;
    return Lista(lerTexto(fonte.rdbuf(), previsto, semLimite, excedeu), tipo);
}

std::optional<Lista> lerListaAte(std::istream& fonte, std::size_t limite, TipoDeLista tipo) {
    bool excedeu = false;
    std::string texto = lerTexto(fonte.rdbuf(), 0, limite, excedeu);
    if (excedeu) return std::nullopt;
    return Lista(std::move(texto), tipo);
}

Lista lerLista(const char* nome, TipoDeLista tipo) {
    std::error_code erro;
    // A pipe would be emptied, a device might never end: only a regular file
    // is read here.
    if (!std::filesystem::is_regular_file(nome, erro)) return {};
    const auto tamanho = std::filesystem::file_size(nome, erro);
    const std::size_t previsto = erro ? 0 : static_cast<std::size_t>(tamanho);
    ArquivoDeLista arquivo(nome, previsto);
    if (!arquivo.stream().is_open()) return {};
    return lerLista(arquivo.stream(), previsto, tipo);
}

std::optional<Lista> lerListaAte(const char* nome, std::size_t limite, TipoDeLista tipo) {
    ArquivoDeLista arquivo(nome, 0);
    if (!arquivo.stream().is_open()) return Lista();
    return lerListaAte(arquivo.stream(), limite, tipo);
}

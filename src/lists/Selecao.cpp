/*
 * Draws words for the run from a Lista by a stored Selecao (a theme, a length, or both) and checks
 * such a choice before play. The choice lives in one function-local static, written by
 * definirSelecao and read by selecaoDoJogo. sortearEntrada and quantasServem both turn the theme
 * into runs of entry positions first (trechosDaSelecao). With a length they then filter each entry
 * by its letter count (queCabem); without one they just add up the runs' lengths. verificarSelecao
 * builds the messages main shows, wrapping theme names with listaNaLargura.
 */
#include "lists/Selecao.h"

#include "lists/QuebraDeLinha.h"
#include "text/Letras.h"
#include "lists/Sorteio.h"
#include "text/Largura.h"

#include <utility>
#include <vector>

namespace {

// The line a terminal's error shows at most.
constexpr int colunasDoErro = 80;

// The themes' names after `inicio`, separated by ", " and broken only between
// two names, on lines of at most 80 columns (a name longer than that has a
// line of its own).
std::string listaNaLargura(const std::string& inicio, const std::vector<std::string>& nomes) {
    std::string texto, linha = inicio;
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        const std::string item = nomes[i] + (i + 1 < nomes.size() ? "," : "");
        // True until an item joins the line that holds `inicio`, so the first name always stays on
        // that line, even when it is too wide.
        const bool primeiro = linha.size() == inicio.size();
        // Widths are screen columns, not bytes. The blank and the comma count toward the 80, and a
        // name that does not fit starts the next line.
        if (!primeiro && text::larguraNaTela(linha + " " + item) > colunasDoErro) {
            texto += linha + "\n";
            linha = item;
        } else {
            linha += (primeiro ? "" : " ") + item;
        }
    }
    return texto + linha;
}

Selecao& selecaoGuardada() {
    static Selecao selecao;
    return selecao;
}

using Trechos = std::vector<std::pair<std::size_t, std::size_t>>;

// The runs of entries that the theme asks for: the whole list without one.
// A theme the list lacks has none.
Trechos trechosDaSelecao(const Lista& lista, const Selecao& selecao) {
    // An empty list with no theme chosen gives no runs, so the draw returns nothing instead of
    // picking among zero entries.
    if (!selecao.tema) return lista.empty() ? Trechos{} : Trechos{{0, lista.size()}};
    const std::size_t tema = lista.procurarTema(*selecao.tema);
    if (tema == Lista::semTema) return {};
    return lista.trechosDoTema(tema);
}

// The entries of `trechos` whose length fits, in one pass over their text.
std::vector<std::size_t> queCabem(const Lista& lista, const Trechos& trechos, Tamanho tamanho) {
    std::vector<std::size_t> entradas;
    for (const auto& [primeira, ate] : trechos)
        lista.percorrer(primeira, ate, [&](std::size_t i, std::string_view entrada) {
            if (cabeNoTamanho(contarLetras(entrada), tamanho)) entradas.push_back(i);
        });
    return entradas;
}

}  // namespace

void definirSelecao(Selecao selecao) { selecaoGuardada() = std::move(selecao); }

const Selecao& selecaoDoJogo() { return selecaoGuardada(); }

std::optional<Tamanho> lerTamanho(std::string_view texto) {
    // Only these three names are accepted, once folded; any other text gives nothing, and the
    // caller decides what to do.
    const std::string nome = dobrarNome(texto);
    if (nome == "CURTA") return Tamanho::curta;
    if (nome == "MEDIA") return Tamanho::media;
    if (nome == "LONGA") return Tamanho::longa;
    return std::nullopt;
}

std::string descreverTamanho(Tamanho tamanho) {
    switch (tamanho) {
        case Tamanho::curta: return "curta (1 a 5 letras)";
        case Tamanho::media: return "m\xE9" "dia (6 a 8 letras)";
        case Tamanho::longa: return "longa (9 letras ou mais)";
    }
    return {};
}

// Zero letters fits no length, so once a length is chosen an entry with no letters to guess is
// never drawn.
bool cabeNoTamanho(int letras, Tamanho tamanho) {
    switch (tamanho) {
        case Tamanho::curta: return letras >= 1 && letras <= 5;
        case Tamanho::media: return letras >= 6 && letras <= 8;
        case Tamanho::longa: return letras >= 9;
    }
    return false;
}

std::optional<std::size_t> sortearEntrada(const Lista& lista, const Selecao& selecao, Sorteio& sorteio) {
    const Trechos trechos = trechosDaSelecao(lista, selecao);
    if (selecao.tamanho) {
        // With a length, the fitting positions are gathered first, so the pick is uniform over
        // those alone and never over the whole theme.
        const std::vector<std::size_t> entradas = queCabem(lista, trechos, *selecao.tamanho);
        if (entradas.empty()) return std::nullopt;
        return entradas[sorteio.indice(entradas.size())];
    }
    std::size_t total = 0;
    for (const auto& [primeira, ate] : trechos) total += ate - primeira;
    if (total == 0) return std::nullopt;
    // One pick over all the runs together, then the run it falls in.
    std::size_t k = sorteio.indice(total);
    for (const auto& [primeira, ate] : trechos) {
        if (k < ate - primeira) return primeira + k;
        k -= ate - primeira;
    }
    return std::nullopt;  // not reached
}

std::size_t quantasServem(const Lista& lista, const Selecao& selecao) {
    const Trechos trechos = trechosDaSelecao(lista, selecao);
    // This walks the entries' text again; without a length only the runs' sizes are summed.
    if (selecao.tamanho) return queCabem(lista, trechos, *selecao.tamanho).size();
    std::size_t total = 0;
    for (const auto& [primeira, ate] : trechos) total += ate - primeira;
    return total;
}

std::string textoDosTemas(const Lista& lista) {
    std::string texto;
    for (const Lista::Tema& tema : lista.temas())
        if (tema.palavras > 0) texto += tema.nome + ": " + std::to_string(tema.palavras) + "\n";
    if (lista.semTemaPalavras() > 0) texto += "sem tema: " + std::to_string(lista.semTemaPalavras()) + "\n";
    return texto;
}

std::optional<ErroDeSelecao> verificarSelecao(const Lista& lista, const Selecao& selecao) {
    if (selecao.tema) {
        const std::size_t tema = lista.procurarTema(*selecao.tema);
        // A theme with no words counts as unknown as well, with status 2 rather than 1.
        if (tema == Lista::semTema || lista.temas()[tema].palavras == 0) {
            std::string mensagem = "tema desconhecido '" + *selecao.tema + "'\n";
            std::vector<std::string> nomes;
            for (const Lista::Tema& t : lista.temas())
                if (t.palavras > 0) nomes.push_back(t.nome);
            if (nomes.empty()) mensagem += "A lista de palavras n\xE3o tem temas.";
            else mensagem += listaNaLargura("Temas da lista: ", nomes);
            return ErroDeSelecao{mensagem, 2};
        }
    }
    if (selecao.tamanho && quantasServem(lista, selecao) == 0) {
        std::string mensagem = "nenhuma palavra ";
        // procurarTema finds the theme here: the check above has already returned for one that is
        // missing.
        if (selecao.tema) mensagem += "do tema '" + lista.temas()[lista.procurarTema(*selecao.tema)].nome + "' ";
        mensagem += "com o tamanho " + descreverTamanho(*selecao.tamanho);
        return ErroDeSelecao{mensagem, 1};
    }
    return std::nullopt;
}

/*
 * Converts the statistics between their six-line text record and numbers, and formats them for the
 * player. atualizar is the path of a finished game: it reads the current text with ler, starts
 * from zero when the text is unreadable, and stops at a newer version. It then adds the game with
 * adicionar and writes the result with escrever. ler accepts only the layout escrever produces,
 * with counts that agree with one another. The rest builds the summary line, that line wrapped to
 * a width, and a report with a bar per number of errors.
 */
#include "record/Estatisticas.h"

#include <algorithm>

namespace registro {

const char* const cabecalhoDoFormato = "forca-registro";
const char* const motivoVersaoMaisNova = "registro de vers\xE3o mais nova";
const char* const motivoEmUso = "o registro est\xE1 em uso por outro jogo";

namespace {

// Counts stop at maiorContagem instead of growing further.
std::uint64_t somar(std::uint64_t a, std::uint64_t b) { return std::min(maiorContagem, a + b); }

// A count as the file writes it: decimal digits, no sign, no leading zero,
// at most maiorContagem.
std::optional<std::uint64_t> numero(std::string_view s) {
    // Fifteen digits keep n * 10 + digit far below the uint64 limit. Refusing leading zeros leaves
    // each count one spelling, the one std::to_string writes.
    if (s.empty() || s.size() > 15 || (s.size() > 1 && s[0] == '0')) return std::nullopt;
    std::uint64_t n = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n;
}

// The text's lines, without their line ends (LF, or CR LF as an editor on
// Windows may leave it); a last line end is optional.
std::vector<std::string_view> linhasDe(std::string_view texto) {
    std::vector<std::string_view> linhas;
    // For example, "a\r\nb\n" gives "a" and "b", and "a\n\nb" keeps the empty middle line. Empty
    // text gives no lines.
    while (!texto.empty()) {
        const std::size_t fim = texto.find('\n');
        std::string_view l = texto.substr(0, fim);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        linhas.push_back(l);
        texto.remove_prefix(fim == std::string_view::npos ? texto.size() : fim + 1);
    }
    return linhas;
}

// "nome valor" with one blank between; the value's text.
std::optional<std::string_view> valorDe(std::string_view linha, std::string_view nome) {
    // An empty value is refused. "partidas  5" yields " 5", which numero then refuses.
    if (linha.size() <= nome.size() + 1 || linha.substr(0, nome.size()) != nome || linha[nome.size()] != ' ')
        return std::nullopt;
    return linha.substr(nome.size() + 1);
}

// Whether the numbers could have come from a run of games.
bool coerentes(const Estatisticas& e) {
    std::uint64_t soma = 0;
    for (const std::uint64_t n : e.errosDasVitorias) soma += n;
    // For example, partidas 5, vitorias 3, recorde 2 and sequencia 2 pass only if the error counts
    // add up to 3.
    return e.vitorias <= e.partidas && e.recorde <= e.vitorias && e.sequencia <= e.recorde && soma == e.vitorias;
}

}  // namespace

void adicionar(Estatisticas& e, Partida p) {
    // A full record stays as it is: counting on in part would break its sums.
    if (e.partidas >= maiorContagem) return;
    // A loss ends the current streak. A win lengthens it and raises recorde once the streak passes
    // it.
    e.partidas = somar(e.partidas, 1);
    if (!p.venceu) {
        e.sequencia = 0;
        return;
    }
    e.vitorias = somar(e.vitorias, 1);
    e.sequencia = somar(e.sequencia, 1);
    e.recorde = std::max(e.recorde, e.sequencia);
    // Errors below zero count in slot 0, and more than maisErrosNumaVitoria count in the last
    // slot.
    const int erros = std::clamp(p.erros, 0, maisErrosNumaVitoria);
    e.errosDasVitorias[static_cast<std::size_t>(erros)] = somar(e.errosDasVitorias[static_cast<std::size_t>(erros)], 1);
}

std::string escrever(const Estatisticas& e) {
    // The lines come in the order ler expects, each ending in LF.
    std::string t = std::string(cabecalhoDoFormato) + " " + std::to_string(versaoDoFormato) + "\n";
    t += "partidas " + std::to_string(e.partidas) + "\n";
    t += "vitorias " + std::to_string(e.vitorias) + "\n";
    t += "sequencia " + std::to_string(e.sequencia) + "\n";
    t += "recorde " + std::to_string(e.recorde) + "\n";
    t += "erros-nas-vitorias";
    for (const std::uint64_t n : e.errosDasVitorias) t += " " + std::to_string(n);
    return t + "\n";
}

Leitura ler(std::string_view texto, Estatisticas& e) {
    const std::vector<std::string_view> linhas = linhasDe(texto);
    if (linhas.empty()) return Leitura::ilegivel;
    const auto versao = valorDe(linhas[0], cabecalhoDoFormato);
    const auto v = versao ? numero(*versao) : std::nullopt;
    if (!v || *v == 0) return Leitura::ilegivel;
    // A later version may have changed anything after its version line.
    if (*v > static_cast<std::uint64_t>(versaoDoFormato)) return Leitura::versaoMaisNova;
    // The header plus five fields. A trailing empty line, as in "...\n\n", makes a seventh line
    // and is refused.
    if (linhas.size() != 6) return Leitura::ilegivel;

    // Values are parsed into lido, so e changes only when the whole record is good.
    Estatisticas lido;
    const std::pair<const char*, std::uint64_t*> campos[] = {
        {"partidas", &lido.partidas}, {"vitorias", &lido.vitorias},
        {"sequencia", &lido.sequencia}, {"recorde", &lido.recorde}};
    std::size_t i = 1;
    for (const auto& [nome, destino] : campos) {
        const auto valor = valorDe(linhas[i++], nome);
        const auto n = valor ? numero(*valor) : std::nullopt;
        if (!n) return Leitura::ilegivel;
        *destino = *n;
    }
    auto resto = valorDe(linhas[i], "erros-nas-vitorias");
    if (!resto) return Leitura::ilegivel;
    for (std::size_t k = 0; k < lido.errosDasVitorias.size(); ++k) {
        const std::size_t branco = resto->find(' ');
        const bool ultimo = k + 1 == lido.errosDasVitorias.size();
        // Every value but the last must be followed by a blank. With too few values a non-last one
        // finds none, and with too many the last finds one; either way the record is refused.
        if (ultimo != (branco == std::string_view::npos)) return Leitura::ilegivel;
        const auto n = numero(resto->substr(0, branco));
        if (!n) return Leitura::ilegivel;
        lido.errosDasVitorias[k] = *n;
        if (!ultimo) resto->remove_prefix(branco + 1);
    }
    if (!coerentes(lido)) return Leitura::ilegivel;
    e = lido;
    return Leitura::lida;
}

Atualizacao atualizar(const std::optional<std::string>& atual, Partida p) {
    Atualizacao a;
    if (atual) {
        // An absent record starts from zero.
        switch (ler(*atual, a.numeros)) {
            case Leitura::lida: break;
            case Leitura::ilegivel:
                a.acao = Atualizacao::Acao::guardarAParte;
                // Unreadable text is dropped, the game starts a new count, and the action tells
                // the caller to move the old text aside.
                a.numeros = {};
                break;
            // A newer record gets no game added and no text to write.
            case Leitura::versaoMaisNova: a.acao = Atualizacao::Acao::deixarComoEsta; return a;
        }
    }
    adicionar(a.numeros, p);
    a.texto = escrever(a.numeros);
    return a;
}

std::uint64_t porcentagem(const Estatisticas& e) {
    // For example, 2 wins in 3 games give (400 + 3) / 6 = 67, and 1 in 8 gives 208 / 16 = 13.
    if (e.partidas == 0) return 0;
    // Half up: floor(100 V / N + 1/2), in whole numbers.
    return (200 * e.vitorias + e.partidas) / (2 * e.partidas);
}

namespace {

std::vector<std::string> partesDaLinha(const Estatisticas& e) {
    return {"Partidas: " + std::to_string(e.partidas),
            "Vit\xF3rias: " + std::to_string(e.vitorias) + " (" + std::to_string(porcentagem(e)) + "%)",
            "Sequ\xEAncia: " + std::to_string(e.sequencia), "Recorde: " + std::to_string(e.recorde)};
}

constexpr std::string_view separador = " | ";

}  // namespace

std::string linha(const Estatisticas& e) {
    std::string l;
    for (const std::string& parte : partesDaLinha(e)) l += (l.empty() ? "" : std::string(separador)) + parte;
    return l;
}

std::vector<std::string> linhaNaLargura(const Estatisticas& e, int colunas) {
    // One byte of the program's text is one column.
    const std::size_t largura = static_cast<std::size_t>(colunas > 0 ? colunas : 80);
    std::vector<std::string> linhas;
    for (const std::string& parte : partesDaLinha(e)) {
        // Parts are packed greedily. A part wider than the width gets its own line and is never
        // cut.
        if (!linhas.empty() && linhas.back().size() + separador.size() + parte.size() <= largura)
            linhas.back() += std::string(separador) + parte;
        else
            linhas.push_back(parte);
    }
    return linhas;
}

std::string relatorio(const Estatisticas& e) {
    std::string r = linha(e) + "\n";
    if (e.partidas == 0) return r + "Nenhuma partida foi contada ainda.\n";
    r += "\nErros nas vit\xF3rias:\n";
    // This is zero when no game was won. The division below runs only for counts above zero, when
    // maior is at least that count.
    const std::uint64_t maior = *std::max_element(e.errosDasVitorias.begin(), e.errosDasVitorias.end());
    constexpr std::uint64_t barraMaisLonga = 40;
    for (std::size_t k = 0; k < e.errosDasVitorias.size(); ++k) {
        const std::uint64_t n = e.errosDasVitorias[k];
        // Every count above zero shows at least one mark.
        const std::uint64_t marcas = n == 0 ? 0 : std::max<std::uint64_t>(1, n * barraMaisLonga / maior);
        r += "  " + std::to_string(k) + " | " + std::string(marcas, '#') + (marcas > 0 ? " " : "") +
             std::to_string(n) + "\n";
    }
    return r;
}

std::string avisoIndisponivel(const std::string& motivo) { return "Estat\xEDsticas indispon\xEDveis: " + motivo; }

std::string avisoGuardadoAParte(const std::string& nome) {
    // nome is the name guardarAParte returned.
    return "O registro estava ileg\xEDvel e foi guardado como " + nome + "; um novo registro foi come\xE7" "ado.";
}

}  // namespace registro

#include "game/Palavra.h"

#include "text/Codificacao.h"
#include "lists/Dicionario.h"
#include "text/Letras.h"

#include <algorithm>
#include <iostream>
#include <string_view>
#include <utility>

namespace {

// The alphabet strip: the whole alphabet, in order.
constexpr const char* tiraDoAlfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The cell of a character that Windows-1252 lacks: a byte the page leaves
// undefined, so that no character's own byte is ever taken for it.
constexpr char foraDaPagina = '\x81';

char maiuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `c` in upper case, for the letters of ASCII, Latin-1 and Latin Extended-A;
// every other character as it is.
char32_t maiuscula(char32_t c) {
    const auto par = [c](bool minuscula) { return minuscula ? c - 1 : c; };
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;                                   // ÿ, Ÿ
    if (c >= 0x100 && c <= 0x137) return par(c % 2 == 1 && c != 0x131);  // the dotless ı stays
    if (c >= 0x139 && c <= 0x148) return par(c % 2 == 0);
    if (c >= 0x14A && c <= 0x177) return par(c % 2 == 1);
    if (c >= 0x179 && c <= 0x17E) return par(c % 2 == 0);
    return c;
}

// One cell of the board: a character of the word and the combining accents
// that a UTF-8 word may put after it (U+0300 to U+036F), which belong to it.
struct Celula {
    char32_t caractere;
    std::string_view acentos;
};

Celula lerCelula(std::string_view palavra, bool utf8, std::size_t& i) {
    Celula celula{text::lerCaractere(palavra, utf8, i), {}};
    const std::size_t inicio = i;
    // In UTF-8 these accents all start with the byte 0xCC or 0xCD.
    while (utf8 && i < palavra.size() && (palavra[i] == '\xCC' || palavra[i] == '\xCD')) {
        std::size_t seguinte = i;
        const char32_t c = text::lerCaractere(palavra, utf8, seguinte);
        if (c < 0x300 || c > 0x36F) break;
        i = seguinte;
    }
    celula.acentos = palavra.substr(inicio, i - inicio);
    return celula;
}

// What a shown cell writes: its character in upper case, then its accents.
std::string textoDaCelula(const Celula& celula) {
    return text::textoDoCaractere(maiuscula(celula.caractere)) + std::string(celula.acentos);
}

// The byte that a shown cell holds in the mask.
char byteDaCelula(const Celula& celula) {
    if (celula.caractere < 0x80 && celula.acentos.empty())
        return static_cast<char>(maiuscula(static_cast<char>(celula.caractere)));
    const std::string texto = textoDaCelula(celula);
    return texto.size() == 1 ? texto[0] : foraDaPagina;
}

// The word's letters in order, as a whole-word guess spells them: each
// cell that a guess reveals gives its letter A to Z; the rest are left out.
std::string letrasEmOrdem(std::string_view palavra, bool utf8) {
    std::string letras;
    std::size_t i = 0;
    while (i < palavra.size()) {
        const char letra = letraBase(lerCelula(palavra, utf8, i).caractere);
        if (letra != 0) letras += letra;
    }
    return letras;
}

// The word's digits 0 to 9 in order.
std::string digitosEmOrdem(std::string_view palavra) {
    std::string digitos;
    for (const char c : palavra)
        if (c >= '0' && c <= '9') digitos += c;
    return digitos;
}

// What a whole word may hold besides its letters: blanks, hyphens and
// apostrophes (the typographic one too).
bool ehSeparador(char32_t c) { return c == ' ' || c == '-' || c == '\'' || c == 0x2019; }

bool ehBrancoEmVolta(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

Jogada interpretarJogada(std::string_view linha) {
    while (!linha.empty() && ehBrancoEmVolta(linha.front())) linha.remove_prefix(1);
    while (!linha.empty() && ehBrancoEmVolta(linha.back())) linha.remove_suffix(1);
    Jogada jogada;
    if (linha.empty()) return jogada;
    const bool utf8 = text::ehUtf8Valido(linha);
    std::string palavra;  // letters, digits and other characters, in order
    std::size_t letras = 0;
    bool soLetras = true;  // nothing but letters and separators
    bool temSeparador = false;
    std::size_t i = 0;
    while (i < linha.size()) {
        // A letter typed as its base and a combining accent is one letter.
        const std::size_t inicio = i;
        const Celula celula = lerCelula(linha, utf8, i);
        const char letra = letraBase(celula.caractere);
        if (letra != 0) {
            palavra += letra;
            ++letras;
        } else if (ehSeparador(celula.caractere) && celula.acentos.empty()) {
            temSeparador = true;
        } else {
            soLetras = false;
            palavra.append(linha.substr(inicio, i - inicio));
        }
    }
    if (letras == 1 && soLetras && !temSeparador) {
        jogada.tipo = Jogada::Tipo::letra;
        jogada.letra = static_cast<char>(palavra[0] - 'A' + 'a');
    } else if (letras >= 2) {
        jogada.tipo = Jogada::Tipo::palavra;
        jogada.palavra = std::move(palavra);
    } else {
        jogada.tipo = Jogada::Tipo::invalida;
    }
    return jogada;
}

Palavra::Palavra() {
    Dicionario dicionario;
    const auto palavra = dicionario.proximaPalavra();
    existe = palavra.has_value();
    if (existe) palavraSelecionada = *palavra;
    tema = dicionario.getTemaSelecionado();
    montarMascara();
}

Palavra::Palavra(std::string palavra) : palavraSelecionada(std::move(palavra)) { montarMascara(); }

// The mask is built as soon as the word is known, so that no order of calls
// can reach past it. A cell that a guess reveals starts hidden; any other
// shows its character from the start.
void Palavra::montarMascara() {
    emUtf8 = text::ehUtf8Valido(palavraSelecionada);
    temForaDaPagina = false;
    mascara.clear();
    mascara.reserve(palavraSelecionada.size());
    bool presentes[26] = {};
    letrasEscondidas = 0;
    std::size_t i = 0;
    while (i < palavraSelecionada.size()) {
        const Celula celula = lerCelula(palavraSelecionada, emUtf8, i);
        const char letra = letraBase(celula.caractere);
        if (letra != 0) {
            presentes[letra - 'A'] = true;
            ++letrasEscondidas;
        }
        // Whether hidden or not, a cell may show what Windows-1252 lacks.
        const char byte = byteDaCelula(celula);
        temForaDaPagina = temForaDaPagina || byte == foraDaPagina;
        mascara.push_back(letra != 0 ? '_' : byte);
    }
    letrasDaPalavra.clear();
    for (char letra = 'A'; letra <= 'Z'; ++letra)
        if (presentes[letra - 'A']) letrasDaPalavra.insert(letra);
}

void Palavra::revelar(char letra) {
    std::size_t i = 0;
    for (char& celula : mascara) {
        const Celula caractere = lerCelula(palavraSelecionada, emUtf8, i);
        if (letraBase(caractere.caractere) == letra) celula = byteDaCelula(caractere);
    }
}

void Palavra::carregarDados() {
    alfabeto = tiraDoAlfabeto;
    letrasUsadas.clear();
    letrasAcertadas.clear();
    palavrasTentadas.clear();
    montarMascara();
}

void Palavra::exibirDados() const { std::cout << tabuleiro(); }

std::string Palavra::tabuleiro() const {
    std::string tela;
    tela.reserve(2 * mascara.size() + 3 + 2 * alfabeto.size() + 18 + 2 * letrasUsadas.size());
    std::size_t i = 0;  // where the cell's character starts in the word, when it is needed
    for (const char celula : mascara) {
        if (temForaDaPagina) {
            const Celula c = lerCelula(palavraSelecionada, emUtf8, i);
            if (celula == foraDaPagina) {
                (tela += textoDaCelula(c)) += ' ';
                continue;
            }
        }
        (tela += celula) += ' ';
    }
    tela += "\n\n\n";
    for (const char letra : alfabeto) (tela += letra) += ' ';
    tela += "\n\nLetras usadas: ";
    for (const char letra : letrasUsadas) (tela += letra) += ' ';
    return tela;
}

std::vector<std::string> Palavra::celulas() const {
    std::vector<std::string> todas;
    todas.reserve(mascara.size());
    std::size_t i = 0;
    for (const char celula : mascara) {
        if (temForaDaPagina) {
            const Celula c = lerCelula(palavraSelecionada, emUtf8, i);
            if (celula == foraDaPagina) {
                todas.push_back(textoDaCelula(c));
                continue;
            }
        }
        todas.push_back(celula == '_' ? std::string() : std::string(1, celula));
    }
    return todas;
}

bool Palavra::isLetter(char c) const { return c >= 'a' && c <= 'z'; }

bool Palavra::jaUsouLetra(char c) const {
    return std::find(letrasUsadas.begin(), letrasUsadas.end(), c) != letrasUsadas.end();
}

void Palavra::atualizarDados(char c) {
    const char letra = maiuscula(c);
    if (letrasDaPalavra.count(letra) != 0) {
        letrasAcertadas.insert(letra);
        revelar(letra);
    }
    letrasUsadas.push_back(c);
    std::replace(alfabeto.begin(), alfabeto.end(), letra, '-');
}

bool Palavra::possuiLetra(char c) const { return letrasDaPalavra.count(maiuscula(c)) != 0; }

// Complete when every letter that reveals a cell has been guessed; a word with
// no such cell (an empty word, or one of blanks and digits) is complete at once.
bool Palavra::acertouPalavra() const { return letrasAcertadas == letrasDaPalavra; }

bool Palavra::jaTentouPalavra(const std::string& palavra) const {
    return std::find(palavrasTentadas.begin(), palavrasTentadas.end(), palavra) != palavrasTentadas.end();
}

int Palavra::letrasDaJogada(const std::string& palavra) {
    return static_cast<int>(std::count_if(palavra.begin(), palavra.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
}

bool Palavra::tentarPalavra(const std::string& palavra) {
    std::string letras, digitos;
    bool outro = false;
    for (const char c : palavra) {
        if (c >= 'A' && c <= 'Z') letras += c;
        else if (c >= '0' && c <= '9') digitos += c;
        else outro = true;
    }
    const bool certa = !outro && letras == letrasEmOrdem(palavraSelecionada, emUtf8) &&
                       (digitos.empty() || digitos == digitosEmOrdem(palavraSelecionada));
    if (!certa) {
        if (!jaTentouPalavra(palavra)) palavrasTentadas.push_back(palavra);
        return false;
    }
    letrasAcertadas = letrasDaPalavra;
    for (const char letra : letrasDaPalavra) revelar(letra);
    return true;
}

bool Palavra::usouTodasAsLetras() const {
    // Only distinct letters a to z are ever recorded.
    return letrasUsadas.size() == 26;
}

int Palavra::tamanho() const { return static_cast<int>(mascara.size()); }

int Palavra::letrasParaAdivinhar() const { return letrasEscondidas; }

std::string Palavra::getPalavraSelecionada() const { return palavraSelecionada; }

std::string Palavra::emMaiusculas() const {
    std::string texto;
    std::size_t i = 0;
    while (i < palavraSelecionada.size()) texto += textoDaCelula(lerCelula(palavraSelecionada, emUtf8, i));
    return texto;
}

/*
 * Packs a secret word and hint into a link code and reads one back. codificar builds the bytes,
 * takes their CRC-32, masks them, appends the CRC and writes base64url; decodificar undoes those
 * steps in reverse and checks every field.
 */
#include "game/CodigoDoDesafio.h"

#include "text/Codificacao.h"

#include <array>

namespace desafio {
namespace {

constexpr unsigned char formato = 1;
constexpr std::string_view alfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// For example, i=0 gives 89, i=1 gives 256&0xFF=0 (so the length byte is stored unchanged), and
// i=2 gives 167.
unsigned char mascara(std::size_t i) { return static_cast<unsigned char>((89 + 167 * i) & 0xFF); }

// XOR with the same mask is its own inverse, so this one call both hides and reveals.
std::string esconder(std::string bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ mascara(i));
    return bytes;
}

// Emits 6 bits at a time. Two bytes (16 bits) give two characters with 4 bits left, which are
// padded with two zero bits into a third character.
std::string emBase64(std::string_view bytes) {
    std::string texto;
    std::uint32_t acumulado = 0;
    int bits = 0;
    for (const char c : bytes) {
        acumulado = (acumulado << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            texto += alfabeto[(acumulado >> bits) & 0x3F];
        }
    }
    if (bits > 0) texto += alfabeto[(acumulado << (6 - bits)) & 0x3F];
    return texto;
}

// False for a character outside the alphabet, a length no bytes give, or
// unused bits that are not zero: each code has one spelling.
bool deBase64(std::string_view texto, std::string& bytes) {
    std::uint32_t acumulado = 0;
    int bits = 0;
    for (const char c : texto) {
        const std::size_t valor = alfabeto.find(c);
        if (valor == std::string_view::npos) return false;
        // Keeping 16 bits is enough, because at most 13 pending bits are ever held: a byte leaves
        // as soon as 8 are there.
        acumulado = ((acumulado << 6) | static_cast<std::uint32_t>(valor)) & 0xFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((acumulado >> bits) & 0xFF);
        }
    }
    // For example, 3 characters are 18 bits: 2 bytes plus 2 leftover bits that must be zero. A
    // single character leaves 6 bits and is refused.
    return bits < 6 && (acumulado & ((1u << bits) - 1)) == 0;
}

// Built once at start-up: one entry per byte value, each the result of eight shift-and-XOR steps.
const std::array<std::uint32_t, 256> tabelaCrc = [] {
    std::array<std::uint32_t, 256> tabela{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tabela[n] = c;
    }
    return tabela;
}();

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) c = tabelaCrc[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string_view codigoDoLink(std::string_view texto) {
    // A link has one fragment, from its first '#'; base64url has no '#'.
    const std::size_t cerquilha = texto.find('#');
    return cerquilha == std::string_view::npos ? texto : texto.substr(cerquilha + 1);
}

std::string codificar(std::string_view palavra, std::string_view dica) {
    std::string bytes;
    bytes += static_cast<char>(formato);
    bytes += static_cast<char>(palavra.size() & 0xFF);
    bytes.append(palavra);
    bytes.append(dica);
    // The CRC covers the bytes before masking, and decodificar checks it after unmasking them.
    const std::uint32_t verificacao = crc32(bytes);
    std::string codigo = esconder(std::move(bytes));
    for (int deslocamento = 24; deslocamento >= 0; deslocamento -= 8)
        codigo += static_cast<char>((verificacao >> deslocamento) & 0xFF);
    return emBase64(codigo);
}

DesafioLido decodificar(std::string_view codigo) {
    DesafioLido lido;
    // Refused before decoding, so an oversized paste costs no work.
    if (codigo.size() > maximoDoCodigo) {
        lido.erro = "O link do desafio \xE9 longo demais.";
        return lido;
    }
    std::string bytes;
    // At least six bytes are needed: the format, the length and the four CRC bytes.
    if (!deBase64(codigo, bytes) || bytes.size() < 2 + 4) {
        lido.erro = "O link do desafio foi alterado ou est\xE1 incompleto.";
        return lido;
    }
    std::uint32_t verificacao = 0;
    // The last four bytes are the CRC, most significant first, as codificar wrote them.
    for (std::size_t i = bytes.size() - 4; i < bytes.size(); ++i)
        verificacao = (verificacao << 8) | static_cast<unsigned char>(bytes[i]);
    bytes.resize(bytes.size() - 4);
    bytes = esconder(std::move(bytes));
    const auto tamanhoDaPalavra = static_cast<unsigned char>(bytes[1]);
    // Two bytes always remain once the CRC is cut. The length check keeps both substr calls below
    // in range.
    if (crc32(bytes) != verificacao || bytes[0] != static_cast<char>(formato) ||
        tamanhoDaPalavra > bytes.size() - 2) {
        lido.erro = "O link do desafio foi alterado ou est\xE1 incompleto.";
        return lido;
    }
    const std::string palavra = bytes.substr(2, tamanhoDaPalavra);
    const std::string dica = bytes.substr(2 + tamanhoDaPalavra);
    // Made by the page, both are UTF-8; anything else was not made by it.
    if (!text::ehUtf8Valido(palavra) || !text::ehUtf8Valido(dica) || motivoDeRecusaDaPalavra(palavra) ||
        motivoDeRecusaDaDica(dica) || semBrancosEmVolta(palavra) != palavra || semBrancosEmVolta(dica) != dica) {
        lido.erro = "O link do desafio traz uma palavra ou uma dica que o jogo n\xE3o aceita.";
        return lido;
    }
    // An empty erro marks success.
    lido.palavraSecreta = {palavra, dica};
    return lido;
}

}  // namespace desafio

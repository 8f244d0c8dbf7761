#ifndef FORCA_ENTRADADONUCLEO_H
#define FORCA_ENTRADADONUCLEO_H

#include "console/DecodificadorTeclas.h"
#include "console/Plataforma.h"
#include "console/SaidaDoNucleo.h"
#include "text/Codificacao.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace console {

namespace detalheDaEntrada {

// How long the rest of an escape sequence, or of a UTF-8 character, may take
// to arrive before what came counts as it is.
inline constexpr int esperaSequenciaMs = 50;

// An escape sequence longer than this is cut short, as when nothing more
// comes: its bytes are keys of their own.
inline constexpr std::size_t limiteTecla = 4096;

// The guess's line holds at most this many bytes: what is typed past it is
// neither kept nor echoed, and Enter plays the line as it stands.
inline constexpr std::size_t limiteLinha = 4096;

inline constexpr char ctrlH = '\b';

inline bool ehControle(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// How a typed character is echoed: a control as ^X, as terminals show it.
inline std::string ecoDoCaractere(std::string_view caractere) {
    const auto c = static_cast<unsigned char>(caractere[0]);
    if (caractere.size() == 1 && ehControle(c)) return {'^', static_cast<char>(c ^ 0x40)};
    return std::string(caractere);
}

// The bytes read and not yet taken. Taking bytes from the front costs
// nothing: the taken ones are dropped from memory only once they are at
// least half of it, so a long paste is read in linear time.
class Fila {
public:
    std::string& dados() {
        compactar();
        return dados_;
    }
    std::string_view vista() const { return std::string_view(dados_).substr(inicio_); }
    operator std::string_view() const { return vista(); }
    bool empty() const { return inicio_ == dados_.size(); }
    std::size_t size() const { return dados_.size() - inicio_; }
    char operator[](std::size_t i) const { return dados_[inicio_ + i]; }
    std::string_view::const_iterator begin() const { return vista().begin(); }
    std::string_view::const_iterator end() const { return vista().end(); }
    std::size_t find(char c) const { return vista().find(c); }
    std::size_t find_first_of(std::string_view cs) const { return vista().find_first_of(cs); }
    std::string substr(std::size_t i, std::size_t n) const { return std::string(vista().substr(i, n)); }
    void clear() {
        dados_.clear();
        inicio_ = 0;
    }
    void consumir(std::size_t n) {
        inicio_ += std::min(n, size());
        if (empty()) clear();
    }

private:
    void compactar() {
        if (inicio_ > 0 && inicio_ * 2 >= dados_.size()) {
            dados_.erase(0, inicio_);
            inicio_ = 0;
        }
    }

    std::string dados_;
    std::size_t inicio_ = 0;
};

}  // namespace detalheDaEntrada

// std::cin's buffer, shared with the single-key reads. Bytes wait in one
// buffer, in order. A guess takes one line of them, edited and echoed here as
// a terminal's line mode does; a key read takes one key, unechoed, after
// dropping what the guess left of its line. From a pipe or a file, lines are
// taken as they come, with no echo.
class EntradaDoNucleo : public std::streambuf {
public:
    // What waiting for bytes brings (Nucleo::aguardar): it may draw the
    // screen again, the line typed so far included.
    using Aguardar = std::function<Evento(int esperaMs, bool comEntrada)>;

    EntradaDoNucleo(SaidaDoNucleo& saida, const Capacidades& capacidades, Aguardar aguardar)
        : saida_(saida), capacidades_(capacidades), aguardar_(std::move(aguardar)) {
        setg(linha_.data(), linha_.data(), linha_.data());
    }

    std::string& brutos() { return brutos_.dados(); }
    bool fim() const { return fim_; }
    void marcarFim() { fim_ = true; }
    bool temBrutos() const { return !brutos_.empty(); }
    // A secret line: nothing of what is typed is echoed, erased or drawn again.
    void definirSecreta(bool sim) { secreta_ = sim; }
    // The line being typed takes at most so many characters (0: only the
    // byte limit).
    void definirLimite(std::size_t caracteres) { limiteCaracteres_ = caracteres; }

    // What was typed of the line being edited, as it was echoed.
    std::string ecoDaLinha() const {
        std::string eco;
        if (secreta_) return eco;
        for (std::size_t i = 0; i < inicios_.size(); ++i) {
            const std::size_t fim = i + 1 < inicios_.size() ? inicios_[i + 1] : editando_.size();
            eco += detalheDaEntrada::ecoDoCaractere(std::string_view(editando_).substr(inicios_[i], fim - inicios_[i]));
        }
        return eco;
    }

    // The next key, unechoed; fimDaEntrada once input has ended.
    Tecla lerTecla() {
        descartarLinha();
        saida_.descarregar();
        for (;;) {
            if (!brutos_.empty()) {
                const auto primeiro = static_cast<unsigned char>(brutos_[0]);
                if (terminal() && ehFim(primeiro)) {
                    fim_ = true;
                    return Tecla::fimDaEntrada;
                }
                if (terminal() && ignorado(primeiro)) {
                    consumir(1);
                    continue;
                }
                if (primeiro == '\n' && crAntes_) {  // CR LF is one Enter
                    consumir(1);
                    crAntes_ = false;
                    continue;
                }
                if (auto tecla = decodificar()) {
                    crAntes_ = primeiro == '\r';
                    consumir(tecla->consumidos);
                    return tecla->tecla;
                }
                continue;
            }
            if (fim_) return Tecla::fimDaEntrada;
            aguardar_(-1, true);
        }
    }

    // What was already typed after a key, up to and including the first
    // line end, is dropped.
    void descartarAteOFimDaLinha() {
        juntarODisponivel();
        const std::size_t fim = brutos_.find_first_of("\r\n");
        if (fim == std::string::npos) {
            brutos_.clear();
            return;
        }
        crAntes_ = brutos_[fim] == '\r';
        consumir(fim + 1);
        if (crAntes_ && !brutos_.empty() && brutos_[0] == '\n') consumir(1);
    }

    // One line end already waiting is taken; a CR's LF still on its way is
    // taken when it comes, as CR LF is one line end.
    void tomarFimDeLinhaPendente() {
        juntarODisponivel();
        if (brutos_.empty()) return;
        if (brutos_[0] == '\n') {
            consumir(1);
        } else if (brutos_[0] == '\r') {
            consumir(1);
            crAntes_ = true;
            if (!brutos_.empty() && brutos_[0] == '\n') {
                consumir(1);
                crAntes_ = false;
            }
        }
    }

    // Drops every byte read and not yet taken, and what is typed until now;
    // an end of input among them still ends it.
    void descartarTudo() {
        juntarODisponivel();
        for (const char c : brutos_)
            if (ehFim(static_cast<unsigned char>(c))) fim_ = true;
        brutos_.clear();
        limparEdicao();
        descartarLinha();
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        linha_.clear();
        // The screen is on show before anything typed ahead is played.
        saida_.descarregar();
        const bool temLinha = terminal() ? editarLinha() : tomarLinha();
        if (!temLinha) {
            setg(linha_.data(), linha_.data(), linha_.data());
            return traits_type::eof();
        }
        setg(linha_.data(), linha_.data(), linha_.data() + linha_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    bool terminal() const { return capacidades_.entradaTerminal; }
    const Controles& controles() const { return capacidades_.controles; }
    bool ehFim(int c) const {
        return c == controles().fim || controles().encerram.find(static_cast<char>(c)) != std::string::npos;
    }
    bool ignorado(int c) const { return controles().ignorados.find(static_cast<char>(c)) != std::string::npos; }

    void consumir(std::size_t n) { brutos_.consumir(n); }

    void descartarLinha() { setg(linha_.data(), linha_.data(), linha_.data()); }

    // Reads, with no wait, whatever has already come.
    void juntarODisponivel() {
        if (!terminal()) return;
        while (!fim_ && aguardar_(0, true) != Evento::tempo) {}
    }

    // The key at the start of the buffer; waits a little for the rest of a
    // key cut short. Nothing while that wait brought more bytes.
    std::optional<TeclaDecodificada> decodificar() {
        if (auto tecla = decodificarTecla(brutos_, fim_ || brutos_.size() >= detalheDaEntrada::limiteTecla)) return tecla;
        const Evento e = aguardar_(detalheDaEntrada::esperaSequenciaMs, !fim_);
        if (e == Evento::dados || e == Evento::redesenhar) return std::nullopt;
        return decodificarTecla(brutos_, true);
    }

    // From a pipe or a file: the next line as it comes, with its line end.
    bool tomarLinha() {
        for (;;) {
            const std::size_t fim = brutos_.find('\n');
            if (fim != std::string::npos || (fim_ && !brutos_.empty())) {
                const std::size_t n = fim == std::string::npos ? brutos_.size() : fim + 1;
                linha_.assign(brutos_.vista().substr(0, n));
                consumir(n);
                return true;
            }
            if (fim_) return false;
            aguardar_(-1, true);
        }
    }

    // At a terminal: the line as the player types and edits it, echoed.
    // False at the end of input with nothing typed.
    bool editarLinha() {
        for (;;) {
            while (!brutos_.empty()) {
                switch (editar()) {
                    case Edicao::continuar: break;
                    case Edicao::pronta: return true;
                    case Edicao::fim: return false;
                    case Edicao::esperar: goto esperarMais;
                }
            }
            if (fim_) {
                if (editando_.empty()) return false;
                linha_ = std::move(editando_);
                limparEdicao();
                return true;
            }
        esperarMais:
            saida_.descarregar();
            aguardar_(-1, true);
        }
    }

    enum class Edicao { continuar, pronta, fim, esperar };

    // Applies the next typed key to the line being edited.
    Edicao editar() {
        const auto c = static_cast<unsigned char>(brutos_[0]);
        SaidaDoNucleo& saida = saida_;
        const bool cr = crAntes_;
        crAntes_ = false;
        if (c == '\n' && cr) {  // CR LF is one line end
            consumir(1);
            return Edicao::continuar;
        }
        if (c == '\r' || c == '\n' || c == controles().fimDeLinha) {
            consumir(1);
            crAntes_ = c == '\r';
            linha_ = std::move(editando_) + '\n';
            limparEdicao();
            saida.ecoar("\n");
            return Edicao::pronta;
        }
        if (c == controles().fim) {
            consumir(1);
            if (editando_.empty()) {
                fim_ = true;
                return Edicao::fim;
            }
            linha_ = std::move(editando_);  // the line goes as it is, with no line end
            limparEdicao();
            return Edicao::pronta;
        }
        if (controles().encerram.find(static_cast<char>(c)) != std::string::npos) {
            consumir(1);
            limparEdicao();
            fim_ = true;
            return Edicao::fim;
        }
        if (ignorado(c)) {
            consumir(1);
        } else if (c == controles().apagar || c == detalheDaEntrada::ctrlH) {
            consumir(1);
            apagarCaractere();
        } else if (c == controles().apagarLinha) {
            consumir(1);
            apagarAte(0);
        } else if (c == controles().apagarPalavra) {
            consumir(1);
            std::size_t k = inicios_.size();
            while (k > 0 && editando_[inicios_[k - 1]] == ' ') --k;
            while (k > 0 && editando_[inicios_[k - 1]] != ' ') --k;
            apagarAte(k);
        } else if (c == 0x1B) {
            // An arrow or another special key has no place in a guess.
            const auto tecla = decodificar();
            if (!tecla) return brutos_.empty() ? Edicao::esperar : Edicao::continuar;
            consumir(tecla->consumidos);
        } else {
            return acrescentarCaractere();
        }
        return Edicao::continuar;
    }

    // A typed character joins the line, echoed; a UTF-8 character cut short
    // waits a little for its other bytes.
    Edicao acrescentarCaractere() {
        std::size_t n = 1;
        if (static_cast<unsigned char>(brutos_[0]) >= 0x80) {
            int k = text::comprimentoUtf8(brutos_, 0);
            if (k < 0 && !fim_) {
                const Evento e = aguardar_(detalheDaEntrada::esperaSequenciaMs, true);
                if (e == Evento::dados || e == Evento::redesenhar) return Edicao::continuar;
                k = text::comprimentoUtf8(brutos_, 0);
            }
            n = k > 0 ? static_cast<std::size_t>(k) : 1;
        }
        const std::string caractere = brutos_.substr(0, n);
        consumir(n);
        if (editando_.size() + caractere.size() > detalheDaEntrada::limiteLinha) return Edicao::continuar;
        if (limiteCaracteres_ > 0 && inicios_.size() >= limiteCaracteres_) return Edicao::continuar;
        inicios_.push_back(editando_.size());
        editando_ += caractere;
        if (!secreta_) saida_.ecoar(detalheDaEntrada::ecoDoCaractere(caractere));
        return Edicao::continuar;
    }

    void limparEdicao() {
        editando_.clear();
        inicios_.clear();
    }

    // Removes the line's last character and its cells on the screen.
    void apagarCaractere() {
        if (!inicios_.empty()) apagarAte(inicios_.size() - 1);
    }

    // Removes the line's characters from the k-th on, and their cells on the
    // screen, in one go: a control takes two cells (^X), any other one.
    void apagarAte(std::size_t k) {
        if (k >= inicios_.size()) return;
        std::size_t celulas = 0;
        for (std::size_t i = k; i < inicios_.size(); ++i) {
            const std::size_t fim = i + 1 < inicios_.size() ? inicios_[i + 1] : editando_.size();
            const bool controle = fim - inicios_[i] == 1 && detalheDaEntrada::ehControle(static_cast<unsigned char>(editando_[inicios_[i]]));
            celulas += controle ? 2 : 1;
        }
        editando_.erase(inicios_[k]);
        inicios_.resize(k);
        std::string apagar;
        apagar.reserve(celulas * 3);
        for (std::size_t i = 0; i < celulas; ++i) apagar += "\b \b";
        if (!secreta_) saida_.escreverControle(apagar);
    }

    SaidaDoNucleo& saida_;  // where the line is echoed
    const Capacidades& capacidades_;
    Aguardar aguardar_;
    detalheDaEntrada::Fila brutos_;           // read, not yet taken
    std::string editando_;  // the line being typed
    std::vector<std::size_t> inicios_;  // where each of its characters starts
    std::string linha_;     // the guess's line: the stream's get area
    bool fim_ = false;
    bool crAntes_ = false;  // the last byte taken was a CR
    bool secreta_ = false;  // the line being typed is not shown
    std::size_t limiteCaracteres_ = 0;
};

}  // namespace console

#endif

#ifndef FORCA_SAIDADONUCLEO_H
#define FORCA_SAIDADONUCLEO_H

#include "console/FiltroSaida.h"
#include "console/Plataforma.h"

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace console {

namespace detalheDaSaida {

// Above this much pending text, output goes out early: a screen is far smaller.
inline constexpr std::size_t limiteSaida = 64 * 1024;

// The screen kept for a redraw: past this size only its start is drawn again.
inline constexpr std::size_t limiteTelaGuardada = 1024 * 1024;

}  // namespace detalheDaSaida

// std::cout's buffer: holds a whole screen, shows the text through the output
// filter, and writes it in one go when the program is about to wait. Keeps
// what the screen shows since it was last cleared, for a redraw, and the text
// the player keeps after the end.
class SaidaDoNucleo : public std::streambuf {
public:
    SaidaDoNucleo(Plataforma& plataforma, const Capacidades& capacidades)
        : plataforma_(plataforma), capacidades_(capacidades) {}

    void definirPagina(PaginaDeCodigo pagina) {
        converter();
        pagina_ = pagina;
    }
    PaginaDeCodigo pagina() const { return pagina_; }

    // Bytes of the layer's own (an escape sequence, an echo's erasure), kept
    // in order with the text.
    void escreverControle(std::string_view bytes) {
        converter();
        pronto_.append(bytes);
    }

    // Typed bytes shown as the terminal shows text.
    void ecoar(std::string_view bytes) {
        converter();
        std::string filtrado;
        filtrarTexto(bytes, PaginaDeCodigo::windows1252, capacidades_.codificacao, true, filtrado);
        expandirTabulacoes(filtrado, capacidades_.codificacao, coluna_, pronto_);
    }

    // The screen is cleared: what it showed, and what was kept, are gone
    // (but for a redraw, which shows the same screen again). The clear goes
    // out with the screen that follows it, in the same write.
    void limparTela(bool esquecerMantido = true) {
        converter();
        inicioDaTela_ = pronto_.size();
        pronto_.append(capacidades_.limpar);
        coluna_ = 0;
        tela_.clear();
        if (esquecerMantido) mantido_.clear();
    }

    void posicionar(int x, int y) {
        if (!capacidades_.sequencias) return;
        escreverControle("\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H");
        coluna_ = x;
    }

    void descarregar() {
        converter();
        if (pronto_.empty()) return;
        plataforma_.escrever(pronto_);
        if (tela_.size() < detalheDaSaida::limiteTelaGuardada) tela_.append(pronto_, inicioDaTela_, std::string::npos);
        inicioDaTela_ = 0;
        pronto_.clear();
    }

    // The screen as it was, from its last clear on, clear included.
    void escreverTelaDeNovo() {
        descarregar();
        plataforma_.escrever(tela_);
    }

    void manter(bool sim) { mantendo_ = sim; }
    bool mantendo() const { return mantendo_; }

    std::string textoMantido() const {
        std::string filtrado;
        for (const auto& [pagina, texto] : mantido_)
            filtrarTexto(texto, pagina, capacidades_.codificacao, true, filtrado);
        std::string saida;
        int coluna = 0;
        expandirTabulacoes(filtrado, capacidades_.codificacao, coluna, saida);
        return saida;
    }

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char ch = traits_type::to_char_type(c);
            xsputn(&ch, 1);
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const std::string_view texto(s, static_cast<std::size_t>(n));
        pendente_.append(texto);
        if (mantendo_) {
            if (mantido_.empty() || mantido_.back().first != pagina_) mantido_.emplace_back(pagina_, std::string());
            mantido_.back().second.append(texto);
        }
        if (pendente_.size() > detalheDaSaida::limiteSaida) descarregar();
        return n;
    }

    // A line end flushes the stream, but the screen goes out whole before
    // the next wait, not line by line.
    int sync() override { return 0; }

private:
    void converter() {
        std::string filtrado;
        const std::size_t usados = filtrarTexto(pendente_, pagina_, capacidades_.codificacao, true, filtrado);
        pendente_.erase(0, usados);
        expandirTabulacoes(filtrado, capacidades_.codificacao, coluna_, pronto_);
    }

    Plataforma& plataforma_;
    const Capacidades& capacidades_;
    PaginaDeCodigo pagina_ = PaginaDeCodigo::oem850;
    std::string pendente_;          // text not yet filtered
    std::string pronto_;            // bytes ready for the terminal
    std::string tela_;              // bytes written since the screen was last cleared
    std::size_t inicioDaTela_ = 0;  // where in pronto_ the current screen starts
    int coluna_ = 0;                // the cursor's column after what is ready, for the tabs
    bool mantendo_ = false;
    std::vector<std::pair<PaginaDeCodigo, std::string>> mantido_;
};

}  // namespace console

#endif

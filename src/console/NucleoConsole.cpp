#include "console/NucleoConsole.h"

#include "console/DecodificadorTeclas.h"

#include <algorithm>
#include <iostream>
#include <streambuf>
#include <utility>
#include <vector>

namespace console {
namespace {

// How long the rest of an escape sequence, or of a UTF-8 character, may take
// to arrive before what came counts as it is.
constexpr int esperaSequenciaMs = 50;

// Pauses closer than this to the previous deadline are chained to it.
constexpr long long encadeamentoNs = 100'000'000;

// Above this much pending text, output goes out early: a screen is far smaller.
constexpr std::size_t limiteSaida = 64 * 1024;

// An escape sequence longer than this is cut short, as when nothing more
// comes: its bytes are keys of their own.
constexpr std::size_t limiteTecla = 4096;

// The screen kept for a redraw: past this size only its start is drawn again.
constexpr std::size_t limiteTelaGuardada = 1024 * 1024;

// The guess's line holds at most this many bytes: what is typed past it is
// neither kept nor echoed, and Enter plays the line as it stands.
constexpr std::size_t limiteLinha = 4096;

constexpr char ctrlH = '\b';

Nucleo* ativo = nullptr;

bool ehControle(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// How a typed character is echoed: a control as ^X, as terminals show it.
std::string ecoDoCaractere(std::string_view caractere) {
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

}  // namespace

// std::cout's buffer: holds a whole screen, shows the text through the output
// filter, and writes it in one go when the program is about to wait. Keeps
// what the screen shows since it was last cleared, for a redraw, and the text
// the player keeps after the end.
class Nucleo::Saida : public std::streambuf {
public:
    Saida(Plataforma& plataforma, const Capacidades& capacidades)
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
        if (tela_.size() < limiteTelaGuardada) tela_.append(pronto_, inicioDaTela_, std::string::npos);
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
        if (pendente_.size() > limiteSaida) descarregar();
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

// std::cin's buffer, shared with the single-key reads. Bytes wait in one
// buffer, in order. A guess takes one line of them, edited and echoed here as
// a terminal's line mode does; a key read takes one key, unechoed, after
// dropping what the guess left of its line. From a pipe or a file, lines are
// taken as they come, with no echo.
class Nucleo::Entrada : public std::streambuf {
public:
    explicit Entrada(Nucleo& nucleo) : nucleo_(nucleo) { setg(linha_.data(), linha_.data(), linha_.data()); }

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
            eco += ecoDoCaractere(std::string_view(editando_).substr(inicios_[i], fim - inicios_[i]));
        }
        return eco;
    }

    // The next key, unechoed; fimDaEntrada once input has ended.
    Tecla lerTecla() {
        descartarLinha();
        nucleo_.descarregar();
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
            nucleo_.aguardar(-1, true);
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
        nucleo_.descarregar();
        const bool temLinha = terminal() ? editarLinha() : tomarLinha();
        if (!temLinha) {
            setg(linha_.data(), linha_.data(), linha_.data());
            return traits_type::eof();
        }
        setg(linha_.data(), linha_.data(), linha_.data() + linha_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    bool terminal() const { return nucleo_.capacidades_.entradaTerminal; }
    const Controles& controles() const { return nucleo_.capacidades_.controles; }
    bool ehFim(int c) const {
        return c == controles().fim || controles().encerram.find(static_cast<char>(c)) != std::string::npos;
    }
    bool ignorado(int c) const { return controles().ignorados.find(static_cast<char>(c)) != std::string::npos; }

    void consumir(std::size_t n) { brutos_.consumir(n); }

    void descartarLinha() { setg(linha_.data(), linha_.data(), linha_.data()); }

    // Reads, with no wait, whatever has already come.
    void juntarODisponivel() {
        if (!terminal()) return;
        while (!fim_ && nucleo_.aguardar(0, true) != Evento::tempo) {}
    }

    // The key at the start of the buffer; waits a little for the rest of a
    // key cut short. Nothing while that wait brought more bytes.
    std::optional<TeclaDecodificada> decodificar() {
        if (auto tecla = decodificarTecla(brutos_, fim_ || brutos_.size() >= limiteTecla)) return tecla;
        const Evento e = nucleo_.aguardar(esperaSequenciaMs, !fim_);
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
            nucleo_.aguardar(-1, true);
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
            nucleo_.descarregar();
            nucleo_.aguardar(-1, true);
        }
    }

    enum class Edicao { continuar, pronta, fim, esperar };

    // Applies the next typed key to the line being edited.
    Edicao editar() {
        const auto c = static_cast<unsigned char>(brutos_[0]);
        Saida& saida = *nucleo_.saida_;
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
        } else if (c == controles().apagar || c == ctrlH) {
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
            int k = comprimentoUtf8(brutos_, 0);
            if (k < 0 && !fim_) {
                const Evento e = nucleo_.aguardar(esperaSequenciaMs, true);
                if (e == Evento::dados || e == Evento::redesenhar) return Edicao::continuar;
                k = comprimentoUtf8(brutos_, 0);
            }
            n = k > 0 ? static_cast<std::size_t>(k) : 1;
        }
        const std::string caractere = brutos_.substr(0, n);
        consumir(n);
        if (editando_.size() + caractere.size() > limiteLinha) return Edicao::continuar;
        if (limiteCaracteres_ > 0 && inicios_.size() >= limiteCaracteres_) return Edicao::continuar;
        inicios_.push_back(editando_.size());
        editando_ += caractere;
        if (!secreta_) nucleo_.saida_->ecoar(ecoDoCaractere(caractere));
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
            const bool controle = fim - inicios_[i] == 1 && ehControle(static_cast<unsigned char>(editando_[inicios_[i]]));
            celulas += controle ? 2 : 1;
        }
        editando_.erase(inicios_[k]);
        inicios_.resize(k);
        std::string apagar;
        apagar.reserve(celulas * 3);
        for (std::size_t i = 0; i < celulas; ++i) apagar += "\b \b";
        if (!secreta_) nucleo_.saida_->escreverControle(apagar);
    }

    Nucleo& nucleo_;
    Fila brutos_;           // read, not yet taken
    std::string editando_;  // the line being typed
    std::vector<std::size_t> inicios_;  // where each of its characters starts
    std::string linha_;     // the guess's line: the stream's get area
    bool fim_ = false;
    bool crAntes_ = false;  // the last byte taken was a CR
    bool secreta_ = false;  // the line being typed is not shown
    std::size_t limiteCaracteres_ = 0;
};

bool TeclasDoConsole::digitada(const EventoDeTecla& evento) {
    const auto pressionada = std::find(pressionadas_.begin(), pressionadas_.end(), evento.tecla);
    if (evento.descida) {
        if (evento.caractere != 0 && pressionada == pressionadas_.end()) pressionadas_.push_back(evento.tecla);
        return true;
    }
    if (pressionada != pressionadas_.end()) {
        pressionadas_.erase(pressionada);
        return false;
    }
    return evento.caractere >= 0x20 && evento.caractere != 0x7F;
}

Nucleo::Nucleo(Plataforma& plataforma, Capacidades capacidades)
    : capacidades_(std::move(capacidades)),
      plataforma_(plataforma),
      saida_(std::make_unique<Saida>(plataforma, capacidades_)),
      entrada_(std::make_unique<Entrada>(*this)) {
    coutAnterior_ = std::cout.rdbuf(saida_.get());
    cinAnterior_ = std::cin.rdbuf(entrada_.get());
    std::cout.clear();
    std::cin.clear();
    ativo = this;
    // The game's screen starts empty.
    if (capacidades_.sequencias) saida_->limparTela();
}

Nucleo::~Nucleo() {
    encerrar();
    std::cout.rdbuf(coutAnterior_);
    std::cin.rdbuf(cinAnterior_);
    if (ativo == this) ativo = nullptr;
}

void Nucleo::descarregar() { saida_->descarregar(); }

void Nucleo::encerrar() {
    if (encerrado_) return;
    encerrado_ = true;
    saida_->descarregar();
    const std::string mantido = saida_->textoMantido();
    if (plataforma_.restaurar() && !mantido.empty()) plataforma_.escrever(mantido);
}

std::string Nucleo::textoMantido() const { return saida_->textoMantido(); }

void Nucleo::redesenhar() {
    saida_->descarregar();
    if (!redesenho_) {
        saida_->escreverTelaDeNovo();
        return;
    }
    const std::function<void()> desenhar = redesenho_;
    const bool mantendo = saida_->mantendo();
    saida_->limparTela(false);
    saida_->manter(false);  // what the redraw writes again is kept already
    desenhar();
    saida_->manter(mantendo);
    saida_->ecoar(entrada_->ecoDaLinha());
    saida_->descarregar();
}

Evento Nucleo::aguardar(int esperaMs, bool comEntrada) {
    const Evento e = plataforma_.esperar(entrada_->brutos(), esperaMs, comEntrada && !entrada_->fim());
    if (e == Evento::fim) entrada_->marcarFim();
    if (e == Evento::redesenhar) redesenhar();
    return e;
}

// The services of Console.h, on the core that is up.

void limparTela() {
    if (!ativo) return;
    ativo->redesenho_ = nullptr;
    ativo->saida_->limparTela();
}

bool pausar() {
    if (!ativo) return false;
    ativo->saida_->manter(false);
    static constexpr const char* aviso = "Pressione qualquer tecla para continuar. . . ";
    // A screen drawn again for a new size gets its prompt back too.
    if (ativo->redesenho_)
        ativo->redesenho_ = [desenhar = ativo->redesenho_] {
            desenhar();
            std::cout << aviso;
        };
    std::cout << aviso;
    const Tecla tecla = ativo->entrada_->lerTecla();
    if (tecla == Tecla::fimDaEntrada) return false;
    if (tecla != Tecla::enter && ativo->capacidades_.entradaTerminal) ativo->entrada_->descartarAteOFimDaLinha();
    std::cout << '\n';
    return true;
}

void compartilhar(const std::string& texto, const std::string& curto) {
    if (!ativo) return;
    std::string utf8;
    filtrarTexto(texto, PaginaDeCodigo::windows1252, CodificacaoTerminal::utf8, true, utf8);
    ativo->plataforma_.compartilhar(utf8, curto);
}

bool lerLinhaSecreta(std::string& linha) {
    if (!ativo) return static_cast<bool>(std::getline(std::cin, linha));
    struct Secreta {
        Nucleo::Entrada& entrada;
        explicit Secreta(Nucleo::Entrada& e) : entrada(e) { entrada.definirSecreta(true); }
        ~Secreta() { entrada.definirSecreta(false); }
    } secreta(*ativo->entrada_);
    if (!std::getline(std::cin, linha)) return false;
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    return true;
}

bool lerLinhaLimitada(std::string& linha, std::size_t caracteres) {
    if (!ativo) return static_cast<bool>(std::getline(std::cin, linha));
    struct Limite {
        Nucleo::Entrada& entrada;
        Limite(Nucleo::Entrada& e, std::size_t n) : entrada(e) { entrada.definirLimite(n); }
        ~Limite() { entrada.definirLimite(0); }
    } limite(*ativo->entrada_, caracteres);
    if (!std::getline(std::cin, linha)) return false;
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    return true;
}

Tecla lerTecla() { return ativo ? ativo->entrada_->lerTecla() : Tecla::fimDaEntrada; }

void tomarFimDeLinhaPendente() {
    if (ativo) ativo->entrada_->tomarFimDeLinhaPendente();
}

void definirTitulo(const std::string& titulo) {
    if (!ativo) return;
    std::string texto;
    filtrarTexto(titulo, PaginaDeCodigo::windows1252, CodificacaoTerminal::utf8, true, texto);
    const std::string bytes = ativo->plataforma_.definirTitulo(texto);
    if (ativo->capacidades_.sequencias) ativo->saida_->escreverControle(bytes);
}

void posicionarCursor(int x, int y) {
    if (ativo && x >= 0 && y >= 0) ativo->saida_->posicionar(x, y);
}

bool cursorMovel() { return ativo != nullptr && ativo->capacidades_.sequencias; }

bool dormir(int ms) {
    if (!ativo) return true;
    Nucleo& n = *ativo;
    n.descarregar();
    const bool teclaInterrompe = n.capacidades_.entradaTerminal;
    if (teclaInterrompe && (n.entrada_->temBrutos() || n.entrada_->fim())) return false;
    if (ms <= 0 || n.capacidades_.pausasPorMil <= 0) return true;
    const long long duracao = static_cast<long long>(ms) * n.capacidades_.pausasPorMil * 1000LL;
    const long long agora = n.plataforma_.agoraNs();
    // A pause that follows another closely starts from the previous deadline,
    // not from now: the time spent writing between them, or a late wake-up,
    // does not add up over the banner's 616 cells.
    const bool encadear = n.ultimoPrazo_ >= 0 && agora - n.ultimoPrazo_ < encadeamentoNs;
    const long long prazo = (encadear ? n.ultimoPrazo_ : agora) + duracao;
    n.ultimoPrazo_ = prazo;
    for (;;) {
        const long long resto = prazo - n.plataforma_.agoraNs();
        // A pause already due still looks for a key, and gives the platform
        // its turn (the page draws then): a banner behind its time is not
        // one long task.
        const int esperaMs = resto <= 0 ? 0 : static_cast<int>((resto + 999'999) / 1'000'000);
        const Evento e = n.aguardar(esperaMs, teclaInterrompe);
        if (e == Evento::dados || e == Evento::fim) {
            n.ultimoPrazo_ = -1;
            return false;
        }
        if (resto <= 0) return true;
    }
}

void descartarEntrada() {
    if (ativo && ativo->capacidades_.entradaTerminal) ativo->entrada_->descartarTudo();
}

void selecionarLocalePortugues() {
    if (ativo) ativo->saida_->definirPagina(PaginaDeCodigo::windows1252);
}

void escreverTextoDoPrograma(const std::string& texto) {
    if (!ativo) return;
    const PaginaDeCodigo anterior = ativo->saida_->pagina();
    ativo->saida_->definirPagina(PaginaDeCodigo::windows1252);
    std::cout << texto;
    ativo->saida_->definirPagina(anterior);
}

void manterDaquiEmDiante() {
    if (ativo) ativo->saida_->manter(true);
}

TamanhoDaTela tamanhoDaTela() { return ativo ? ativo->plataforma_.tamanho() : TamanhoDaTela{}; }

bool telaComporta(int colunas, int linhas) {
    const TamanhoDaTela tamanho = tamanhoDaTela();
    if (tamanho.colunas <= 0 || tamanho.linhas <= 0) return true;
    return tamanho.colunas >= colunas && tamanho.linhas >= linhas;
}

bool terminalUnicode() { return ativo != nullptr && ativo->capacidades_.codificacao == CodificacaoTerminal::utf8; }

void anunciarTela(Tela tela, int erros) {
    if (!ativo) return;
    ativo->descarregar();
    ativo->plataforma_.anunciar(tela, erros);
}

void anunciar(const Anuncio& anuncio) {
    if (ativo) ativo->plataforma_.anunciar(anuncio);
}

void definirRedesenho(std::function<void()> desenhar) {
    if (ativo) ativo->redesenho_ = std::move(desenhar);
}

}  // namespace console

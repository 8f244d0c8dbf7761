#include "console/NucleoConsole.h"

#include "console/EntradaDoNucleo.h"
#include "console/SaidaDoNucleo.h"

#include <iostream>
#include <utility>

namespace console {
namespace {

// Pauses closer than this to the previous deadline are chained to it.
constexpr long long encadeamentoNs = 100'000'000;

Nucleo* nucleoAtivo = nullptr;

}  // namespace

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
      saida_(std::make_unique<SaidaDoNucleo>(plataforma, capacidades_)),
      entrada_(std::make_unique<EntradaDoNucleo>(
          *saida_, capacidades_, [this](int esperaMs, bool comEntrada) { return aguardar(esperaMs, comEntrada); })) {
    coutAnterior_ = std::cout.rdbuf(saida_.get());
    cinAnterior_ = std::cin.rdbuf(entrada_.get());
    std::cout.clear();
    std::cin.clear();
    nucleoAtivo = this;
    // The game's screen starts empty.
    if (capacidades_.sequencias) saida_->limparTela();
}

Nucleo::~Nucleo() {
    encerrar();
    std::cout.rdbuf(coutAnterior_);
    std::cin.rdbuf(cinAnterior_);
    if (nucleoAtivo == this) nucleoAtivo = nullptr;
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

Nucleo* Nucleo::ativo() { return nucleoAtivo; }

Evento Nucleo::aguardar(int esperaMs, bool comEntrada) {
    const Evento e = plataforma_.esperar(entrada_->brutos(), esperaMs, comEntrada && !entrada_->fim());
    if (e == Evento::fim) entrada_->marcarFim();
    if (e == Evento::redesenhar) redesenhar();
    return e;
}

bool Nucleo::dormir(int ms) {
    descarregar();
    const bool teclaInterrompe = capacidades_.entradaTerminal;
    if (teclaInterrompe && (entrada_->temBrutos() || entrada_->fim())) return false;
    if (ms <= 0 || capacidades_.pausasPorMil <= 0) return true;
    const long long duracao = static_cast<long long>(ms) * capacidades_.pausasPorMil * 1000LL;
    const long long agora = plataforma_.agoraNs();
    // A pause that follows another closely starts from the previous deadline,
    // not from now: the time spent writing between them, or a late wake-up,
    // does not add up over the banner's 616 cells.
    const bool encadear = ultimoPrazo_ >= 0 && agora - ultimoPrazo_ < encadeamentoNs;
    const long long prazo = (encadear ? ultimoPrazo_ : agora) + duracao;
    ultimoPrazo_ = prazo;
    for (;;) {
        const long long resto = prazo - plataforma_.agoraNs();
        // A pause already due still looks for a key, and gives the platform
        // its turn (the page draws then): a banner behind its time is not
        // one long task.
        const int esperaMs = resto <= 0 ? 0 : static_cast<int>((resto + 999'999) / 1'000'000);
        const Evento e = aguardar(esperaMs, teclaInterrompe);
        if (e == Evento::dados || e == Evento::fim) {
            ultimoPrazo_ = -1;
            return false;
        }
        if (resto <= 0) return true;
    }
}

}  // namespace console

// The record's one sequence, against the platform's store (Armazem.h). Every
// failure ends it with the store's reason as the menu's notice, and the game
// plays on without a record.

#include "record/Registro.h"

#include <utility>

namespace registro {

namespace {

// The lock, released when the sequence ends however it ends.
class Trava {
public:
    Trava(Armazem& armazem, Falha& falha) : armazem_(armazem), tida_(armazem.travar(falha)) {}
    ~Trava() {
        if (tida_) armazem_.soltar();
    }
    Trava(const Trava&) = delete;
    Trava& operator=(const Trava&) = delete;
    bool tida() const { return tida_; }

private:
    Armazem& armazem_;
    bool tida_;
};

std::string avisoDe(const Falha& falha) { return falha.calar ? std::string() : avisoIndisponivel(falha.motivo); }

Acrescimo falhou(const Falha& falha) { return {false, avisoDe(falha)}; }

std::string avisoIlegivel(Armazem& armazem) {
    const std::string onde = armazem.lugar();
    return avisoIndisponivel(onde.empty() ? "registro ileg\xEDvel" : "registro ileg\xEDvel em " + onde);
}

// The sequence once the lock is held. A function of its own, never folded
// into acrescentar: the page's build instruments for its waits only the
// functions on the stack at one, and the lock's wait is over before this
// starts, so the bulk of the sequence stays out of that instrumentation.
[[gnu::noinline]] Acrescimo acrescentarSobATrava(Armazem& armazem, const Mudanca& mudar) {
    Falha falha;
    std::string conteudo;
    std::optional<std::string> atual;
    switch (armazem.ler(conteudo, falha)) {
        case Armazem::Achado::nada: break;
        case Armazem::Achado::conteudo: atual = std::move(conteudo); break;
        case Armazem::Achado::naoRegular: atual = std::string(); break;  // unreadable, and moved aside as such
        case Armazem::Achado::erro: return falhou(falha);
    }
    std::string novo;
    Acrescimo feito;
    switch (mudar(atual, novo)) {
        case Atualizacao::Acao::deixarComoEsta: return {false, avisoIndisponivel(motivoVersaoMaisNova)};
        case Atualizacao::Acao::guardarAParte: {
            const std::string nome = armazem.guardarAParte(falha);
            if (nome.empty()) return falhou(falha);
            feito.aviso = avisoGuardadoAParte(nome);
            break;
        }
        case Atualizacao::Acao::gravar: break;
    }
    if (!armazem.gravar(novo, falha)) return falhou(falha);
    feito.gravado = true;
    return feito;
}

}  // namespace

Acrescimo acrescentar(Armazem& armazem, const Mudanca& mudar) {
    Falha falha;
    if (!armazem.prepararLugar(true, falha)) return falhou(falha);
    const Trava trava(armazem, falha);
    if (!trava.tida()) return falhou(falha);
    return acrescentarSobATrava(armazem, mudar);
}

Consulta consultar(Armazem& armazem) {
    Falha falha;
    Consulta c;
    if (!armazem.prepararLugar(false, falha)) {
        c.estado = Consulta::Estado::indisponivel;
        c.aviso = avisoIndisponivel(falha.motivo);
        return c;
    }
    switch (armazem.ler(c.texto, falha)) {
        case Armazem::Achado::nada: c.estado = Consulta::Estado::nenhum; break;
        case Armazem::Achado::conteudo: c.estado = Consulta::Estado::lido; break;
        case Armazem::Achado::naoRegular: c.estado = Consulta::Estado::naoRegular; break;
        case Armazem::Achado::erro:
            c.estado = Consulta::Estado::indisponivel;
            c.aviso = avisoIndisponivel(falha.motivo);
            break;
    }
    return c;
}

Situacao registrarPartida(Armazem& armazem, Partida partida) {
    Estatisticas numeros;
    const Acrescimo feito = acrescentar(armazem, [&](const std::optional<std::string>& atual, std::string& novo) {
        Atualizacao a = atualizar(atual, partida);
        novo = std::move(a.texto);
        numeros = a.numeros;
        return a.acao;
    });
    Situacao s;
    s.aviso = feito.aviso;
    if (feito.gravado) s.numeros = numeros;
    return s;
}

Situacao consultarRegistro(Armazem& armazem) {
    const Consulta c = consultar(armazem);
    Estatisticas e;
    switch (c.estado) {
        case Consulta::Estado::nenhum: return {e, {}};
        case Consulta::Estado::indisponivel: return {std::nullopt, c.aviso};
        case Consulta::Estado::naoRegular: return {std::nullopt, avisoIlegivel(armazem)};
        case Consulta::Estado::lido: break;
    }
    switch (ler(c.texto, e)) {
        case Leitura::lida: return {e, {}};
        case Leitura::versaoMaisNova: return {std::nullopt, avisoIndisponivel(motivoVersaoMaisNova)};
        case Leitura::ilegivel: break;
    }
    return {std::nullopt, avisoIlegivel(armazem)};
}

Situacao registrarPartida(Partida partida) { return registrarPartida(*criarArmazem("registro"), partida); }

Situacao consultarRegistro() { return consultarRegistro(*criarArmazem("registro")); }

std::string lugarDoRegistro() { return criarArmazem("registro")->lugar(); }

}  // namespace registro

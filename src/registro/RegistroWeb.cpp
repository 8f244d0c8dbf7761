// The record in the page: the browser's localStorage, key "forca:registro",
// holding the same text as the file elsewhere (its version line first). A
// game is added under navigator.locks ("forca-registro"), so two tabs of the
// page lose no game. Where localStorage is refused (some private windows),
// the game plays on without a record and says so once.

#include "registro/Registro.h"

#include <emscripten.h>

#include <string>

namespace registro {

namespace {

// clang-format off

// Whether the page may keep data: localStorage there and taking a write.
EM_JS(int, armazenamentoDisponivel, (), {
    try {
        const s = window.localStorage;
        s.setItem('forca:teste', '1');
        s.removeItem('forca:teste');
        return 1;
    } catch (e) {
        return 0;
    }
});

// True the first time only: whether to say that there is no record.
EM_JS(int, primeiroAvisoSemArmazenamento, (), {
    if (Module['forcaSemRegistroAvisado']) return 0;
    Module['forcaSemRegistroAvisado'] = true;
    return 1;
});

// Waits at most 5 s for the record's lock; 1 once held (until soltarTrava),
// 0 when it was not had. A browser without the Locks API has one tab's
// worth of safety: the add goes on unlocked.
EM_ASYNC_JS(int, travarRegistro, (), {
    if (Module['aoEsperar']) Module['aoEsperar']();
    if (!navigator.locks) return 1;
    return await new Promise((tida) => {
        const opcoes = typeof AbortSignal.timeout === 'function' ? { signal: AbortSignal.timeout(5000) } : {};
        navigator.locks.request('forca-registro', opcoes, () => new Promise((soltar) => {
            Module['forcaSoltarRegistro'] = soltar;
            tida(1);
        })).catch(() => tida(0));
    });
});

EM_JS(void, soltarTrava, (), {
    const soltar = Module['forcaSoltarRegistro'];
    Module['forcaSoltarRegistro'] = null;
    if (soltar) soltar();
});

// A key's value as UTF-8, up to `maximo` bytes copied to `destino`: its whole
// length, or -1 when there is no such key.
EM_JS(int, lerChave, (const char* chave, char* destino, int maximo), {
    try {
        const v = window.localStorage.getItem(UTF8ToString(chave));
        if (v === null) return -1;
        const bytes = new TextEncoder().encode(v);
        HEAPU8.set(bytes.subarray(0, Math.min(bytes.length, maximo)), destino);
        return bytes.length;
    } catch (e) {
        return -1;
    }
});

// Copies a key's value, whole, to another key.
EM_JS(int, copiarChave, (const char* de, const char* para), {
    try {
        const s = window.localStorage;
        s.setItem(UTF8ToString(para), s.getItem(UTF8ToString(de)) || "");
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, gravarChave, (const char* chave, const char* valor), {
    try {
        window.localStorage.setItem(UTF8ToString(chave), UTF8ToString(valor));
        return 1;
    } catch (e) {
        return 0;
    }
});

// clang-format on

constexpr const char* chaveDoRegistro = "forca:registro";
const char* const motivoSemArmazenamento = "o navegador n\xE3o guarda dados desta p\xE1gina";
const char* const motivoSemEspaco = "o navegador n\xE3o tem espa\xE7o para o registro";

constexpr int maiorRegistro = 64 * 1024;  // a record is a few lines; anything larger is not one

std::optional<std::string> valorDe(const std::string& chave) {
    std::string valor(maiorRegistro + 1, '\0');
    const int n = lerChave(chave.c_str(), valor.data(), maiorRegistro + 1);
    if (n < 0) return std::nullopt;
    valor.resize(static_cast<std::size_t>(n < maiorRegistro + 1 ? n : maiorRegistro + 1));
    return valor;
}

// The record's key's value moved aside, never over another.
std::string guardarAParte() {
    for (int n = 0; n < 1000; ++n) {
        const std::string chave =
            std::string(chaveDoRegistro) + ".corrompido" + (n > 0 ? "." + std::to_string(n) : "");
        if (valorDe(chave)) continue;
        if (!copiarChave(chaveDoRegistro, chave.c_str())) return {};
        return chave;
    }
    return {};
}

struct Trava {
    bool tida = travarRegistro() != 0;
    ~Trava() {
        if (tida) soltarTrava();
    }
};

Situacao semArmazenamento() {
    return {std::nullopt, primeiroAvisoSemArmazenamento() ? avisoIndisponivel(motivoSemArmazenamento) : ""};
}

}  // namespace

Situacao registrarPartida(Partida partida) {
    if (!armazenamentoDisponivel()) return semArmazenamento();
    const Trava trava;
    if (!trava.tida) return {std::nullopt, avisoIndisponivel(motivoEmUso)};
    const std::optional<std::string> atual = valorDe(chaveDoRegistro);
    const Atualizacao a = atualizar(atual, partida);
    Situacao s;
    switch (a.acao) {
        case Atualizacao::Acao::deixarComoEsta: return {std::nullopt, avisoIndisponivel(motivoVersaoMaisNova)};
        case Atualizacao::Acao::guardarAParte: {
            const std::string chave = guardarAParte();
            if (chave.empty()) return {std::nullopt, avisoIndisponivel(motivoSemEspaco)};
            s.aviso = avisoGuardadoAParte(chave);
            break;
        }
        case Atualizacao::Acao::gravar: break;
    }
    if (!gravarChave(chaveDoRegistro, a.texto.c_str())) return {std::nullopt, avisoIndisponivel(motivoSemEspaco)};
    s.numeros = a.numeros;
    return s;
}

Situacao consultarRegistro() {
    if (!armazenamentoDisponivel()) return {std::nullopt, avisoIndisponivel(motivoSemArmazenamento)};
    Estatisticas e;
    const auto atual = valorDe(chaveDoRegistro);
    if (!atual) return {e, {}};
    switch (ler(*atual, e)) {
        case Leitura::lida: return {e, {}};
        case Leitura::versaoMaisNova: return {std::nullopt, avisoIndisponivel(motivoVersaoMaisNova)};
        case Leitura::ilegivel: break;
    }
    return {std::nullopt, avisoIndisponivel("registro ileg\xEDvel")};
}

std::string lugarDoRegistro() { return std::string("localStorage: ") + chaveDoRegistro; }

}  // namespace registro

// The record in the page: the browser's localStorage, key "forca:registro",
// holding the same text as the file elsewhere (its version line first). A
// game is added under navigator.locks ("forca-registro"), so two tabs of the
// page lose no game. Where localStorage is refused (some private windows),
// the game plays on without a record and says so once.

#include "record/Armazem.h"
#include "record/Estatisticas.h"

#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// Waits at most 5 s for the lock called `nome`; 1 once held (until
// soltarTrava), 0 when it was not had. A browser without the Locks API has
// one tab's worth of safety: the add goes on unlocked.
EM_ASYNC_JS(int, travarRegistro, (const char* nome), {
    if (Module['aoEsperar']) Module['aoEsperar']();
    if (!navigator.locks) return 1;
    const trava = UTF8ToString(nome);
    return await new Promise((tida) => {
        const opcoes = typeof AbortSignal.timeout === 'function' ? { signal: AbortSignal.timeout(5000) } : {};
        navigator.locks.request(trava, opcoes, () => new Promise((soltar) => {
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

// A key's value copied aside, never over another: the new key, or empty.
std::string guardarAParte(const std::string& chaveDoRegistro) {
    for (int n = 0; n < 1000; ++n) {
        const std::string chave = chaveDoRegistro + ".corrompido" + (n > 0 ? "." + std::to_string(n) : "");
        if (valorDe(chave)) continue;
        if (!copiarChave(chaveDoRegistro.c_str(), chave.c_str())) return {};
        return chave;
    }
    return {};
}

class ArmazemWeb final : public Armazem {
    std::string chave_;  // the key in localStorage
    std::string trava_;  // the name of its lock in navigator.locks
    bool tida_ = false;

public:
    explicit ArmazemWeb(std::string_view nome)
        : chave_("forca:" + std::string(nome)), trava_("forca-" + std::string(nome)) {}
    ~ArmazemWeb() override { soltar(); }

    // Adding a game says once that the page keeps no record; the menu's
    // reading says it each time.
    bool prepararLugar(bool criar, Falha& falha) override {
        if (armazenamentoDisponivel()) return true;
        falha.motivo = motivoSemArmazenamento;
        falha.calar = criar && !primeiroAvisoSemArmazenamento();
        return false;
    }
    bool travar(Falha& falha) override {
        tida_ = travarRegistro(trava_.c_str()) != 0;
        if (!tida_) falha.motivo = motivoEmUso;
        return tida_;
    }
    void soltar() override {
        if (tida_) soltarTrava();
        tida_ = false;
    }
    Achado ler(std::string& conteudo, Falha&) override {
        auto valor = valorDe(chave_);
        if (!valor) return Achado::nada;
        conteudo = std::move(*valor);
        return Achado::conteudo;
    }
    bool gravar(const std::string& texto, Falha& falha) override {
        if (gravarChave(chave_.c_str(), texto.c_str())) return true;
        falha.motivo = motivoSemEspaco;
        return false;
    }
    std::string guardarAParte(Falha& falha) override {
        std::string chave = registro::guardarAParte(chave_);
        if (chave.empty()) falha.motivo = motivoSemEspaco;
        return chave;
    }
    std::string lugar() override { return "localStorage: " + chave_; }

};

}  // namespace

std::unique_ptr<Armazem> criarArmazem(std::string_view nome) { return std::make_unique<ArmazemWeb>(nome); }

}  // namespace registro

// The guess line's editing: a long paste, then Ctrl-U or Ctrl-W, then Enter,
// read through the console's core with a platform that hands the bytes over
// at once. Each key costs the same whatever the line holds.

#include "console/NucleoConsole.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

namespace {

class PlataformaDeUmaVez : public console::Plataforma {
public:
    explicit PlataformaDeUmaVez(std::string bytes) : bytes_(std::move(bytes)) {}
    void escrever(std::string_view bytes) override { escrito_ += bytes.size(); }
    console::Evento esperar(std::string& destino, int, bool comEntrada) override {
        if (!comEntrada) return console::Evento::tempo;
        if (bytes_.empty()) return console::Evento::fim;
        destino += bytes_;
        bytes_.clear();
        return console::Evento::dados;
    }
    long long agoraNs() override { return 0; }
    console::TamanhoDaTela tamanho() override { return {80, 24}; }
    std::string definirTitulo(const std::string&) override { return {}; }

private:
    std::string bytes_;
    std::size_t escrito_ = 0;
};

void colarEApagar(benchmark::State& state, char apagar) {
    const std::string digitado = std::string(static_cast<std::size_t>(state.range(0)), 'a') + apagar + "o\r";
    for (auto _ : state) {
        PlataformaDeUmaVez plataforma(digitado);
        console::Capacidades capacidades;
        capacidades.sequencias = false;
        console::Nucleo nucleo(plataforma, capacidades);
        std::string linha;
        std::getline(std::cin, linha);
        benchmark::DoNotOptimize(linha);
    }
}

void BM_ColarECtrlU(benchmark::State& state) { colarEApagar(state, '\x15'); }
void BM_ColarECtrlW(benchmark::State& state) { colarEApagar(state, '\x17'); }

}  // namespace

BENCHMARK(BM_ColarECtrlU)->Arg(4096)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColarECtrlW)->Arg(4096)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Building a Dicionario from large lists, against reading the same files whole
// and counting their lines with std::count: the least any loader has to do, done
// the plain way. (The list counts its line ends eight bytes at a time, so it
// can come in under the baseline.)
//
// Run with repetitions interleaved, so that a change in the machine's load
// falls on both alike; bench/figuras.py pairs the two of each round:
//   build/bench/bench_listas --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true

#include "lists/Dicionario.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder with dicionario.txt of `linhas` upper-case words (4 to 12 letters,
// CR LF every tenth line) and a frases.txt of 100 phrases. With `temas`, a
// theme line (one of 12 themes) comes before every 50th line, and every
// fifth word starts with an accented letter (É in Windows-1252): the lines
// the reader has to look at one by one.
class PastaDeListas {
public:
    explicit PastaDeListas(long linhas, bool temas = false) {
        std::string modelo = (fs::temp_directory_path() / "forca-bench-XXXXXX").string();
        caminho_ = ::mkdtemp(modelo.data());
        std::uint32_t semente = 12345;
        auto proximo = [&semente] { return (semente = semente * 1664525u + 1013904223u) >> 8; };
        std::string texto;
        for (long i = 0; i < linhas; ++i) {
            if (temas && i % 50 == 0) texto += "# tema: Tema " + std::to_string(i / 50 % 12) + "\n";
            if (temas && i % 5 == 0) texto += '\xC9';
            const unsigned tamanho = 4 + proximo() % 9;
            for (unsigned j = 0; j < tamanho; ++j) texto += static_cast<char>('A' + proximo() % 26);
            texto += i % 10 == 9 ? "\r\n" : "\n";
        }
        std::ofstream(caminho_ / "dicionario.txt", std::ios::binary) << texto;
        texto.clear();
        for (int i = 0; i < 100; ++i) texto += "Quem espera sempre alcan\xE7" "a, mas quem vai atr\xE1s chega antes.\n";
        std::ofstream(caminho_ / "frases.txt", std::ios::binary) << texto;
        anterior_ = fs::current_path();
        fs::current_path(caminho_);
    }
    ~PastaDeListas() {
        std::error_code erro;
        fs::current_path(anterior_, erro);
        fs::remove_all(caminho_, erro);
    }
    PastaDeListas(const PastaDeListas&) = delete;
    PastaDeListas& operator=(const PastaDeListas&) = delete;

private:
    fs::path caminho_;
    fs::path anterior_;
};

// The baseline: both files read whole into memory, their lines counted.
std::size_t lerEContar(const char* nome) {
    std::ifstream arquivo(nome, std::ios::binary | std::ios::ate);
    std::string conteudo(static_cast<std::size_t>(arquivo.tellg()), '\0');
    arquivo.seekg(0);
    arquivo.read(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
    return static_cast<std::size_t>(std::count(conteudo.begin(), conteudo.end(), '\n'));
}

void BM_LerArquivosEContarLinhas(benchmark::State& state) {
    const PastaDeListas pasta(state.range(0), state.range(1) != 0);
    for (auto _ : state) {
        std::size_t linhas = lerEContar("dicionario.txt") + lerEContar("frases.txt");
        benchmark::DoNotOptimize(linhas);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ConstruirDicionario(benchmark::State& state) {
    const PastaDeListas pasta(state.range(0), state.range(1) != 0);
    for (auto _ : state) {
        Dicionario dicionario;
        benchmark::DoNotOptimize(dicionario);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Arguments: the lines, and whether the list has themes.
BENCHMARK(BM_LerArquivosEContarLinhas)
    ->Args({10000, 0})->Args({100000, 0})->Args({1000000, 0})->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConstruirDicionario)
    ->Args({10000, 0})->Args({100000, 0})->Args({1000000, 0})->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

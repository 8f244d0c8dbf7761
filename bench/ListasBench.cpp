// Building a Dicionario from large lists, against reading the same files whole
// and counting their lines with std::count: the least any loader has to do, done
// the plain way. (The list counts its line ends eight bytes at a time, so it
// can come in under the baseline.)
//
// Run with repetitions interleaved, so that a change in the machine's load
// falls on both alike; bench/figuras.py pairs the two of each round:
//   build/bench/bench_listas --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true

#include "lists/Dicionario.h"
#include "lists/Selecao.h"
#include "lists/Sorteio.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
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
    // With `quantosTemas`, the theme lines cycle through that many themes,
    // one every `aCada` lines; without `acentoNoInicio`, no word starts with
    // an accented letter (as few do in Portuguese).
    explicit PastaDeListas(long linhas, bool temas = false, long quantosTemas = 12, long aCada = 50,
                           bool acentoNoInicio = true) {
        std::string modelo = (fs::temp_directory_path() / "forca-bench-XXXXXX").string();
        caminho_ = ::mkdtemp(modelo.data());
        std::uint32_t semente = 12345;
        auto proximo = [&semente] { return (semente = semente * 1664525u + 1013904223u) >> 8; };
        std::string texto;
        for (long i = 0; i < linhas; ++i) {
            if (temas && i % aCada == 0) texto += "# tema: Tema " + std::to_string(i / aCada % quantosTemas) + "\n";
            if (temas && acentoNoInicio && i % 5 == 0) texto += '\xC9';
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

// The same for the word list alone.
void BM_LerListaEContarLinhas(benchmark::State& state) {
    const PastaDeListas pasta(state.range(0), true, state.range(1), 50, state.range(2) != 0);
    for (auto _ : state) {
        std::size_t linhas = lerEContar("dicionario.txt");
        benchmark::DoNotOptimize(linhas);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What the game does before its first board with --tema and --tamanho curta:
// the word list read, the choice checked against it, a word drawn.
void BM_SortearComTemaETamanho(benchmark::State& state) {
    const PastaDeListas pasta(state.range(0), true, state.range(1), 50, state.range(2) != 0);
    const Selecao selecao{std::string("tema 7"), Tamanho::curta};
    Sorteio sorteio(1);
    for (auto _ : state) {
        const Lista lista = lerLista("dicionario.txt", TipoDeLista::palavras);
        if (verificarSelecao(lista, selecao)) state.SkipWithError("the theme and length fit no word");
        std::optional<std::size_t> palavra = sortearEntrada(lista, selecao, sorteio);
        benchmark::DoNotOptimize(palavra);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each later game's draw: the list is read again for it (it may have been
// edited), then a word drawn.
void BM_SortearDeNovoComTemaETamanho(benchmark::State& state) {
    const PastaDeListas pasta(state.range(0), true, state.range(1), 50, state.range(2) != 0);
    const Selecao selecao{std::string("tema 7"), Tamanho::curta};
    Sorteio sorteio(1);
    for (auto _ : state) {
        const Lista lista = lerLista("dicionario.txt", TipoDeLista::palavras);
        std::optional<std::size_t> palavra = sortearEntrada(lista, selecao, sorteio);
        benchmark::DoNotOptimize(palavra);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A list of as many themes as given, each named once, with 5 words each:
// the themes found by their names as the list is read.
void BM_LerTemas(benchmark::State& state) {
    const PastaDeListas pasta(5 * state.range(0), true, state.range(0), 5);
    for (auto _ : state) {
        const Lista lista = lerLista("dicionario.txt", TipoDeLista::palavras);
        if (lista.temas().size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("themes lost");
        benchmark::DoNotOptimize(lista);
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

// Arguments: the lines, how many themes, and whether a fifth of the words
// start with an accented letter.
BENCHMARK(BM_LerListaEContarLinhas)->Args({1000000, 100, 0})->Args({1000000, 100, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortearComTemaETamanho)->Args({1000000, 100, 0})->Args({1000000, 100, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortearDeNovoComTemaETamanho)
    ->Args({1000000, 100, 0})->Args({1000000, 100, 1})->Unit(benchmark::kMillisecond);
// Argument: how many themes.
BENCHMARK(BM_LerTemas)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

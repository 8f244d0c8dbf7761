#ifndef FORCA_SORTEIO_H
#define FORCA_SORTEIO_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>

// Draws positions in a list: each of the list's entries is equally likely,
// however long the list is.
class Sorteio {
public:
    // The same seed gives the same draws (for tests).
    explicit Sorteio(std::uint64_t semente) : gerador_(semente) {}

    // A position from 0 to quantidade - 1; quantidade is at least 1.
    std::size_t indice(std::size_t quantidade) {
        return std::uniform_int_distribution<std::size_t>(0, quantidade - 1)(gerador_);
    }

    // The game's generator: seeded once, when it is first used, from the
    // system's source of randomness. Every draw of the run comes from it, so
    // two games started in the same second still draw apart.
    static Sorteio& doJogo() {
        static Sorteio sorteio = [] {
            std::random_device aleatorio;
            // The clock as well, in case the library's random_device is
            // deterministic (as some Windows runtimes' once were).
            const auto agora = static_cast<std::uint64_t>(
                std::chrono::high_resolution_clock::now().time_since_epoch().count());
            std::seed_seq sementes{aleatorio(), aleatorio(), aleatorio(), aleatorio(),
                                   static_cast<std::uint32_t>(agora), static_cast<std::uint32_t>(agora >> 32)};
            return Sorteio(sementes);
        }();
        return sorteio;
    }

private:
    explicit Sorteio(std::seed_seq& sementes) : gerador_(sementes) {}

    std::mt19937_64 gerador_;
};

#endif

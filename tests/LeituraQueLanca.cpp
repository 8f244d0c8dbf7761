// Loaded before the game (LD_PRELOAD) by the test of what main does with an
// exception that is not a std::exception: a read of standard input that
// brings an x (the key the test types at the pause) throws an int from
// inside the console layer.

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

extern "C" ssize_t read(int fd, void* dados, size_t tamanho) {
    using Read = ssize_t (*)(int, void*, size_t);
    static const Read original = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
    const ssize_t n = original(fd, dados, tamanho);
    if (fd == STDIN_FILENO && n > 0 && std::memchr(dados, 'x', static_cast<size_t>(n)) != nullptr) throw 42;
    return n;
}

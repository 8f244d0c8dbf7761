// Loaded before the game (LD_PRELOAD) by the test of what main does with an
// exception that is not a std::exception: a read of standard input in key
// mode (the pause, the menu) throws an int from inside the console layer.

#include <dlfcn.h>
#include <termios.h>
#include <unistd.h>

extern "C" ssize_t read(int fd, void* dados, size_t tamanho) {
    using Read = ssize_t (*)(int, void*, size_t);
    static const Read original = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "read"));
    termios modo{};
    if (fd == STDIN_FILENO && tcgetattr(fd, &modo) == 0 && !(modo.c_lflag & ICANON)) throw 42;
    return original(fd, dados, tamanho);
}

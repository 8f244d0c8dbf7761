#ifndef FORCA_RECORD_ARMAZEM_H
#define FORCA_RECORD_ARMAZEM_H

// Where a record file is kept: one thin store per platform (ArmazemPosix.cpp,
// ArmazemWindows.cpp, ArmazemWeb.cpp), chosen by CMake, that only makes the
// platform's calls. The sequence around them (find the place, lock, read,
// add, write beside, replace, move an unreadable file aside, say what
// happened) is written once, in Registro.cpp, and is the same for every
// record file the game keeps.

#include <memory>
#include <string>
#include <string_view>

namespace registro {

// Why a step failed, in the player's words (Windows-1252). `calar`: the
// store has said it before and it is not worth a notice again.
struct Falha {
    std::string motivo;
    bool calar = false;
};

class Armazem {
public:
    virtual ~Armazem() = default;

    // Finds the file's place (its folder, the page's storage) and, when
    // `criar`, makes it; false, with the reason, when there is none.
    virtual bool prepararLugar(bool criar, Falha& falha) = 0;

    // Takes the file's lock, waiting a short while for it; false, with the
    // reason, when it was not had. Held until soltar() or the end of the store.
    virtual bool travar(Falha& falha) = 0;
    virtual void soltar() = 0;

    // What is in the place: nothing yet, the file's bytes in `conteudo`,
    // something that is no regular file (never opened: read as unreadable),
    // or a failure.
    enum class Achado { nada, conteudo, naoRegular, erro };
    virtual Achado ler(std::string& conteudo, Falha& falha) = 0;

    // Writes `texto` beside the file and puts it in the file's place in one
    // step: a crash at any moment leaves the old file or the new one.
    virtual bool gravar(const std::string& texto, Falha& falha) = 0;

    // Moves the unreadable file aside, never over another: the name it was
    // given, for the player, or empty with the reason.
    virtual std::string guardarAParte(Falha& falha) = 0;

    // Where the file is, for the player (Windows-1252); empty when there is
    // no such place.
    virtual std::string lugar() = 0;
};

// The platform's store for the record file called `nome` ("registro": the
// file registro.txt under the lock registro.trava, or the page's key
// forca:registro under the lock forca-registro).
std::unique_ptr<Armazem> criarArmazem(std::string_view nome);

}  // namespace registro

#endif

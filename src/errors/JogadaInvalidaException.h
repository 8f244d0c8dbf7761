#ifndef FORCA_JOGADAINVALIDAEXCEPTION_H
#define FORCA_JOGADAINVALIDAEXCEPTION_H

#include <string>

// Raised for a guess that is neither a letter nor a word, or that was already
// played.
class JogadaInvalidaException {
public:
    explicit JogadaInvalidaException(std::string mensagem);
    virtual ~JogadaInvalidaException() = default;

    // Writes "\nErro: ", the message and a line end.
    void showMessage() const;

    std::string mensagem;
};

#endif

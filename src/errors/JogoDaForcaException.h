#ifndef FORCA_JOGODAFORCAEXCEPTION_H
#define FORCA_JOGODAFORCAEXCEPTION_H

#include <string>

// Raised when a list has no entry to draw.
class JogoDaForcaException {
public:
    explicit JogoDaForcaException(std::string mensagem);
    virtual ~JogoDaForcaException() = default;

    // Writes "\nErro: ", the message and a line end.
    void showMessage() const;

    std::string mensagem;
};

#endif

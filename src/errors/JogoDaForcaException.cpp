/*
 * Keeps why no entry could be drawn and prints it, flushed, to standard output.
 */
#include "errors/JogoDaForcaException.h"

#include <iostream>
#include <utility>

JogoDaForcaException::JogoDaForcaException(std::string mensagem) : mensagem(std::move(mensagem)) {}

void JogoDaForcaException::showMessage() const {
    std::cout << "\nErro: " << mensagem << std::endl;
}

/*
 * Keeps why a guess was refused and prints it, flushed, to standard output.
 */
#include "errors/JogadaInvalidaException.h"

#include <iostream>
#include <utility>

JogadaInvalidaException::JogadaInvalidaException(std::string mensagem) : mensagem(std::move(mensagem)) {}

void JogadaInvalidaException::showMessage() const {
    std::cout << "\nErro: " << mensagem << std::endl;
}

/*
 * Turns an errno value into a reason the player reads: a fixed Portuguese phrase for common file
 * errors, otherwise the C library's own text.
 */
#include "errors/MotivoDoSistema.h"

#include <cerrno>
#include <cstring>

std::string motivoDoSistema(int erro) {
    switch (erro) {
        case ENOENT: return "arquivo n\xE3o encontrado";
        case EACCES:
        case EPERM: return "sem permiss\xE3o";
        case EISDIR: return "\xE9 uma pasta";
        case ENOTDIR: return "parte do caminho n\xE3o \xE9 uma pasta";
#ifdef ELOOP
        case ELOOP: return "links simb\xF3licos demais";
#endif
        case ENAMETOOLONG: return "nome longo demais";
        case ENOSPC: return "disco cheio";
#ifdef EDQUOT
        case EDQUOT: return "cota de disco esgotada";
#endif
        case EROFS: return "disco somente para leitura";
        case EIO: return "erro de leitura ou escrita no disco";
        default: break;
    }
    const char* texto = std::strerror(erro);
    return texto != nullptr ? texto : "erro " + std::to_string(erro);
}

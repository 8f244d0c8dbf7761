// The shipped word list, read through the game's own reader.

#include "TamanhosDosTemas.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ListaEnviada, TemasComPalavrasBastantesSemRepeticao) {
    const std::filesystem::path arquivo = std::filesystem::path(FORCA_DADOS) / "dicionario.txt";
    ASSERT_TRUE(std::filesystem::exists(arquivo)) << arquivo;
    const Lista lista = lerLista(arquivo.c_str(), TipoDeLista::palavras);
    for (const std::string& falta : faltasDaLista(lista)) ADD_FAILURE() << falta;
}

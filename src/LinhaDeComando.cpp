/*
 * Turns the program's arguments into one LinhaDeComando and writes the help and version texts.
 * lerLinhaDeComando takes the arguments in order and accepts only long options from the opcoes
 * table. An option's value comes after "=" or from the next argument. Help, version and the first
 * error return at once. Once all arguments are read, the options that cannot go together are
 * checked, and each error reaches the caller as Acao::erro with a message starting with "forca: ".
 */
#include "LinhaDeComando.h"

#include "game/CodigoDoDesafio.h"

#include <string_view>

// The string is split before "es" because a hex escape would otherwise take the following 'e' as
// one more hex digit.
const char* const dicaDeAjuda = "Tente 'forca --help' para mais informa\xE7\xF5" "es.\n";

namespace {

// temArgumento decides where the value comes from: from "=" or the next argument when true, and
// "=" is rejected when false.
struct OpcaoLonga {
    std::string_view nome;
    bool temArgumento;
};

// Names must match in full, so no shortened form is accepted, and each name appears once.
constexpr OpcaoLonga opcoes[] = {
    {"help", false},         {"version", false},          {"sem-abertura", false}, {"palavras", true},
    {"frases", true},        {"tema", true},              {"temas", false},        {"tamanho", true},
    {"estatisticas", false}, {"sem-estatisticas", false},
    {"desafio", false},      {"palavra-do-dia", false},    {"dia", true},           {"codigo", true},
};

// Two options that do not go together, always told in the same form.
LinhaDeComando naoSeCombinam(const std::string& uma, const std::string& outra) {
    LinhaDeComando linha;
    linha.acao = LinhaDeComando::Acao::erro;
    linha.erro = "forca: " + uma + " n\xE3o se combina com " + outra;
    return linha;
}

LinhaDeComando comErro(std::string mensagem) {
    LinhaDeComando linha;
    linha.acao = LinhaDeComando::Acao::erro;
    linha.erro = "forca: " + std::move(mensagem);
    return linha;
}

}  // namespace

LinhaDeComando lerLinhaDeComando(const std::vector<std::string>& argumentos) {
    LinhaDeComando linha;
    // --estatisticas shows the record and plays no game: it takes no other option.
    bool estatisticas = false;
    // Holds the first option seen other than help, version and estatisticas, so that
    // --estatisticas can name it in its error.
    std::string outraOpcao;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& arg = argumentos[i];
        // The game takes no plain arguments, so anything after "--" is an error; a "--" at the
        // very end is accepted and ends the reading.
        if (arg == "--") {
            if (i + 1 < argumentos.size()) return comErro("argumento inesperado '" + argumentos[i + 1] + "'");
            break;
        }
        // Returns before any later argument is looked at, so "-h --bogus" shows the help; an error
        // in an earlier argument has already returned.
        if (arg == "-h") {
            linha.acao = LinhaDeComando::Acao::ajuda;
            return linha;
        }
        if (arg.size() < 2 || arg[0] != '-') return comErro("argumento inesperado '" + arg + "'");
        // A short option other than -h is rejected with the text after the dash, as in "-abc"
        // giving 'abc'.
        if (arg[1] != '-') return comErro("op\xE7\xE3o inv\xE1lida -- '" + arg.substr(1) + "'");

        // A long option, "--nome" or "--nome=valor".
        const std::size_t igual = arg.find('=');
        // For "--tema=animais", igual is 6 and nome is substr(2, 4), "tema"; with no "=", npos
        // takes the rest of the argument.
        const std::string nome = arg.substr(2, igual == std::string::npos ? std::string::npos : igual - 2);
        const OpcaoLonga* opcao = nullptr;
        for (const OpcaoLonga& o : opcoes) {
            if (o.nome == nome) opcao = &o;
        }
        if (opcao == nullptr) return comErro("op\xE7\xE3o n\xE3o reconhecida '--" + nome + "'");

        std::optional<std::string> valor;
        // "--tema=" gives an empty value, and a value taken from the next argument is used as it
        // stands, even when it starts with "--".
        if (igual != std::string::npos) {
            if (!opcao->temArgumento) return comErro("a op\xE7\xE3o '--" + nome + "' n\xE3o aceita argumento");
            valor = arg.substr(igual + 1);
        } else if (opcao->temArgumento) {
            if (i + 1 == argumentos.size()) return comErro("a op\xE7\xE3o '--" + nome + "' requer um argumento");
            valor = argumentos[++i];
        }

        if (nome == "help") {
            linha.acao = LinhaDeComando::Acao::ajuda;
            return linha;
        }
        if (nome == "version") {
            linha.acao = LinhaDeComando::Acao::versao;
            return linha;
        }
        if (nome == "estatisticas") {
            estatisticas = true;
            continue;
        }
        // Repeated options overwrite earlier values; only the first option name is kept here.
        if (outraOpcao.empty()) outraOpcao = nome;
        if (nome == "sem-estatisticas") linha.semEstatisticas = true;
        if (nome == "sem-abertura") linha.semAbertura = true;
        if (nome == "palavras") linha.palavras = valor;
        if (nome == "frases") linha.frases = valor;
        if (nome == "tema") linha.tema = valor;
        if (nome == "temas") linha.acao = LinhaDeComando::Acao::temas;
        if (nome == "tamanho") {
            // valor is always set here, because "tamanho" has temArgumento true.
            linha.tamanho = lerTamanho(*valor);
            if (!linha.tamanho) return comErro("tamanho inv\xE1lido '" + *valor + "' (curta, media ou longa)");
        }
        if (nome == "desafio") linha.desafio = true;
        if (nome == "palavra-do-dia") linha.palavraDoDia = true;
        if (nome == "dia") {
            const dia::DataLida lida = dia::lerData(*valor);
            if (!lida.data) return comErro("--dia: " + lida.erro);
            // --dia also turns on palavraDoDia, so the checks below treat it as the day's word and
            // name it as "--dia".
            linha.dia = lida.data;
            linha.palavraDoDia = true;
        }
        if (nome == "codigo") {
            // The link text goes through codigoDoLink before decoding; a non-empty erro means the
            // code was rejected.
            desafio::DesafioLido lido = desafio::decodificar(desafio::codigoDoLink(*valor));
            if (!lido.erro.empty()) return comErro("--codigo: " + lido.erro);
            linha.desafioDoLink = std::move(lido.palavraSecreta);
        }
    }
    // Only the first option in this chain is reported; --palavras is allowed, since --temas reads
    // that list.
    if (linha.acao == LinhaDeComando::Acao::temas) {
        // --temas only reads the word list: an option of the game has nothing to do.
        const char* const deJogo = linha.semAbertura       ? "--sem-abertura"
                                   : linha.frases          ? "--frases"
                                   : linha.tema            ? "--tema"
                                   : linha.tamanho         ? "--tamanho"
                                   : linha.semEstatisticas ? "--sem-estatisticas"
                                   : linha.desafio         ? "--desafio"
                                   : linha.palavraDoDia    ? "--palavra-do-dia"
                                   : linha.desafioDoLink   ? "--codigo"
                                                           : nullptr;
        if (deJogo != nullptr) return naoSeCombinam("--temas", deJogo);
    }
    // This runs after the --temas check, so "--temas --estatisticas" fails here with
    // "--estatisticas não se combina com --temas", because outraOpcao is "temas".
    if (estatisticas) {
        if (!outraOpcao.empty())
            return naoSeCombinam("--estatisticas", "--" + outraOpcao);
        linha.acao = LinhaDeComando::Acao::estatisticas;
    }
    // The day's word is everyone's same word: no other choice of word goes with it.
    // --dia is named when it was the one given.
    const std::string doDia = linha.dia ? "--dia" : "--palavra-do-dia";
    // When both are given, --tema is named instead of --tamanho.
    if (linha.palavraDoDia && (linha.tema || linha.tamanho)) return naoSeCombinam(doDia, linha.tema ? "--tema" : "--tamanho");
    if (linha.palavraDoDia && linha.desafio) return naoSeCombinam(doDia, "--desafio");
    if (linha.palavraDoDia && linha.desafioDoLink) return naoSeCombinam(doDia, "--codigo");
    return linha;
}

// What a player needs first, in one 80 x 24 window (22 rows of at most 80
// columns); the manual has the rest, and says how to read it without
// installing the game.
std::string textoDeAjuda() {
    // The preprocessor picks the closing lines, so each platform's text must still end in a
    // semicolon, and the same hex-escape split is used as above.
    return "Uso: forca [OP\xC7\xC3O]...\n"
           "Jogo da forca no terminal: adivinhe a palavra secreta antes de sete erros.\n"
           "Cada resposta \xE9 uma letra ou a palavra inteira, e Enter; Ctrl-D sai.\n"
           "\n"
           "      --sem-abertura      come\xE7" "a no primeiro jogo, sem a abertura\n"
           "      --palavras ARQUIVO  sorteia as palavras de ARQUIVO (uma por linha)\n"
           "      --frases ARQUIVO    sorteia a frase de despedida de ARQUIVO\n"
           "      --tema NOME         s\xF3 palavras do tema NOME (veja --temas)\n"
           "      --tamanho TAMANHO   curta (1 a 5 letras), media (6 a 8) ou longa (9 ou +)\n"
           "      --temas             mostra os temas da lista de palavras e sai\n"
           "      --estatisticas      mostra o registro das partidas e sai\n"
           "      --sem-estatisticas  joga sem ler nem gravar o registro\n"
           "      --desafio           um jogador digita a palavra secreta; o outro adivinha\n"
           "      --palavra-do-dia    um jogo com a palavra do dia, para compartilhar\n"
           "      --dia AAAA-MM-DD    a palavra do dia dessa data\n"
           "      --codigo CODIGO     joga a palavra de um link de desafio da p\xE1gina\n"
           "  -h, --help              mostra esta ajuda e sai\n"
           "      --version           mostra a vers\xE3o e sai\n"
           "\n"
#if defined(_WIN32)
           "Tudo sobre as op\xE7\xF5" "es, as listas e o registro: LEIA-ME.txt, ao lado\n"
           "de forca.exe.\n";
#else
           "Tudo sobre as op\xE7\xF5" "es, as listas e o registro est\xE1 no manual:\n"
           "  man forca             com o jogo instalado\n"
           "  man ./build/forca.6   na pasta do projeto, depois de construir o jogo\n";
#endif
}

// The std::string on the left lets + join FORCA_VERSAO and the newline to it.
std::string textoDeVersao() { return std::string("forca ") + FORCA_VERSAO + "\n"; }

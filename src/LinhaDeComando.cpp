#include "LinhaDeComando.h"

#include "game/CodigoDoDesafio.h"

#include <string_view>

const char* const dicaDeAjuda = "Tente 'forca --help' para mais informa\xE7\xF5" "es.\n";

namespace {

struct OpcaoLonga {
    std::string_view nome;
    bool temArgumento;
};

constexpr OpcaoLonga opcoes[] = {
    {"help", false},         {"version", false},          {"sem-abertura", false}, {"palavras", true},
    {"frases", true},        {"tema", true},              {"temas", false},        {"tamanho", true},
    {"estatisticas", false}, {"sem-estatisticas", false},
    {"desafio", false},      {"palavra-do-dia", false},    {"dia", true},           {"codigo", true},
};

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
    std::string outraOpcao;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& arg = argumentos[i];
        if (arg == "--") {
            if (i + 1 < argumentos.size()) return comErro("argumento inesperado '" + argumentos[i + 1] + "'");
            break;
        }
        if (arg == "-h") {
            linha.acao = LinhaDeComando::Acao::ajuda;
            return linha;
        }
        if (arg.size() < 2 || arg[0] != '-') return comErro("argumento inesperado '" + arg + "'");
        if (arg[1] != '-') return comErro("op\xE7\xE3o inv\xE1lida -- '" + arg.substr(1) + "'");

        // A long option, "--nome" or "--nome=valor".
        const std::size_t igual = arg.find('=');
        const std::string nome = arg.substr(2, igual == std::string::npos ? std::string::npos : igual - 2);
        const OpcaoLonga* opcao = nullptr;
        for (const OpcaoLonga& o : opcoes) {
            if (o.nome == nome) opcao = &o;
        }
        if (opcao == nullptr) return comErro("op\xE7\xE3o n\xE3o reconhecida '--" + nome + "'");

        std::optional<std::string> valor;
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
        if (outraOpcao.empty()) outraOpcao = nome;
        if (nome == "sem-estatisticas") linha.semEstatisticas = true;
        if (nome == "sem-abertura") linha.semAbertura = true;
        if (nome == "palavras") linha.palavras = valor;
        if (nome == "frases") linha.frases = valor;
        if (nome == "tema") linha.tema = valor;
        if (nome == "temas") linha.acao = LinhaDeComando::Acao::temas;
        if (nome == "tamanho") {
            linha.tamanho = lerTamanho(*valor);
            if (!linha.tamanho) return comErro("tamanho inv\xE1lido '" + *valor + "' (curta, media ou longa)");
        }
        if (nome == "desafio") linha.desafio = true;
        if (nome == "palavra-do-dia") linha.palavraDoDia = true;
        if (nome == "dia") {
            const dia::DataLida lida = dia::lerData(*valor);
            if (!lida.data) return comErro("--dia: " + lida.erro);
            linha.dia = lida.data;
            linha.palavraDoDia = true;
        }
        if (nome == "codigo") {
            desafio::DesafioLido lido = desafio::decodificar(*valor);
            if (!lido.erro.empty()) return comErro("--codigo: " + lido.erro);
            linha.desafioDoLink = std::move(lido.palavraSecreta);
        }
    }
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
        if (deJogo != nullptr) return comErro(std::string("--temas n\xE3o se combina com ") + deJogo);
    }
    if (estatisticas) {
        if (!outraOpcao.empty())
            return comErro("a op\xE7\xE3o '--estatisticas' n\xE3o se combina com '--" + outraOpcao + "'");
        linha.acao = LinhaDeComando::Acao::estatisticas;
    }
    // The day's word is everyone's same word: no other choice of word goes with it.
    if (linha.palavraDoDia && (linha.tema || linha.tamanho))
        return comErro(std::string("--palavra-do-dia n\xE3o se combina com ") + (linha.tema ? "--tema" : "--tamanho"));
    if (linha.palavraDoDia && linha.desafio)
        return comErro("as op\xE7\xF5" "es '--palavra-do-dia' e '--desafio' n\xE3o podem ser usadas juntas");
    if (linha.palavraDoDia && linha.desafioDoLink)
        return comErro("as op\xE7\xF5" "es '--palavra-do-dia' e '--codigo' n\xE3o podem ser usadas juntas");
    return linha;
}

std::string textoDeAjuda() {
    return "Uso: forca [OP\xC7\xC3O]...\n"
           "Jogo da forca no terminal: adivinhe a palavra secreta antes de sete erros.\n"
           "Cada resposta \xE9 uma linha: uma letra (mai\xFAsculas valem; uma letra\n"
           "acentuada ou \xE7 vale pela letra sem acento) ou a palavra inteira, que,\n"
           "certa, ganha na hora e, errada, custa um erro. Qualquer tecla pula a\n"
           "abertura; no fim de cada jogo, as setas e Enter, ou S e N, escolhem se\n"
           "joga de novo.\n"
           "\n"
           "      --sem-abertura      come\xE7" "a no primeiro jogo, sem a abertura\n"
           "      --palavras ARQUIVO  sorteia as palavras de ARQUIVO (uma por linha;\n"
           "                          um tubo, como <(comando), \xE9 lido uma vez)\n"
           "      --frases ARQUIVO    sorteia a frase de despedida de ARQUIVO\n"
           "      --tema NOME         sorteia s\xF3 palavras do tema NOME (mai\xFAsculas e\n"
           "                          acentos \xE0 vontade: --tema profissoes)\n"
           "      --tamanho TAMANHO   sorteia s\xF3 palavras curtas (curta: 1 a 5 letras),\n"
           "                          m\xE9" "dias (media: 6 a 8) ou longas (longa: 9 ou mais)\n"
           "      --temas             mostra os temas da lista de palavras, com quantas\n"
           "                          palavras cada um tem, e sai\n"
           "      --estatisticas      mostra o registro das partidas e sai\n"
           "      --sem-estatisticas  joga sem ler nem gravar o registro\n"
           "      --desafio           um jogador digita a palavra secreta (sem que ela\n"
           "                          apare\xE7" "a) e uma dica; o outro adivinha\n"
           "      --palavra-do-dia    um jogo com a palavra do dia, a mesma para todos\n"
           "                          com a mesma lista, e um texto para compartilhar\n"
           "      --dia AAAA-MM-DD    a palavra do dia dessa data (implica\n"
           "                          --palavra-do-dia)\n"
           "      --codigo CODIGO     joga primeiro a palavra de um link de desafio da\n"
           "                          p\xE1gina (CODIGO \xE9 o que vem depois do #)\n"
           "  -h, --help              mostra esta ajuda e sai\n"
           "      --version           mostra a vers\xE3o e sai\n"
           "\n"
           "Combina\xE7\xF5" "es:\n"
           "  --sem-abertura, --palavras, --frases, --tema, --tamanho,\n"
           "  --sem-estatisticas      todas juntas\n"
           "  --temas                 s\xF3 com --palavras\n"
           "  --estatisticas          sozinha\n"
           "  --desafio, --codigo     com --sem-abertura, --frases e entre si\n"
           "  --palavra-do-dia, --dia com --sem-abertura, --palavras e --frases\n"
           "  --help, --version       respondem na hora, sem olhar o que vem depois\n"
           "\n"
           "Sem --palavras, dicionario.txt \xE9 procurado na pasta atual e depois na\n"
           "pasta de dados instalada com o jogo; frases.txt, do mesmo modo. Linhas\n"
           "em branco n\xE3o contam. Na lista de palavras, a linha \"# tema: NOME\"\n"
           "come\xE7" "a o tema das palavras seguintes, \"# tema:\" sem nome o termina,\n"
           "outra linha que come\xE7" "a com # \xE9 coment\xE1rio, e uma linha sem letra\n"
           "(s\xF3 n\xFAmeros ou s\xEDmbolos) n\xE3o \xE9 palavra.\n"
           "\n"
           "Cada partida que chega ao fim conta no registro: partidas, vit\xF3rias,\n"
           "a sequ\xEAncia de vit\xF3rias, o recorde e os erros de cada vit\xF3ria. Ele\n"
#if defined(_WIN32)
           "fica em %LOCALAPPDATA%\\forca\\registro.txt;"
#elif defined(__APPLE__)
           "fica em ~/Library/Application Support/forca/registro.txt;"
#else
           "fica em $XDG_STATE_HOME/forca/registro.txt (sem XDG_STATE_HOME,\n"
           "~/.local/state/forca/registro.txt);"
#endif
           " apague o arquivo para recome\xE7" "ar.\n"
           "\n"
           "Exemplos:\n"
           "  forca --desafio          escolha uma palavra para um amigo adivinhar\n"
           "  forca --palavra-do-dia   jogue a palavra de hoje\n"
           "  forca --dia 2025-03-01   jogue a palavra de 1\xBA de mar\xE7o de 2025\n"
           "\n"
           "Veja man forca.\n";
}

std::string textoDeVersao() { return std::string("forca ") + FORCA_VERSAO + "\n"; }

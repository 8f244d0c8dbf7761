#!/usr/bin/env python3
"""The shipped word list's themes.

    python3 tests/temas.py [LISTA]
        Checks the themes of the word list (data/dicionario.txt by default):
        at least 12 themes, each of at least 40 words; at least 2,000 words,
        at least 30 % of them with an accent or a cedilla; every word under a
        theme; no word twice, whatever its case; no two words that play as
        the same puzzle (the same letters once accents are folded, as AVÔ and
        AVÓ); in each theme at least 5 words of each length the game offers
        (curta 1 to 5 letters, média 6 to 8, longa 9 or more), a word and its
        feminine or plural counting once; no catch-all theme; the file in
        Windows-1252, as the game's lists are shipped. Prints each broken
        rule and fails if there is any, else the themes and their sizes, and
        each length of a theme with fewer than 10 words, to be filled where
        the language allows.

    python3 tests/temas.py --jogo FORCA [LISTA]
        The same, and the themes and their sizes must be what the built game
        FORCA reads in the list (its --temas), so that these rules judge the
        list as the game reads it.

    python3 tests/temas.py --ortografia LISTA
        Prints, one a line in UTF-8, what hunspell must know of the list:
        every word in lower case, but the words of a theme of proper names
        (Países) as such names are written, each part capitalised; and every
        word of each theme's name as it is written. Comment lines are no
        words. tests/ortografia.sh reads it.

The list is read as the game reads it: a line ends at LF, without the CR of a
CR LF; a line of nothing but blanks and tabs is no word; a line whose first
non-blank character is '#' is no word: "# Tema: NOME" (the word tema in any
case) starts the theme NOME for the words after it, up to the next such line,
an empty NOME ends the theme, and any other '#' line is a comment. Themes whose
names are equal after folding case and accents are one theme.
"""
import re
import sys
import unicodedata

MINIMO_DE_TEMAS = 12
MINIMO_POR_TEMA = 40
MINIMO_DE_PALAVRAS = 2000
MINIMO_COM_ACENTO = 0.30
# Words of each length a theme must have, and the number it should have.
MINIMO_POR_TAMANHO = 5
DESEJADO_POR_TAMANHO = 10
# The lengths of --tamanho: the largest number of letters of each.
TAMANHOS = (("curta", 5), ("m\u00e9dia", 8), ("longa", None))
# Names that say "anything else" rather than a theme a player can guess from.
TEMAS_SEM_ASSUNTO = {"diversos", "outros", "outras", "geral", "gerais", "variados",
                     "variedades", "miscelanea", "misturados", "coisas", "palavras"}
# Themes of proper names: their words are checked as names are written.
TEMAS_DE_NOMES = {"paises"}

LINHA_DE_TEMA = re.compile(r"[ \t]*#[ \t]*tema[ \t]*:(.*)", re.IGNORECASE | re.DOTALL)
ACENTOS = set("ÁÀÂÃÉÊÍÓÔÕÚÜÇáàâãéêíóôõúüç")


def dobrar(texto):
    """Case and accents folded: how theme names are compared."""
    sem_acento = unicodedata.normalize("NFD", texto)
    return "".join(c for c in sem_acento if not unicodedata.combining(c)).casefold()


def letras(palavra):
    """The letters a guess reveals, accents folded: what the player sees of the
    word once it is solved, whatever accents it had. The hyphens and blanks of
    a word are shown from the start and count for nothing."""
    return "".join(c for c in dobrar(palavra).upper() if "A" <= c <= "Z")


def tamanho(palavra):
    """The length of --tamanho the word is drawn for, as the game counts it."""
    quantas = len(letras(palavra))
    for nome, ate in TAMANHOS:
        if ate is None or quantas <= ate:
            return nome


# Endings of a feminine or a plural after the letters of the word it is made
# from: FILHA of FILHO, IRMÃ of IRMÃO, LEITOA of LEITÃO, PROFESSORA of
# PROFESSOR, ATRIZ of ATOR, PAIS of PAI. A pair of words of other meanings
# that happen to end so (CESTO and CESTA, PORTA and PORTÃO) counts once too:
# the count errs low.
FLEXOES = (("A", "O"), ("A", "AO"), ("OA", "AO"), ("ORA", "OR"), ("TRIZ", "TOR"), ("S", ""), ("ES", ""))


def puzzles_por_tamanho(palavras):
    """{length: puzzles} of one theme's words, a word and its feminine or
    plural in the theme counting once, at the length of the word it is made
    from."""
    formas = {letras(palavra): palavra for palavra in palavras}
    contagem = {nome: 0 for nome, _ in TAMANHOS}
    for forma, palavra in formas.items():
        if not any(forma.endswith(fim) and len(forma) > len(fim)
                   and forma[: len(forma) - len(fim)] + base in formas for fim, base in FLEXOES):
            contagem[tamanho(palavra)] += 1
    return contagem


def ler(texto):
    """The list's entries in order: (kind, text, line number), kind being
    'tema' (text: the name, empty to end the theme) or 'palavra'."""
    if "\x1a" in texto:  # Ctrl-Z ends a list, as the game's runtime reads it
        texto = texto[: texto.index("\x1a")]
    linhas = texto.split("\n")
    if linhas and linhas[-1] == "":
        linhas.pop()
    entradas = []
    for numero, linha in enumerate(linhas, 1):
        if linha.endswith("\r"):
            linha = linha[:-1]
        if linha.strip(" \t") == "":
            continue
        if linha.lstrip(" \t").startswith("#"):
            tema = LINHA_DE_TEMA.fullmatch(linha)
            if tema:
                entradas.append(("tema", tema.group(1).strip(" \t\r"), numero))
            continue
        entradas.append(("palavra", linha, numero))
    return entradas


def temas_e_palavras(entradas):
    """(theme shown or None, word, line number) for every word, and the themes
    as {folded name: name shown} in order of first appearance."""
    temas = {}
    atual = None
    palavras = []
    for tipo, texto, numero in entradas:
        if tipo == "tema":
            atual = temas.setdefault(dobrar(texto), texto) if texto else None
        else:
            palavras.append((atual, texto, numero))
    return palavras, temas


def ortografia(texto):
    palavras, temas = temas_e_palavras(ler(texto))
    for nome in temas.values():
        print("\n".join(nome.split()))
    for tema, palavra, _ in palavras:
        if tema is not None and dobrar(tema) in TEMAS_DE_NOMES:
            print(palavra.title())
        else:
            print(palavra.lower())


def verificar(dados):
    falhas = []
    try:
        texto = dados.decode("utf-8")
        if not texto.isascii():
            falhas.append("the list is UTF-8; the shipped lists are Windows-1252")
    except UnicodeDecodeError:
        texto = dados.decode("cp1252", errors="replace")
    palavras, temas = temas_e_palavras(ler(texto))

    for tema, palavra, numero in palavras:
        if tema is None:
            falhas.append("line %d: %s is under no theme" % (numero, palavra))
    tamanhos = {}
    for tema, _, _ in palavras:
        if tema is not None:
            tamanhos[tema] = tamanhos.get(tema, 0) + 1
    com_palavras = [nome for nome in temas.values() if tamanhos.get(nome)]
    if len(com_palavras) < MINIMO_DE_TEMAS:
        falhas.append("%d themes with words, fewer than %d" % (len(com_palavras), MINIMO_DE_TEMAS))
    for nome in temas.values():
        if tamanhos.get(nome, 0) < MINIMO_POR_TEMA:
            falhas.append("theme %s: %d words, fewer than %d" % (nome, tamanhos.get(nome, 0), MINIMO_POR_TEMA))
        if dobrar(nome) in TEMAS_SEM_ASSUNTO:
            falhas.append("theme %s: a catch-all, no theme" % nome)
    if len(palavras) < MINIMO_DE_PALAVRAS:
        falhas.append("%d words, fewer than %d" % (len(palavras), MINIMO_DE_PALAVRAS))
    acentuadas = sum(1 for _, palavra, _ in palavras if ACENTOS & set(palavra))
    parte = acentuadas / len(palavras) if palavras else 0
    if parte < MINIMO_COM_ACENTO:
        falhas.append("%d words of %d with an accent or \u00e7 (%.1f %%), fewer than %d %%"
                      % (acentuadas, len(palavras), 100 * parte, 100 * MINIMO_COM_ACENTO))
    primeira = {}
    puzzle = {}
    for _, palavra, numero in palavras:
        chave = palavra.casefold()
        if chave in primeira:
            falhas.append("line %d: %s again (first on line %d)" % (numero, palavra, primeira[chave]))
            continue
        primeira[chave] = numero
        dobrada = letras(palavra)
        if dobrada in puzzle:
            outra, linha = puzzle[dobrada]
            falhas.append("line %d: %s plays as %s (line %d), the same letters %s"
                          % (numero, palavra, outra, linha, dobrada))
        else:
            puzzle[dobrada] = (palavra, numero)
    poucas = []
    for nome in temas.values():
        contagem = puzzles_por_tamanho([p for t, p, _ in palavras if t == nome])
        for comprimento, quantas in contagem.items():
            if quantas < MINIMO_POR_TAMANHO:
                falhas.append("theme %s: %d words %s, fewer than %d"
                              % (nome, quantas, comprimento, MINIMO_POR_TAMANHO))
            elif quantas < DESEJADO_POR_TAMANHO:
                poucas.append("%s: %d words %s" % (nome, quantas, comprimento))
    return falhas, tamanhos, len(palavras), acentuadas, poucas


def diferencas_do_jogo(jogo, lista, tamanhos):
    """Where the themes the game reads in the list differ from these."""
    import subprocess
    saida = subprocess.run([jogo, "--temas", "--palavras", lista], capture_output=True, env={"LANG": "C.UTF-8"})
    if saida.returncode != 0:
        return ["%s --temas failed (%d): %s" % (jogo, saida.returncode, saida.stderr.decode(errors="replace"))]
    do_jogo = []
    for linha in saida.stdout.decode("utf-8", errors="replace").splitlines():
        nome, _, quantas = linha.rpartition(": ")
        do_jogo.append((nome, int(quantas) if quantas.isdigit() else -1))
    aqui = list(tamanhos.items())
    if do_jogo == aqui:
        return []
    return ["the game reads other themes: %s, not %s" % (do_jogo, aqui)]


def main(argumentos):
    sys.stdout.reconfigure(encoding="utf-8")
    if argumentos[:1] == ["--ortografia"] and len(argumentos) == 2:
        with open(argumentos[1], "rb") as arquivo:
            ortografia(arquivo.read().decode("cp1252", errors="replace"))
        return 0
    jogo = None
    if argumentos[:1] == ["--jogo"] and len(argumentos) >= 2:
        jogo, argumentos = argumentos[1], argumentos[2:]
    if len(argumentos) > 1 or argumentos[:1] and argumentos[0].startswith("-"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    lista = argumentos[0] if argumentos else "data/dicionario.txt"
    with open(lista, "rb") as arquivo:
        falhas, tamanhos, total, acentuadas, poucas = verificar(arquivo.read())
    if jogo is not None:
        falhas += diferencas_do_jogo(jogo, lista, tamanhos)
    for falha in falhas:
        print("%s: %s" % (lista, falha))
    if falhas:
        return 1
    print("temas: %s: %d themes, %d words, %d (%.1f %%) with an accent or \u00e7"
          % (lista, len(tamanhos), total, acentuadas, 100 * acentuadas / total))
    for nome, quantas in tamanhos.items():
        print("  %s: %d" % (nome, quantas))
    if poucas:
        print("under %d words of a length (a word and its feminine or plural counting once):"
              % DESEJADO_POR_TAMANHO)
        for pouca in poucas:
            print("  " + pouca)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

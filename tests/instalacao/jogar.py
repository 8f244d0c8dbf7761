#!/usr/bin/env python3
"""Plays one game of an installed forca to its end, in a pseudo-terminal.

    python3 tests/instalacao/jogar.py /usr/games/forca /usr/share/games/forca

Starts `forca --sem-abertura` from a new empty folder, so only the installed
lists can be found; guesses a to z until the game is won or lost, checks that
the word is one of the installed list's, leaves through "Não" and checks that
the farewell phrase is one of the installed ones and that the exit status is 0.
"""
import os
import pty
import re
import select
import sys
import tempfile
import time

programa, dados = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
saida = b""  # everything the program wrote
cursor = 0   # where the last text waited for ended


def falhar(mensagem):
    print("FAIL:", mensagem)
    print("--- the output:")
    print(saida.decode("utf-8", "replace")[-3000:])
    sys.exit(1)


def ler(fd, segundos):
    """Adds what the program writes within `segundos` (at most) to `saida`."""
    global saida
    pronto, _, _ = select.select([fd], [], [], max(segundos, 0))
    if pronto:
        try:
            bloco = os.read(fd, 65536)
        except OSError:
            bloco = b""
        if not bloco:
            falhar("the program ended early")
        saida += bloco


def esperar(fd, *textos, segundos=10):
    """Waits for the first of `textos` after the cursor; returns the screen
    text up to it and which one came."""
    global cursor
    limite = time.monotonic() + segundos
    while True:
        trecho = saida[cursor:].decode("utf-8", "replace")
        achados = [(trecho.find(t), t) for t in textos if t in trecho]
        if achados:
            posicao, texto = min(achados)
            antes = trecho[: posicao + len(texto)]
            cursor += len(antes.encode("utf-8", "replace"))
            return antes, texto
        if time.monotonic() > limite:
            falhar("never shown: " + " or ".join(textos))
        ler(fd, limite - time.monotonic())


def ler_lista(nome):
    with open(os.path.join(dados, nome), "rb") as arquivo:
        texto = arquivo.read()
    linhas = texto.replace(b"\r\n", b"\n").split(b"\n")
    return {linha.decode("cp1252") for linha in linhas if linha}


palavras = ler_lista("dicionario.txt")
frases = ler_lista("frases.txt")
prompt = "Digite uma letra: "
pausa = "Pressione qualquer tecla para continuar"

with tempfile.TemporaryDirectory() as vazia:
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(vazia)
        # The record of games goes into the empty folder, never the home of whoever runs this.
        os.environ.update({"LANG": "C.UTF-8", "TERM": "xterm", "XDG_STATE_HOME": os.path.join(vazia, "estado")})
        os.execv(programa, [programa, "--sem-abertura"])

    esperar(fd, prompt)
    for letra in "abcdefghijklmnopqrstuvwxyz":
        os.write(fd, (letra + "\n").encode())
        tela, veio = esperar(fd, prompt, pausa)
        if veio == pausa:
            break
    else:
        falhar("the game did not end after a to z")
    fim = re.search(r"(ACERTOU A PALAVRA TODA|A PALAVRA CORRETA ERA): (\S*)", tela)
    if not fim:
        falhar("no win or loss message before the pause")
    palavra = fim.group(2)
    if palavra not in palavras:
        falhar("the word %r is not in the installed list" % palavra)
    print("ok: a game played to its end (%s: %s), the word from the installed list"
          % ("won" if fim.group(1).startswith("ACERTOU") else "lost", palavra))

    os.write(fd, b" ")
    esperar(fd, "[  Sim  ]")
    esperar(fd, "Partidas: 1 | ")
    with open(os.path.join(vazia, "estado", "forca", "registro.txt")) as registro:
        if "partidas 1\n" not in registro.read():
            falhar("the finished game is not in the record")
    print("ok: the game counted in the record, shown below the menu")
    os.write(fd, b"\x1b[B")
    esperar(fd, "[  N\u00e3o  ]")
    os.write(fd, b"\r")
    despedida, _ = esperar(fd, pausa)
    if not any(frase[:40] in despedida for frase in frases):
        falhar("the farewell phrase is not from the installed list")
    os.write(fd, b" ")
    _, status = os.waitpid(pid, 0)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        falhar("exit status %r" % status)
    print("ok: left through the menu with a farewell phrase from the installed list, status 0")

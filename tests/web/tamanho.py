#!/usr/bin/python3
"""The page's weight against its goals, a plain sum of bytes (no timing):
everything a first visit downloads, as files (their .gz copies not counted)
and gzip-compressed as a server sends them, and the game's module alone.
The large icon is left out: only an installed app asks for it.

    /usr/bin/python3 tests/web/tamanho.py build-web

Exits 1, naming the figure, when one is over its ceiling: today's weight
with a little room, so that the page never grows unseen. The goals are
lower; each figure still over its goal is printed, and each ceiling comes
down to its goal as the module sheds what the page never uses."""

import gzip
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navegador  # noqa: E402

# (ceiling, goal) of each figure, in bytes.
MAXIMO_CRU = (850_000, 700_000)
MAXIMO_GZIP = (270_000, 240_000)
MAXIMO_MODULO = (345_000, 220_000)


def main():
    pasta = navegador.pasta_da_pagina(sys.argv[1] if len(sys.argv) > 1 else 'build-web')
    cru = comprimido = modulo = 0
    for nome in sorted(os.listdir(pasta)):
        if nome.endswith('.gz') or nome.startswith('icone-512.'):
            continue
        with open(os.path.join(pasta, nome), 'rb') as arquivo:
            dados = arquivo.read()
        # A server sends the smaller of the file and its gzip form.
        menor = min(len(dados), len(gzip.compress(dados, 9, mtime=0)))
        print('%-34s %8d %8d' % (nome, len(dados), menor))
        cru += len(dados)
        comprimido += menor
        if nome.endswith('.wasm'):
            modulo += len(dados)
    print('%-34s %8d %8d' % ('in all', cru, comprimido))
    if modulo == 0:
        print('FAIL: no module in %s' % pasta)
        return 1
    falhas = 0
    for texto, valor, (teto, meta) in (('the page\'s files', cru, MAXIMO_CRU),
                                       ('the page gzip-compressed', comprimido, MAXIMO_GZIP),
                                       ('the game\'s module', modulo, MAXIMO_MODULO)):
        if valor > teto:
            print('FAIL: %s: %d bytes, over the ceiling of %d' % (texto, valor, teto))
            falhas += 1
        elif valor > meta:
            print('%s: %d bytes, %d over the goal of %d' % (texto, valor, valor - meta, meta))
    return 1 if falhas else 0


if __name__ == '__main__':
    sys.exit(main())

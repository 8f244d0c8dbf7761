#!/usr/bin/python3
"""Lighthouse on the page served with gzip, as a phone and as a desktop, three
runs each: the medians of the four category scores and of the layout shift.
Accessibility, Best Practices and SEO must be 100 (the exit status says so);
Performance is a figure only.

    /usr/bin/python3 tests/web/lighthouse.py build-web [--execucoes 3]

Needs the build's npm folder (lighthouse, pinned) and Debian's chromium;
exits 77 (skipped) when either is missing."""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navegador  # noqa: E402

CATEGORIAS = ('performance', 'accessibility', 'best-practices', 'seo')
OBRIGATORIAS = ('accessibility', 'best-practices', 'seo')


def rodar(lighthouse, endereco, perfil, pasta):
    """One Lighthouse run; returns its report."""
    saida = os.path.join(pasta, 'lighthouse.json')
    comando = [lighthouse, endereco, '--quiet', '--output=json', '--output-path=' + saida,
               '--chrome-flags=--headless=new --no-sandbox --disable-gpu --no-first-run',
               '--only-categories=' + ','.join(CATEGORIAS)]
    if perfil == 'desktop':
        comando.append('--preset=desktop')
    ambiente = dict(os.environ, CHROME_PATH=navegador.CHROMIUM)
    subprocess.run(comando, check=True, env=ambiente, timeout=300)
    with open(saida, encoding='utf-8') as f:
        return json.load(f)


def main():
    partes = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    partes.add_argument('build', nargs='?', default='build-web')
    partes.add_argument('--execucoes', type=int, default=3)
    opcoes = partes.parse_args()

    lighthouse = os.path.join(opcoes.build, 'npm', 'node_modules', '.bin', 'lighthouse')
    if not os.access(lighthouse, os.X_OK) or not os.access(navegador.CHROMIUM, os.X_OK):
        print('skipped: missing %s or %s' % (lighthouse, navegador.CHROMIUM))
        return navegador.SEM_FERRAMENTAS
    servidor = navegador.Servidor(navegador.pasta_da_pagina(opcoes.build), gzip=True)
    falhas = []
    try:
        with tempfile.TemporaryDirectory(prefix='forca-lighthouse-') as pasta:
            for perfil in ('mobile', 'desktop'):
                notas = {c: [] for c in CATEGORIAS}
                deslocamentos = []
                for _ in range(opcoes.execucoes):
                    relatorio = rodar(lighthouse, servidor.endereco, perfil, pasta)
                    for c in CATEGORIAS:
                        notas[c].append(round(relatorio['categories'][c]['score'] * 100))
                    deslocamentos.append(relatorio['audits']['cumulative-layout-shift']['numericValue'])
                    for c in OBRIGATORIAS:
                        for ref in relatorio['categories'][c]['auditRefs']:
                            auditoria = relatorio['audits'][ref['id']]
                            if ref['weight'] > 0 and auditoria['score'] is not None and auditoria['score'] < 1:
                                falhas.append('%s, %s: %s' % (perfil, c, auditoria['title']))
                medianas = {c: statistics.median(v) for c, v in notas.items()}
                print('%-8s %s; CLS %.4f' % (perfil, ', '.join('%s %g %s' % (c, medianas[c], notas[c])
                                                               for c in CATEGORIAS),
                                             statistics.median(deslocamentos)))
                for c in OBRIGATORIAS:
                    if medianas[c] < 100:
                        falhas.append('%s: %s median %g, not 100' % (perfil, c, medianas[c]))
    finally:
        servidor.fechar()
    for falha in sorted(set(falhas)):
        print('FAIL ' + falha)
    return 1 if any('not 100' in f for f in falhas) else 0


if __name__ == '__main__':
    sys.exit(main())

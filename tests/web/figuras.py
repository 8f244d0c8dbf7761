#!/usr/bin/python3
"""Figures of the web build in headless Chromium (measured, not asserted):

- the bytes the page loads, each file and in all, as served and gzip-compressed;
- from navigation to the banner's first drawn cell, with the cache off: the
  median over reloads, and apart from it the first load of a freshly started
  browser;
- from a guess's Enter (the key event) to the render of the next whole game
  screen, median and 90th percentile over many guesses.

    /usr/bin/python3 tests/web/figuras.py build-web [--cargas N] [--jogos N]

Goals: at most 1 MB before compression; the first banner cell within 1 s of
navigation from a local server; a guess's screen within one frame (16 ms)."""

import argparse
import gzip
import os
import statistics
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navegador  # noqa: E402

PROMPT = 'Digite uma letra:'
PAUSA = 'Pressione qualquer tecla para continuar. . .'
PALAVRA = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'

# Installed before the page's own scripts: records when the banner's first
# cell and each guess's screen are rendered, on the page's clock (ms from the
# start of the navigation).
MEDIDOR = r'''
(() => {
  const m = window.__medidas = { primeiraCelula: null, enter: null, letra: null, telas: [] };
  document.addEventListener('keydown', (e) => { if (e.key === 'Enter') m.enter = e.timeStamp; }, true);
  function medir(terminal) {
    const linha = (y) => terminal.buffer.active.getLine(terminal.buffer.active.baseY + y).translateToString(true);
    terminal.onRender(() => {
      const agora = performance.now();
      const linhas = [];
      for (let y = 0; y < terminal.rows; y++) linhas.push(linha(y).replace(/ +$/, ''));
      if (m.primeiraCelula === null && linhas.some((l) => l.includes('\u2588'))) m.primeiraCelula = agora;
      if (m.enter === null || m.letra === null) return;
      const texto = linhas.join('\n').replace(/\n+$/, '');
      const usadas = linhas.find((l) => l.startsWith('Letras usadas:')) || '';
      if (texto.endsWith('Digite uma letra:') && usadas.endsWith(' ' + m.letra)) {
        m.telas.push(agora - m.enter);
        m.enter = null;
        m.letra = null;
      }
    });
  }
  let forca;
  Object.defineProperty(window, 'forca', {
    configurable: true,
    get() { return forca; },
    set(valor) { forca = valor; medir(valor.terminal); },
  });
})();
'''


def jogar_ate_o_fim(pagina):
    """Plays letters in order until the game ends at its pause."""
    for letra in 'abcdefghijklmnopqrstuvwxyz':
        antes = pagina.tela()
        pagina.digitar(letra + '\n')
        tela = pagina.esperar(lambda: (lambda t: t if t != antes and t.endswith((PROMPT, PAUSA)) else None)(
            pagina.tela()), 10, 'the screen after %r' % letra)
        if tela.endswith(PAUSA):
            return


def bytes_carregados(pagina, pasta):
    """Each file the page loaded (from the Resource Timing entries), its size as
    served and gzip-compressed."""
    urls = pagina.js('''return [location.href].concat(
        performance.getEntriesByType('resource').map((r) => r.name));''')
    arquivos = []
    for url in urls:
        caminho = urllib.parse.urlparse(url).path.lstrip('/') or 'index.html'
        local = os.path.join(pasta, caminho)
        if not os.path.isfile(local):
            continue
        with open(local, 'rb') as f:
            dados = f.read()
        arquivos.append((caminho, len(dados), len(gzip.compress(dados, 9))))
    return arquivos


def main():
    argumentos = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    argumentos.add_argument('build', nargs='?', default='build-web')
    argumentos.add_argument('--cargas', type=int, default=10, help='page loads for the first banner cell, after the first')
    argumentos.add_argument('--jogos', type=int, default=2, help='games of 25 guesses each')
    opcoes = argumentos.parse_args()

    faltam = navegador.ferramentas_que_faltam()
    if faltam:
        print('missing ' + ', '.join(faltam))
        return navegador.SEM_FERRAMENTAS
    pasta = navegador.pasta_da_pagina(opcoes.build)
    lista = os.path.join(tempfile.mkdtemp(prefix='forca-figuras-'), 'dicionario.txt')
    with open(lista, 'w') as f:
        f.write(PALAVRA + '\n')

    servidor = navegador.Servidor(pasta)
    pagina = navegador.Navegador(servidor.endereco)
    try:
        pagina.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': MEDIDOR})
        pagina.driver.execute_cdp_cmd('Network.enable', {})
        pagina.driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
        # Nor the service worker's cache: each load fetches the page again.
        pagina.driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})

        # Navigation to the banner's first cell, with no cache: every load as the first.
        primeiras = []
        for _ in range(opcoes.cargas + 1):
            pagina.abrir()
            primeiras.append(pagina.esperar(lambda: pagina.js('return window.__medidas.primeiraCelula'), 10,
                                            'the first banner cell'))
        arquivos = bytes_carregados(pagina, pasta)

        # Guesses: a word with every letter, so that each guess is right and the
        # game goes on; the list is chosen through the page.
        pagina.elemento('#dicionario').send_keys(lista)
        pagina.esperar_texto(PROMPT, 20)
        jogar_ate_o_fim(pagina)
        telas = []
        for _ in range(opcoes.jogos):
            pagina.digitar('x')
            pagina.esperar_texto('[  Sim  ]', 10)
            pagina.digitar('\n')
            pagina.esperar_texto('A palavra tem %d letras' % len(PALAVRA), 10)
            for letra in 'abcdefghijklmnopqrstuvwxy':
                pagina.js('window.__medidas.letra = arguments[0]', letra)
                pagina.digitar(letra + '\n')
                pagina.esperar(lambda: pagina.js('return window.__medidas.letra === null'), 10,
                               'the screen after %r' % letra)
            telas.extend(pagina.js('return window.__medidas.telas.splice(0)'))
            pagina.digitar('z\n')
            pagina.esperar_texto(PAUSA, 10)
    finally:
        pagina.fechar()
        servidor.fechar()

    total = sum(a[1] for a in arquivos)
    total_gzip = sum(a[2] for a in arquivos)
    print('Bytes the page loads (%s):' % pasta)
    for caminho, tamanho, comprimido in sorted(arquivos, key=lambda a: -a[1]):
        print('  %-12s %9d  gzip %8d' % (caminho, tamanho, comprimido))
    print('  %-12s %9d  gzip %8d   (goal: at most 1 MB = 1048576 before compression)' % ('total', total, total_gzip))
    print('Navigation to the first banner cell: median of %d loads %.0f ms (min %.0f, max %.0f); the first load of '
          'a freshly started browser %.0f ms (goal: 1000 ms)'
          % (len(primeiras) - 1, statistics.median(primeiras[1:]), min(primeiras[1:]), max(primeiras[1:]),
             primeiras[0]))
    telas.sort()
    print('Guess Enter to the next whole screen: median %.1f ms, 90th percentile %.1f ms, max %.1f ms over %d guesses'
          ' (goal: median 16 ms)' % (statistics.median(telas), telas[int(0.9 * (len(telas) - 1))], telas[-1],
                                     len(telas)))
    return 0


if __name__ == '__main__':
    sys.exit(main())

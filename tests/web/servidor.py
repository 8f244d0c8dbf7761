#!/usr/bin/python3
"""A static server for the page's folder on 127.0.0.1, as a host that serves
the build's .gz copies: a file asked for by a client that accepts gzip is sent
as its .gz copy with Content-Encoding: gzip. Prints "port N" once listening;
with --registro, writes the path of every GET it answers to that file, a line each.

    /usr/bin/python3 tests/web/servidor.py build-web/web [--sem-gzip] [--porta N] [--registro FILE]"""

import argparse
import functools
import http.server
import os
import sys

TIPOS = {
    '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css', '.html': 'text/html; charset=utf-8',
    '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.svg': 'image/svg+xml',
    '.png': 'image/png', '.webmanifest': 'application/manifest+json',
}


class Pedido(http.server.SimpleHTTPRequestHandler):
    gzip = True
    registro = None

    def do_GET(self):
        if self.registro:
            with open(self.registro, 'a', encoding='utf-8') as arquivo:
                arquivo.write(self.path + '\n')
        super().do_GET()

    def guess_type(self, caminho):
        return TIPOS.get(os.path.splitext(caminho)[1], super().guess_type(caminho))

    def send_head(self):
        caminho = self.translate_path(self.path)
        if os.path.isdir(caminho):
            caminho = os.path.join(caminho, 'index.html')
        comprimido = caminho + '.gz'
        aceita = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not (self.gzip and aceita and os.path.isfile(caminho) and os.path.isfile(comprimido)):
            return super().send_head()
        arquivo = open(comprimido, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(caminho))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(os.fstat(arquivo.fileno()).st_size))
        self.end_headers()
        return arquivo

    def log_message(self, *argumentos):
        pass


def main():
    partes = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    partes.add_argument('pasta')
    partes.add_argument('--sem-gzip', action='store_true', help='send the files as they are')
    partes.add_argument('--porta', type=int, default=0)
    partes.add_argument('--registro', help='a file to write the paths asked for to')
    opcoes = partes.parse_args()
    Pedido.gzip = not opcoes.sem_gzip
    Pedido.registro = opcoes.registro
    servidor = http.server.ThreadingHTTPServer(('127.0.0.1', opcoes.porta),
                                               functools.partial(Pedido, directory=opcoes.pasta))
    print('port %d' % servidor.server_address[1], flush=True)
    try:
        servidor.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())

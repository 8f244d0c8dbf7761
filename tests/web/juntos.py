#!/usr/bin/python3
"""Playing together on the web page, in headless Chromium: a challenge link
made with the page's form, opened in a new page and played, with its hint on
the top row; a link altered or too long, refused with a message while the
page plays as usual; words the form refuses; the word of the day played once,
its result kept and shown again instead of a second game; and the day's word
of ten dates, the same on the page as the rule gives from the shipped list.

    /usr/bin/python3 tests/web/juntos.py build-web

Exits 77 (skipped) when Chromium, its driver or Selenium are missing."""

import datetime
import math
import os
import re
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navegador  # noqa: E402

PROMPT = 'Digite uma letra:'
PAUSA = 'Pressione qualquer tecla para continuar. . .'
RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Whole-word guesses that no word of the shipped list is, each made as long
# as the word (a word of another length costs nothing): each costs a miss.
ERRADAS = ['qxw', 'wqx', 'xwq', 'qwx', 'wxq', 'xqw', 'kqx']


def palavras_do_dia():
    """The shipped list's words of the day, in file order, read apart from
    the game: lines with a letter that do not start with '#'."""
    with open(os.path.join(RAIZ, 'data', 'dicionario.txt'), 'rb') as arquivo:
        bruto = arquivo.read()
    try:
        texto = bruto.decode('utf-8')
    except UnicodeDecodeError:
        texto = bruto.decode('cp1252')
    palavras = []
    for linha in texto.split('\n'):
        linha = linha.rstrip('\r')
        if linha.strip(' \t').startswith('#') or not any(c.isalpha() for c in linha):
            continue
        palavras.append(linha)
    return palavras


def palavra_do_dia(palavras, data):
    d = (data - datetime.date(2025, 1, 1)).days
    n = len(palavras)
    a = 2654435761
    while math.gcd(a, n) != 1:
        a += 1
    return palavras[(a * d + 20250101) % n]


class Teste(navegador.Verificacoes):
    def __init__(self, build):
        super().__init__()
        self.pasta = navegador.pasta_da_pagina(build)

    def texto(self, seletor):
        return self.p.js('return document.querySelector(arguments[0]).textContent', seletor)

    def pular_abertura(self):
        """Skips the banner with a key, waits for the first board."""
        p = self.p
        p.esperar(lambda: p.js('return window.forca.tela') in ('abertura', 'jogo'), 20, 'the game to start')
        if p.js('return window.forca.tela') == 'abertura':
            p.digitar('x')
        return p.esperar_texto(PROMPT, 20)

    def telas_desde(self, antes):
        """The screens the game told since it had told `antes`."""
        return self.p.js('const n = window.forca.telas - arguments[0];'
                         'return n > 0 ? window.forca.telasDitas.slice(-n) : [];', antes)

    def nova_partida(self, argumentos):
        """Ends the game in course and starts one with `argumentos`; waits
        for its first screen."""
        p = self.p
        antes = p.js('return window.forca.telas')
        p.js('window.forca.trocarPartida(arguments[0])', argumentos)
        p.esperar(lambda: p.js('return window.forca.telas') > antes, 20, 'the new game')

    def perder(self):
        """Loses the game with whole-word guesses; returns the end screen."""
        p = self.p
        letras = int(re.search(r'A palavra tem (\d+) letra', p.tela()).group(1))
        for base in ERRADAS:
            palavra = (base * letras)[:letras]
            tela = p.tela()
            if tela.endswith(PAUSA):
                break
            antes = p.js('return window.forca.telas')
            p.digitar(palavra + '\n')
            p.esperar(lambda: p.js('return window.forca.telas') > antes, 10, 'the answer to ' + palavra)
        return p.esperar_texto(PAUSA, 10)

    def executar(self):
        servidor = navegador.Servidor(self.pasta)
        self.p = p = navegador.Navegador(servidor.endereco)
        try:
            p.abrir()
            self.pular_abertura()

            # The form: the game's own rules refuse a word, then make the link.
            p.js('document.querySelector("#juntos details").open = true')
            p.elemento('#desafio-palavra').send_keys('a1')
            p.elemento('#desafiar button[type=submit]').click()
            p.esperar(lambda: self.texto('#desafio-aviso'), 20, 'the form\'s answer')
            self.verificar(self.texto('#desafio-aviso') == 'Use s\u00f3 letras, espa\u00e7os, h\u00edfens e ap\u00f3strofos.',
                           'the form refuses a word with a digit, with the game\'s reason', self.texto('#desafio-aviso'))
            self.verificar(p.js('return document.querySelector("#desafio-link").value') == '',
                           'no link for a refused word')
            p.elemento('#desafio-palavra').clear()
            p.elemento('#desafio-palavra').send_keys('Girafa')
            p.elemento('#desafio-dica').send_keys('um <b>animal</b> alto')
            p.elemento('#desafiar button[type=submit]').click()
            link = p.esperar(lambda: p.js('return document.querySelector("#desafio-link").value'), 10, 'the link')
            base = servidor.endereco
            self.verificar(link.startswith(base + '#') and 'irafa' not in link.lower() and 'animal' not in link,
                           'the link carries the word and hint in its fragment, not readable', link)
            self.verificar(p.elemento('#desafio-link').is_displayed() and p.elemento('#desafio-copiar').is_displayed(),
                           'the link and its copy button are shown')

            # The link opened in a new page plays its word first, hint on row 0.
            p.nova_aba()
            p.driver.get(link)
            p.esperar(lambda: p.js('return !!(window.forca && window.forca.terminal)'), 10, 'the linked page')
            p.esperar(lambda: self.texto('#aviso-desafio'), 20, 'the link\'s notice')
            self.verificar('Desafio recebido' in self.texto('#aviso-desafio'), 'the link is taken',
                           self.texto('#aviso-desafio'))
            tela = self.pular_abertura()
            linhas = tela.split('\n')
            self.verificar(linhas[0] == 'Dica: um <b>animal</b> alto', 'the hint on row 0, as text', tela)
            self.verificar(linhas[1].startswith('A palavra tem 6 letras'), 'the linked word is played', tela)
            self.verificar(p.js('return document.querySelectorAll("b").length') == 0,
                           'the hint never becomes HTML on the page')
            self.verificar(self.texto('#anuncio') == 'Nova palavra: 6 letras. Dica: um <b>animal</b> alto.',
                           'the hint is said with the first board', self.texto('#anuncio'))
            p.digitar('girafa\n')
            tela = p.esperar_texto(PAUSA, 10)
            self.verificar('ACERTOU A PALAVRA TODA: GIRAFA' in tela, 'the linked word is won', tela)

            # Another link in the same tab changes only the fragment: its challenge starts all the same,
            # the game in course left, with no banner and no new load.
            navegacoes = p.js('return performance.getEntriesByType("navigation").length')
            ditas = p.js('return window.forca.telas')
            p.driver.get(base + '#WAPIOJr9NY95vWBv')  # ovo, with the hint "ave", as the game's own tests have it
            tela = p.esperar_texto(PROMPT, 30)
            self.verificar(tela.split('\n')[0] == 'Dica: ave' and 'A palavra tem 3 letras' in tela,
                           'a second link in the same tab plays its word', tela)
            self.verificar(p.js('return performance.getEntriesByType("navigation").length') == navegacoes,
                           'without loading the page again')
            depois = self.telas_desde(ditas)
            self.verificar('abertura' not in depois and depois[-1] == 'jogo',
                           'the second challenge starts at its board, with no banner', str(depois))
            p.esperar(lambda: self.texto('#anuncio').startswith('Nova palavra'), 10, 'the new word said')
            self.verificar(self.texto('#anuncio') == 'Nova palavra: 3 letras. Dica: ave.',
                           'and its hint is said', self.texto('#anuncio'))

            # Altered by one character, cut, or too long: refused, and the page plays as usual.
            codigo = link.split('#', 1)[1]
            trocado = ('B' if codigo[3] != 'B' else 'C')
            for nome, outro, mensagem in (
                    ('altered', codigo[:3] + trocado + codigo[4:], 'foi alterado ou est\u00e1 incompleto'),
                    ('cut', codigo[:-2], 'foi alterado ou est\u00e1 incompleto'),
                    ('too long', codigo * 40, '\u00e9 longo demais')):
                # A new address each time: a new fragment alone would not load the page again.
                p.driver.get(base + '?%s#%s' % (nome.replace(' ', '-'), outro))
                p.esperar(lambda: p.js('return !!(window.forca && window.forca.terminal)'), 10, 'the page')
                p.esperar(lambda: self.texto('#aviso-desafio'), 20, 'the notice')
                self.verificar(mensagem in self.texto('#aviso-desafio'), 'a link %s is refused' % nome,
                               self.texto('#aviso-desafio'))
                tela = self.pular_abertura()
                self.verificar(not tela.startswith('Dica:') and 'A palavra tem' in tela,
                               'after a link %s the page plays a drawn word' % nome, tela)

            # The word of the day: one game, its result kept and shown again.
            p.driver.get(base)
            p.esperar(lambda: p.js('return !!(window.forca && window.forca.terminal)'), 10, 'the page')
            self.pular_abertura()
            antes = p.js('return window.forca.telas')
            p.elemento('#palavra-do-dia').click()
            p.esperar(lambda: p.js('return window.forca.telas') > antes and
                      p.js('return window.forca.tela') in ('abertura', 'jogo'), 20, 'the day\'s game')
            self.pular_abertura()
            tela = self.perder()
            palavras = palavras_do_dia()
            esperada = palavra_do_dia(palavras, datetime.date.today())
            self.verificar('A PALAVRA CORRETA ERA: ' + esperada in tela, 'today\'s word is the rule\'s', tela)
            p.digitar('x')
            p.esperar(lambda: p.elemento('#resultado-do-dia').is_displayed(), 10, 'the day\'s result')
            texto = self.texto('#texto-do-dia')
            hoje = datetime.date.today().isoformat()
            self.verificar(texto.startswith('Forca, palavra do dia %s\nN\u00e3o acertei: 7 erros em 7 jogadas.\n'
                                            'xxxxxxx\n\nForca %s \u274c 7/7\n' % (hoje, hoje))
                           and esperada.lower() not in texto.lower(), 'the share text, plain and short', texto)
            self.verificar(p.elemento('#copiar-dia').is_displayed(), 'the page offers to copy it')
            self.verificar(self.texto('#aviso-dia') == '', 'nothing said of playing again with the result',
                           self.texto('#aviso-dia'))
            p.elemento('#palavra-do-dia').click()
            p.esperar(lambda: self.texto('#aviso-dia'), 5, 'the notice')
            self.verificar(self.texto('#aviso-dia') ==
                           'Voc\u00ea j\u00e1 jogou a palavra de hoje. Volte amanh\u00e3 para outra.',
                           'asked for again, the day\'s word is refused with the notice', self.texto('#aviso-dia'))
            p.driver.refresh()
            p.esperar(lambda: p.js('return !!(window.forca && window.forca.terminal)'), 10, 'the page again')
            self.pular_abertura()
            antes = p.js('return window.forca.telas')
            p.elemento('#palavra-do-dia').click()
            p.esperar(lambda: p.elemento('#resultado-do-dia').is_displayed(), 5, 'the kept result')
            self.verificar('j\u00e1 jogou a palavra de hoje' in self.texto('#aviso-dia') and
                           self.texto('#texto-do-dia') == texto, 'a second time shows the kept result',
                           self.texto('#aviso-dia'))
            self.verificar(p.js('return window.forca.telas') == antes and p.tela().endswith(PROMPT),
                           'and does not play the day\'s word again', p.tela())

            # Ten dates: the page's word of each is the rule's from the shipped list.
            for data in ('2025-01-01', '2025-01-02', '2024-12-31', '2025-03-01', '2025-12-31', '2026-02-28',
                         '2026-12-14', '2028-02-29', '2000-01-01', '2031-07-15'):
                self.nova_partida(['--sem-abertura', '--dia', data])
                p.esperar_texto(PROMPT, 20)
                tela = self.perder()
                esperada = palavra_do_dia(palavras, datetime.date.fromisoformat(data))
                self.verificar('A PALAVRA CORRETA ERA: ' + esperada in tela, 'the word of %s: %s' % (data, esperada),
                               tela)
                p.digitar('x')
                p.esperar(lambda: p.elemento('#jogar-de-novo').is_displayed(), 10, 'the end of the day\'s game')
            self.verificar(p.js('return JSON.parse(localStorage.getItem("forca-palavra-do-dia")).data') == hoje,
                           'another day\'s game does not take the place of today\'s result')

            # "Jogar de novo" starts at the board: the banner played once, when the page was opened.
            ditas = p.js('return window.forca.telas')
            p.elemento('#jogar-de-novo').click()
            p.esperar_texto(PROMPT, 30)
            depois = self.telas_desde(ditas)
            self.verificar('abertura' not in depois and 'jogo' in depois, '"Jogar de novo" plays with no banner', str(depois))
        finally:
            p.fechar()
            servidor.fechar()

    def no_telefone(self):
        """On a phone, 360 x 740: the controls for playing together are the
        page's other controls' size, inside its margins; the day's word,
        tapped below the board, brings the board into view with no banner."""
        servidor = navegador.Servidor(self.pasta)
        self.p = p = navegador.Navegador(servidor.endereco, tela=(360, 740, 3, True))
        try:
            p.abrir()
            p.esperar(lambda: p.js('return window.forca.tela') == 'abertura' and
                      'Em jogo' in self.texto('#estado'), 20, 'the banner')
            p.tocar('#terminal')  # a tap skips the banner
            p.esperar_texto(PROMPT, 20)
            # Every control shown, the ones that come later too.
            p.js('document.querySelector("#juntos details").open = true;'
                 'document.getElementById("desafiar").classList.add("com-link");'
                 'document.getElementById("resultado-do-dia").hidden = false;')
            medidas = p.js('''
                const margem = document.getElementById('sorteio').getBoundingClientRect().left;
                return ['#palavra-do-dia', '#desafiar button[type=submit]', '#desafio-copiar', '#copiar-dia',
                        '#desafio-palavra', '#desafio-dica', '#desafio-link'].map((seletor) => {
                  const e = document.querySelector(seletor), c = e.getBoundingClientRect();
                  return [seletor, c.height, parseFloat(getComputedStyle(e).fontSize), c.left - margem,
                          innerWidth - margem - c.right];
                });''')
            for seletor, altura, fonte, esquerda, direita in medidas:
                self.verificar(altura >= 44 and fonte >= 16 and esquerda >= 0 and direita >= 0,
                               'phone: %s is 44 px tall or more, with text of 16 px, inside the margins' % seletor,
                               'height %s, text %s, left %s, right %s' % (altura, fonte, esquerda, direita))
            p.js('document.querySelector("#juntos details").open = false;'
                 'document.getElementById("desafiar").classList.remove("com-link");'
                 'document.getElementById("resultado-do-dia").hidden = true;')

            # The day's word, below the board: tapped, its game is in view at once.
            p.js('window.scrollTo(0, document.documentElement.scrollHeight)')
            p.esperar(lambda: p.js('return document.getElementById("terminal").getBoundingClientRect().top < 0'),
                      5, 'the board out of view')
            ditas = p.js('return window.forca.telas')
            p.tocar('#palavra-do-dia')
            p.esperar(lambda: p.js('return window.forca.telas') > ditas and
                      p.js('return window.forca.tela') == 'jogo', 30, 'the day\'s game')
            p.esperar_texto(PROMPT, 20)
            depois = self.telas_desde(ditas)
            self.verificar('abertura' not in depois, 'phone: the day\'s game starts with no banner', str(depois))
            caixa = p.js('const c = document.getElementById("terminal").getBoundingClientRect();'
                         'return [c.top, c.bottom, innerHeight];')
            self.verificar(caixa[0] >= 0 and caixa[1] <= caixa[2], 'phone: the board is in view', str(caixa))
        finally:
            p.fechar()
            servidor.fechar()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build-web'
    faltam = navegador.ferramentas_que_faltam()
    if faltam:
        print('skipped: missing ' + ', '.join(faltam))
        return navegador.SEM_FERRAMENTAS
    teste = Teste(build)
    for parte in (teste.executar, teste.no_telefone):
        try:
            parte()
        except Exception:  # a wait that timed out or a broken page: that part stops there
            traceback.print_exc()
            teste.falharam += 1
    print('web, playing together: %d passed, %d failed' % (teste.passaram, teste.falharam))
    teste.falharam += navegador.verificar_esperas(build)
    return 1 if teste.falharam else 0


if __name__ == '__main__':
    sys.exit(main())

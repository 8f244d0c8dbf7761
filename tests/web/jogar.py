#!/usr/bin/python3
"""The web build played in headless Chromium as a player plays it: the banner,
the first game, games won and lost on a list chosen through the page, the
replay menu, the farewell, playing again without reloading, an empty list.

    /usr/bin/python3 tests/web/jogar.py build-web

Exits 77 (skipped) when Chromium, its driver or Selenium are missing."""

import os
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navegador  # noqa: E402

PROMPT = 'Digite uma letra:'
PAUSA = 'Pressione qualquer tecla para continuar. . .'
ALFABETO = 'A B C D E F G H I J K L M N O P R S T U V X W Y Z'
MENU_SIM = '\n           Deseja jogar novamente?\n\n\n                [  Sim  ]\n                   N\u00e3o'
MENU_NAO = '\n           Deseja jogar novamente?\n\n\n                   Sim\n                [  N\u00e3o  ]'
FRASE = 'Quem n\u00e3o arrisca n\u00e3o petisca.'
BANNER = [
    '          ###   ####    ####    ####          #####     ###           #######   ####   ######    #####   ###',
    '           #   #    #  #    #  #    #         #    #   #   #           #       #    #  #     #  #       #   #',
    '           #  #      # #      #      #        #     # #     #          #      #      # #     # #       #     #',
    '           #  #      # #  ### #      #        #     # #     #          ####   #      # ######  #       #     #',
    '           #  #      # #    # #      #        #     # #######          #      #      # #   #   #       #######',
    '       #   #   #    #  #    #  #    #         #     # #     #          #       #    #  #    #   #      #     #',
    '       ######   ####    ####    ####          ####### #     #         ###       ####   #     #   ##### #     #',
]


class Falha(Exception):
    pass


class Teste:
    def __init__(self, build):
        self.build = build
        self.passaram = 0
        self.falharam = 0

    def verificar(self, condicao, descricao, detalhe=''):
        if condicao:
            self.passaram += 1
            print('ok    ' + descricao)
        else:
            self.falharam += 1
            print('FALHA ' + descricao + ('\n' + detalhe if detalhe else ''))

    def igual(self, obtido, esperado, descricao):
        self.verificar(obtido == esperado, descricao, 'got:\n%s\nexpected:\n%s' % (obtido, esperado))

    # --- moves of a player -------------------------------------------------

    def jogar_letra(self, letra, *esperados):
        """Types a guess and Enter; returns the next whole screen, the one
        that ends with the prompt (or one of `esperados`)."""
        p = self.pagina
        esperados = esperados or (PROMPT,)
        antes = p.tela()
        p.digitar(letra + '\n')

        def proxima():
            tela = p.tela()
            return tela if tela != antes and tela.endswith(esperados) else None
        return p.esperar(proxima, 10, 'the screen after %r' % letra)

    def tecla(self, tecla, esperado):
        """Presses a key; returns the next screen that shows `esperado`."""
        p = self.pagina
        antes = p.tela()
        p.digitar(tecla)

        def proxima():
            tela = p.tela()
            return tela if tela != antes and esperado in tela else None
        return p.esperar(proxima, 10, 'the screen after a key, with %r' % esperado)

    def ate_o_fim_do_jogo(self, letras):
        """Plays letters in order until the game ends; returns the end screen."""
        for letra in letras:
            tela = self.jogar_letra(letra, PROMPT, PAUSA)
            if tela.endswith(PAUSA):
                return tela
        raise Falha('the game did not end after every letter was played')

    # --- the run -----------------------------------------------------------

    def executar(self):
        from selenium.webdriver.common.keys import Keys

        pasta = navegador.pasta_da_pagina(self.build)
        listas = tempfile.mkdtemp(prefix='forca-listas-')
        with open(os.path.join(listas, 'dicionario.txt'), 'wb') as f:
            f.write(b'OVO\r\n')
        with open(os.path.join(listas, 'frases.txt'), 'wb') as f:
            f.write(FRASE.encode('cp1252') + b'\r\n')  # Windows-1252, as a list saved on Windows
        with open(os.path.join(listas, 'vazio.txt'), 'wb') as f:
            pass  # no word at all

        servidor = navegador.Servidor(pasta)
        self.pagina = p = navegador.Navegador(servidor.endereco)
        try:
            p.abrir()

            # The banner, then its start message, then the first game screen.
            p.esperar(lambda: '\u2588' in p.tela(), 5, 'the banner\'s first cell')
            tela = p.esperar_texto('O JOGO VAI COMECAR EM INSTANTES...', 15)
            linhas = p.linhas()
            for y, esperada in enumerate(BANNER):
                self.igual(linhas[7 + y], esperada.replace('#', '\u2588'), 'banner row %d' % (7 + y))
            self.igual(linhas[20], ' ' * 40 + 'O JOGO VAI COMECAR EM INSTANTES...', 'start message at row 20, column 40')
            self.igual(p.driver.title, 'Jogo da Forca', 'the game sets the page title')

            tela = p.esperar_texto(PROMPT, 10)
            linhas = tela.split('\n')
            # One cell and a blank per character; a shipped word's hyphen or
            # apostrophe is shown from the start.
            celulas = linhas[3][::2]
            self.verificar(linhas[1] == 'A palavra tem %d letras' % len(celulas) and '_' in celulas
                           and set(celulas) <= {'_', '-', "'"}
                           and linhas[2] == '' and linhas[4:6] == ['', ''] and linhas[6] == ALFABETO
                           and linhas[7:] == ['', 'Letras usadas:', '', PROMPT],
                           'first game screen, same rows as the terminal build', tela)

            # The test lists, chosen through the page: they count from the next game.
            p.elemento('#dicionario').send_keys(os.path.join(listas, 'dicionario.txt'))
            p.elemento('#frases').send_keys(os.path.join(listas, 'frases.txt'))
            p.esperar(lambda: 'frases.txt (frases.txt)' in p.elemento('#listas-estado').text, 5, 'the page to take the lists')

            # Line editing: a typed letter taken back with Backspace is not played.
            p.digitar('q')
            p.esperar_texto(PROMPT + ' q', 5)
            p.digitar(Keys.BACKSPACE)
            p.esperar(lambda: p.tela().endswith(PROMPT), 5, 'the letter erased from the line')
            tela = self.jogar_letra('a', PROMPT, PAUSA)
            self.verificar('\nLetras usadas: a\n' in tela or tela.endswith(PAUSA), 'the erased q was not played', tela)
            if not tela.endswith(PAUSA):
                tela = self.ate_o_fim_do_jogo('bcdefghijklmnopqrstuvwxyz')
            self.verificar('ACERTOU A PALAVRA TODA' in tela or 'A PALAVRA CORRETA ERA' in tela,
                           'the shipped word\'s game ends', tela)

            tela = self.tecla('x', '[  Sim  ]')
            self.igual(tela, MENU_SIM, 'replay menu with Sim highlighted')
            self.igual(self.tecla(Keys.ARROW_DOWN, '[  N\u00e3o  ]'), MENU_NAO, 'Down arrow highlights N\u00e3o')
            self.igual(self.tecla(Keys.ARROW_DOWN, '[  Sim  ]'), MENU_SIM, 'the highlight wraps around')
            self.igual(self.tecla(Keys.ARROW_LEFT, '[  N\u00e3o  ]'), MENU_NAO, 'Left arrow moves it too')
            self.igual(self.tecla(Keys.ARROW_UP, '[  Sim  ]'), MENU_SIM, 'Up arrow back to Sim')
            self.igual(self.tecla('n', '[  N\u00e3o  ]'), MENU_NAO, 'N highlights N\u00e3o')
            self.igual(self.tecla('S', '[  Sim  ]'), MENU_SIM, 'S highlights Sim')
            # An upper-case P is a letter, not the Down arrow's code: only a redraw.
            p.digitar('P')
            time.sleep(0.3)
            self.igual(p.tela(), MENU_SIM, 'P does not move the highlight')

            # A new size of the page's terminal: the menu is written again at once, with no key.
            p.js('window.escritas = 0; const t = window.forca.terminal; const w = t.write.bind(t);'
                 't.write = (dados, pronto) => { if (dados.length) window.escritas++; return w(dados, pronto); };')
            p.js('window.forca.terminal.resize(110, 30)')
            try:
                p.esperar(lambda: p.js('return window.escritas') > 0 and p.tela() == MENU_SIM, 5, 'a redraw')
                redesenhou = True
            except TimeoutError:
                redesenhou = False
            self.verificar(redesenhou, 'a resize of the page\'s terminal writes the menu again', p.tela())
            p.js('window.forca.terminal.resize(120, 30)')

            # Sim: a new game, on the chosen list; it is won. Its first screen
            # reaches the terminal in one write.
            escritas = p.js('return window.escritas')
            tela = self.tecla(Keys.ENTER, PROMPT)
            time.sleep(0.2)
            self.igual(p.js('return window.escritas') - escritas, 1, 'a screen in one write')
            self.igual(tela, '\nA palavra tem 3 letras\n\n_ _ _\n\n\n' + ALFABETO + '\n\nLetras usadas:\n\n' + PROMPT,
                       'Sim starts a new game on the list chosen in the page')
            # Ctrl-U takes back the whole line typed so far.
            p.digitar('xy')
            p.esperar_texto(PROMPT + ' xy', 5)
            p.digitar(Keys.CONTROL + 'u')
            p.esperar(lambda: p.tela().endswith(PROMPT), 5, 'the line erased by Ctrl-U')
            tela = self.jogar_letra('o')
            self.igual(tela, '\nVoc\u00ea acertou uma letra!\n\nO _ O\n\n\n'
                       'A B C D E F G H I J K L M N - P R S T U V X W Y Z\n\nLetras usadas: o\n\n' + PROMPT,
                       'a right guess')
            p.driver.save_screenshot(os.path.join(self.build, 'forca-web.png'))
            tela = self.jogar_letra('v', PAUSA)
            self.igual(tela, '\n\n        PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: OVO\n\n\n' + PAUSA, 'a game won')
            self.igual(self.tecla(' ', '[  Sim  ]'), MENU_SIM, 'any key after the game shows the menu')

            # Another game, lost: the seventh miss has no message of its own.
            self.tecla(Keys.ENTER, PROMPT)
            for restantes, letra in zip(range(6, 0, -1), 'abcdef'):
                tela = self.jogar_letra(letra)
                self.verificar('\nVoc\u00ea errou! Voc\u00ea ainda pode errar mais %d vez(es)!\n' % restantes in tela,
                               'miss with %d left' % restantes, tela)
            tela = self.jogar_letra('g', PAUSA)
            self.igual(tela, '\n\n        VOC\u00ca PERDEU! A PALAVRA CORRETA ERA: OVO\n\n\n' + PAUSA, 'a game lost')

            # N\u00e3o: the farewell phrase, from a Windows-1252 file, with its accents.
            self.tecla('x', '[  Sim  ]')
            self.tecla(Keys.ARROW_UP, '[  N\u00e3o  ]')
            tela = self.tecla(Keys.ENTER, PAUSA)
            self.igual(tela, '\n\n ' + FRASE + '\n\n\n' + PAUSA, 'N\u00e3o shows a farewell phrase, accents right')
            p.digitar('x')
            p.esperar(lambda: p.elemento('#jogar-de-novo').is_displayed(), 5, 'the page to offer another run')
            self.verificar('terminou' in p.elemento('#estado').text, 'the page says the game ended',
                           p.elemento('#estado').text)
            self.verificar(FRASE in p.tela() and PAUSA not in p.tela(),
                           'the farewell stays on the screen after the game leaves its own', p.tela())
            self.igual(p.driver.title, 'forca', 'the page title is given back')

            # Playing again without reloading: the chosen lists stay.
            navegacoes = p.js('return performance.getEntriesByType("navigation").length')
            p.elemento('#jogar-de-novo').click()
            tela = p.esperar_texto(PROMPT, 20)
            self.verificar('A palavra tem 3 letras' in tela, 'another run, with the chosen list', tela)
            self.igual(p.js('return performance.getEntriesByType("navigation").length'), navegacoes,
                       'without a reload')

            # A list with no word: the game's own message, then the run ends.
            p.elemento('#dicionario').send_keys(os.path.join(listas, 'vazio.txt'))
            p.esperar(lambda: 'vazio.txt' in p.elemento('#listas-estado').text, 5, 'the page to take the list')
            self.jogar_letra('o')
            self.jogar_letra('v', PAUSA)
            self.tecla('x', '[  Sim  ]')
            p.digitar(Keys.ENTER)
            p.esperar(lambda: p.elemento('#jogar-de-novo').is_displayed(), 10, 'the run to end')
            self.verificar('Erro: Nenhuma palavra foi encontrada' in p.tela(),
                           'an empty list gives the game\'s own message, kept on the screen', p.tela())

            # Back to the shipped lists; Ctrl-D at the guess ends the input, and the run, cleanly.
            p.elemento('#listas-do-jogo').click()
            p.elemento('#jogar-de-novo').click()
            tela = p.esperar_texto(PROMPT, 20)
            self.igual(p.elemento('#listas-estado').text, 'Listas do jogo.', 'the page says the shipped lists are back')
            p.digitar(Keys.CONTROL + 'd')
            p.esperar(lambda: p.elemento('#jogar-de-novo').is_displayed(), 5, 'Ctrl-D to end the run')
            self.verificar(PROMPT not in p.tela(), 'Ctrl-D leaves the game\'s screen', p.tela())

            erros = [m for m in p.mensagens() if m['level'] in ('SEVERE', 'WARNING')]
            self.verificar(not erros, 'no error or warning in the browser console',
                           '\n'.join(m['message'] for m in erros))
        finally:
            print('screenshot: %s' % os.path.join(self.build, 'forca-web.png'))
            p.fechar()
            servidor.fechar()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build-web'
    faltam = navegador.ferramentas_que_faltam()
    if faltam:
        print('skipped: missing ' + ', '.join(faltam))
        return navegador.SEM_FERRAMENTAS
    teste = Teste(build)
    try:
        teste.executar()
    except Exception:  # a wait that timed out or a broken page: the run stops there
        traceback.print_exc()
        teste.falharam += 1
    print('web: %d passed, %d failed' % (teste.passaram, teste.falharam))
    return 1 if teste.falharam else 0


if __name__ == '__main__':
    sys.exit(main())

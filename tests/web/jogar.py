#!/usr/bin/python3
"""The web build played in headless Chromium as a player plays it: the banner,
the first game, games won and lost on a list chosen through the page, the
replay menu, the farewell, playing again without reloading, an empty list.

    /usr/bin/python3 tests/web/jogar.py build-web

Exits 77 (skipped) when Chromium, its driver or Selenium are missing."""

import collections
import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navegador  # noqa: E402

PROMPT = 'Digite uma letra:'
PAUSA = 'Pressione qualquer tecla para continuar. . .'
ALFABETO = 'A B C D E F G H I J K L M N O P Q R S T U V W X Y Z'
# The hanged man from column 55: the empty gallows, and the lost game's figure.
FORCA_VAZIA = ['  \u250c\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2510', '  \u2502       \u2502', '  \u2502',
               '  \u2502', '  \u2502', '  \u2502', '\u2500\u2500\u2534\u2500\u2500']
FORCA_PERDIDA = FORCA_VAZIA[:2] + ['  \u2502     (x x)', '  \u2502      \u2571\u2502\u2572', '  \u2502       \u2502',
                                   '  \u2502      \u2571 \u2572', FORCA_VAZIA[6]]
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



# The menu as the live region says it: the question, the highlighted option,
# then the record's row as a sentence.
REGISTRO_DITO = r' Partidas: \d+, Vit\u00f3rias: \d+ \(\d+%\), Sequ\u00eancia: \d+, Recorde: \d+\.'
MENU_DITO_SIM = re.compile(r'Deseja jogar novamente\? Sim, selecionado\.' + REGISTRO_DITO)
MENU_DITO_NAO = re.compile(r'Deseja jogar novamente\? N\u00e3o, selecionado\.' + REGISTRO_DITO)

def linhas_do_registro(partidas, vitorias, sequencia, recorde, colunas):
    """The record's row two rows below N\u00e3o, as the menu breaks it for a
    terminal `colunas` wide: before each ' | ' that would pass the edge."""
    porcento = (200 * vitorias + partidas) // (2 * partidas) if partidas else 0
    partes = ['Partidas: %d' % partidas, 'Vit\u00f3rias: %d (%d%%)' % (vitorias, porcento),
              'Sequ\u00eancia: %d' % sequencia, 'Recorde: %d' % recorde]
    linhas = []
    for parte in partes:
        if linhas and len(linhas[-1]) + 3 + len(parte) <= colunas:
            linhas[-1] += ' | ' + parte
        else:
            linhas.append(parte)
    return linhas


def com_registro(menu, partidas, vitorias, sequencia, recorde, colunas=120):
    """The menu's screen with the record's row below it."""
    return menu + '\n\n' + '\n'.join(linhas_do_registro(partidas, vitorias, sequencia, recorde, colunas))


def sem_forca(tela):
    """The screen left of the hanged man, who stands from column 55 on."""
    return '\n'.join(linha[:55].rstrip() for linha in tela.split('\n'))


def forca(tela, y):
    """The hanged man's seven rows, from row y on."""
    return [linha[55:].rstrip() for linha in tela.split('\n')[y:y + 7]]


# Letters in the order a player who knows Portuguese tries them.
FREQUENTES = 'aeosrindmutclpvghqbfzjxkwyç'


class Falha(Exception):
    pass


def lido(tela):
    """What the live region should read for a screen: its text without the
    banner's blocks and without blank runs."""
    texto = re.sub('[\u2580-\u259f]+', ' ', tela)
    texto = re.sub('[ \t]+', ' ', texto)
    texto = re.sub(r'\s*\n\s*\n\s*', '\n', texto)
    return texto.strip()


def erros_na_tela(tela, antes):
    """The misses a screen shows: from the count left, 7 on a loss."""
    if 'VOC\u00ca PERDEU' in tela:
        return 7
    resto = re.search(r'errar mais (\d) vez', tela)
    return 7 - int(resto.group(1)) if resto else antes


class Teste(navegador.Verificacoes):
    def __init__(self, build):
        super().__init__()
        self.build = build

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

    def teclas_da_pagina(self, *teclas):
        """Presses keys where the focus is (a chord when more than one)."""
        from selenium.webdriver.common.action_chains import ActionChains
        acoes = ActionChains(self.pagina.driver)
        for t in teclas[:-1]:
            acoes.key_down(t)
        acoes.send_keys(teclas[-1])
        for t in reversed(teclas[:-1]):
            acoes.key_up(t)
        acoes.perform()

    def visiveis(self):
        """The screen's controls that can be seen: 'teclas' and the buttons' ids."""
        return self.pagina.js('''
            return ['teclas', 'continuar', 'sim', 'nao'].filter((id) =>
              getComputedStyle(document.getElementById(id)).visibility === 'visible');''')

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

    def focado(self):
        """What has the focus: 'terminal', a control's id or text, or ''."""
        return self.pagina.js('''
            const a = document.activeElement;
            if (!a || a === document.body) return '';
            if (a.closest('.xterm')) return 'terminal';
            return a.id || a.textContent;''')

    def falado(self):
        """What the live region says now."""
        return self.pagina.js('return document.getElementById("anuncio").textContent').strip()

    def fala(self, esperado, descricao):
        """The live region says `esperado` (a str, or a compiled pattern)."""
        def confere():
            texto = self.falado()
            return esperado.fullmatch(texto) if hasattr(esperado, 'fullmatch') else texto == esperado
        try:
            self.pagina.esperar(confere, 5, 'the live region to say %r' % (esperado,))
        except TimeoutError:
            pass
        obtido = self.falado()
        self.verificar(confere() and not re.search('[\u2500-\u257f]|Digite uma letra|A B C D', obtido),
                       descricao, 'got: %r\nexpected: %r' % (obtido, esperado))

    def estado_das_teclas(self, *letras):
        """Each key's name, aria-disabled and the mark shown after its letter."""
        return self.pagina.js('''
            return arguments[0].map((l) => {
              const b = document.querySelector('#teclas button:nth-child(' + (l === '\u00c7' ? 27 : l.charCodeAt(0) - 64) + ')');
              return [b.getAttribute('aria-label'), b.getAttribute('aria-disabled'),
                      getComputedStyle(b, '::after').content];
            });''', list(letras))

    def teclas_mostram(self, certas, erradas, descricao):
        """The keys of `certas` and `erradas` show their state, the others none."""
        marcas = {'certa': '"\u2713"', 'errada': '"\u2717"'}
        letras = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00c7'
        esperado = []
        for l in letras:
            base = 'C' if l == '\u00c7' else l
            estado = 'certa' if base in certas else 'errada' if base in erradas else None
            esperado.append(['Letra %s, %s' % (l, estado), 'true', marcas[estado]] if estado else
                            ['Letra ' + l, None, 'none'])
        self.igual(self.estado_das_teclas(*letras), esperado, descricao)

    def pagina_basica(self, telefone):
        """What every load owes: the language, the title, the description, the
        terminal's focus and label, no horizontal scrolling, the terminal's
        size for the width, the controls' sizes."""
        p = self.pagina
        d = p.js('''
            const t = forca.terminal, tela = document.querySelector('.xterm-screen').getBoundingClientRect();
            const teclas = [...document.querySelectorAll('#teclas button')];
            return {
              lang: document.documentElement.lang, h1: document.querySelector('h1').textContent,
              descricao: (document.querySelector('meta[name=description]') || {}).content || '',
              manifesto: !!document.querySelector('link[rel=manifest]'),
              rolagem: document.documentElement.scrollWidth - innerWidth, largura: innerWidth,
              colunas: t.cols, linhas: t.rows, fonte: t.options.fontSize, celula: tela.width / t.cols,
              foco: document.activeElement === document.querySelector('.xterm textarea'),
              rotulo: document.querySelector('.xterm textarea').getAttribute('aria-label') || '',
              teclas: teclas.map((b) => b.textContent).join(''),
              nomes: teclas.map((b) => b.getAttribute('aria-label')),
              menor: Math.min(...[...document.querySelectorAll('#teclas button, #botoes button')].map((b) => {
                const c = b.getBoundingClientRect(); return Math.min(c.width, c.height); })),
              figura: getComputedStyle(document.getElementById('figura')).display !== 'none',
            };''')
        self.igual(d['lang'], 'pt-BR', 'the page is in Brazilian Portuguese')
        self.igual(d['h1'], 'Jogo da Forca', 'the page has its h1 title')
        self.verificar(len(d['descricao']) > 50 and d['manifesto'], 'a meta description and a manifest', str(d))
        if telefone:
            self.verificar(not d['foco'], 'a touch screen\'s terminal input is not focused (no phone keyboard)', str(d))
        else:
            self.verificar(d['foco'], 'the terminal has the focus once the page has loaded', str(d))
        self.verificar('Digite' in d['rotulo'] or 'digite' in d['rotulo'], 'the terminal\'s input has a Portuguese label',
                       d['rotulo'])
        self.verificar(d['rolagem'] <= 0, 'no horizontal scrolling at %s px' % d['largura'], str(d))
        self.verificar(d['colunas'] >= 53 and d['linhas'] in (12, 21) and d['celula'] >= 6
                       and (d['fonte'] >= 12 or d['largura'] < 360),
                       'the terminal fits the width: %(colunas)d x %(linhas)d, font %(fonte)s px' % d, str(d))
        if not telefone:
            self.verificar(d['colunas'] == 120 and d['linhas'] == 21, 'a wide, tall window: 120 x 21, room for the banner',
                           str(d))
        self.igual(d['teclas'], 'ABCDEFGHIJKLMNOPQRSTUVWXYZÇ', 'a key per letter, showing just that letter')
        self.verificar(all(n and n.startswith('Letra ') for n in d['nomes']), 'each key is named in Portuguese',
                       str(d['nomes']))
        self.verificar(d['menor'] >= 40, 'keys and buttons at least 40 px', str(d['menor']))
        self.igual(d['figura'], d['colunas'] < 76, 'the page draws the hanged man only under 76 columns')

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
            self.pagina_basica(False)

            # The banner, then its start message, then the first game screen.
            p.esperar(lambda: '\u2588' in p.tela(), 5, 'the banner\'s first cell')
            tela = p.esperar_texto('O JOGO VAI COME\u00c7AR EM INSTANTES...', 15)
            linhas = p.linhas()
            for y, esperada in enumerate(BANNER):
                self.igual(linhas[7 + y], esperada.replace('#', '\u2588'), 'banner row %d' % (7 + y))
            self.igual(linhas[20], ' ' * 40 + 'O JOGO VAI COME\u00c7AR EM INSTANTES...', 'start message at row 20, column 40')
            self.igual(p.driver.title, 'Jogo da Forca', 'the game sets the page title')

            tela = p.esperar_texto(PROMPT, 10)
            linhas = sem_forca(tela).split('\n')
            # One cell and a blank per character; a shipped word's hyphen or
            # apostrophe is shown from the start, and is not counted.
            celulas = linhas[3][::2]
            self.verificar(linhas[1] == 'A palavra tem %d letras' % celulas.count('_') and '_' in celulas
                           and set(celulas) <= {'_', '-', "'"}
                           and linhas[2] == '' and linhas[4:6] == ['', ''] and linhas[6] == ALFABETO
                           and linhas[7:] == ['', 'Letras usadas:', '', PROMPT],
                           'first game screen, same rows as the terminal build', tela)

            # A shipped word has its theme, on row 0 and said after the letters.
            self.verificar(linhas[0].startswith('Tema: '), 'the shipped word\'s theme on row 0', tela)
            self.fala('Nova palavra: %d letras. %s.' % (celulas.count('_'), linhas[0]),
                      'the live region tells the new word and its theme, nothing drawn')
            self.verificar(p.js('return forca.tela') == 'jogo' and self.visiveis() == ['teclas'],
                           'the game\'s screen shows the on-screen keys only', str(self.visiveis()))

            # Tab leaves the terminal for the keys; Shift+Tab comes back; neither is typed.
            p.digitar('q')
            p.esperar_texto(PROMPT + ' q', 5)
            self.teclas_da_pagina(Keys.TAB)
            self.igual(self.focado(), 'A', 'Tab leaves the terminal for the first key')
            self.teclas_da_pagina(Keys.SHIFT, Keys.TAB)
            self.igual(self.focado(), 'terminal', 'Shift+Tab comes back to the terminal')
            self.teclas_da_pagina(Keys.SHIFT, Keys.TAB)
            self.verificar(self.focado() != 'terminal', 'Shift+Tab leaves the terminal too', self.focado())
            self.verificar(p.tela().endswith(PROMPT + ' q'), 'neither Tab nor Shift+Tab was typed', p.tela())
            p.js('forca.terminal.focus()')

            # Ctrl+C with text selected copies it and the game goes on.
            p.js('''window.copiado = null;
                document.addEventListener('copy', (e) => { window.copiado = e.clipboardData.getData('text/plain'); });
                forca.terminal.select(0, 1, 9);''')
            self.teclas_da_pagina(Keys.CONTROL, 'c')
            p.esperar(lambda: p.js('return window.copiado') is not None, 5, 'the copy')
            self.igual(p.js('return window.copiado'), 'A palavra', 'Ctrl+C copies the selected text')
            self.verificar(p.tela().endswith(PROMPT + ' q') and not p.elemento('#jogar-de-novo').is_displayed(),
                           'Ctrl+C with text selected leaves the game running', p.tela())

            # The test lists, chosen through the page: they count from the next game.
            p.elemento('#dicionario').send_keys(os.path.join(listas, 'dicionario.txt'))
            p.elemento('#frases').send_keys(os.path.join(listas, 'frases.txt'))
            p.esperar(lambda: 'frases.txt (frases.txt)' in p.elemento('#listas-estado').text, 5, 'the page to take the lists')

            # Line editing: the typed letter taken back with Backspace is not played.
            p.digitar(Keys.BACKSPACE)
            p.esperar(lambda: p.tela().endswith(PROMPT), 5, 'the letter erased from the line')
            tela = self.jogar_letra('a', PROMPT, PAUSA)
            self.verificar('\nLetras usadas: a\n' in tela or tela.endswith(PAUSA), 'the erased q was not played', tela)
            if not tela.endswith(PAUSA):
                tela = self.ate_o_fim_do_jogo('bcdefghijklmnopqrstuvwxyz')
            self.verificar('ACERTOU A PALAVRA TODA' in tela or 'A PALAVRA CORRETA ERA' in tela,
                           'the shipped word\'s game ends', tela)
            # The page's record starts empty (a new browser profile): this game is its first.
            v = 1 if 'ACERTOU' in tela else 0
            MENU_SIM_1 = com_registro(MENU_SIM, 1, v, v, v)
            MENU_NAO_1 = com_registro(MENU_NAO, 1, v, v, v)

            tela = self.tecla('x', '[  Sim  ]')
            self.igual(tela, MENU_SIM_1, 'replay menu with Sim highlighted, the record two rows below N\u00e3o')
            self.igual(self.tecla(Keys.ARROW_DOWN, '[  N\u00e3o  ]'), MENU_NAO_1, 'Down arrow highlights N\u00e3o')
            self.igual(self.tecla(Keys.ARROW_DOWN, '[  Sim  ]'), MENU_SIM_1, 'the highlight wraps around')
            self.igual(self.tecla(Keys.ARROW_LEFT, '[  N\u00e3o  ]'), MENU_NAO_1, 'Left arrow moves it too')
            self.igual(self.tecla(Keys.ARROW_UP, '[  Sim  ]'), MENU_SIM_1, 'Up arrow back to Sim')
            # An upper-case P is a letter, not the Down arrow's code: only a redraw.
            p.digitar('P')
            time.sleep(0.3)
            self.igual(p.tela(), MENU_SIM_1, 'P does not move the highlight')

            # A new size of the page's terminal: the menu is written again at once, with no key.
            p.js('window.escritas = 0; const t = window.forca.terminal; const w = t.write.bind(t);'
                 't.write = (dados, pronto) => { if (dados.length) window.escritas++; return w(dados, pronto); };')
            p.js('window.forca.terminal.resize(110, 30)')
            try:
                p.esperar(lambda: p.js('return window.escritas') > 0 and p.tela() == MENU_SIM_1, 5, 'a redraw')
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
            self.igual(forca(tela, 1), FORCA_VAZIA, 'the empty gallows beside the board')
            self.igual(sem_forca(tela), '\nA palavra tem 3 letras\n\n_ _ _\n\n\n' + ALFABETO + '\n\nLetras usadas:\n\n' + PROMPT,
                       'Sim starts a new game on the list chosen in the page')
            # Ctrl-U takes back the whole line typed so far.
            p.digitar('xy')
            p.esperar_texto(PROMPT + ' xy', 5)
            p.digitar(Keys.CONTROL + 'u')
            p.esperar(lambda: p.tela().endswith(PROMPT), 5, 'the line erased by Ctrl-U')
            tela = self.jogar_letra('o')
            self.fala('Letra O: acertou. Palavra: O, vazio, O. Erros: 0 de 7.', 'a hit said: the letter, the cells, the misses')
            self.teclas_mostram('O', '', 'a right letter\'s key shows it played, right')
            self.igual(sem_forca(tela), '\nVoc\u00ea acertou uma letra!\n\nO _ O\n\n\n'
                       'A B C D E F G H I J K L M N - P Q R S T U V W X Y Z\n\nLetras usadas: o\n\n' + PROMPT,
                       'a right guess')
            self.igual(forca(tela, 1), FORCA_VAZIA, 'a right guess leaves the gallows empty')
            p.driver.save_screenshot(os.path.join(self.build, 'forca-web.png'))
            tela = self.jogar_letra('v', PAUSA)
            self.igual(sem_forca(tela), '\n\n        PARAB\u00c9NS! VOC\u00ca ACERTOU A PALAVRA TODA: OVO' + '\n' * 7 + PAUSA,
                       'a game won')
            self.fala('Letra V: acertou. Voc\u00ea acertou a palavra OVO.', 'the win said with its word')
            self.igual(self.tecla(' ', '[  Sim  ]'), com_registro(MENU_SIM, 2, v + 1, v + 1, v + 1),
                       'any key after the game shows the menu, the won game counted')
            self.fala(MENU_DITO_SIM, 'the menu said with its highlighted option')

            # Another game, lost: the seventh miss has no message of its own.
            self.tecla(Keys.ENTER, PROMPT)
            self.teclas_mostram('', '', 'a new game\'s keys are all unplayed')
            # A word of another length is a slip, refused at no cost.
            tela = self.jogar_letra('casa')
            self.verificar('\nErro: A palavra tem 3 letras.\n' in sem_forca(tela), 'a word of 4 letters refused', tela)
            self.fala('A palavra tem 3 letras.', 'the refusal said')
            # A line of letters guesses the whole word; \u00c7 is the guess c.
            usadas = {'asa': 'Letras usadas:', '\u00c7': 'Letras usadas: c'}
            for restantes, letra in zip(range(6, 0, -1), ['asa', '\u00c7', 'b', 'd', 'e', 'f']):
                tela = self.jogar_letra(letra)
                if letra == 'asa':
                    self.fala('Palavra ASA: errou. Palavra: vazio, vazio, vazio. Erros: 1 de 7.',
                              'a whole word that misses, said')
                    self.verificar('\nPalavras tentadas: ASA\n' in sem_forca(tela), 'the word tried listed', tela)
                if letra == '\u00c7':
                    self.fala('Letra C: errou. Palavra: vazio, vazio, vazio. Erros: 2 de 7.', '\u00c7 said as C, a miss')
                    self.teclas_mostram('', 'C', 'a wrong letter\'s key shows it played, wrong; \u00c7 shares C\'s')
                erro = '\nVoc\u00ea errou! Voc\u00ea ainda pode errar mais %d vez(es)!\n' % restantes
                self.verificar(erro in sem_forca(tela),
                               'miss with %d left' % restantes, tela)
                if letra in usadas:
                    self.verificar('\n' + usadas[letra] + '\n' in sem_forca(tela),
                                   '%s played as %s' % (letra, usadas[letra]), tela)
            tela = self.jogar_letra('g', PAUSA)
            self.igual(sem_forca(tela), '\n\n        VOC\u00ca PERDEU! A PALAVRA CORRETA ERA: OVO' + '\n' * 7 + PAUSA,
                       'a game lost')
            self.igual(forca(tela, 2), FORCA_PERDIDA, 'the lost game\'s hanged man beside its message')
            self.fala('Letra G: errou. Voc\u00ea perdeu. A palavra era OVO.', 'the loss said with the word')

            # N\u00e3o: the farewell phrase, from a Windows-1252 file, with its accents.
            self.igual(self.tecla('x', '[  Sim  ]'), com_registro(MENU_SIM, 3, v + 1, 0, v + 1),
                       'the lost game counted, its streak ended')
            self.tecla(Keys.ARROW_UP, '[  N\u00e3o  ]')
            self.fala(MENU_DITO_NAO, 'a move in the menu said')
            tela = self.tecla(Keys.ENTER, PAUSA)
            self.fala(FRASE, 'the farewell said as it is')
            self.igual(tela, '\n\n ' + FRASE + '\n\n\n' + PAUSA, 'N\u00e3o shows a farewell phrase, accents right')
            p.digitar('x')
            p.esperar(lambda: p.elemento('#jogar-de-novo').is_displayed(), 5, 'the page to offer another run')
            self.verificar('terminou' in p.elemento('#estado').text, 'the page says the game ended',
                           p.elemento('#estado').text)
            self.verificar(FRASE in p.tela() and PAUSA not in p.tela(),
                           'the farewell stays on the screen after the game leaves its own', p.tela())
            self.igual(p.driver.title, 'Jogo da Forca', 'the page title stays the game\'s')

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

            # Ctrl+C with nothing selected ends the game as the end of input does.
            p.elemento('#jogar-de-novo').click()
            p.esperar_texto(PROMPT, 20)
            p.js('forca.terminal.clearSelection(); forca.terminal.focus()')
            self.teclas_da_pagina(Keys.CONTROL, 'c')
            p.esperar(lambda: p.elemento('#jogar-de-novo').is_displayed(), 5, 'Ctrl+C to end the run')
            self.verificar(PROMPT not in p.tela(), 'Ctrl+C with nothing selected ends the game', p.tela())

            cls = p.deslocamento()
            self.verificar(cls < 0.01, 'layout shift over the visit: %.4f' % cls)

            erros = [m for m in p.mensagens() if m['level'] in ('SEVERE', 'WARNING')]
            self.verificar(not erros, 'no error or warning in the browser console',
                           '\n'.join(m['message'] for m in erros))
        finally:
            print('screenshot: %s' % os.path.join(self.build, 'forca-web.png'))
            p.fechar()
            servidor.fechar()


class TesteTelefone(Teste):
    """The page on a phone, played by touch alone: the keys typed during the
    banner skip it and are not played, a whole game by taps on the on-screen
    keys, Continuar, the menu's N\u00e3o, the farewell; then a reload with the
    server gone, played from the service worker's cache."""

    def tocar_e_esperar(self, seletor):
        p = self.pagina
        antes = p.js('return forca.telas')
        p.tocar(seletor)
        p.esperar(lambda: p.js('return forca.telas') > antes, 10, 'the screen after a tap on %s' % seletor)
        return p.tela()

    def tocar_nao(self):
        """Taps N\u00e3o: the page sends the menu's n alone. Where the game
        still only moves the highlight on n, Enter chooses it."""
        p = self.pagina
        p.js('forca.enviados.length = 0')
        tela = self.tocar_e_esperar('#nao')
        self.igual(p.js('return forca.enviados'), ['n'], 'N\u00e3o sends n alone')
        if '[  N\u00e3o  ]' in tela:
            p.js('document.activeElement.blur()')
            p.teclar('\n')
            tela = p.esperar_texto(PAUSA, 10)
        return tela

    def executar(self):
        pasta = navegador.pasta_da_pagina(self.build)
        pedidos = os.path.join(tempfile.mkdtemp(prefix='forca-pedidos-'), 'pedidos.txt')
        servidor = navegador.Servidor(pasta, registro=pedidos)
        self.pagina = p = navegador.Navegador(servidor.endereco, telefone=True)
        try:
            p.abrir()
            self.pagina_basica(True)

            # Keys typed during the banner skip it and are never played.
            p.esperar(lambda: 'Em jogo' in p.elemento('#estado').text, 10, 'the game to start')
            p.teclar('x\n')
            tela = p.esperar_texto(PROMPT, 10)
            self.verificar('\nLetras usadas:\n' in tela, 'keys typed during the banner skip it, unplayed', tela)
            colunas = p.js('return forca.terminal.cols')
            self.fala(re.compile(r'Nova palavra: \d+ letras?\. %s\.' % re.escape(p.linhas()[0])),
                      'the live region tells the new word and its theme')

            # Turned sideways and back: the terminal takes the new width, the game draws for it.
            for largura, altura in ((844, 390), (390, 844)):
                p.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                    'width': largura, 'height': altura, 'deviceScaleFactor': 3, 'mobile': True})
                p.esperar(lambda: p.js('return innerWidth') == largura, 5, 'the new width')
                p.esperar(lambda: p.js('return forca.terminal.cols') != colunas or largura == 390, 5, 'new columns')
                colunas = p.js('return forca.terminal.cols')
                p.esperar(lambda: p.tela().endswith(PROMPT), 5, 'the game screen drawn again')
                rolagem = p.js('return document.documentElement.scrollWidth - innerWidth')
                self.verificar(rolagem <= 0 and 53 <= colunas <= 120 and tela.split('\n')[1] in p.tela(),
                               'at %d px the game is drawn again in %d columns' % (largura, colunas), p.tela())

            # A whole game by taps; nothing moves as the controls come and go.
            lugares = p.js('''return ['teclas', 'botoes', 'figura', 'estado'].map((id) =>
                JSON.stringify(document.getElementById(id).getBoundingClientRect()));''')
            erros = erros_na_tela(tela, 0)
            for letra in FREQUENTES:
                self.verificar(self.visiveis() == ['teclas'], 'the keys, and only they, during the game')
                seletor = '#teclas button[aria-label^="Letra %s"]' % letra.upper()
                if p.js('return document.querySelector(arguments[0]).getAttribute("aria-disabled")', seletor):
                    # \u00c7 after C: played already, and not sent again.
                    antes = p.js('return forca.telas')
                    p.tocar(seletor)
                    time.sleep(0.3)
                    self.igual(p.js('return forca.telas'), antes, 'a played key (%s) sends nothing' % letra.upper())
                    continue
                tela = self.tocar_e_esperar(seletor)
                p.esperar(lambda: p.tela().endswith((PROMPT, PAUSA)), 5, 'a whole screen')
                tela = p.tela()
                erros = erros_na_tela(tela, erros)
                partes = p.js('return document.querySelectorAll("#figura .parte.visivel").length')
                self.igual(partes, erros, 'the page\'s hanged man after %s: %d misses' % (letra, erros))
                if tela.endswith(PAUSA):
                    break
                self.verificar(tela.split('\n')[-3].endswith(' ' + letra) or 'Erro:' in tela,
                               'a tap on %s plays it as a whole guess' % letra.upper(), tela)
            else:
                raise Falha('the game did not end after every letter was tapped')
            self.verificar('ACERTOU' in tela or 'PERDEU' in tela, 'a game played by taps ends', tela)
            self.fala(re.compile(r'Letra [A-Z]: (acertou|errou)\. Voc\u00ea (acertou a palavra|perdeu\. A palavra era) .+\.'),
                      'the live region tells the end of the game')
            tela_final = tela
            self.igual(self.visiveis(), ['continuar'], 'the pause shows Continuar')

            tela = self.tocar_e_esperar('#continuar')
            self.verificar('Deseja jogar novamente?' in tela, 'Continuar goes on to the menu', tela)
            v = 1 if 'ACERTOU' in tela_final else 0
            colunas = p.js('return forca.terminal.cols')
            self.igual(tela.split('\n')[7:], linhas_do_registro(1, v, v, v, colunas),
                       'the record\'s row below the menu, broken for %d columns' % colunas)
            self.igual(self.visiveis(), ['sim', 'nao'], 'the menu shows Sim and N\u00e3o')
            self.fala(MENU_DITO_SIM, 'the live region tells the menu')
            tela = self.tocar_nao()
            self.verificar(tela.endswith(PAUSA) and 'Deseja' not in tela, 'one tap on N\u00e3o: the farewell', tela)
            self.igual(self.visiveis(), ['continuar'], 'the farewell\'s pause shows Continuar')
            p.tocar('#continuar')
            p.esperar(lambda: p.elemento('#jogar-de-novo').is_displayed(), 5, 'the game to end')
            self.igual(self.visiveis(), [], 'no control once the game has ended')
            self.igual(p.js('''return ['teclas', 'botoes', 'figura', 'estado'].map((id) =>
                JSON.stringify(document.getElementById(id).getBoundingClientRect()));'''), lugares,
                'the controls kept their places through the game, the menu and the farewell')
            cls = p.deslocamento()
            self.verificar(cls < 0.01, 'layout shift over the visit on a phone: %.4f' % cls)

            # Offline: every file cached once, no .gz copy; a reload with the server gone plays.
            guardados = p.driver.execute_async_script('''
                const pronto = arguments[arguments.length - 1];
                navigator.serviceWorker.ready
                  .then(() => caches.keys())
                  .then((nomes) => Promise.all(nomes.map((n) => caches.open(n).then((c) => c.keys()))))
                  .then((listas) => pronto(listas.flat().map((r) => new URL(r.url).pathname.slice(1)).sort()))
                  .catch((e) => pronto(String(e)));''')
            # The worker's own script is kept by the browser, not in the cache;
            # index.html is the page's address, and the large icon is for an
            # installed app only.
            arquivos = sorted(n for n in os.listdir(pasta)
                              if not n.endswith('.gz') and n not in ('sw.js', 'index.html')
                              and not n.startswith('icone-512.'))
            self.igual(guardados, sorted([''] + arquivos), 'the service worker keeps every file the page loads once')
            # One download per file: the worker took the page's files from the
            # browser's cache. (The page's address may be asked again: it has
            # no hash in its name.)
            with open(pedidos, encoding='utf-8') as f:
                vezes = collections.Counter(linha.strip().split('?')[0].lstrip('/') for linha in f)
            repetidos = {n: k for n, k in vezes.items() if k > 1 and n not in ('', 'sw.js')}
            self.igual(repetidos, {}, 'a first visit downloads each of the page\'s files once')
            self.igual(sorted(n for n in arquivos if vezes[n] == 0), [], 'and every file it keeps was downloaded')
            servidor.fechar()
            servidor = None
            p.driver.refresh()
            p.esperar(lambda: p.js('return !!(window.forca && window.forca.terminal)'), 10, 'the page, offline')
            tela = p.esperar_texto(PROMPT, 20)
            tela = self.tocar_e_esperar('#teclas button[aria-label="Letra A"]')
            self.verificar('Letras usadas: a' in tela or tela.endswith(PAUSA), 'the page plays offline', tela)
            # The record outlives the reload: this game, played to its end, is the second.
            for letra in FREQUENTES[1:]:
                if tela.endswith(PAUSA):
                    break
                self.tocar_e_esperar('#teclas button[aria-label="Letra %s"]' % letra.upper())
                p.esperar(lambda: p.tela().endswith((PROMPT, PAUSA)), 5, 'a whole screen')
                tela = p.tela()
            self.verificar(tela.endswith(PAUSA), 'the game after the reload ends', tela)
            ganhou = 'ACERTOU' in tela
            tela = self.tocar_e_esperar('#continuar')
            self.igual(' | '.join(tela.split('\n')[7:]).split(' | ')[:2],
                       ['Partidas: 2', 'Vit\u00f3rias: %d (%d%%)' % (v + ganhou, 50 * (v + ganhou))],
                       'after a reload the record goes on from the game before it')
        finally:
            p.fechar()
            if servidor:
                servidor.fechar()


# Whether the named rows of the terminal, the page's hanged man, the keys and
# the buttons shown are inside the visual viewport, with the page unscrolled.
JS_NA_VISTA = '''
const vv = window.visualViewport, t = forca.terminal;
const tela = document.querySelector('.xterm-screen').getBoundingClientRect(), altura = tela.height / t.rows;
const dentro = (c) => c.width > 0 && c.left >= vv.offsetLeft - 0.5 && c.top >= vv.offsetTop - 0.5 &&
  c.right <= vv.offsetLeft + vv.width + 0.5 && c.bottom <= vv.offsetTop + vv.height + 0.5;
const fora = [];
for (const y of arguments[0]) {
  const c = { left: tela.left, right: tela.right, width: tela.width, top: tela.top + y * altura,
              bottom: tela.top + (y + 1) * altura };
  if (!dentro(c)) fora.push('row ' + y);
}
for (const e of document.querySelectorAll(arguments[1])) {
  if (getComputedStyle(e).visibility === 'hidden' || getComputedStyle(e).display === 'none') continue;
  if (!dentro(e.getBoundingClientRect())) fora.push(e.id || e.getAttribute('aria-label') || e.textContent);
}
if (scrollY !== 0 || scrollX !== 0) fora.push('the page scrolled ' + scrollX + ',' + scrollY);
return { fora, vista: [vv.width, vv.height], fonte: t.options.fontSize };'''


class TesteTamanhos(TesteTelefone):
    """Whole games at each size a player brings: by touch on phones upright
    and sideways, by keyboard on a desktop and at 200 % zoom. At each step the
    message, the word, the hanged man, the letters used and every key shown
    are inside the visual viewport, unscrolled; the result stays in view with
    Continuar, the farewell with "Jogar de novo"; the keys show the letters
    played; the live region says what the game says."""

    # width, height, device pixels per CSS pixel, touch, the game won by the whole word
    TAMANHOS = [(320, 568, 2, True, False), (360, 740, 3, True, True), (390, 844, 3, True, False),
                (844, 390, 3, True, True), (568, 320, 2, True, False), (1280, 800, 1, False, False),
                (640, 400, 2, False, True)]

    def na_vista(self, linhas, descricao, seletor='#teclas button, #figura, #botoes button'):
        r = self.pagina.js(JS_NA_VISTA, linhas, seletor)
        self.verificar(not r['fora'], '%s: in view at %dx%d' % (descricao, r['vista'][0], r['vista'][1]),
                       'out of view: %s\n%s' % (r['fora'], self.pagina.tela()))
        return r

    def linhas_com(self, *textos):
        """The rows of the screen that hold any of `textos`."""
        return [y for y, linha in enumerate(self.pagina.linhas()) if any(t in linha for t in textos)]

    def jogar_pelo(self, toque, letra, esperado=PROMPT):
        """A letter by a tap on its key, or typed with Enter. The game says a
        guess before it draws the next screen, which the page counts once the
        terminal shows it: both are awaited (the screen still up may end
        with the same prompt)."""
        p = self.pagina
        contagem = 'return [forca.anuncios, forca.telas]'
        antes = p.js(contagem)
        if toque:
            p.tocar('#teclas button[aria-label^="Letra %s"]' % letra.upper())
        else:
            p.teclar(letra + '\n')
        p.esperar(lambda: all(a > b for a, b in zip(p.js(contagem), antes)) and p.tela().endswith(esperado), 10,
                  'the screen after %s' % letra)
        return p.tela()

    def linhas_do_tabuleiro(self):
        """The board's named rows: the message, the word, the letters used, and
        the game's own hanged man where the terminal draws it."""
        linhas = [1, 3, 8]
        if self.pagina.js('return forca.terminal.cols') >= 76:
            linhas += list(range(1, 8))
        return linhas

    def um_tamanho(self, largura, altura, escala, toque, pela_palavra, listas):
        from selenium.webdriver.common.keys import Keys
        nome = '%dx%d' % (largura, altura)
        servidor = navegador.Servidor(navegador.pasta_da_pagina(self.build))
        self.pagina = p = navegador.Navegador(servidor.endereco, tela=(largura, altura, escala, toque))
        try:
            p.abrir()
            p.elemento('#dicionario').send_keys(os.path.join(listas, 'dicionario.txt'))
            p.elemento('#frases').send_keys(os.path.join(listas, 'frases.txt'))
            p.esperar(lambda: 'frases.txt (frases.txt)' in p.elemento('#listas-estado').text, 5, 'the lists')
            p.esperar(lambda: p.js('return forca.tela') == 'abertura' and 'Em jogo' in p.elemento('#estado').text,
                      10, 'the banner')
            if toque:
                p.tocar('#terminal')  # a tap skips the banner
            else:
                p.js('forca.terminal.focus()')
                p.digitar('x')
            tela = p.esperar_texto(PROMPT, 5)
            self.verificar('Letras usadas:\n' in tela + '\n', '%s: the banner skipped, nothing played' % nome, tela)
            self.fala('Nova palavra: 4 letras.', '%s: the new word said' % nome)
            self.igual(p.js('return forca.ouvintes'), 2, '%s: the game listens to the terminal while it runs' % nome)
            r = self.na_vista(self.linhas_do_tabuleiro(), '%s: the first board and the keys' % nome)
            if min(largura, altura) >= 360:
                self.verificar(r['fonte'] >= 12, '%s: the terminal\'s font is %s px' % (nome, r['fonte']))

            self.jogar_pelo(toque, 'a')
            self.fala('Letra A: acertou. Palavra: vazio, A, vazio, A. Erros: 0 de 7.', '%s: a hit said' % nome)
            self.teclas_mostram('A', '', '%s: A shown right' % nome)
            self.na_vista(self.linhas_do_tabuleiro(), '%s: the board after a hit' % nome)
            self.jogar_pelo(toque, 'e')
            self.fala('Letra E: errou. Palavra: vazio, A, vazio, A. Erros: 1 de 7.', '%s: a miss said' % nome)
            self.teclas_mostram('A', 'E', '%s: E shown wrong' % nome)
            self.na_vista(self.linhas_do_tabuleiro(), '%s: the board after a miss' % nome)
            if toque:
                # A played key sends nothing again.
                p.js('forca.enviados.length = 0')
                p.tocar('#teclas button[aria-label^="Letra A"]')
                time.sleep(0.2)
                self.igual(p.js('return forca.enviados'), [], '%s: a played key sends nothing' % nome)
            else:
                # Typed again, the letter is refused: the error said alone.
                self.jogar_pelo(False, 'a')
                self.fala('Essa letra j\u00e1 foi utilizada!', '%s: an error said' % nome)
            # A whole word, typed (on a phone, on its keyboard: the page forwards it).
            self.jogar_pelo(False, 'mesa')
            self.fala('Palavra MESA: errou. Palavra: vazio, A, vazio, A. Erros: 2 de 7.',
                      '%s: a whole word said' % nome)
            self.na_vista(self.linhas_do_tabuleiro(), '%s: the board after a whole word' % nome)

            if pela_palavra:
                tela = self.jogar_pelo(False, 'casa', PAUSA)
                self.fala('Palavra CASA: acertou. Voc\u00ea acertou a palavra CASA.', '%s: the win said' % nome)
                resultado = self.linhas_com('PARAB\u00c9NS', 'CASA')
            else:
                for letra in 'bdfgh':
                    tela = self.jogar_pelo(toque, letra, (PROMPT, PAUSA))
                self.verificar(tela.endswith(PAUSA), '%s: seven misses end the game' % nome, tela)
                self.fala('Letra H: errou. Voc\u00ea perdeu. A palavra era CASA.', '%s: the loss said' % nome)
                resultado = self.linhas_com('PERDEU', 'CASA')
            self.verificar(any('CASA' in p.linhas()[y] for y in resultado), '%s: the word on the end screen' % nome,
                           p.tela())
            self.na_vista(resultado, '%s: the result and its word, with Continuar' % nome, '#continuar')

            if toque:
                p.tocar('#continuar')
            else:
                p.teclar('x')
            p.esperar_texto('[  Sim  ]', 5)
            self.fala(MENU_DITO_SIM, '%s: the menu said' % nome)
            self.na_vista(self.linhas_com('Deseja', 'Sim'), '%s: the menu with Sim and N\u00e3o' % nome, '#sim, #nao')
            if toque:
                self.tocar_nao()
            else:
                p.teclar(Keys.ARROW_DOWN)
                p.esperar_texto('[  N\u00e3o  ]', 5)
                self.fala(MENU_DITO_NAO, '%s: a move in the menu said' % nome)
                p.teclar(Keys.ENTER)
            p.esperar_texto(PAUSA, 5)
            self.fala(FRASE, '%s: the farewell said' % nome)
            if toque:
                p.tocar('#continuar')
            else:
                p.teclar('x')
            p.esperar(lambda: p.elemento('#jogar-de-novo').is_displayed(), 5, 'the end of the run')
            self.na_vista(self.linhas_com(*FRASE.split()[:2]), '%s: the farewell with "Jogar de novo"' % nome,
                          '#jogar-de-novo')
            self.igual(p.js('return forca.ouvintes'), 0, '%s: the ended game left no listener on the terminal' % nome)
            cls = p.deslocamento()
            self.verificar(cls < 0.01, '%s: layout shift over the visit: %.4f' % (nome, cls))
        finally:
            p.fechar()
            servidor.fechar()

    def executar(self):
        listas = tempfile.mkdtemp(prefix='forca-listas-')
        with open(os.path.join(listas, 'dicionario.txt'), 'wb') as f:
            f.write(b'CASA\n')
        with open(os.path.join(listas, 'frases.txt'), 'wb') as f:
            f.write(FRASE.encode('utf-8') + b'\n')
        for tamanho in self.TAMANHOS:
            self.um_tamanho(*tamanho, listas)


class TesteVersoes(Teste):
    """A new build on the server while a page is open: the page plays its own
    build to the end, "Jogar de novo" included; the old build's cache stays
    while the page is open and goes once it is closed. Then, asking for less
    motion, the page starts at the first game."""

    def caches(self):
        return self.pagina.driver.execute_async_script('''
            const pronto = arguments[arguments.length - 1];
            caches.keys().then((n) => pronto(n.sort()), (e) => pronto(String(e)));''')

    def nova_versao(self, pasta):
        """The next build in `pasta`: the game's and the page's files under new
        names, the old ones gone from the server, a new worker."""
        with open(os.path.join(pasta, 'index.html'), encoding='utf-8') as f:
            indice = f.read()
        with open(os.path.join(pasta, 'sw.js'), encoding='utf-8') as f:
            trabalhador = f.read()
        for nome in sorted(os.listdir(pasta)):
            achado = re.fullmatch(r'(forca|pagina)\.([0-9a-f]{10})\.(js|wasm|data|css)', nome)
            if not achado:
                continue
            novo = '%s.%s.%s' % (achado.group(1), achado.group(2)[::-1], achado.group(3))
            os.rename(os.path.join(pasta, nome), os.path.join(pasta, novo))
            if os.path.exists(os.path.join(pasta, nome + '.gz')):
                os.remove(os.path.join(pasta, nome + '.gz'))
            indice = indice.replace(nome, novo)
            trabalhador = trabalhador.replace(nome, novo)
        trabalhador = re.sub(r"const VERSAO = '([0-9a-f]+)'", lambda m: "const VERSAO = '%s'" % m.group(1)[::-1],
                             trabalhador)
        for nome, texto in (('index.html', indice), ('sw.js', trabalhador)):
            with open(os.path.join(pasta, nome), 'w', encoding='utf-8') as f:
                f.write(texto)
            if os.path.exists(os.path.join(pasta, nome + '.gz')):
                os.remove(os.path.join(pasta, nome + '.gz'))

    def executar(self):
        import shutil
        origem = navegador.pasta_da_pagina(self.build)
        pasta = os.path.join(tempfile.mkdtemp(prefix='forca-versoes-'), 'web')
        shutil.copytree(origem, pasta)
        servidor = navegador.Servidor(pasta)
        self.pagina = p = navegador.Navegador(servidor.endereco)
        try:
            p.abrir()
            p.driver.execute_async_script('''const pronto = arguments[arguments.length - 1];
                navigator.serviceWorker.ready.then(() => pronto(true));''')
            p.esperar(lambda: len(self.caches()) == 1, 10, 'the first build\'s cache')
            antigo = self.caches()
            p.esperar_texto(PROMPT, 20)

            self.nova_versao(pasta)
            estado = p.driver.execute_async_script('''const pronto = arguments[arguments.length - 1];
                navigator.serviceWorker.getRegistration().then((r) => r.update().then(() => {
                  const esperar = () => r.waiting ? pronto('waiting') : r.installing ? setTimeout(esperar, 50)
                    : pronto(r.active && r.active.state);
                  esperar();
                })).catch((e) => pronto(String(e)));''')
            self.igual(estado, 'waiting', 'the new build\'s worker is installed')
            time.sleep(1.5)
            estado = p.driver.execute_async_script('''const pronto = arguments[arguments.length - 1];
                navigator.serviceWorker.getRegistration().then((r) => pronto(r.waiting ? 'waiting' : 'not waiting'));''')
            self.igual(estado, 'waiting', 'the new build\'s worker waits while a page of the old one is open')
            guardados = self.caches()
            self.verificar(len(guardados) == 2 and antigo[0] in guardados, 'the old build\'s cache stays meanwhile',
                           str(guardados))

            # The open page plays on, and plays again, its own build.
            p.digitar('\x04')
            p.esperar(lambda: p.elemento('#jogar-de-novo').is_displayed(), 10, 'the run to end')
            p.elemento('#jogar-de-novo').click()
            p.esperar_texto(PROMPT, 20)
            tela = self.jogar_letra('a', PROMPT, PAUSA)
            self.verificar('Letras usadas: a' in tela or tela.endswith(PAUSA),
                           '"Jogar de novo" plays the open page\'s build, gone from the server', tela)

            # Closed: the new build takes over and the old cache goes.
            p.driver.get('about:blank')
            time.sleep(1)
            p.driver.get(servidor.endereco)
            p.esperar(lambda: p.js('return !!(window.forca && window.forca.terminal)'), 10, 'the page again')
            p.esperar(lambda: len(self.caches()) == 1 and self.caches() != antigo, 10, 'the old cache to go')
            self.verificar(True, 'once no page used it, the old build\'s cache was dropped')
            # The new build starts with its banner, whose 616 short pauses
            # stretch on a busy machine: only a hang guard.
            p.esperar_texto(PROMPT, 60)
            self.verificar(True, 'the new build plays')
        finally:
            p.fechar()
            servidor.fechar()

        # Less motion: no banner at all, the first game at once.
        servidor = navegador.Servidor(origem)
        self.pagina = p = navegador.Navegador(servidor.endereco)
        try:
            p.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {
                'features': [{'name': 'prefers-reduced-motion', 'value': 'reduce'}]})
            p.abrir()
            p.js('''window.bloco = false; const t = forca.terminal;
                t.onWriteParsed(() => { for (let y = 0; y < t.rows; y++)
                  if (t.buffer.active.getLine(y).translateToString().includes('\\u2588')) window.bloco = true; });''')
            p.esperar_texto(PROMPT, 5)
            self.verificar(not p.js('return window.bloco') and 'INSTANTES' not in p.tela(),
                           'asking for less motion, the page starts at the first game', p.tela())
        finally:
            p.fechar()
            servidor.fechar()


# The shipped word list, as the game reads it: a theme line starts a theme
# for the words after it.
LISTA_DO_PACOTE = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                               'data', 'dicionario.txt')
TEMA = re.compile(r'\s*#\s*tema\s*:(.*)', re.IGNORECASE)
TAMANHOS = ['Curtas (1 a 5 letras)', 'M\u00e9dias (6 a 8 letras)', 'Longas (9 letras ou mais)']
# Letters enough to end any game, typed in this order.
TODAS_AS_LETRAS = 'aeosrindmutclpvghqbfzjxkwy'


def temas_do_pacote():
    """The shipped list's themes, in order, each with its words in upper case."""
    temas = {}
    tema = None
    with open(LISTA_DO_PACOTE, 'rb') as f:
        for crua in f:
            try:
                linha = crua.decode('utf-8')
            except UnicodeDecodeError:
                linha = crua.decode('cp1252')
            linha = linha.strip()
            achado = TEMA.match(linha)
            if achado:
                tema = achado.group(1).strip() or None
                if tema:
                    temas.setdefault(tema, set())
            elif linha and not linha.startswith('#') and tema:
                temas[tema].add(linha.upper())
    return temas


def letras(palavra):
    return sum(1 for c in palavra if c.isalpha())


class TesteTemas(Teste):
    """The theme and the length chosen on the page, on a desktop and on a
    phone: the choices offer what the list in use has, "Todos" by default;
    they count from the next game on, which shows the theme on row 0 and says
    it with its first board; the browser remembers them over a reload; a list
    chosen in "Suas listas" that lacks the theme (or the length) puts "Todos"
    back with a notice; a themed list of the player's offers its themes. A
    browser that refuses its storage plays all the same."""

    def opcoes(self, seletor):
        return self.pagina.js('return [...document.querySelector(arguments[0]).options].map((o) => o.text)', seletor)

    def valores(self):
        return self.pagina.js('return [document.getElementById("tema").value, document.getElementById("tamanho").value]')

    def lembrados(self):
        return self.pagina.js('return ["tema", "tamanho"].map((c) => localStorage.getItem("forca:v1:" + c))')

    def aviso(self):
        return self.pagina.elemento('#sorteio-aviso').text

    def escolher(self, seletor, texto):
        """Picks an option as a player does, by its text."""
        from selenium.webdriver.support.select import Select
        Select(self.pagina.elemento(seletor)).select_by_visible_text(texto)

    def esperar_temas(self, descricao):
        """Waits until the game has told the page what its list has."""
        self.pagina.esperar(lambda: len(self.opcoes('#tamanho')) > 1, 20, descricao)

    def pular_abertura(self, telefone):
        p = self.pagina
        p.esperar(lambda: 'Em jogo' in p.elemento('#estado').text, 20, 'the game to start')
        if telefone:
            p.tocar('#terminal')
        else:
            p.js('forca.terminal.focus()')
            p.digitar('x')
        return p.esperar_texto(PROMPT, 10)

    def teclar_jogada(self, letra):
        """A letter and Enter on the keyboard; returns the next whole screen
        (said, then shown: both awaited, as in jogar_pelo)."""
        p = self.pagina
        contagem = 'return [forca.anuncios, forca.telas]'
        antes = p.js(contagem)
        p.teclar(letra + '\n')
        p.esperar(lambda: all(a > b for a, b in zip(p.js(contagem), antes)) and p.tela().endswith((PROMPT, PAUSA)),
                  10, 'the screen after %s' % letra)
        return p.tela()

    def ate_o_fim(self):
        """Plays the game to its end; returns the word, as the end is said
        (the screen may break it across rows)."""
        p = self.pagina
        p.js('if (document.activeElement) document.activeElement.blur()')
        for letra in TODAS_AS_LETRAS:
            tela = self.teclar_jogada(letra)
            if tela.endswith(PAUSA):
                achado = re.search(r'Voc\u00ea (?:acertou a palavra|perdeu\. A palavra era) (.+)\.$', self.falado())
                if not achado:
                    raise Falha('the end not said: %r' % self.falado())
                return achado.group(1)
        raise Falha('the game did not end after every letter was played')

    def proximo_jogo(self):
        """From the end of a game, Sim: the next game's first board."""
        p = self.pagina
        p.teclar('x')
        p.esperar_texto('[  Sim  ]', 10)
        p.teclar('\n')
        return p.esperar_texto(PROMPT, 10)

    def primeiro_tabuleiro(self, nome, tema, menor, maior, descricao):
        """The first board shows the theme on row 0 and a word of `menor` to
        `maior` letters, and the live region says both; returns the count."""
        linhas = self.pagina.linhas()
        self.igual(linhas[0], 'Tema: ' + tema, '%s: %s: row 0 reads the theme' % (nome, descricao))
        achado = re.match(r'A palavra tem (\d+) letras?$', sem_forca('\n'.join(linhas)).split('\n')[1])
        quantas = int(achado.group(1)) if achado else -1
        self.verificar(menor <= quantas <= maior, '%s: %s: a word of %d to %d letters (%d)'
                       % (nome, descricao, menor, maior, quantas), '\n'.join(linhas))
        self.fala('Nova palavra: %d letras. Tema: %s.' % (quantas, tema), '%s: %s: the theme said with the first board'
                  % (nome, descricao))
        return quantas

    def um_aparelho(self, telefone, listas, temas):
        nome = 'phone' if telefone else 'desktop'
        servidor = navegador.Servidor(navegador.pasta_da_pagina(self.build))
        self.pagina = p = navegador.Navegador(servidor.endereco, telefone=telefone)
        try:
            p.abrir()
            self.esperar_temas('the shipped list\'s themes')
            self.igual(self.opcoes('#tema'), ['Todos'] + list(temas), '%s: the themes of the shipped list' % nome)
            self.igual(self.opcoes('#tamanho'), ['Todos'] + TAMANHOS, '%s: the three lengths' % nome)
            self.igual(self.valores(), ['', ''], '%s: "Todos" by default' % nome)
            self.igual(p.js('''return ['tema', 'tamanho'].map((id) =>
                             document.getElementById(id).labels[0].firstChild.textContent.trim());'''),
                       ['Tema:', 'Tamanho:'], '%s: each choice has its label' % nome)

            # Chosen during a game: that game keeps its word; the next one has the choice.
            self.pular_abertura(telefone)
            linha0 = p.linhas()[0]
            self.escolher('#tema', 'Frutas')
            self.igual(self.opcoes('#tamanho'), ['Todos'] + TAMANHOS, '%s: the lengths Frutas has' % nome)
            self.escolher('#tamanho', TAMANHOS[0])
            self.igual(self.lembrados(), ['Frutas', 'curta'], '%s: the browser remembers the choice' % nome)
            self.igual(p.linhas()[0], linha0, '%s: the game being played keeps its theme' % nome)
            self.ate_o_fim()
            self.proximo_jogo()
            quantas = self.primeiro_tabuleiro(nome, 'Frutas', 1, 5, 'the next game')
            palavra = self.ate_o_fim()
            self.verificar(palavra in temas['Frutas'] and letras(palavra) == quantas,
                           '%s: the word drawn is a short fruit: %s' % (nome, palavra))

            # Reloaded: the choice is remembered, and the first game has it.
            p.driver.refresh()
            p.esperar(lambda: p.js('return !!(window.forca && window.forca.terminal)'), 10, 'the page again')
            self.esperar_temas('the themes after a reload')
            self.igual(self.valores(), ['Frutas', 'curta'], '%s: after a reload the choice is remembered' % nome)
            self.pular_abertura(telefone)
            self.primeiro_tabuleiro(nome, 'Frutas', 1, 5, 'the first game after a reload')

            # A list without that theme: "Todos", with a notice; the length it has stays.
            p.elemento('#dicionario').send_keys(os.path.join(listas, 'sem-tema.txt'))
            p.esperar(lambda: self.aviso(), 5, 'the notice')
            self.igual(self.aviso(), 'A lista em uso n\u00e3o tem o tema Frutas: tema Todos.',
                       '%s: a list without the theme: the notice' % nome)
            self.igual(self.opcoes('#tema'), ['Todos'], '%s: a list without themes offers "Todos" alone' % nome)
            self.igual(self.opcoes('#tamanho'), ['Todos', TAMANHOS[0]], '%s: only the lengths the list has' % nome)
            self.igual(self.valores(), ['', 'curta'], '%s: the theme is back to "Todos"' % nome)
            self.igual(self.lembrados(), [None, 'curta'], '%s: and remembered so' % nome)

            # A themed list of the player's, in Windows-1252: its themes; a
            # length the theme lacks goes back to "Todos" with a notice.
            p.elemento('#dicionario').send_keys(os.path.join(listas, 'temas.txt'))
            p.esperar(lambda: len(self.opcoes('#tema')) > 1, 5, 'the themed list')
            self.igual(self.opcoes('#tema'), ['Todos', 'Profiss\u00f5es', 'Frutas'], '%s: a themed list\'s themes' % nome)
            self.igual(self.aviso(), '', '%s: a new list takes the old notice away' % nome)
            self.escolher('#tema', 'Profiss\u00f5es')
            self.igual(self.opcoes('#tamanho'), ['Todos'] + TAMANHOS[:2], '%s: the lengths of Profiss\u00f5es' % nome)
            self.escolher('#tamanho', TAMANHOS[1])
            self.escolher('#tema', 'Frutas')
            self.igual(self.aviso(), 'A lista em uso n\u00e3o tem palavras m\u00e9dias do tema Frutas: tamanho Todos.',
                       '%s: a theme without the length chosen: the notice' % nome)
            self.igual(self.valores(), ['Frutas', ''], '%s: the length is back to "Todos"' % nome)
            self.escolher('#tema', 'Profiss\u00f5es')
            self.escolher('#tamanho', TAMANHOS[1])
            self.igual(self.aviso(), '', '%s: a choice takes the notice away' % nome)
            self.ate_o_fim()
            self.proximo_jogo()
            self.primeiro_tabuleiro(nome, 'Profiss\u00f5es', 6, 8, 'a theme of the player\'s list')
            palavra = self.ate_o_fim()
            self.verificar(palavra in ('PADEIRO', 'M\u00c9DICO'), '%s: its word: %s' % (nome, palavra))

            erros = [m for m in p.mensagens() if m['level'] in ('SEVERE', 'WARNING')]
            self.verificar(not erros, '%s: no error or warning in the browser console' % nome,
                           '\n'.join(m['message'] for m in erros))
        finally:
            p.fechar()
            servidor.fechar()

    def sem_armazenamento(self):
        """A browser whose storage throws: the choice counts all the same, and
        is not remembered."""
        servidor = navegador.Servidor(navegador.pasta_da_pagina(self.build))
        self.pagina = p = navegador.Navegador(servidor.endereco)
        try:
            p.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': '''
                Object.defineProperty(window, 'localStorage', {
                  get() { throw new DOMException('refused', 'SecurityError'); } });'''})
            p.abrir()
            self.esperar_temas('the themes, without storage')
            self.escolher('#tema', 'Frutas')
            self.pular_abertura(False)
            self.igual(p.linhas()[0], 'Tema: Frutas', 'without storage: the choice counts')
            p.driver.refresh()
            p.esperar(lambda: p.js('return !!(window.forca && window.forca.terminal)'), 10, 'the page again')
            self.esperar_temas('the themes after a reload, without storage')
            self.igual(self.valores(), ['', ''], 'without storage: nothing is remembered')
            erros = [m for m in p.mensagens() if m['level'] in ('SEVERE', 'WARNING')]
            self.verificar(not erros, 'without storage: no error or warning in the browser console',
                           '\n'.join(m['message'] for m in erros))
        finally:
            p.fechar()
            servidor.fechar()

    def executar(self):
        listas = tempfile.mkdtemp(prefix='forca-temas-')
        with open(os.path.join(listas, 'sem-tema.txt'), 'wb') as f:
            f.write(b'CASA\n')
        with open(os.path.join(listas, 'temas.txt'), 'wb') as f:
            f.write('# Tema: Profiss\u00f5es\r\nJUIZ\r\nPADEIRO\r\nM\u00c9DICO\r\n# tema: Frutas\r\nPERA\r\n'.encode('cp1252'))
        temas = temas_do_pacote()
        self.verificar('Frutas' in temas and temas['Frutas'], 'the shipped list has fruits', str(list(temas)))
        for telefone in (False, True):
            self.um_aparelho(telefone, listas, temas)
        self.sem_armazenamento()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build-web'
    faltam = navegador.ferramentas_que_faltam()
    if faltam:
        print('skipped: missing ' + ', '.join(faltam))
        return navegador.SEM_FERRAMENTAS
    falharam = 0
    classes = ((Teste, 'desktop'), (TesteTelefone, 'phone'), (TesteTamanhos, 'sizes'), (TesteVersoes, 'versions'),
               (TesteTemas, 'themes'))
    # FORCA_TESTES_WEB="sizes versions" runs those alone.
    escolhidas = os.environ.get('FORCA_TESTES_WEB', '').split()
    for classe, nome in classes:
        if escolhidas and nome not in escolhidas:
            continue
        print('--- %s' % nome)
        falharam += classe(build).executar_e_contar(nome)
    falharam += navegador.verificar_esperas(build)
    return 1 if falharam else 0


if __name__ == '__main__':
    sys.exit(main())

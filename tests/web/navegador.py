"""The web build in headless Chromium, as the browser test and the figures
script use it: the page's folder served on 127.0.0.1, Chromium driven through
WebDriver, the game's screen read from the xterm.js terminal's buffer.

Needs Debian's chromium, chromium-driver and python3-selenium (run with
/usr/bin/python3, for which python3-selenium is installed)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

CHROMIUM = '/usr/bin/chromium'
CHROMEDRIVER = '/usr/bin/chromedriver'

# Unused codes that tell CTest the test was skipped.
SEM_FERRAMENTAS = 77


def ferramentas_que_faltam():
    faltam = [p for p in (CHROMIUM, CHROMEDRIVER) if not os.access(p, os.X_OK)]
    try:
        import selenium  # noqa: F401
    except ImportError:
        faltam.append('python3-selenium (for %s)' % sys.executable)
    return faltam


def pasta_da_pagina(build):
    """The static folder of a web build folder (or the folder itself)."""
    pasta = os.path.join(build, 'web')
    if not os.path.isfile(os.path.join(pasta, 'index.html')):
        pasta = build
    if not os.path.isfile(os.path.join(pasta, 'index.html')):
        raise SystemExit('no web build in %s: emcmake cmake -S . -B build-web && cmake --build build-web' % build)
    return pasta


class Verificacoes:
    """What every browser test counts: each check passed or failed, printed as
    it is made ("FAIL" marks a failure, in every browser test)."""

    def __init__(self):
        self.passaram = 0
        self.falharam = 0

    def verificar(self, condicao, descricao, detalhe=''):
        if condicao:
            self.passaram += 1
            print('ok   ' + descricao)
        else:
            self.falharam += 1
            print('FAIL ' + descricao + ('\n' + detalhe if detalhe else ''))

    def igual(self, obtido, esperado, descricao):
        self.verificar(obtido == esperado, descricao, 'got:\n%s\nexpected:\n%s' % (obtido, esperado))

    def executar_e_contar(self, nome):
        """Runs the test's checks; a wait that timed out or a broken page stops
        the run there and counts as a failure. Returns the failures."""
        import traceback
        try:
            self.executar()
        except Exception:
            traceback.print_exc()
            self.falharam += 1
        print('web, %s: %d passed, %d failed' % (nome, self.passaram, self.falharam))
        return self.falharam


class Servidor:
    """The page's folder served on a free port of 127.0.0.1 (tests/web/servidor.py),
    gzip copies sent compressed when `gzip`."""

    def __init__(self, pasta, gzip=True, registro=None):
        """`registro`: a file the server writes every path asked for to."""
        comando = [sys.executable, '-u', os.path.join(os.path.dirname(os.path.abspath(__file__)), 'servidor.py'), pasta]
        if not gzip:
            comando.append('--sem-gzip')
        if registro:
            comando += ['--registro', registro]
        self.processo = subprocess.Popen(comando, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        linha = self.processo.stdout.readline()
        achado = re.search(r'port (\d+)', linha)
        if not achado:
            self.fechar()
            raise RuntimeError('the static server did not start: %r' % linha)
        self.endereco = 'http://127.0.0.1:%s/' % achado.group(1)

    def fechar(self):
        self.processo.kill()
        self.processo.wait()


# The screen as lines with their trailing blanks cut, and no blank lines at the
# end: the same shape as the pseudo-terminal tests read the terminal build's.
JS_TELA = '''
const t = window.forca.terminal, b = t.buffer.active, linhas = [];
for (let y = 0; y < t.rows; y++) linhas.push(b.getLine(b.baseY + y).translateToString(true).replace(/ +$/, ''));
return linhas;'''


# A phone, as Chromium's device emulation makes it: 390 x 844 CSS pixels at 3
# device pixels each, touch events, a phone's user agent.
TELEFONE = {
    'deviceMetrics': {'width': 390, 'height': 844, 'pixelRatio': 3.0, 'touch': True, 'mobile': True},
    'userAgent': 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) '
                 'Chrome/130.0.0.0 Mobile Safari/537.36',
}


# Installed before the page's scripts: every run of the game gets a
# Module.aoEsperar, which the game calls at each of its waits (a key, a pause,
# the record's lock); the functions then on the stack, as the module numbers
# them, are logged once per distinct stack for conferir_esperas.
VIGIA_DAS_ESPERAS = r'''
(() => {
  Error.stackTraceLimit = Infinity;
  const vistas = new Set();
  function aoEsperar() {
    const pilha = [...String(new Error().stack).matchAll(/wasm-function\[(\d+)\]/g)].map((a) => a[1]).join(',');
    if (pilha && !vistas.has(pilha)) {
      vistas.add(pilha);
      console.info('forca-espera:' + pilha);
    }
  }
  let criar;
  Object.defineProperty(window, 'criarForca', {
    configurable: true,
    get() { return criar && ((m) => { m.aoEsperar = aoEsperar; return criar(m); }); },
    set(valor) { criar = valor; },
  });
})();
'''

# The stacks seen at a wait by every browser of this process, as tuples of
# the module's function numbers.
ESPERAS = set()


def conferir_esperas(build):
    """The functions that were on the stack at a wait, by name (the build's
    symbol map), that src/console/EsperasDaPagina.txt does not list: Asyncify
    instruments only those it lists, and a wait below any other breaks the
    game. Empty when every one is listed (or no wait was seen: None)."""
    import fnmatch
    if not ESPERAS:
        return None
    raiz = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    with open(os.path.join(raiz, 'src', 'console', 'EsperasDaPagina.txt'), encoding='utf-8') as arquivo:
        padroes = [linha.strip() for linha in arquivo if linha.strip() and not linha.startswith('#')]
    nomes = {}
    with open(os.path.join(build, 'emcc', 'forca.js.symbols'), encoding='utf-8') as arquivo:
        for linha in arquivo:
            numero, _, nome = linha.rstrip('\n').partition(':')
            # The map escapes a name's parentheses, spaces and commas (\28...).
            nomes[numero] = re.sub(r'\\([0-9a-f]{2})', lambda a: chr(int(a.group(1), 16)), nome)
    faltam = {}
    for pilha in ESPERAS:
        for numero in pilha:
            nome = nomes.get(numero, 'wasm-function[%s]' % numero)
            if not any(fnmatch.fnmatchcase(nome, p) for p in padroes):
                faltam.setdefault(nome, pilha)
    return sorted(faltam)


def verificar_esperas(build):
    """Prints the result of conferir_esperas; 1 when it failed, else 0."""
    faltam = conferir_esperas(build)
    if faltam is None:
        print('FAIL: no wait of the game was seen (the watch on Module.aoEsperar is broken)')
        return 1
    if faltam:
        print('FAIL: on the stack at a wait, not listed in src/console/EsperasDaPagina.txt:\n  ' + '\n  '.join(faltam))
        return 1
    print('ok: every function on the stack at the %d distinct waits seen is instrumented' % len(ESPERAS))
    return 0


class Navegador:
    """Headless Chromium on the page, with a fresh profile; a phone when
    `telefone` is true."""

    def __init__(self, endereco, largura=1400, altura=1000, telefone=False, tela=None):
        """`tela`: (width, height, device pixels per CSS pixel, touch) of an
        emulated screen, a phone's when touch is true."""
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self.perfil = tempfile.mkdtemp(prefix='forca-chromium-')
        opcoes = webdriver.ChromeOptions()
        opcoes.binary_location = CHROMIUM
        for argumento in ('--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                          '--disable-background-networking', '--disable-component-update', '--disable-sync',
                          '--user-data-dir=' + self.perfil, '--window-size=%d,%d' % (largura, altura)):
            opcoes.add_argument(argumento)
        if tela:
            largura_, altura_, escala, toque = tela
            emulacao = {'deviceMetrics': {'width': largura_, 'height': altura_, 'pixelRatio': float(escala),
                                          'touch': toque, 'mobile': toque}}
            if toque:
                emulacao['userAgent'] = TELEFONE['userAgent']
            opcoes.add_experimental_option('mobileEmulation', emulacao)
        elif telefone:
            opcoes.add_experimental_option('mobileEmulation', TELEFONE)
        opcoes.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=opcoes)
        self.endereco = endereco
        self.registro = []
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': VIGIA_DAS_ESPERAS})

    def abrir(self):
        self.driver.get(self.endereco)
        self.esperar(lambda: self.driver.execute_script('return !!(window.forca && window.forca.terminal)'), 10,
                     'window.forca.terminal')

    def nova_aba(self):
        """A new tab, which it switches to, watched as the first one is."""
        self.driver.switch_to.new_window('tab')
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': VIGIA_DAS_ESPERAS})

    def fechar(self):
        try:
            self.mensagens()
            for mensagem in self.registro:
                achado = re.search(r'forca-espera:([\d,]+)', mensagem.get('message', ''))
                if achado:
                    ESPERAS.add(tuple(achado.group(1).split(',')))
        except Exception:  # a browser that is already gone has told what it saw
            pass
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.perfil, ignore_errors=True)

    def js(self, codigo, *argumentos):
        return self.driver.execute_script(codigo, *argumentos)

    def linhas(self):
        return self.js(JS_TELA)

    def tela(self):
        return '\n'.join(self.linhas()).rstrip('\n')

    def esperar(self, condicao, segundos, o_que):
        # Every wait is for something that must come: a hang guard, at least
        # 30 s whatever the caller asks, so that a busy machine fails nothing.
        segundos = max(segundos, 30)
        prazo = time.monotonic() + segundos
        while True:
            resultado = condicao()
            if resultado:
                return resultado
            if time.monotonic() > prazo:
                raise TimeoutError('waited %ss for %s; the screen:\n%s' % (segundos, o_que, self.tela()))
            time.sleep(0.02)

    def esperar_texto(self, texto, segundos=10):
        """Waits until the screen shows `texto`; returns the screen."""
        def achou():
            tela = self.tela()
            return tela if texto in tela else None
        return self.esperar(achou, segundos, repr(texto))

    def teclado(self):
        from selenium.webdriver.common.by import By
        return self.driver.find_element(By.CSS_SELECTOR, '.xterm-helper-textarea')

    def digitar(self, *teclas):
        """Types into the terminal as a player does (real key events)."""
        self.teclado().send_keys(*teclas)

    def teclar(self, *teclas):
        """Types on a keyboard wherever the focus is (a phone's terminal input
        is never focused: its keys go to the page)."""
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).send_keys(*teclas).perform()

    def tocar(self, seletor):
        """A finger's tap on the element's middle, as touch events."""
        caixa = self.js('const c = document.querySelector(arguments[0]).getBoundingClientRect();'
                        'return [c.left + c.width / 2, c.top + c.height / 2];', seletor)
        ponto = {'x': caixa[0], 'y': caixa[1]}
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [ponto]})
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def elemento(self, seletor):
        from selenium.webdriver.common.by import By
        return self.driver.find_element(By.CSS_SELECTOR, seletor)

    def deslocamento(self):
        """The page's cumulative layout shift so far, the shifts that follow
        the player's own input left out, as Lighthouse counts it."""
        return self.driver.execute_async_script('''
            const pronto = arguments[arguments.length - 1];
            let total = 0;
            new PerformanceObserver((lista) => {
              for (const e of lista.getEntries()) if (!e.hadRecentInput) total += e.value;
            }).observe({ type: 'layout-shift', buffered: true });
            setTimeout(() => pronto(total), 100);''')

    def mensagens(self):
        """The browser console's log since the last call."""
        self.registro.extend(self.driver.get_log('browser'))
        return self.registro

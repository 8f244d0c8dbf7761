// The page in Firefox ESR (Debian's firefox-esr), driven by Puppeteer over
// WebDriver BiDi with no browser download and no network but 127.0.0.1: the
// game played from the keyboard, the live region, Tab leaving the terminal,
// a challenge's link opened in the same tab, and a reload with the server gone, played from the service worker's cache.
// Prints the first banner cell's time and the guess-to-screen times too.
//
//   node tests/web/firefox.mjs build-web
//
// Exits 77 (skipped) when firefox-esr or the build's puppeteer-core is missing.

import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

const FIREFOX = process.env.FIREFOX_PATH || '/usr/bin/firefox-esr';
const PROMPT = 'Digite uma letra:';
const PAUSA = 'Pressione qualquer tecla para continuar. . .';
const aqui = path.dirname(fileURLToPath(import.meta.url));
const build = process.argv[2] || 'build-web';
const pasta = fs.existsSync(path.join(build, 'web', 'index.html')) ? path.join(build, 'web') : build;

let puppeteer;
try {
  puppeteer = createRequire(path.resolve(build, 'npm', 'node_modules', 'x.js'))('puppeteer-core');
} catch {
  puppeteer = null;
}
if (!puppeteer || !fs.existsSync(FIREFOX)) {
  console.log(`skipped: missing ${FIREFOX} or the build's puppeteer-core`);
  process.exit(77);
}

let passaram = 0;
let falharam = 0;
function verificar(condicao, descricao, detalhe = '') {
  if (condicao) {
    passaram++;
    console.log('ok    ' + descricao);
  } else {
    falharam++;
    console.log('FAIL ' + descricao + (detalhe ? '\n' + detalhe : ''));
  }
}

// The page's folder on 127.0.0.1, gzip copies sent compressed.
function servir() {
  return new Promise((pronto, falhou) => {
    const processo = spawn('/usr/bin/python3', ['-u', path.join(aqui, 'servidor.py'), pasta],
                           { stdio: ['ignore', 'pipe', 'ignore'] });
    readline.createInterface({ input: processo.stdout }).once('line', (linha) => {
      const porta = /port (\d+)/.exec(linha);
      if (porta) pronto({ processo, endereco: `http://127.0.0.1:${porta[1]}/` });
      else falhou(new Error('the static server did not start: ' + linha));
    });
    processo.once('error', falhou);
  });
}

const TELA = `() => {
  const t = window.forca.terminal, b = t.buffer.active, linhas = [];
  for (let y = 0; y < t.rows; y++) linhas.push(b.getLine(b.baseY + y).translateToString(true).replace(/ +$/, ''));
  return linhas.join('\\n').replace(/\\n+$/, '');
}`;

async function esperar(pagina, funcao, segundos, oQue, ...argumentos) {
  try {
    return await pagina.waitForFunction(funcao, { timeout: segundos * 1000, polling: 20 }, ...argumentos);
  } catch (erro) {
    const tela = await pagina.evaluate(`(${TELA})()`).catch(() => '');
    throw new Error(`waited ${segundos}s for ${oQue}; the screen:\n${tela}`);
  }
}

const tela = (pagina) => pagina.evaluate(`(${TELA})()`);
const telaTermina = (fim) => `(${TELA})().endsWith(${JSON.stringify(fim)})`;

async function main() {
  let servidor = await servir();
  const perfil = fs.mkdtempSync(path.join(os.tmpdir(), 'forca-firefox-'));
  const navegador = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: true,
    userDataDir: perfil,
    extraPrefsFirefox: {
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'toolkit.telemetry.enabled': false,
    },
  });
  try {
    const pagina = await navegador.newPage();
    await pagina.setViewport({ width: 1280, height: 900 });
    const inicio = Date.now();
    await pagina.goto(servidor.endereco);
    await esperar(pagina, () => window.forca && window.forca.terminal, 10, 'window.forca');
    await esperar(pagina, `(${TELA})().includes('\u2588')`, 10, "the banner's first cell");
    const primeiraCelula = await pagina.evaluate(() => performance.now());
    await esperar(pagina, telaTermina(PROMPT), 20, 'the first game screen');
    console.log(`first banner cell: about ${Math.round(primeiraCelula)} ms after navigation ` +
                `(${Date.now() - inicio} ms to the game screen)`);

    const foco = await pagina.evaluate(() => !!document.activeElement.closest('.xterm'));
    verificar(foco, 'the terminal has the focus once the page has loaded');
    const basico = await pagina.evaluate(() => ({
      rolagem: document.documentElement.scrollWidth - innerWidth,
      colunas: window.forca.terminal.cols,
      lang: document.documentElement.lang,
    }));
    verificar(basico.rolagem <= 0 && basico.colunas === 120 && basico.lang === 'pt-BR',
              'no horizontal scrolling, 120 columns, pt-BR', JSON.stringify(basico));

    // The live region says what the game says, not the screen's drawing.
    const anuncio = () => pagina.evaluate(() => document.getElementById('anuncio').textContent.trim());
    await esperar(pagina, () => document.getElementById('anuncio').textContent.startsWith('Nova palavra: '), 5,
                  'the live region');
    verificar(/^Nova palavra: \d+ letras?\. Tema: [^.]+\.$/.test(await anuncio()),
              'the live region tells the new word and its theme', await anuncio());

    // Tab leaves the terminal and types nothing; Shift+Tab comes back.
    await pagina.keyboard.type('q');
    await esperar(pagina, telaTermina(PROMPT + ' q'), 5, 'the typed q');
    await pagina.keyboard.press('Tab');
    const depoisDoTab = await pagina.evaluate(() => document.activeElement.textContent);
    verificar(depoisDoTab === 'A', 'Tab leaves the terminal for the first key', depoisDoTab);
    await pagina.keyboard.down('Shift');
    await pagina.keyboard.press('Tab');
    await pagina.keyboard.up('Shift');
    verificar(await pagina.evaluate(() => !!document.activeElement.closest('.xterm')),
              'Shift+Tab comes back to the terminal');
    verificar((await tela(pagina)).endsWith(PROMPT + ' q'), 'neither Tab nor Shift+Tab was typed', await tela(pagina));
    await pagina.keyboard.press('Backspace');
    await esperar(pagina, telaTermina(PROMPT), 5, 'the q erased');

    // Guesses, each timed from the key to its screen.
    const tempos = [];
    let texto = '';
    for (const letra of 'aeosrindmutclpvghqbfzjxkwy') {
      await pagina.keyboard.type(letra);
      const antes = await pagina.evaluate(() => performance.now());
      await pagina.keyboard.press('Enter');
      await esperar(pagina, `(() => { const t = (${TELA})();
        return (t.endsWith(${JSON.stringify(PROMPT)}) && / ${letra}\\n/.test(t + '\\n')) || t.endsWith(${JSON.stringify(PAUSA)}); })()`,
                    10, 'the screen after ' + letra);
      tempos.push(await pagina.evaluate(() => performance.now()) - antes);
      texto = await tela(pagina);
      if (texto.endsWith(PAUSA)) break;
      const falado = await anuncio();
      verificar(new RegExp(`^Letra ${letra.toUpperCase()}: (acertou|errou)\\. Palavra: .*\\. Erros: \\d de 7\\.$`).test(falado),
                `the live region tells the verdict on ${letra}`, falado);
    }
    verificar(/ACERTOU|PERDEU/.test(texto), 'a game played from the keyboard ends', texto);
    tempos.sort((a, b) => a - b);
    console.log(`guess to screen: median ${tempos[tempos.length >> 1].toFixed(1)} ms over ${tempos.length} guesses ` +
                '(polled every 20 ms: an upper bound)');

    // A challenge's link opened in this tab changes only the fragment: its
    // game starts all the same, at its board (no banner), its hint said.
    const navegacoes = await pagina.evaluate(() => performance.getEntriesByType('navigation').length);
    const ditas = await pagina.evaluate(() => window.forca.telas);
    await pagina.evaluate(() => { location.hash = '#WAPIOJr9NY95vWBv'; });  // ovo, with the hint "ave"
    await esperar(pagina, `(${TELA})().startsWith('Dica: ave\\n') && (${TELA})().endsWith(${JSON.stringify(PROMPT)})`,
                  30, "the link's game");
    await esperar(pagina, () => document.getElementById('anuncio').textContent.startsWith('Nova palavra: 3'), 10,
                  "the link's word said");
    verificar(await anuncio() === 'Nova palavra: 3 letras. Dica: ave.', "the challenge's hint is said", await anuncio());
    const depois = await pagina.evaluate((n) => {
      const k = window.forca.telas - n;
      return k > 0 ? window.forca.telasDitas.slice(-k) : [];
    }, ditas);
    verificar(!depois.includes('abertura') && depois.includes('jogo'), 'the link plays at its board, with no banner',
              JSON.stringify(depois));
    verificar(await pagina.evaluate(() => performance.getEntriesByType('navigation').length) === navegacoes,
              'without loading the page again');
    await pagina.evaluate(() => history.replaceState(null, '', location.pathname));

    // Offline: the service worker has every file; the reload with no server plays.
    await pagina.evaluate(() => navigator.serviceWorker.ready);
    servidor.processo.kill();
    servidor = null;
    await pagina.reload();
    await esperar(pagina, () => window.forca && window.forca.terminal, 10, 'the page, offline');
    await esperar(pagina, telaTermina(PROMPT), 20, 'the game screen, offline');
    await pagina.keyboard.type('a\n');
    await esperar(pagina, `(${TELA})().includes('Letras usadas: a')`, 10, 'a guess, offline');
    verificar(true, 'the page reloads and plays with the server gone');
  } finally {
    await navegador.close();
    if (servidor) servidor.processo.kill();
    fs.rmSync(perfil, { recursive: true, force: true });
  }
}

try {
  await main();
} catch (erro) {
  console.log(erro.stack || String(erro));
  falharam++;
}
console.log(`web, firefox: ${passaram} passed, ${falharam} failed`);
process.exit(falharam ? 1 : 0);

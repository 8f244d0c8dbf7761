// The page around the game: the terminal (xterm.js), sized for the window; the
// on-screen keys and buttons and the hanged man, shown for the screen the game
// says is up; a live region that reads what the game says; one run of the
// game at a time; the player's own lists; the theme and the length of the
// words drawn (escolha.js). The game itself is forca.js and
// forca.wasm (their names carry their contents' hash), the same code as the
// terminal build; it reaches the terminal as Module.terminal, tells the page
// its screens through Module.aoMudarTela and what it says through
// Module.aoAnunciar, and takes the page's keys through Module.digitar.

import { Terminal } from '@xterm/xterm';
import { ligarJuntos } from './juntos.js';
import { criarEscolha } from './escolha.js';

const caixa = document.getElementById('terminal');
let medidas = window.medidasIniciais || window.medidasDoTerminal();

const terminal = new Terminal({
  cols: medidas.colunas,
  rows: medidas.linhas,
  fontFamily: medidas.fonte,
  fontSize: medidas.tamanho,
  letterSpacing: medidas.espaco,
  // A little room under each row: some fonts draw the underscore below it.
  lineHeight: medidas.alturaDaLinha,
  scrollback: 1000,
});
terminal.open(caixa);
const entradaDoTerminal = caixa.querySelector('textarea');
entradaDoTerminal.setAttribute('aria-label', 'Jogo da Forca: digite uma letra ou uma palavra e Enter');

// Focusing the terminal never scrolls the page.
function focarTerminal() {
  entradaDoTerminal.focus({ preventScroll: true });
}

// Keys the page keeps from the terminal: Tab and Shift+Tab move the focus, as
// everywhere on a page; Ctrl+C with text selected copies it (the terminal's
// copy handler fills the clipboard). Ctrl+C with nothing selected reaches the
// game, which ends as at the end of input.
terminal.attachCustomKeyEventHandler((evento) => {
  if (evento.key === 'Tab') return false;
  const copiar = (evento.ctrlKey || evento.metaKey) && !evento.altKey && evento.key.toLowerCase() === 'c';
  if (copiar && terminal.hasSelection()) return false;
  return true;
});

// The window's new width gives the terminal new columns, a new font or both;
// the game draws its screen again for them.
function ajustarAoTamanho() {
  const novas = window.medidasDoTerminal();
  if (JSON.stringify(novas) === JSON.stringify(medidas)) return;
  medidas = novas;
  window.aplicarMedidas(medidas);
  terminal.options.fontSize = medidas.tamanho;
  terminal.options.letterSpacing = medidas.espaco;
  terminal.resize(medidas.colunas, medidas.linhas);
}
let ajuste = 0;
window.addEventListener('resize', () => {
  cancelAnimationFrame(ajuste);
  ajuste = requestAnimationFrame(ajustarAoTamanho);
});

const estado = document.getElementById('estado');
const jogarDeNovo = document.getElementById('jogar-de-novo');
const estadoListas = document.getElementById('listas-estado');
const anuncio = document.getElementById('anuncio');
const figura = document.getElementById('figura');
const teclas = document.getElementById('teclas');
const nomesDasListas = { dicionario: 'dicionario.txt', frases: 'frases.txt' };

// The lists the player chose, by file name; they replace the shipped ones.
const escolhidas = new Map();
// The shipped lists, as the first run found them.
const originais = new Map();
// The running game, once loaded; null between runs. The last run, ended or not.
let modulo = null;
let ultimo = null;
// The module to ask about the lists: the running one, else the last one
// that ended (one that stopped with an error is asked nothing).
function moduloDasListas() {
  return modulo || (ultimo && !ultimo.abortou ? ultimo : null);
}
const escolha = criarEscolha(moduloDasListas);
// The screen the game last said is up, and whether one of its buttons was
// already tapped (a second tap would go to the next screen).
let telaAtual = null;
let escolhido = false;
// How many screens and announcements the game has told so far (the tests
// wait on them).
let telasContadas = 0;
let anunciosContados = 0;

// --- the on-screen keys ------------------------------------------------------

// On a touch screen the terminal's input is never focused: the phone's own
// keyboard would cover the keys. (A keyboard's keys reach the game all the
// same, below.)
const toque = window.matchMedia('(hover: none) and (pointer: coarse)').matches;
if (toque) {
  entradaDoTerminal.setAttribute('inputmode', 'none');
  entradaDoTerminal.addEventListener('focus', () => entradaDoTerminal.blur());
}

// A letter is a whole guess: the line typed so far is taken back first. A key
// already played is not sent again. A press with the mouse or a finger leaves
// the focus where it was, so typed keys still go to the game.
for (const botao of teclas.querySelectorAll('button')) {
  botao.addEventListener('mousedown', (evento) => evento.preventDefault());
  botao.addEventListener('click', () => {
    if (botao.getAttribute('aria-disabled') === 'true') return;
    digitar('\x15' + botao.textContent.toLowerCase() + '\r');
  });
}

// What the page sent the game lately (the tests read it).
const enviados = [];
function digitar(texto) {
  if (!modulo || !modulo.digitar) return;
  enviados.push(texto);
  if (enviados.length > 50) enviados.shift();
  modulo.digitar(texto);
}

// The pause's and the menu's buttons: one tap chooses. Sim and N\u00e3o are
// the menu's S and N.
for (const [id, texto] of [['continuar', '\r'], ['sim', 's'], ['nao', 'n']]) {
  const botao = document.getElementById(id);
  botao.addEventListener('mousedown', (evento) => evento.preventDefault());
  botao.addEventListener('click', () => {
    if (escolhido) return;
    escolhido = true;
    digitar(texto);
  });
}

// Keys typed on a keyboard while the focus is not in the terminal (after a
// tap on a touch screen, or on a key) go to the game all the same; a
// button's own Enter and Space stay the button's.
const TECLAS_DE_EDICAO = {
  Enter: '\r', Backspace: '\x7f', Escape: '\x1b',
  ArrowUp: '\x1b[A', ArrowDown: '\x1b[B', ArrowRight: '\x1b[C', ArrowLeft: '\x1b[D',
};
document.addEventListener('keydown', (evento) => {
  if (!modulo || evento.defaultPrevented || evento.ctrlKey || evento.metaKey || evento.altKey) return;
  const alvo = evento.target;
  if (alvo.closest && alvo.closest('.xterm, input, textarea, select, #listas')) return;
  const emBotao = alvo.tagName === 'BUTTON';
  let texto = null;
  if (evento.key.length === 1 && !(emBotao && evento.key === ' ')) texto = evento.key;
  else if (TECLAS_DE_EDICAO[evento.key] && !(emBotao && evento.key === 'Enter')) texto = TECLAS_DE_EDICAO[evento.key];
  if (texto === null) return;
  evento.preventDefault();
  digitar(texto);
});

// A tap anywhere skips the banner, as a key does.
document.addEventListener('pointerdown', (evento) => {
  if (telaAtual === 'abertura' && !evento.target.closest('#listas, #sorteio')) digitar(' ');
});

// The keys show the letters played, from what the game says: right or wrong
// (\u00c7 is C's key), not to be pressed again.
const BOTOES_DAS_LETRAS = [...teclas.querySelectorAll('button')];
function marcarTeclas(certas, erradas) {
  for (const botao of BOTOES_DAS_LETRAS) {
    const letra = botao.textContent === '\u00c7' ? 'c' : botao.textContent.toLowerCase();
    const estado = certas.includes(letra) ? 'certa' : erradas.includes(letra) ? 'errada' : '';
    botao.classList.toggle('certa', estado === 'certa');
    botao.classList.toggle('errada', estado === 'errada');
    if (estado) botao.setAttribute('aria-disabled', 'true');
    else botao.removeAttribute('aria-disabled');
    botao.setAttribute('aria-label', 'Letra ' + botao.textContent + (estado ? ', ' + estado : ''));
  }
}

// --- the screens ---------------------------------------------------------------

const PARTES = figura.querySelectorAll('.parte');
function desenharFigura(erros) {
  PARTES.forEach((parte, i) => parte.classList.toggle('visivel', i < erros));
  figura.setAttribute('aria-label', erros === 0 ? 'A forca, sem erros'
    : `A forca: ${erros} ${erros === 1 ? 'erro' : 'erros'} de ${PARTES.length}`);
}

// Which controls a screen shows: the attribute data-tela of <html> selects
// them in the style sheet; they keep their space on every screen.
function mostrarTela(tela, erros) {
  const focoNosControles = document.activeElement && document.activeElement.closest('#controles');
  telaAtual = tela;
  escolhido = false;
  document.documentElement.dataset.tela = tela || '';
  desenharFigura(erros);
  // A button that went away had the focus: the new screen's first one takes
  // it, and nothing scrolls for it.
  if (focoNosControles && getComputedStyle(document.activeElement).visibility === 'hidden') {
    const proximo = [...document.querySelectorAll('#teclas button, #botoes button')]
      .find((b) => getComputedStyle(b).visibility !== 'hidden');
    if (proximo) proximo.focus({ preventScroll: true });
    else if (!toque) focarTerminal();
  }
}

// The screens the game told lately, in order (the tests read them).
const telasDitas = [];
function aoMudarTela({ tela, erros }) {
  telasContadas++;
  telasDitas.push(tela);
  if (telasDitas.length > 50) telasDitas.shift();
  mostrarTela(tela, erros || 0);
  escolha.primeiraTela();
}

// What the game says is what the live region reads; the same words again are
// told again (a screen reader reads a change only).
function aoAnunciar({ tipo, texto, certas, erradas }) {
  if (tipo === 'novaPalavra' || tipo === 'jogada' || tipo === 'erro' || tipo === 'fim') marcarTeclas(certas, erradas);
  anuncio.textContent = texto === anuncio.textContent ? texto + '\u00a0' : texto;
  anunciosContados++;
}

// --- one run of the game ---------------------------------------------------------

function escreverListas(FS) {
  for (const nome of Object.values(nomesDasListas)) {
    if (!originais.has(nome)) originais.set(nome, FS.readFile('/' + nome));
    FS.writeFile('/' + nome, escolhidas.get(nome) ?? originais.get(nome));
  }
}

// The game's module and its lists, fetched once: every run of this page
// plays the build it was loaded with, "Jogar de novo" included, whatever a
// newer build has put on the server since.
const ARQUIVO_DO_MODULO = document.getElementById('modulo-do-jogo').href;
const ARQUIVO_DAS_LISTAS = document.getElementById('listas-do-pacote').href;
let arquivosDoJogo = null;
function carregarArquivos() {
  if (!arquivosDoJogo) {
    const buscar = (endereco) => fetch(endereco, { credentials: 'same-origin' }).then((resposta) => {
      if (!resposta.ok) throw new Error(resposta.status + ' ' + endereco);
      return resposta;
    });
    arquivosDoJogo = Promise.all([
      WebAssembly.compileStreaming ? WebAssembly.compileStreaming(buscar(ARQUIVO_DO_MODULO))
        : buscar(ARQUIVO_DO_MODULO).then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)),
      buscar(ARQUIVO_DAS_LISTAS).then((r) => r.arrayBuffer()),
    ]);
    arquivosDoJogo.catch(() => { arquivosDoJogo = null; });
  }
  return arquivosDoJogo;
}

// Whoever asks for less motion starts at the first game, with no banner.
const semAbertura = window.matchMedia('(prefers-reduced-motion: reduce)').matches;
// The banner plays once, when the page is opened: a game the player asks
// for later ("Jogar de novo", the day's word, a challenge's link) starts at
// its board, brought into view.
let aberturaTocada = false;
function trazerOQuadro() {
  // Only when it is not in view already: a page in view does not move.
  const c = caixa.getBoundingClientRect();
  if (c.top < 0 || c.bottom > window.innerHeight) caixa.scrollIntoView({ block: 'start', behavior: 'auto' });
}

// The game to start once the one in course has ended (its arguments).
let proximaPartida = null;

// Ends the game in course, as Ctrl+C does, and starts one with `argumentos`.
function trocarPartida(argumentos) {
  if (!emCurso) {
    jogar(argumentos);
    return;
  }
  proximaPartida = argumentos;
  const encerrar = () => {
    if (modulo && modulo.digitar) modulo.digitar('\x03');
    else setTimeout(encerrar, 50);
  };
  encerrar();
}
let emCurso = false;

function jogar(argumentos = []) {
  const pedido = aberturaTocada;
  aberturaTocada = true;
  emCurso = true;
  jogarDeNovo.classList.remove('visivel');
  estado.textContent = 'Carregando o jogo\u2026';
  mostrarTela('abertura', 0);
  marcarTeclas('', '');
  terminal.reset();
  if (!toque) focarTerminal();
  if (pedido) trazerOQuadro();
  const m = {
    terminal,
    arguments: [...(semAbertura || pedido ? ['--sem-abertura'] : []), ...(Array.isArray(argumentos) ? argumentos : [])],
    aoCompartilhar: (texto, curto) => juntos.aoCompartilhar(texto, curto),
    onRuntimeInitialized() {
      escreverListas(m.FS);
      modulo = ultimo = m;
      escolha.aplicar(m);
      estado.textContent = 'Em jogo: use o teclado ou as teclas na tela.';
    },
    aoMudarTela,
    aoAnunciar,
    aoTerminar() {
      terminarExecucao(m);
      emCurso = false;
      if (proximaPartida) {
        const argumentos = proximaPartida;
        proximaPartida = null;
        setTimeout(() => jogar(argumentos), 0);
        return;
      }
      estado.textContent = 'O jogo terminou.';
      jogarDeNovo.classList.add('visivel');
      jogarDeNovo.focus({ preventScroll: true });
    },
    print: (texto) => console.log(texto),
    printErr: (texto) => console.warn(texto),
    onAbort: (motivo) => {
      m.abortou = true;
      terminarExecucao(m);
      emCurso = false;
      estado.textContent = 'O jogo parou com um erro: ' + motivo;
      jogarDeNovo.classList.add('visivel');
    },
  };
  carregarArquivos().then(([compilado, listas]) => {
    m.instantiateWasm = (importacoes, receber) => {
      WebAssembly.instantiate(compilado, importacoes).then((instancia) => receber(instancia, compilado));
      return {};
    };
    m.getPreloadedPackage = () => listas.slice(0);
    return criarForca(m);
  }).catch((erro) => {
    estado.textContent = 'N\u00e3o foi poss\u00edvel carregar o jogo: ' + erro;
    jogarDeNovo.classList.add('visivel');
  });
}

// A module of the game that runs no game (noInitialRun), from the files
// fetched once, for what the page asks it outside a game.
function criarModulo(m) {
  return carregarArquivos().then(([compilado, listas]) => {
    m.instantiateWasm = (importacoes, receber) => {
      WebAssembly.instantiate(compilado, importacoes).then((instancia) => receber(instancia, compilado));
      return {};
    };
    m.getPreloadedPackage = () => listas.slice(0);
    return criarForca(m);
  });
}

// A run that ended leaves nothing behind: its keys and its terminal's
// listeners go with it.
function terminarExecucao(m) {
  if (modulo === m) modulo = null;
  m.digitar = null;
  const entrada = m.forcaEntrada;
  if (entrada && entrada.ouvintes) {
    for (const ouvinte of entrada.ouvintes) ouvinte.dispose();
    entrada.ouvintes = [];
  }
  mostrarTela(null, 0);
}

function mostrarListas() {
  const nomes = [...escolhidas.keys()];
  estadoListas.textContent = nomes.length === 0
    ? 'Listas do jogo.'
    : 'Suas listas: ' + nomes.map((nome) => `${nome} (${escolhidas.get(nome).origem})`).join(', ') +
      ', a partir do pr\u00f3ximo jogo.';
}

async function escolherLista(campo) {
  const nome = nomesDasListas[campo.id];
  const arquivo = campo.files[0];
  if (!arquivo) return;
  const bytes = new Uint8Array(await arquivo.arrayBuffer());
  bytes.origem = arquivo.name;
  escolhidas.set(nome, bytes);
  // The running game reads its lists again at the start of each game; the
  // themes and lengths offered are the new list's at once.
  const m = moduloDasListas();
  if (m) {
    m.FS.writeFile('/' + nome, bytes);
    if (nome === nomesDasListas.dicionario) escolha.aplicar(m, true);
  }
  mostrarListas();
}

for (const id of Object.keys(nomesDasListas)) {
  const campo = document.getElementById(id);
  campo.addEventListener('change', () => escolherLista(campo));
}

document.getElementById('listas-do-jogo').addEventListener('click', () => {
  escolhidas.clear();
  const m = moduloDasListas();
  if (m) {
    escreverListas(m.FS);
    escolha.aplicar(m, true);
  }
  for (const id of Object.keys(nomesDasListas)) document.getElementById(id).value = '';
  mostrarListas();
});

jogarDeNovo.addEventListener('click', () => jogar());
const juntos = ligarJuntos({ trocarPartida, criarModulo });

// Offline: the service worker keeps every file of the page after the first visit.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((erro) => console.info('sem uso offline: ' + erro));
  });
}

window.forca = {
  terminal, jogar, trocarPartida,
  enviados, telasDitas, get tela() { return telaAtual; }, get telas() { return telasContadas; }, get anuncios() { return anunciosContados; },
  get ouvintes() { return ultimo && ultimo.forcaEntrada ? ultimo.forcaEntrada.ouvintes.length : -1; },
};
// The game starts in a task of its own: the terminal is drawn first, and
// neither holds the page for long.
setTimeout(() => juntos.argumentosIniciais().then(jogar, () => jogar()), 0);

// The page around the game: the terminal (xterm.js), sized for the window; the
// on-screen keys and buttons and the hanged man, shown for the screen the game
// says is up; a live region that reads each screen aloud; one run of the game
// at a time; the player's own lists. The game itself is forca.js/forca.wasm,
// the same code as the terminal build; it reaches the terminal as
// Module.terminal, tells the page its screens through Module.aoMudarTela and
// takes the page's keys through Module.digitar.

import { Terminal } from '@xterm/xterm';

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
  caixa.style.width = medidas.largura + 'px';
  caixa.style.height = medidas.altura + 'px';
  document.documentElement.classList.toggle('estreita', medidas.colunas < 76);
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
// The running game, once loaded; null between runs.
let modulo = null;
// The screen the game last said is up, and whether one of its buttons was
// already tapped (a second tap would go to the next screen).
let telaAtual = null;
let escolhido = false;
// How many screens the game has told so far (the tests wait on it).
let telasContadas = 0;

// --- the on-screen keys ------------------------------------------------------

// A letter is a whole guess: the line typed so far is taken back first.
for (const botao of teclas.querySelectorAll('button')) {
  botao.addEventListener('click', () => digitar('\x15' + botao.textContent.toLowerCase() + '\r'));
}

function digitar(texto) {
  if (modulo && modulo.digitar) modulo.digitar(texto);
}

// The pause's and the menu's buttons: one tap chooses.
for (const [id, texto] of [['continuar', '\r'], ['sim', 's\r'], ['nao', 'n\r']]) {
  document.getElementById(id).addEventListener('click', () => {
    if (escolhido) return;
    escolhido = true;
    digitar(texto);
  });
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
  const focoNosControles = document.activeElement && document.activeElement.closest('#controles, #botoes');
  telaAtual = tela;
  escolhido = false;
  document.documentElement.dataset.tela = tela || '';
  desenharFigura(erros);
  // A button that went away had the focus: the new screen's first one takes it.
  if (focoNosControles && document.activeElement.closest('#controles, #botoes') &&
      getComputedStyle(document.activeElement).visibility === 'hidden') {
    const proximo = [...document.querySelectorAll('#teclas button, #botoes button')]
      .find((b) => getComputedStyle(b).visibility !== 'hidden');
    if (proximo) proximo.focus();
    else terminal.focus();
  }
}

// What the live region reads: the screen's text without the banner's blocks
// and without runs of blank lines.
function textoParaLer(texto) {
  return texto.replace(/[\u2580-\u259f]+/g, ' ').replace(/[ \t]+/g, ' ').replace(/\s*\n\s*\n\s*/g, '\n').trim();
}

function aoMudarTela({ tela, erros, texto }) {
  telasContadas++;
  mostrarTela(tela, erros || 0);
  anuncio.textContent = textoParaLer(texto || '');
}

// --- one run of the game ---------------------------------------------------------

function escreverListas(FS) {
  for (const nome of Object.values(nomesDasListas)) {
    if (!originais.has(nome)) originais.set(nome, FS.readFile('/' + nome));
    FS.writeFile('/' + nome, escolhidas.get(nome) ?? originais.get(nome));
  }
}

function jogar() {
  jogarDeNovo.classList.remove('visivel');
  estado.textContent = 'Carregando o jogo\u2026';
  mostrarTela('abertura', 0);
  terminal.reset();
  terminal.focus();
  const m = {
    terminal,
    onRuntimeInitialized() {
      escreverListas(m.FS);
      modulo = m;
      estado.textContent = 'Em jogo: use o teclado ou as teclas na tela.';
    },
    aoMudarTela,
    aoTerminar() {
      modulo = null;
      mostrarTela(null, 0);
      estado.textContent = 'O jogo terminou.';
      jogarDeNovo.classList.add('visivel');
      jogarDeNovo.focus();
    },
    print: (texto) => console.log(texto),
    printErr: (texto) => console.warn(texto),
    onAbort: (motivo) => {
      modulo = null;
      mostrarTela(null, 0);
      estado.textContent = 'O jogo parou com um erro: ' + motivo;
      jogarDeNovo.classList.add('visivel');
    },
  };
  criarForca(m).catch((erro) => {
    estado.textContent = 'N\u00e3o foi poss\u00edvel carregar o jogo: ' + erro;
  });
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
  // The running game reads its lists again at the start of each game.
  if (modulo) modulo.FS.writeFile('/' + nome, bytes);
  mostrarListas();
  terminal.focus();
}

for (const id of Object.keys(nomesDasListas)) {
  const campo = document.getElementById(id);
  campo.addEventListener('change', () => escolherLista(campo));
}

document.getElementById('listas-do-jogo').addEventListener('click', () => {
  escolhidas.clear();
  if (modulo) escreverListas(modulo.FS);
  for (const id of Object.keys(nomesDasListas)) document.getElementById(id).value = '';
  mostrarListas();
  terminal.focus();
});

jogarDeNovo.addEventListener('click', jogar);

// Offline: the service worker keeps every file of the page after the first visit.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((erro) => console.info('sem uso offline: ' + erro));
  });
}

window.forca = { terminal, jogar, get tela() { return telaAtual; }, get telas() { return telasContadas; } };
// The game starts in a task of its own: the terminal is drawn first, and
// neither holds the page for long.
setTimeout(jogar, 0);

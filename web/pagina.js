// The page around the game: the terminal (xterm.js), one run of the game at a
// time, the player's own lists. The game itself is forca.js/forca.wasm, the
// same code as the terminal build; it reaches the terminal as Module.terminal.

import { Terminal } from './xterm.mjs';

const terminal = new Terminal({
  cols: 120,
  rows: 30,
  fontFamily: '"DejaVu Sans Mono", "Cascadia Mono", Consolas, "Liberation Mono", monospace',
  fontSize: 14,
  // A little room under each row: some fonts draw the underscore below it.
  lineHeight: 1.15,
  scrollback: 1000,
});
terminal.open(document.getElementById('terminal'));

const estado = document.getElementById('estado');
const jogarDeNovo = document.getElementById('jogar-de-novo');
const estadoListas = document.getElementById('listas-estado');
const nomesDasListas = { dicionario: 'dicionario.txt', frases: 'frases.txt' };

// The lists the player chose, by file name; they replace the shipped ones.
const escolhidas = new Map();
// The shipped lists, as the first run found them.
const originais = new Map();
// The running game, once loaded; null between runs.
let modulo = null;

function escreverListas(FS) {
  for (const nome of Object.values(nomesDasListas)) {
    if (!originais.has(nome)) originais.set(nome, FS.readFile('/' + nome));
    FS.writeFile('/' + nome, escolhidas.get(nome) ?? originais.get(nome));
  }
}

function jogar() {
  jogarDeNovo.hidden = true;
  estado.textContent = 'Carregando o jogo\u2026';
  terminal.reset();
  terminal.focus();
  const m = {
    terminal,
    onRuntimeInitialized() {
      escreverListas(m.FS);
      modulo = m;
      estado.textContent = 'Em jogo: use o teclado no terminal acima.';
    },
    aoTerminar() {
      modulo = null;
      estado.textContent = 'O jogo terminou.';
      jogarDeNovo.hidden = false;
      jogarDeNovo.focus();
    },
    print: (texto) => console.log(texto),
    printErr: (texto) => console.warn(texto),
    onAbort: (motivo) => {
      modulo = null;
      estado.textContent = 'O jogo parou com um erro: ' + motivo;
      jogarDeNovo.hidden = false;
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

window.forca = { terminal, jogar };
jogar();

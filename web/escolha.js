// The theme and the length of the words drawn: two choices, offering only
// what the word list in use has words of, "Todos" by default. They count from
// the next game on and the browser remembers them. The game reads the list
// and draws: the page asks a module of the game what the list has
// (_forca_resumo_da_lista) and tells it the choice (_forca_escolher); the
// choice does not survive a list that lacks it, and falls back to "Todos"
// with a notice.

// The stored choice's keys; a new meaning of their values gets a new version.
const CHAVES = { tema: 'forca:v1:tema', tamanho: 'forca:v1:tamanho' };
// The lengths, in the game's order (its numbers 0, 1, 2), as the game counts them.
const TAMANHOS = [
  { valor: 'curta', nome: 'Curtas (1 a 5 letras)', plural: 'curtas' },
  { valor: 'media', nome: 'M\u00e9dias (6 a 8 letras)', plural: 'm\u00e9dias' },
  { valor: 'longa', nome: 'Longas (9 letras ou mais)', plural: 'longas' },
];

// A browser that refuses its storage (a setting, a private window, a full
// disk) plays all the same and just does not remember.
function lembrado(chave) {
  try {
    return window.localStorage.getItem(chave) || '';
  } catch {
    return '';
  }
}
function lembrar(chave, valor) {
  try {
    if (valor) window.localStorage.setItem(chave, valor);
    else window.localStorage.removeItem(chave);
  } catch {
    // not remembered
  }
}

// A remembered name finds its theme in another list as the game finds one:
// case and accents aside, folded by the game `m` itself.
function dobrar(m, nome) {
  const tamanho = m.lengthBytesUTF8(nome) + 1;
  const texto = m._malloc(tamanho);
  try {
    m.stringToUTF8(nome, texto, tamanho);
    return m.UTF8ToString(m._forca_dobrar_nome(texto));
  } finally {
    m._free(texto);
  }
}

// `modulo()` gives the module of the game to ask, or null when there is none
// (the page asks again when the next run starts).
export function criarEscolha(modulo) {
  const campoTema = document.getElementById('tema');
  const campoTamanho = document.getElementById('tamanho');
  const aviso = document.getElementById('sorteio-aviso');
  const desejada = { tema: lembrado(CHAVES.tema), tamanho: lembrado(CHAVES.tamanho) };
  if (!TAMANHOS.some((t) => t.valor === desejada.tamanho)) desejada.tamanho = '';
  // What the list in use has: {todos: [curtas, medias, longas], temas: [{nome, tamanhos}]}.
  let resumo = null;
  let desenhado = '';

  function preencher(campo, opcoes, valor) {
    campo.replaceChildren(new Option('Todos', ''), ...opcoes.map(([v, texto]) => new Option(texto, v)));
    campo.value = valor;
  }

  // The choices as the page has them, before the game has told what the
  // list has: the remembered ones, or "Todos".
  function desenharLembrada() {
    preencher(campoTema, desejada.tema ? [[desejada.tema, desejada.tema]] : [], desejada.tema);
    const t = TAMANHOS.find((x) => x.valor === desejada.tamanho);
    preencher(campoTamanho, t ? [[t.valor, t.nome]] : [], desejada.tamanho);
  }

  // Keeps the wanted choice to what the list has (the notices say what
  // went), shows it, remembers it and tells `m`, the game, when there is one.
  function ajustar(avisos, m) {
    let tema = -1;
    if (desejada.tema) {
      tema = resumo.temas.findIndex((t) => t.nome === desejada.tema);
      if (tema < 0 && m) {
        const procurado = dobrar(m, desejada.tema);
        tema = resumo.temas.findIndex((t) => dobrar(m, t.nome) === procurado);
      }
      if (tema < 0) {
        avisos.push(`A lista em uso n\u00e3o tem o tema ${desejada.tema}: tema Todos.`);
        desejada.tema = '';
      } else {
        desejada.tema = resumo.temas[tema].nome;
      }
    }
    const contagem = tema < 0 ? resumo.todos : resumo.temas[tema].tamanhos;
    let tamanho = TAMANHOS.findIndex((t) => t.valor === desejada.tamanho);
    if (tamanho >= 0 && !(contagem[tamanho] > 0)) {
      avisos.push(`A lista em uso n\u00e3o tem palavras ${TAMANHOS[tamanho].plural}` +
                  (tema < 0 ? '' : ` do tema ${desejada.tema}`) + ': tamanho Todos.');
      desejada.tamanho = '';
      tamanho = -1;
    }
    if (m && m._forca_escolher(tema, tamanho) !== 0) {
      // Not reached: the game just told what the list has.
      desejada.tema = desejada.tamanho = '';
      tema = tamanho = -1;
      m._forca_escolher(-1, -1);
    }
    const opcoesDeTamanho = TAMANHOS.filter((_, k) => contagem[k] > 0).map((t) => [t.valor, t.nome]);
    const desenho = JSON.stringify([resumo.temas.map((t) => t.nome), opcoesDeTamanho, desejada]);
    if (desenho !== desenhado) {
      desenhado = desenho;
      preencher(campoTema, resumo.temas.map((t) => [t.nome, t.nome]), desejada.tema);
      preencher(campoTamanho, opcoesDeTamanho, desejada.tamanho);
    }
    lembrar(CHAVES.tema, desejada.tema);
    lembrar(CHAVES.tamanho, desejada.tamanho);
    if (avisos.length) aviso.textContent = avisos.join(' ');
  }

  // A choice of the player's.
  function aoEscolher() {
    desejada.tema = campoTema.value;
    desejada.tamanho = campoTamanho.value;
    aviso.textContent = '';
    if (resumo) {
      ajustar([], modulo());
    } else {
      lembrar(CHAVES.tema, desejada.tema);
      lembrar(CHAVES.tamanho, desejada.tamanho);
    }
  }
  // Reading the list's summary takes the game a while: with no choice to
  // tell the game ("Todos" both), it waits until the choices are opened or
  // the game's first screen is up, and is read once.
  let adiado = false;
  function lerResumo(m) {
    adiado = false;
    resumo = JSON.parse(m.UTF8ToString(m._forca_resumo_da_lista()));
  }
  function lerAdiado() {
    const m = adiado && modulo();
    if (!m) return;
    lerResumo(m);
    ajustar([], m);
  }
  for (const campo of [campoTema, campoTamanho]) {
    campo.addEventListener('change', aoEscolher);
    campo.addEventListener('pointerdown', lerAdiado);
    campo.addEventListener('focus', lerAdiado);
  }
  desenharLembrada();

  return {
    // Asks `m` (whose word list is the one in use) what its list has, and
    // gives it the choice: at the start of each run, and whenever the list
    // changes (`novaLista`: an old notice goes).
    aplicar(m, novaLista = false) {
      if (!novaLista && !desejada.tema && !desejada.tamanho) {
        // The game draws from every word already: the summary (the list may
        // have changed between runs) is read once its first screen is up.
        adiado = true;
        return;
      }
      lerResumo(m);
      if (novaLista) aviso.textContent = '';
      ajustar([], m);
    },
    // The game's first screen is up: the summary, if it still waits, is
    // read when the page is next idle.
    primeiraTela() {
      if (!adiado) return;
      if (window.requestIdleCallback) window.requestIdleCallback(lerAdiado, { timeout: 1000 });
      else setTimeout(lerAdiado, 0);
    },
  };
}

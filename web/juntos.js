// Playing together on the page: a challenge for a friend, made with the
// game's own rules and carried in a link's fragment (#...), and the word of
// the day, played once a day, its result kept and offered to copy.
//
// The game module answers the rules of a challenge's word and hint and its
// link's code (the same C++ as the terminal's); an instance of it that runs
// no game is loaded for that, only when it is first needed. Every text from
// outside (a link's code, what the game hands back) reaches the page as text
// only, never as HTML.

const CHAVE_DO_DIA = 'forca-palavra-do-dia';

let verificador = null;
let criarModulo = null;
function regras() {
  if (!verificador) {
    verificador = criarModulo({
      noInitialRun: true,
      print: () => {},
      printErr: (texto) => console.warn(texto),
    });
  }
  return verificador;
}

async function perguntar(funcao, ...textos) {
  const m = await regras();
  return m.ccall(funcao, 'string', textos.map(() => 'string'), textos);
}

// Today's date where the player is, as the game writes it.
function hoje() {
  const d = new Date();
  const dois = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${dois(d.getMonth() + 1)}-${dois(d.getDate())}`;
}

function lerResultadoDoDia() {
  try {
    const guardado = JSON.parse(localStorage.getItem(CHAVE_DO_DIA) || 'null');
    if (guardado && typeof guardado.data === 'string' && typeof guardado.texto === 'string' &&
        typeof guardado.curto === 'string') {
      return guardado;
    }
  } catch (erro) {
    // Unreadable: as if nothing were kept.
  }
  return null;
}

async function copiar(texto, aviso) {
  try {
    await navigator.clipboard.writeText(texto);
    aviso.textContent = 'Copiado.';
  } catch (erro) {
    aviso.textContent = 'N\u00e3o foi poss\u00edvel copiar: selecione o texto e copie.';
  }
}

// `trocarPartida(argumentos)` ends the game in course, if any, and starts one
// with these arguments.
// `criarModulo(opcoes)` gives a module of the game (a promise).
export function ligarJuntos({ trocarPartida, criarModulo: criar }) {
  criarModulo = criar;
  const formulario = document.getElementById('desafiar');
  const campoPalavra = document.getElementById('desafio-palavra');
  const campoDica = document.getElementById('desafio-dica');
  const avisoDoFormulario = document.getElementById('desafio-aviso');
  const link = document.getElementById('desafio-link');
  const copiarLink = document.getElementById('desafio-copiar');
  const compartilharLink = document.getElementById('desafio-compartilhar');
  const botaoDoDia = document.getElementById('palavra-do-dia');
  const resultado = document.getElementById('resultado-do-dia');
  const textoDoDia = document.getElementById('texto-do-dia');
  const copiarDia = document.getElementById('copiar-dia');
  const avisoDoDia = document.getElementById('aviso-dia');

  formulario.addEventListener('submit', async (evento) => {
    evento.preventDefault();
    link.value = '';
    formulario.classList.remove('com-link');
    const palavra = campoPalavra.value;
    const dica = campoDica.value;
    const motivo = await perguntar('forca_motivoDaPalavra', palavra) || await perguntar('forca_motivoDaDica', dica);
    if (motivo) {
      avisoDoFormulario.textContent = motivo;
      return;
    }
    const codigo = await perguntar('forca_codificarDesafio', palavra, dica);
    link.value = location.origin + location.pathname + '#' + codigo;
    formulario.classList.add('com-link');
    avisoDoFormulario.textContent = 'Pronto: mande o link para quem vai adivinhar.';
    link.focus();
    link.select();
  });
  copiarLink.addEventListener('click', () => copiar(link.value, avisoDoFormulario));
  if (navigator.share) {
    compartilharLink.hidden = false;
    compartilharLink.addEventListener('click', () => {
      navigator.share({ title: 'Jogo da Forca', text: 'Adivinhe a minha palavra:', url: link.value })
        .catch(() => {});
    });
  }

  // The result kept; the notice that today's word was played is said only
  // when the player asks for it again (with the result it would read as an
  // error).
  function mostrarResultado(guardado, pediuDeNovo = false) {
    textoDoDia.textContent = guardado.texto + '\n\n' + guardado.curto;
    resultado.hidden = false;
    avisoDoDia.textContent = pediuDeNovo && guardado.data === hoje()
      ? 'Voc\u00ea j\u00e1 jogou a palavra de hoje. Volte amanh\u00e3 para outra.'
      : '';
  }

  botaoDoDia.addEventListener('click', () => {
    const guardado = lerResultadoDoDia();
    if (guardado && guardado.data === hoje()) {
      mostrarResultado(guardado, true);
      textoDoDia.focus();
      return;
    }
    resultado.hidden = true;
    trocarPartida(['--palavra-do-dia']);
  });
  copiarDia.addEventListener('click', () => {
    copiar(textoDoDia.textContent, avisoDoDia);
  });
  const ultimo = lerResultadoDoDia();
  if (ultimo && ultimo.data === hoje()) mostrarResultado(ultimo);

  // Another challenge's link opened in this tab changes only the fragment,
  // and the page is not loaded again: its challenge starts as a new visit's
  // would, leaving the game in course as a reload does. A link refused is
  // said, and the game in course goes on.
  window.addEventListener('hashchange', async () => {
    if (!location.hash.slice(1)) return;
    const argumentos = await argumentosDoLink();
    if (argumentos.length > 0) trocarPartida(argumentos);
  });

  return {
    // The game's text to share, at the end of the day's game.
    aoCompartilhar(texto, curto) {
      const data = (curto.match(/\d{4}-\d{2}-\d{2}/) || [hoje()])[0];
      const guardado = { data, texto, curto };
      // Only today's game is kept: it is the one not to play twice.
      try {
        if (data === hoje()) localStorage.setItem(CHAVE_DO_DIA, JSON.stringify(guardado));
      } catch (erro) {
        // Not kept (private browsing, no room): shown all the same.
      }
      mostrarResultado(guardado);
    },

    // The first game's arguments: a challenge's link plays its word first.
    argumentosIniciais: argumentosDoLink,
  };
}

// The arguments of the address's challenge, its notice said: none when it
// has none, or one the game refuses.
async function argumentosDoLink() {
  const avisoDoLink = document.getElementById('aviso-desafio');
  const codigo = location.hash.slice(1);
  if (!codigo) return [];
  const motivo = await perguntar('forca_motivoDoCodigo', codigo);
  if (motivo) {
    avisoDoLink.textContent = motivo + ' Jogue uma palavra sorteada, ou pe\u00e7a outro link.';
    return [];
  }
  avisoDoLink.textContent = 'Desafio recebido: adivinhe a palavra de quem mandou o link.';
  return ['--codigo', codigo];
}

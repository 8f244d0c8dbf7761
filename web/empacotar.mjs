// Puts the page's folder together: the page's script bundled with xterm.js
// and its style sheet with xterm.js's (esbuild, minified), the game's glue
// minified, the other files copied; every file but index.html and sw.js
// renamed with its contents' hash (pagina.0123456789.js), and every name that
// refers to it changed to match; the service worker given the build's version
// and file list; beside every file a gzip copy of it for the servers that
// send those as they are, where it is smaller than the file.
//
//   node web/empacotar.mjs <web source folder> <node_modules> <emcc output folder> <page folder>

import { createHash } from 'node:crypto';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [origem, modulos, emcc, saida] = process.argv.slice(2);
if (!saida) {
  console.error('usage: node empacotar.mjs <web source> <node_modules> <emcc output> <page folder>');
  process.exit(2);
}
const esbuild = createRequire(path.resolve(modulos, 'x.js'))('esbuild');

fs.mkdirSync(saida, { recursive: true });
for (const nome of fs.readdirSync(saida)) fs.rmSync(path.join(saida, nome), { recursive: true, force: true });

esbuild.buildSync({
  entryPoints: [path.join(origem, 'pagina.js'), path.join(origem, 'pagina.css')],
  outdir: saida,
  bundle: true,
  minify: true,
  format: 'esm',
  target: ['es2020'],
  nodePaths: [modulos],
  legalComments: 'none',
  logLevel: 'warning',
});
// The glue emscripten writes keeps its local names; esbuild shortens them.
// Its package id, random on each link, becomes the lists' own hash: the same
// game and lists give the same loader, and the same name.
const cola = esbuild.transformSync(fs.readFileSync(path.join(emcc, 'forca.js'), 'utf8'), { minify: true });
const idDoPacote = createHash('sha256').update(fs.readFileSync(path.join(emcc, 'forca.data'))).digest('hex');
const idNoFormato = [8, 4, 4, 4, 12].reduce((partes, n) => {
  const inicio = partes.reduce((total, parte) => total + parte.length, 0);
  return [...partes, idDoPacote.slice(inicio, inicio + n)];
}, []).join('-');
const comId = cola.code.replace(/(package_uuid"?:\s*")[0-9a-f-]{36}"/, `$1${idNoFormato}"`);
if (comId === cola.code) {
  console.error('forca.js has no package id to replace');
  process.exit(1);
}
fs.writeFileSync(path.join(saida, 'forca.js'), comId);
for (const nome of ['forca.wasm', 'forca.data']) fs.copyFileSync(path.join(emcc, nome), path.join(saida, nome));
// The icons are PNGs drawn from web/icone.svg, which the page does not load.
for (const nome of ['index.html', 'manifest.webmanifest', 'icone-192.png', 'icone-512.png']) {
  fs.copyFileSync(path.join(origem, nome), path.join(saida, nome));
}

// A file's name with its contents' hash; a file that names others is renamed
// after they are, with their new names in it.
const novosNomes = new Map();
function comResumo(nome) {
  const caminho = path.join(saida, nome);
  let dados = fs.readFileSync(caminho);
  if (/\.(webmanifest|html)$/.test(nome)) {
    let texto = dados.toString('utf8');
    for (const [antigo, novo] of novosNomes) texto = texto.split('"' + antigo + '"').join('"' + novo + '"');
    dados = Buffer.from(texto, 'utf8');
    fs.writeFileSync(caminho, dados);
  }
  if (nome === 'index.html') return;
  const resumo = createHash('sha256').update(dados).digest('hex').slice(0, 10);
  const ponto = nome.indexOf('.');
  const novo = nome.slice(0, ponto) + '.' + resumo + nome.slice(ponto);
  fs.renameSync(caminho, path.join(saida, novo));
  novosNomes.set(nome, novo);
}
for (const nome of ['icone-192.png', 'icone-512.png', 'manifest.webmanifest', 'forca.wasm', 'forca.data', 'forca.js',
                    'pagina.css', 'pagina.js', 'index.html']) {
  comResumo(nome);
}
const referencias = fs.readFileSync(path.join(saida, 'index.html'), 'utf8');
for (const novo of novosNomes.values()) {
  if (!novo.startsWith('icone-512.') && !referencias.includes('"' + novo + '"')) {
    console.error(`index.html does not name ${novo}`);
    process.exit(1);
  }
}

// The version is the files' own: any change to any of them is a new build.
const arquivos = fs.readdirSync(saida).sort();
const resumo = createHash('sha256');
for (const nome of arquivos) resumo.update(nome + '\0').update(fs.readFileSync(path.join(saida, nome)));
const versao = resumo.digest('hex').slice(0, 16);
// The worker keeps what the page loads: not index.html under its own name
// (the page is "./"), nor the large icon, which only an installed app asks for.
const guardados = arquivos.filter((nome) => nome !== 'index.html' && !nome.startsWith('icone-512.'));
const trabalhador = fs.readFileSync(path.join(origem, 'sw.js'), 'utf8')
  .replace('@VERSAO@', versao)
  .replace('@ARQUIVOS@', JSON.stringify(guardados));
fs.writeFileSync(path.join(saida, 'sw.js'), trabalhador);

let cru = 0;
let comprimido = 0;
for (const nome of [...arquivos, 'sw.js']) {
  const dados = fs.readFileSync(path.join(saida, nome));
  const gz = zlib.gzipSync(dados, { level: 9 });
  // A copy no smaller than the file (the PNGs are compressed already) is not kept.
  if (gz.length < dados.length) fs.writeFileSync(path.join(saida, nome + '.gz'), gz);
  cru += dados.length;
  comprimido += Math.min(gz.length, dados.length);
}
console.log(`page: ${arquivos.length + 1} files, ${cru} bytes, ${comprimido} gzip-compressed; cache version ${versao}`);

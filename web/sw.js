// The page offline: every file of the page is kept on the first visit, under
// a cache named after the build, and served from there; a new build's worker
// fetches its own files and drops the old build's cache once it takes over.
// The build fills in VERSAO and ARQUIVOS.

const VERSAO = '@VERSAO@';
const ARQUIVOS = @ARQUIVOS@;
const CACHE = 'forca-' + VERSAO;

self.addEventListener('install', (evento) => {
  evento.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(['./', ...ARQUIVOS]))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (evento) => {
  evento.waitUntil(caches.keys()
    .then((nomes) => Promise.all(nomes.filter((n) => n.startsWith('forca-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (evento) => {
  const pedido = evento.request;
  if (pedido.method !== 'GET' || new URL(pedido.url).origin !== self.location.origin) return;
  evento.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(pedido, { ignoreSearch: true }).then((guardada) => guardada || fetch(pedido))));
});

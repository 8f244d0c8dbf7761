// The page offline: every file the page loads is kept on the first visit, under
// a cache named after the build, and served from there. A new build's worker
// fetches its own files and then waits: it takes over, and drops the older
// builds' caches, only once no open page is served by the old worker, so an
// open page keeps its build until it is closed. (Every file but this one and
// index.html carries its contents' hash in its name: two builds never share
// a name.) The build fills in VERSAO and ARQUIVOS.

const VERSAO = '@VERSAO@';
const ARQUIVOS = @ARQUIVOS@;
const CACHE = 'forca-' + VERSAO;

// The files were downloaded a moment ago by the page itself: each is taken
// from the browser's HTTP cache where it still is (a hashed name's contents
// never change, so any copy of it is the right one), from the network
// otherwise. The page's own address is asked as any page is.
self.addEventListener('install', (evento) => {
  evento.waitUntil(caches.open(CACHE).then((cache) => Promise.all([
    cache.add('./'),
    ...ARQUIVOS.map((nome) => cache.add(new Request(nome, { cache: 'force-cache' }))),
  ])));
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

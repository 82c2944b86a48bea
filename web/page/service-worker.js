// Keeps the site for playing offline. Each build of the site has its own
// cache, filled whole when the worker installs (FILES, VERSION: written in
// by web/app_shell.py), and every request for one of its files is answered
// from it; other requests go to the network. Caches of older builds go once
// a newer worker takes over.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'little-mason-' + VERSION;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith('little-mason-') && n !== CACHE)
      .map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  // The page is the same whatever its address asks of the game (?args=...).
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(page ? 'index.html' : request, { ignoreSearch: page }))
    .then(kept => kept || fetch(request)));
});

// Gloss Hop's service worker, written by `make web-dist`: the page works offline after its
// first visit. Every file of the build is kept in a cache named after the build's version
// and the hash of its files' contents, and served from there first.
//
// An update: a new build changes this file (its cache name and file names), which the
// browser finds when it next loads the page (it checks the worker itself past every cache).
// The new worker keeps the new build's files, takes over at once and drops the old caches;
// the page running keeps the build it started with, and the next start is the new build.
// The player's progress lives in localStorage, which no update touches.
'use strict';
const CACHE = '@CACHE@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('glosshop-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  // The page itself, whatever its address's options (?seed=7&level=3).
  const wanted = request.mode === 'navigate' ? caches.match('index.html', { cacheName: CACHE })
    : caches.match(request, { cacheName: CACHE });
  event.respondWith(wanted.then((cached) => cached || fetch(request)));
});

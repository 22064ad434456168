// The offline copy: on the first visit every file of the game goes into a cache named for
// this build; later visits are served from it, network or not. A new build brings a new
// name, fills its cache and drops the old one. The page registers it once the game runs, so
// what the page already fetched comes out of the browser's cache (its files are named for
// their contents and kept a year) instead of over the network a second time.
'use strict';
const CACHE = 'plovrantis-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting())
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('plovrantis-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself under any query (?trace, ?seed=3) is the one cached page.
  const url = new URL(request.url);
  const key = request.mode === 'navigate' ? new URL('./', self.registration.scope).href : url.origin + url.pathname;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(key).then((hit) => hit || fetch(request))
    )
  );
});

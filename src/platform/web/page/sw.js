// The offline copy: on the first visit the game's files go into a cache named for this build;
// later visits are served from it, network or not. A new build brings a new name, fills its
// cache and drops the old one. The page registers it once the game runs, so what the page
// already fetched comes out of the browser's cache (its files are named for their contents
// and kept a year) instead of over the network a second time.
//
// The quiz pictures, two fifths of all the bytes, are not all fetched at once: the first AHEAD
// levels' come with the rest, and each one the page asks for is kept and brings the AHEAD
// after it, so offline the tour always has its pictures well past the furthest quiz reached
// online. A new build keeps the pictures the old one had (same contents, same names).
'use strict';
const CACHE = 'plovrantis-@VERSION@';
const FILES = @FILES@;
const PICTURES = @PICTURES@; // in the tour's order
const AHEAD = @AHEAD@;
const pictureAt = new Map(PICTURES.map((p, i) => [new URL(p, self.location).href, i]));

// The pictures an older build's cache kept, copied into this one.
function carryOver(cache) {
  return caches.keys().then((names) =>
    Promise.all(
      names
        .filter((n) => n.startsWith('plovrantis-') && n !== CACHE)
        .map((n) =>
          caches.open(n).then((old) =>
            Promise.all(
              [...pictureAt.keys()].map((url) => old.match(url).then((hit) => hit && cache.put(url, hit)))
            )
          )
        )
    )
  );
}

// The AHEAD pictures after the one at `at`, each fetched unless kept already; offline, or
// refused, a picture is simply left for a later visit.
function keepAhead(cache, at) {
  return Promise.all(
    PICTURES.slice(at + 1, at + 1 + AHEAD).map((p) => {
      const url = new URL(p, self.location).href;
      return cache.match(url).then((hit) => hit || cache.add(url).catch(() => {}));
    })
  );
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES).then(() => carryOver(cache)))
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
  const at = pictureAt.has(key) ? pictureAt.get(key) : -1;
  const cached = caches.open(CACHE);
  event.respondWith(
    cached.then((cache) =>
      cache.match(key).then(
        (hit) =>
          hit ||
          fetch(request).then((response) => {
            if (at >= 0 && response.ok) cache.put(key, response.clone());
            return response;
          })
      )
    )
  );
  if (at >= 0) event.waitUntil(cached.then((cache) => keepAhead(cache, at)));
});

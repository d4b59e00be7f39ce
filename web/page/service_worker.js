// Keeps the page for use with no network: every answer from the network is kept, and when
// the network fails the kept copy is served. The network comes first, so that a new version
// of the page is taken as soon as there is one.
'use strict';

const Store = 'mantika-@MANTIKA_VERSION@';
const Files = [
  './',
  'index.html',
  'style.css',
  'formats.js',
  'page.js',
  'mantika_core.js',
  'mantika_wasm.js',
  'manifest.webmanifest',
  'icons/icon.svg',
  'icons/32.png',
  'icons/192.png',
  'icons/512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
      caches.open(Store).then((store) => store.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  // Copies kept by another version are dropped; the open pages are served from now on.
  event.waitUntil(
      caches.keys()
          .then(
              (names) => Promise.all(
                  names.filter((name) => name !== Store).map((name) => caches.delete(name))))
          .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request)
                        .then((response) => {
                          if (response.ok) {
                            const copy = response.clone();
                            event.waitUntil(
                                caches.open(Store).then((store) => store.put(request, copy)));
                          }
                          return response;
                        })
                        .catch(async () => {
                          // An address with a fragment or a query is still the page.
                          const kept = await caches.match(request, {ignoreSearch: true});
                          return kept ?? caches.match('index.html');
                        }));
});

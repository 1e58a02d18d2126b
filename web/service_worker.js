// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps Zefira's own files, and only them, so that the page opens offline
// once it has been opened: the cache is named by the release's contents, and
// a new release's worker replaces the old cache. Nothing about the student
// is kept.
'use strict';
const kCache = '@CACHE@';
const kFiles = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('zefira-') && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The release's own files from its cache; anything else, and a file the
// cache lacks, from the server.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept ?? fetch(event.request)));
});

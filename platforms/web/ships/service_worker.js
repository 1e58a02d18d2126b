// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps Zefira's own files, and only them, so that the page opens offline
// once it has been opened: the cache is named by the release's contents, and
// a new release's worker replaces the old cache. Nothing about the student
// is kept.
'use strict';
const kCache = '@CACHE@';
// The page (index.html, kept as the folder too) and its icons, which the
// browser has loaded before this worker runs: fetched again, being small.
const kPage = @PAGE@;
// The program, which a first visit's page loads only once this worker
// controls it, and which the worker keeps as it passes: a worker that
// fetched it itself could not count on the page's HTTP cache (WebKitGTK's,
// as the tests drive it, keeps nothing) and would download it again.
const kProgram = @PROGRAM@;
const kFolder = new URL('./', self.location).href;
const kOwn = new Set([kFolder, ...kPage, ...kProgram].map((name) => new URL(name, kFolder).href));

// Asked of the server itself, not of an HTTP cache that may still hold an
// earlier release's file under the same name.
const fromServer = (name) => fetch(new Request(name, { cache: 'no-cache' })).then((response) => {
  if (!response.ok) throw new TypeError(`${name}: ${response.status}`);
  return response;
});

// A file fetched and kept; the page is kept as the folder too.
const keep = (cache, name) => fromServer(name).then((response) => Promise.all([
  name === 'index.html' && cache.put(kFolder, response.clone()), cache.put(name, response)]));

self.addEventListener('install', (event) => {
  // A release that replaces another fetches its program itself: the page
  // open meanwhile is served by the release before.
  const fetched = self.registration.active ? [...kPage, ...kProgram] : kPage;
  event.waitUntil(caches.open(kCache).then((cache) => Promise.all(fetched.map((name) => keep(cache, name))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('zefira-') && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The release's own files from its cache; anything else, and a file the
// cache lacks, from the server, the release's own files kept as they pass.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  url.search = '';
  event.respondWith(caches.open(kCache).then(async (cache) => {
    const kept = await cache.match(url.href);
    if (kept) return kept;
    const response = await fetch(event.request);
    if (response.ok && response.type === 'basic' && !response.redirected && kOwn.has(url.href)) {
      event.waitUntil(cache.put(url.href, response.clone()));
    }
    return response;
  }));
});

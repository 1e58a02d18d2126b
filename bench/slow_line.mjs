// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a phone's slow line, measured, not tested: the served folder
// behind nginx (brotli), in Chromium with Lighthouse's slow-4G profile
// (150 ms, 1.6 Mbit/s down, 750 kbit/s up, the processor 4 times slower),
// a fresh profile each round. A first visit with the service worker
// bypassed, so that every byte of it crosses the slow line; then a later
// visit, from the worker's cache, on the same line. Each gives the time to
// the program's first frame (the page's mark zefira-pintada), medians of
// ROUNDS, and whether the progress bar showed and how far it went.
//   node bench/slow_line.mjs build-web [ROUNDS]
import { resolve } from 'node:path';
import { launchChromium } from '../platforms/web/tests/browsers.mjs';
import { nginxMissing, serveWithNginx } from '../platforms/web/tests/nginx.mjs';

const [build, roundsText = '3'] = process.argv.slice(2);
const rounds = Number(roundsText);
if (nginxMissing()) {
  console.log(`nginx: ${nginxMissing()}`);
  process.exit(0);
}
const nginx = await serveWithNginx(resolve(build, 'zefira'));
const kSlow4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

// What the progress bar did, kept where the page cannot remove it.
function watchProgress() {
  window.progressSeen = { shown: false, highest: 0 };
  new MutationObserver(() => {
    const bar = document.getElementById('progreso');
    if (!bar) return;
    if (!bar.hidden) window.progressSeen.shown = true;
    window.progressSeen.highest = Math.max(window.progressSeen.highest, bar.value);
  }).observe(document, { subtree: true, attributes: true, childList: true });
}

async function visit(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', kSlow4G);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.evaluateOnNewDocument(watchProgress);
  await page.goto(nginx.origin + '/');
  await page.waitForFunction(() => performance.getEntriesByName('zefira-pintada').length > 0,
    { timeout: 120000, polling: 100 });
  const paint = await page.evaluate(() => performance.getEntriesByName('zefira-pintada')[0].startTime);
  const progress = await page.evaluate(() => window.progressSeen);
  await cdp.detach();
  return { paint, progress };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const first = [], later = [];
try {
  for (let i = 0; i < rounds; ++i) {
    const browser = await launchChromium();
    try {
      const page = await browser.newPage();
      await page.setBypassServiceWorker(true);
      first.push(await visit(page));
      await page.close();
      // The worker installed unthrottled, then the visit on the slow line.
      const warm = await browser.newPage();
      await warm.goto(nginx.origin + '/');
      await warm.waitForFunction(async () => (await caches.keys()).length === 1
        && (await (await caches.open((await caches.keys())[0])).keys()).some((r) => r.url.endsWith('/zefira.wasm')),
        { timeout: 120000, polling: 200 });
      await warm.close();
      const again = await browser.newPage();
      later.push(await visit(again));
      await again.close();
    } finally {
      await browser.close();
    }
  }
} finally {
  await nginx.close();
}
const show = (what, runs) => console.log(`${what}: first frame at ${runs.map((r) => Math.round(r.paint)).join(', ')} ms `
  + `(median ${Math.round(median(runs.map((r) => r.paint)))} ms); progress bar shown in `
  + `${runs.filter((r) => r.progress.shown).length} of ${runs.length}, up to ${Math.max(...runs.map((r) => r.progress.highest))}`);
show('slow 4G, first visit, every byte', first);
show('slow 4G, later visit, from the worker\'s cache', later);

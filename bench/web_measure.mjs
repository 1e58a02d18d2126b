// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's figures, measured, not tested: what the served folder
// transfers gzip- and brotli-compressed, the single file's size, the time to
// the title window's first paint in each engine (served on 127.0.0.1 and
// from disk, medians of ROUNDS) beside the floor program's (web/), and a run
// to tf = 10 timed in the page, from the live region's announcement of its
// start to that of its end (nominally 40.1 s: the end comes with the tick
// after the clock reaches 10, the 401st). In Chromium, the first paint on a
// phone's screen and on a desktop's, side by side. Then Lighthouse's four
// scores, phone and desktop, through nginx.
//   tests/real_window/run_under_xvfb.sh node bench/web_measure.mjs build-web [ROUNDS] [ENGINES]
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { engineProgram, launch } from '../platforms/web/tests/browsers.mjs';
import { waitForPaint } from '../platforms/web/tests/harness.mjs';
import { kContinuar } from '../platforms/web/tests/scene.mjs';
import { nginxMissing, serveWithNginx } from '../platforms/web/tests/nginx.mjs';
import { serve } from '../platforms/web/tests/serve.mjs';

const [build, roundsText = '5', enginesText = 'chromium,firefox,webkit'] = process.argv.slice(2);
const rounds = Number(roundsText);
const folder = resolve(build, 'zefira');
const single = readdirSync(build).find((name) => /^zefira-[0-9.]+\.html$/.test(name));

const served = ['index.html', 'zefira.js', 'zefira.wasm', 'zefira.png'];
let raw = 0, compressed = 0, brotli = 0;
for (const name of served) {
  const data = readFileSync(join(folder, name));
  raw += data.length;
  compressed += gzipSync(data, { level: 9 }).length;
  brotli += brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
console.log(`served folder, the page and what it loads: ${mb(raw)}, gzip-compressed ${mb(compressed)}, `
  + `brotli-compressed ${mb(brotli)}`);
console.log(`the module: ${mb(readFileSync(join(folder, 'zefira.wasm')).length)}`);
console.log(`single file ${single}: ${mb(statSync(join(build, single)).size)}`);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const server = await serve(folder);

// The floor: the same page and Qt with a one-label program (web/).
// Linked as build.sh links the program: emscripten through the folder Qt
// expects, its tools with Debian's Node.js modules.
const emsdk = execFileSync(new URL('../web/emsdk.sh', import.meta.url).pathname).toString().trim();
execFileSync('cmake', ['--build', build, '--target', 'floor_page'],
  { stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, EMSDK: emsdk, NODE_PATH: '/usr/share/nodejs' } });
const floorServer = await serve(resolve(build, 'piso'));
const pages = {
  served: { program: server.origin + '/', floor: floorServer.origin + '/' },
  'from disk': { program: pathToFileURL(join(resolve(build), single)).href,
    floor: pathToFileURL(resolve(build, 'piso.html')).href },
};

for (const engine of enginesText.split(',')) {
  if (engineProgram(engine).missing) {
    console.log(`${engine}: ${engineProgram(engine).missing} is missing`);
    continue;
  }
  const browser = await launch(engine);
  try {
    // The program and its floor in alternate rounds, so that a busy moment
    // of the machine weighs on both.
    for (const [where, urls] of Object.entries(pages)) {
      const times = { program: [], floor: [] };
      for (let i = 0; i < rounds; ++i) {
        for (const [which, url] of Object.entries(urls)) {
          const tab = await browser.newTab();
          await tab.goto(url);
          await waitForPaint(tab);
          times[which].push(await tab.evaluate(() => performance.getEntriesByName('zefira-pintada')[0].startTime));
          await tab.close();
        }
      }
      const [program, floor] = [median(times.program), median(times.floor)];
      console.log(`${engine} ${browser.version}: first paint ${where}, median of ${rounds}: ${Math.round(program)} ms`
        + ` (${times.program.map(Math.round).join(', ')}); the floor program ${Math.round(floor)} ms`
        + ` (${times.floor.map(Math.round).join(', ')}); ${(program / floor).toFixed(2)} x the floor`);
    }
    if (engine === 'chromium') {
      // A phone's screen against a desktop's, side by side: rounds alternate.
      const screens = { 'phone 390 x 844 at 3': { width: 390, height: 844, scale: 3, mobile: true, touch: true },
        'desktop 1100 x 800 at 1': { width: 1100, height: 800, scale: 1 } };
      const times = Object.fromEntries(Object.keys(screens).map((name) => [name, []]));
      for (let i = 0; i < rounds; ++i) {
        for (const [name, screen] of Object.entries(screens)) {
          const tab = await browser.newTab(screen);
          await tab.goto(server.origin + '/');
          await waitForPaint(tab);
          times[name].push(await tab.evaluate(() => performance.getEntriesByName('zefira-pintada')[0].startTime));
          await tab.close();
        }
      }
      for (const [name, values] of Object.entries(times))
        console.log(`${engine}: first paint served, ${name}, median of ${rounds}: ${Math.round(median(values))} ms`
          + ` (${values.map(Math.round).join(', ')})`);
    }
    const tab = await browser.newTab();
    await tab.goto(server.origin + '/', function watch() {
      window.said = [];
      const observe = () => {
        const region = document.getElementById('anuncios');
        new MutationObserver(() => window.said.push([performance.now(), region.textContent]))
          .observe(region, { childList: true, characterData: true, subtree: true });
      };
      if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', observe);
      else observe();
    });
    await waitForPaint(tab);
    await tab.clickCanvas(kContinuar);
    await tab.waitFor(() => document.querySelector('#programa canvas').getAttribute('aria-activedescendant') === 'espejo-HScroll1',
      null, 10000);
    await tab.press([...Array(4).fill('Tab'), ...Array(10).fill('PageDown'), ...Array(4).fill('Tab'),
      ...Array(50).fill('PageDown')]);
    // Back from Tiempo Final to "Iniciar Movimiento".
    await tab.press(Array(5).fill('Tab'), { shift: true });
    await tab.press([' ']);
    await tab.waitFor(() => window.said.some(([, words]) => words.startsWith('Regla de') && !words.includes('en curso')),
      null, 60000);
    const said = await tab.evaluate(() => window.said);
    const start = said.find(([, words]) => words.startsWith('Simulación en curso'));
    const end = said.find(([, words]) => words.startsWith('Regla de'));
    const seconds = (end[0] - start[0]) / 1000;
    console.log(`${engine}: run to tf = 10, start to end in the page: ${seconds.toFixed(3)} s`
      + ` (nominal 40.1 s: ${(100 * (seconds / 40.1 - 1)).toFixed(2)} %)`);
    await tab.close();
  } finally {
    await browser.close();
  }
}
await server.close();
await floorServer.close();

// Lighthouse's four scores for a phone and for a desktop, the folder served
// by nginx as the README tells a school.
if (!nginxMissing() && !engineProgram('chromium').missing) {
  // From the browser tests' npm packages.
  const fromTests = createRequire(new URL('../platforms/web/package.json', import.meta.url));
  const load = async (name) => (await import(pathToFileURL(fromTests.resolve(name)).href)).default;
  const lighthouse = await load('lighthouse');
  const desktopConfig = await load('lighthouse/core/config/desktop-config.js');
  const { launchChromium } = await import('../platforms/web/tests/browsers.mjs');
  const nginx = await serveWithNginx(folder);
  const chromium = await launchChromium({ args: ['--remote-debugging-port=0'] });
  try {
    for (const [device, config] of [['phone', undefined], ['desktop', desktopConfig]]) {
      const port = Number(new URL(chromium.wsEndpoint()).port);
      const { lhr } = await lighthouse(nginx.origin + '/', { port, logLevel: 'error' }, config);
      const scores = Object.values(lhr.categories).map((c) => `${c.title} ${c.score.toFixed(2)}`).join(', ');
      console.log(`lighthouse through nginx, ${device}: ${scores}`);
    }
  } finally {
    await chromium.close();
    await nginx.close();
  }
}

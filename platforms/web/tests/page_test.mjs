// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build as a class meets it, in a real browser engine: the
// served folder on 127.0.0.1 and the single file from disk.
//   node platforms/web/tests/page_test.mjs chromium|firefox|webkit FOLDER SINGLE_FILE VERSION
// Screenshots, what the live region said and the first-paint times are kept
// in $ZEFIRA_ARTIFACTS/web. An engine that is not installed is skipped, with
// what is missing.
import assert from 'node:assert/strict';
import { appendFileSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { kOtherMachine } from './browsers.mjs';
import {
  framesDrawn, lastHeard, pageProcessLost, paintedAgain, servedEngine, settledPicture, waitForClassroomEnd, waitForPaint,
  waitToHear, waitToPointAt, watchPage,
} from './harness.mjs';
import {
  canvasBox, classroomSceneProblems, kClassroomOutcome, kClassroomTaps, kContinuar, kRegresar, kSalir, pressClassroomKeys, scaleOf,
  trackThickness,
} from './scene.mjs';
import { serve } from './serve.mjs';
import { declaredMemory } from './wasm_memory.mjs';
import { nginxMissing, serveWithNginx } from './nginx.mjs';

const [engine, folder, single, version] = process.argv.slice(2);
const artifacts = join(process.env.ZEFIRA_ARTIFACTS ?? 'artifacts', 'web');
mkdirSync(artifacts, { recursive: true });
const served = servedEngine(engine, folder);
const { missing } = served;
if (missing) console.log(`${engine} tests skipped: ${missing} is not installed`);
let sessionsLost = 0;
after(() => {
  if (engine === 'webkit') console.log(`webkit: ${sessionsLost} WebDriver sessions or pages lost and run again`);
});

// One tab at a time: WebKitWebDriver allows one session, and a test that
// failed leaves its tab open.
const closeTabs = () => served.closeTabs();
async function open(url, options = {}) {
  await closeTabs();
  const tab = await served.load(options, url);
  const paint = await tab.evaluate(() => performance.getEntriesByName('zefira-pintada')[0].startTime);
  appendFileSync(join(artifacts, 'first-paint.txt'),
    `${engine} ${served.browser.version} ${url.startsWith('file:') ? 'file' : 'served'} ${Math.round(paint)} ms\n`);
  return tab;
}

// Under a loaded machine WebKitGTK's page process now and then stops
// answering its WebDriver, which then ends the session ("page crash or
// hang"), or dies (pageProcessLost). Such a test is run once more, and the
// loss kept in the artifacts; any other failure stands.
function lostSessionOnce(body) {
  return async () => {
    try {
      await body();
    } catch (error) {
      if (engine !== 'webkit' || !(/page crash or hang/.test(error.message) || await pageProcessLost([...served.tabs].at(-1), error))) throw error;
      appendFileSync(join(artifacts, 'webkit-sessions-lost.txt'), `${new Date().toISOString()} ${error.message}\n`);
      ++sessionsLost;
      await body();
    }
  };
}

const heard = (tab) => tab.evaluate(() => window.heard.slice());

// The track line is the pen's 2 logical pixels wide at the shown scale,
// within the one device pixel that rounding takes or gives.
function assertPenWidth(scene) {
  const thickness = trackThickness(scene, scaleOf(scene));
  assert.ok(Math.abs(thickness - 2 * scaleOf(scene)) < 1, `${thickness} device pixels at ${scaleOf(scene)}`);
}

// The finished run's scene, once the page shows it; the last screenshot is
// kept.
async function finishedScene(tab, name) {
  const { png, image } = await settledPicture(tab, classroomSceneProblems);
  writeFileSync(join(artifacts, name), png);
  return image;
}

// The classroom run, from the simulator window, to its end: by keys, or by
// taps on the scroll bars' arrows and on "Iniciar Movimiento". Returns what
// the live region said meanwhile.
async function classroomRun(tab, { touch = false } = {}) {
  const before = (await heard(tab)).length;
  if (touch) {
    for (const place of kClassroomTaps) await tab.clickCanvas(place, { touch: true });
  } else {
    await pressClassroomKeys(tab);
  }
  await waitForClassroomEnd(tab);
  return (await heard(tab)).slice(before);
}

async function openSimulator(tab, options) {
  await tab.clickCanvas(kContinuar, options);
  await waitToHear(tab, 'Posición Inicial 1, slider, 0');
}

async function nothingWrong(tab, ownFiles) {
  const asked = await tab.evaluate(() => performance.getEntriesByType('resource').map((entry) => entry.name));
  assert.deepEqual(asked.filter((url) => !ownFiles(url)), []);
  assert.deepEqual(await tab.evaluate(() => window.problems), []);
}

test(`${engine}: the served page, a class's session by keys and one click`, { skip: missing }, lostSessionOnce(async () => {
  const tab = await open(served.server.origin + '/');
  assert.equal(await tab.evaluate(() => document.documentElement.lang), 'es');
  assert.equal(await tab.evaluate(() => document.title), 'Zefira');
  assert.equal(await tab.evaluate(() => document.querySelector('link[rel=icon]').getAttribute('href')), 'zefira.png');
  assert.equal(await tab.evaluate(() => document.getElementById('pie').textContent.trim()),
    `Zefira ${version} · software libre (GPL-3.0-or-later) · licencias`);
  const licences = await tab.evaluate(() => document.querySelector('#pie a').href);
  assert.match(await (await fetch(licences)).text(), /zefira-GPL-3\.0-or-later\.txt/);

  // The keyboard reaches the program with no click.
  assert.equal(await tab.evaluate(() => document.activeElement.tagName), 'CANVAS');
  assert.equal(await lastHeard(tab), 'Salir, button');
  await tab.press(['Tab']);
  await waitToHear(tab, 'Continuar, button');
  await openSimulator(tab);

  const said = await classroomRun(tab);
  writeFileSync(join(artifacts, `live-region-${engine}.txt`), said.join('\n') + '\n');
  // Each control as the focus reaches it, each committed value as its echo
  // shows it, and of the run only its beginning, the focus leaving the
  // locked "Iniciar Movimiento" for "Regresar", and its end: nothing on a
  // tick.
  assert.ok(said.includes('Velocidad 1, slider, 0'), said.join(' | '));
  for (const value of ['0,2', '2', '3', '-1']) assert.ok(said.includes(value), `${value}: ${said.join(' | ')}`);
  const fromStart = said.slice(said.lastIndexOf('Iniciar Movimiento, button') + 1);
  assert.equal(fromStart.length, 3, fromStart.join(' | '));
  assert.deepEqual(fromStart.slice(0, 2).sort(), ['Regresar, button', 'Simulación en curso. Regla de 0,0 a 2,0.']);
  // This session moves cart 2 elsewhere: cart 1's part of the story is the classroom's.
  const cartOne = kClassroomOutcome.slice(0, kClassroomOutcome.indexOf(' Carro 2'));
  assert.ok(fromStart[2].startsWith(cartOne), fromStart[2]);

  const scene = await finishedScene(tab, `run-${engine}-ratio-1.png`);
  assert.deepEqual(classroomSceneProblems(scene), []);
  assertPenWidth(scene);

  // Tab goes through the program's controls and, from the last one,
  // Aceleración 2, leaves it for the page's next link; Shift+Tab comes back
  // to that control, which is said again.
  const focused = () => tab.evaluate(() => document.activeElement.tagName);
  let tabs = 0;
  for (; tabs < 30 && await focused() === 'CANVAS'; ++tabs) await tab.press(['Tab']);
  assert.ok(tabs > 1 && tabs < 30, `${tabs} Tabs`);
  assert.equal(await tab.evaluate(() => document.activeElement.textContent), 'licencias');
  assert.equal(await lastHeard(tab), 'Aceleración 2, slider, 0');
  await tab.evaluate(() => window.heard.splice(0));
  await tab.press(['Tab'], { shift: true });
  assert.equal(await focused(), 'CANVAS');
  await waitToHear(tab, 'Aceleración 2, slider, 0');
  // Inside, Shift+Tab stays in the program.
  await tab.press(['Tab'], { shift: true });
  await waitToHear(tab, 'Aceleración 1, slider, -1');
  assert.equal(await focused(), 'CANVAS');
  // A click on the page beside the program leaves the keys with it.
  await tab.clickPage([2, 2]);
  await tab.press(['Tab']);
  await waitToHear(tab, 'Aceleración 2, slider, 0');

  // "Regresar", then "Salir": the closed page, which starts it again.
  await tab.clickCanvas(kRegresar);
  await waitToHear(tab, 'Continuar, button');
  await tab.clickCanvas(kSalir);
  await tab.waitFor(() => !document.getElementById('cerrado').hidden);
  assert.equal(await tab.evaluate(() => document.querySelector('#programa canvas')), null);
  assert.equal(await tab.evaluate(() => document.querySelector('#cerrado p').textContent), 'Zefira se ha cerrado.');
  assert.equal(await tab.evaluate(() => document.activeElement.textContent), 'Abrir de nuevo');

  // A window resized or a phone turned once the program has ended calls
  // nothing of it.
  await tab.setViewport?.({ width: 700, height: 600 });
  await framesDrawn(tab);
  // Nothing asked of anyone else, nothing stored, nothing wrong.
  await nothingWrong(tab, (url) => url.startsWith(served.server.origin + '/'));
  assert.equal(await tab.evaluate(() => document.cookie), '');
  assert.equal(await tab.evaluate(() => localStorage.length + sessionStorage.length), 0);
  assert.equal(await tab.evaluate(async () => (await indexedDB.databases()).length), 0);

  await tab.click('#abrir');
  // Painted in the page opened again, not in the closed one.
  await tab.waitFor(paintedAgain);
  await waitToPointAt(tab, 'Command1');
}));

// A key pressed as the simulator window opens, before the program has had a
// turn of its event loop, as a quick hand or a busy machine does: Space lets
// go of "Continuar" and Tab follows in the same moment. The Tab is the
// simulator's, not the hidden title window's.
test(`${engine}: a key pressed as the simulator window opens is the simulator's`, { skip: missing },
  lostSessionOnce(async () => {
    const tab = await open(served.server.origin + '/');
    await tab.press(['Tab']);
    await waitToHear(tab, 'Continuar, button');
    await tab.evaluate(() => {
      const canvas = document.querySelector('#programa canvas');
      for (const [type, key, code] of [['keydown', ' ', 'Space'], ['keyup', ' ', 'Space'], ['keydown', 'Tab', 'Tab'],
        ['keyup', 'Tab', 'Tab']]) canvas.dispatchEvent(new KeyboardEvent(type, { key, code, bubbles: true, cancelable: true }));
    });
    await waitToHear(tab, 'Posición Inicial 2, slider, 0').catch(async (error) => {
      throw new Error(`${error.message}; told: ${(await heard(tab)).join(' | ')}`);
    });
  }));

// On a slow line the page says how far the program has come: a progress
// bar, read as one, that grows as the module arrives, and goes once the
// program shows. The line here takes some four seconds for the module.
test(`${engine}: on a slow line a progress bar says how far the program has come`,
  { skip: missing || (engine !== 'chromium' && 'the line is slowed through Chromium\'s DevTools protocol') }, async () => {
    await closeTabs();
    const tab = await served.open();
    await tab.slowLine(400e3, 40);
    await tab.goto(served.server.origin + '/', () => {
      window.progressSeen = [];
      new MutationObserver(() => {
        const bar = document.getElementById('progreso');
        if (bar && !bar.hidden && bar.value !== window.progressSeen.at(-1)) window.progressSeen.push(bar.value);
      }).observe(document, { subtree: true, attributes: true });
    });
    await tab.waitFor(() => document.getElementById('progreso')?.hidden === false);
    const bar = (await tab.accessibilityTree()).find((node) => node.role?.value === 'progressbar');
    assert.equal(bar?.name?.value, 'Cargando Zefira…', JSON.stringify(bar));
    await waitForPaint(tab);
    const seen = await tab.evaluate(() => window.progressSeen);
    assert.ok(seen.length >= 3 && seen.every((value, i) => i === 0 || value > seen[i - 1]) && seen.at(-1) >= 90,
      seen.join(' '));
    assert.equal(await tab.evaluate(() => document.getElementById('progreso')), null);
  });

// What the service worker keeps of a release: the page, also as the
// folder, its icons and manifest, and the program.
const kPageFiles = ['/', '/index.html', '/zefira.png', '/manifest.json', '/icono-192.png', '/icono-512.png'];
const kKept = [...kPageFiles, '/zefira.js', '/zefira.wasm'];
// Whether the page's one cache holds every file of `files`.
const allKept = async (files) => {
  const names = await caches.keys();
  if (names.length !== 1) return false;
  const kept = (await (await caches.open(names[0])).keys()).map((request) => new URL(request.url).pathname);
  return files.every((file) => kept.includes(file));
};

// Served by Debian's nginx as the README tells a school: the module and the
// scripts go compressed, from the files beside them, and the program runs.
// A first visit downloads each of the program's files once: the service
// worker keeps what the page loads through it. The page and its icons,
// which the browser loads before the worker runs, may come twice. What a
// first visit transfers is kept in the artifacts.
test(`${engine}: the page served by nginx, as a school would`, { skip: missing || nginxMissing() || false }, lostSessionOnce(async () => {
  const nginx = await serveWithNginx(folder);
  try {
    const tab = await open(nginx.origin + '/');
    await tab.clickCanvas(kContinuar);
    await waitToPointAt(tab, 'HScroll1');
    // Once the worker keeps every file, the visit has asked for all it asks.
    await tab.waitFor(allKept, kKept);
    const sent = nginx.requests();
    const module = sent.find((line) => line.startsWith('GET /zefira.wasm '));
    assert.ok(module, sent.join(' | '));
    const [, , status, bytes] = module.split(' ');
    assert.equal(status, '200');
    const raw = readFileSync(join(folder, 'zefira.wasm')).length;
    assert.ok(Number(bytes) < raw / 2, `${bytes} of ${raw} bytes`);
    const total = sent.reduce((sum, line) => sum + Number(line.split(' ')[3]), 0);
    appendFileSync(join(artifacts, 'first-visit.txt'),
      `${engine} ${served.browser.version} through nginx: ${total} bytes in ${sent.length} requests (${sent.join(', ')})\n`);
    const paths = sent.map((line) => line.split(' ')[1]);
    assert.deepEqual(paths.filter((path, i) => !kPageFiles.includes(path) && paths.indexOf(path) !== i), [], sent.join(' | '));
    const brotli = Number(bytes) === readFileSync(join(folder, 'zefira.wasm.br')).length;
    assert.ok(total <= (brotli ? 1.8e6 : 2.2e6), `${total} bytes with ${brotli ? 'brotli' : 'gzip'}`);
    await nothingWrong(tab, (url) => url.startsWith(nginx.origin + '/'));
  } finally {
    await closeTabs();
    await nginx.close();
  }
}));

// Served from the same machine (as over https), the page keeps its own
// files, and opens again and makes a run with the server gone; in Chromium
// it also installs as an application.
test(`${engine}: the served page opens offline and makes a run`, { skip: missing },
  lostSessionOnce(async () => {
    const own = await serve(resolve(folder));
    try {
      const tab = await open(own.origin + '/');
      await tab.waitFor(allKept, kKept);
      if (engine === 'chromium') assert.deepEqual(await tab.installabilityErrors(), []);
      const names = await tab.evaluate(() => caches.keys());
      assert.equal(names.length, 1);
      assert.match(names[0], /^zefira-[0-9a-f]{16}$/);
      await own.close();
      await tab.goto(own.origin + '/', watchPage);
      await waitForPaint(tab);
      await tab.press(['Tab']);
      await waitToHear(tab, 'Continuar, button');
      await openSimulator(tab);
      await classroomRun(tab);
      const scene = await finishedScene(tab, `offline-${engine}.png`);
      assert.deepEqual(classroomSceneProblems(scene), []);
      assert.deepEqual(await tab.evaluate(() => window.problems), []);
    } finally {
      await closeTabs();
      await own.close();
    }
  }));

// Served over plain http from another machine, where the browser allows no
// service worker: the page loads the program from the server, once, keeps
// nothing, and runs.
test(`${engine}: the page served over plain http keeps nothing and runs`,
  { skip: missing || (engine !== 'chromium' && 'another machine\'s name is mapped in Chromium') }, async () => {
    const plain = await serve(resolve(folder));
    try {
      const origin = plain.origin.replace('127.0.0.1', kOtherMachine);
      const tab = await open(origin + '/');
      assert.equal(await tab.evaluate(() => window.isSecureContext), false);
      await tab.clickCanvas(kContinuar);
      await waitToPointAt(tab, 'HScroll1');
      for (const file of ['/', '/zefira.js', '/zefira.wasm']) assert.ok(plain.requests.includes(file), plain.requests.join(' '));
      assert.ok(!plain.requests.includes('/trabajador.js'), plain.requests.join(' '));
      assert.deepEqual(plain.requests.filter((path, i) => plain.requests.indexOf(path) !== i), [], plain.requests.join(' '));
      await nothingWrong(tab, (url) => url.startsWith(origin + '/'));
    } finally {
      await closeTabs();
      await plain.close();
    }
  });

// Some tablets' browsers (iPads') refuse a module whose memory may grow
// large: the served module declares at most 256 MB.
test(`${engine}: the module's memory is bounded`, { skip: missing || (engine !== 'chromium' && 'checked once') }, () => {
  const memory = declaredMemory(readFileSync(join(folder, 'zefira.wasm')));
  assert.ok(memory.maximum !== null && memory.maximum <= 256 * 2 ** 20, JSON.stringify(memory));
});

test(`${engine}: the single file from disk paints, takes keys and makes a run`, { skip: missing }, lostSessionOnce(async () => {
  // Small enough to mail or to carry on a stick beside others.
  assert.ok(statSync(single).size <= 3.0e6, `${statSync(single).size} bytes`);
  const tab = await open(pathToFileURL(resolve(single)).href);
  await tab.press(['Tab']);
  await waitToHear(tab, 'Continuar, button');
  await openSimulator(tab);
  await classroomRun(tab);
  const scene = await finishedScene(tab, `single-file-${engine}.png`);
  assert.deepEqual(classroomSceneProblems(scene), []);
  await nothingWrong(tab, (url) => /^(file|data|blob):/.test(url));
}));

// The surface's 2-pixel pen at the screen's own resolution: 2 logical
// pixels at the page's factor, each the device pixel ratio wide.
for (const scale of [1.5, 2]) {
  test(`${engine}: at device pixel ratio ${scale} the canvas and its strokes are drawn at the device's pixels`,
    { skip: missing || (engine === 'webkit' && 'WebKitWebDriver sets no device pixel ratio') }, async () => {
      const tab = await open(served.server.origin + '/', { scale });
      await openSimulator(tab);
      await classroomRun(tab);
      const scene = await finishedScene(tab, `run-${engine}-ratio-${scale}.png`);
      const css = await canvasBox(tab);
      // The engines round a fraction of a device pixel either way.
      assert.ok(Math.abs(scene.width - css.width * scale) <= 1, `${scene.width} device pixels for ${css.width} CSS pixels`);
      assert.ok(Math.abs(css.backing - css.width * scale) <= 1, `a backing store ${css.backing} pixels wide`);
      assert.deepEqual(classroomSceneProblems(scene), []);
      assertPenWidth(scene);
    });
}

test(`${engine}: a session by touch alone`,
  { skip: missing || (engine !== 'chromium' && 'touch is emulated in Chromium only') }, async () => {
    const tab = await open(served.server.origin + '/', { touch: true });
    await openSimulator(tab, { touch: true });
    await classroomRun(tab, { touch: true });
    const scene = await finishedScene(tab, `touch-${engine}.png`);
    assert.deepEqual(classroomSceneProblems(scene), []);
    });

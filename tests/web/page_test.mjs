// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build as a class meets it, in a real browser: the served
// folder on 127.0.0.1 and the single file from disk.
//   node tests/web/page_test.mjs FOLDER SINGLE_FILE VERSION
// Screenshots are kept in $ZEFIRA_ARTIFACTS.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { launchChromium } from './browsers.mjs';
import { decodePng } from './png.mjs';
import { classroomProblems, kClassroomKeys, kContinuar, kRegresar, kSalir, trackThickness } from './scene.mjs';
import { serve } from './serve.mjs';

const [folder, single, version] = process.argv.slice(2);
const artifacts = join(process.env.ZEFIRA_ARTIFACTS ?? 'artifacts', 'web');
mkdirSync(artifacts, { recursive: true });

let server, browser;
before(async () => {
  server = await serve(resolve(folder));
  browser = await launchChromium({ lang: 'es-ES' });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A tab on the page at `url`, with the window's size at `scale` device
// pixels per CSS pixel, that records what the page asks for and what it says
// is wrong, and everything the live region says.
async function open(url, scale = 1) {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 800, height: 700, deviceScaleFactor: scale });
  const seen = { requests: [], errors: [] };
  tab.on('request', (request) => seen.requests.push(request.url()));
  tab.on('console', (message) => {
    if (message.type() === 'error') seen.errors.push(message.text());
  });
  tab.on('pageerror', (error) => seen.errors.push(error.message));
  await tab.evaluateOnNewDocument(() => {
    window.heard = [];
    document.addEventListener('DOMContentLoaded', () => {
      const region = document.getElementById('anuncios');
      new MutationObserver(() => window.heard.push(region.textContent))
        .observe(region, { childList: true, characterData: true, subtree: true });
    });
  });
  await tab.goto(url);
  await tab.waitForFunction(() => performance.getEntriesByName('zefira-pintada').length > 0, { timeout: 30000 });
  return { tab, seen, scale };
}

const heard = (tab) => tab.evaluate(() => window.heard.slice());
const lastHeard = (tab) => tab.evaluate(() => document.getElementById('anuncios').textContent);
async function waitToHear(tab, words, timeout = 10000) {
  await tab.waitForFunction((w) => document.getElementById('anuncios').textContent === w, { timeout }, words);
}
async function clickAt(page, [x, y]) {
  const box = await (await page.tab.$('#programa canvas')).boundingBox();
  await page.tab.mouse.click(box.x + x, box.y + y);
}
async function keys(tab, names) {
  for (const name of names) await tab.keyboard.press(name);
}
async function canvasShot(page, name) {
  const png = await (await page.tab.$('#programa canvas')).screenshot();
  writeFileSync(join(artifacts, name), png);
  return decodePng(Buffer.from(png));
}

// From the title window: "Continuar" by a click, the classroom run by keys,
// to its end; returns what the live region said from the start on.
async function classroomRun(page) {
  await clickAt(page, kContinuar);
  await waitToHear(page.tab, 'Posición Inicial 1, barra de desplazamiento, 0');
  const before = (await heard(page.tab)).length;
  await keys(page.tab, kClassroomKeys);
  const end = 'Regla de 0,0 a 2,0. Carro 1 (rojo) en';
  await page.tab.waitForFunction((w) => document.getElementById('anuncios').textContent.startsWith(w),
    { timeout: 30000 }, end);
  return (await heard(page.tab)).slice(before);
}

test('the served page: a class\'s session by keys and one click', async () => {
  const page = await open(server.origin + '/');
  const { tab, seen } = page;
  assert.equal(await tab.evaluate(() => document.documentElement.lang), 'es');
  assert.equal(await tab.title(), 'Zefira');
  assert.equal(await tab.$eval('link[rel=icon]', (l) => l.getAttribute('href')), 'zefira.png');
  assert.equal(await tab.$eval('#pie', (p) => p.textContent.trim()),
    `Zefira ${version} · software libre (GPL-3.0-or-later) · licencias`);
  const licences = await tab.$eval('#pie a', (a) => a.href);
  assert.match(await (await fetch(licences)).text(), /zefira-GPL-3\.0-or-later\.txt/);

  // The keyboard reaches the program with no click.
  assert.equal(await tab.evaluate(() => document.activeElement.tagName), 'CANVAS');
  assert.equal(await lastHeard(tab), 'Salir, botón pulsable');
  await keys(tab, ['Tab']);
  await waitToHear(tab, 'Continuar, botón pulsable');

  const said = await classroomRun(page);
  // A value change says the echo's text; a run its beginning and its end,
  // nothing on a tick.
  assert.ok(said.includes('Velocidad 1, barra de desplazamiento, 0'), said.join(' | '));
  assert.ok(said.includes('0,2') && said.includes('2') && said.includes('3') && said.includes('-1'), said.join(' | '));
  const fromStart = said.slice(said.lastIndexOf('Iniciar Movimiento, botón pulsable') + 1);
  assert.equal(fromStart.length, 2, fromStart.join(' | '));
  assert.equal(fromStart[0], 'Simulación en curso. Regla de 0,0 a 2,0.');
  assert.match(fromStart[1], /^Regla de 0,0 a 2,0\. Carro 1 \(rojo\) en 1,5, hacia la izquierda\. Carro 1 \(rojo\) dio la vuelta en 2,0 en t = 2,00\./);
  writeFileSync(join(artifacts, 'live-region-chromium.txt'), said.join('\n') + '\n');

  await new Promise((done) => setTimeout(done, 300));
  const shot = await canvasShot(page, 'run-chromium-ratio-1.png');
  assert.deepEqual(classroomProblems(shot, 1), []);
  assert.equal(trackThickness(shot, 1), 2);

  // Tab and Shift+Tab go round the program's controls and never leave it.
  for (const key of [...Array(25).fill('Tab')]) await keys(tab, [key]);
  await tab.keyboard.down('Shift');
  await keys(tab, Array(25).fill('Tab'));
  await tab.keyboard.up('Shift');
  assert.equal(await tab.evaluate(() => document.activeElement.tagName), 'CANVAS');

  // "Regresar", then "Salir": the closed page, which starts it again.
  await clickAt(page, kRegresar);
  await waitToHear(tab, 'Continuar, botón pulsable');
  await clickAt(page, kSalir);
  await tab.waitForFunction(() => !document.getElementById('cerrado').hidden, { timeout: 10000 });
  assert.equal(await tab.$('#programa canvas'), null);
  assert.equal(await tab.$eval('#cerrado p', (p) => p.textContent), 'Zefira se ha cerrado.');
  assert.equal(await tab.evaluate(() => document.activeElement.textContent), 'Abrir de nuevo');

  // Nothing asked of anyone else, nothing stored, nothing wrong.
  assert.deepEqual(seen.requests.filter((url) => !url.startsWith(server.origin + '/')), []);
  assert.equal(await tab.evaluate(() => document.cookie), '');
  assert.equal(await tab.evaluate(() => localStorage.length + sessionStorage.length), 0);
  assert.deepEqual(await tab.evaluate(async () => (await indexedDB.databases()).length), 0);
  assert.deepEqual(seen.errors, []);

  await tab.click('#abrir');
  await tab.waitForFunction(() => performance.getEntriesByName('zefira-pintada').length > 0, { timeout: 30000 });
  assert.equal(await lastHeard(tab), 'Salir, botón pulsable');
  await tab.close();
});

test('the single file from disk: it paints, takes keys and makes a run', async () => {
  const page = await open(pathToFileURL(resolve(single)).href);
  await keys(page.tab, ['Tab']);
  await waitToHear(page.tab, 'Continuar, botón pulsable');
  await classroomRun(page);
  await new Promise((done) => setTimeout(done, 300));
  assert.deepEqual(classroomProblems(await canvasShot(page, 'single-file-chromium.png'), 1), []);
  assert.deepEqual(page.seen.requests.filter((url) => !url.startsWith('file:') && !url.startsWith('data:')), []);
  assert.deepEqual(page.seen.errors, []);
  await page.tab.close();
});

test('at device pixel ratio 2 the strokes are 4 device pixels wide', async () => {
  const page = await open(server.origin + '/', 2);
  await classroomRun(page);
  await new Promise((done) => setTimeout(done, 300));
  const shot = await canvasShot(page, 'run-chromium-ratio-2.png');
  assert.equal(shot.width, 1450);
  assert.deepEqual(classroomProblems(shot, 2), []);
  assert.equal(trackThickness(shot, 2), 4);
  await page.tab.close();
});

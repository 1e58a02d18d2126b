// SPDX-License-Identifier: GPL-3.0-or-later
// What a blind student hears from Orca, the screen reader, on the served
// page in Firefox ESR, in a Spanish session, by real keys: the controls as
// Tab reaches them, a step of Velocidad 1 as its echo shows it, "Iniciar
// Movimiento", and the story of the run at its end. Orca speaks to no speech
// server; it logs every utterance, which is what is checked.
//   tests/real_window/run_under_xvfb.sh node platforms/web/tests/orca_test.mjs firefox FOLDER
// Skipped, with the reason (orcaMissing), where Orca cannot be run.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, test } from 'node:test';
import puppeteer from 'puppeteer-core';
import { compileLocale, engineProgram } from './browsers.mjs';
import { painted } from './harness.mjs';
import { waitEnd, waitLimit } from './patience.mjs';
import { orcaMissing } from './orca.mjs';
import { serve } from './serve.mjs';

const [, folder] = process.argv.slice(2);
const missing = folder ? orcaMissing() : 'no folder to serve';
if (folder && missing) console.log(`Orca test skipped: ${missing}`);
const artifacts = join(process.env.ZEFIRA_ARTIFACTS ?? 'artifacts', 'web');

const home = mkdtempSync(join(tmpdir(), 'zefira-orca-'));
// Orca's log, as it writes it: to a terminal (script's), where Python
// writes each line at once, where to a file it would write it much later.
let log = '';
const stops = [];
after(async () => {
  for (const stop of stops.reverse()) await stop();
  // Kept for when the words are not the expected ones.
  if (log) {
    mkdirSync(artifacts, { recursive: true });
    writeFileSync(join(artifacts, 'orca-firefox-debug.txt'), log);
  }
  rmSync(home, { recursive: true, force: true });
});

function heard() {
  return log.split(/\r?\n/).filter((line) => line.includes("SPEECH OUTPUT: '"))
    .map((line) => line.slice(line.indexOf("SPEECH OUTPUT: '") + 16).replace(/'\s*\{.*$/, '').trimEnd());
}
// Until Orca has said what matches, after the utterance `from`, or until
// `end` (as long as the machine needs, unless told); the index of the
// utterance.
async function untilHeard(pattern, from = 0, end = waitEnd()) {
  for (;;) {
    const said = heard();
    const at = said.findIndex((words, i) => i >= from && (typeof pattern === 'string' ? words === pattern : pattern.test(words)));
    if (at >= 0) return at + 1;
    if (Date.now() > end) assert.fail(`Orca did not say ${pattern}; it said: ${said.slice(from).join(' | ')}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}
const xdotool = (...args) => {
  const done = spawnSync('xdotool', args, { encoding: 'utf8' });
  if (done.status !== 0) throw new Error(`xdotool ${args.join(' ')}: ${done.stderr}`);
  return done.stdout.trim();
};
const key = (...keys) => xdotool('key', '--clearmodifiers', ...keys);

test('orca in firefox: the controls, a step, "Iniciar Movimiento" and the story of the run', { skip: missing ?? false },
  async () => {
    // A Spanish session, with the C library's locale compiled into the
    // test's own folder; Orca with no speech server.
    const locales = join(home, 'locales');
    for (const made of ['settings', 'locales']) mkdirSync(join(home, made), { recursive: true });
    compileLocale('es-ES', locales);
    writeFileSync(join(home, 'settings', 'user-settings.conf'), JSON.stringify({
      general: { speechServerFactory: '', enableSpeech: true },
      profiles: { default: { profile: ['Default', 'default'], speechServerFactory: '' } },
      pronunciations: {}, keybindings: {},
    }));
    const spanish = { ...process.env, LOCPATH: locales, LC_ALL: 'es_ES.UTF-8', LANG: 'es_ES.UTF-8', LANGUAGE: 'es_ES' };
    // Firefox gives its tree to a screen reader that the desktop says runs.
    spawnSync('gdbus', ['call', '--session', '--dest', 'org.a11y.Bus', '--object-path', '/org/a11y/bus', '--method',
      'org.freedesktop.DBus.Properties.Set', 'org.a11y.Status', 'ScreenReaderEnabled', '<true>']);

    const server = await serve(resolve(folder));
    stops.push(() => server.close());
    const orca = spawn('script', ['-qfec', 'exec orca -u "$ORCA_SETTINGS" --debug-file /dev/stdout', '/dev/null'],
      { env: { ...spanish, ORCA_SETTINGS: join(home, 'settings') }, stdio: ['ignore', 'pipe', 'ignore'] });
    orca.stdout.setEncoding('utf8');
    orca.stdout.on('data', (text) => { log += text; });
    stops.push(() => new Promise((done) => {
      orca.once('exit', done);
      orca.kill();
    }));
    await untilHeard('Lector de pantalla activado.');

    const browser = await puppeteer.launch({
      browser: 'firefox', executablePath: engineProgram('firefox').path, headless: false,
      userDataDir: join(home, 'firefox'), env: { ...spanish, MOZ_ENABLE_WAYLAND: '0' },
      extraPrefsFirefox: { 'intl.accept_languages': 'es-ES', 'intl.locale.requested': 'es-ES' },
    });
    stops.push(() => browser.close());
    const page = (await browser.pages())[0] ?? await browser.newPage();
    await page.setViewport({ width: 800, height: 700 });
    await page.goto(server.origin + '/');
    await page.waitForFunction(painted, { timeout: waitLimit() });

    // The page's content takes the keys from Firefox's own bar, by a click
    // beside the program, which leaves them with the program.
    // The window manager may not take the request at once on a busy
    // machine; the click below gives the focus too.
    const window = xdotool('search', '--onlyvisible', '--class', 'firefox').split('\n').pop();
    spawnSync('xdotool', ['windowactivate', '--sync', window]);
    const [x, y, width, height] = await page.evaluate(() => [mozInnerScreenX, mozInnerScreenY, innerWidth, innerHeight]);
    // Firefox may not have its window's focus yet: clicked again until the
    // page has the keys.
    let at = 0;
    const end = waitEnd();
    while (!at) {
      xdotool('mousemove', String(Math.round(x + width - 4)), String(Math.round(y + height - 4)), 'click', '1');
      at = await untilHeard('Salir botón de pulsación.', 0, Math.min(end, Date.now() + 2000)).catch((error) => {
        if (Date.now() >= end) throw error;
        return 0;
      });
    }
    // A key, and what Orca says of it: each key once the last was followed.
    const press = async (keys, pattern) => {
      key(keys);
      at = await untilHeard(pattern, at);
      return at;
    };
    const slider = (name, value) => new RegExp(`^${name} deslizador horizontal ${value}\\.?$`);
    await press('Tab', 'Continuar botón de pulsación.');
    await press('space', slider('Posición Inicial 1', 0));

    // Velocidad 1, three steps: each as its echo shows it.
    await press('Tab', slider('Posición Inicial 2', 0));
    await press('Tab', 'Simulación imagen.');
    await press('Tab', 'Iniciar Movimiento botón de pulsación.');
    await press('Tab', slider('Velocidad 1', 0));
    for (const value of ['0,1', '0,2', '0,3']) await press('Right', value);
    // Tiempo Final to 1, then back to "Iniciar Movimiento", which starts the run.
    for (const name of ['Velocidad 2', 'Tiempo Inicial 1', 'Tiempo Inicial 2']) await press('Tab', slider(name, 0));
    await press('Tab', slider('Tiempo Final', 0));
    for (const value of ['0,2', '0,4', '0,6', '0,8', '1']) await press('Next', value);
    for (const name of ['Tiempo Inicial 2', 'Tiempo Inicial 1', 'Velocidad 2']) await press('shift+Tab', slider(name, 0));
    await press('shift+Tab', slider('Velocidad 1', '0,3'));
    const start = await press('shift+Tab', 'Iniciar Movimiento botón de pulsación.');
    await press('space', /^Simulación en curso\. Regla de /);
    const story = await untilHeard(/^Regla de .*Carro 1 \(rojo\) en 0,3, hacia la derecha\./, at);

    mkdirSync(artifacts, { recursive: true });
    writeFileSync(join(artifacts, 'orca-firefox-heard.txt'), heard().join('\n') + '\n');
    assert.ok(!log.includes('speechdispatcherfactory'), 'Orca used a speech server');
    // Nothing of the run said on its ticks: between the beginning and the
    // story only what the focus leaving the locked button brings.
    const between = heard().slice(start, story - 1);
    assert.ok(between.length <= 4, between.join(' | '));
  });

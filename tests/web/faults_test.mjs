// SPDX-License-Identifier: GPL-3.0-or-later
// The served page in a browser that has WebGL switched off, as on a school
// machine whose graphics driver the browser has blocked: a Spanish notice
// that says what is missing and what to do, within a second, and no error.
//   node tests/web/faults_test.mjs chromium|firefox|webkit FOLDER
// The notice's screenshot is kept in $ZEFIRA_ARTIFACTS/web.
import assert from 'node:assert/strict';
import { appendFileSync, mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { engineProgram, launch } from './browsers.mjs';
import { serve } from './serve.mjs';

const [engine, folder] = process.argv.slice(2);
const artifacts = join(process.env.ZEFIRA_ARTIFACTS ?? 'artifacts', 'web');
mkdirSync(artifacts, { recursive: true });
const missing = engineProgram(engine).missing;
const skip = missing ? `${missing} is not installed`
  : engine === 'webkit' ? 'WebKitGTK\'s MiniBrowser has no switch for WebGL' : false;
if (skip) console.log(`${engine} tests without WebGL skipped: ${skip}`);

let server, browser;
before(async () => {
  if (skip) return;
  server = await serve(resolve(folder));
  browser = await launch(engine, { webgl: false });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test(`${engine}: without WebGL, the page says so in Spanish, and what to do`, { skip }, async () => {
  const tab = await browser.newTab();
  await tab.goto(server.origin + '/', () => {
    window.problems = [];
    window.addEventListener('error', (event) => window.problems.push(String(event.message)));
    window.addEventListener('unhandledrejection', (event) => window.problems.push(`unhandled rejection: ${event.reason}`));
    const error = console.error;
    console.error = (...what) => {
      window.problems.push(what.join(' '));
      error.apply(console, what);
    };
    new MutationObserver(() => {
      if (document.getElementById('estado')?.getAttribute('role') === 'alert') window.noticeAt ??= performance.now();
    }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
  });
  await tab.waitFor(() => window.noticeAt !== undefined, null, 10000);
  const notice = await tab.evaluate(() => ({
    text: document.getElementById('estado').textContent, at: window.noticeAt, canvas: document.querySelector('canvas'),
  }));
  assert.equal(notice.text,
    'Zefira necesita WebGL, que este navegador tiene desactivado: actívelo o use otro navegador.');
  assert.ok(notice.at < 1000, `the notice after ${Math.round(notice.at)} ms`);
  // The program was not started.
  assert.equal(notice.canvas, null);
  appendFileSync(join(artifacts, 'without-webgl.txt'), `${engine}: the notice after ${Math.round(notice.at)} ms\n`);
  writeFileSync(join(artifacts, `without-webgl-${engine}.png`), await tab.pageShot());
  assert.deepEqual(await tab.evaluate(() => window.problems), []);
  await tab.close();
});

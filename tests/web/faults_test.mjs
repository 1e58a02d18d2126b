// SPDX-License-Identifier: GPL-3.0-or-later
// The served page in a browser that has WebGL switched off, as on a school
// machine whose graphics driver the browser has blocked: a Spanish notice
// that says what is missing and what to do, and no error. How soon it shows
// is kept, not tested: a busy machine is slower.
//   node tests/web/faults_test.mjs chromium|firefox|webkit FOLDER
// The notice's screenshot is kept in $ZEFIRA_ARTIFACTS/web.
import assert from 'node:assert/strict';
import { appendFileSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { engineProgram } from './browsers.mjs';
import { servedEngine, watchPage } from './harness.mjs';

const [engine, folder] = process.argv.slice(2);
const artifacts = join(process.env.ZEFIRA_ARTIFACTS ?? 'artifacts', 'web');
mkdirSync(artifacts, { recursive: true });
const missing = engineProgram(engine).missing;
const skip = missing ? `${missing} is not installed`
  : engine === 'webkit' ? 'WebKitGTK\'s MiniBrowser has no switch for WebGL' : false;
if (skip) console.log(`${engine} tests without WebGL skipped: ${skip}`);

const served = servedEngine(engine, folder, { webgl: false });

test(`${engine}: without WebGL, the page says so in Spanish, and what to do`, { skip }, async () => {
  const tab = await served.open();
  await tab.goto(served.server.origin + '/', watchPage);
  await tab.waitFor(() => performance.getEntriesByName('zefira-aviso').length > 0, null, 10000);
  const notice = await tab.evaluate(() => ({
    text: document.getElementById('estado').textContent, canvas: document.querySelector('canvas'),
    at: performance.getEntriesByName('zefira-aviso')[0].startTime,
  }));
  assert.equal(notice.text,
    'Zefira necesita WebGL, que este navegador tiene desactivado: actívelo o use otro navegador.');
  // The program was not started.
  assert.equal(notice.canvas, null);
  appendFileSync(join(artifacts, 'without-webgl.txt'), `${engine}: the notice after ${Math.round(notice.at)} ms\n`);
  writeFileSync(join(artifacts, `without-webgl-${engine}.png`), await tab.pageShot());
  assert.deepEqual(await tab.evaluate(() => window.problems), []);
});

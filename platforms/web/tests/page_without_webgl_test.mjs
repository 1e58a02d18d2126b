// SPDX-License-Identifier: GPL-3.0-or-later
// The served page in a browser that has WebGL switched off, as on a school
// machine whose graphics driver the browser has blocked: the program needs
// none, and a class's run by keys draws as it should, with no error.
//   node platforms/web/tests/page_without_webgl_test.mjs chromium|firefox|webkit FOLDER
// The finished scene's screenshot is kept in $ZEFIRA_ARTIFACTS/web.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { engineProgram } from './browsers.mjs';
import { classroomRunByKeys, servedEngine, settledPicture } from './harness.mjs';
import { classroomSceneProblems } from './scene.mjs';

const [engine, folder] = process.argv.slice(2);
const artifacts = join(process.env.ZEFIRA_ARTIFACTS ?? 'artifacts', 'web');
mkdirSync(artifacts, { recursive: true });
const missing = engineProgram(engine).missing;
const skip = missing ? `${missing} is not installed`
  : engine === 'webkit' ? 'WebKitGTK\'s MiniBrowser has no switch for WebGL' : false;
if (skip) console.log(`${engine} tests without WebGL skipped: ${skip}`);

const served = servedEngine(engine, folder, { webgl: false });

test(`${engine}: without WebGL, a class's run draws as with it`, { skip }, async () => {
  const tab = await served.load();
  // WebGL is really off in this browser.
  assert.equal(await tab.evaluate(() => {
    const probe = document.createElement('canvas');
    return Boolean(probe.getContext('webgl2') || probe.getContext('webgl'));
  }), false);
  await classroomRunByKeys(tab);
  const { png, problems } = await settledPicture(tab, classroomSceneProblems);
  writeFileSync(join(artifacts, `without-webgl-${engine}.png`), png);
  assert.deepEqual(problems, []);
  assert.deepEqual(await tab.evaluate(() => window.problems), []);
});

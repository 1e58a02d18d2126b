// SPDX-License-Identifier: GPL-3.0-or-later
// Lighthouse's accessibility audit of the served page, as for a phone and
// as for a desktop, in Debian's Chromium:
//   node platforms/web/tests/lighthouse_test.mjs chromium FOLDER
// Skipped, with what is missing, where Chromium is not installed. The
// reports are kept in $ZEFIRA_ARTIFACTS/web.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import { servedEngine } from './harness.mjs';

const [, folder] = process.argv.slice(2);
const artifacts = join(process.env.ZEFIRA_ARTIFACTS ?? 'artifacts', 'web');
mkdirSync(artifacts, { recursive: true });
const served = servedEngine('chromium', folder);
const { missing } = served;
if (missing) console.log(`lighthouse tests skipped: ${missing} is not installed`);

for (const [device, config] of [['phone', undefined], ['desktop', desktopConfig]]) {
  test(`lighthouse: accessibility 1.00 for a ${device}`, { skip: missing }, async () => {
    const { lhr } = await lighthouse(served.server.origin + '/',
      { port: served.browser.debuggingPort, onlyCategories: ['accessibility'], logLevel: 'error' },
      config);
    writeFileSync(join(artifacts, `lighthouse-${device}.json`), JSON.stringify(lhr, null, 1));
    const failed = Object.values(lhr.audits).filter((audit) => audit.score !== null && audit.score < 1)
      .map((audit) => `${audit.id}: ${audit.title}`);
    assert.deepEqual(failed, []);
    assert.equal(lhr.categories.accessibility.score, 1);
  });
}

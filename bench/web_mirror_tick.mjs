// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's mirror of the controls costs a run's ticks, measured, not
// tested: in Chromium, the main thread's busy time (the DevTools protocol's
// TaskDuration) from a run's start to its end, per tick, on the served page
// and on the same page without the mirror's element, rounds alternating.
// The run: v = 2.0 and tf = 2.0, 81 ticks (the clock's 0.025 a tick, and one more).
//   node bench/web_mirror_tick.mjs build-web [ROUNDS]
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launchChromium } from '../platforms/web/tests/browsers.mjs';
import { painted } from '../platforms/web/tests/harness.mjs';
import { kContinuar, kWindowWidth } from '../platforms/web/tests/scene.mjs';
import { serve } from '../platforms/web/tests/serve.mjs';

const [build, roundsText = '9'] = process.argv.slice(2);
const rounds = Number(roundsText);
const folder = resolve(build, 'zefira');
const page = readFileSync(join(folder, 'index.html'), 'utf8');
const without = page.replace(/<div id="espejo"[^>]*><\/div>\n?/, '');
if (without === page) throw new Error('the page has no mirror to leave out');
const server = await serve(folder, { '/sin-espejo.html': without });
const browser = await launchChromium();
const kTicks = 81;

async function busyPerTick(path) {
  const tab = await browser.newPage();
  await tab.setViewport({ width: 800, height: 700 });
  await tab.goto(server.origin + path);
  await tab.waitForFunction(painted, { timeout: 60000 });
  const box = await (await tab.$('#programa canvas')).boundingBox();
  const f = box.width / kWindowWidth;
  await tab.mouse.click(box.x + kContinuar[0] * f, box.y + kContinuar[1] * f);
  await tab.waitForFunction(() => document.querySelector('#programa canvas') !== null);
  await new Promise((done) => setTimeout(done, 500));
  const keys = [...Array(4).fill('Tab'), ...Array(10).fill('PageDown'), ...Array(4).fill('Tab'),
    ...Array(10).fill('PageDown')];
  for (const key of keys) await tab.keyboard.press(key);
  await tab.keyboard.down('Shift');
  for (let i = 0; i < 5; ++i) await tab.keyboard.press('Tab');
  await tab.keyboard.up('Shift');
  const session = await tab.createCDPSession();
  await session.send('Performance.enable');
  const busy = async () => (await session.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  await tab.keyboard.press(' ');
  await tab.waitForFunction(() => document.getElementById('anuncios').textContent.startsWith('Simulación en curso'),
    { polling: 'mutation' });
  const before = await busy();
  await tab.waitForFunction(() => document.getElementById('anuncios').textContent.startsWith('Regla de'),
    { polling: 'mutation', timeout: 60000 });
  const spent = (await busy()) - before;
  await tab.close();
  return (spent * 1000) / kTicks;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const times = { 'with the mirror': [], 'without it': [] };
for (let i = 0; i < rounds; ++i) {
  times['with the mirror'].push(await busyPerTick('/'));
  times['without it'].push(await busyPerTick('/sin-espejo.html'));
}
for (const [name, values] of Object.entries(times)) {
  console.log(`chromium ${await browser.version()}: main thread busy per tick, ${name}, median of ${rounds}: `
    + `${median(values).toFixed(3)} ms (${values.map((v) => v.toFixed(3)).join(', ')})`);
}
const ratio = median(times['with the mirror']) / median(times['without it']);
console.log(`with the mirror / without it: ${ratio.toFixed(3)}`);
await browser.close();
await server.close();

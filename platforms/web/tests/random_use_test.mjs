// SPDX-License-Identifier: GPL-3.0-or-later
// The served page under a seeded stream of random use: clicks and taps all
// over the page, keys, the wheel, resized windows, and the program ended
// with "Salir" and opened again. No error, nothing unanswered, runs and
// trips made; at the end a class's run draws as it should. The seed is
// printed, and ZEFIRA_RANDOM_SEED repeats a stream; ZEFIRA_RANDOM_SECONDS
// sets how long it goes on (Chromium 120 s, the others 45 s; half as long
// on fewer than four cores).
//   node platforms/web/tests/random_use_test.mjs chromium|firefox|webkit FOLDER
import assert from 'node:assert/strict';
import { appendFileSync, mkdirSync, writeFileSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { engineProgram } from './browsers.mjs';
import {
  classroomRunByKeys, deadline, framesDrawn, pageProcessLost, paintedAgain, servedEngine, settledPicture, waitForPaint, watchPage,
} from './harness.mjs';
import { classroomSceneProblems, kWindowHeight, kWindowWidth } from './scene.mjs';

const [engine, folder] = process.argv.slice(2);
const artifacts = join(process.env.ZEFIRA_ARTIFACTS ?? 'artifacts', 'web');
mkdirSync(artifacts, { recursive: true });
const missing = engineProgram(engine).missing;
if (missing) console.log(`${engine} random use skipped: ${missing} is not installed`);
const seed = Number(process.env.ZEFIRA_RANDOM_SEED ?? 20261224);
// On a machine of fewer than four cores, where every test takes longer, a
// shorter stream keeps the whole test command within its time.
const small = availableParallelism() < 4;
const seconds = Number(process.env.ZEFIRA_RANDOM_SECONDS ?? (engine === 'chromium' ? 120 : 45) * (small ? 0.5 : 1));

// mulberry32: the same stream from the same seed, on every machine.
function generator(state) {
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const served = servedEngine(engine, folder);

// Every look at the page must be answered: a frozen page fails here. A
// paint is waited for as long as the machine needs (patience.mjs).
const answered = (what, promise, ms = 30000) => deadline(promise, ms, () => new Error(`no answer within ${ms} ms: ${what}`));

test(`${engine}: random use, seed ${seed}, for ${seconds} s`, { skip: missing, timeout: (seconds + 240) * 1000 },
  async () => {
    const random = generator(seed);
    const pick = (list) => list[Math.floor(random() * list.length)];
    const keys = ['Tab', 'Tab', 'PageDown', 'PageUp', 'ArrowLeft', 'ArrowRight', 'Home', 'End', ' ', 'Enter', 'a', '7'];
    const puppeteer = engine !== 'webkit';
    let tab = await served.open({ touch: engine === 'chromium' });
    await tab.goto(served.server.origin + '/', watchPage);
    await waitForPaint(tab);
    const counts = { actions: 0, reopened: 0, runs: 0, trips: 0 };
    const heard = [];
    const end = Date.now() + seconds * 1000;
    const last = [];
    // A rotation or a resized window, and the frames in which the page
    // settles: Chromium's emulated phone zooms out for the frame that the
    // program, fitted to the old size, is wider than the new one, and a tap
    // just then (none that a hand could make) would keep that zoom.
    const resized = async (size) => {
      await tab.setViewport(size);
      await framesDrawn(tab);
    };
    const step = async () => {
      const state = await answered('the page', tab.evaluate(() => document.getElementById('cerrado') && {
        closed: !document.getElementById('cerrado').hidden,
        said: window.heard.splice(0),
        problems: window.problems,
      }));
      if (!state) throw new Error('navigated to another page');
      assert.deepEqual(state.problems, [], `seed ${seed}, after ${counts.actions} actions, the last of them:\n${last.join('\n')}`);
      heard.push(...state.said);
      if (state.closed) {
        // A resize just before may still be fitting the page, which moves
        // the button; where the click lands is kept, for a failure to tell.
        await framesDrawn(tab);
        await tab.evaluate(() => {
          window.clicked = [];
          document.addEventListener('click', (event) => window.clicked.push(
            [Math.round(event.clientX), Math.round(event.clientY), event.target.id || event.target.tagName]), true);
        });
        await tab.click('#abrir');
        await tab.waitFor(paintedAgain).catch(async (error) => {
          const seen = await tab.evaluate(() => {
            const button = document.getElementById('abrir').getBoundingClientRect();
            return { url: location.href, ready: document.readyState,
              closed: !document.getElementById('cerrado').hidden, status: document.getElementById('estado')?.textContent,
              painted: performance.getEntriesByName('zefira-pintada').length, canvas: Boolean(document.querySelector('canvas')),
              problems: window.problems, size: [innerWidth, innerHeight, devicePixelRatio],
              viewport: [visualViewport.scale, visualViewport.pageLeft, visualViewport.pageTop],
              button: [button.left, button.top, button.width, button.height].map(Math.round),
              clicked: window.clicked, focused: document.activeElement?.id };
          });
          throw new Error(`${error.message}: ${JSON.stringify(seen)}`);
        });
        await tab.evaluate(watchPage);
        ++counts.reopened;
        return;
      }
      const r = random();
      const place = [Math.floor(random() * kWindowWidth), Math.floor(random() * kWindowHeight)];
      const shift = random() < 0.3;
      const key = pick(keys);
      const size = { width: 320 + Math.floor(random() * 1600), height: 400 + Math.floor(random() * 700),
        scale: pick([1, 1.5, 2, 3]), mobile: engine === 'chromium' && random() < 0.5, touch: engine === 'chromium' };
      const page = [Math.floor(random() * 300), Math.floor(random() * 300)];
      try {
        if (r < 0.35) await tab.clickCanvas(place);
        else if (r < 0.5 && engine === 'chromium') await tab.clickCanvas(place, { touch: true });
        else if (r < 0.8) await tab.press([key], { shift });
        else if (r < 0.87 && puppeteer) await tab.wheel(place, shift ? -120 : 120);
        else if (r < 0.92 && puppeteer) await resized(size);
        else await tab.clickPage(page);
      } catch (error) {
        // No canvas to act on: the program had just ended ("Salir"), or a
        // key pressed "Abrir de nuevo" and the page is starting again. The
        // next look sees which.
        if (!(error instanceof TypeError)) throw error;
      }
      last.push(`${r.toFixed(3)} ${JSON.stringify({ place, shift, key, size, page })}`);
      if (last.length > 12) last.shift();
      ++counts.actions;
    };
    // The stream itself left the page: a key on "Abrir de nuevo" started it
    // again, or a click followed the footer's link to the licences. A look
    // that meets the navigation, or finds itself in the licences' page,
    // opens the program's page again.
    const restarted = async (error) => {
      if (!/Execution context was destroyed|unload|navigat/i.test(error.message)) throw error;
      await tab.goto(served.server.origin + '/', watchPage);
      await waitForPaint(tab);
      ++counts.reopened;
    };
    while (Date.now() < end) {
      try {
        await step();
      } catch (error) {
        await restarted(error);
      }
    }
    heard.push(...await tab.evaluate(() => window.heard.splice(0)));
    counts.runs = heard.filter((words) => words.startsWith('Simulación en curso')).length;
    counts.trips = heard.filter((words) => words.startsWith('Posición Inicial 1, slider')).length;
    const line = `${engine}: seed ${seed}, ${seconds} s, ${counts.actions} actions, ${counts.runs} runs begun, `
      + `${counts.trips} trips to the simulator, ${counts.reopened} closings and reopenings`;
    console.log(line);
    appendFileSync(join(artifacts, 'random-use.txt'), line + '\n');
    assert.ok(counts.actions > 50 && counts.trips > 0, line);

    // Then a class's run, in the page opened again, as it should be.
    await tab.setViewport?.({ width: 800, height: 700 });
    const classRun = async () => {
      await tab.close();
      tab = await served.open();
      await tab.goto(served.server.origin + '/', watchPage);
      await waitForPaint(tab);
      await classroomRunByKeys(tab);
    };
    try {
      await classRun();
    } catch (error) {
      // A page process that died: that run is made once more, and the loss
      // kept. Any other failure stands.
      if (engine !== 'webkit' || !(await pageProcessLost(tab, error))) throw error;
      appendFileSync(join(artifacts, 'webkit-sessions-lost.txt'), `${new Date().toISOString()} random use: ${error.message}\n`);
      await classRun();
    }
    const { png, problems } = await settledPicture(tab, classroomSceneProblems);
    writeFileSync(join(artifacts, `random-use-${engine}.png`), png);
    assert.deepEqual(problems, []);
    assert.deepEqual(await tab.evaluate(() => window.problems), []);
  });

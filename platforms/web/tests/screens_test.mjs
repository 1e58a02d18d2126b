// SPDX-License-Identifier: GPL-3.0-or-later
// The served page on the screens a class has: phones held either way, a
// tablet, a projector and half a laptop's screen. The program is whole in
// the viewport and fills it, is drawn at the device's pixels, both windows
// whole, takes taps (beside the small arrows too), and fits itself again
// after a rotation, keeping its run.
//   node platforms/web/tests/screens_test.mjs chromium|firefox|webkit FOLDER SINGLE_FILE
// Screenshots after the runs, and the fit of each screen, are kept in
// $ZEFIRA_ARTIFACTS/web.
import assert from 'node:assert/strict';
import { appendFileSync, mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';
import { engineProgram } from './browsers.mjs';
import { framesDrawn, servedEngine, settledPicture, waitForClassroomEnd, waitToHear as waitToHearNow } from './harness.mjs';
import {
  canvasBox, classroomSceneProblems, kClassroomTaps, kContinuar, kWindowWidth, leftArrow, logoProblems, rightArrow,
  simulatorProblems,
} from './scene.mjs';

const [engine, folder, single] = process.argv.slice(2);
const artifacts = join(process.env.ZEFIRA_ARTIFACTS ?? 'artifacts', 'web');
mkdirSync(artifacts, { recursive: true });
const missing = engineProgram(engine).missing;
if (missing) console.log(`${engine} screen tests skipped: ${missing} is not installed`);

const screens = {
  'phone upright': { width: 390, height: 844, scale: 3, mobile: true, touch: true },
  'small phone': { width: 320, height: 568, scale: 2, mobile: true, touch: true },
  'phone sideways': { width: 844, height: 390, scale: 3, mobile: true, touch: true },
  'tablet upright': { width: 768, height: 1024, scale: 2, mobile: true, touch: true },
  projector: { width: 1920, height: 1080, scale: 1 },
  // A browser window beside another on a laptop: under 1 device pixel to
  // the windows' pixel.
  'half a laptop': { width: 683, height: 768, scale: 1 },
};

const served = servedEngine(engine, folder);
let tab;
async function open(screen, url) {
  await served.closeTabs();
  tab = await served.load(screen, url);
  return tab;
}
const waitToHear = (words, ms) => waitToHearNow(tab, words, ms);

// Where the program stands in the viewport, and what shows under it.
const layout = () => tab.evaluate(() => {
  const box = document.querySelector('#programa canvas').getBoundingClientRect();
  const foot = document.getElementById('pie').getBoundingClientRect();
  return {
    viewport: { width: document.documentElement.clientWidth, height: window.innerHeight },
    pageWidth: document.scrollingElement.scrollWidth,
    box: { left: box.left, top: box.top, right: box.right, bottom: box.bottom, width: box.width, height: box.height },
    footBottom: foot.bottom,
    turnShown: !document.getElementById('girar').hidden,
  };
});

// Whole, at least 80 % filled in its limiting direction, nothing to pan to,
// and drawn at the device's pixels. Returns the factor it is shown at.
async function assertFits(name, scale) {
  const { viewport, pageWidth, box, footBottom, turnShown } = await layout();
  const where = `${name}: ${JSON.stringify({ viewport, box })}`;
  assert.ok(box.left >= 0 && box.top >= 0 && box.right <= viewport.width + 0.5 && box.bottom <= viewport.height + 0.5,
    `cut off, ${where}`);
  assert.ok(footBottom <= viewport.height + 0.5, `the footer line below the fold, ${where}`);
  assert.ok(pageWidth <= viewport.width, `${pageWidth} CSS pixels to pan across, ${where}`);
  const filled = Math.max(box.width / viewport.width, box.height / viewport.height);
  assert.ok(filled >= 0.8, `${Math.round(filled * 100)} % filled, ${where}`);
  const { backing, backingHeight } = await canvasBox(tab);
  assert.ok(Math.abs(backing - box.width * scale) <= 1 && Math.abs(backingHeight - box.height * scale) <= 1,
    `a backing store of ${backing} x ${backingHeight} for ${box.width} x ${box.height} at ${scale}`);
  const factor = box.width / kWindowWidth;
  appendFileSync(join(artifacts, 'screens.txt'),
    `${engine} ${name} ${viewport.width}x${viewport.height}@${scale}: factor ${factor.toFixed(3)}, `
    + `${Math.round(filled * 100)} % filled, arrows ${(16 * factor).toFixed(1)} CSS px${turnShown ? ', told to turn' : ''}\n`);
  return { factor, turnShown };
}

// The classroom run, from the simulator window, by taps or clicks on the
// scroll bars' arrows and on "Iniciar Movimiento", to its end.
async function classroomRun(options) {
  for (const place of kClassroomTaps) await tab.clickCanvas(place, options);
  await waitForClassroomEnd(tab);
}

async function assertScene(name) {
  const { png, problems } = await settledPicture(tab, classroomSceneProblems);
  writeFileSync(join(artifacts, name), png);
  assert.deepEqual(problems, []);
}

const chromiumOnly = missing || (engine !== 'chromium' && 'phones and the projector are emulated in Chromium');

test(`${engine}: every screen of a class shows the program whole, filling it, at the device's pixels, both windows drawn`,
  { skip: chromiumOnly }, async () => {
    for (const [name, screen] of Object.entries(screens)) {
      await open(screen);
      const { turnShown } = await assertFits(name, screen.scale);
      // Only a phone held upright has arrows too small for a finger.
      assert.equal(turnShown, name === 'phone upright' || name === 'small phone', name);
      assert.deepEqual((await settledPicture(tab, logoProblems)).problems, [], name);
      await tab.clickCanvas(kContinuar, { touch: screen.touch });
      await waitToHear('Posición Inicial 1, slider, 0');
      assert.deepEqual((await settledPicture(tab, simulatorProblems)).problems, [], name);
      assert.deepEqual(await tab.evaluate(() => window.problems), []);
    }
  });

test(`${engine}: a phone upright, a session by taps alone, turned sideways after the run`,
  { skip: chromiumOnly }, async () => {
    await open(screens['phone upright']);
    await tab.clickCanvas(kContinuar, { touch: true });
    await waitToHear('Posición Inicial 1, slider, 0');

    // Taps 4 CSS pixels beyond the drawn arrow, above it and below it, step
    // its scroll bar as a tap on the arrow does.
    const box = await canvasBox(tab);
    const f = box.width / 725;
    const [arrowX, arrowY] = rightArrow('velocity');
    const barTop = box.y + (arrowY - 8) * f;
    const barBottom = box.y + (arrowY - 8 + 17) * f;
    // The first tap also takes the focus to the bar: told as the bar with its
    // new value where the step comes first (a loaded machine), else as the
    // bar, then the value.
    await tab.tapPage([box.x + arrowX * f, barTop - 4]);
    await tab.waitFor((told) => told.includes(window.heard.at(-1)), ['0,1', 'Velocidad 1, slider, 0,1']);
    await tab.tapPage([box.x + arrowX * f, barBottom + 4]);
    await waitToHear('0,2');
    await tab.clickCanvas(leftArrow('velocity'), { touch: true });
    await waitToHear('0,1');
    await tab.clickCanvas(leftArrow('velocity'), { touch: true });
    await waitToHear('0');

    await classroomRun({ touch: true });
    await assertScene('run-phone-upright.png');

    // Sideways: fitted again within a second, the run's picture still there,
    // drawn again at the new size.
    const before = await canvasBox(tab);
    const turned = Date.now();
    await tab.setViewport(screens['phone sideways']);
    // Fitted: another size, and the backing store at the device's pixels.
    await tab.waitFor((width) => {
      const canvas = document.querySelector('#programa canvas');
      const box = canvas.getBoundingClientRect();
      return box.width !== width && Math.abs(canvas.width - box.width * devicePixelRatio) <= 1;
    }, before.width, 5000);
    const refit = Date.now() - turned;
    appendFileSync(join(artifacts, 'screens.txt'), `${engine} fitted again after a rotation in ${refit} ms\n`);
    await assertFits('phone turned sideways', 3);
    await assertScene('run-phone-sideways.png');
    // And it still takes taps where it now stands.
    await tab.clickCanvas(rightArrow('velocity'), { touch: true });
    await waitToHear('2,1');
    assert.deepEqual(await tab.evaluate(() => window.problems), []);
  });

test(`${engine}: the single file from disk fits a phone either way`, { skip: chromiumOnly }, async () => {
  for (const name of ['phone upright', 'phone sideways']) {
    await open(screens[name], pathToFileURL(resolve(single)).href);
    await assertFits(`the single file, ${name}`, screens[name].scale);
  }
});

test(`${engine}: a page whose style zooms it: the program's box undoes the zoom, and clicks hit`,
  { skip: chromiumOnly }, async () => {
    await open({ width: 800, height: 700, scale: 1 });
    const before = await canvasBox(tab);
    await tab.evaluate(() => { document.body.style.zoom = '2'; });
    // Fitted again at the next frame, and a timer turn for the program.
    await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0))));
    await framesDrawn(tab);
    const zoomed = await canvasBox(tab);
    assert.ok(Math.abs(zoomed.width - before.width) <= 1, `${before.width} CSS pixels, then ${zoomed.width}`);
    // In two full runs of the tests on two cores, and in no run alone, this
    // click once went unanswered: it is made again once, and that is kept.
    // A click that misses its place misses it twice.
    await tab.clickCanvas(kContinuar);
    await waitToHear('Posición Inicial 1, slider, 0', 5000).catch(async () => {
      appendFileSync(join(artifacts, 'screens.txt'), `${engine} zoomed page: the click on "Continuar" made again `
        + `after 5 s unanswered, the canvas at ${JSON.stringify(await canvasBox(tab))}\n`);
      await tab.clickCanvas(kContinuar);
      await waitToHear('Posición Inicial 1, slider, 0');
    });
    await tab.clickCanvas(rightArrow('velocity'));
    await waitToHear('0,1');
  });

test(`${engine}: the projector, the same run by mouse, then zoomed`, { skip: chromiumOnly }, async () => {
  await open(screens.projector);
  await tab.clickCanvas(kContinuar);
  await waitToHear('Posición Inicial 1, slider, 0');
  await classroomRun();
  await assertScene('run-projector.png');
  // The browser's zoom to 150 %: fewer CSS pixels, each of more device
  // pixels. Fitted again, and the run's picture drawn again at the new ratio.
  await tab.setViewport({ width: 1280, height: 720, scale: 1.5 });
  await tab.waitFor(() => {
    const canvas = document.querySelector('#programa canvas');
    const box = canvas.getBoundingClientRect();
    return box.width < 1300 && Math.abs(canvas.width - box.width * devicePixelRatio) <= 1;
  }, null, 5000);
  await assertFits('projector zoomed to 150 %', 1.5);
  await assertScene('run-projector-zoomed.png');
});

// Each engine's own scaling, once: Firefox at a phone's size and ratio,
// WebKit in a tablet's window, by clicks. WebKitWebDriver's screenshot of
// the canvas, when Qt drew it with WebGL, lost a band at its top in a window
// taller than some 0.78 of its width, so WebKit's tablet is held sideways.
const own = { firefox: ['phone upright', { width: 390, height: 844, scale: 3 }],
  webkit: ['tablet sideways', { width: 1024, height: 768, scale: 1, exact: true }] }[engine];
test(`${engine}: ${own?.[0] ?? 'its own screen'}, fitted and run by clicks`,
  { skip: missing || (!own && 'seen on every screen above') }, async () => {
  const [name, screen] = own;
  await open(screen);
  await assertFits(name, screen.scale);
  await tab.clickCanvas(kContinuar);
  await waitToHear('Posición Inicial 1, slider, 0');
  await classroomRun();
  await assertScene(`run-${engine}-${name.replace(' ', '-')}.png`);
});

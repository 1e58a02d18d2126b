// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: the page watched for what goes wrong and
// for what the live region says, its first paint, a deadline, and an engine
// with the served folder for the length of a test file.
import { resolve } from 'node:path';
import { after, before } from 'node:test';
import { PNG } from 'pngjs';
import { engineProgram, launch } from './browsers.mjs';
import { kClassroomOutcome, kContinuar, pressClassroomKeys } from './scene.mjs';
import { waitEnd } from './patience.mjs';
import { serve } from './serve.mjs';

// `promise`, unless it has not settled within `ms`: then it is rejected with
// what `late()` returns.
export async function deadline(promise, ms, late) {
  let timer;
  const missed = new Promise((_, reject) => {
    timer = setTimeout(() => reject(late()), ms);
  });
  try {
    return await Promise.race([promise, missed]);
  } finally {
    clearTimeout(timer);
  }
}

// The page marks the title window's first paint; run in the page.
export const painted = () => performance.getEntriesByName('zefira-pintada').length > 0;
// Painted in the page opened again ("Abrir de nuevo"), not in the closed one.
export const paintedAgain = () => document.getElementById('cerrado').hidden
  && performance.getEntriesByName('zefira-pintada').length > 0;
export const waitForPaint = (tab) => tab.waitFor(painted);

// The last thing a screen reader was told (watchPage), and waiting for it.
export const lastHeard = (tab) => tab.evaluate(() => window.heard.at(-1) ?? '');
export const waitToHear = (tab, words, ms) => tab.waitFor((w) => window.heard.at(-1) === w, words, ms);
// Waiting for the canvas to point at a control ("Command1"), whether the
// page is watched or not.
export const waitToPointAt = (tab, control) =>
  tab.waitFor((id) => document.querySelector('#programa canvas')?.getAttribute('aria-activedescendant') === id,
    `espejo-${control}`);
// Waiting for what begins with `words` to have been told.
export const waitToHearSome = (tab, words) => tab.waitFor((w) => window.heard.some((told) => told.startsWith(w)), words);
// A run's end, told (the classroom run is 12 s); missed, the wait says what
// was told last, which shows where the keys went.
export const waitForClassroomEnd = (tab) => waitToHearSome(tab, kClassroomOutcome.slice(0, kClassroomOutcome.indexOf(' en ') + 3));

// Whether `error` came of the page's process dying (WebKitGTK's, now and
// then, under a loaded machine): the tab then holds a document that is not
// the page, and the watch's window.heard is gone. The page loaded again by
// itself is no such loss, and fails with that said. A wait that only ran
// out, the watch still there, is none either: it fails with what was told
// last.
export async function pageProcessLost(tab, error) {
  if (!/window\.(heard|problems)/.test(error.message)) return false;
  const where = await tab.evaluate(() => ({
    url: location.href,
    page: Boolean(document.getElementById('programa')),
    told: Array.isArray(window.heard) ? window.heard.slice(-4) : null,
  })).catch(() => ({ url: 'nothing that answers', page: false, told: null }));
  if (where.told) {
    if (!error.message.includes('; told last: ')) error.message += `; told last: ${where.told.join(' | ')}`;
    return false;
  }
  if (where.page) throw new Error(`${error.message}: the page was loaded again (${where.url})`);
  error.message += ` (the tab now shows ${where.url})`;
  return true;
}

// Once what the program has drawn is on the canvas: Qt paints in the next
// animation frame, the page shows it by the one after.
export const framesDrawn = (tab) =>
  tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

// The canvas's picture once `check` finds nothing wrong in it, looked at
// again each drawn frame for 10 s at most: Chromium resizes the page for a
// capture of an element, Qt sets its canvas's size again on every resize,
// which clears it, and on a loaded machine the capture may come before the
// program has drawn it again. Returns the last picture, its PNG, and what
// `check` found in it.
export async function settledPicture(tab, check) {
  const end = waitEnd();
  for (;;) {
    const png = await tab.canvasShot();
    const image = pixelsOf(png);
    const problems = check(image);
    if (problems.length === 0 || Date.now() > end) return { png, image, problems };
    await framesDrawn(tab);
  }
}

// A screenshot's pixels: [red, green, blue] at (x, y).
export function pixelsOf(png) {
  const { width, height, data } = PNG.sync.read(png);
  return {
    width,
    height,
    pixel(x, y) {
      const i = (y * width + x) * 4;
      return [data[i], data[i + 1], data[i + 2]];
    },
  };
}

// The classroom run by keys, from the title window to the run's end.
export async function classroomRunByKeys(tab) {
  await tab.clickCanvas(kContinuar);
  await tab.waitFor(() => window.heard.includes('Posición Inicial 1, slider, 0'));
  await pressClassroomKeys(tab);
  await waitForClassroomEnd(tab);
}

// Runs in the page, before its own scripts where the driver can, else as
// soon as it is loaded (WebDriver), once: keeps what a screen reader is told
// (window.heard) and every error, unhandled rejection, console.error and
// request refused by the policy the page meets (window.problems). Told are:
// what the live region says; the control the canvas points at, each time it
// points at it, as "name, role, value" ("Velocidad 1, slider, 0,3",
// "Continuar, button"); and that control's new value text ("0,4").
export function watchPage() {
  if (window.problems) return;
  window.heard = [];
  window.problems = [];
  const watch = () => {
    const region = document.getElementById('anuncios');
    new MutationObserver(() => window.heard.push(region.textContent))
      .observe(region, { childList: true, characterData: true, subtree: true });
    const pointedAt = () => {
      const id = document.querySelector('#programa canvas')?.getAttribute('aria-activedescendant');
      return id ? document.getElementById(id) : null;
    };
    new MutationObserver((changes) => {
      for (const change of changes) {
        const control = pointedAt();
        if (!control) continue;
        if (change.attributeName === 'aria-activedescendant') {
          const role = control.getAttribute('role');
          const value = control.getAttribute('aria-valuetext') ?? (role === 'textbox' ? control.textContent : null);
          window.heard.push([control.getAttribute('aria-label') ?? control.textContent, role, value]
            .filter((word) => word !== null).join(', '));
        } else if (change.target === control && control.hasAttribute('aria-valuetext')) {
          window.heard.push(control.getAttribute('aria-valuetext'));
        }
      }
    }).observe(document.getElementById('programa'),
      { attributes: true, subtree: true, attributeFilter: ['aria-activedescendant', 'aria-valuetext'] });
  };
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', watch);
  else watch();
  window.addEventListener('error', (event) => window.problems.push(String(event.message)));
  window.addEventListener('unhandledrejection', (event) => window.problems.push(`unhandled rejection: ${event.reason}`));
  document.addEventListener('securitypolicyviolation',
    (event) => window.problems.push(`refused by the policy: ${event.violatedDirective} ${event.blockedURI}`));
  const error = console.error;
  console.error = (...what) => {
    window.problems.push(what.join(' '));
    error.apply(console, what);
  };
}

// The engine, started once with `options` (browsers.mjs's launch), and
// FOLDER served on 127.0.0.1, from before the first test to after the
// last; `missing` says what the engine lacks, and then nothing starts.
// Tabs opened through `open`, or through `load`, which opens `url` (the
// served page unless told) watched and waits for its first paint, are
// closed by `closeTabs` and at the end. `pages` are served beside the
// folder (serve.mjs).
export function servedEngine(engine, folder, options, pages = {}) {
  const served = { missing: engineProgram(engine).missing, tabs: new Set() };
  served.open = async (tabOptions) => {
    const tab = await served.browser.newTab(tabOptions);
    served.tabs.add(tab);
    return tab;
  };
  served.load = async (tabOptions, url = served.server.origin + '/') => {
    const tab = await served.open(tabOptions);
    await tab.goto(url, watchPage);
    await waitForPaint(tab);
    return tab;
  };
  served.closeTabs = async () => {
    for (const tab of served.tabs) await tab.close().catch(() => {});
    served.tabs.clear();
  };
  before(async () => {
    if (served.missing) return;
    served.server = await serve(resolve(folder), pages);
    served.browser = await launch(engine, options);
  });
  after(async () => {
    await served.closeTabs();
    await served.browser?.close();
    await served.server?.close();
  });
  return served;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The browsers the tests use, as Debian installs them: no test downloads a
// browser. Chromium and Firefox are driven through puppeteer-core, WebKit
// (WebKitGTK's MiniBrowser) through selenium-webdriver and WebKitWebDriver,
// which its driver service starts. Firefox and WebKit draw WebGL with Mesa
// on an X server, which tests/real_window/run_under_xvfb.sh gives their tests.
// A browser may be elsewhere on a developer's machine: ZEFIRA_CHROMIUM,
// ZEFIRA_FIREFOX and ZEFIRA_MINIBROWSER name it, else it is looked up on PATH
// (MiniBrowser in WebKitGTK's own folder).
//
// Every tab is handed back behind one small interface, the same in every
// engine: goto, evaluate, waitFor, press, clickCanvas, clickPage, click,
// canvasShot, close; in Chromium and Firefox also tapPage and setViewport.
import { spawnSync } from 'node:child_process';
import { accessSync, constants, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { Builder, By, Key } from 'selenium-webdriver';
import remote from 'selenium-webdriver/remote/index.js';
import { deadline } from './harness.mjs';
import { patientWait } from './patience.mjs';
import { kWindowWidth } from './scene.mjs';

export function findOnPath(...names) {
  for (const name of names) {
    for (const dir of (process.env.PATH ?? '').split(delimiter)) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not in this folder
      }
    }
  }
  return undefined;
}

function executable(path) {
  try {
    accessSync(path, constants.X_OK);
    return path;
  } catch {
    return undefined;
  }
}

const asRoot = process.getuid?.() === 0;
// What each engine needs and where it is; `missing` says what is not there.
export function engineProgram(engine) {
  if (engine === 'chromium') {
    const path = process.env.ZEFIRA_CHROMIUM ?? findOnPath('chromium', 'chromium-browser');
    return { path, missing: path ? undefined : 'Chromium (Debian\'s chromium)' };
  }
  if (engine === 'firefox') {
    const path = process.env.ZEFIRA_FIREFOX ?? findOnPath('firefox-esr', 'firefox');
    const xvfb = findOnPath('Xvfb');
    return { path, missing: !path ? 'Firefox (Debian\'s firefox-esr)' : !xvfb ? 'Xvfb (Debian\'s xvfb)' : undefined };
  }
  const path = process.env.ZEFIRA_MINIBROWSER ?? executable('/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser')
    ?? executable('/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser');
  const driver = findOnPath('WebKitWebDriver');
  const xvfb = findOnPath('Xvfb');
  const missing = !path ? 'WebKitGTK\'s MiniBrowser (Debian\'s libwebkit2gtk-4.1-0)'
    : !driver ? 'WebKitWebDriver (Debian\'s webkit2gtk-driver)' : !xvfb ? 'Xvfb (Debian\'s xvfb)' : undefined;
  return { path, driver, missing };
}

// The C library's locale of `lang` ("es-ES") compiled into `folder`, for a
// program that takes its language from it: LOCPATH=folder.
export function compileLocale(lang, folder) {
  const locale = `${lang.replace('-', '_')}.UTF-8`;
  const compiled = spawnSync('localedef', ['-i', lang.replace('-', '_'), '-f', 'UTF-8', '-c', join(folder, locale)]);
  if (!existsSync(join(folder, locale, 'LC_MESSAGES'))) {
    throw new Error(`the locale ${locale} could not be compiled (localedef, Debian's locales): ${compiled.stderr}`);
  }
}

const languageEnvironment = (lang) => ({ LANGUAGE: lang.replace('-', '_'), LANG: `${lang.replace('-', '_')}.UTF-8` });

// A puppeteer tab behind the common interface.
function puppeteerTab(page) {
  const tab = {
    async goto(url, preload) {
      if (preload) await page.evaluateOnNewDocument(preload);
      await page.goto(url);
    },
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    // Chromium's accessibility tree, as its DevTools protocol gives it.
    async accessibilityTree() {
      const session = await page.createCDPSession();
      const { nodes } = await session.send('Accessibility.getFullAXTree');
      await session.detach();
      return nodes;
    },
    // What keeps the page from installing, as Chromium tells it.
    async installabilityErrors() {
      const session = await page.createCDPSession();
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      await session.detach();
      return installabilityErrors.map((e) => e.errorId);
    },
    waitFor: (fn, arg, ms) => patientWait(tab, (look, value, timeout) =>
      page.waitForFunction(look, { timeout, polling: 50 }, value))(fn, arg, ms),
    // The page's requests on a line of BYTES a second, LATENCY ms away, all
    // of them: the service worker, whose own requests would not be slowed,
    // is bypassed.
    async slowLine(bytes, latency) {
      await page.setBypassServiceWorker(true);
      const session = await page.createCDPSession();
      await session.send('Network.enable');
      await session.send('Network.emulateNetworkConditions',
        { offline: false, latency, downloadThroughput: bytes, uploadThroughput: bytes });
    },
    async press(keys, { shift = false } = {}) {
      if (shift) await page.keyboard.down('Shift');
      for (const key of keys) await page.keyboard.press(key);
      if (shift) await page.keyboard.up('Shift');
    },
    // A place in the windows' logical pixels, at the factor the page shows
    // them at.
    async clickCanvas([x, y], { touch = false } = {}) {
      const box = await (await page.$('#programa canvas')).boundingBox();
      const f = box.width / kWindowWidth;
      if (touch) await page.touchscreen.tap(box.x + x * f, box.y + y * f);
      else await page.mouse.click(box.x + x * f, box.y + y * f);
    },
    // A place in CSS pixels of the page.
    async tapPage([x, y], { touch = true } = {}) {
      if (touch) await page.touchscreen.tap(x, y);
      else await page.mouse.click(x, y);
    },
    clickPage: ([x, y]) => page.mouse.click(x, y),
    async wheel([x, y], deltaY) {
      const box = await (await page.$('#programa canvas')).boundingBox();
      const f = box.width / kWindowWidth;
      await page.mouse.move(box.x + x * f, box.y + y * f);
      await page.mouse.wheel({ deltaY });
    },
    // As newTab's options: a rotation, a resized window.
    setViewport: ({ width, height, scale = 1, mobile = false, touch = false }) =>
      page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: mobile, hasTouch: touch }),
    async click(selector) {
      await page.click(selector);
    },
    async canvasShot() {
      return Buffer.from(await (await page.$('#programa canvas')).screenshot());
    },
    pageShot: async () => Buffer.from(await page.screenshot()),
    close: () => page.close(),
  };
  return tab;
}

const seleniumKeys = {
  Tab: Key.TAB, PageDown: Key.PAGE_DOWN, PageUp: Key.PAGE_UP, ArrowRight: Key.ARROW_RIGHT, ArrowLeft: Key.ARROW_LEFT,
};

// WebKitGTK's page process now and then stops answering its WebDriver under
// a loaded machine, and then a command may never come back. Every command
// has a deadline: past it the session is taken as lost, with the words
// WebKitWebDriver itself uses for that ("page crash or hang").
const kCommandDeadline = 90000;
// A wait's own look at the page, past its limit (patience.mjs), within the
// time the test leaves to say what it waited for.
const kToAnswer = 10000;

class SessionLost extends Error {}

// A WebDriver session behind the common interface. WebDriver has no
// scripts that run before the page's own: `preload` runs once it is loaded.
// `lost()` is called once when a command misses its deadline, and then the
// session is not asked anything again. Its driver is set once the session
// has started, itself within `answered`.
function seleniumTab(lost) {
  let gone = false;
  let driver;
  const answered = (what, command, ms = kCommandDeadline) => {
    if (gone) return Promise.reject(new SessionLost(`${what}: the session was lost before (page crash or hang)`));
    return deadline(command(), ms, () => {
      gone = true;
      lost();
      return new SessionLost(`${what}: WebKitWebDriver gave no answer in ${ms / 1000} s (page crash or hang)`);
    });
  };
  const tab = {
    answered,
    set driver(started) { driver = started; },
    goto: (url, preload) => answered(`loading ${url}`, async () => {
      await driver.get(url);
      if (preload) await driver.executeScript(`(${preload})()`);
    }),
    evaluate: (fn, ...args) => answered('a script', () => driver.executeScript(`return (${fn}).apply(null, arguments)`, ...args)),
    // A look that meets the page unloading (a reload the page asked for)
    // is taken as "not yet", and the next look is made in the new page. On a
    // loaded machine the driver may instead answer that look with a result
    // it could not parse.
    waitFor: (fn, arg, ms) => patientWait(tab, (look, value, timeout) => answered('a wait', () => driver.wait(
      () => driver.executeScript(`return (${look}).apply(null, arguments)`, value).catch((error) => {
        if (/unload|Could not parse script result/i.test(error.message)) return false;
        throw error;
      }), timeout, `not so within ${Math.round(timeout / 1000)} s`), timeout + kToAnswer))(fn, arg, ms),
    press: (keys, { shift = false } = {}) => answered('keys', async () => {
      let actions = driver.actions();
      if (shift) actions = actions.keyDown(Key.SHIFT);
      for (const key of keys) actions = actions.sendKeys(seleniumKeys[key] ?? key);
      if (shift) actions = actions.keyUp(Key.SHIFT);
      await actions.perform();
    }),
    clickCanvas: ([x, y]) => answered('a click', async () => {
      const canvas = await driver.findElement(By.css('#programa canvas'));
      const { width, height } = await canvas.getRect();
      const f = width / kWindowWidth;
      // WebDriver counts from the element's centre.
      await driver.actions().move({ origin: canvas, x: Math.round(x * f - width / 2), y: Math.round(y * f - height / 2) })
        .press().release().perform();
    }),
    click: (selector) => answered('a click', async () => {
      await (await driver.findElement(By.css(selector))).click();
    }),
    clickPage: ([x, y]) => answered('a click', () => driver.actions().move({ origin: 'viewport', x, y }).press().release().perform()),
    canvasShot: () => answered('a screenshot', async () =>
      Buffer.from(await (await driver.findElement(By.css('#programa canvas'))).takeScreenshot(), 'base64')),
    // A lost session is not asked to quit: its driver is started again.
    close: () => (gone || !driver ? Promise.resolve() : answered('closing', () => driver.quit()).catch((error) => {
      if (!(error instanceof SessionLost)) throw error;
    })),
  };
  return tab;
}

// Starts `engine` with the page's language `lang`, and WebGL switched off
// unless `webgl`; `newTab({scale, touch,
// mobile, width, height})` opens a window of width x height CSS pixels (800
// x 700 unless told) at `scale` device pixels each, as a phone's browser
// with `mobile`.
export async function launch(engine, { lang = 'es-ES', webgl = true } = {}) {
  const program = engineProgram(engine);
  if (program.missing) throw new Error(`${program.missing} is missing`);
  const stops = [];
  const stopAll = async () => {
    for (const stop of stops.reverse()) await stop();
  };
  try {
    if (engine === 'chromium') {
      const browser = await launchChromium({ lang, args: [kSoftwareFrames, ...(webgl ? [] : ['--disable-webgl'])] });
      stops.push(() => browser.close());
      return {
        engine, version: await browser.version(), close: stopAll,
        // Where Lighthouse reaches it.
        debuggingPort: Number(new URL(browser.wsEndpoint()).port),
        async newTab({ scale = 1, touch = false, mobile = false, width = 800, height = 700 } = {}) {
          const page = await browser.newPage();
          await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: mobile });
          return puppeteerTab(page);
        },
      };
    }
    if (!process.env.DISPLAY) throw new Error(`${engine} needs an X server: run under tests/real_window/run_under_xvfb.sh`);
    const environment = { ...process.env, ...languageEnvironment(lang) };
    if (engine === 'firefox') {
      const profile = mkdtempSync(join(tmpdir(), 'zefira-firefox-'));
      stops.push(() => rmSync(profile, { recursive: true, force: true }));
      const browser = await puppeteer.launch({
        browser: 'firefox', executablePath: program.path, headless: true, userDataDir: profile, env: environment,
        extraPrefsFirefox: { 'intl.accept_languages': lang, 'intl.locale.requested': lang,
          ...(webgl ? {} : { 'webgl.disabled': true }) },
      });
      stops.push(() => browser.close());
      return {
        engine, version: await browser.version(), close: stopAll,
        async newTab({ scale = 1, width = 800, height = 700 } = {}) {
          const page = await browser.newPage();
          await page.setViewport({ width, height, deviceScaleFactor: scale });
          return puppeteerTab(page);
        },
      };
    }
    // WebKit: WebKitWebDriver, on a free port of 127.0.0.1, starts
    // MiniBrowser for each session. WebKitGTK takes the page's language
    // from the C library's locale, which must exist: it is compiled into a
    // folder of its own.
    const locales = mkdtempSync(join(tmpdir(), 'zefira-locales-'));
    stops.push(() => rmSync(locales, { recursive: true, force: true }));
    compileLocale(lang, locales);
    // A session that hangs is left with its driver, which is started again;
    // its MiniBrowser ends with the X server.
    let service, address;
    const startService = async () => {
      service = new remote.DriverService.Builder(program.driver).addArguments('--host=127.0.0.1')
        .setHostname('127.0.0.1').setEnvironment({ ...environment, LOCPATH: locales }).build();
      address = await service.start();
    };
    await startService();
    stops.push(() => service.kill());
    let lostSession = false;
    let versionText;
    return {
      engine, close: stopAll,
      get version() { return versionText; },
      async newTab({ width = 800, height = 700, ...sized } = {}) {
        if (lostSession) {
          await service.kill();
          await startService();
          lostSession = false;
        }
        const tab = seleniumTab(() => { lostSession = true; });
        const driver = await tab.answered('starting MiniBrowser', () => new Builder().usingServer(address)
          .withCapabilities({
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: program.path, args: ['--automation', `--geometry=${width}x${height}`] },
          }).build());
        tab.driver = driver;
        versionText = `MiniBrowser/${(await tab.answered('its version', () => driver.getCapabilities())).get('browserVersion')}`;
        // MiniBrowser's own window size, whatever its geometry option says.
        if (sized.exact) await tab.answered('sizing', () => driver.manage().window().setRect({ width, height }));
        return tab;
      },
    };
  } catch (error) {
    await stopAll();
    throw error;
  }
}

// A name that Chromium takes for another machine, and reaches on this one:
// a page served by it is plain http, as from a school's server.
export const kOtherMachine = 'escuela.test';

// The tests' Chromium composes its pages in software, as on a machine whose
// graphics card Chromium leaves aside. Composed on SwiftShader, every frame
// cost three times the processor time (page_test.mjs: 139 CPU-seconds
// against 43), and SwiftShader still draws WebGL, which the page does not
// need. The benchmarks measure with Chromium's own choice.
export const kSoftwareFrames = '--disable-gpu-compositing';

// Chromium, headless, with nothing of its own on the network: no background
// requests, no component updates, no sync. WebGL comes from SwiftShader, as
// there is no GPU; the tests without it switch it off. Chromium refuses to
// start as root with its sandbox on: only then is it switched off.
export async function launchChromium({ lang = 'es-ES', args = [] } = {}) {
  const program = engineProgram('chromium');
  if (program.missing) throw new Error(`${program.missing} is missing: ./build.sh web installs it`);
  const profile = mkdtempSync(join(tmpdir(), 'zefira-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: program.path, headless: true, userDataDir: profile,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--host-resolver-rules=MAP ${kOtherMachine} 127.0.0.1`,
      `--lang=${lang}`, `--accept-lang=${lang}`, ...(asRoot ? ['--no-sandbox'] : []), ...args],
    env: { ...process.env, ...languageEnvironment(lang) },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

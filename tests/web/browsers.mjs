// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the browsers the tests use, as Debian installs them: no test
// downloads a browser. A browser may be elsewhere on a developer's machine:
// ZEFIRA_CHROMIUM and ZEFIRA_FIREFOX name it, else it is looked up on PATH.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';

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

const asRoot = process.getuid?.() === 0;

// Chromium, headless, with nothing of its own on the network: no background
// requests, no component updates, no sync. WebGL (which Qt draws with) comes
// from SwiftShader, as there is no GPU. Chromium refuses to start as root
// with its sandbox on: only then is it switched off.
export async function launchChromium({ lang = 'es-ES' } = {}) {
  const executablePath = process.env.ZEFIRA_CHROMIUM ?? findOnPath('chromium', 'chromium-browser');
  if (!executablePath) throw new Error('Chromium is missing: ./build.sh web installs Debian\'s chromium');
  const profile = mkdtempSync(join(tmpdir(), 'zefira-chromium-'));
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir: profile,
    args: [
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--lang=${lang}`, `--accept-lang=${lang}`, ...(asRoot ? ['--no-sandbox'] : []),
    ],
    env: { ...process.env, LANGUAGE: lang.replace('-', '_'), LANG: `${lang.replace('-', '_')}.UTF-8` },
  });
  browser.engine = 'chromium';
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

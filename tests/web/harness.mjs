// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: the page watched for what goes wrong and
// for what the live region says, and an engine with the served folder for
// the length of a test file.
import { resolve } from 'node:path';
import { after, before } from 'node:test';
import { engineProgram, launch } from './browsers.mjs';
import { serve } from './serve.mjs';

// Runs in the page, before its own scripts where the driver can, else as
// soon as it is loaded (WebDriver), once: keeps everything the live region
// says (window.heard) and every error, unhandled rejection, console.error
// and request refused by the policy the page meets (window.problems).
export function watchPage() {
  if (window.problems) return;
  window.heard = [];
  window.problems = [];
  const watch = () => {
    const region = document.getElementById('anuncios');
    new MutationObserver(() => window.heard.push(region.textContent))
      .observe(region, { childList: true, characterData: true, subtree: true });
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
// Tabs opened through `open` are closed at the end.
export function servedEngine(engine, folder, options) {
  const served = { missing: engineProgram(engine).missing, tabs: new Set() };
  served.open = async (tabOptions) => {
    const tab = await served.browser.newTab(tabOptions);
    served.tabs.add(tab);
    return tab;
  };
  before(async () => {
    if (served.missing) return;
    served.server = await serve(resolve(folder));
    served.browser = await launch(engine, options);
  });
  after(async () => {
    for (const tab of served.tabs) await tab.close().catch(() => {});
    await served.browser?.close();
    await served.server?.close();
  });
  return served;
}

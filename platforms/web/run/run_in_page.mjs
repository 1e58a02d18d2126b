// SPDX-License-Identifier: GPL-3.0-or-later
// CTest's emulator for the browser build: runs one in-process test, built
// for WebAssembly, in a page of headless Chromium served on 127.0.0.1, with
// its arguments and the ZEFIRA_ and QTEST_ variables of its environment.
// Prints the test's output and ends with its exit status.
//   node platforms/web/run/run_in_page.mjs build-web/tests/unit/tst_run.js [ARGS...]
import { basename, dirname, resolve } from 'node:path';
import { kSoftwareFrames, launchChromium } from '../tests/browsers.mjs';
import { kWindowHeight, kWindowWidth } from '../tests/scene.mjs';
import { serve } from '../tests/serve.mjs';

const [testScript, ...args] = process.argv.slice(2);
// A test that hangs in the page is ended after ten minutes, with its output.
const limitSeconds = 600;
const environment = Object.fromEntries(
  Object.entries(process.env).filter(([key]) => key.startsWith('ZEFIRA_') || key.startsWith('QTEST_')));

// The page of the windows' size that Qt takes as its screen.
const page = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>${basename(testScript)}</title></head>
<body style="margin:0"><div id="screen" style="width:${kWindowWidth}px;height:${kWindowHeight}px"></div>
<script src="/${basename(testScript)}"></script>
<script src="/run-test.js"></script></body></html>`;
const starter = `createQtAppInstance({
  qtContainerElements: [document.getElementById('screen')],
  arguments: ${JSON.stringify(args)},
  preRun: [(module) => Object.assign(module.ENV, ${JSON.stringify(environment)})],
  print: (text) => window.testOutput(text, false),
  printErr: (text) => window.testOutput(text, true),
  quit: (code) => window.testEnded(code),
  onAbort: (what) => { window.testOutput('aborted: ' + what, true); window.testEnded(134); },
});`;

const server = await serve(resolve(dirname(testScript)), { '/': page, '/run-test.js': starter });
// The tests expect the C locale's numbers, as CTest gives them on the
// desktop; American English writes them the same way for what they show.
const browser = await launchChromium({ lang: 'en-US', args: [kSoftwareFrames] });
let status = 1;
try {
  const tab = await browser.newPage();
  let end;
  const ended = new Promise((resolveEnd) => {
    end = resolveEnd;
  });
  // The program's end reaches the page as a clean exit too: only a test
  // that printed Qt Test's totals has run to its end.
  let finished = false;
  await tab.exposeFunction('testOutput', (text, isError) => {
    if (text.startsWith('Totals: '))
      finished = true;
    (isError ? process.stderr : process.stdout).write(text + '\n');
  });
  await tab.exposeFunction('testEnded', (code) => end(code));
  // An error the page does not catch stops the test where it stands.
  tab.on('pageerror', (error) => {
    process.stderr.write(`page error: ${error.message}\n`);
    end(1);
  });
  await tab.goto(server.origin + '/');
  let timer;
  const timedOut = new Promise((resolveTimeout) => {
    timer = setTimeout(() => resolveTimeout('timeout'), limitSeconds * 1000);
  });
  const outcome = await Promise.race([ended, timedOut]);
  clearTimeout(timer);
  if (outcome === 'timeout') {
    process.stderr.write(`${basename(testScript)} did not end within ${limitSeconds} s\n`);
  } else if (Number(outcome) === 0 && !finished) {
    process.stderr.write(`${basename(testScript)} ended with status 0 before Qt Test's totals\n`);
  } else {
    status = Number(outcome);
  }
} finally {
  await browser.close();
  await server.close();
}
process.exit(status);

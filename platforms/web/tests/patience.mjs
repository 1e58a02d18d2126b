// SPDX-License-Identifier: GPL-3.0-or-later
// How long a browser test waits for what it expects: as long as the machine
// needs, up to the test's own limit (its CTest TIMEOUT, which CMake passes as
// ZEFIRA_TEST_TIMEOUT), less the time to say what it waited for and to close
// its browser: a step that a quiet machine shows at once may take a loaded
// one longer than any fixed wait chosen for it.
const kStart = Date.now();
const kLimit = Number(process.env.ZEFIRA_TEST_TIMEOUT ?? 300) * 1000;
const kToReport = 30000;

// The milliseconds a wait that begins now may last.
export const waitLimit = () => Math.max(1000, kStart + kLimit - kToReport - Date.now());
// When a loop that looks again and again gives up.
export const waitEnd = () => Date.now() + waitLimit();

// What the page told a screen reader last (the watch's window.heard), for a
// wait that failed; nothing where the page cannot say.
export async function toldLast(tab) {
  const told = await tab.evaluate(() => (Array.isArray(window.heard) ? window.heard.slice(-8) : null)).catch(() => null);
  return told ? `; told last: ${told.join(' | ') || 'nothing'}` : '';
}

// A tab's wait `look(fn, arg, ms)`, for `fn(arg)` to hold in the page, within
// the wait's limit, or `ms` where a test does something again when the page
// has not answered by then; missed, its error says what it waited for and
// what the page told last.
export const patientWait = (tab, look) => async (fn, arg = null, ms = Infinity) => {
  try {
    return await look(fn, arg, Math.min(ms, waitLimit()));
  } catch (error) {
    error.message = `waiting for ${String(fn).slice(0, 200)} (${JSON.stringify(arg)}): ${error.message}${await toldLast(tab)}`;
    throw error;
  }
};

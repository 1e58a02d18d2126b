// SPDX-License-Identifier: GPL-3.0-or-later
// One line for each engine, and for Orca, that cannot be driven on this
// machine, saying what is missing: their tests skip themselves.
import { engineProgram } from './browsers.mjs';
import { orcaMissing } from './orca.mjs';

for (const engine of ['chromium', 'firefox', 'webkit']) {
  const { missing } = engineProgram(engine);
  if (missing) console.log(`${engine} tests skipped: ${missing} is missing`);
}
if (orcaMissing()) console.log(`Orca test skipped: ${orcaMissing()}`);

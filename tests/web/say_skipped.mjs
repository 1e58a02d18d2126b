// SPDX-License-Identifier: GPL-3.0-or-later
// One line for each engine, and for Orca, that cannot be driven on this
// machine, saying what is missing: their tests skip themselves. An Orca
// running now is not said here: the Orca test waits for its turn with the
// other test commands' (orca_turn.sh), and says itself if one is still
// running then.
import { engineProgram } from './browsers.mjs';
import { orcaNotInstalled } from './orca.mjs';

for (const engine of ['chromium', 'firefox', 'webkit']) {
  const { missing } = engineProgram(engine);
  if (missing) console.log(`${engine} tests skipped: ${missing} is missing`);
}
const orca = orcaNotInstalled();
if (orca) console.log(`Orca test skipped: ${orca}`);

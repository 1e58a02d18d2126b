// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the Orca test (orca_test.mjs) can run here.
import { spawnSync } from 'node:child_process';
import { engineProgram, findOnPath } from './browsers.mjs';

// What this machine lacks to run Orca's test, or null.
export function orcaNotInstalled() {
  for (const program of ['orca', 'script', 'xdotool', 'localedef', 'gdbus']) if (!findOnPath(program)) return `${program} is not installed`;
  const firefox = engineProgram('firefox').missing;
  return firefox ? `${firefox} is not installed` : null;
}

// Why Orca cannot be run here now, or null.
export function orcaMissing() {
  const notInstalled = orcaNotInstalled();
  if (notInstalled) return notInstalled;
  // Orca refuses to start beside another of the same user, and replacing it
  // would silence a person's screen reader.
  if (spawnSync('pgrep', ['-u', String(process.getuid()), '-x', 'orca']).status === 0) {
    return 'another Orca of this user is running, and is left alone';
  }
  return null;
}


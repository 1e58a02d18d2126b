// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zefira {

class Panel;
class Parameters;
struct RunState;

// Ends a run: timer off, the nine scroll bars and "Iniciar Movimiento" on,
// "Detener Movimiento" off. The scene, the clock and the run state stay.
void stopRun(Panel& panel);
// A run in progress ends, by itself or by a button: stopRun, and Picture1 is
// described as the run left it.
void endRun(const RunState& s, const Parameters& p, Panel& panel);

} // namespace zefira

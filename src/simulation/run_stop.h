// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zefira {

struct PanelState;
struct RunState;

// Ends a run: timer off, the nine scroll bars and "Iniciar Movimiento" on,
// "Detener Movimiento" off. The scene, the clock and the run state stay.
void stopRun(PanelState& panel);
// A run in progress ends, by itself or by a button: stopRun, and Picture1 is
// described as the run left it.
void endRun(const RunState& s, PanelState& panel);

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zefira {

class Scene;
struct PanelState;
struct Parameters;
struct RunState;

// "Iniciar Movimiento": takes the parameters into the run state, arms
// Timer1, clears the strips, computes the range and, when it is not empty,
// erases the last run's carts, draws the ruler and locks the panel; with an
// empty range the timer goes off again and the window stays idle. Either way
// the clock goes back to 0. No cart is drawn in colour: the first tick does
// that.
void startRun(RunState& s, const Parameters& p, Scene& scene, PanelState& panel);

} // namespace zefira

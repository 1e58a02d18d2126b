// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zefira {

class Scene;
struct PanelState;
struct RunState;

// One tick of Timer1: stops the run once the clock has reached the final
// time; otherwise advances the clock by 0.025, shows it, moves every cart
// whose start time has come, records the carts and leaves the time marks.
void tick(RunState& s, Scene& scene, PanelState& panel);

} // namespace zefira

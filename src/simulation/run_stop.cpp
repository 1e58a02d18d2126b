// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/run_stop.h"

#include "simulation/panel_state.h"
#include "simulation/run_state.h"
#include "simulation/scene_description.h"

namespace zefira {

// Silences the timer and unlocks the panel; endRun does this first, then words the result from the
// unchanged run state.
void stopRun(PanelState& panel)
{
    panel.Timer1.Enabled = false;
    panel.locked = false;
}

void endRun(const RunState& s, PanelState& panel)
{
    stopRun(panel);
    panel.describe(finishedRunDescription(s));
}

} // namespace zefira

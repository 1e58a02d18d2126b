// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/run_stop.h"

#include "simulation/panel.h"
#include "simulation/scene_description.h"

namespace zefira {

void stopRun(Panel& panel)
{
    panel.setTimerEnabled(false);
    for (int n = 1; n <= 9; ++n)
        panel.setScrollBarEnabled(n, true);
    panel.setStartEnabled(true);
    panel.setStopEnabled(false);
}

void endRun(const RunState& s, const Parameters& p, Panel& panel)
{
    stopRun(panel);
    panel.setSceneDescription(finishedRunDescription(s, p));
}

} // namespace zefira

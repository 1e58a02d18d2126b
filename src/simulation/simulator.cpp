// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/simulator.h"

#include "simulation/run_start.h"
#include "simulation/run_stop.h"
#include "simulation/tick.h"

namespace zefira {

// Each step copies the panel's state, lets the run functions change the run and the panel in
// place, then compares the copy with the result to get the Change bits. A field set again to the
// value it already had therefore reports nothing.
unsigned Simulator::start(const Parameters& p, Scene& scene)
{
    const PanelState before = panel_;
    startRun(state_, p, scene, panel_);
    return changedSince(before);
}

unsigned Simulator::tick(Scene& scene)
{
    const PanelState before = panel_;
    // Qualified, since a plain tick here would find this member function.
    zefira::tick(state_, scene, panel_);
    return changedSince(before);
}

unsigned Simulator::stop()
{
    const PanelState before = panel_;
    if (running())
        endRun(state_, panel_);
    else
        stopRun(panel_);
    return changedSince(before);
}

unsigned Simulator::changedSince(const PanelState& before) const
{
    unsigned changed = 0;
    if (before.Timer1.Enabled != panel_.Timer1.Enabled || before.Timer1.Interval != panel_.Timer1.Interval
        || before.locked != panel_.locked)
        changed |= Running;
    if (before.clockText != panel_.clockText)
        changed |= Clock;
    if (before.descriptionsTold != panel_.descriptionsTold)
        changed |= Description;
    return changed;
}

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zefira {

struct RunState;

// Picture1 in words, for a screen reader, in the user's regional settings.

// Before the first run.
QString noRunDescription();
// While a run is in progress: the ruler only, so that nothing changes on a
// tick.
QString runningDescription(const RunState& s);
// After a start whose range is empty: no run began.
QString emptyRangeDescription();
// After a run ended by itself or was stopped: the ruler's first and last
// labels, then each cart that stands on the surface, with its position at
// the last tick and the way it faces, and where and when it turned; then,
// when both stand there, where and when they first met.
QString finishedRunDescription(const RunState& s);

} // namespace zefira

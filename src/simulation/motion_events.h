// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/kinematics.h"

#include <optional>

namespace zefira {

struct Parameters;

// What happened in the part of a run that was animated, from the law of
// motion: from each cart's start time up to the clock of the run's last tick.

// A cart turned when its velocity passed through 0 and changed sign: it came
// to rest and started back. One that starts at rest only sets off.
struct Turn {
    double time;     // t0 - v/a, on the clock
    double position; // x0 - v^2 / (2a), the reversal position of the range
};
// The turn of a cart that has started by lastClock and whose velocity at
// lastClock, as the tick worked it out, is 0 or of the other sign than at its
// start.
std::optional<Turn> turnBy(const Parameters& p, const Cart& cart, double lastClock);

// The first clock, with both carts started and not after lastClock, at which
// they stood at the same position. `together` when their motions are the
// same from then on: they stay together.
struct Meeting {
    double time;
    double position;
    bool together;
};
std::optional<Meeting> firstMeetingBy(const Parameters& p, double lastClock);

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/parameters.h"
#include "simulation/run_state.h"

namespace zefira {

// The scroll bars that hold one cart's parameters, and its row on the surface.
struct Cart {
    int initialPositionBar; // x0, used as it stands
    int velocityBar;        // v, in tenths
    int startTimeBar;       // t0, in tenths
    int accelerationBar;    // a, in tenths
    double rowFraction;     // PosicionY as a fraction of H
};

inline constexpr Cart kCart1{1, 3, 5, 8, 0.35};
inline constexpr Cart kCart2{2, 4, 6, 9, 0.9};
inline constexpr int kFinalTimeBar = 7;

double startTime(const Parameters& p, const Cart& cart);
double finalTime(const Parameters& p);

// x(t) = x0 + v (t - t0) + (a/2) (t - t0)^2, for any clock value t.
double position(const Parameters& p, const Cart& cart, double t);
// v(t) = v + a (t - t0).
double velocity(const Parameters& p, const Cart& cart, double t);

// The position at the final time, with T from the whole-number difference
// of the final and start times (negative when the cart starts after it).
double finalPosition(const Parameters& p, const Cart& cart);
// Whether the velocity passes through 0 between t0 and the final time,
// both ends included.
bool reversesWithinRun(const Parameters& p, const Cart& cart);
// x0 - v^2 / (2a); meaningful only when the cart reverses within the run.
double reversalPosition(const Parameters& p, const Cart& cart);

// Fills PosicionInicial1 ... Minimo from the scroll bars.
void computeRange(RunState& s, const Parameters& p);

// X on the surface of position x: Minimo maps to 0.1 W, Maximo to 0.9 W,
// without clamping. Needs Maximo != Minimo.
double screenX(const RunState& s, float W, double x);
// X(x(t)) of a cart: the place where the tick draws, erases and marks it.
double cartScreenX(const RunState& s, const Parameters& p, const Cart& cart, float W, double t);
// The value of ruler label i = 0 ... 5: Minimo at the left end, Maximo at
// the right.
double rulerValue(const RunState& s, int i);
// PosicionY of the cart's row; the figure stands on it.
double rowY(const Cart& cart, float H);

} // namespace zefira

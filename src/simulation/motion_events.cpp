// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/motion_events.h"

#include "simulation/parameters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace zefira {

std::optional<Turn> turnBy(const Parameters& p, const Cart& cart, double lastClock)
{
    if (lastClock < startTime(p, cart))
        return std::nullopt;
    const int sv = p.HScroll(cart.velocityBar);
    const int sa = p.HScroll(cart.accelerationBar);
    const double u = velocity(p, cart, lastClock);
    if (!((sv > 0 && u <= 0) || (sv < 0 && u >= 0)))
        return std::nullopt;
    // -v/a as the reversal test forms it, a quotient of the whole values.
    return Turn{startTime(p, cart) + static_cast<double>(-sv) / sa, reversalPosition(p, cart)};
}

namespace {

// 2000 x(t) of a cart as a polynomial in T = 10 t, the clock in tenths, with
// whole coefficients: 2000 x0 + 20 sv (T - st) + sa (T - st)^2.
struct Tenths {
    std::int64_t squared;
    std::int64_t linear;
    std::int64_t constant;
};

Tenths scaledPosition(const Parameters& p, const Cart& cart)
{
    const std::int64_t x0 = p.HScroll(cart.initialPositionBar);
    const std::int64_t sv = p.HScroll(cart.velocityBar);
    const std::int64_t sa = p.HScroll(cart.accelerationBar);
    const std::int64_t st = p.HScroll(cart.startTimeBar);
    return {sa, 20 * sv - 2 * sa * st, 2000 * x0 - 20 * sv * st + sa * st * st};
}

} // namespace

std::optional<Meeting> firstMeetingBy(const Parameters& p, double lastClock)
{
    // Cart 1's position less cart 2's, as a polynomial in the clock's tenths:
    // exact, so that carts that start together or move alike are told
    // without rounding.
    const Tenths one = scaledPosition(p, kCart1);
    const Tenths two = scaledPosition(p, kCart2);
    const std::int64_t a = one.squared - two.squared;
    const std::int64_t b = one.linear - two.linear;
    const std::int64_t c = one.constant - two.constant;
    // Both carts stand on the track from the later start time.
    const std::int64_t from = std::max(p.HScroll(kCart1.startTimeBar), p.HScroll(kCart2.startTimeBar));
    const auto meetingAt = [&](double tenths, bool together) -> std::optional<Meeting> {
        const double t = tenths / 10.0;
        if (t > lastClock)
            return std::nullopt;
        return Meeting{t, position(p, kCart1, t), together};
    };

    if (a == 0 && b == 0)
        return c == 0 ? meetingAt(double(from), true) : std::nullopt;
    if ((a * from + b) * from + c == 0)
        return meetingAt(double(from), false);

    // The roots after the later start time, the earlier first.
    double roots[2];
    int count = 0;
    if (a == 0) {
        roots[count++] = -double(c) / double(b);
    } else {
        const std::int64_t discriminant = b * b - 4 * a * c;
        if (discriminant < 0)
            return std::nullopt;
        // The form that loses no digits to cancellation.
        const double q = -0.5 * (double(b) + std::copysign(std::sqrt(double(discriminant)), double(b)));
        roots[count++] = q / double(a);
        if (q != 0)
            roots[count++] = double(c) / q;
    }
    if (count == 2 && roots[1] < roots[0])
        std::swap(roots[0], roots[1]);
    for (int i = 0; i < count; ++i)
        if (roots[i] > double(from))
            return meetingAt(roots[i], false);
    return std::nullopt;
}

} // namespace zefira

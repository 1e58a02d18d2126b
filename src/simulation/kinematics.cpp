// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/kinematics.h"

// Every scaled parameter is its whole scroll value divided by 10 (a/2 by 20);
// sums, differences and products of scroll values are taken on the whole
// numbers first. The tick and the start of a run share these functions, so an
// erase repeats its draw's arithmetic to the bit.

namespace zefira {

namespace {

// T of the final-time position and the reversal test, in tenths.
int runTenths(const Parameters& p, const Cart& cart)
{
    return p.HScroll(kFinalTimeBar) - p.HScroll(cart.startTimeBar);
}

} // namespace

double startTime(const Parameters& p, const Cart& cart)
{
    return p.HScroll(cart.startTimeBar) / 10.0;
}

double finalTime(const Parameters& p)
{
    return p.HScroll(kFinalTimeBar) / 10.0;
}

double position(const Parameters& p, const Cart& cart, double t)
{
    const double d = t - startTime(p, cart);
    const double x0 = p.HScroll(cart.initialPositionBar);
    const double v = p.HScroll(cart.velocityBar) / 10.0;
    const double halfA = p.HScroll(cart.accelerationBar) / 20.0;
    return (x0 + v * d) + (halfA * d) * d;
}

double velocity(const Parameters& p, const Cart& cart, double t)
{
    const double a = p.HScroll(cart.accelerationBar) / 10.0;
    const double v = p.HScroll(cart.velocityBar) / 10.0;
    return ((t - startTime(p, cart)) * a) + v;
}

double finalPosition(const Parameters& p, const Cart& cart)
{
    const int tenths = runTenths(p, cart);
    const double T = tenths / 10.0;
    const double halfT = tenths / 20.0;
    const double x0 = p.HScroll(cart.initialPositionBar);
    const double v = p.HScroll(cart.velocityBar) / 10.0;
    const double a = p.HScroll(cart.accelerationBar) / 10.0;
    return (T * a) * halfT + (T * v + x0);
}

bool reversesWithinRun(const Parameters& p, const Cart& cart)
{
    const int sv = p.HScroll(cart.velocityBar);
    const int sa = p.HScroll(cart.accelerationBar);
    if (sa == 0)
        return false;
    // Both sides are quotients of whole numbers, so a reversal exactly at the
    // final time compares equal and counts.
    const double T = runTenths(p, cart) / 10.0;
    return static_cast<double>(sv) / sa <= 0 && static_cast<double>(-sv) / sa <= T;
}

double reversalPosition(const Parameters& p, const Cart& cart)
{
    const int sv = p.HScroll(cart.velocityBar);
    const int sa = p.HScroll(cart.accelerationBar);
    const double x0 = p.HScroll(cart.initialPositionBar);
    return x0 - static_cast<double>(sv * sv) / static_cast<double>(20 * sa);
}

namespace {

struct CartRange {
    double& inicial;
    double& final;
    double& retorno;
    double& maximo;
    double& minimo;
};

void endPoints(CartRange r, const Parameters& p, const Cart& cart, bool reverses)
{
    r.inicial = p.HScroll(cart.initialPositionBar);
    r.final = finalPosition(p, cart);
    if (reverses)
        r.retorno = reversalPosition(p, cart);
}

// A reversal position left in the run state by an earlier run does not count.
void widen(CartRange r, bool reverses)
{
    if (r.inicial > r.final) {
        r.maximo = r.inicial;
        r.minimo = r.final;
    } else {
        r.maximo = r.final;
        r.minimo = r.inicial;
    }
    if (reverses) {
        if (r.retorno > r.maximo)
            r.maximo = r.retorno;
        if (r.retorno < r.minimo)
            r.minimo = r.retorno;
    }
}

} // namespace

void computeRange(RunState& s, const Parameters& p)
{
    const CartRange cart1{s.PosicionInicial1, s.PosicionFinal1, s.PosicionRetorno1, s.Maximo1, s.Minimo1};
    const CartRange cart2{s.PosicionInicial2, s.PosicionFinal2, s.PosicionRetorno2, s.Maximo2, s.Minimo2};
    const bool reverses1 = reversesWithinRun(p, kCart1);
    const bool reverses2 = reversesWithinRun(p, kCart2);

    endPoints(cart1, p, kCart1, reverses1);
    endPoints(cart2, p, kCart2, reverses2);
    widen(cart1, reverses1);
    widen(cart2, reverses2);

    s.Maximo = s.Maximo1 > s.Maximo2 ? s.Maximo1 : s.Maximo2;
    s.Minimo = s.Minimo1 > s.Minimo2 ? s.Minimo2 : s.Minimo1;
}

double screenX(const RunState& s, float W, double x)
{
    const double w = W;
    const double span = s.Maximo - s.Minimo;
    return (x * (0.8 * w)) / span + ((0.1 * w) * s.Maximo - (0.9 * w) * s.Minimo) / span;
}

double cartScreenX(const RunState& s, const Parameters& p, const Cart& cart, float W, double t)
{
    return screenX(s, W, position(p, cart, t));
}

double rulerValue(const RunState& s, int i)
{
    return ((s.Maximo - s.Minimo) * i) / 5 + s.Minimo;
}

double rowY(const Cart& cart, float H)
{
    return cart.rowFraction * static_cast<double>(H);
}

} // namespace zefira

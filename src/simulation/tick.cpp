// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/tick.h"

#include "simulation/facing.h"
#include "simulation/kinematics.h"
#include "simulation/number_text.h"
#include "simulation/panel_state.h"
#include "simulation/run_state.h"
#include "simulation/run_stop.h"
#include "simulation/scene.h"

#include <cmath>

namespace zefira {

namespace {

constexpr double kClockStep = 0.025;
constexpr float kMarkRadius = 30;
constexpr double kRestBand = 0.05;

// What the tick does differently for the two carts.
struct CartTrack {
    const Cart& cart;
    Rgb colour;
    double markYFraction;
    double stripTopFraction;
    double stripBottomFraction;
    double RunState::*storedX;
    double RunState::*storedVelocity;
};

const CartTrack kTracks[] = {
    {kCart1, kCart1Colour, 0.05, 0.03, 0.13, &RunState::XCarro1, &RunState::VelocidadCarro1},
    {kCart2, kCart2Colour, 0.93, 0.9, 0.98, &RunState::XCarro2, &RunState::VelocidadCarro2},
};

// Where a cart is at the new clock. Worked out once per tick: the draw, the
// stored X and the time mark all use the same numbers.
struct Place {
    bool started;    // T >= t0
    double x;        // X(x(T))
    double velocity; // ((T - t0) * a) + v
};

Place placeAt(const RunState& s, const Scene& scene, const CartTrack& track)
{
    const Parameters& p = s.parameters;
    const double T = s.Tiempo;
    return {T >= startTime(p, track.cart), cartScreenX(s, p, track.cart, scene.Width(), T), velocity(p, track.cart, T)};
}

void moveCart(Scene& scene, const RunState& s, const CartTrack& track, const Place& place)
{
    if (!place.started)
        return;
    const double y = rowY(track.cart, scene.Height());
    // The erase and the new figure are shown again together.
    const SceneGroup move(scene);

    // Both facings go, whichever one the previous tick drew; the erase
    // repeats the previous tick's arithmetic at its clock.
    const double previousX = cartScreenX(s, s.parameters, track.cart, scene.Width(), s.TiempoAnterior);
    scene.Carro_Derecho(previousX, y, kBackground);
    scene.Carro_Izquierdo(previousX, y, kBackground);

    drawFacing(scene, place.x, y, place.velocity, track.colour);
}

// On the clock's grid of 0.025 this holds on every fourth tick, close to
// 0.1, 0.2, 0.3 ...; nearbyint rounds halves to even.
bool isMarkTime(double T)
{
    return static_cast<long>(std::nearbyint(100 * T)) % 10 == 0;
}

void markCart(Scene& scene, double T, const CartTrack& track, const Place& place)
{
    if (place.started && isMarkTime(T)) {
        const double y = track.markYFraction * static_cast<double>(scene.Height());
        scene.circle(float(place.x), float(y), kMarkRadius, track.colour);
    }
}

// A cart nearly at rest wipes its strip, so the marks of the way back after a
// turn begin on a clean strip.
void clearStripAtRest(Scene& scene, const RunState& s, const CartTrack& track)
{
    const double v = s.*track.storedVelocity;
    if (-kRestBand <= v && v <= kRestBand) {
        const double W = scene.Width();
        const double H = scene.Height();
        scene.box(float(0.05 * W), float(track.stripTopFraction * H), float(0.95 * W),
                  float(track.stripBottomFraction * H), kBackground);
    }
}

} // namespace

void tick(RunState& s, Scene& scene, PanelState& panel)
{
    if (!(s.Tiempo < finalTime(s.parameters))) {
        endRun(s, panel);
        return;
    }

    // A running sum: the final-time test depends on its rounding.
    s.Tiempo = s.Tiempo + kClockStep;
    panel.clockText = twoDecimalText(s.Tiempo);

    const Place places[] = {placeAt(s, scene, kTracks[0]), placeAt(s, scene, kTracks[1])};

    for (int i = 0; i < 2; ++i)
        moveCart(scene, s, kTracks[i], places[i]);

    // Both carts, started or not.
    s.TiempoAnterior = s.Tiempo;
    for (int i = 0; i < 2; ++i) {
        s.*kTracks[i].storedX = places[i].x;
        s.*kTracks[i].storedVelocity = places[i].velocity;
    }

    for (int i = 0; i < 2; ++i)
        markCart(scene, s.Tiempo, kTracks[i], places[i]);
    for (const CartTrack& track : kTracks)
        clearStripAtRest(scene, s, track);
}

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/run_start.h"

#include "simulation/facing.h"
#include "simulation/kinematics.h"
#include "simulation/number_text.h"
#include "simulation/panel_state.h"
#include "simulation/run_state.h"
#include "simulation/scene.h"
#include "simulation/scene_description.h"

namespace zefira {

namespace {

void eraseLastCart(Scene& scene, double x, double velocity, const Cart& cart)
{
    drawFacing(scene, x, rowY(cart, scene.Height()), velocity, kBackground);
}

void drawRuler(Scene& scene, const RunState& s)
{
    const auto W = [&] { return static_cast<double>(scene.Width()); };
    const auto H = [&] { return static_cast<double>(scene.Height()); };
    // The track, its ticks and labels are shown as one part of the surface.
    const SceneGroup ruler(scene);
    scene.line(float(0.1 * W()), float(0.5 * H()), float(0.9 * W()), float(0.5 * H()));
    for (int i = 0; i <= 5; ++i) {
        const double x = ((0.8 * i) / 5) * W() + 0.1 * W();
        scene.line(float(x), float(0.4 * H()), float(x), float(0.5 * H()));
        // A zero-length line puts the current point at the label's top-left.
        const float labelX = float(x - 0.02 * W());
        const float labelY = float(0.55 * H());
        scene.line(labelX, labelY, labelX, labelY);
        scene.print(oneDecimalText(rulerValue(s, i)));
    }
}

} // namespace

void startRun(RunState& s, const Parameters& p, Scene& scene, PanelState& panel)
{
    s.parameters = p;
    const auto W = [&] { return static_cast<double>(scene.Width()); };
    const auto H = [&] { return static_cast<double>(scene.Height()); };

    panel.Timer1 = {true, 100};

    // Cart 1's band is cleared down to 0.15 H, below the tick's 0.13 H.
    scene.box(float(0.05 * W()), float(0.03 * H()), float(0.95 * W()), float(0.15 * H()), kBackground);
    scene.box(float(0.05 * W()), float(0.9 * H()), float(0.95 * W()), float(0.98 * H()), kBackground);

    computeRange(s, s.parameters);

    // The label strip is cleared to the surface's right edge: the last label
    // starts at 0.88 W, and a long one reaches past 0.95 W.
    scene.box(float(0.05 * W()), float(0.5 * H()), float(W()), float(0.65 * H()), kBackground);

    if (s.Maximo != s.Minimo) {
        eraseLastCart(scene, s.XCarro1, s.VelocidadCarro1, kCart1);
        eraseLastCart(scene, s.XCarro2, s.VelocidadCarro2, kCart2);
        drawRuler(scene, s);
        panel.locked = true;
        panel.describe(runningDescription(s));
    } else {
        panel.Timer1.Enabled = false;
        panel.describe(emptyRangeDescription());
    }

    s.Tiempo = 0;
    s.TiempoAnterior = 0;
}

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/panel_state.h"
#include "simulation/run_state.h"

namespace zefira {

class Scene;

// The one owner of the simulator window's run: it starts, ticks and stops
// it, keeps Timer1's settings and what the panel shows, and says which of
// them each step changed. The window shows them and feeds Timer1's ticks
// back; the run never calls the window.
class Simulator {
public:
    enum Change : unsigned {
        Running = 1 << 0,     // Timer1's settings, the panel locked or not
        Clock = 1 << 1,       // Text8
        Description = 1 << 2, // Picture1's description, told again
    };

    // "Iniciar Movimiento" with the panel's values.
    [[nodiscard]] unsigned start(const Parameters& p, Scene& scene);
    // One tick of Timer1.
    [[nodiscard]] unsigned tick(Scene& scene);
    // "Detener Movimiento", and "Regresar": a run in progress ends and is
    // described; idle, only the settings are set again.
    [[nodiscard]] unsigned stop();

    bool running() const { return panel_.Timer1.fires(); }
    const PanelState& panel() const { return panel_; }
    const RunState& state() const { return state_; }

private:
    unsigned changedSince(const PanelState& before) const;

    RunState state_;
    PanelState panel_;
};

} // namespace zefira

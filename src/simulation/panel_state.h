// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/scene_description.h"

#include <QString>

namespace zefira {

// Timer1's settings: it fires only while it is enabled with an interval above
// 0. The window starts with it enabled at interval 0, so it stays silent
// until a run sets 100 ms.
struct TimerSettings {
    bool Enabled = true;
    int Interval = 0;

    constexpr bool fires() const { return Enabled && Interval > 0; }
};

// What a run shows on the simulator window besides Picture1. The run writes
// it; the window shows it.
struct PanelState {
    TimerSettings Timer1;
    // The nine scroll bars and "Iniciar Movimiento" off, "Detener
    // Movimiento" on.
    bool locked = false;
    // Text8.
    QString clockText = QStringLiteral("0");
    // What Picture1 shows, in words, for a screen reader. Told when a run
    // begins or ends, never on a tick; each telling is counted, since the
    // same words told again are said again.
    QString sceneDescription = noRunDescription();
    int descriptionsTold = 0;

    void describe(const QString& text)
    {
        sceneDescription = text;
        ++descriptionsTold;
    }
};

} // namespace zefira

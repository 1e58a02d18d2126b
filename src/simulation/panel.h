// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace zefira {

// The inputs of the simulator window that a run locks and unlocks, its clock
// box and Timer1.
class Panel {
public:
    virtual ~Panel() = default;
    virtual void setTimerEnabled(bool enabled) = 0;
    virtual void setTimerInterval(int milliseconds) = 0;
    // n = 1 ... 9, as in HScroll1 ... HScroll9.
    virtual void setScrollBarEnabled(int n, bool enabled) = 0;
    // Command1, "Iniciar Movimiento".
    virtual void setStartEnabled(bool enabled) = 0;
    // Command3, "Detener Movimiento".
    virtual void setStopEnabled(bool enabled) = 0;
    // Text8.
    virtual void setClockText(const QString& text) = 0;
    // What Picture1 shows, in words, for a screen reader. Told when a run
    // begins or ends, never on a tick.
    virtual void setSceneDescription(const QString& text) = 0;
};

} // namespace zefira

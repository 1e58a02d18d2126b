// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/panel_state.h"

#include <QObject>
#include <QTimer>

namespace zefira {

// Timer1: the QTimer behind a run's TimerSettings, running while they fire.
class IntervalTimer : public QObject {
    Q_OBJECT
public:
    explicit IntervalTimer(QObject* parent = nullptr);

    void set(TimerSettings settings);
    void setEnabled(bool enabled) { set({enabled, settings_.Interval}); }
    bool isEnabled() const { return settings_.Enabled; }
    int interval() const { return settings_.Interval; }
    bool isRunning() const { return timer_.isActive(); }

signals:
    void timeout();

private:
    QTimer timer_;
    TimerSettings settings_;
};

} // namespace zefira

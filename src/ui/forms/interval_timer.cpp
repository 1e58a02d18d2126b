// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms/interval_timer.h"

namespace zefira {

// Drives one precise QTimer from a TimerSettings: set stops it when they do not fire, and leaves a
// running timer alone if its interval is unchanged, so the current wait does not start over.
IntervalTimer::IntervalTimer(QObject* parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &IntervalTimer::timeout);
}

void IntervalTimer::set(TimerSettings settings)
{
    settings_ = settings;
    if (!settings_.fires())
        timer_.stop();
    else if (!timer_.isActive() || timer_.interval() != settings_.Interval)
        timer_.start(settings_.Interval);
}

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms/interval_timer.h"

namespace zefira {

IntervalTimer::IntervalTimer(QObject* parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &IntervalTimer::timeout);
}

void IntervalTimer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    apply();
}

void IntervalTimer::setInterval(int milliseconds)
{
    interval_ = milliseconds;
    apply();
}

void IntervalTimer::apply()
{
    if (!enabled_ || interval_ <= 0)
        timer_.stop();
    else if (!timer_.isActive() || timer_.interval() != interval_)
        timer_.start(interval_);
}

} // namespace zefira

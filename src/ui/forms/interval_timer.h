// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

namespace zefira {

// Timer1: it has an Enabled flag and an Interval, and fires only while it is
// enabled with an interval above 0. The window starts with it enabled at
// interval 0, so it stays silent until a run sets 100 ms.
class IntervalTimer : public QObject {
    Q_OBJECT
public:
    explicit IntervalTimer(QObject* parent = nullptr);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setInterval(int milliseconds);
    int interval() const { return interval_; }
    bool isRunning() const { return timer_.isActive(); }

signals:
    void timeout();

private:
    void apply();

    QTimer timer_;
    bool enabled_ = true;
    int interval_ = 0;
};

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QMouseEvent;
class QWidget;

namespace zefira {

// A finger is wider than the scroll bars' arrows: a tap that lands beside
// every control, within `radius` logical pixels of one and nearer to it than
// to any other, goes to that control, at the point of it nearest to the tap,
// as a mouse click there would. The drawing keeps the windows' layout; only
// what a finger can hit grows. Mouse clicks are left as they are.
class TouchTargets : public QObject {
    Q_OBJECT
public:
    static constexpr qreal kDefaultRadius = 12;

    explicit TouchTargets(QObject* parent = nullptr) : QObject(parent) {}

    // Installed once on the application.
    static TouchTargets& install();

    void setRadius(qreal logicalPixels) { radius_ = logicalPixels; }
    qreal radius() const { return radius_; }

    // The control of `window` that a tap at `point` (window coordinates)
    // goes to, and where on it; none when the tap is on a control already or
    // no control is near enough.
    struct Target {
        QWidget* control = nullptr;
        QPoint point;
    };
    Target targetFor(const QWidget& window, QPoint point) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forward(QMouseEvent& event, QWidget& to, QPoint windowPoint);

    qreal radius_ = kDefaultRadius;
    QPointer<QWidget> redirected_;
    QPoint shift_;
    bool forwarding_ = false;
};

} // namespace zefira

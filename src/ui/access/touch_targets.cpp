// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/touch_targets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>
#include <cmath>

namespace zefira {

namespace {

// What a tap can work: the buttons, the scroll bars, the text boxes and the
// drawing surface, as long as they are shown and enabled.
bool isControl(const QWidget& w)
{
    return w.isVisible() && w.isEnabled() && (w.focusPolicy() & Qt::ClickFocus) && !w.isWindow();
}

// The control that `w` is, or lies inside of.
bool onControl(const QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (isControl(*w))
            return true;
    return false;
}

bool fromTouch(const QMouseEvent& e)
{
    // Either sign is enough: an event synthesized from another one, or one whose device is a touch
    // screen.
    return e.source() != Qt::MouseEventNotSynthesized
           || (e.pointingDevice() && e.pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen);
}

double distance(const QRect& r, QPoint p)
{
    // Zero on an axis where the point lies within the rectangle. right() is the last pixel inside:
    // for x from 10 to 19, a point at 22 gives dx 3, and with dy 4 the distance is 5.
    const double dx = std::max({r.left() - p.x(), 0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

} // namespace

TouchTargets& TouchTargets::install()
{
    // The initializer runs on the first call only, so the filter is installed once. The
    // application must exist by then, as it becomes the parent.
    static TouchTargets* targets = [] {
        auto* t = new TouchTargets(qApp);
        qApp->installEventFilter(t);
        return t;
    }();
    return *targets;
}

TouchTargets::Target TouchTargets::targetFor(const QWidget& window, QPoint point) const
{
    if (onControl(window.childAt(point)))
        return {};
    Target nearest;
    // The comparison below is strict, so a control at exactly the radius is out of reach.
    double best = radius_;
    bool tied = false;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // A control inside another control is left to the outer one, so the two never compete.
        if (!isControl(*w) || w->window() != &window || onControl(w->parentWidget()))
            continue;
        const QRect r(w->mapTo(&window, QPoint()), w->size());
        const double d = distance(r, point);
        if (d < best) {
            best = d;
            tied = false;
            nearest
                = {w, QPoint(std::clamp(point.x(), r.left(), r.right()), std::clamp(point.y(), r.top(), r.bottom()))};
        } else if (d == best && nearest.control) {
            // Holds only until something nearer turns up: distances 5, 5 and 3 end with the third
            // control and no tie.
            tied = true;
        }
    }
    // A tap halfway between two controls is for neither.
    return tied ? Target{} : nearest;
}

void TouchTargets::forward(QMouseEvent& event, QWidget& to, QPoint windowPoint)
{
    const QPoint local = to.mapFrom(to.window(), windowPoint);
    const QPointF global(to.window()->mapToGlobal(windowPoint));
    QMouseEvent moved(event.type(), QPointF(local), QPointF(windowPoint), global, event.button(), event.buttons(),
                      event.modifiers(), event.pointingDevice());
    // sendEvent passes through this same application filter before it returns; the flag lets the
    // copy reach its control instead of being redirected again.
    forwarding_ = true;
    // A click gives the focus only when it comes from the window system.
    if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick)
        to.setFocus(Qt::MouseFocusReason);
    QApplication::sendEvent(&to, &moved);
    forwarding_ = false;
}

bool TouchTargets::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (forwarding_ || !watched->isWidgetType()
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
            && type != QEvent::MouseButtonRelease))
        return false;
    auto& mouse = *static_cast<QMouseEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    if (!fromTouch(mouse) || !widget->window())
        return false;
    QWidget& window = *widget->window();
    const QPoint at = widget->mapTo(&window, mouse.position().toPoint());

    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // A new press forgets the previous target, so moves after a press that is not redirected
        // stay with their own widget.
        redirected_ = nullptr;
        const Target target = targetFor(window, at);
        if (!target.control)
            return false;
        redirected_ = target.control;
        // Keeps the finger's travel intact. A press at (50, 20) sent to (50, 27) gives a shift of
        // (0, 7), so a release at (52, 21) arrives at (52, 28).
        shift_ = target.point - at;
        forward(mouse, *target.control, target.point);
        return true;
    }
    // The pointer turns null if the control is destroyed between press and release.
    if (!redirected_ || redirected_->window() != &window)
        return false;
    // The finger's moves and its lifting go where its press went.
    QPointer<QWidget> to = redirected_;
    // Cleared before forwarding, so whatever the release sets off finds no redirection in
    // progress; the local copy still names the control.
    if (type == QEvent::MouseButtonRelease)
        redirected_ = nullptr;
    forward(mouse, *to, at + shift_);
    return true;
}

} // namespace zefira

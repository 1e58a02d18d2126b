// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page/page.h"

#include "ui/access/focus_edges.h"
#include "ui/access/page_contract.h"
#include "ui/access/touch_targets.h"
#include "ui/forms/program_window.h"
#include "ui/page/live_region.h"
#include "ui/page/page_mirror.h"

#include <QAccessible>
#include <QApplication>
#include <QPixmapCache>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <emscripten/bind.h>
#include <private/qguiapplication_p.h>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

namespace zefira {

namespace {

// A tap reaches as far on the screen at every factor.
void reachFor(qreal factor)
{
    TouchTargets::install().setRadius(TouchTargets::kDefaultRadius / factor);
}

void setScale(double factor)
{
    if (!(factor > 0.05 && factor < 20))
        return;
    // The page's new size first: Qt has queued it, in logical pixels of the
    // old factor.
    QWindowSystemInterface::flushWindowSystemEvents();
    // Qt warns that a factor is meant to be set before any window exists;
    // its windows follow it all the same once they are placed again.
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QHighDpiScaling::setGlobalFactor(factor);
    qInstallMessageHandler(previous);
    reachFor(factor);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->windowHandle())
            continue;
        // The native window takes the logical size at the new factor.
        const QSize size = window->size();
        window->windowHandle()->setGeometry(QRect(window->windowHandle()->position(), size));
        centreOnScreen(*window);
    }
    // Everything is drawn again, once the windows' backing stores have
    // followed: at a new factor, and at the same one too, since Qt clears
    // the canvas whenever it sets the canvas's size again.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                centreOnScreen(*window);
            window->update();
            for (QWidget* child : window->findChildren<QWidget*>())
                child->update();
        }
    });
}

// Qt hands a key to the focused window at once, but activates a window it
// shows through its event queue: just after "Continuar", a key would go to
// the hidden title window, whose last control would let a Tab out. The
// queue goes first.
void catchUpWithWindows()
{
    QWindowSystemInterface::flushWindowSystemEvents();
}

QWidget* shownWindow()
{
    catchUpWithWindows();
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return w;
    return nullptr;
}

bool shownFocusAtEdge(bool forward)
{
    QWidget* window = shownWindow();
    return !window || focusAtEdge(*window, forward);
}

void shownFocusEdge(bool last)
{
    QWidget* window = shownWindow();
    if (!window)
        return;
    QWidget* before = window->focusWidget();
    focusEdge(*window, last);
    // Back in on the control that had the focus: a screen reader is told
    // where the keys are again.
    if (window->focusWidget() == before && before) {
        QAccessibleEvent focus(before, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void toPage(QAccessibleEvent* event)
{
    mirrorInPage(event);
    sayInLiveRegion(event);
}

// Qt hands on the program's accessibility events only while the platform's
// accessibility is active, and in the browser nothing makes it so: the page
// does, once the title window is on the screen. Building the mirror before
// would hold back the first picture; it gets the shown window now, as a
// window shown gives it.
void followAccessibility()
{
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform || platform->isActive())
        return;
    platform->setActive(true);
    if (QWidget* window = shownWindow()) {
        QAccessibleEvent shown(window, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

} // namespace

void followPage()
{
    // Qt's style keeps the small pictures it draws (a scroll bar's arrows,
    // a button's bevel) by the widget's state and size, not by the device's
    // ratio, which the page changes as it fits the windows. Below ratio 1
    // the simulator now and then showed its scroll bars without their
    // arrows until each was drawn again; with nothing kept, never. Each is
    // drawn anew instead.
    QPixmapCache::setCacheLimit(0);
    reachFor(QHighDpiScaling::factor(QGuiApplication::primaryScreen()));
    QAccessible::installUpdateHandler(toPage);
}

} // namespace zefira

EMSCRIPTEN_BINDINGS(zefira_page)
{
    emscripten::function(zefira::page::kSetScale, &zefira::setScale);
    emscripten::function(zefira::page::kBeforeKey, &zefira::catchUpWithWindows);
    emscripten::function(zefira::page::kFocusAtEdge, &zefira::shownFocusAtEdge);
    emscripten::function(zefira::page::kFocusEdge, &zefira::shownFocusEdge);
    emscripten::function(zefira::page::kFollowAccessibility, &zefira::followAccessibility);
}

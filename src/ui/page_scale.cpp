// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page_scale.h"

#include "ui/program_window.h"
#include "ui/touch_targets.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <emscripten/bind.h>
#include <private/qhighdpiscaling_p.h>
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

} // namespace

void followPageScale()
{
    reachFor(QHighDpiScaling::factor(QGuiApplication::primaryScreen()));
}

} // namespace zefira

EMSCRIPTEN_BINDINGS(zefira_page_scale)
{
    emscripten::function("zefiraSetScale", &zefira::setScale);
}

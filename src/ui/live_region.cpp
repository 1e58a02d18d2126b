// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live_region.h"

#include "ui/announcements.h"

#include <QAccessible>
#include <emscripten/val.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace zefira {

namespace {

void toLiveRegion(QAccessibleEvent* event)
{
    const QString words = announcement(event);
    if (words.isEmpty())
        return;
    using emscripten::val;
    val region = val::global("document").call<val>("getElementById", val("anuncios"));
    if (region.isNull() || region.isUndefined())
        return;
    region.set("textContent", val(words.toStdString()));
}

} // namespace

void announceInLiveRegion()
{
    QAccessible::installUpdateHandler(toLiveRegion);
    // Qt hands on the program's events only while the platform's
    // accessibility is active, and in the browser nothing makes it so.
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(true);
}

} // namespace zefira

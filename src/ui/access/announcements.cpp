// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/announcements.h"

#include <QAccessible>

namespace zefira {

QString announcement(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::DescriptionChanged)
        return {};
    QAccessibleInterface* control = event->accessibleInterface();
    // Set while the window is still hidden, a description is nobody's news.
    if (!control || !control->isValid() || control->role() != QAccessible::Graphic || control->state().invisible)
        return {};
    return control->text(QAccessible::Description);
}

namespace {

void (*teller)(QAccessibleEvent*, const QString&) = nullptr;

void toPlatformAndTeller(QAccessibleEvent* event)
{
    // Qt hands an event to the platform only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(toPlatformAndTeller);
    const QString words = announcement(event);
    if (!words.isEmpty())
        teller(event, words);
}

} // namespace

void tellAnnouncements(void (*tell)(QAccessibleEvent* event, const QString& words))
{
    teller = tell;
    QAccessible::installUpdateHandler(toPlatformAndTeller);
}

} // namespace zefira

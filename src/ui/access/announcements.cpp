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

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/announcements.h"

#include <QAccessible>

namespace zefira {

// Turns a description change on a valid graphic control into the new description; any other event,
// or one without a valid interface, gives an empty string.
QString announcement(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::DescriptionChanged)
        return {};
    QAccessibleInterface* control = event->accessibleInterface();
    if (!control || !control->isValid() || control->role() != QAccessible::Graphic)
        return {};
    return control->text(QAccessible::Description);
}

} // namespace zefira

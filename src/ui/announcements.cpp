// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/announcements.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

namespace zefira {

namespace {

// The role names of Qt's desktop accessibility bridge, which Qt's Spanish
// translation turns into what a screen reader says on the desktop.
struct RoleName {
    QAccessible::Role role;
    const char* name;
};
constexpr RoleName kRoleNames[] = {
    {QAccessible::ScrollBar, "scroll bar"}, {QAccessible::PushButton, "push button"},
    {QAccessible::Window, "frame"},         {QAccessible::Graphic, "graphic"},
    {QAccessible::EditableText, "text"},    {QAccessible::StaticText, "label"},
};

QString roleName(QAccessible::Role role)
{
    for (const RoleName& known : kRoleNames)
        if (known.role == role)
            return QCoreApplication::translate("QSpiAccessibleBridge", known.name);
    return {};
}

QString focusWords(QAccessibleInterface& control)
{
    QStringList words{control.text(QAccessible::Name), roleName(control.role())};
    const QString value = control.role() == QAccessible::Graphic ? control.text(QAccessible::Description)
                                                                 : control.text(QAccessible::Value);
    words << value;
    words.removeAll(QString());
    return words.join(QStringLiteral(", "));
}

} // namespace

QString announcement(QAccessibleEvent* event)
{
    QAccessibleInterface* control = event->accessibleInterface();
    if (!control || !control->isValid())
        return {};
    const auto* widget = qobject_cast<const QWidget*>(control->object());
    switch (event->type()) {
    case QAccessible::Focus:
        return focusWords(*control);
    case QAccessible::ValueChanged:
        if (widget && widget->hasFocus())
            return control->text(QAccessible::Value);
        return {};
    case QAccessible::DescriptionChanged:
        if (control->role() == QAccessible::Graphic)
            return control->text(QAccessible::Description);
        return {};
    default:
        return {};
    }
}

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/mirrored_controls.h"

#include "ui/access/page_contract.h"

#include <QAccessible>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace zefira {

namespace {

// Reads a window's controls through their accessibility interfaces into plain records for the
// page. mirrored() fills one record according to the control's role and leaves role and text empty
// where there is nothing to show; mirroredControls() puts the shown widgets in reading order and
// drops those with such an empty record.
QString units(const QVariant& value)
{
    return QString::number(value.toDouble());
}

bool isMirrored(const MirroredControl& control)
{
    return !control.role.isEmpty() || !control.text.isEmpty();
}

} // namespace

QString mirrorId(const QWidget& control)
{
    return QLatin1String(page::kMirroredIdPrefix) + control.objectName();
}

MirroredControl mirrored(QWidget& control)
{
    MirroredControl m;
    m.id = mirrorId(control);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&control);
    // Only the id is set so far, so isMirrored() turns this record down.
    if (!a || !a->isValid())
        return m;
    m.name = a->text(QAccessible::Name);
    m.disabled = a->state().disabled;
    m.focusable = control.focusPolicy() & Qt::TabFocus;
    switch (a->role()) {
    case QAccessible::PushButton:
        m.role = QStringLiteral("button");
        break;
    case QAccessible::ScrollBar:
        // A slider, not a scroll bar, which is the desktop's word: screen
        // readers leave the arrow keys, which step the bar, to the page on a
        // slider, where on a scroll bar some (Orca) keep them for reading.
        m.role = QStringLiteral("slider");
        if (QAccessibleValueInterface* value = a->valueInterface()) {
            m.valueNow = units(value->currentValue());
            m.valueMin = units(value->minimumValue());
            m.valueMax = units(value->maximumValue());
        }
        m.valueText = a->text(QAccessible::Value);
        break;
    case QAccessible::EditableText:
        m.role = QStringLiteral("textbox");
        m.text = a->text(QAccessible::Value);
        break;
    case QAccessible::Graphic:
        m.role = QStringLiteral("img");
        m.description = a->text(QAccessible::Description);
        break;
    case QAccessible::StaticText: {
        // A caption is already its control's name.
        const auto* label = qobject_cast<QLabel*>(&control);
        // A label with a buddy keeps an empty text and drops out of the mirror. Any other label's
        // line breaks and runs of spaces become single spaces.
        if (!label || !label->buddy())
            m.text = m.name.simplified();
        m.name.clear();
        break;
    }
    default:
        m.name.clear();
        break;
    }
    return m;
}

QList<QWidget*> mirroredControls(QWidget& window)
{
    QList<QWidget*> shown;
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->isVisibleTo(&window))
            shown << child;
    // Positions are mapped to the window because children may have different parents. Rows go by
    // exact y: a control at (200, 40) comes before one at (10, 41).
    std::stable_sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint p = a->mapTo(a->window(), QPoint());
        const QPoint q = b->mapTo(b->window(), QPoint());
        return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
    });
    shown.removeIf([](QWidget* child) { return !isMirrored(mirrored(*child)); });
    return shown;
}

} // namespace zefira

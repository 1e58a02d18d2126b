// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms/accessibility.h"

#include "ui/forms/panel_scroll_bar.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>
#include <cmath>

namespace zefira {

namespace {

// A parameter's scroll bar, told in its echo's units: "Velocidad 1" at 7
// tenths is 0.7, from -10 to 10 in steps of 0.1.
class ScrollBarInUnits : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ScrollBarInUnits(PanelScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return bar()->echoText();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return bar()->valueInUnits(); }
    QVariant minimumValue() const override { return units(bar()->minimum()); }
    QVariant maximumValue() const override { return units(bar()->maximum()); }
    QVariant minimumStepSize() const override { return units(bar()->singleStep()); }

    // To the nearest whole step, within Min ... Max; a locked bar refuses,
    // as it refuses the mouse and the keys.
    void setCurrentValue(const QVariant& value) override
    {
        if (!bar()->isEnabled())
            return;
        bar()->setValue(int(std::lround(value.toDouble() * bar()->stepsPerUnit())));
    }

protected:
    PanelScrollBar* bar() const { return static_cast<PanelScrollBar*>(widget()); }

private:
    double units(int steps) const { return double(steps) / bar()->stepsPerUnit(); }
};

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) && !defined(Q_OS_WIN)
// The accessibility bus carries a value as a bare number, which a screen
// reader writes out in its own way ("0.7", and 2.2 as "2" in Orca 48). With
// Qt 6.8, the first whose bridge passes an object's attributes on, the bar
// also gives the text its echo box shows, in the user's regional settings
// ("0,7" in a Spanish session), as the attribute "valuetext", which Orca
// speaks instead. Read afresh on each request, so it follows the value.
// UI Automation has that text as the bar's value already, and is given
// nothing more.
class ScrollBarWithEchoText : public ScrollBarInUnits, public QAccessibleAttributesInterface {
public:
    using ScrollBarInUnits::ScrollBarInUnits;

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface*>(this);
        return ScrollBarInUnits::interface_cast(type);
    }

    QList<QAccessible::Attribute> attributeKeys() const override { return {QAccessible::Attribute::Custom}; }
    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        if (key != QAccessible::Attribute::Custom)
            return {};
        return QVariant::fromValue(QHash<QString, QString>{{QStringLiteral("valuetext"), bar()->echoText()}});
    }
};
using PanelScrollBarInterface = ScrollBarWithEchoText;
#else
using PanelScrollBarInterface = ScrollBarInUnits;
#endif

QAccessibleInterface* programInterfaces(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("zefira::PanelScrollBar"))
        return new PanelScrollBarInterface(static_cast<PanelScrollBar*>(widget));
    // Picture1 tells what it shows through its name and description.
    if (className == QLatin1String("zefira::PictureBox"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("zefira::Form1") || className == QLatin1String("zefira::Form2"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(programInterfaces);
}

} // namespace zefira

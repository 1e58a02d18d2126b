// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows' controls, found by name as a screen reader or a user finds
// them, and the simulator window opened as a user opens it.
#include "ui/forms/form1.h"
#include "ui/forms/form2.h"
#include "ui/forms/interval_timer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace controls {

template <typename T = QWidget>
T* child(const QWidget& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    // A missing control ends the test with its name, rather than a crash.
    if (!found)
        qFatal("%s has no control named %s", window.metaObject()->className(), qPrintable(name));
    return found;
}
inline QPushButton* button(const QWidget& window, const char* name)
{
    return child<QPushButton>(window, QLatin1String(name));
}
// HScroll n.
inline QScrollBar* scrollBar(const QWidget& form, int n)
{
    return child<QScrollBar>(form, QStringLiteral("HScroll%1").arg(n));
}
// Text n.
inline QLineEdit* textBox(const QWidget& form, int n)
{
    return child<QLineEdit>(form, QStringLiteral("Text%1").arg(n));
}
inline zefira::IntervalTimer* timer(const QWidget& form)
{
    return child<zefira::IntervalTimer>(form, QStringLiteral("Timer1"));
}
// "Continuar" on the title window.
inline zefira::Form2& openSimulator(zefira::Form1& title)
{
    button(title, "Command2")->click();
    return *title.simulator();
}

} // namespace controls

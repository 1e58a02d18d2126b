// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QWidget;

namespace zefira {

// The controls of `window` that Tab reaches, in its order: shown, enabled,
// taking the focus by Tab.
QList<QWidget*> tabOrder(QWidget& window);
// Whether Tab (Shift+Tab when not forward) from the focused control would go
// round to the other end of that order.
bool focusAtEdge(QWidget& window, bool forward);
// Gives the focus to the first control of that order, or the last.
void focusEdge(QWidget& window, bool last);

} // namespace zefira

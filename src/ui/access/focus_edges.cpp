// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/focus_edges.h"

#include <QWidget>

namespace zefira {

// Walks the window's focus chain once and keeps the controls Tab can reach. The two edge functions
// build the list afresh at each call, so it follows controls shown, hidden, enabled or disabled in
// between.
QList<QWidget*> tabOrder(QWidget& window)
{
    QList<QWidget*> order;
    // The chain is a ring, so meeting the window again ends the walk.
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if (w->window() == &window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            order << w;
    return order;
}

bool focusAtEdge(QWidget& window, bool forward)
{
    const QList<QWidget*> order = tabOrder(window);
    return order.isEmpty() || window.focusWidget() == (forward ? order.last() : order.first());
}

void focusEdge(QWidget& window, bool last)
{
    const QList<QWidget*> order = tabOrder(window);
    if (!order.isEmpty())
        (last ? order.last() : order.first())->setFocus(last ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

} // namespace zefira

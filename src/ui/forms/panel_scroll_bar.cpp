// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms/panel_scroll_bar.h"

#include "simulation/number_text.h"

#include <QKeyEvent>

namespace zefira {

PanelScrollBar::PanelScrollBar(int stepsPerUnit, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), stepsPerUnit_(stepsPerUnit)
{
}

QString PanelScrollBar::echoText() const
{
    return stepsPerUnit_ == 1 ? wholeNumberText(value()) : shortestText(valueInUnits());
}

void PanelScrollBar::keyPressEvent(QKeyEvent* event)
{
    // Qt's own handling runs Left and Right against the Page keys on a
    // horizontal bar (invertedControls); these keys are handled here instead.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    // triggerAction clamps to Min ... Max and commits the value, which
    // raises the Change event even though the bar does not track drags.
    triggerAction(action);
    event->accept();
}

} // namespace zefira

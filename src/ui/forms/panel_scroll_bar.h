// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollBar>

namespace zefira {

// A parameter's scroll bar on the simulator window. It holds whole steps;
// stepsPerUnit is 1 for a position and 10 for a value counted in tenths, so
// that value() / stepsPerUnit is the number its echo box shows.
//
// Its keys follow the desktop convention: Right and Down add SmallChange,
// Left and Up take it away, Page Down and Page Up add and take LargeChange,
// Home and End go to Min and Max. Each key is a committed change, so the
// echo follows it as it follows a click on an arrow.
class PanelScrollBar : public QScrollBar {
    Q_OBJECT
public:
    PanelScrollBar(int stepsPerUnit, QWidget* parent);

    int stepsPerUnit() const { return stepsPerUnit_; }
    // The value in the echo box's units: 0.7 for 7 tenths.
    double valueInUnits() const { return double(value()) / stepsPerUnit_; }
    // What the echo box shows: a position as a whole number, any other value
    // in its shortest decimal form, in the user's regional settings.
    QString echoText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int stepsPerUnit_;
};

} // namespace zefira

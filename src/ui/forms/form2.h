// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/picture_scene.h"
#include "simulation/simulator.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zefira {

class IntervalTimer;
class PanelScrollBar;
class PictureBox;

// The simulator window: the parameter panel, the three buttons, the drawing
// surface Picture1 and Timer1. It is a view of its Simulator: its handlers
// hand the scroll bars' values and Timer1's ticks to it, and show what it
// says has changed.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget& titleWindow);
    ~Form2() override;

    // The run as the handlers left it, for tests that watch it.
    const RunState& runState() const { return simulator_.state(); }

    // The handlers, public so that tests can fire them as the toolkit would.
    void Command1_Click();
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPanel();
    void buildButtons();
    void setTabOrderAsLaidOut();
    void Form_Load();
    void HScroll_Change(int n);
    void Command2_Click();
    void Command3_Click();
    Parameters parameters() const;
    void showRun(unsigned changed);

    // The controls, numbered as on the window and named so (objectName),
    // which is how tests and screen readers find them: HScrollBars[0] is
    // HScroll1, Texts[7] is Text8, the clock.
    std::array<PanelScrollBar*, 9> HScrollBars{};
    std::array<QLineEdit*, 10> Texts{};
    std::array<QLabel*, 10> Labels{};
    QPushButton* Command1 = nullptr; // "Iniciar Movimiento"
    QPushButton* Command2 = nullptr; // "Regresar"
    QPushButton* Command3 = nullptr; // "Detener Movimiento"
    PictureBox* Picture1 = nullptr;
    IntervalTimer* Timer1 = nullptr;

    QWidget& titleWindow_;
    Simulator simulator_;
    PictureScene scene_;
};

} // namespace zefira

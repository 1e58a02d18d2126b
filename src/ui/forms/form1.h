// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;

namespace zefira {

class Form2;

// The title window: logo, heading, title and credit, "Salir" and "Continuar".
class Form1 : public QWidget {
    Q_OBJECT
public:
    Form1();
    ~Form1() override;

    // Shows the window, centred on its screen.
    void showCentred();
    // The simulator window, once "Continuar" has created it.
    Form2* simulator() const { return form2_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Command1_Click();
    void Command2_Click();

    // Named so (objectName), as tests and screen readers find them.
    QPushButton* Command1 = nullptr; // "Salir"
    QPushButton* Command2 = nullptr; // "Continuar"
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image1 = nullptr;

    std::unique_ptr<Form2> form2_;
};

} // namespace zefira

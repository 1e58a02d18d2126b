// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAccessibleEvent;

namespace zefira {

// What a screen reader should say for one of the program's accessibility
// events, in Spanish, where no screen reader reads the accessibility tree
// itself (the browser):
// - a control taking the focus: "<name>, <role>, <value as its echo shows
//   it>", as "Velocidad 1, barra de desplazamiento, 0,3"; Picture1 adds its
//   description;
// - the focused control's value changing: its echo text, "0,4";
// - Picture1's description changing, when a run begins and when it ends:
//   the description.
// Anything else, a tick's clock text among them, says nothing: empty.
QString announcement(QAccessibleEvent* event);

} // namespace zefira

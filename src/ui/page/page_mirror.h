// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleEvent;

namespace zefira {

// In the browser a screen reader sees the page, not Qt's accessibility tree:
// the shown window's controls are mirrored into the page's element "espejo",
// one element each (mirrored_controls.h), and the canvas beside it, the
// application, points at the one with Qt's focus (aria-activedescendant).
// Fed by the program's accessibility events; changing the window swaps the
// mirror, and a tick changes only the clock's text.
//
// A screen reader's own actions on an element come back through
// zefiraMirrorAct(id, action): "press" a button, "focus" a control,
// "increment" or "decrement" a scroll bar. zefiraMirrorFocus() points the
// canvas at Qt's focus again, once the page has taken the pointer away.
void mirrorInPage(QAccessibleEvent* event);

} // namespace zefira

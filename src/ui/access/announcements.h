// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAccessibleEvent;

namespace zefira {

// What the browser's live region should say for one of the program's
// accessibility events, where the page's mirror of the controls says the
// rest: Picture1's description when it changes on the shown window, as a run
// begins and when it ends. The mirror already tells a control taking the
// focus and a value that changes; for those, and for anything else, a tick's
// clock text among them: empty.
QString announcement(QAccessibleEvent* event);

// Hands each of the program's accessibility events on to the platform as
// before, and to `tell` as well the words announcement() has for one: for a
// platform whose screen readers hear news only when told, in its own way.
void tellAnnouncements(void (*tell)(QAccessibleEvent* event, const QString& words));

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zefira {

// Tells the screen reader how a run began and how it ended (announcement()),
// where the platform's screen readers hear it only when told: on Windows as
// a UI Automation notification of the program's own (uia/), on Linux as Qt's
// own announcement from Qt 6.8 on (announcer_qt.cpp). Elsewhere it does
// nothing: Orca before Qt 6.8 speaks Picture1's new description itself, and
// in the browser the page's live region says it.
void installAnnouncer();

} // namespace zefira

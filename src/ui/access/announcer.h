// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zefira {

// Tells the screen reader how a run began and how it ended (announcement()),
// where the platform's screen readers hear it only when told: as Qt's own
// announcement from Qt 6.8 on (announcer_qt.cpp), as a UI Automation
// notification on Windows before (uia/). Elsewhere it does nothing: Orca
// speaks Picture1's new description itself, and in the browser the page's
// live region says it.
void installAnnouncer();

} // namespace zefira

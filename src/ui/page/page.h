// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zefira {

// What the browser's page asks of the program.
//
// The page fits the windows to its viewport: it starts the program at a
// scale factor (QT_SCALE_FACTOR) and, when the viewport changes, hands it
// the new one through zefiraSetScale(factor), which draws both windows again
// at that many CSS pixels to the logical pixel, keeping them as they are.
//
// Tab leaves the program for the page from the shown window's last control
// (Shift+Tab from its first), as on any web page: the page asks
// zefiraFocusAtEdge(forward) before it lets the key go, and coming back in
// hands the keys to the first control, or the last, by zefiraFocusEdge(last).
//
// What the program's accessibility events tell goes to the page: to the
// mirror of the shown window's controls (page_mirror.h) and the live region
// (live_region.h), from the moment the page calls zefiraFollowAccessibility(),
// once the first window is drawn.
//
// Installed once the application object exists.
void followPage();

} // namespace zefira

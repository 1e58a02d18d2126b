// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace zefira {

// The caption, icon, client size and frame that both windows share: a close
// button only, and a layout that stays put when the frame is resized.
void setUpProgramWindow(QWidget& window);
// Places a window of the program at the centre of its screen.
void centreOnScreen(QWidget& window);
// Ends the program at once with status 0: the event loop returns without
// asking any window to close, so no further handler of either window runs.
void endProgram();

} // namespace zefira

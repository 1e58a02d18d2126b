// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zefira {

// The program's set-up, once, after the application object and before the
// first window: its names for the desktop, the Fusion style in its light look
// whatever the desktop's colour scheme, windows that hide without ending the
// program, the touch targets, Qt's texts in Spanish, what a screen reader
// hears, and the windows' fonts. main calls it, and so does every test that
// makes a window.
void setUpProgram();

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QImage;
class QSize;
class QString;
class QWidget;

namespace zefira {

// A picture rendered at build time as its bare pixels, in QImage's own
// format (ARGB32, premultiplied, little-endian words): nothing decodes or
// converts it. A null image when the resource is not of that size.
QImage barePixels(const QString& resource, QSize size);

// The caption, icon, client size and frame that both windows share: a close
// button only, and a layout that stays put when the frame is resized.
void setUpProgramWindow(QWidget& window);
// Places a window of the program at the centre of its screen.
void centreOnScreen(QWidget& window);
// Ends the program at once with status 0: the event loop returns without
// asking any window to close, so no further handler of either window runs.
void endProgram();

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Picture1 as the simulator window sets it up: 697 x 233 logical pixels
// outside, a 2-pixel frame, cyan, a 2-pixel pen and 15-point text.
#include "drawing/canvas.h"
#include "support/background.h"

namespace fakes {

inline zefira::Canvas makePicture(qreal devicePixelRatio = 1)
{
    zefira::Canvas canvas(QSize(693, 229), QSize(697, 233), devicePixelRatio, kCyan);
    canvas.setDrawWidth(2);
    canvas.setFontSize(15);
    return canvas;
}

} // namespace fakes

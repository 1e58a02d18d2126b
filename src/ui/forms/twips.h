// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/canvas.h"

#include <QRect>

namespace zefira {

// The windows are laid out in twips, as Picture1's surface is drawn: 15 to
// the logical pixel (1440 to the inch at 96 dpi); Qt's device pixel ratio
// takes care of denser screens.
constexpr int px(int twips)
{
    return twips / static_cast<int>(Canvas::kTwipsPerPixel);
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// Both windows' client area: 10875 x 7995 twips.
inline constexpr QSize kClientSize(px(10875), px(7995));

} // namespace zefira

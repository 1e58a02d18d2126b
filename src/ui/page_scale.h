// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zefira {

// In the browser the page fits the windows to its viewport: it starts the
// program at a scale factor (QT_SCALE_FACTOR) and, when the viewport
// changes, hands it the new one through zefiraSetScale(factor), which draws
// both windows again at that many CSS pixels to the logical pixel, keeping
// them as they are. Installed once the application object exists.
void followPageScale();

} // namespace zefira

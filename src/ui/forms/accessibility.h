// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zefira {

// What a screen reader hears over the accessibility bus: both windows as
// frames, Picture1 as an image (the logo, a picture label, is one already),
// and each parameter's scroll bar with its value, range and step in the units
// its echo box shows, and, from Qt 6.8, its echo box's text as the value's
// words.
void installAccessibleInterfaces();

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace zefira {

// A font of the windows. They ask for "Arial Unicode MS" and its vertical
// twin "@Arial Unicode MS"; where those are missing, Liberation Sans (Arial's
// metrics) stands in, then the default sans-serif.
QFont windowFont(const char* face, double points, bool bold, bool italic);
// Adds the faces a build brings and the stand-ins.
void installFontSubstitutes();

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Picture1's background, cyan, as the run draws it (simulation/scene.h):
// the colour every test of the surface and of the windows looks for.
#include "simulation/scene.h"

#include <QColor>

namespace fakes {

inline const QColor kCyan(zefira::kBackground.Rojo, zefira::kBackground.Verde, zefira::kBackground.Azul);

} // namespace fakes

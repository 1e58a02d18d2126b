// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/scene.h"

namespace zefira {

// A cart faces right only while its velocity is above 0: at rest, as when
// moving left, it faces left. The tick draws by this rule, the start of the
// next run erases by it, and the scene's description says it.
constexpr bool facesRight(double velocity)
{
    return velocity > 0;
}

// The cart's figure at (x, y), facing the way its velocity says.
inline void drawFacing(Scene& scene, double x, double y, double velocity, Rgb colour)
{
    if (facesRight(velocity))
        scene.Carro_Derecho(x, y, colour);
    else
        scene.Carro_Izquierdo(x, y, colour);
}

} // namespace zefira

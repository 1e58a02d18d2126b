// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace zefira {

class Canvas;

// A side view of a cart with a cabin and two wheels, standing above its row
// PosicionY, centred on PosicionX (twips), in one colour, outlines only.
// Drawing the same figure at the same anchor in the background colour
// removes it; the two facings share every stroke but the two facing ones.
void Carro_Derecho(Canvas& surface, double PosicionX, double PosicionY, std::int16_t Rojo, std::int16_t Verde,
                   std::int16_t Azul);
void Carro_Izquierdo(Canvas& surface, double PosicionX, double PosicionY, std::int16_t Rojo, std::int16_t Verde,
                     std::int16_t Azul);

} // namespace zefira

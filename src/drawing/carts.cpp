// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/carts.h"

#include "drawing/canvas.h"
#include "drawing/cart_outline.h"

namespace zefira {

void Carro_Derecho(Canvas& surface, double PosicionX, double PosicionY, std::int16_t Rojo, std::int16_t Verde,
                   std::int16_t Azul)
{
    const Canvas::Group figure(surface);
    drawCartOutline(surface, PosicionX, PosicionY, QColor(Rojo, Verde, Azul), true);
}

void Carro_Izquierdo(Canvas& surface, double PosicionX, double PosicionY, std::int16_t Rojo, std::int16_t Verde,
                     std::int16_t Azul)
{
    const Canvas::Group figure(surface);
    drawCartOutline(surface, PosicionX, PosicionY, QColor(Rojo, Verde, Azul), false);
}

} // namespace zefira

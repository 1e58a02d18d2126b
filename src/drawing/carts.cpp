// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/carts.h"

#include "drawing/canvas.h"
#include "drawing/cart_outline.h"

namespace zefira {

namespace {

// A figure is one part of the picture (Canvas::beginGroup).
void drawFigure(Canvas& surface, double x, double y, QColor colour, bool facingRight)
{
    // The group opens before the first stroke and closes after the last, so the fourteen strokes
    // count as one change.
    surface.beginGroup();
    drawCartOutline(surface, x, y, colour, facingRight);
    surface.endGroup();
}

} // namespace

// QColor is valid only while each component lies in 0 to 255.
void Carro_Derecho(Canvas& surface, double PosicionX, double PosicionY, std::int16_t Rojo, std::int16_t Verde,
                   std::int16_t Azul)
{
    drawFigure(surface, PosicionX, PosicionY, QColor(Rojo, Verde, Azul), true);
}

// Erasing needs the same facing as drawing: this waist stroke spans -0.05 W to -0.025 W, the other
// 0.028 W to 0.05 W.
void Carro_Izquierdo(Canvas& surface, double PosicionX, double PosicionY, std::int16_t Rojo, std::int16_t Verde,
                     std::int16_t Azul)
{
    drawFigure(surface, PosicionX, PosicionY, QColor(Rojo, Verde, Azul), false);
}

} // namespace zefira

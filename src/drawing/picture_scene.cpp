// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/picture_scene.h"

#include "drawing/canvas.h"
#include "drawing/carts.h"

namespace zefira {

namespace {

// QColor accepts channels from 0 to 255 only, and leaving out the alpha makes the colour opaque,
// so an erase in kBackground fully covers what it overdraws.
QColor toColor(Rgb c)
{
    return QColor(c.Rojo, c.Verde, c.Azul);
}

} // namespace

float PictureScene::Width() const
{
    return canvas_.Width();
}

float PictureScene::Height() const
{
    return canvas_.Height();
}

void PictureScene::line(float x1, float y1, float x2, float y2)
{
    canvas_.line(x1, y1, x2, y2);
}

void PictureScene::box(float x1, float y1, float x2, float y2, Rgb colour)
{
    canvas_.box(x1, y1, x2, y2, toColor(colour));
}

void PictureScene::circle(float x, float y, float radius, Rgb colour)
{
    canvas_.circle(x, y, radius, toColor(colour));
}

// The position comes from the preceding line call: drawRuler sends a zero-length one before each
// label.
void PictureScene::print(const QString& text)
{
    canvas_.print(text);
}

void PictureScene::Carro_Derecho(double PosicionX, double PosicionY, Rgb colour)
{
    // Without the namespace qualifier, the name would find this member, which hides the free
    // function taking the canvas and separate channels.
    zefira::Carro_Derecho(canvas_, PosicionX, PosicionY, colour.Rojo, colour.Verde, colour.Azul);
}

void PictureScene::Carro_Izquierdo(double PosicionX, double PosicionY, Rgb colour)
{
    zefira::Carro_Izquierdo(canvas_, PosicionX, PosicionY, colour.Rojo, colour.Verde, colour.Azul);
}

void PictureScene::beginGroup()
{
    canvas_.beginGroup();
}

void PictureScene::endGroup()
{
    canvas_.endGroup();
}

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/scene.h"

namespace zefira {

class Canvas;

// The scene of a run, drawn on Picture1's canvas with the cart figures.
class PictureScene : public Scene {
public:
    explicit PictureScene(Canvas& canvas) : canvas_(canvas) {}

    float Width() const override;
    float Height() const override;
    void line(float x1, float y1, float x2, float y2) override;
    void box(float x1, float y1, float x2, float y2, Rgb colour) override;
    void circle(float x, float y, float radius, Rgb colour) override;
    void print(const QString& text) override;
    void Carro_Derecho(double PosicionX, double PosicionY, Rgb colour) override;
    void Carro_Izquierdo(double PosicionX, double PosicionY, Rgb colour) override;
    void beginGroup() override;
    void endGroup() override;

private:
    Canvas& canvas_;
};

} // namespace zefira

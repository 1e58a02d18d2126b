// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace zefira {

struct Rgb {
    std::int16_t Rojo;
    std::int16_t Verde;
    std::int16_t Azul;
};

inline constexpr Rgb kBackground{0, 255, 255};
inline constexpr Rgb kCart1Colour{255, 0, 0};
inline constexpr Rgb kCart2Colour{0, 0, 255};

// What the start of a run and the tick draw on: the drawing surface, in
// twips with y downwards, and the two cart figures on it.
class Scene {
public:
    virtual ~Scene() = default;
    // The surface's outer size in twips, border included.
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    // A segment in the fore colour; the current point becomes (x2, y2).
    virtual void line(float x1, float y1, float x2, float y2) = 0;
    // A rectangle filled, border and inside, with the colour.
    virtual void box(float x1, float y1, float x2, float y2, Rgb colour) = 0;
    virtual void circle(float x, float y, float radius, Rgb colour) = 0;
    // Text in the fore colour with its top-left corner at the current point.
    virtual void print(const QString& text) = 0;
    virtual void Carro_Derecho(double PosicionX, double PosicionY, Rgb colour) = 0;
    virtual void Carro_Izquierdo(double PosicionX, double PosicionY, Rgb colour) = 0;
    // The drawing between beginGroup and endGroup changes one part of the
    // surface, such as a cart erased and drawn again: the screen shows that
    // part again as one rectangle. The pixels are the same without.
    virtual void beginGroup() = 0;
    virtual void endGroup() = 0;
};

// The drawing of its lifetime as one group (Scene::beginGroup).
class SceneGroup {
public:
    explicit SceneGroup(Scene& scene) : scene_(scene) { scene_.beginGroup(); }
    ~SceneGroup() { scene_.endGroup(); }
    SceneGroup(const SceneGroup&) = delete;
    SceneGroup& operator=(const SceneGroup&) = delete;

private:
    Scene& scene_;
};

} // namespace zefira

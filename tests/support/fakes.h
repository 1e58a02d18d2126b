// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stand-ins for the simulator window, so that the motion code runs without
// any window: scroll-bar values set by cart, and a scene that records every
// drawing call.
#include "simulation/parameters.h"
#include "simulation/scene.h"
#include "support/picture_size.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace fakes {

struct CartValues {
    int x0 = 0; // HScroll1 / HScroll2
    int v = 0;  // tenths: HScroll3 / HScroll4
    int t0 = 0; // tenths: HScroll5 / HScroll6
    int a = 0;  // tenths: HScroll8 / HScroll9
};

// The nine values, set cart by cart.
struct ScrollBars : zefira::Parameters {
    ScrollBars() = default;
    ScrollBars(CartValues cart1, CartValues cart2, int finalTime) { set(cart1, cart2, finalTime); }

    void set(CartValues cart1, CartValues cart2, int finalTime)
    {
        values = {std::int16_t(cart1.x0),  std::int16_t(cart2.x0), std::int16_t(cart1.v),
                  std::int16_t(cart2.v),   std::int16_t(cart1.t0), std::int16_t(cart2.t0),
                  std::int16_t(finalTime), std::int16_t(cart1.a),  std::int16_t(cart2.a)};
    }
};

struct Call {
    enum Kind { Line, Box, Circle, Print, Derecho, Izquierdo } kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // circle: centre and radius in x2
    zefira::Rgb colour{0, 0, 0};
    QString text;
};

// Records the scene; forwards every call to `also` when one is given, so a
// test can read both the calls and the pixels.
class RecordingScene : public zefira::Scene {
public:
    explicit RecordingScene(zefira::Scene* also = nullptr) : also_(also) {}

    float Width() const override { return also_ ? also_->Width() : kW; }
    float Height() const override { return also_ ? also_->Height() : kH; }
    void line(float x1, float y1, float x2, float y2) override
    {
        calls << Call{Call::Line, x1, y1, x2, y2, {0, 0, 0}, {}};
        if (also_)
            also_->line(x1, y1, x2, y2);
    }
    void box(float x1, float y1, float x2, float y2, zefira::Rgb c) override
    {
        calls << Call{Call::Box, x1, y1, x2, y2, c, {}};
        if (also_)
            also_->box(x1, y1, x2, y2, c);
    }
    void circle(float x, float y, float r, zefira::Rgb c) override
    {
        calls << Call{Call::Circle, x, y, r, 0, c, {}};
        if (also_)
            also_->circle(x, y, r, c);
    }
    void print(const QString& text) override
    {
        calls << Call{Call::Print, 0, 0, 0, 0, {0, 0, 0}, text};
        if (also_)
            also_->print(text);
    }
    void Carro_Derecho(double x, double y, zefira::Rgb c) override
    {
        calls << Call{Call::Derecho, x, y, 0, 0, c, {}};
        if (also_)
            also_->Carro_Derecho(x, y, c);
    }
    void Carro_Izquierdo(double x, double y, zefira::Rgb c) override
    {
        calls << Call{Call::Izquierdo, x, y, 0, 0, c, {}};
        if (also_)
            also_->Carro_Izquierdo(x, y, c);
    }

    // Groups draw nothing, so they are not recorded.
    void beginGroup() override
    {
        if (also_)
            also_->beginGroup();
    }
    void endGroup() override
    {
        if (also_)
            also_->endGroup();
    }

    QList<Call> of(Call::Kind kind) const
    {
        QList<Call> out;
        for (const Call& c : calls)
            if (c.kind == kind)
                out << c;
        return out;
    }

    QList<Call> calls;

private:
    zefira::Scene* also_;
};

inline bool sameColour(zefira::Rgb a, zefira::Rgb b)
{
    return a.Rojo == b.Rojo && a.Verde == b.Verde && a.Azul == b.Azul;
}

} // namespace fakes

// Exact comparison of doubles (QCOMPARE on doubles is fuzzy).
#define COMPARE_EXACTLY(actual, expected)                                                                              \
    do {                                                                                                               \
        const double a_ = (actual);                                                                                    \
        const double e_ = (expected);                                                                                  \
        QVERIFY2(                                                                                                      \
            a_ == e_,                                                                                                  \
            qPrintable(QStringLiteral("%1 is %2, expected %3").arg(#actual).arg(a_, 0, 'g', 17).arg(e_, 0, 'g', 17))); \
    } while (false)

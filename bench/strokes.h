// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The strokes of a run, recorded once from the program's own scene code, so
// that the floor can draw exactly the same ones with Qt alone.
#include "drawing/canvas.h"
#include "drawing/cart_outline.h"
#include "simulation/kinematics.h"
#include "simulation/panel_state.h"
#include "simulation/parameters.h"
#include "simulation/run_start.h"
#include "simulation/run_state.h"
#include "simulation/scene.h"
#include "simulation/tick.h"
#include "support/picture_size.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <array>
#include <cstdint>

namespace bench {

// Picture1's outer size in twips, and its drawing area in logical pixels.
using fakes::kH;
using fakes::kW;
inline const QSize kInner(693, 229);
inline const QSize kOuter(697, 233);

// The typical run: cart 1 from 0 at 2.0 with -1.0 turns at 2.0 and comes
// back, leaving marks; cart 2 stands at 3 and clears its strip on every tick.
inline constexpr zefira::Parameters kClassroomRun{{0, 3, 20, 0, 0, 0, 100, -10, 0}};

struct Stroke {
    enum Kind { Line, Box, Circle } kind;
    QPointF a;
    QPointF b; // Circle: the radius in b.x()
    QColor colour;
    int group; // strokes of one group share it; every other stroke has its own
};

// A Scene that keeps the strokes instead of drawing them.
class StrokeRecorder : public zefira::Scene {
public:
    float Width() const override { return kW; }
    float Height() const override { return kH; }
    void line(float x1, float y1, float x2, float y2) override { line(x1, y1, x2, y2, Qt::black); }
    void line(float x1, float y1, float x2, float y2, QColor colour)
    {
        strokes << Stroke{Stroke::Line, QPointF(x1, y1), QPointF(x2, y2), colour, group()};
    }
    void box(float x1, float y1, float x2, float y2, zefira::Rgb c) override
    {
        strokes << Stroke{Stroke::Box, QPointF(x1, y1), QPointF(x2, y2), QColor(c.Rojo, c.Verde, c.Azul), group()};
    }
    void circle(float x, float y, float radius, QColor colour)
    {
        strokes << Stroke{Stroke::Circle, QPointF(x, y), QPointF(radius, 0), colour, group()};
    }
    void circle(float x, float y, float radius, zefira::Rgb c) override
    {
        circle(x, y, radius, QColor(c.Rojo, c.Verde, c.Azul));
    }
    void print(const QString&) override {}
    // Each figure is a group, as on the surface.
    void Carro_Derecho(double x, double y, zefira::Rgb c) override
    {
        beginGroup();
        zefira::drawCartOutline(*this, x, y, QColor(c.Rojo, c.Verde, c.Azul), true);
        endGroup();
    }
    void Carro_Izquierdo(double x, double y, zefira::Rgb c) override
    {
        beginGroup();
        zefira::drawCartOutline(*this, x, y, QColor(c.Rojo, c.Verde, c.Azul), false);
        endGroup();
    }
    void beginGroup() override
    {
        if (depth_++ == 0)
            current_ = ++last_;
    }
    void endGroup() override { --depth_; }

    QList<Stroke> strokes;

private:
    int group() { return depth_ > 0 ? current_ : ++last_; }

    int depth_ = 0;
    int current_ = 0;
    int last_ = 0;
};

// Each tick's strokes of the typical run, from its first tick to its last.
inline QList<QList<Stroke>> recordTicks()
{
    zefira::RunState s;
    zefira::PanelState panel;
    StrokeRecorder recorder;
    zefira::startRun(s, kClassroomRun, recorder, panel);
    QList<QList<Stroke>> ticks;
    while (panel.Timer1.fires()) {
        recorder.strokes.clear();
        zefira::tick(s, recorder, panel);
        ticks << recorder.strokes;
    }
    return ticks;
}

// The strokes drawn straight onto an image with one painter, as the surface
// draws them: twips to pixels, no antialiasing, a 2-pixel pen.
inline void drawStrokes(QPainter& painter, const QList<Stroke>& strokes)
{
    constexpr double kTwipsPerPixel = zefira::Canvas::kTwipsPerPixel;
    for (const Stroke& s : strokes) {
        switch (s.kind) {
        case Stroke::Line:
            painter.setPen(QPen(s.colour, 2 * kTwipsPerPixel, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawLine(s.a, s.b);
            break;
        case Stroke::Box:
            painter.setPen(QPen(s.colour, 2 * kTwipsPerPixel, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(s.colour);
            painter.drawRect(QRectF(s.a, s.b).normalized());
            painter.setBrush(Qt::NoBrush);
            break;
        case Stroke::Circle:
            painter.setPen(QPen(s.colour, 2 * kTwipsPerPixel));
            painter.drawEllipse(s.a, s.b.x(), s.b.x());
            break;
        }
    }
}

inline void beginTwips(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(1 / 15.0, 1 / 15.0);
}

} // namespace bench

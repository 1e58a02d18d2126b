// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace zefira {

namespace cart_outline {

// A point of the figure: offsets from the anchor as fractions of W (to the
// right) and of H (upwards).
struct Offset {
    double w;
    double h;
};

struct Segment {
    Offset from;
    Offset to;
};

// Strokes 13 and 14: a stretch of the waist line under the front of the
// cabin and a slanted stroke rising towards the front. The left-facing ones
// are deliberately not the mirror of the right-facing ones.
struct FacingStrokes {
    Segment waist;
    Segment slant;
};

constexpr FacingStrokes kFacingRight{
    {{0.028, 0.125}, {0.05, 0.125}},
    {{0.021, 0.11}, {0.036, 0.15}},
};
constexpr FacingStrokes kFacingLeft{
    {{-0.05, 0.125}, {-0.025, 0.125}},
    {{-0.018, 0.11}, {-0.033, 0.15}},
};

template <typename Surface>
class Figure {
public:
    Figure(Surface& surface, double x, double y, QColor colour)
        : surface_(surface), x_(x), y_(y), colour_(colour), W_(surface.Width()), H_(surface.Height())
    {
    }

    void segment(Offset from, Offset to)
    {
        surface_.line(float(x_ + from.w * W_), float(y_ - from.h * H_), float(x_ + to.w * W_), float(y_ - to.h * H_),
                      colour_);
    }
    void segment(const Segment& s) { segment(s.from, s.to); }
    void wheel(Offset centre)
    {
        surface_.circle(float(x_ + centre.w * W_), float(y_ - centre.h * H_), float(0.01 * W_), colour_);
    }

private:
    Surface& surface_;
    double x_;
    double y_;
    QColor colour_;
    double W_;
    double H_;
};

} // namespace cart_outline

// The cart figure's strokes, in order, on any surface with line(x1, y1, x2, y2,
// colour), circle(x, y, radius, colour), Width() and Height() in twips: the
// Canvas, or a recorder that replays them elsewhere.
template <typename Surface>
void drawCartOutline(Surface& surface, double x, double y, QColor colour, bool facingRight)
{
    using namespace cart_outline;
    const FacingStrokes& facing = facingRight ? kFacingRight : kFacingLeft;
    Figure<Surface> f(surface, x, y, colour);
    f.segment({-0.025, 0.2}, {0.025, 0.2});    // roof
    f.segment({-0.025, 0.2}, {-0.05, 0.125});  // left side of the cabin
    f.segment({0.025, 0.2}, {0.05, 0.125});    // right side of the cabin
    f.segment({0.05, 0.125}, {0.08, 0.125});   // right deck
    f.segment({0.08, 0.125}, {0.08, 0.055});   // right end
    f.segment({0.08, 0.055}, {0.06, 0.055});   // sill right of the right wheel
    f.wheel({0.05, 0.055});                    // right wheel
    f.segment({0.04, 0.055}, {-0.04, 0.055});  // sill between the wheels
    f.wheel({-0.05, 0.055});                   // left wheel
    f.segment({-0.06, 0.055}, {-0.08, 0.055}); // sill left of the left wheel
    f.segment({-0.08, 0.055}, {-0.08, 0.125}); // left end
    f.segment({-0.05, 0.125}, {-0.08, 0.125}); // left deck
    f.segment(facing.waist);
    f.segment(facing.slant);
}

} // namespace zefira

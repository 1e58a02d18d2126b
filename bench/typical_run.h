// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The typical run on Picture1 (strokes.h), drawn as the window's handlers
// draw it: each start and each tick in one batch, on the real surface.
#include "drawing/canvas.h"
#include "drawing/picture_scene.h"
#include "strokes.h"

namespace bench {

struct TypicalRun {
    explicit TypicalRun(qreal ratio) : canvas(kInner, kOuter, ratio, QColor(0, 255, 255)), scene(canvas)
    {
        canvas.setDrawWidth(2);
        canvas.setFontSize(15);
    }
    void start()
    {
        const zefira::Canvas::Batch batch(canvas);
        zefira::startRun(s, kClassroomRun, scene, panel);
    }
    void tick()
    {
        const zefira::Canvas::Batch batch(canvas);
        zefira::tick(s, scene, panel);
    }

    zefira::Canvas canvas;
    zefira::PictureScene scene;
    zefira::PanelState panel;
    zefira::RunState s;
};

} // namespace bench

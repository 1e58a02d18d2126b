// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/canvas.h"

#include <QFrame>

namespace zefira {

// Picture1: a sunken frame showing the canvas, which keeps its picture while
// the window is covered or hidden.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    static constexpr int kFramePixels = 2;

    // size: the outer size in logical pixels, frame included.
    PictureBox(QSize size, QColor background, QWidget* parent = nullptr);

    Canvas& canvas() { return canvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Canvas canvas_;
};

} // namespace zefira

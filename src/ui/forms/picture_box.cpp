// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms/picture_box.h"

#include <QPaintEvent>
#include <QPainter>

namespace zefira {

// Shows a canvas inside a sunken frame and repaints only what has changed. The canvas is smaller
// than the widget by the frame on each side and reports changes in its own coordinates, which the
// callback shifts past the frame. paintEvent shifts them back to find the part of the image to
// copy.
PictureBox::PictureBox(QSize size, QColor background, QWidget* parent)
    : QFrame(parent), canvas_(size - QSize(2 * kFramePixels, 2 * kFramePixels), size, devicePixelRatioF(), background)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kFramePixels);
    setFixedSize(size);
    setFocusPolicy(Qt::StrongFocus);
    canvas_.onChanged = [this](const QRect& r) { update(r.translated(contentsRect().topLeft())); };
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // On another screen, or scaled anew in the browser, the picture is drawn
    // again at the screen's own resolution.
    if (devicePixelRatioF() != canvas_.image().devicePixelRatio()) {
        canvas_.setDevicePixelRatio(devicePixelRatioF());
        // The current event may cover only part of the box, but the whole picture has changed.
        update();
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect target = event->rect() & contentsRect();
    const QRect source = target.translated(-contentsRect().topLeft());
    const qreal dpr = canvas_.image().devicePixelRatio();
    // At a ratio of 1.5, a strip at 10, 20 of 100 x 40 is read from 15, 30 at 150 x 60.
    const QRectF deviceSource(source.topLeft() * dpr, source.size() * dpr);
    painter.drawImage(QRectF(target), canvas_.image(), deviceSource);
}

} // namespace zefira

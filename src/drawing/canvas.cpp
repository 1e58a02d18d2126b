// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <utility>

namespace zefira {

namespace {

// Images made here always count 96 dots to the inch, so that a point size
// gives the same pixels on every machine.
constexpr int kDotsPerMeter = 3780;

} // namespace

Canvas::Canvas(QSize inner, QSize outer, qreal devicePixelRatio, QColor background)
    : image_(inner * devicePixelRatio, QImage::Format_RGB32), background_(background),
      width_(static_cast<float>(outer.width() * kTwipsPerPixel)),
      height_(static_cast<float>(outer.height() * kTwipsPerPixel))
{
    image_.setDevicePixelRatio(devicePixelRatio);
    image_.setDotsPerMeterX(kDotsPerMeter);
    image_.setDotsPerMeterY(kDotsPerMeter);
    image_.fill(background_);
}

Canvas::~Canvas() = default;
Canvas::Canvas(Canvas&&) noexcept = default;

Canvas::Batch::Batch(Canvas& canvas) : canvas_(canvas)
{
    canvas_.batchPainter_ = std::make_unique<QPainter>(&canvas_.image_);
}

Canvas::Batch::~Batch()
{
    canvas_.batchPainter_.reset();
    const QList<QRect> changed = std::exchange(canvas_.batchChanged_, {});
    if (canvas_.onChanged)
        for (const QRect& r : changed)
            canvas_.onChanged(r);
}

void Canvas::endGroup()
{
    if (--groupDepth_ == 0 && !groupChanged_.isNull())
        tell(std::exchange(groupChanged_, QRect()));
}

QPainter& Canvas::painter(std::optional<QPainter>& own)
{
    if (batchPainter_)
        return *batchPainter_;
    own.emplace(&image_);
    return *own;
}

QPainter& Canvas::twipsPainter(std::optional<QPainter>& own)
{
    QPainter& p = painter(own);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setTransform(QTransform::fromScale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel));
    p.setBrush(Qt::NoBrush);
    return p;
}

void Canvas::line(float x1, float y1, float x2, float y2)
{
    line(x1, y1, x2, y2, ForeColor());
}

void Canvas::line(float x1, float y1, float x2, float y2, QColor colour)
{
    strokeOrFill(x1, y1, x2, y2, colour, false);
}

void Canvas::box(float x1, float y1, float x2, float y2, QColor colour)
{
    strokeOrFill(x1, y1, x2, y2, colour, true);
}

void Canvas::strokeOrFill(float x1, float y1, float x2, float y2, QColor colour, bool filled)
{
    current_ = QPointF(x2, y2);
    const QPointF a(x1, y1);
    const QPointF b(x2, y2);
    // A zero-length segment only moves the current point; no dot is left
    // where a ruler label will stand.
    if (!filled && a == b)
        return;

    std::optional<QPainter> own;
    QPainter& p = twipsPainter(own);
    p.setPen(QPen(colour, drawWidth_ * kTwipsPerPixel, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (filled) {
        p.setBrush(colour);
        p.drawRect(QRectF(a, b).normalized());
    } else {
        p.drawLine(a, b);
    }
    changed(QRectF(a, b).normalized());
}

void Canvas::circle(float x, float y, float radius, QColor colour)
{
    const QPointF centre(x, y);
    std::optional<QPainter> own;
    QPainter& p = twipsPainter(own);
    p.setPen(QPen(colour, drawWidth_ * kTwipsPerPixel));
    p.drawEllipse(centre, qreal(radius), qreal(radius));
    changed(QRectF(centre - QPointF(radius, radius), centre + QPointF(radius, radius)));
}

void Canvas::print(const QString& text)
{
    const QFontMetricsF metrics(font_, &image_);
    const QPointF topLeft = current_ / kTwipsPerPixel;
    // Text is placed in logical pixels.
    std::optional<QPainter> own;
    QPainter& p = painter(own);
    p.setTransform(QTransform());
    p.setFont(font_);
    p.setPen(ForeColor());
    p.drawText(topLeft + QPointF(0, metrics.ascent()), text);
    const QRectF bounds(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    changed(QRectF(bounds.topLeft() * kTwipsPerPixel, bounds.bottomRight() * kTwipsPerPixel));
}

void Canvas::changed(const QRectF& twips)
{
    if (!onChanged)
        return;
    const double margin = drawWidth_ + 1;
    const QRectF pixels(twips.topLeft() / kTwipsPerPixel, twips.bottomRight() / kTwipsPerPixel);
    const QRect rect = pixels.adjusted(-margin, -margin, margin, margin).toAlignedRect();
    if (groupDepth_ > 0)
        groupChanged_ |= rect;
    else
        tell(rect);
}

void Canvas::tell(const QRect& rect)
{
    if (batchPainter_)
        batchChanged_ << rect;
    else
        onChanged(rect);
}

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>
#include <utility>

namespace zefira {

namespace {

// Images made here always count 96 dots to the inch, so that a point size
// gives the same pixels on every machine.
constexpr int kDotsPerMeter = 3780;

// The record is compacted when it has doubled since, and not below this.
constexpr std::size_t kFirstCompaction = 1024;

QImage freshImage(QSize inner, qreal devicePixelRatio, QColor background)
{
    QImage image(inner * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(background);
    return image;
}

QRectF inPixels(const QRectF& twips)
{
    return {twips.topLeft() / Canvas::kTwipsPerPixel, twips.bottomRight() / Canvas::kTwipsPerPixel};
}

// Two calls of one kind with the same coordinates and pen change the same
// pixels, whatever their colours: text aside, nothing is antialiased.
struct Shape {
    int kind;
    float x1, y1, x2, y2;
    int width;
    bool operator==(const Shape& o) const
    {
        return kind == o.kind && x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && width == o.width;
    }
};
struct ShapeHash {
    std::size_t operator()(const Shape& s) const
    {
        std::size_t h = std::size_t(s.kind) * 31 + std::size_t(s.width);
        for (float f : {s.x1, s.y1, s.x2, s.y2}) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            h = h * 1000003u ^ bits;
        }
        return h;
    }
};

} // namespace

Canvas::Canvas(QSize inner, QSize outer, qreal devicePixelRatio, QColor background)
    : inner_(inner), image_(freshImage(inner, devicePixelRatio, background)), background_(background),
      width_(static_cast<float>(outer.width() * kTwipsPerPixel)),
      height_(static_cast<float>(outer.height() * kTwipsPerPixel)), compactAt_(kFirstCompaction)
{
    // Room for the record's usual peak from the start, so that how much a
    // long day holds does not depend on when it first reached it.
    calls_.reserve(2 * kFirstCompaction);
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
    const QRectF twips = QRectF(a, b).normalized();
    record({filled ? Call::Box : Call::Line, colour, x1, y1, x2, y2, drawWidth_, inPixels(twips), nullptr});
    changed(twips);
}

void Canvas::circle(float x, float y, float radius, QColor colour)
{
    const QPointF centre(x, y);
    const QRectF twips(centre - QPointF(radius, radius), centre + QPointF(radius, radius));
    record({Call::Circle, colour, x, y, radius, 0, drawWidth_, inPixels(twips), nullptr});
    changed(twips);
}

void Canvas::print(const QString& text)
{
    const QFontMetricsF metrics(font_, &image_);
    const QPointF topLeft = current_ / kTwipsPerPixel;
    const QRectF bounds(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    // What the glyphs cover, and a pixel or two more that their edges may
    // take at another ratio: the label strip's box covers it.
    const QRectF reach
        = metrics.tightBoundingRect(text).translated(topLeft + QPointF(0, metrics.ascent())).adjusted(-1, -1, 1, 1);
    record({Call::Text, ForeColor(), float(topLeft.x()), float(topLeft.y()), 0, 0, drawWidth_, reach,
            std::make_shared<const Call::Words>(Call::Words{text, font_})});
    changed(QRectF(bounds.topLeft() * kTwipsPerPixel, bounds.bottomRight() * kTwipsPerPixel));
}

void Canvas::paint(const Call& call, QPainter& p) const
{
    if (call.kind == Call::Text) {
        // Text is placed in logical pixels.
        const QFontMetricsF metrics(call.words->font, &image_);
        p.setTransform(QTransform());
        p.setFont(call.words->font);
        p.setPen(call.colour);
        p.drawText(QPointF(call.x1, call.y1 + metrics.ascent()), call.words->text);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setTransform(QTransform::fromScale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel));
    p.setBrush(Qt::NoBrush);
    if (call.kind == Call::Circle) {
        p.setPen(QPen(call.colour, call.width * kTwipsPerPixel));
        p.drawEllipse(QPointF(call.x1, call.y1), qreal(call.x2), qreal(call.x2));
        return;
    }
    p.setPen(QPen(call.colour, call.width * kTwipsPerPixel, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF a(call.x1, call.y1);
    const QPointF b(call.x2, call.y2);
    if (call.kind == Call::Box) {
        p.setBrush(call.colour);
        p.drawRect(QRectF(a, b).normalized());
    } else {
        p.drawLine(a, b);
    }
}

void Canvas::record(Call call)
{
    // The pen's reach, and a pixel of rounding at any ratio.
    const double margin = call.width / 2.0 + 1;
    if (call.kind != Call::Text)
        call.bounds.adjust(-margin, -margin, margin, margin);
    std::optional<QPainter> own;
    paint(call, painter(own));
    calls_.push_back(std::move(call));
    if (calls_.size() >= compactAt_) {
        compact();
        compactAt_ = std::max(kFirstCompaction, 2 * calls_.size());
    }
}

// Leaves out of the record the calls that make no difference to the
// picture: one whose pixels a later call of the same shape, or a later
// filled box, changes again; and then one in the background colour that
// paints only over background, as no call kept before it reaches there.
void Canvas::compact()
{
    std::vector<bool> keep(calls_.size(), true);
    std::unordered_set<Shape, ShapeHash> later;
    std::vector<QRectF> laterBoxes;
    for (std::size_t i = calls_.size(); i-- > 0;) {
        const Call& c = calls_[i];
        if (c.kind != Call::Text && !later.insert({c.kind, c.x1, c.y1, c.x2, c.y2, c.width}).second) {
            keep[i] = false;
            continue;
        }
        keep[i] = std::none_of(laterBoxes.begin(), laterBoxes.end(),
                               [&](const QRectF& box) { return box.contains(c.bounds); });
        // A box fills its rectangle and half its pen beyond, less half a
        // pixel that rounding may leave.
        const double beyond = c.width / 2.0 - 0.5;
        if (keep[i] && c.kind == Call::Box)
            laterBoxes.push_back(inPixels(QRectF(QPointF(c.x1, c.y1), QPointF(c.x2, c.y2)).normalized())
                                     .adjusted(-beyond, -beyond, beyond, beyond));
    }

    // What was kept in colour, by the cells of an 8 x 8 grid it reaches.
    constexpr int kCells = 8;
    std::array<std::vector<QRectF>, kCells * kCells> painted;
    const auto cells = [&](const QRectF& r, auto visit) {
        const auto cell = [](double v, int size) { return std::clamp(int(v * kCells / size), 0, kCells - 1); };
        for (int y = cell(r.top(), inner_.height()); y <= cell(r.bottom(), inner_.height()); ++y)
            for (int x = cell(r.left(), inner_.width()); x <= cell(r.right(), inner_.width()); ++x)
                if (visit(painted[std::size_t(y * kCells + x)]))
                    return true;
        return false;
    };
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (!keep[i])
            continue;
        const Call& c = calls_[i];
        if (c.kind != Call::Text && c.colour == background_) {
            keep[i] = cells(c.bounds, [&](const std::vector<QRectF>& rects) {
                return std::any_of(rects.begin(), rects.end(), [&](const QRectF& r) { return r.intersects(c.bounds); });
            });
        } else {
            cells(c.bounds, [&](std::vector<QRectF>& rects) {
                rects.push_back(c.bounds);
                return false;
            });
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (keep[i])
            calls_[kept++] = std::move(calls_[i]);
    calls_.resize(kept);
}

void Canvas::setDevicePixelRatio(qreal devicePixelRatio)
{
    if (devicePixelRatio == image_.devicePixelRatio())
        return;
    compact();
    image_ = freshImage(inner_, devicePixelRatio, background_);
    QPainter p(&image_);
    for (const Call& call : calls_)
        paint(call, p);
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

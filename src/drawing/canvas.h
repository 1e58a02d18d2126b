// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace zefira {

// The drawing surface's picture: a persistent image addressed in twips
// (15 to the logical pixel, y downwards, origin at the inner top-left corner).
// It is never cleared as a whole; a figure is removed by drawing it again in
// the background colour, so strokes are drawn without antialiasing and the
// same stroke always covers the same pixels.
class Canvas {
public:
    static constexpr double kTwipsPerPixel = 15.0;

    // Keeps one painter open on the picture for a batch of drawing calls,
    // such as a whole tick, and tells onChanged, at its end, what the batch
    // changed. A painter costs more than a stroke; the pixels are those of a
    // painter per call.
    class Batch {
    public:
        explicit Batch(Canvas& canvas);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Canvas& canvas_;
    };

    // The drawing calls between beginGroup and endGroup change one part of the
    // picture, such as a cart erased and drawn again: onChanged is told one
    // rectangle for them all, their bounding box, instead of one per call. A
    // region of many small rectangles costs more to repaint and to send to
    // the screen than a few larger ones. Groups nest; the outermost tells.
    void beginGroup() { ++groupDepth_; }
    void endGroup();

    // inner: the drawing area in logical pixels; outer: the control's size in
    // logical pixels, border included, which Width and Height report.
    Canvas(QSize inner, QSize outer, qreal devicePixelRatio, QColor background);
    ~Canvas();
    Canvas(Canvas&&) noexcept;

    float Width() const { return width_; }
    float Height() const { return height_; }
    QColor ForeColor() const { return Qt::black; }

    void setDrawWidth(int pixels) { drawWidth_ = pixels; }
    int DrawWidth() const { return drawWidth_; }
    void setFontSize(qreal points) { font_.setPointSizeF(points); }
    QFont font() const { return font_; }

    // A segment; the current point becomes (x2, y2).
    void line(float x1, float y1, float x2, float y2);
    void line(float x1, float y1, float x2, float y2, QColor colour);
    // The rectangle with these opposite corners, border and inside filled.
    void box(float x1, float y1, float x2, float y2, QColor colour);
    // A whole circle outline.
    void circle(float x, float y, float radius, QColor colour);
    // Text with its top-left corner at the current point; the background
    // around the glyphs is left as it is.
    void print(const QString& text);

    QPointF currentPoint() const { return current_; }
    const QImage& image() const { return image_; }

    // Draws the picture again at another device pixel ratio, from the
    // drawing calls that still show in it, as if every call had been made at
    // that ratio: sharp, and a figure drawn again in the background colour
    // still removes every pixel of it. onChanged is not told.
    void setDevicePixelRatio(qreal devicePixelRatio);
    // How many drawing calls the picture is kept as: those that later calls
    // did not cover, nor paint over background alone.
    std::size_t recordedCalls() const { return calls_.size(); }

    // Told the logical-pixel rectangle that each drawing call, or group of
    // calls, changed.
    std::function<void(const QRect&)> onChanged;

private:
    // One drawing call as made, and the logical-pixel rectangle that holds
    // every pixel it may change at any ratio.
    struct Call {
        enum Kind : std::uint8_t { Line, Box, Circle, Text } kind;
        QColor colour;
        float x1, y1, x2, y2; // a circle's centre and radius in x1, y1, x2
        int width;
        QRectF bounds;
        struct Words {
            QString text; // at the top-left (x1, y1)
            QFont font;
        };
        std::shared_ptr<const Words> words; // Text only
    };
    void paint(const Call& call, QPainter& p) const;
    void record(Call call);
    void compact();

    void strokeOrFill(float x1, float y1, float x2, float y2, QColor colour, bool filled);
    // The batch's painter, or one of the call's own, opened in `own`.
    QPainter& painter(std::optional<QPainter>& own);
    void changed(const QRectF& twips);
    void tell(const QRect& rect);

    QSize inner_;
    QImage image_;
    QColor background_;
    QFont font_;
    float width_;
    float height_;
    int drawWidth_ = 1;
    QPointF current_;
    std::unique_ptr<QPainter> batchPainter_;
    QList<QRect> batchChanged_;
    int groupDepth_ = 0;
    QRect groupChanged_;
    std::vector<Call> calls_;
    std::size_t compactAt_;
};

} // namespace zefira

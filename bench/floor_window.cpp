// SPDX-License-Identifier: GPL-3.0-or-later
// The real-window floor: a window of the program's size that, every 100 ms,
// draws the strokes of one tick of the typical run onto its picture with one
// QPainter, repaints the least that shows every changed pixel, one rectangle
// per figure erased and drawn again, per time mark and per cleared strip, and
// shows the clock in a text box, with Qt alone. It logs each tick as the
// program does, for bench/real_window_tick.sh.
#include "strokes.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace {

class Picture : public QWidget {
public:
    explicit Picture(QWidget* parent)
        : QWidget(parent), image_(bench::kInner * devicePixelRatioF(), QImage::Format_RGB32)
    {
        image_.setDevicePixelRatio(devicePixelRatioF());
        image_.fill(QColor(0, 255, 255));
        setFixedSize(bench::kInner);
    }
    void draw(const QList<bench::Stroke>& strokes)
    {
        {
            QPainter painter(&image_);
            bench::beginTwips(painter);
            bench::drawStrokes(painter, strokes);
        }
        // The bounding box of each group of strokes.
        QMap<int, QRect> groups;
        for (const bench::Stroke& s : strokes) {
            const QRectF twips = s.kind == bench::Stroke::Circle
                                     ? QRectF(s.a - QPointF(s.b.x(), s.b.x()), s.a + QPointF(s.b.x(), s.b.x()))
                                     : QRectF(s.a, s.b).normalized();
            groups[s.group]
                |= QRectF(twips.topLeft() / 15, twips.bottomRight() / 15).adjusted(-3, -3, 3, 3).toAlignedRect();
        }
        for (const QRect& r : std::as_const(groups))
            update(r);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QRect r = event->rect();
        const qreal dpr = image_.devicePixelRatio();
        painter.drawImage(QRectF(r), image_, QRectF(r.topLeft() * dpr, r.size() * dpr));
    }

private:
    QImage image_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QList<QList<bench::Stroke>> ticks = bench::recordTicks();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bostel."));
    window.resize(725, 533);
    auto* picture = new Picture(&window);
    picture->move(18, 282);
    auto* clock = new QLineEdit(&window);
    clock->setGeometry(584, 184, 73, 25);
    window.show();

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    qsizetype next = 0;
    double T = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        T += 0.025;
        clock->setText(QLocale().toString(T, 'f', 2));
        picture->draw(ticks[next]);
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::fprintf(stderr, "tick %lld\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
        if (++next == ticks.size())
            timer.stop();
    });
    // Starts as the program's run does: a moment after the window is up.
    QTimer::singleShot(1000, [&] { timer.start(100); });
    return app.exec();
}

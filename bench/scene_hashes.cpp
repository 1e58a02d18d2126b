// SPDX-License-Identifier: GPL-3.0-or-later
// The pixels of the typical run, for comparing a drawing change before and
// after: the SHA-1 of Picture1's image every 7th tick over two consecutive
// runs, at pixel ratios 1, 1.5 and 2, and one SHA-1 of them all per ratio.
//
//   build/bench/scene_hashes
#include "typical_run.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        bench::TypicalRun run(ratio);
        QCryptographicHash all(QCryptographicHash::Sha1);
        int ticks = 0;
        for (int n = 0; n < 2; ++n) {
            run.start();
            while (run.panel.Timer1.fires()) {
                run.tick();
                if (++ticks % 7 == 0) {
                    const QImage& image = run.canvas.image();
                    const QByteArray sha = QCryptographicHash::hash(
                        QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha1);
                    all.addData(sha);
                    std::printf("ratio %.1f tick %d %s\n", ratio, ticks, sha.toHex().constData());
                }
            }
        }
        std::printf("ratio %.1f, %d ticks: %s\n", ratio, ticks, all.result().toHex().constData());
    }
}

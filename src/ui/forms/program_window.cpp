// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms/program_window.h"

#include "ui/forms/twips.h"

#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QScreen>
#include <QWidget>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace zefira {

namespace {

#ifndef __EMSCRIPTEN__
// The icon's sizes, rendered at build time. The page shows no title bar,
// and there the icon would only cost its start some 12 ms. Bare pixels, not
// PNGs: Qt's image reader asks every image-format plugin first, and loading
// them all was some 0.4 MB of the start's peak memory.
QIcon programIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 24, 32, 48, 64})
            i.addPixmap(
                QPixmap::fromImage(barePixels(QStringLiteral(":/icons/%1.argb32").arg(size), QSize(size, size))));
        return i;
    }();
    return icon;
}
#endif

} // namespace

QImage barePixels(const QString& resource, QSize size)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the pictures' pixels are little-endian words");
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly) || file.size() != image.sizeInBytes()
        || file.read(reinterpret_cast<char*>(image.bits()), image.sizeInBytes()) != image.sizeInBytes())
        return {};
    return image;
}

void setUpProgramWindow(QWidget& window)
{
    window.setWindowTitle(QStringLiteral("Bostel."));
#ifndef __EMSCRIPTEN__
    window.setWindowIcon(programIcon());
#endif
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint);
    window.resize(kClientSize);
}

void centreOnScreen(QWidget& window)
{
    if (const QScreen* screen = window.screen()) {
        QRect frame(QPoint(), window.frameGeometry().size().expandedTo(window.size()));
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

void endProgram()
{
    QCoreApplication::exit(0);
#ifdef __EMSCRIPTEN__
    // In the browser the event loop never returns: the runtime itself ends,
    // once the handler that ends the program has returned, and the page
    // learns of it and takes its canvas away.
    emscripten_async_call([](void*) { emscripten_force_exit(0); }, nullptr, 0);
#endif
}

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms/fonts.h"

#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QStringList>

namespace zefira {

void installFontSubstitutes()
{
    // A build that brings its own faces (the browser's, which has no system
    // fonts) has them in the resources. Named by their ending, not by a name
    // filter, whose pattern costs the browser's start some 14 ms.
    QDirIterator brought(QStringLiteral(":/fonts"), QDir::Files, QDirIterator::Subdirectories);
    while (brought.hasNext()) {
        const QString face = brought.next();
        if (face.endsWith(QLatin1String(".ttf")))
            QFontDatabase::addApplicationFont(face);
    }
    const QStringList substitutes{"Liberation Sans", "Arial", "DejaVu Sans", "sans-serif"};
    QFont::insertSubstitutions("Arial Unicode MS", substitutes);
    QFont::insertSubstitutions("@Arial Unicode MS", substitutes);
}

QFont windowFont(const char* face, double points, bool bold, bool italic)
{
    QFont font(QString::fromLatin1(face));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
#ifdef Q_OS_WIN
    // Windows draws a face by its own hinting, which at the panel's 13 pixels
    // may snap a bold face's stems to one pixel, as thin as its regular one
    // (Liberation Sans Bold does). Hinted in the vertical only, as the Linux
    // desktop draws it, every face keeps its weight.
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return font;
}

} // namespace zefira

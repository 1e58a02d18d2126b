// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zefira {

void installSpanishQtTexts()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    // A build that brings its own copy (the browser's, which has no Qt
    // folder) has it in the resources. Without the file (a Qt without its
    // translations) Qt's texts stay in English and the program works as
    // before.
    if (translator->load(QStringLiteral("qtbase_es"), QStringLiteral(":/translations"))
        || translator->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

} // namespace zefira

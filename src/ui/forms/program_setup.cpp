// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/forms/program_setup.h"

#include "ui/access/announcer.h"
#include "ui/access/touch_targets.h"
#include "ui/forms/accessibility.h"
#include "ui/forms/fonts.h"
#include "ui/forms/qt_texts.h"

#include <QApplication>
#include <QPalette>
#include <QStyleHints>

namespace zefira {

namespace {

// The Fusion style's light look, as it stands on a light desktop: black on
// light grey, white text boxes, a blue selection, greyed disabled text. The
// style itself turns dark on a dark desktop, and the blue title, which the
// windows keep, would then stand at 1.5 to 1 on dark grey; in the light look
// every text stands at 4.5 to 1 or more.
QPalette lightPalette()
{
    const QColor window(239, 239, 239);
    const QColor dark = window.darker(150);
    const QColor mid = window.darker(130);
    const QColor shadow = dark.darker(135);
    const QColor highlight(48, 140, 198);
    const QColor disabledHighlight(145, 145, 145);
    const QColor disabledText(190, 190, 190);
    QPalette p(Qt::black, window, window.lighter(150), dark, mid, Qt::black, Qt::white);
    p.setColor(QPalette::Midlight, mid.lighter(110));
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::Shadow, shadow);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    p.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::Highlight, highlight);
    p.setColor(QPalette::Disabled, QPalette::Highlight, disabledHighlight);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        p.setColor(group, QPalette::Accent, highlight);
    p.setColor(QPalette::Disabled, QPalette::Accent, disabledHighlight);
#endif
    // Every colour of every group is the program's own, so that the desktop's
    // theme fills in none.
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            if (role != QPalette::NoRole)
                p.setBrush(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                           p.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
    return p;
}

} // namespace

void setUpProgram()
{
    QApplication::setApplicationName(QStringLiteral("zefira"));
    // Lets the desktop match the windows with the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zefira.Zefira"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The windows keep their light look whatever the desktop's colour scheme.
    // Where the platform follows a request (Windows), its own parts, such as
    // the title bar, are light too.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QGuiApplication::styleHints()->setColorScheme(Qt::ColorScheme::Light);
#endif
    QApplication::setPalette(lightPalette());
    // Hiding one window to show the other must not end the program; only
    // "Salir" and the close buttons do.
    QApplication::setQuitOnLastWindowClosed(false);
    TouchTargets::install();
    installSpanishQtTexts();
    installAccessibleInterfaces();
    installAnnouncer();
    installFontSubstitutes();
}

} // namespace zefira

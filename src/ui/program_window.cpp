/*
 * Gives a window its title, icon, frame and starting size, centres it, and ends the event loop.
 */
#include "ui/program_window.h"

#include "ui/twips.h"

#include <QCoreApplication>
#include <QIcon>
#include <QScreen>
#include <QWidget>

namespace zefira {

void setUpProgramWindow(QWidget& window)
{
    window.setWindowTitle(QStringLiteral("Bostel."));
    window.setWindowIcon(QIcon(QStringLiteral(":/zefira.svg")));
    // CustomizeWindowHint drops the default buttons, so minimise and maximise are not asked for.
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
    // exec() returns this 0 once control is back in the event loop.
    QCoreApplication::exit(0);
}

} // namespace zefira

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's windows on a real X server, as a person meets them: found by
// their title, driven with real X input events (xdotool), read back from
// screenshots. Shared by the real-window tests of the Linux program and of
// the Windows program under Wine.
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QtTest>
#include <functional>

namespace screen {

// Places in the client area, in pixels: both windows are 725 x 533.
inline const QRect kTitleLogo(304, 0, 136, 120);
inline const QRect kTitleHeading(144, 128, 457, 113);
inline const QRect kTitleName(32, 272, 657, 89);
inline const QPoint kSalir(136, 484);
inline const QPoint kContinuar(584, 484);
inline const QRect kPictureInside(18, 282, 693, 229);
inline const QPoint kIniciar(116, 248);
inline const QRect kDetener(288, 232, 161, 33);
inline const QPoint kRegresar(608, 248);
// The right and left arrows of a scroll bar 73 pixels wide at `left`.
inline QPoint rightArrow(int left, int top)
{
    return {left + 73 - 6, top + 8};
}
inline QPoint leftArrow(int left, int top)
{
    return {left + 6, top + 8};
}
inline const int kLeftBars = 144;
inline const int kRightBars = 488;
inline const int kRowVelocity = 64;
inline const int kRowAcceleration = 104;
inline const int kRowFinal = 184;
inline const QRect kText3(240, 64, 73, 19);
inline const QRect kText4(584, 64, 73, 19);

inline const QColor kCyan(0, 255, 255);

inline QString artifacts()
{
    const QString folder = qEnvironmentVariable("ZEFIRA_ARTIFACTS", QDir::tempPath()) + "/real-window";
    QDir().mkpath(folder);
    return folder;
}

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(5000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

inline void xdotool(const QStringList& arguments)
{
    run("xdotool", arguments);
}

// Polls until `done` holds or `ms` milliseconds have passed.
inline bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QTest::qWait(50);
    }
    return true;
}

inline int darkestGray(const QImage& image, QRect area)
{
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

inline QRect boundsOf(const QImage& image, QRect area, const std::function<bool(QColor)>& wanted)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (wanted(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

inline bool isRed(QColor c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}
inline bool isBlue(QColor c)
{
    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}
inline bool isInk(QColor c)
{
    return qGray(c.rgb()) < 80;
}

// The window's client area on the screen. xwininfo, not xdotool: under a
// reparenting window manager xdotool counts the frame's offset twice.
inline QRect clientRect(const QString& window)
{
    const QString info = run("xwininfo", {"-id", window});
    auto field = [&](const char* name) {
        const int at = info.indexOf(QLatin1String(name));
        return at < 0 ? 0 : info.mid(at + int(qstrlen(name))).section('\n', 0, 0).trimmed().toInt();
    };
    return QRect(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"), field("Height:"));
}

// The program under test, seen through its one visible window.
class ProgramWindow {
public:
    // The one visible "Bostel." window, once it is mapped and drawn.
    bool findWindow(const QString& previous = {}, int ms = 10000)
    {
        return waitFor(
            [&] {
                const QString ids = run("xdotool", {"search", "--onlyvisible", "--name", "^Bostel\\.$"});
                if (ids.isEmpty() || ids.contains('\n') || ids == previous)
                    return false;
                window = ids;
                client = clientRect(window);
                // Managed by the window manager, so that its close button works.
                const QString managed = QString("0x%1").arg(window.toULongLong(), 8, 16, QChar('0'));
                return client.width() > 0 && run("wmctrl", {"-l"}).contains(managed);
            },
            ms);
    }

    QImage screenshot() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage clientShot() const { return screenshot().copy(client); }

    void click(QPoint inClient, int times = 1)
    {
        // The window manager may still move a new window into place.
        client = clientRect(window);
        const QPoint p = client.topLeft() + inClient;
        xdotool({"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())});
        xdotool({"click", "--repeat", QString::number(times), "--delay", "30", "1"});
    }
    void closeWindow() { run("wmctrl", {"-i", "-c", window}); }

    // Real key presses, to whatever has the focus.
    void keys(const QStringList& names) { xdotool(QStringList{"key", "--delay", "40"} + names); }

    QString window;
    QRect client;
};

// Title window, "Continuar", and the simulator window shown.
inline bool openSimulator(ProgramWindow& program, int ms = 10000)
{
    if (!program.findWindow({}, ms))
        return false;
    const QString title = program.window;
    program.click(kContinuar);
    return program.findWindow(title, ms)
           && waitFor([&] { return program.clientShot().pixelColor(kPictureInside.center()) == kCyan; }, ms / 2);
}

// The classroom example's finished scene on a screenshot of the simulator
// window: cart 1 from 0 with v = 2.0 and a = -1.0 until 3.0 turns at 2.0 and
// stops just short of 1.5, facing left; the panel is unlocked.
inline void checkClassroomResult(const QImage& shot)
{
    const QImage picture = shot.copy(kPictureInside);
    const double W = 697; // the surface's outer size, in pixels
    const double H = 233;
    // x(3.025) = 2 * 3.025 - 3.025^2 / 2 on the ruler from 0 to 2.
    const double x = 2 * 3.025 - 3.025 * 3.025 / 2;
    const double X = 0.1 * W + 0.8 * W * x / 2;
    const double row = 0.35 * H;
    const QRect cart = boundsOf(picture, QRect(0, int(0.14 * H), picture.width(), int(0.22 * H)), isRed);
    QVERIFY2(qAbs(cart.center().x() - X) <= 2,
             qPrintable(QString("cart at %1, expected %2").arg(cart.center().x()).arg(X)));
    QVERIFY(qAbs(cart.top() - (row - 0.2 * H)) <= 2);
    // Facing left: the slanted stroke stands left of the centre line.
    const QRect leftSlant(int(X - 0.032 * W), int(row - 0.145 * H), int(0.013 * W), int(0.015 * H));
    const QRect rightSlant(int(X + 0.022 * W), int(row - 0.145 * H), int(0.013 * W), int(0.015 * H));
    QVERIFY(boundsOf(picture, leftSlant, isRed).isValid());
    QVERIFY(!boundsOf(picture, rightSlant, isRed).isValid());
    // The marks of the way back, from near 2.0 towards the cart.
    const QRect marks = boundsOf(picture, QRect(0, int(0.03 * H), picture.width(), int(0.1 * H)), isRed);
    QVERIFY(marks.isValid());
    QVERIFY(marks.right() <= int(0.9 * W) + 4 && marks.right() >= int(0.9 * W) - 6);
    QVERIFY(marks.left() >= int(X) - 6);
    // The ruler's labels under the track.
    QVERIFY(boundsOf(picture, QRect(0, int(0.5 * H) + 3, picture.width(), int(0.14 * H)), isInk).isValid());
    // The panel is unlocked again.
    QVERIFY(darkestGray(shot, QRect(kIniciar - QPoint(50, 6), QSize(100, 12))) < 60);
}

// A class's session with the program just started in `program`, by keys
// alone after "Continuar": the title window at its size, the classroom run set
// up from HScroll1 along the panel's Tab order (v = 2.0, tf = 3.0 and
// a = -1.0 by LargeChange 0.2) and started, its scene checked and kept as
// `screenshot` in the artifacts; then "Regresar" and "Salir", which end the
// program with status 0. `slowness` stretches every wait, for a program
// under an emulator.
inline void classroomSessionByKeys(QProcess& program, const QString& screenshot, int slowness = 1)
{
    QVERIFY(program.waitForStarted());
    ProgramWindow window;
    QVERIFY(window.findWindow({}, 10000 * slowness));
    QCOMPARE(window.client.size(), QSize(725, 533));
    QVERIFY(openSimulator(window, 10000 * slowness));

    window.keys(QStringList(4, "Tab") + QStringList(10, "Next"));
    window.keys(QStringList(4, "Tab") + QStringList(15, "Next"));
    window.keys(QStringList(12, "Tab") + QStringList(5, "Prior"));
    window.keys(QStringList(5, "Tab") + QStringList{"space"});
    auto detenerEnabled = [&] { return darkestGray(window.clientShot(), kDetener.adjusted(20, 8, -20, -8)) < 60; };
    QVERIFY(waitFor(detenerEnabled, 5000 * slowness));
    QVERIFY(waitFor([&] { return !detenerEnabled(); }, 30000 * slowness));
    QTest::qWait(300);
    const QImage shot = window.clientShot();
    shot.save(artifacts() + '/' + screenshot);
    checkClassroomResult(shot);
    if (QTest::currentTestFailed())
        return;

    const QString simulator = window.window;
    window.click(kRegresar);
    QVERIFY(window.findWindow(simulator, 10000 * slowness));
    window.click(kSalir);
    QVERIFY(program.waitForFinished(10000 * slowness));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

} // namespace screen

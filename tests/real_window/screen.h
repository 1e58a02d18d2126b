// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's windows on a real X server, as a person meets them: found by
// their title, driven with real X input events (xdotool), read back from
// screenshots. Shared by the real-window tests of the Linux program and of
// the Windows program under Wine.
#include "build_paths.h"
#include "support/background.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <functional>

namespace screen {

// The windows' places and the classroom session, from the table the browser
// tests read too (tests/layout/layout.json).
inline const QJsonObject& layout()
{
    static const QJsonObject table = [] {
        QFile file(QString::fromUtf8(build_paths::layout));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the layout table %s cannot be read", build_paths::layout);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (!document.isObject())
            qFatal("the layout table %s: %s", build_paths::layout, qPrintable(error.errorString()));
        return document.object();
    }();
    return table;
}
inline QJsonArray place(const char* name)
{
    const QJsonArray numbers = layout()["places"][QLatin1String(name)].toArray();
    if (numbers.isEmpty())
        qFatal("the layout table has no place named %s", name);
    return numbers;
}
inline QRect rectOf(const char* name)
{
    const QJsonArray r = place(name);
    return QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
}
inline QPoint pointOf(const char* name)
{
    const QJsonArray p = place(name);
    return QPoint(p[0].toInt(), p[1].toInt());
}
inline int scrollBars(const char* group, const char* name)
{
    return layout()["scrollBars"][QLatin1String(group)][QLatin1String(name)].toInt();
}

// Places in the client area, in pixels.
inline const QRect kTitleLogo = rectOf("titleLogo");
inline const QRect kTitleHeading = rectOf("titleHeading");
inline const QRect kTitleName = rectOf("titleName");
inline const QPoint kSalir = pointOf("salir");
inline const QPoint kContinuar = pointOf("continuar");
inline const QRect kPictureInside = rectOf("pictureInside");
inline const QPoint kIniciar = pointOf("iniciar");
inline const QRect kDetener = rectOf("detener");
inline const QPoint kRegresar = pointOf("regresar");
inline const QRect kVelocity1Caption = rectOf("velocity1Caption");
inline const QRect kText3 = rectOf("text3");
inline const QRect kText4 = rectOf("text4");
inline const int kLeftBars = scrollBars("columns", "left");
inline const int kRightBars = scrollBars("columns", "right");
inline const int kRowVelocity = scrollBars("rows", "velocity");
inline const int kRowAcceleration = scrollBars("rows", "acceleration");
inline const int kRowFinal = scrollBars("rows", "final");
// The right and left arrows of the scroll bar at `left`, `top`.
inline QPoint rightArrow(int left, int top)
{
    const QJsonObject bars = layout()["scrollBars"].toObject();
    return {left + bars["width"].toInt() - bars["arrowInset"].toInt(), top + 8};
}
inline QPoint leftArrow(int left, int top)
{
    return {left + layout()["scrollBars"]["arrowInset"].toInt(), top + 8};
}

// The classroom session's keys, as xdotool names them, one name a press.
inline QStringList classroomKeys()
{
    static const QHash<QString, QString> names{
        {"Tab", "Tab"}, {"PageDown", "Next"}, {"PageUp", "Prior"}, {"Space", "space"}};
    QStringList keys;
    for (const QJsonValue step : layout()["classroomKeys"].toArray()) {
        const QString key = step["key"].toString();
        if (!names.contains(key))
            qFatal("the layout table's classroom keys hold %s, which has no xdotool name", qPrintable(key));
        keys += QStringList(step["times"].toInt(), (step["shift"].toBool() ? "shift+" : "") + names[key]);
    }
    return keys;
}

// The simulator window's controls in Tab order, as a screen reader tells
// each: "scroll bar: Velocidad 1".
inline QStringList tabOrder()
{
    QStringList order;
    for (const QJsonValue control : layout()["tabOrder"].toArray())
        order << control.toString();
    return order;
}

using fakes::kCyan;

inline QString artifacts()
{
    const QString folder = qEnvironmentVariable("ZEFIRA_ARTIFACTS", QDir::tempPath()) + "/real-window";
    QDir().mkpath(folder);
    return folder;
}

// Runs a tool to its end; what it printed. One that has not ended within a
// minute fails the test, by name: a tool cut short, such as xdotool with half
// the session's keys typed on a loaded machine, would fail it later for a
// reason that is not there.
inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    const QString command = program + ' ' + arguments.join(' ').left(100);
    if (!p.waitForStarted())
        QTest::qFail(qPrintable(command + " could not be started: " + p.errorString()), __FILE__, __LINE__);
    else if (!p.waitForFinished(60000))
        QTest::qFail(qPrintable(command + " did not end within a minute"), __FILE__, __LINE__);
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

// How wide the text's strokes in `area` are across, in pixels: the mean
// length of the rows' runs of dark pixels. The panel's bold face draws its
// stems two pixels wide, a regular one one pixel and a half at most.
inline double strokeWidth(const QImage& image, QRect area)
{
    int dark = 0;
    int runs = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool inRun = false;
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool isDark = qGray(image.pixel(x, y)) < 128;
            dark += isDark;
            runs += isDark && !inRun;
            inRun = isDark;
        }
    }
    return runs == 0 ? 0 : double(dark) / runs;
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
    // The one visible "Bostel." window, once it is mapped and drawn; the
    // limit is generous, for a program under the sanitizers on a busy machine.
    bool findWindow(const QString& previous = {}, int ms = 30000)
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

// What there is instead of a program's window: its end, or the windows so
// named and those the window manager has.
inline QString whyNoWindow(QProcess& program)
{
    if (program.state() == QProcess::NotRunning)
        return QString("the program ended with status %1: %2")
            .arg(program.exitCode())
            .arg(QString::fromLocal8Bit(program.readAllStandardError()));
    return QString("the program runs; windows so named: '%1'; managed: '%2'; it wrote: '%3'")
        .arg(run("xdotool", {"search", "--name", "^Bostel\\.$"}), run("wmctrl", {"-l"}),
             QString::fromLocal8Bit(program.readAllStandardError()));
}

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
    // The panel's texts are bold.
    const double stroke = strokeWidth(shot, kVelocity1Caption);
    QVERIFY2(stroke >= 1.9, qPrintable(QString("the caption's strokes are %1 pixels wide").arg(stroke)));
}

// A class's session with the program just started in `program`, by keys
// alone after "Continuar": the title window at its size, the classroom run set
// up from HScroll1 along the panel's Tab order (v = 2.0, tf = 3.0 and
// a = -1.0 by LargeChange 0.2), back to "Iniciar Movimiento" with Shift+Tab
// and started, its scene checked and kept as
// `screenshot` in the artifacts; then "Regresar" and "Salir", which end the
// program with status 0. `slowness` stretches every wait, for a program
// under an emulator.
inline void classroomSessionByKeys(QProcess& program, const QString& screenshot, int slowness = 1)
{
    QVERIFY(program.waitForStarted());
    ProgramWindow window;
    // The first window: until it is mapped, or the program has ended. Under
    // an emulator on a loaded machine, loading the program and Qt alone can
    // take a minute; the limit is CTest's own, less the session's other waits.
    const int firstWindowMs = slowness > 1 ? 240000 : 30000;
    if (!waitFor([&] { return program.state() == QProcess::NotRunning || window.findWindow({}, 0); }, firstWindowMs)
        || program.state() != QProcess::Running)
        QFAIL(qPrintable(whyNoWindow(program)));
    QCOMPARE(window.client.size(), QSize(725, 533));
    QVERIFY(openSimulator(window, 10000 * slowness));

    window.keys(classroomKeys());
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

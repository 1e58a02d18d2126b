// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a person meets it: its own process on a real X server,
// driven with real X input events (xdotool), checked on screenshots.
#include "accessible_tree.h"
#include "screen.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

using namespace screen;

namespace {

// The program in its own process, its visible window and its accessibility
// tree.
class Program : public ProgramWindow {
public:
    explicit Program(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        process.setProcessEnvironment(environment);
        process.setProgram(QString::fromUtf8(build_paths::program));
        process.start();
        process.waitForStarted();
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        // The next program's windows may get the same X ids: let the window
        // manager forget these first.
        waitFor([] { return !run("wmctrl", {"-l"}).contains("Bostel."); }, 3000);
    }

    // Gives an object the focus through the bus, as a screen reader can.
    bool focusOn(const QString& label)
    {
        const QString role = label.section(": ", 0, 0);
        const accessible::Object o = tree.find(role, label.section(": ", 1));
        if (!o)
            return false;
        accessible::grabFocus(o);
        return waitFor([&] { return tree.focus() == label; }, 2000);
    }
    // Presses Tab until the object has the focus, once round the window at
    // the most.
    bool tabTo(const QString& label)
    {
        for (int i = 0; i < 25; ++i) {
            if (tree.focus() == label)
                return true;
            const QString before = tree.focus();
            keys({"Tab"});
            waitFor([&] { return tree.focus() != before; }, 1000);
        }
        return tree.focus() == label;
    }

    bool endsWithinASecond() { return process.waitForFinished(1000) && process.exitStatus() == QProcess::NormalExit; }

    QProcess process;
    accessible::Application tree;
};

// The contrast of two colours on an sRGB screen, from 1 to 21, as WCAG
// reckons it from their relative luminance.
double contrast(QColor a, QColor b)
{
    auto luminance = [](QColor c) {
        auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text as a screenshot shows it, in an area that holds the text and its
// background only: the background is the area's commonest colour, the ink
// the colour that stands out from it most, the full colour of a stroke.
struct Legibility {
    QColor ink;
    QColor background;
    double ratio = 1;
};
Legibility legibility(const QImage& shot, QRect area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto [colour, n] : counts.asKeyValueRange())
        if (n > most) {
            most = n;
            background = colour;
        }
    Legibility l{QColor(background), QColor(background)};
    for (QRgb colour : counts.keys()) {
        const double ratio = contrast(QColor(colour), l.background);
        if (ratio > l.ratio) {
            l.ratio = ratio;
            l.ink = QColor(colour);
        }
    }
    return l;
}

// What a Qt window that holds no colours of its own gets from the desktop's
// theme: a bare application in the Fusion style, as the program's, asked for
// its windows' colour.
QString themedWindowColour()
{
    int argc = 1;
    char name[] = "tst_real_window";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    return QApplication::palette().color(QPalette::Window).name();
}

} // namespace

class TestRealWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<Program> keysProgram_;

public:
    // Started with ZEFIRA_THEMED_WINDOW_COLOUR set, the test program says
    // themedWindowColour() under the environment it was given, and ends.
    static void initMain()
    {
        if (!qEnvironmentVariableIsSet("ZEFIRA_THEMED_WINDOW_COLOUR"))
            return;
        std::puts(qPrintable(themedWindowColour()));
        std::exit(0);
    }

private slots:
    void titleWindowAsLaidOut()
    {
        Program program;
        if (!program.findWindow())
            QFAIL(qPrintable(whyNoWindow(program.process)));
        QCOMPARE(program.client.size(), QSize(725, 533));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY2((program.client.center() - screen.center()).manhattanLength() < 60, "not centred");
        // The icon for the task bar, and the class that matches the menu entry.
        QVERIFY(run("xprop", {"-id", program.window, "_NET_WM_ICON"}).contains("Icon ("));
        QVERIFY(run("xprop", {"-id", program.window, "WM_CLASS"}).contains("\"zefira\""));
        QImage shot;
        QVERIFY(waitFor(
            [&] {
                shot = program.clientShot();
                return boundsOf(shot, kTitleName, isBlue).isValid();
            },
            5000));
        shot.save(artifacts() + "/title-window.png");

        // "Zefira" in blue, centred in its label; the heading inside its box.
        const QRect name = boundsOf(shot, QRect(0, 0, 725, 533), isBlue);
        QVERIFY(kTitleName.contains(name));
        QVERIFY(qAbs(name.center().x() - kTitleName.center().x()) <= 4);
        const QRect heading = boundsOf(shot, QRect(0, 125, 725, 125), isInk);
        QVERIFY2(kTitleHeading.adjusted(-2, -2, 2, 2).contains(heading), qPrintable(QString("heading at %1,%2 %3x%4")
                                                                                        .arg(heading.x())
                                                                                        .arg(heading.y())
                                                                                        .arg(heading.width())
                                                                                        .arg(heading.height())));
        QVERIFY(qAbs(heading.center().x() - kTitleHeading.center().x()) <= 4);
        QVERIFY(boundsOf(shot, kTitleLogo, isRed).isValid());
        QVERIFY(darkestGray(shot, QRect(kSalir - QPoint(40, 10), QSize(80, 20))) < 80);
        QVERIFY(darkestGray(shot, QRect(kContinuar - QPoint(50, 10), QSize(100, 20))) < 80);
        QCOMPARE(program.process.readAllStandardError(), QByteArray());
    }

    // The classroom example: cart 1 from 0 with v = 2.0 and a = -1.0 until
    // 3.0 turns at 2.0 and stops just short of 1.5, facing left.
    void classroomRun()
    {
        Program program;
        QVERIFY(openSimulator(program));
        QImage shot = program.clientShot();
        shot.save(artifacts() + "/simulator-window.png");
        QCOMPARE(boundsOf(shot, kPictureInside, [](QColor c) { return c != kCyan; }), QRect());

        const QImage zero = shot.copy(kText3);
        program.click(rightArrow(kLeftBars, kRowVelocity), 20);
        QVERIFY(waitFor([&] { return program.clientShot().copy(kText3) != zero; }, 3000));
        program.click(rightArrow(kRightBars, kRowVelocity), 20);
        // Both echo boxes show the same text, 2.
        QVERIFY(waitFor(
            [&] {
                shot = program.clientShot();
                return shot.copy(kText4) == shot.copy(kText3);
            },
            3000));
        program.click(leftArrow(kLeftBars, kRowAcceleration), 10);
        program.click(rightArrow(kLeftBars, kRowFinal), 30);
        // Cart 2 goes back to rest, so only cart 1 moves.
        program.click(leftArrow(kRightBars, kRowVelocity), 20);
        QVERIFY(waitFor([&] { return program.clientShot().copy(kText4) == zero; }, 3000));
        program.clientShot().save(artifacts() + "/panel-set.png");

        program.click(kIniciar);
        auto detenerEnabled = [&] { return darkestGray(program.clientShot(), kDetener.adjusted(20, 8, -20, -8)) < 60; };
        QVERIFY(waitFor(detenerEnabled, 3000));
        QVERIFY(waitFor([&] { return !detenerEnabled(); }, 20000));
        shot = program.clientShot();
        shot.save(artifacts() + "/classroom-run-finished.png");

        checkClassroomResult(shot);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(program.process.readAllStandardError(), QByteArray());
    }

    // Real keys on one bar of each kind, read back over the accessibility
    // bus: the scroll value, in the echo's units, and the echo box's text.
    void keysMoveTheScrollBars_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("echo");
        const QString position = QStringLiteral("Posición Inicial 1");
        const QString velocity = QStringLiteral("Velocidad 1");
        const QString acceleration = QStringLiteral("Aceleración 2");
        QTest::newRow("position: Right") << position << "Right" << 1.0 << "1";
        QTest::newRow("position: Left Left") << position << "Left Left" << -2.0 << "-2";
        QTest::newRow("position: Page_Down") << position << "Next" << 5.0 << "5";
        QTest::newRow("position: Page_Up Up") << position << "Prior Up" << -6.0 << "-6";
        QTest::newRow("position: End, then Right stays") << position << "End Right" << 100.0 << "100";
        QTest::newRow("position: Home, then Page_Up stays") << position << "Home Prior" << -100.0 << "-100";
        QTest::newRow("velocity: Right x3") << velocity << "Right Right Right" << 0.3 << "0.3";
        QTest::newRow("velocity: Down Down Up") << velocity << "Down Down Up" << 0.1 << "0.1";
        QTest::newRow("velocity: Left Page_Up") << velocity << "Left Prior" << -0.3 << "-0.3";
        QTest::newRow("velocity: End") << velocity << "End" << 10.0 << "10";
        QTest::newRow("velocity: Home Left") << velocity << "Home Left" << -10.0 << "-10";
        QTest::newRow("acceleration: Page_Down x2") << acceleration << "Next Next" << 0.4 << "0.4";
        QTest::newRow("acceleration: End Page_Down") << acceleration << "End Next" << 5.0 << "5";
        QTest::newRow("acceleration: Home Right") << acceleration << "Home Right" << -4.9 << "-4.9";
    }
    void keysMoveTheScrollBars()
    {
        QFETCH(QString, caption);
        QFETCH(QString, keys);
        QFETCH(double, value);
        QFETCH(QString, echo);
        // One program for the whole table.
        if (!keysProgram_) {
            keysProgram_ = std::make_unique<Program>();
            QVERIFY(openSimulator(*keysProgram_));
            QVERIFY(keysProgram_->tree.find(keysProgram_->process.processId()));
        }
        Program& program = *keysProgram_;
        const accessible::Object bar = program.tree.find("scroll bar", caption);
        const accessible::Object box = program.tree.find("text", caption);
        QVERIFY(bar && box);
        // Back to 0 through the bus, in the echo's units.
        accessible::setValue(bar, 0);
        QVERIFY(waitFor([&] { return accessible::value(bar) == 0; }, 2000));
        QVERIFY(program.focusOn("scroll bar: " + caption));
        program.keys(keys.split(' '));
        waitFor([&] { return accessible::value(bar) == value && accessible::text(box) == echo; }, 3000);
        QCOMPARE(accessible::value(bar), value);
        QCOMPARE(accessible::text(box), echo);
    }

    // Tab from the first scroll bar goes round the whole window in the
    // panel's order; "Detener Movimiento", disabled while idle, is passed.
    void tabGoesRoundTheWindow()
    {
        Program program;
        QVERIFY(openSimulator(program));
        QVERIFY(program.tree.find(program.process.processId()));
        QStringList expected = tabOrder();
        QVERIFY(expected.removeOne("push button: Detener Movimiento"));
        expected << expected.first();
        QVERIFY(waitFor([&] { return program.tree.focus() == expected.first(); }, 3000));
        QStringList seen{program.tree.focus()};
        for (int i = 1; i < expected.size(); ++i) {
            const QString before = seen.last();
            program.keys({"Tab"});
            waitFor(
                [&] {
                    const QString f = program.tree.focus();
                    return !f.isEmpty() && f != before;
                },
                2000);
            seen << program.tree.focus();
        }
        QCOMPARE(seen, expected);
    }

    // The role names that the program hands a screen reader are Spanish, in
    // the C locale too.
    void roleNamesOnTheBusAreSpanish()
    {
        Program program;
        QVERIFY(openSimulator(program));
        QVERIFY(program.tree.find(program.process.processId()));
        const QList<QPair<QString, QString>> objects{
            {"scroll bar: Velocidad 1", "barra de desplazamiento"},
            {"push button: Iniciar Movimiento", "botón pulsable"},
            {"image: Simulación", "gráfico"},
            {"text: Tiempo de Simulación", "texto"},
        };
        for (const auto& [label, spanish] : objects) {
            const accessible::Object o = program.tree.find(label.section(": ", 0, 0), label.section(": ", 1));
            QVERIFY2(o, qPrintable(label));
            QCOMPARE(accessible::localizedRoleName(o), spanish);
        }
    }

    // The classroom run set up and started with keys alone, then a second
    // run started with Return and stopped with Return.
    void wholeRunByKeys()
    {
        Program program;
        QVERIFY(openSimulator(program));
        QVERIFY(program.tree.find(program.process.processId()));
        auto echo = [&](const QString& caption) { return accessible::text(program.tree.find("text", caption)); };
        // x0 = 0 as it stands; v = 2.0, a = -1.0 and tf = 3.0 by LargeChange 0.2.
        QVERIFY(program.tabTo("scroll bar: Velocidad 1"));
        program.keys(QStringList(10, "Next"));
        QVERIFY(program.tabTo("scroll bar: Tiempo Final"));
        program.keys(QStringList(15, "Next"));
        QVERIFY(program.tabTo("scroll bar: Aceleración 1"));
        program.keys(QStringList(5, "Prior"));
        QVERIFY(waitFor([&] { return echo("Aceleración 1") == "-1"; }, 3000));
        QCOMPARE(echo("Velocidad 1"), QStringLiteral("2"));
        QCOMPARE(echo("Tiempo Final"), QStringLiteral("3"));
        QVERIFY(program.tabTo("push button: Iniciar Movimiento"));
        accessible::DescriptionChanges changes;
        program.keys({"space"});

        const accessible::Object iniciar = program.tree.find("push button", "Iniciar Movimiento");
        const accessible::Object detener = program.tree.find("push button", "Detener Movimiento");
        auto running = [&] { return accessible::hasState(detener, ATSPI_STATE_SENSITIVE); };
        QVERIFY(waitFor(running, 3000));
        QVERIFY(waitFor([&] { return !running(); }, 20000));
        QTest::qWait(200);
        const QImage shot = program.clientShot();
        shot.save(artifacts() + "/classroom-run-by-keys.png");
        checkClassroomResult(shot);
        QVERIFY(!QTest::currentTestFailed());
        const QString finished = accessible::description(program.tree.find("image", "Simulación"));
        QCOMPARE(finished, QStringLiteral("Regla de 0.0 a 2.0. Carro 1 (rojo) en 1.5, hacia la izquierda. "
                                          "Carro 1 (rojo) dio la vuelta en 2.0 en t = 2.00. "
                                          "Carro 2 (azul) en 0.0, hacia la izquierda. "
                                          "Los carros coincidieron en 0.0 en t = 0.00."));
        // The screen reader was told twice: when the run began and when it
        // ended, never on a tick.
        QVERIFY(waitFor([&] { return changes.heard.size() >= 2; }, 2000));
        const QStringList expected{"Simulación: Simulación en curso. Regla de 0.0 a 2.0.", "Simulación: " + finished};
        QVERIFY2(changes.heard == expected, qPrintable(changes.heard.join(" | ")));

        QVERIFY(program.tabTo("push button: Iniciar Movimiento"));
        program.keys({"Return"});
        QVERIFY(waitFor(running, 3000));
        QVERIFY(program.tabTo("push button: Detener Movimiento"));
        program.keys({"Return"});
        QVERIFY(waitFor([&] { return !running(); }, 3000));
        QVERIFY(accessible::hasState(iniciar, ATSPI_STATE_SENSITIVE));
        // Stopped well before its end: the clock stays where it stood.
        const QString clock = echo("Tiempo de Simulación");
        QTest::qWait(300);
        QCOMPARE(echo("Tiempo de Simulación"), clock);
        QVERIFY2(clock.toDouble() < 2.5, qPrintable(clock));
        QCOMPARE(program.process.readAllStandardError(), QByteArray());
    }

    // What a student hears from Orca, the screen reader, in a Spanish
    // session, logged by Orca itself: the velocity bar and two presses of
    // Right, then, after a run in which cart 1 passes cart 2 and turns, the
    // surface's description when Tab reaches it, and the final time's bar
    // taken from 2 to 2,2 and come back to.
    void orcaReadsTheValuesAndTheScene()
    {
        // Orca refuses to start beside another of the same user, and
        // replacing it would silence a person's screen reader.
        if (!run("pgrep", {"-u", QString::number(getuid()), "-x", "orca"}).isEmpty())
            QSKIP("another Orca of this user is running: it is left alone");
        // Orca speaks to no speech server: with speech-dispatcher and no
        // sound card it would hang in its first utterance. It still logs
        // every utterance.
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(home.filePath("settings")));
        QFile settings(home.filePath("settings/user-settings.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(R"json({
  "general": {"speechServerFactory": "", "enableSpeech": true},
  "profiles": {"default": {"profile": ["Default", "default"], "speechServerFactory": ""}},
  "pronunciations": {},
  "keybindings": {}
})json");
        settings.close();

        // A Spanish session, with the C library's Spanish locale compiled into
        // the test's own folder, so that nothing of the system changes: Orca
        // speaks Spanish, with the role names of the accessibility toolkit's
        // translation, and the program shows decimal commas.
        const QString locales = home.filePath("locales");
        QVERIFY(QDir().mkpath(locales));
        QProcess localedef;
        localedef.setProcessChannelMode(QProcess::ForwardedChannels);
        localedef.start("localedef", {"-i", "es_ES", "-f", "UTF-8", "-c", locales + "/es_ES.UTF-8"});
        QVERIFY2(localedef.waitForFinished(60000) && QFile::exists(locales + "/es_ES.UTF-8/LC_MESSAGES"),
                 "localedef could not make es_ES.UTF-8: Debian's package locales is missing");
        QProcessEnvironment spanish = QProcessEnvironment::systemEnvironment();
        spanish.insert("LOCPATH", locales);
        spanish.insert("LC_ALL", "es_ES.UTF-8");
        Program program(spanish);
        QVERIFY(openSimulator(program));
        QVERIFY(program.tree.find(program.process.processId()));
        const QString log = home.filePath("orca-debug.txt");
        QProcess orca;
        orca.setProcessEnvironment(spanish);
        orca.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        orca.start("orca", {"-u", home.filePath("settings"), "--debug-file", log});
        QVERIFY2(orca.waitForStarted(), "Orca could not be started");
        waitFor([&] { return accessible::applicationNamed("orca") || orca.state() == QProcess::NotRunning; }, 20000);
        // Orca ends at once when another of this user's has started since.
        if (orca.state() == QProcess::NotRunning
            && !run("pgrep", {"-u", QString::number(getuid()), "-x", "orca"}).isEmpty())
            QSKIP("another Orca of this user started meanwhile: it is left alone");
        QVERIFY2(accessible::applicationNamed("orca"), orca.state() == QProcess::NotRunning
                                                           ? "Orca ended before it joined the accessibility bus"
                                                           : "Orca did not join the accessibility bus within 20 s");
        QTest::qWait(1500); // until Orca has found the focus

        auto pause = [] { QTest::qWait(600); };
        QVERIFY(program.tabTo("scroll bar: Velocidad 1"));
        pause();
        program.keys({"Right"});
        pause();
        program.keys({"Right"});
        pause();
        // Cart 1 from 0 with v = 2.0 and a = -1.0 until 2.0; cart 2 stands at 1.
        program.keys(QStringList(9, "Next"));
        QVERIFY(program.tabTo("scroll bar: Tiempo Final"));
        program.keys(QStringList(10, "Next"));
        QVERIFY(program.tabTo("scroll bar: Aceleración 1"));
        program.keys(QStringList(5, "Prior"));
        QVERIFY(program.tabTo("scroll bar: Posición Inicial 2"));
        program.keys({"Right"});
        QVERIFY(program.tabTo("push button: Iniciar Movimiento"));
        program.keys({"space"});
        const accessible::Object detener = program.tree.find("push button", "Detener Movimiento");
        QVERIFY(waitFor([&] { return accessible::hasState(detener, ATSPI_STATE_SENSITIVE); }, 3000));
        QVERIFY(waitFor([&] { return !accessible::hasState(detener, ATSPI_STATE_SENSITIVE); }, 20000));
        QVERIFY(program.tabTo("image: Simulación"));
        pause();
        const QString scene = accessible::description(program.tree.find("image", "Simulación"));
        QVERIFY(program.tabTo("scroll bar: Tiempo Final"));
        pause();
        program.keys({"Right"});
        pause();
        program.keys({"Right"});
        pause();
        program.keys({"shift+Tab"});
        QVERIFY(waitFor([&] { return program.tree.focus() == "scroll bar: Tiempo Inicial 2"; }, 2000));
        pause();
        QVERIFY(program.tabTo("scroll bar: Tiempo Final"));
        pause();

        orca.terminate();
        QVERIFY(orca.waitForFinished(10000));
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray debug = file.readAll();
        QStringList heard;
        for (const QByteArray& line : debug.split('\n')) {
            const int at = line.indexOf("SPEECH OUTPUT: '");
            if (at >= 0)
                heard << QString::fromUtf8(line.mid(at + 16)).section('\'', 0, 0);
        }
        QFile::remove(artifacts() + "/orca-heard.txt");
        QFile kept(artifacts() + "/orca-heard.txt");
        if (kept.open(QIODevice::WriteOnly))
            kept.write(heard.join('\n').toUtf8() + '\n');

        QVERIFY2(!debug.contains("speechdispatcherfactory"), "Orca used a speech server");
        // The role names in Spanish. Built with Qt 6.8 or later, the program
        // gives each scroll bar's value as its echo box shows it, with a
        // decimal comma, and Orca speaks that; Orca 47 or later (Debian 13)
        // adds the value's place in the bar's range after it on the focus.
        // With Qt 6.4 Orca writes the number itself, with a point, from the
        // value the bar reports. Orca 48 reads an image's description after
        // its role.
        auto said
            = [&](const QString& line, qsizetype from = 0) { return heard.indexOf(QRegularExpression(line), from); };
        const bool echoText = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
        auto shown = [&](const char* echo, const char* orca) { return QString::fromUtf8(echoText ? echo : orca); };
        auto focusOn = [&](const QString& caption, const QString& value) {
            return QStringLiteral("^%1 barra de desplazamiento %2( -?\\d+ porciento)?\\.?$").arg(caption, value);
        };
        QVERIFY2(said("^Bostel\\. marco\\.?$") >= 0, qPrintable(heard.join(" | ")));
        const qsizetype bar = echoText ? said(focusOn("Velocidad 1", "0"))
                                       : said("^Velocidad 1 barra de desplazamiento (0\\.0|0 0 porciento)\\.?$");
        QVERIFY2(bar >= 0, qPrintable(heard.join(" | ")));
        const qsizetype first = heard.indexOf(shown("0,1", "0.1"), bar);
        QVERIFY2(first > bar && heard.indexOf(shown("0,2", "0.2"), first) > first, qPrintable(heard.join(" | ")));
        // A value with a decimal at or above 1, after each step and on the
        // focus: 2,2, never 2.
        const qsizetype finalTime = said(focusOn("Tiempo Final", shown("2", "2(\\.0)?")), first);
        QVERIFY2(finalTime > first, qPrintable(heard.join(" | ")));
        const qsizetype step = heard.indexOf(shown("2,1", "2.1"), finalTime);
        QVERIFY2(step > finalTime && heard.indexOf(shown("2,2", "2.2"), step) > step, qPrintable(heard.join(" | ")));
        QVERIFY2(said(focusOn("Tiempo Final", shown("2,2", "2\\.2")), step) > step, qPrintable(heard.join(" | ")));
        QVERIFY2(said("^Simulación imagen( Todavía no se ha hecho ninguna simulación)?\\.$") >= 0,
                 qPrintable(heard.join(" | ")));
        QCOMPARE(scene, QStringLiteral("Regla de 0,0 a 2,0. Carro 1 (rojo) en 2,0, hacia la izquierda. "
                                       "Carro 1 (rojo) dio la vuelta en 2,0 en t = 2,00. "
                                       "Carro 2 (azul) en 1,0, hacia la izquierda. "
                                       "Los carros coincidieron en 1,0 en t = 0,59."));
        QVERIFY2(heard.filter(scene).size() > 0, qPrintable(heard.join(" | ")));
        // Built with Qt 6.8 or later, the program announces the run, and
        // Orca speaks each announcement by itself, wherever the focus is: as
        // the run begins, and the scene at its end.
        if constexpr (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)) {
            QVERIFY2(debug.contains("object:announcement"), "Orca had no announcement");
            QVERIFY2(heard.contains("Simulación en curso. Regla de 0,0 a 2,0."), qPrintable(heard.join(" | ")));
            QVERIFY2(heard.contains(scene), qPrintable(heard.join(" | ")));
        }
    }

    // Every text of both windows stands out from its background by 4.5 to 1
    // or more on a desktop in a dark style too: GNOME's, as Debian's Qt GTK
    // theme (qt6-gtk-platformtheme) hands it to Qt, which turns a window
    // that leaves its colours to the desktop dark grey, with light text and
    // the blue title at 1.5 to 1. A disabled control's text is greyed to say
    // so, and left out. The figures are kept in the artifacts.
    void everyTextReadableOnADarkDesktop()
    {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platformthemes/libqgtk3.so"))
            QSKIP("Qt's GTK theme is not installed (Debian's qt6-gtk-platformtheme): no dark desktop to show");
        QProcessEnvironment dark = QProcessEnvironment::systemEnvironment();
        dark.insert("QT_QPA_PLATFORMTHEME", "gtk3");
        dark.insert("GTK_THEME", "Adwaita:dark");
        QProcessEnvironment probeEnvironment = dark;
        probeEnvironment.insert("ZEFIRA_THEMED_WINDOW_COLOUR", "1");
        QProcess probe;
        probe.setProcessEnvironment(probeEnvironment);
        probe.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY2(probe.waitForFinished(60000), "the probe of the desktop's theme did not end within a minute");
        const QColor themed(QString::fromLatin1(probe.readAllStandardOutput()).trimmed());
        if (!themed.isValid() || themed.lightness() >= 128)
            QSKIP(qPrintable("with Qt's GTK theme and Adwaita:dark, Qt's windows here are " + themed.name()
                             + ", not dark: no dark desktop to show"));

        Program program(dark);
        if (!program.findWindow())
            QFAIL(qPrintable(whyNoWindow(program.process)));
        QVERIFY(program.tree.find(program.process.processId()));
        QStringList measured;
        QStringList unreadable;
        auto measure = [&](const QString& window) {
            const QImage shot = program.screenshot();
            shot.copy(program.client)
                .save(artifacts() + '/' + QString(window).replace(' ', '-') + "-on-a-dark-desktop.png");
            std::function<void(const accessible::Object&)> visit = [&](const accessible::Object& parent) {
                for (const accessible::Object& o : accessible::children(parent)) {
                    visit(o);
                    const QString role = accessible::roleName(o);
                    if (role != "label" && role != "push button" && role != "text")
                        continue;
                    const QString text = role == "text" ? accessible::text(o) : accessible::name(o);
                    if (text.isEmpty())
                        continue;
                    const bool enabled = accessible::hasState(o, ATSPI_STATE_SENSITIVE);
                    // Inside a button's bevel and a box's frame.
                    const int inset = role == "push button" ? 6 : role == "text" ? 3 : 0;
                    const QRect area = accessible::extents(o).adjusted(inset, inset, -inset, -inset) & shot.rect();
                    const Legibility l = legibility(shot, area);
                    const QString what = role == "text" ? "text box " + accessible::name(o) : role;
                    const QString line = QString("%1: %2 \"%3\"%4: %5 on %6, %7 to 1")
                                             .arg(window, what, text.simplified(), enabled ? "" : " (disabled)",
                                                  l.ink.name(), l.background.name())
                                             .arg(l.ratio, 0, 'f', 2);
                    measured << line;
                    if (enabled && l.ratio < 4.5)
                        unreadable << line;
                }
            };
            visit(program.tree.showingWindow());
        };
        QVERIFY(waitFor([&] { return boundsOf(program.clientShot(), kTitleName, isBlue).isValid(); }, 5000));
        measure("title");
        QVERIFY(openSimulator(program));
        measure("simulator");
        // After a short run: the clock, and the ruler's labels on Picture1.
        accessible::setValue(program.tree.find("scroll bar", "Velocidad 1"), 1);
        accessible::setValue(program.tree.find("scroll bar", "Tiempo Final"), 0.2);
        QVERIFY(waitFor([&] { return accessible::text(program.tree.find("text", "Tiempo Final")) != "0"; }, 3000));
        const accessible::Object detener = program.tree.find("push button", "Detener Movimiento");
        program.click(kIniciar);
        QVERIFY(waitFor([&] { return accessible::hasState(detener, ATSPI_STATE_SENSITIVE); }, 3000));
        QVERIFY(waitFor([&] { return !accessible::hasState(detener, ATSPI_STATE_SENSITIVE); }, 10000));
        measure("simulator after a run");
        const QRect labelStrip(kPictureInside.left(), kPictureInside.top() + 233 / 2 + 3, kPictureInside.width(),
                               233 * 14 / 100);
        const Legibility ruler = legibility(program.clientShot(), labelStrip);
        measured << QString("simulator after a run, the ruler's labels on Picture1: %1 on %2, %3 to 1")
                        .arg(ruler.ink.name(), ruler.background.name())
                        .arg(ruler.ratio, 0, 'f', 2);
        if (ruler.ratio < 4.5)
            unreadable << measured.last();
        QFile kept(artifacts() + "/contrast-on-a-dark-desktop.txt");
        if (kept.open(QIODevice::WriteOnly))
            kept.write(measured.join('\n').toUtf8() + '\n');
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(" | ")));
        // The title and the captions were among them.
        QVERIFY2(!measured.filter("title: label \"\"Zefira\"\"").isEmpty(), qPrintable(measured.join(" | ")));
        QVERIFY2(!measured.filter("simulator: label \"Velocidad 1\"").isEmpty(), qPrintable(measured.join(" | ")));
    }

    // The key table's program ends before any other test starts its own.
    void init()
    {
        if (QTest::currentTestFunction() != QLatin1String("keysMoveTheScrollBars"))
            keysProgram_.reset();
    }
    void cleanupTestCase() { keysProgram_.reset(); }

    void everyWayOutEnds_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Salir") << "salir";
        QTest::newRow("Return on the focused Salir") << "return";
        QTest::newRow("close button of the title window") << "close title";
        QTest::newRow("close button of the simulator, idle") << "close simulator";
        QTest::newRow("close button of the simulator during a run") << "close during run";
        QTest::newRow("Salir after a run and Regresar") << "salir after a trip";
    }
    void everyWayOutEnds()
    {
        QFETCH(QString, way);
        Program program;
        if (!program.findWindow())
            QFAIL(qPrintable(whyNoWindow(program.process)));
        if (way == "salir") {
            program.click(kSalir);
        } else if (way == "return") {
            QVERIFY(waitFor([&] { return run("xdotool", {"getwindowfocus"}) == program.window; }, 3000));
            // Not "key --window": that fails once the window has gone with the
            // press, and the unreleased key would repeat into the next program.
            xdotool({"key", "Return"});
        } else if (way == "close title") {
            program.closeWindow();
        } else if (way == "close simulator") {
            QVERIFY(openSimulator(program));
            program.closeWindow();
        } else {
            QVERIFY(openSimulator(program));
            program.click(rightArrow(kLeftBars, kRowVelocity), 5);
            program.click(rightArrow(kLeftBars, kRowFinal), 50);
            program.click(kIniciar);
            QVERIFY(waitFor([&] { return darkestGray(program.clientShot(), kDetener.adjusted(20, 8, -20, -8)) < 60; },
                            3000));
            QVERIFY(program.process.state() == QProcess::Running);
            if (way == "close during run") {
                program.closeWindow();
            } else {
                const QString simulator = program.window;
                program.click(kRegresar);
                QVERIFY(program.findWindow(simulator));
                program.click(kSalir);
            }
        }
        const bool ended = program.endsWithinASecond();
        if (!ended)
            program.screenshot().save(artifacts() + "/still-running.png");
        QVERIFY2(ended, "still running a second after the way out");
        QCOMPARE(program.process.exitCode(), 0);
        QCOMPARE(program.process.readAllStandardError(), QByteArray());
    }
};

QTEST_MAIN(TestRealWindow)
#include "tst_real_window.moc"

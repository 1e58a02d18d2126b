// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows installer and the program it installs, under Wine on a private
// X server: a silent install into a fresh prefix, a run set up by keys in the
// installed program, "Salir", an upgrade over an older version, a silent
// removal, and the zip. Wine's fonts are not Windows', so the scene is checked by its
// strokes and colours, not by the pixels of its text.
#include "real_window/screen.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace screen;

namespace {

const QString kInstalled = QStringLiteral("drive_c/Program Files/Zefira");
// The licences of all that ships, beside zefira.exe.
const char* const kLicences[] = {"LEAME.txt",
                                 "zefira-GPL-3.0-or-later.txt",
                                 "qt-LGPL-3.0-only.txt",
                                 "qt-GPL-3.0-only.txt",
                                 "qt-AVISO.txt",
                                 "terceros.txt",
                                 "gcc-runtime-library-exception.txt",
                                 "mingw-w64-winpthreads.txt"};
const QStringList kShortcutFolders{
    QStringLiteral("drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"),
    QStringLiteral("drive_c/users/%1/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
        .arg(qEnvironmentVariable("USER", QStringLiteral("root"))),
};

// A Linux path as Wine's drive Z: shows it.
QString windowsPath(const QString& path)
{
    return "Z:" + QString(path).replace('/', '\\');
}

// The keys and value names of a registry file, without the times at which
// Wine last wrote each key, nor the data, which Wine itself refreshes for its
// devices and fonts at every start.
QStringList registryNames(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression keyTime(QStringLiteral("^(\\[.*\\]) \\d+$"));
    static const QRegularExpression valueName(QStringLiteral("^(@|\"(?:[^\"\\\\]|\\\\.)*\")="));
    QStringList names;
    QString key;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (const auto m = keyTime.match(line); m.hasMatch())
            key = m.captured(1);
        else if (const auto m = valueName.match(line); m.hasMatch())
            names << key + ' ' + m.captured(1);
    }
    return names;
}

// What the installed-programs list says of Zefira: for each of its entries
// (product code), the string values by name.
QMap<QString, QMap<QString, QString>> uninstallEntries(const QString& prefix)
{
    QFile f(prefix + "/system.reg");
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // In the file, each backslash of a key or a value is written twice.
    const QString uninstall = QStringLiteral("[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\{");
    QMap<QString, QMap<QString, QString>> entries;
    QString product;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
        if (line.startsWith('[')) {
            product = line.startsWith(uninstall) ? line.section(']', 0, 0).mid(uninstall.size() - 1) : QString();
        } else if (!product.isEmpty() && line.startsWith('"')) {
            const QString name = line.section('"', 1, 1);
            QString data = line.mid(name.size() + 3);
            if (data.startsWith(QLatin1String("str(2):")))
                data = data.mid(7);
            if (data.size() >= 2 && data.startsWith('"') && data.endsWith('"'))
                entries[product].insert(name, data.mid(1, data.size() - 2).replace("\\\\", "\\"));
        }
    }
    for (auto it = entries.begin(); it != entries.end();)
        it = it->value("DisplayName") == "Zefira" ? std::next(it) : entries.erase(it);
    return entries;
}

QStringList filesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size() + 1);
    files.sort();
    return files;
}

} // namespace

class TestInstalledProgram : public QObject {
    Q_OBJECT
    QTemporaryDir prefixHome_;
    QString prefix_;
    QProcessEnvironment wineEnvironment_;

    // Runs a Windows command under Wine in the test's prefix; its exit status.
    int wine(const QStringList& arguments, int ms = 120000)
    {
        QProcess p;
        p.setProcessEnvironment(wineEnvironment_);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral("wine"), arguments);
        if (!p.waitForFinished(ms))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Until Wine has written its registry out to the prefix's files.
    void settle()
    {
        QProcess p;
        p.setProcessEnvironment(wineEnvironment_);
        p.start(QStringLiteral("wineserver"), {QStringLiteral("--wait")});
        p.waitForFinished(60000);
    }
    QString installed(const QString& file) const { return prefix_ + '/' + kInstalled + '/' + file; }
    QStringList shortcuts() const
    {
        QStringList found;
        for (const QString& folder : kShortcutFolders)
            if (QFile::exists(prefix_ + '/' + folder + "/Zefira.lnk"))
                found << folder;
        return found;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(qEnvironmentVariable("ZEFIRA_MSI")));
        QVERIFY(QFile::exists(qEnvironmentVariable("ZEFIRA_OLDER_MSI")));
        QVERIFY(QFile::exists(qEnvironmentVariable("ZEFIRA_ZIP")));
        prefix_ = prefixHome_.filePath("prefix");
        wineEnvironment_ = QProcessEnvironment::systemEnvironment();
        wineEnvironment_.insert("WINEPREFIX", prefix_);
        wineEnvironment_.insert("WINEDEBUG", "-all");
        wineEnvironment_.insert("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d");
        QProcess create;
        create.setProcessChannelMode(QProcess::ForwardedChannels);
        create.start(qEnvironmentVariable("ZEFIRA_WINE_PREFIX_SCRIPT"), {"create", prefix_});
        QVERIFY(create.waitForFinished(300000) && create.exitCode() == 0);
    }

    void installsSilently()
    {
        QCOMPARE(wine({"msiexec", "/i", windowsPath(qEnvironmentVariable("ZEFIRA_MSI")), "/qn"}), 0);
        settle();
        for (const char* file :
             {"zefira.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll", "libstdc++-6.dll", "libgcc_s_seh-1.dll",
              "libwinpthread-1.dll", "platforms/qwindows.dll", "translations/qtbase_es.qm"})
            QVERIFY2(QFile::exists(installed(file)), file);
        for (const char* file : kLicences)
            QVERIFY2(QFile::exists(installed(QStringLiteral("licencias/") + file)), file);
        // Wine puts a per-machine shortcut in the user's Start menu; Windows
        // puts it in the common one.
        QCOMPARE(shortcuts().size(), 1);
        const auto entries = uninstallEntries(prefix_);
        QCOMPARE(entries.size(), 1);
        const QMap<QString, QString> entry = entries.first();
        QCOMPARE(entry.value("DisplayVersion"), qEnvironmentVariable("ZEFIRA_VERSION"));
        QVERIFY2(entry.value("UninstallString").startsWith("MsiExec.exe /X{"),
                 qPrintable(entry.value("UninstallString")));
        QCOMPARE(entry.value("Publisher"), QStringLiteral("Zefira"));
        // The icon that the list shows, kept by the installer service.
        QVERIFY(
            !filesUnder(prefix_ + "/drive_c/windows/Installer").filter(QRegularExpression("/zefira\\.ico$")).isEmpty());
    }

    // The installed program, from its installed path: the title window, the
    // classroom run set up and started by keys, then "Salir". It writes
    // nothing: no registry key or value appears and no file changes.
    void runsFromTheInstalledPath()
    {
        settle();
        const QStringList registryBefore
            = registryNames(prefix_ + "/system.reg") + registryNames(prefix_ + "/user.reg");
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);

        QProcess program;
        program.setProcessEnvironment(wineEnvironment_);
        program.start("wine", {"C:\\Program Files\\Zefira\\zefira.exe"});
        classroomSessionByKeys(program, "classroom-run-under-wine.png");
        if (QTest::currentTestFailed())
            return;

        settle();
        QStringList changed;
        for (const QString& file : filesUnder(prefix_ + "/drive_c"))
            if (QFileInfo(prefix_ + "/drive_c/" + file).lastModified() >= started)
                changed << file;
        QCOMPARE(changed, QStringList());
        const QStringList registryAfter = registryNames(prefix_ + "/system.reg") + registryNames(prefix_ + "/user.reg");
        QStringList added;
        for (const QString& name : registryAfter)
            if (!registryBefore.contains(name))
                added << name;
        QCOMPARE(added, QStringList());
    }

    // What NVDA or Narrator hears of the runs, as UI Automation notifications,
    // recorded by a stand-in for UIAutomationCore.dll in the prefix's system
    // folder (uia_stand_in.cpp): one as a run begins, one at its end with the
    // scene, none on the ticks between, and the same for a run stopped. With
    // the stand-in the program runs and ends as without it.
    void tellsTheRunsToTheScreenReader()
    {
        const QString system = prefix_ + "/drive_c/windows/system32/";
        QVERIFY(QFile::rename(system + "uiautomationcore.dll", system + "uiautomationcore.dll.wine"));
        QVERIFY(QFile::copy(qEnvironmentVariable("ZEFIRA_UIA_STAND_IN"), system + "uiautomationcore.dll"));
        QVERIFY(QFile::copy(qEnvironmentVariable("ZEFIRA_WINE_UIA"), system + "uiabuiltin.dll"));
        const QString log = prefixHome_.filePath("uia.txt");
        QProcessEnvironment environment = wineEnvironment_;
        environment.insert("WINEDLLOVERRIDES", environment.value("WINEDLLOVERRIDES") + ";uiautomationcore=n");
        environment.insert("ZEFIRA_UIA_LOG", windowsPath(log));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start("wine", {"C:\\Program Files\\Zefira\\zefira.exe"});
        QVERIFY(program.waitForStarted());
        ProgramWindow window;
        QVERIFY(openSimulator(window));
        auto detenerEnabled = [&] { return darkestGray(window.clientShot(), kDetener.adjusted(20, 8, -20, -8)) < 60; };
        // Each notification so far, with the ticks before it (the clock's
        // text changed), and Velocidad 1's values as a client receives them.
        QStringList notifications;
        QList<int> ticksBefore;
        QStringList velocity;
        int ticks = 0;
        QString recorded;
        auto readRecord = [&] {
            QFile file(log);
            recorded = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
            notifications.clear();
            ticksBefore.clear();
            velocity.clear();
            ticks = 0;
            for (const QString& line : recorded.split('\n')) {
                const QStringList fields = line.split('\t');
                if (fields[0] == "notification") {
                    notifications << fields.mid(1).join(" | ");
                    ticksBefore << ticks;
                    ticks = 0;
                } else if (line == "event\t20015\tTiempo de Simulación") {
                    ++ticks;
                } else if (fields[0] == "property" && fields.value(2) == "Velocidad 1") {
                    velocity << fields.value(3);
                }
            }
        };
        // Velocidad 1 three steps up, Tiempo Final to 1.0, "Iniciar Movimiento".
        window.keys(QStringList(4, "Tab") + QStringList(3, "Right") + QStringList(4, "Tab") + QStringList(5, "Next")
                    + QStringList(5, "shift+Tab") + QStringList("space"));
        QVERIFY(waitFor(detenerEnabled, 5000));
        QVERIFY(waitFor([&] { return !detenerEnabled(); }, 30000));
        // Then a run of 6.0, stopped.
        window.click(rightArrow(kLeftBars, kRowFinal), 50);
        window.click(kIniciar);
        // Stopped once it has ticked.
        QVERIFY(waitFor(
            [&] {
                readRecord();
                return notifications.size() == 3 && ticks > 0;
            },
            10000));
        window.click(kDetener.center());
        QVERIFY(waitFor([&] { return !detenerEnabled(); }, 5000));
        const QString simulator = window.window;
        window.click(kRegresar);
        QVERIFY(window.findWindow(simulator, 10000));
        window.click(kSalir);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(QFile::remove(system + "uiautomationcore.dll") && QFile::remove(system + "uiabuiltin.dll"));
        QVERIFY(QFile::rename(system + "uiautomationcore.dll.wine", system + "uiautomationcore.dll"));

        readRecord();
        QFile::remove(artifacts() + "/uia-notifications.txt");
        QFile::copy(log, artifacts() + "/uia-notifications.txt");
        QCOMPARE(notifications.size(), 4);
        // The window's element, an action completed, important, the newest of
        // the run's activity replacing an older one.
        const QString from = QStringLiteral("^Bostel\\. \\| 2 \\| 1 \\| ");
        const QString ruler = QStringLiteral("Regla de -?\\d+[.,]\\d a -?\\d+[.,]\\d\\.");
        const QString activity = QStringLiteral(" \\| zefira\\.simulacion$");
        const QRegularExpression begins(from + "Simulación en curso\\. " + ruler + activity);
        // At each run's end, stopped or not: where each cart stood and where
        // they met.
        const QRegularExpression ends(
            from + ruler + " Carro 1 \\(rojo\\) en .*\\. Carro 2 \\(azul\\) en .*\\. Los carros .*" + activity);
        for (int n : {0, 2}) {
            QVERIFY2(begins.match(notifications[n]).hasMatch(), qPrintable(notifications[n]));
            QVERIFY2(ends.match(notifications[n + 1]).hasMatch(), qPrintable(notifications[n + 1]));
            QVERIFY2(ticksBefore[n + 1] > 0, qPrintable(recorded));
        }
        // Velocidad 1's number as a client receives it, step by step.
        QCOMPARE(velocity.size(), 3);
        QCOMPARE(velocity.last().toDouble(), 0.3);
    }

    // The program looks as on Windows 10 in light mode whatever Windows it
    // runs on and whatever mode the user has chosen: Wine reports the version
    // it is set to, and Qt reads the mode where Windows keeps it.
    void looksTheSameOnEveryWindows_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("appsUseLightTheme");
        QTest::newRow("Windows 10, light") << "win10" << 1;
        QTest::newRow("Windows 10, dark") << "win10" << 0;
        QTest::newRow("Windows 11, light") << "win11" << 1;
        QTest::newRow("Windows 11, dark") << "win11" << 0;
    }
    void looksTheSameOnEveryWindows()
    {
        QFETCH(QString, version);
        QFETCH(int, appsUseLightTheme);
        const QString personalize
            = QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize");
        QCOMPARE(wine({"reg", "add", "HKCU\\Software\\Wine", "/v", "Version", "/d", version, "/f"}), 0);
        QCOMPARE(wine({"reg", "add", personalize, "/v", "AppsUseLightTheme", "/t", "REG_DWORD", "/d",
                       QString::number(appsUseLightTheme), "/f"}),
                 0);
        auto restore = qScopeGuard([&] {
            wine({"reg", "delete", "HKCU\\Software\\Wine", "/v", "Version", "/f"});
            wine({"reg", "delete", personalize, "/v", "AppsUseLightTheme", "/f"});
            settle();
        });
        settle();
        QProcess ver;
        ver.setProcessEnvironment(wineEnvironment_);
        ver.start("wine", {"cmd", "/c", "ver"});
        QVERIFY(ver.waitForFinished(60000));
        const QString reported = QString::fromLocal8Bit(ver.readAllStandardOutput()).trimmed();
        // Windows 11 is Windows 10.0 from build 22000 on.
        static const QRegularExpression build(QStringLiteral("10\\.0\\.(\\d+)"));
        const int number = build.match(reported).captured(1).toInt();
        if (version == "win11" && number < 22000)
            QSKIP(qPrintable("this Wine cannot report Windows 11: " + reported));
        QVERIFY2(number >= 10240, qPrintable(reported));

        QProcess program;
        program.setProcessEnvironment(wineEnvironment_);
        program.start("wine", {"C:\\Program Files\\Zefira\\zefira.exe"});
        auto stop = qScopeGuard([&] {
            if (program.state() != QProcess::NotRunning) {
                program.kill();
                program.waitForFinished();
            }
        });
        ProgramWindow window;
        QVERIFY(window.findWindow());
        QVERIFY(waitFor([&] { return boundsOf(window.clientShot(), kTitleLogo, isRed).isValid(); }, 5000));
        const QImage title = window.clientShot();
        title.save(artifacts() + "/title-under-wine-" + version + (appsUseLightTheme ? "-light" : "-dark") + ".png");
        // A light window with dark text, as in light mode.
        QVERIFY2(qGray(title.pixel(4, 4)) >= 230, qPrintable(title.pixelColor(4, 4).name()));
        QVERIFY(darkestGray(title, kTitleHeading) < 60);
        QVERIFY(openSimulator(window));
        const QImage simulator = window.clientShot();
        QVERIFY2(qGray(simulator.pixel(4, 4)) >= 230, qPrintable(simulator.pixelColor(4, 4).name()));
        QVERIFY(strokeWidth(simulator, kVelocity1Caption) >= 1.9);
        window.closeWindow();
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
    }

    // An older version installed first is replaced, not kept beside.
    void upgradeReplacesAnOlderVersion()
    {
        QCOMPARE(wine({"msiexec", "/x", windowsPath(qEnvironmentVariable("ZEFIRA_MSI")), "/qn"}), 0);
        QCOMPARE(wine({"msiexec", "/i", windowsPath(qEnvironmentVariable("ZEFIRA_OLDER_MSI")), "/qn"}), 0);
        settle();
        QCOMPARE(uninstallEntries(prefix_).first().value("DisplayVersion"), QStringLiteral("1.0.0"));
        QCOMPARE(wine({"msiexec", "/i", windowsPath(qEnvironmentVariable("ZEFIRA_MSI")), "/qn"}), 0);
        settle();
        const auto entries = uninstallEntries(prefix_);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().value("DisplayVersion"), qEnvironmentVariable("ZEFIRA_VERSION"));
        QVERIFY(QFile::exists(installed("zefira.exe")));
        QCOMPARE(shortcuts().size(), 1);
    }

    void removesSilently()
    {
        QCOMPARE(wine({"msiexec", "/x", windowsPath(qEnvironmentVariable("ZEFIRA_MSI")), "/qn"}), 0);
        settle();
        QVERIFY2(!QFileInfo::exists(prefix_ + '/' + kInstalled),
                 qPrintable(filesUnder(prefix_ + '/' + kInstalled).join(", ")));
        QCOMPARE(shortcuts(), QStringList());
        QCOMPARE(uninstallEntries(prefix_).size(), 0);
    }

    // The zip, unpacked on a machine where nothing is installed: its
    // zefira.exe starts on the title window and "Salir" ends it.
    void runsFromTheZip()
    {
        const QString folder = prefix_ + "/drive_c/unpacked";
        QVERIFY(QDir().mkpath(folder));
        QProcess unzip;
        unzip.setWorkingDirectory(folder);
        unzip.start("cmake", {"-E", "tar", "xf", qEnvironmentVariable("ZEFIRA_ZIP")});
        QVERIFY(unzip.waitForFinished(60000) && unzip.exitCode() == 0);
        QVERIFY(QFile::exists(folder + "/Zefira/zefira.exe"));
        for (const char* file : kLicences)
            QVERIFY2(QFile::exists(folder + "/Zefira/licencias/" + file), file);

        QProcess program;
        program.setProcessEnvironment(wineEnvironment_);
        program.start("wine", {"C:\\unpacked\\Zefira\\zefira.exe"});
        ProgramWindow window;
        QVERIFY(window.findWindow());
        QCOMPARE(window.client.size(), QSize(725, 533));
        QVERIFY(waitFor([&] { return boundsOf(window.clientShot(), kTitleLogo, isRed).isValid(); }, 5000));
        window.click(kSalir);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
    }

    void cleanupTestCase()
    {
        QProcess remove;
        remove.start(qEnvironmentVariable("ZEFIRA_WINE_PREFIX_SCRIPT"), {"remove", prefix_});
        remove.waitForFinished(60000);
    }
};

QTEST_MAIN(TestInstalledProgram)
#include "tst_installed_program.moc"

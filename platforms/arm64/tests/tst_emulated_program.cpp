// SPDX-License-Identifier: GPL-3.0-or-later
// The program built for another architecture (arm64, for Raspberry Pi labs),
// run here under its emulator (qemu) on a private X server, as a class uses
// it: the title window, the classroom run set up by keys, "Salir".
#include "real_window/screen.h"

using namespace screen;

class TestEmulatedProgram : public QObject {
    Q_OBJECT
private slots:
    void classroomSessionByKeys()
    {
        QVERIFY(QFile::exists(qEnvironmentVariable("ZEFIRA_PROGRAM")));
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(qEnvironmentVariable("ZEFIRA_EMULATOR"), {qEnvironmentVariable("ZEFIRA_PROGRAM")});
        // Everything the emulated program does takes longer.
        screen::classroomSessionByKeys(program, "classroom-run-emulated.png", 4);
    }
};

QTEST_MAIN(TestEmulatedProgram)
#include "tst_emulated_program.moc"

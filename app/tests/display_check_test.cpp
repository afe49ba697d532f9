// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program started where no display can be opened: one line on stderr saying what is wrong
// and how to fix it, status 1, and no abort from inside Qt.
class DisplayCheckTest : public QObject {
    Q_OBJECT

private slots:
    void noDisplay_data() {
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<QString>("cause");
        QTest::newRow("nothing set") << QStringList{} << "DISPLAY is not set";
        QTest::newRow("X server gone") << QStringList{QStringLiteral("DISPLAY=:64999")}
                                       << "cannot connect to the X display \":64999\"";
        QTest::newRow("xcb asked for")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")} << "DISPLAY is not set";
        QTest::newRow("Wayland compositor gone")
            << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-zorvat-none")}
            << "DISPLAY is not set";
        QTest::newRow("Wayland asked for, compositor gone")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"),
                           QStringLiteral("WAYLAND_DISPLAY=wayland-zorvat-none")}
            << "no Wayland compositor answers";
    }
    void noDisplay() {
        QFETCH(QStringList, set);
        QFETCH(QString, cause);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
            env.remove(QString::fromUtf8(name));
        }
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        for (const QString& assignment : set) {
            env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
        }

        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ZORVAT_PROGRAM), QStringList{});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        const QString error = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(error.count(u'\n'), 1);
        QVERIFY2(error.endsWith(u'\n'), qPrintable(error));
        QVERIFY2(error.contains(cause), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("xvfb-run")) &&
                     error.contains(QStringLiteral("QT_QPA_PLATFORM=offscreen")),
                 qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(DisplayCheckTest)
#include "display_check_test.moc"

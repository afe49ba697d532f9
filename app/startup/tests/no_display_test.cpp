// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program started where no display can be opened, under any platform setting Qt accepts or
// refuses: one line on stderr saying what is wrong and how to fix it, status 1, and no abort
// (nor core) from inside Qt.
class NoDisplayTest : public QObject {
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
        QTest::newRow("Wayland, then X, neither there")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland;xcb")}
            << "no Wayland compositor answers at \"wayland-0\"; DISPLAY is not set";
        QTest::newRow("X, then Wayland, neither there")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb;wayland"),
                           QStringLiteral("DISPLAY=:999")}
            << "cannot connect to the X display \":999\"; no Wayland compositor answers";
        QTest::newRow("upper case")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=XCB"), QStringLiteral("DISPLAY=:999")}
            << "(cannot connect to the X display \":999\")";
        QTest::newRow("misspelt") << QStringList{QStringLiteral("QT_QPA_PLATFORM=xbc")}
                                  << "(no Qt platform plugin is called \"xbc\")";
        QTest::newRow("misspelt on the command line")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("xbx")}
            << "(no Qt platform plugin is called \"xbx\")";
        QTest::newRow("display on the command line")
            << QStringList{QStringLiteral("-display"), QStringLiteral(":64998")}
            << "(cannot connect to the X display \":64998\")";
        QTest::newRow("only separators") << QStringList{QStringLiteral("QT_QPA_PLATFORM=;;")}
                                         << "QT_QPA_PLATFORM=\";;\" names no platform";
        QTest::newRow("leading space") << QStringList{QStringLiteral("QT_QPA_PLATFORM= xcb")}
                                       << "(no Qt platform plugin is called \" xcb\")";
        QTest::newRow("a path for a name")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=../offscreen")}
            << "(no Qt platform plugin is called \"../offscreen\")";
        QTest::newRow("empty arguments")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb:")} << "(DISPLAY is not set)";
        // The platform starts, and then finds no screen to put the window on.
        QTest::newRow("framebuffer not there")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=linuxfb:fb=/dev/zorvat-no-framebuffer")}
            << "(Cannot create window: no screens available)";
        QTest::newRow("name typed in UTF-8")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=ünknown")}
            << "(no Qt platform plugin is called \"ünknown\")";
        QTest::newRow("display named in UTF-8") << QStringList{QStringLiteral("DISPLAY=:é9")}
                                                << "(cannot connect to the X display \":é9\")";
        QTest::newRow("line break in the display's name")
            << QStringList{QStringLiteral("DISPLAY=:1\nzorvat")}
            << "(cannot connect to the X display \":1\\nzorvat\")";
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
        // NAME=VALUE sets the environment; anything else is a command-line argument.
        QStringList arguments;
        for (const QString& assignment : set) {
            if (assignment.contains(u'=')) {
                env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
            } else {
                arguments << assignment;
            }
        }

        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ZORVAT_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        const QByteArray bytes = program.readAllStandardError();
        const QString error = QString::fromUtf8(bytes);
        // Only UTF-8 comes back from UTF-8 unchanged.
        QCOMPARE(error.toUtf8(), bytes);
        QCOMPARE(error.count(u'\n'), 1);
        QVERIFY2(error.endsWith(u'\n'), qPrintable(error));
        QVERIFY2(error.startsWith(QStringLiteral("zorvat: no display to open the window on (")),
                 qPrintable(error));
        QVERIFY2(error.contains(cause), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("xvfb-run")) &&
                     error.contains(QStringLiteral("QT_QPA_PLATFORM=offscreen")),
                 qPrintable(error));
    }

    // An abort while standard error is held back still shows what was written before it: here
    // the warning QApplication gives for a widget style it does not have, made fatal on purpose.
    void abortDuringStartupShowsWhatCameBefore() {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("zorvat-no-such-style"));
        env.insert(QStringLiteral("QT_FATAL_WARNINGS"), QStringLiteral("1"));

        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ZORVAT_PROGRAM), QStringList{});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        const QString error = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(error.contains(QStringLiteral("invalid style override 'zorvat-no-such-style'")),
                 qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(NoDisplayTest)
#include "no_display_test.moc"

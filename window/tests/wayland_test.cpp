// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// The window natively on a Wayland compositor. Wayland reports no frame of the compositor's own:
// either Qt draws the frame itself and reports that, or (QT_WAYLAND_DISABLE_WINDOWDECORATION,
// and compositors that decorate windows themselves) no frame is reported at all.

#include "frm_zorvat.h"
#include "shown_window.h"

#include <QGuiApplication>
#include <QTest>

using namespace zorvat;
using namespace zorvat::window;

class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland")); }

    void outerWidth() {
        testing::ShownWindow w;
        QVERIFY(w.exposed);
        const int frames = w.window.frameGeometry().width() - w.window.geometry().width();
        if (qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")) {
            QCOMPARE(frames, 0);
            // The customary 45 twips a side.
            QCOMPARE(w.field().Width, 8970.0f);
        } else {
            QVERIFY2(frames > 0, "Qt draws and reports the frame of its own decoration");
            QCOMPARE(w.field().Width, window::outerWidth(frames));
        }
    }

    void plays() {
        testing::ShownWindow w;
        QVERIFY(w.exposed);
        const float left = w.field().ball.Left;
        w.click(QStringLiteral("lblStart"));
        QCOMPARE(w.label(QStringLiteral("lblStart"))->text(), QStringLiteral("Stop"));
        QTRY_VERIFY_WITH_TIMEOUT(w.field().ball.Left != left, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(w.label(QStringLiteral("lblSeconds"))->text(),
                                  QStringLiteral("01"), 5000);
    }
};

QTEST_MAIN(WaylandTest)
#include "wayland_test.moc"

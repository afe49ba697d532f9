// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// The fixed-size window's answer to a maximise, as Qt holds its state on the offscreen platform;
// the compositors' side is tested on the real ones (app/tests).

#include "shown_window.h"

#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

using namespace zorvat::window::testing;

class MaximiseRefusalTest : public QObject {
    Q_OBJECT

private slots:
    void maximiseIsTakenBack_data() {
        QTest::addColumn<bool>("byCompositor");
        // Qt's own title bar asks through the window; a compositor says so in a configure.
        QTest::newRow("asked by the title bar") << false;
        QTest::newRow("told by the window system") << true;
    }

    // The fixed-size window offers no maximise, and takes back one that reaches it all the same.
    void maximiseIsTakenBack() {
        QFETCH(bool, byCompositor);
        ShownWindow w;
        QVERIFY(w.exposed);
        QWindow* window = w.window.windowHandle();
        QVERIFY(!(window->flags() & Qt::WindowMaximizeButtonHint));
        const QRect before = w.window.geometry();

        if (byCompositor) {
            QWindowSystemInterface::handleWindowStateChanged<
                QWindowSystemInterface::SynchronousDelivery>(window, Qt::WindowMaximized);
        } else {
            window->setWindowStates(Qt::WindowMaximized);
        }
        QCoreApplication::processEvents();

        QCOMPARE(window->windowStates(), Qt::WindowStates(Qt::WindowNoState));
        QTRY_COMPARE(w.window.windowState(), Qt::WindowStates(Qt::WindowNoState));
        QCOMPARE(w.window.geometry(), before);
    }
};

QTEST_MAIN(MaximiseRefusalTest)
#include "maximise_refusal_test.moc"

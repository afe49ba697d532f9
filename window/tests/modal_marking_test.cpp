// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// What the window tells the window system of its child and of its size, as Qt holds it on the
// offscreen platform; the compositors' side is tested on the real ones (app/tests).

#include "message_boxes.h"
#include "modal_marking.h"
#include "shown_window.h"
#include "timer_expiry.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

using namespace zorvat;
using namespace zorvat::window;
using namespace zorvat::window::testing;

namespace {

// Qt 6.4's own title bar centres the title over the whole bar and clips it 77 pixels short of the
// bar's right end, where its buttons are; the bar spans the window and its 3-pixel sides.
bool titleShowsWhole(int windowWidth, int titleAdvance) {
    const int bar = windowWidth + 6;
    return (bar + titleAdvance) / 2 <= bar - 77;
}

int titleAdvance(const QString& title) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(14);
    return QFontMetrics(font).horizontalAdvance(title);
}

} // namespace

class CompositorHintsTest : public QObject {
    Q_OBJECT

private slots:
    // The miss message is the game window's modal child: Qt hands the parent relation to the
    // window system (WM_TRANSIENT_FOR, xdg_toplevel.set_parent) from the box's window.
    void missMessageIsTheGameWindowsModalChild() {
        ShownWindow w;
        QVERIFY(w.exposed);
        struct Seen {
            QWidget* parent = nullptr;
            QWindow* transientParent = nullptr;
            Qt::WindowType type = Qt::Widget;
            Qt::WindowModality modality = Qt::NonModal;
            bool windowModal = false;
        } seen;
        MessageBoxWatch boxes([&](QMessageBox& box) {
            seen = {box.parentWidget(), box.windowHandle()->transientParent(), box.windowType(),
                    box.windowModality(), box.windowHandle()->isModal()};
            answer(box);
        });
        w.click(QStringLiteral("lblStart"));
        w.field().ball.Left = -488;
        w.state().xStep = -101;
        QVERIFY(fire(w.timer(QStringLiteral("Timer1"))));

        QCOMPARE(boxes.shown, 1);
        QCOMPARE(boxes.text, QStringLiteral("You missed the ball!"));
        QCOMPARE(boxes.title, QStringLiteral("Zorvat"));
        QCOMPARE(boxes.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(boxes.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.parent, &w.window);
        QCOMPARE(seen.transientParent, w.window.windowHandle());
        QCOMPARE(seen.type, Qt::Dialog);
        QVERIFY(seen.modality != Qt::NonModal);
        QVERIFY(seen.windowModal);
    }

    void titleBarFitsTheTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("ownTitleBar");
        QTest::newRow("Qt's own bar") << QStringLiteral("Zorvat") << true;
        QTest::newRow("Qt's own bar, a long title")
            << QStringLiteral("Zorvat - By: Marrowick, a longer title") << true;
        QTest::newRow("the window system's bar") << QStringLiteral("Zorvat") << false;
    }

    // On Qt's own title bar the box is wide enough for its title beside the buttons; where the
    // window system draws the bar, the box keeps the size Qt gives it.
    void titleBarFitsTheTitle() {
        QFETCH(QString, title);
        QFETCH(bool, ownTitleBar);
        const auto shownWidth = [&title](bool fitted) {
            QMessageBox box(QMessageBox::NoIcon, title, QStringLiteral("You missed the ball!"),
                            QMessageBox::Ok);
            fitTitleBar(box, fitted);
            box.show();
            QCoreApplication::processEvents();
            return box.width();
        };
        const int unfitted = shownWidth(false);
        const int width = shownWidth(ownTitleBar);
        if (ownTitleBar) {
            QVERIFY2(titleShowsWhole(width, titleAdvance(title)),
                     qPrintable(QString::number(width)));
        } else {
            QCOMPARE(width, unfitted);
        }
        // The box as narrow as Qt makes it cuts the short title on Qt's bar: what the fit is for.
        if (title.size() < 10) {
            QVERIFY(!titleShowsWhole(unfitted, titleAdvance(title)));
        }
    }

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

QTEST_MAIN(CompositorHintsTest)
#include "modal_marking_test.moc"

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// The miss message as Qt hands it to the window system, on the offscreen platform. The marking
// the compositors see is tested on the real ones (app/tests).

#include "message_boxes.h"
#include "shown_window.h"
#include "timer_expiry.h"

#include <QMessageBox>
#include <QTest>
#include <QWindow>

using namespace zorvat;
using namespace zorvat::window::testing;

class ModalMarkingTest : public QObject {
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
};

QTEST_MAIN(ModalMarkingTest)
#include "modal_marking_test.moc"

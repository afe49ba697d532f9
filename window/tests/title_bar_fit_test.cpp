// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// The miss message's width on Qt's own title bar, as Qt sizes it on the offscreen platform; the
// bar itself is read on the real compositors (app/tests).

#include "title_bar_fit.h"

#include <QMessageBox>
#include <QTest>

using namespace zorvat::window;

namespace {

// Qt's own title bar centres the title over the whole bar, the window and its sides, and clips it
// short of the buttons at the bar's right end.
bool titleShowsWhole(int windowWidth, int titleAdvance) {
    using namespace qt_title_bar;
    const int bar = windowWidth + kFrame.left() + kFrame.right();
    return (bar + titleAdvance) / 2 <= bar - kTitleClipRight;
}

} // namespace

class TitleBarFitTest : public QObject {
    Q_OBJECT

private slots:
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
            QVERIFY2(titleShowsWhole(width, qt_title_bar::titleAdvance(title)),
                     qPrintable(QString::number(width)));
        } else {
            QCOMPARE(width, unfitted);
        }
        // The box as narrow as Qt makes it cuts the short title on Qt's bar: what the fit is for.
        if (title.size() < 10) {
            QVERIFY(!titleShowsWhole(unfitted, qt_title_bar::titleAdvance(title)));
        }
    }
};

QTEST_MAIN(TitleBarFitTest)
#include "title_bar_fit_test.moc"

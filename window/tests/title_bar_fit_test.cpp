// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// The miss message's width on Qt's own title bar, as Qt sizes it on the offscreen platform; the
// bar itself is read on the real compositors (app/tests).

#include "title_bar_fit.h"
#include "title_bars.h"

#include <QMessageBox>
#include <QTest>

using namespace zorvat::window;

namespace {

// Qt's own title bars centre the title in a box as wide as the window's surface, the window and
// its frame, and clip it short of the buttons at the surface's right end.
bool titleShowsWhole(const QtTitleBar& bar, int windowWidth, int titleAdvance) {
    const int surface = windowWidth + bar.frame.left() + bar.frame.right();
    return bar.titleBoxLeft + (surface + titleAdvance) / 2 <= surface - bar.titleClipRight;
}

} // namespace

class TitleBarFitTest : public QObject {
    Q_OBJECT

private slots:
    void titleBarFitsTheTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("ownTitleBar");
        for (const char* bar : {"bradient", "adwaita"}) {
            QTest::addRow("Qt's %s bar", bar)
                << QStringLiteral("Zorvat") << QString::fromLatin1(bar);
            QTest::addRow("Qt's %s bar, a long title", bar)
                << QStringLiteral("Zorvat - By: Marrowick, a longer title")
                << QString::fromLatin1(bar);
        }
        QTest::newRow("the window system's bar") << QStringLiteral("Zorvat") << QString();
    }

    // On Qt's own title bar the box is wide enough for its title beside the buttons; where the
    // window system draws the bar, the box keeps the size Qt gives it.
    void titleBarFitsTheTitle() {
        QFETCH(QString, title);
        QFETCH(QString, ownTitleBar);
        const QtTitleBar* bar = testing::qtTitleBarNamed(ownTitleBar);
        QCOMPARE(bar == nullptr, ownTitleBar.isEmpty());
        const auto shownWidth = [&title](const QtTitleBar* fitted) {
            QMessageBox box(QMessageBox::NoIcon, title, QStringLiteral("You missed the ball!"),
                            QMessageBox::Ok);
            fitTitleBar(box, fitted);
            box.show();
            QCoreApplication::processEvents();
            return box.width();
        };
        const int unfitted = shownWidth(nullptr);
        const int width = shownWidth(bar);
        if (bar == nullptr) {
            QCOMPARE(width, unfitted);
        } else {
            QVERIFY2(titleShowsWhole(*bar, width, bar->titleAdvance(title)),
                     qPrintable(QString::number(width)));
        }
        // The box as narrow as Qt makes it cuts the short title on each of Qt's bars: what the fit
        // is for.
        if (title.size() < 10) {
            for (const QtTitleBar& each : qtTitleBars()) {
                QVERIFY2(!titleShowsWhole(each, unfitted, each.titleAdvance(title)), each.name);
            }
        }
    }
};

QTEST_MAIN(TitleBarFitTest)
#include "title_bar_fit_test.moc"

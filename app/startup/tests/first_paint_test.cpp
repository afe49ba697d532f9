// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "first_paint.h"

#include <QApplication>
#include <QTest>
#include <memory>

namespace {

class CountedPaints : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

class FirstPaintTest : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterThePaint() {
        CountedPaints window;
        int runs = 0;
        int paintsBefore = -1;
        zorvat::app::afterFirstPaint(window, [&] {
            ++runs;
            paintsBefore = window.paints;
        });
        window.show();
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        QCOMPARE(paintsBefore, 1);
        window.repaint();
        window.update();
        QTest::qWait(50);
        QCOMPARE(runs, 1);
        QVERIFY(window.paints > 1);
    }

    void nothingForAWindowNeverShown() {
        CountedPaints window;
        int runs = 0;
        zorvat::app::afterFirstPaint(window, [&] { ++runs; });
        QTest::qWait(50);
        QCOMPARE(runs, 0);
    }

    void nothingForAWindowGoneBeforeTheWorkRuns() {
        auto window = std::make_unique<CountedPaints>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        int runs = 0;
        zorvat::app::afterFirstPaint(*window, [&] { ++runs; });
        const int paints = window->paints;
        window->repaint();
        QCOMPARE(window->paints, paints + 1);
        window.reset();
        QTest::qWait(50);
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(FirstPaintTest)
#include "first_paint_test.moc"

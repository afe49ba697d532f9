// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "frm_zorvat.h"

#include <QApplication>
#include <QTest>

using namespace zorvat;
using namespace zorvat::window;

namespace {

double fractionOf(const QImage& image, const QRect& area, const QColor& colour) {
    int matching = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            matching += image.pixelColor(x, y).rgb() == colour.rgb();
        }
    }
    return double(matching) / (area.width() * area.height());
}

} // namespace

class WindowPictureTest : public QObject {
    Q_OBJECT

private slots:
    void paintsTheLayout_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("share");
        const QPalette palette = QApplication::palette();
        const QColor background = palette.color(QPalette::Window);
        QTest::newRow("ball") << QRect(290, 258, 13, 13) << QColor(Qt::black) << 1.0;
        QTest::newRow("paddle") << QRect(17, 201, 8, 55) << QColor(Qt::red) << 1.0;
        QTest::newRow("paddle outline")
            << QRect(16, 201, 1, 55) << palette.color(QPalette::WindowText) << 1.0;
        QTest::newRow("left of the paddle") << QRect(14, 201, 2, 55) << background << 1.0;
        QTest::newRow("top wall") << QRect(0, 0, 592, 9) << QColor(Qt::blue) << 1.0;
        QTest::newRow("bottom wall") << QRect(0, 440, 592, 9) << QColor(Qt::blue) << 1.0;
        QTest::newRow("end wall") << QRect(584, 9, 8, 431) << QColor(Qt::blue) << 1.0;
        QTest::newRow("court") << QRect(40, 20, 230, 420) << background << 1.0;
        QTest::newRow("between wall and score box") << QRect(0, 449, 592, 7) << background << 1.0;
    }
    void paintsTheLayout() {
        QFETCH(QRect, area);
        QFETCH(QColor, colour);
        QFETCH(double, share);
        FrmZorvat window;
        const QImage image = window.grab().toImage();
        QCOMPARE(image.size(), QSize(592, 526));
        QVERIFY2(fractionOf(image, area, colour) >= share,
                 qPrintable(QString::number(fractionOf(image, area, colour))));
    }

    // The command labels draw on the base colour; the others show the score box behind them.
    void labelsOnTheScoreBox_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("onBase");
        QTest::newRow("finish") << "lblFinish" << true;
        QTest::newRow("start") << "lblStart" << true;
        QTest::newRow("seconds") << "lblSeconds" << false;
        QTest::newRow("time") << "lblClock" << false;
    }
    void labelsOnTheScoreBox() {
        QFETCH(QString, name);
        QFETCH(bool, onBase);
        FrmZorvat window;
        QPalette palette = window.palette();
        palette.setColor(QPalette::Base, QColor(255, 255, 0));
        window.setPalette(palette);
        const QImage image = window.grab().toImage();
        auto* label = window.findChild<QWidget*>(name);
        const QRect area(label->mapTo(&window, QPoint(0, 0)), label->size());
        const double onYellow = fractionOf(image, area, QColor(255, 255, 0));
        if (onBase) {
            QVERIFY2(onYellow >= 0.5, qPrintable(QString::number(onYellow)));
            return;
        }
        QCOMPARE(onYellow, 0.0);
        // Row by row, most of the label looks like the score box just left of it.
        int likeBox = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QRgb box = image.pixel(area.left() - 3, y);
            for (int x = area.left(); x <= area.right(); ++x) {
                likeBox += image.pixel(x, y) == box;
            }
        }
        QVERIFY2(likeBox >= area.width() * area.height() / 2, qPrintable(QString::number(likeBox)));
    }

    // A ball at 216.5 px is drawn between its pictures at 216 and 217, not on either.
    void paintsHalfPixelPositions() {
        FrmZorvat window;
        Body& ball = window.adapter().game().field.ball;
        ball.Left = 4485;
        const auto pictureAt = [&](float top) {
            ball.Top = top;
            return window.grab().toImage();
        };
        const QImage whole = pictureAt(3240);
        const QImage next = pictureAt(3255);
        const QImage half = pictureAt(3247.5);
        QCOMPARE(ball.Top, 3247.5f);
        QVERIFY(half != whole);
        QVERIFY(half != next);
        // The ball's top edge, half way into the pixel row at its middle column.
        const int edge = qGray(half.pixel(315, 216));
        QVERIFY2(edge < qGray(next.pixel(315, 216)) && edge > qGray(whole.pixel(315, 216)),
                 qPrintable(QString::number(edge)));
    }

    void followsThePalette() {
        FrmZorvat window;
        QPalette palette = window.palette();
        palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
        palette.setColor(QPalette::Base, QColor(255, 255, 0));
        palette.setColor(QPalette::Window, QColor(200, 200, 255));
        window.setPalette(palette);
        const QImage image = window.grab().toImage();
        QCOMPARE(fractionOf(image, QRect(16, 201, 1, 55), QColor(0, 128, 0)), 1.0);
        QCOMPARE(fractionOf(image, QRect(40, 20, 230, 420), QColor(200, 200, 255)), 1.0);
        QVERIFY(fractionOf(image, QRect(352, 472, 32, 15), QColor(255, 255, 0)) >= 0.5);
    }
};

QTEST_MAIN(WindowPictureTest)
#include "window_picture_test.moc"

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "caption_font.h"
#include "colours.h"
#include "frm_zorvat.h"
#include "layout.h"
#include "title_bars.h"
#include "twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace zorvat;
using namespace zorvat::window;

Q_DECLARE_METATYPE(zorvat::window::ControlKind)

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    // The window starts on the rules' reference court, and each body of it is painted by a
    // shape row of its own.
    void layoutMatchesTheRulesCourt() {
        FrmZorvat window;
        const Playfield& atStart = window.adapter().game().field;
        const Playfield reference = startingCourt();
        QVERIFY(atStart.ball == reference.ball);
        QVERIFY(atStart.Paddle == reference.Paddle);
        QVERIFY(atStart.topwall == reference.topwall);
        QVERIFY(atStart.bottomwall == reference.bottomwall);
        QVERIFY(atStart.endwall == reference.endwall);
        QCOMPARE(atStart.Width, reference.Width);

        QSet<const Body*> painted;
        for (const ControlSpec& c : kControls) {
            if (isShape(c)) {
                QVERIFY2(c.body, c.name.data());
                painted.insert(&(reference.*c.body));
            }
        }
        const QSet<const Body*> bodies{&reference.ball, &reference.Paddle, &reference.topwall,
                                       &reference.bottomwall, &reference.endwall};
        QCOMPARE(painted, bodies);
        QCOMPARE(std::ranges::count_if(kControls, isShape), qsizetype{5});
    }

    // What each shape of the court looks like: a black ball and a red paddle, each outlined, and
    // three blue walls without an outline.
    void shapesLookAsTheCourtMust_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ControlKind>("kind");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("ball") << "ball" << ControlKind::Circle << QColor(0, 0, 0) << true;
        QTest::newRow("paddle") << "Paddle" << ControlKind::Rectangle << QColor(255, 0, 0) << true;
        for (const char* wall : {"topwall", "bottomwall", "endwall"}) {
            QTest::newRow(wall) << wall << ControlKind::Rectangle << QColor(0, 0, 255) << false;
        }
    }
    void shapesLookAsTheCourtMust() {
        QFETCH(QString, name);
        QFETCH(ControlKind, kind);
        QFETCH(QColor, fill);
        QFETCH(bool, outlined);
        const ControlSpec& shape = control(name.toStdString());
        QVERIFY(shape.kind == kind);
        QCOMPARE(toQColor(shape.fill, QPalette()), fill);
        QCOMPARE(shape.outline == Outline::Default, outlined);
    }

    void twipsToPixels_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<double>("pixels");
        QTest::newRow("inch") << 1440.0 << 96.0;
        QTest::newRow("client width") << 8880.0 << 592.0;
        QTest::newRow("client height") << 7890.0 << 526.0;
        QTest::newRow("served ball top") << 3247.5 << 216.5;
        QTest::newRow("one twip") << 1.0 << 1.0 / 15;
        QTest::newRow("left of the court") << -588.0 << -39.2;
    }
    void twipsToPixels() {
        QFETCH(double, twips);
        QFETCH(double, pixels);
        QCOMPARE(toPixels(twips), pixels);
        QCOMPARE(toTwips(pixels), twips);
    }

    // The borders as the window system reports them, and Qt's own title bar that frames the
    // window, if any: its room for shadows is no frame.
    void outerWidth_data() {
        QTest::addColumn<int>("borders");
        QTest::addColumn<QString>("ownTitleBar");
        QTest::addColumn<float>("width");
        QTest::newRow("no borders reported") << 0 << QString() << 8970.0f;
        QTest::newRow("two pixels a side") << 4 << QString() << 8940.0f;
        QTest::newRow("eight pixels a side") << 16 << QString() << 9120.0f;
        QTest::newRow("Qt's bradient bar, three pixels a side")
            << 6 << QStringLiteral("bradient") << 8970.0f;
        QTest::newRow("Qt's adwaita bar, one pixel and ten of shadow a side")
            << 22 << QStringLiteral("adwaita") << 8910.0f;
    }
    void outerWidth() {
        QFETCH(int, borders);
        QFETCH(QString, ownTitleBar);
        QFETCH(float, width);
        const QtTitleBar* bar = window::testing::qtTitleBarNamed(ownTitleBar);
        QCOMPARE(bar == nullptr, ownTitleBar.isEmpty());
        QCOMPARE(zorvat::window::outerWidth(borders, bar), width);
    }

    void captionsFit_data() {
        QTest::addColumn<double>("pointSize");
        QTest::newRow("large") << 14.0;
        QTest::newRow("desktop") << 9.0;
        QTest::newRow("small") << 6.5;
    }
    void captionsFit() {
        QFETCH(double, pointSize);
        QFont given = QApplication::font();
        given.setPointSizeF(pointSize);
        const QFont font = captionFont(given);
        QCOMPARE(font.family(), given.family());
        QVERIFY(font.pointSizeF() <= pointSize);
        QFont bold = font;
        bold.setBold(true);
        QVERIFY(QFontMetricsF(font).horizontalAdvance(QStringLiteral("Time:")) <= 26);
        QVERIFY(QFontMetricsF(font).horizontalAdvance(QStringLiteral("Finish")) <= 37);
        QVERIFY(QFontMetricsF(bold).horizontalAdvance(QStringLiteral("Stop")) <= 32);
        QVERIFY(QFontMetricsF(font).height() <= 13);
        // A font that fits already is kept as it is.
        QCOMPARE(captionFont(font), font);
    }

    // The largest size of the half-point steps down from the given one at which every caption
    // fits, whichever size the search starts from.
    void captionFontIsTheLargestThatFits_data() {
        QTest::addColumn<double>("pointSize");
        for (const double size : {6.5, 7.0, 7.5, 8.0, 9.0, 10.5, 12.0, 14.0, 20.0, 36.0}) {
            QTest::newRow(qPrintable(QString::number(size))) << size;
        }
    }
    void captionFontIsTheLargestThatFits() {
        QFETCH(double, pointSize);
        QFont given = QApplication::font();
        given.setPointSizeF(pointSize);
        const QFont font = captionFont(given);
        const double size = font.pointSizeF();
        QCOMPARE(std::fmod(pointSize - size, 0.5), 0.0);
        QVERIFY(size >= 6 && size <= pointSize);
        QVERIFY(zorvat::window::captionsFit(font) || size - 0.5 < 6);
        if (size < pointSize) {
            QFont larger = font;
            larger.setPointSizeF(size + 0.5);
            QVERIFY(!zorvat::window::captionsFit(larger));
        }
    }

    void colours_data() {
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("black") << quint32{kBlack} << QColor(0, 0, 0);
        QTest::newRow("blue") << quint32{kBlue} << QColor(0, 0, 255);
        QTest::newRow("red") << quint32{kRed} << QColor(255, 0, 0);
        QTest::newRow("bytes are blue, green, red")
            << quint32{0x00123456} << QColor(0x56, 0x34, 0x12);
        QTest::newRow("window text") << quint32{kWindowText} << QColor(1, 2, 3);
        QTest::newRow("window background") << quint32{kWindowBackground} << QColor(4, 5, 6);
    }
    void colours() {
        QFETCH(quint32, colour);
        QFETCH(QColor, expected);
        QPalette palette;
        palette.setColor(QPalette::WindowText, QColor(1, 2, 3));
        palette.setColor(QPalette::Base, QColor(4, 5, 6));
        QCOMPARE(toQColor(colour, palette), expected);
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"

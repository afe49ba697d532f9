// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// The caption size search against a plain scan of every size it may give, over the families a
// desktop may name, at quarter-point desktop sizes.

#include "caption_font.h"
#include "layout.h"
#include "play_control.h"
#include "qt_text.h"
#include "twips.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <utility>

using namespace zorvat;
using namespace zorvat::window;

namespace {

// Families a desktop may name: DejaVu Sans always (it is what Debian's fontconfig falls back
// to), the others where the machine has them.
const QString kRequiredFamily = QStringLiteral("DejaVu Sans");
const QStringList kFamilies{kRequiredFamily, QStringLiteral("Noto Sans"),
                            QStringLiteral("Noto Serif"), QStringLiteral("Liberation Sans")};

// Desktop sizes at which the search's first guess does not fit yet, so that it goes on step by
// step to smaller sizes, as the test machine's fonts measure. At the other sizes the first guess
// fits and the search tries larger ones.
const QList<std::pair<QString, double>> kFirstGuessTooLarge{
    {QStringLiteral("DejaVu Sans"), 7.75}, {QStringLiteral("Noto Sans"), 9.25},
    {QStringLiteral("Noto Sans"), 13.75},  {QStringLiteral("Noto Sans"), 18.25},
    {QStringLiteral("Noto Serif"), 10.75}, {QStringLiteral("Liberation Sans"), 10},
};

QFont desktopFont(const QString& family, double pointSize) {
    QFont font = QApplication::font();
    font.setFamily(family);
    font.setPointSizeF(pointSize);
    return font;
}

// Each size measured once: the table's rows share most of their sizes.
bool fitsAt(const QString& family, double pointSize) {
    static QHash<std::pair<QString, double>, bool> measured;
    const auto key = std::make_pair(family, pointSize);
    if (!measured.contains(key)) {
        measured.insert(key, captionsFit(desktopFont(family, pointSize)));
    }
    return measured.value(key);
}

// The sizes the search may give: the desktop's, then half-point steps down to no less than 6.
QList<double> candidates(double desktop) {
    QList<double> sizes{desktop};
    for (double size = desktop - 0.5; size >= 6; size -= 0.5) {
        sizes.append(size);
    }
    return sizes;
}

// The largest candidate that fits; the smallest when none does.
double scanned(const QString& family, double desktop) {
    const QList<double> sizes = candidates(desktop);
    const auto fit = std::ranges::find_if(sizes, [&](double s) { return fitsAt(family, s); });
    return fit != sizes.end() ? *fit : sizes.back();
}

// Where the search first looks, worked out here only to be sure that the table takes the search
// both ways from there: the half-point step at which the captions, grown in proportion
// to the size from what they measure at the desktop's, would just fit their labels. The bold
// captions are measured only where the plain ones fit.
double firstGuess(const QFont& desktop) {
    QFont bold = desktop;
    bold.setBold(true);
    double plain = 0;
    double all = 0;
    const auto measure = [&](std::string_view text, const Body& box, bool isBold) {
        const QFontMetricsF metrics(isBold ? bold : desktop);
        const double share =
            std::max(metrics.horizontalAdvance(toQString(text)) / toPixels(box.Width),
                     metrics.height() / toPixels(box.Height));
        all = std::max(all, share);
        plain = isBold ? plain : std::max(plain, share);
    };
    for (const ControlSpec& c : kControls) {
        if (c.kind == ControlKind::Label) {
            measure(c.caption, c.bounds, c.bold);
        }
    }
    measure(kStopCaption, control("lblStart").bounds, true);
    const double fullest = plain > 1 ? plain : all;
    const double size = desktop.pointSizeF();
    return size - 0.5 * std::ceil((size - size / fullest) / 0.5);
}

QString describe(const QString& family, double size) {
    return QStringLiteral("%1 %2").arg(family).arg(size);
}

} // namespace

class CaptionFontTest : public QObject {
    Q_OBJECT

private slots:
    void searchGivesTheLargestSizeThatFits_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("pointSize");
        QTest::addColumn<bool>("firstGuessTooLarge");
        for (const QString& family : kFamilies) {
            for (double size = 5; size <= 40; size += 0.25) {
                const bool tooLarge = kFirstGuessTooLarge.contains(std::make_pair(family, size));
                QTest::newRow(qPrintable(describe(family, size))) << family << size << tooLarge;
            }
        }
    }
    void searchGivesTheLargestSizeThatFits() {
        QFETCH(QString, family);
        QFETCH(double, pointSize);
        QFETCH(bool, firstGuessTooLarge);
        const QFont given = desktopFont(family, pointSize);
        if (QFontInfo(given).family() != family) {
            QVERIFY2(family != kRequiredFamily,
                     "DejaVu Sans is not installed (scripts/install-deps test installs it)");
            QSKIP("the family is not installed");
        }
        const QFont font = captionFont(given);
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pointSizeF(), scanned(family, pointSize));
        if (firstGuessTooLarge) {
            const double guess = firstGuess(given);
            QVERIFY2(guess < pointSize && !fitsAt(family, guess),
                     qPrintable(QStringLiteral("the first guess, %1 points, fits: the search "
                                               "does not go on to smaller sizes")
                                    .arg(guess)));
        }
    }
};

QTEST_MAIN(CaptionFontTest)
#include "caption_font_test.moc"

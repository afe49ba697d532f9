// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "frm_zorvat.h"
#include "play_control.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <utility>

using namespace zorvat;
using namespace zorvat::window;

namespace {

const QStringList kLabels{QStringLiteral("lblClock"), QStringLiteral("lblSeconds"),
                          QStringLiteral("lblStart"), QStringLiteral("lblFinish")};

// What the widget shows on a screen of the given device-pixel ratio, on a background of a colour
// no widget uses.
QImage rendered(QWidget* widget, qreal ratio, QWidget::RenderFlags flags) {
    QImage image((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(255, 0, 255));
    widget->render(&image, {}, {}, flags);
    return image;
}

// Every device pixel the logical rectangle touches.
QRect onDevice(const QRect& logical, qreal ratio) {
    return QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio)
        .toAlignedRect();
}

// Anti-aliasing leaves a faint tint where a glyph's outline only grazes a pixel (the crossbar of
// "T" overhangs its origin by a few hundredths of a pixel). A pixel counts as ink where it lies
// at least an eighth of the way from the background to the text's colour.
bool isInk(QRgb pixel, QRgb background, QRgb text) {
    return qAbs(qGray(pixel) - qGray(background)) * 8 >= qAbs(qGray(text) - qGray(background));
}

// The smallest rectangle holding every pixel of ink.
QRect inkIn(const QImage& image, QRgb background, QRgb text) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(image.pixel(x, y), background, text)) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

int pixelsUnlike(const QImage& image, const QRect& area, QRgb colour) {
    int unlike = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            unlike += image.pixel(x, y) != colour;
        }
    }
    return unlike;
}

QString describe(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The desktop's font for as long as it lives; 0 keeps the platform's.
class DesktopFont {
public:
    explicit DesktopFont(qreal pointSize) : saved_(QApplication::font()) {
        if (pointSize > 0) {
            QFont font = saved_;
            font.setPointSizeF(pointSize);
            QApplication::setFont(font);
        }
    }
    ~DesktopFont() { QApplication::setFont(saved_); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont saved_;
};

void addScreens() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("desktopPointSize");
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        QTest::newRow(qPrintable(QStringLiteral("ratio %1").arg(ratio))) << ratio << 0.0;
    }
    QTest::newRow("ratio 1, large desktop font") << 1.0 << 14.0;
    QTest::newRow("ratio 1, small desktop font") << 1.0 << 6.0;
}

QGroupBox* scoreBoxOf(QWidget& window) {
    return window.findChild<QGroupBox*>(QStringLiteral("fraTimeAndScore"));
}

// The box's own drawing, without its labels.
QImage boxAlone(QGroupBox* box, qreal ratio) {
    return rendered(box, ratio, QWidget::DrawWindowBackground);
}

// The rows and columns where the box's outline is drawn, in device pixels.
struct Box {
    int lineTop = -1, lineBottom = -1, left = -1, right = -1, bottom = -1;
};

// Walks from the edges of the untitled box to its lines, across the middle of the box.
Box boxIn(const QImage& untitled, int middleRow) {
    const QRgb background = untitled.pixel(0, 0);
    const int middle = untitled.width() / 2;
    Box box;
    for (int y = 0; y < untitled.height() && box.lineBottom < 0; ++y) {
        const bool line = untitled.pixel(middle, y) != background;
        if (line && box.lineTop < 0) {
            box.lineTop = y;
        } else if (!line && box.lineTop >= 0) {
            box.lineBottom = y - 1;
        }
    }
    for (int x = 0; x < untitled.width() && box.left < 0; ++x) {
        box.left = untitled.pixel(x, middleRow) != background ? x : -1;
    }
    for (int x = untitled.width() - 1; x >= 0 && box.right < 0; --x) {
        box.right = untitled.pixel(x, middleRow) != background ? x : -1;
    }
    for (int y = untitled.height() - 1; y >= 0 && box.bottom < 0; --y) {
        box.bottom = untitled.pixel(middle, y) != background ? y : -1;
    }
    return box;
}

// A walk into the box across one of its edges, in device pixels: where it starts, as a share of
// the box's width and height, its step, and the colours it must meet on the way, each for so
// many logical pixels (0: any number).
struct EdgeWalk {
    QPointF start;
    QPoint step;
    QList<std::pair<QPalette::ColorRole, int>> runs;
};

// The colours met from `start` on, each with the number of pixels it lasts, until the walk has
// met `count` of them.
QList<std::pair<QRgb, int>> runsFrom(const QImage& image, QPoint at, QPoint step, qsizetype count) {
    QList<std::pair<QRgb, int>> runs;
    for (; image.rect().contains(at); at += step) {
        const QRgb pixel = image.pixel(at);
        if (!runs.isEmpty() && runs.back().first == pixel) {
            ++runs.back().second;
        } else if (runs.size() == count) {
            break;
        } else {
            runs.append({pixel, 1});
        }
    }
    return runs;
}

} // namespace

Q_DECLARE_METATYPE(EdgeWalk)

class ScoreBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Under every label the box draws one plain colour: neither its line nor its caption
    // passes behind a label, so none can cross a label's text.
    void boxLeavesTheLabelsClear_data() { addScreens(); }
    void boxLeavesTheLabelsClear() {
        QFETCH(qreal, ratio);
        QFETCH(qreal, desktopPointSize);
        const DesktopFont desktop(desktopPointSize);
        FrmZorvat window;
        QGroupBox* scoreBox = scoreBoxOf(window);
        const QImage image = boxAlone(scoreBox, ratio);
        QStringList crossed;
        for (const QString& name : kLabels) {
            const QRect area = onDevice(window.findChild<QLabel*>(name)->geometry(), ratio);
            if (const int drawn = pixelsUnlike(image, area, image.pixel(area.topLeft()))) {
                crossed << QStringLiteral("%1 %2: %3 pixels").arg(name, describe(area)).arg(drawn);
            }
        }
        QVERIFY2(crossed.isEmpty(), qPrintable(crossed.join(QStringLiteral("; "))));
    }

    // The top line runs through the middle of the caption, broken behind it, and the box holds
    // every label.
    void classicGroupBox_data() { addScreens(); }
    void classicGroupBox() {
        QFETCH(qreal, ratio);
        QFETCH(qreal, desktopPointSize);
        const DesktopFont desktop(desktopPointSize);
        FrmZorvat window;
        QGroupBox* scoreBox = scoreBoxOf(window);
        const QImage titled = boxAlone(scoreBox, ratio);
        const QString title = scoreBox->title();
        scoreBox->setTitle({});
        const QImage untitled = boxAlone(scoreBox, ratio);
        scoreBox->setTitle(title);
        const QRgb background = untitled.pixel(0, 0);

        const QRect start = window.findChild<QLabel*>(QStringLiteral("lblStart"))->geometry();
        const Box box = boxIn(untitled, onDevice(start, ratio).center().y());
        QVERIFY(box.lineTop >= 0 && box.lineBottom >= box.lineTop);
        QVERIFY(box.left >= 0 && box.right > box.left && box.bottom > box.lineBottom);
        int labelsTop = titled.height();
        for (const QString& name : kLabels) {
            const QRect area = onDevice(window.findChild<QLabel*>(name)->geometry(), ratio);
            labelsTop = qMin(labelsTop, area.top());
            QVERIFY2(area.top() > box.lineBottom && area.bottom() < box.bottom &&
                         area.left() > box.left && area.right() < box.right,
                     qPrintable(name + describe(area)));
        }

        // The caption is what the title adds; the break is line the title takes away.
        QRect caption;
        QRect gap;
        const QRect band(0, 0, titled.width(), labelsTop);
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                const QRgb was = untitled.pixel(x, y);
                const QRgb is = titled.pixel(x, y);
                if (is != was) {
                    (is == background ? gap : caption) |= QRect(x, y, 1, 1);
                }
            }
        }
        QVERIFY(!caption.isEmpty());
        QVERIFY2(caption.top() < box.lineTop && caption.bottom() > box.lineBottom,
                 qPrintable(describe(caption)));
        const double lineMiddle = (box.lineTop + box.lineBottom + 1) / 2.0;
        const double captionMiddle = (caption.top() + caption.bottom() + 1) / 2.0;
        QVERIFY2(
            qAbs(lineMiddle - captionMiddle) <= ratio,
            qPrintable(QStringLiteral("line %1, caption %2").arg(lineMiddle).arg(captionMiddle)));
        QVERIFY2(gap.top() <= box.lineTop && gap.bottom() >= box.lineBottom &&
                     gap.left() < caption.left() && gap.right() > caption.right(),
                 qPrintable(describe(gap) + describe(caption)));
        for (int y = box.lineTop; y <= box.lineBottom; ++y) {
            QCOMPARE(titled.pixel(gap.left(), y), background);
            QCOMPARE(titled.pixel(gap.right(), y), background);
        }
    }

    // The groove is a dark line above and to the left of a light one: on the top and left edges
    // the dark line comes first from outside, on the bottom and right edges the light one. The
    // colours are the palette's, each line a logical pixel wide.
    void grooveIsDarkAboveAndLeft_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<EdgeWalk>("walk");
        using Role = QPalette::ColorRole;
        const struct {
            const char* edge;
            EdgeWalk walk;
        } edges[] = {
            {"top",
             {{0.5, 0},
              {0, 1},
              {{Role::Window, 0}, {Role::Dark, 1}, {Role::Light, 1}, {Role::Window, 0}}}},
            {"left", {{0, 0.5}, {1, 0}, {{Role::Dark, 1}, {Role::Light, 1}, {Role::Window, 0}}}},
            {"bottom", {{0.5, 1}, {0, -1}, {{Role::Light, 1}, {Role::Dark, 1}, {Role::Window, 0}}}},
            {"right", {{1, 0.5}, {-1, 0}, {{Role::Light, 1}, {Role::Dark, 1}, {Role::Window, 0}}}},
        };
        for (const qreal ratio : {1.0, 2.0}) {
            for (const auto& e : edges) {
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, ratio %2").arg(QLatin1String(e.edge)).arg(ratio)))
                    << ratio << e.walk;
            }
        }
    }
    void grooveIsDarkAboveAndLeft() {
        QFETCH(qreal, ratio);
        QFETCH(EdgeWalk, walk);
        FrmZorvat window;
        // Every role a groove might be drawn in a colour of its own.
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(200, 200, 255));
        palette.setColor(QPalette::Light, QColor(255, 255, 0));
        palette.setColor(QPalette::Midlight, QColor(255, 200, 0));
        palette.setColor(QPalette::Mid, QColor(0, 160, 0));
        palette.setColor(QPalette::Dark, QColor(0, 0, 128));
        palette.setColor(QPalette::Shadow, QColor(128, 0, 0));
        window.setPalette(palette);
        QGroupBox* scoreBox = scoreBoxOf(window);
        const QImage image = boxAlone(scoreBox, ratio);
        const QPoint start(qMin(int(walk.start.x() * image.width()), image.width() - 1),
                           qMin(int(walk.start.y() * image.height()), image.height() - 1));

        const auto met = runsFrom(image, start, walk.step, walk.runs.size());
        QCOMPARE(met.size(), walk.runs.size());
        for (qsizetype i = 0; i < met.size(); ++i) {
            const auto [role, width] = walk.runs[i];
            const QColor expected = scoreBox->palette().color(role);
            const QColor shown = QColor::fromRgb(met[i].first);
            QVERIFY2(shown.rgb() == expected.rgb() &&
                         (width == 0 || met[i].second == width * ratio),
                     qPrintable(QStringLiteral("colour %1 from %2, %3 (device pixels): the box "
                                               "shows %4 for %5 pixels, the palette says %6 for %7")
                                    .arg(i + 1)
                                    .arg(start.x())
                                    .arg(start.y())
                                    .arg(shown.name())
                                    .arg(met[i].second)
                                    .arg(expected.name())
                                    .arg(width == 0 ? QStringLiteral("any number of")
                                                    : QString::number(width * ratio))));
        }
    }

    // Each caption a label shows, drawn where nothing clips it, leaves ink only inside the
    // label's own rectangle.
    void captionsDrawnWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<qreal>("ratio");
        const struct {
            const char* name;
            bool started;
            const char* caption;
        } shown[] = {{"lblClock", false, "Time:"},
                     {"lblSeconds", false, "00"},
                     {"lblStart", false, "Start"},
                     {"lblStart", true, "Stop"},
                     {"lblFinish", false, "Finish"}};
        for (const auto& s : shown) {
            for (const qreal ratio : {1.0, 1.5, 2.0}) {
                QTest::newRow(qPrintable(
                    QStringLiteral("%1 ratio %2").arg(QString::fromUtf8(s.caption)).arg(ratio)))
                    << QString::fromUtf8(s.name) << s.started << QString::fromUtf8(s.caption)
                    << ratio;
            }
        }
    }
    void captionsDrawnWhole() {
        QFETCH(QString, name);
        QFETCH(bool, started);
        QFETCH(QString, caption);
        QFETCH(qreal, ratio);
        FrmZorvat window;
        if (started) {
            window.adapter().run(lblStart_Click);
        }
        auto* label = window.findChild<QLabel*>(name);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->font().bold(), started);

        // The same label with room around it, its text where it was. Text too large for the
        // room left it would be clipped to it, so the room is larger on the right and below.
        constexpr int kRoom = 8;
        const QSize size = label->size();
        label->setGeometry(label->geometry().adjusted(-kRoom, -kRoom, 2 * kRoom, 2 * kRoom));
        label->setContentsMargins(kRoom, kRoom, 0, 0);
        const QImage image = rendered(label, ratio, QWidget::DrawWindowBackground);
        const QRgb text = label->palette().color(label->foregroundRole()).rgb();
        const QRect ink = inkIn(image, image.pixel(0, 0), text);
        const QRect own = onDevice(QRect(QPoint(kRoom, kRoom), size), ratio);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(
            own.contains(ink),
            qPrintable(
                QStringLiteral("ink %1 outside the label %2").arg(describe(ink), describe(own))));
    }
};

QTEST_MAIN(ScoreBoxTest)
#include "score_box_test.moc"

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// What the screen shows, read back from the platform: on the offscreen platform its backing
// store, where every partial repaint so far has left its pixels; on X, the window's pixels as the
// server holds them (GetImage).

#include "colours.h"
#include "layout.h"
#include "message_boxes.h"
#include "qt_text.h"
#include "random_play.h"
#include "twips.h"

#include <QApplication>
#include <QBackingStore>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <qpa/qplatformbackingstore.h>

Q_DECLARE_METATYPE(zorvat::Playfield)

using namespace zorvat;
using namespace zorvat::window;
using namespace zorvat::window::testing;

namespace {

bool onX() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QImage asRgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage onScreen(QWidget& window) {
    if (onX()) {
        return asRgb(window.screen()->grabWindow(window.winId()).toImage());
    }
    return asRgb(window.backingStore()->handle()->toImage());
}

QImage fullPaint(QWidget& window) {
    return asRgb(window.grab().toImage());
}

bool isGameTimer(const QString& name) {
    return std::ranges::any_of(kControls, [&](const ControlSpec& c) {
        return c.kind == ControlKind::Timer && toQString(c.name) == name;
    });
}

// Ends the window's own waits for a repaint (its frame) and lets it paint what they held.
void paintPending(QWidget& window) {
    for (int round = 0; round < 3; ++round) {
        for (QTimer* timer : window.findChildren<QTimer*>()) {
            if (!isGameTimer(timer->objectName())) {
                fire(timer);
            }
        }
        QCoreApplication::sendPostedEvents();
    }
}

// The other windows over the game's, a message box say: X shows them there instead.
QRegion covered(QWidget& window) {
    QRegion region;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != &window && w->isVisible()) {
            region += QRect(window.mapFromGlobal(w->frameGeometry().topLeft()),
                            w->frameGeometry().size());
        }
    }
    return region;
}

// Empty when `shown` and `expected` agree everywhere `skipped` (logical pixels) leaves; else where
// and how the first pixel differs.
QString firstDifference(const QImage& shown, const QImage& expected, const QRegion& skipped,
                        qreal ratio) {
    if (shown.size() != expected.size()) {
        return QStringLiteral("the screen is %1x%2, the full paint %3x%4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(expected.width())
            .arg(expected.height());
    }
    for (int y = 0; y < shown.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        if (std::memcmp(a, b, sizeof(QRgb) * static_cast<std::size_t>(shown.width())) == 0) {
            continue;
        }
        for (int x = 0; x < shown.width(); ++x) {
            if (a[x] != b[x] && !skipped.contains(QPoint(int(x / ratio), int(y / ratio)))) {
                return QStringLiteral("the first differing pixel is at %1, %2 (device pixels): "
                                      "the screen shows #%3, a full paint #%4")
                    .arg(x)
                    .arg(y)
                    .arg(a[x] & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(b[x] & 0xFFFFFF, 6, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

QString screenAgainstFullPaint(QWidget& window) {
    return firstDifference(onScreen(window), fullPaint(window), covered(window),
                           window.devicePixelRatioF());
}

// Random play, the screen compared with a full paint after every event. The repaints' clock
// moves on by a random part of a frame or two between events, so that changes are painted at
// once as well as gathered until a frame's end.
class ScreenPlay {
public:
    explicit ScreenPlay(std::uint32_t seed) : seed_(seed), play_(seed) {
        play_.window().repaints().setClock([this] { return now_; });
    }

    bool ready() const { return play_.ready(); }
    const QString& failure() const { return failure_; }
    int misses() const { return boxes_.shown; }

    void run(int events) {
        play_.clickStart();
        check("the first click on Start");
        for (event_ = 1; event_ <= events && failure_.isEmpty(); ++event_) {
            now_ += std::chrono::microseconds(play_.below(40000));
            check(randomEvent());
        }
    }

private:
    const char* randomEvent() {
        const int pick = play_.below(100);
        if (pick < 60) {
            return play_.tick() ? "a tick" : "a tick of stopped play";
        }
        if (pick < 85) {
            play_.movePointer();
            return "a pointer move";
        }
        if (pick < 92) {
            play_.pressArrow();
            return "an arrow key";
        }
        if (pick < 98) {
            play_.clockStep();
            return "a clock step";
        }
        // Stopped play soon starts again.
        if (pick < 99 || !play_.running()) {
            play_.clickStart();
            return "a click on Start/Stop";
        }
        return play_.tick() ? "a tick" : "a tick of stopped play";
    }

    void check(const char* what) {
        paintPending(play_.window());
        const QString difference = screenAgainstFullPaint(play_.window());
        if (!difference.isEmpty() && failure_.isEmpty()) {
            failure_ = QStringLiteral("seed %1, event %2 (%3): %4")
                           .arg(seed_)
                           .arg(event_)
                           .arg(QLatin1String(what))
                           .arg(difference);
        }
    }

    std::uint32_t seed_;
    RandomPlay play_;
    MessageBoxWatch boxes_;
    std::chrono::steady_clock::time_point now_{std::chrono::hours(1)};
    int event_ = 0;
    QString failure_;
};

// What a pixel of the court must show, worked out from the layout table alone: the shape listed
// first whose body covers the pixel's middle shows there, its outline within a pixel of its edge;
// where none does, the window's background. None where a round edge makes the pixel a blend.
std::optional<QColor> expectedAt(QPoint pixel, const Playfield& field, const QPalette& palette) {
    const QPointF at = QPointF(pixel) + QPointF(0.5, 0.5);
    for (const ControlSpec& c : kControls) {
        if (!isShape(c)) {
            continue;
        }
        const Body& b = field.*c.body;
        const double left = b.Left / kTwipsPerPixel;
        const double top = b.Top / kTwipsPerPixel;
        const double width = b.Width / kTwipsPerPixel;
        const double height = b.Height / kTwipsPerPixel;
        // How far inside the edge the pixel's middle lies, in pixels; negative outside.
        double inside = 0;
        if (c.kind == ControlKind::Circle) {
            const double dx = (at.x() - left - width / 2) / (width / 2);
            const double dy = (at.y() - top - height / 2) / (height / 2);
            inside = (1 - std::hypot(dx, dy)) * std::min(width, height) / 2;
            if (inside > -1.5 && inside < 2.5) {
                return std::nullopt;
            }
        } else {
            inside = std::min(
                {at.x() - left, left + width - at.x(), at.y() - top, top + height - at.y()});
        }
        if (inside > 0) {
            const bool onOutline = c.outline == Outline::Default && inside < 1;
            return toQColor(onOutline ? kWindowText : c.fill, palette);
        }
    }
    return palette.color(QPalette::Window);
}

// Where each shape is checked: its middle, and on the lines through it the pixels just inside
// and just outside each edge, and an outline's own pixels.
QList<QPoint> samplePoints(const Playfield& field) {
    QList<QPoint> points;
    for (const ControlSpec& c : kControls) {
        if (!isShape(c)) {
            continue;
        }
        const QRectF r = toPixels(field.*c.body);
        const int midX = int(std::floor(r.center().x()));
        const int midY = int(std::floor(r.center().y()));
        points.append({midX, midY});
        // Whole pixels from each edge: 1 outside, then the edge's own pixel, then the next two.
        const int left = int(std::floor(r.left()));
        const int top = int(std::floor(r.top()));
        const int right = int(std::ceil(r.right()));
        const int bottom = int(std::ceil(r.bottom()));
        for (const int step : {-1, 0, 1, 2}) {
            points.append({left + step, midY});
            points.append({right - 1 - step, midY});
            points.append({midX, top + step});
            points.append({midX, bottom - 1 - step});
        }
        // A round edge blends its pixels: its checks lie two and three pixels off it.
        if (c.kind == ControlKind::Circle) {
            for (const int step : {-3, -2, 3, 4}) {
                points.append({left + step, midY});
                points.append({right - 1 - step, midY});
                points.append({midX, top + step});
                points.append({midX, bottom - 1 - step});
            }
        }
    }
    return points;
}

// The device pixel that lies wholly within logical pixel `p`, at ratios 1, 1.5 and 2.
QPoint devicePixel(QPoint p, qreal ratio) {
    return {int(std::ceil(p.x() * ratio)), int(std::ceil(p.y() * ratio))};
}

Body at(float left, float top, const Body& size) {
    return {left, top, size.Width, size.Height};
}

// The seeds a run plays: ZORVAT_SCREEN_SEED names one to play again.
QList<std::uint32_t> seeds() {
    if (const char* given = std::getenv("ZORVAT_SCREEN_SEED")) {
        return {static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10))};
    }
    // Reading the screen back from the X server takes longer: one seed, and fewer events.
    if (onX()) {
        return {20261218};
    }
    return {1, 20261218, 4242};
}

} // namespace

class ScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { dropRandomPlayNoise(); }

    // The court as the layout table says it must look, shapes overlapping included: the shape
    // listed first lies on top, and each shows its own colours and outline.
    void showsTheLayoutsOrder_data() {
        QTest::addColumn<Playfield>("field");
        const Playfield start = startingCourt();
        const auto with = [&](std::optional<Body> ball, std::optional<Body> paddle) {
            Playfield f = start;
            f.ball = ball.value_or(f.ball);
            f.Paddle = paddle.value_or(f.Paddle);
            return f;
        };
        const Body& ball = start.ball;
        const Body& paddle = start.Paddle;
        QTest::newRow("start of play") << start;
        QTest::newRow("ball over the top wall") << with(at(4200, 30, ball), {});
        QTest::newRow("ball over the bottom wall") << with(at(4200, 6450, ball), {});
        QTest::newRow("ball over the end wall") << with(at(8610, 3000, ball), {});
        QTest::newRow("ball over the top and end walls") << with(at(8610, 30, ball), {});
        QTest::newRow("ball over the paddle") << with(at(150, 3105, ball), {});
        QTest::newRow("paddle under the top wall") << with({}, at(240, -300, paddle));
        QTest::newRow("ball over the paddle under the top wall")
            << with(at(195, 45, ball), at(240, -300, paddle));
        QTest::newRow("paddle at the court's left edge") << with({}, at(0, 1500, paddle));
    }
    void showsTheLayoutsOrder() {
        QFETCH(Playfield, field);
        ShownWindow w;
        QVERIFY(w.exposed);
        QPalette palette = w.window.palette();
        palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
        palette.setColor(QPalette::Window, QColor(200, 200, 255));
        w.window.setPalette(palette);
        field.Width = w.field().Width;
        w.field() = field;
        w.window.update();
        paintPending(w.window);
        const QImage screen = onScreen(w.window);
        const qreal ratio = w.window.devicePixelRatioF();
        const QRect court(0, 0, w.window.width(), w.controls.fraTimeAndScore->geometry().top());
        for (const QPoint p : samplePoints(field)) {
            const std::optional<QColor> expected = expectedAt(p, field, palette);
            if (!court.contains(p) || !expected) {
                continue;
            }
            const QColor shown = screen.pixelColor(devicePixel(p, ratio));
            QVERIFY2(shown.rgb() == expected->rgb(),
                     qPrintable(QStringLiteral("at %1, %2 the screen shows %3, the layout says %4")
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(shown.name(), expected->name())));
        }
    }

    // The miss message opens over the court as the tick left it: the ball that left the court
    // is gone from where it was last painted.
    void missMessageOverTheCourtAsTheTickLeftIt() {
        ShownWindow w;
        QVERIFY(w.exposed);
        w.click(QStringLiteral("lblStart"));
        // Fully in view, and the next tick takes it past the left edge.
        w.field().ball.Left = 600;
        w.state().xStep = -1200;
        w.state().yStep = 0;
        const QPoint ballMiddle = toPixels(w.field().ball).center().toPoint();
        w.window.update();
        paintPending(w.window);
        QCOMPARE(firstDifference(onScreen(w.window), fullPaint(w.window), {}, 1.0), QString());

        QString difference = QStringLiteral("no message opened");
        QColor whereTheBallWas;
        QColor expected;
        MessageBoxWatch boxes([&](QMessageBox& box) {
            paintPending(w.window);
            difference = screenAgainstFullPaint(w.window);
            whereTheBallWas = onScreen(w.window).pixelColor(
                devicePixel(ballMiddle, w.window.devicePixelRatioF()));
            expected = expectedAt(ballMiddle, w.field(), w.window.palette()).value_or(Qt::black);
            answer(box);
        });
        QVERIFY(fire(w.controls.Timer1));
        QCOMPARE(boxes.shown, 1);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(whereTheBallWas.isValid());
        QCOMPARE(whereTheBallWas.rgb(), expected.rgb());
    }

    void matchesAFullPaint() {
        qInfo("device-pixel ratio %g", qApp->devicePixelRatio());
        for (const std::uint32_t seed : seeds()) {
            ScreenPlay play(seed);
            QVERIFY(play.ready());
            play.run(onX() ? 1000 : 1500);
            QVERIFY2(play.failure().isEmpty(), qPrintable(play.failure()));
            qInfo("seed %u: %d misses", seed, play.misses());
        }
    }
};

QTEST_MAIN(ScreenTest)
#include "screen_test.moc"

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// What the screen shows, read back from the platform: on the offscreen platform its backing
// store, where every partial repaint so far has left its pixels; on X, the window's pixels as the
// server holds them (GetImage).

#include "colours.h"
#include "layout.h"
#include "message_boxes.h"
#include "play_steps.h"
#include "qt_text.h"
#include "random_play.h"
#include "twips.h"

#include <QApplication>
#include <QBackingStore>
#include <QMessageBox>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <qpa/qplatformbackingstore.h>
#include <ranges>
#include <utility>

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

// The layout's timers, and the one that wakes for Timer1's steps.
bool isGameTimer(const QString& name) {
    return name == QLatin1StringView(PlaySteps::kWakeTimerName) ||
           std::ranges::any_of(kControls, [&](const ControlSpec& c) {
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

// The colour the layout table puts at a point of the court (logical pixels): that of the shape
// listed first whose body covers it, its outline's where it lies within a pixel of the edge;
// where none does, the window's background. `nearRoundEdge` is set where the point lies within a
// pixel and a half of a round edge, the shape's or its outline's, which antialiasing blends.
QColor colourAt(QPointF at, const Playfield& field, const QPalette& palette,
                bool* nearRoundEdge = nullptr) {
    for (const ControlSpec& c : kControls) {
        if (!isShape(c)) {
            continue;
        }
        const QRectF r = toPixels(field.*c.body);
        // How far inside the edge the point lies, in pixels; negative outside.
        double inside = 0;
        if (c.kind == ControlKind::Circle) {
            const double dx = (at.x() - r.center().x()) / (r.width() / 2);
            const double dy = (at.y() - r.center().y()) / (r.height() / 2);
            inside = (1 - std::hypot(dx, dy)) * std::min(r.width(), r.height()) / 2;
            if (nearRoundEdge && inside > -1.5 && inside < 2.5) {
                *nearRoundEdge = true;
            }
        } else {
            inside = std::min(
                {at.x() - r.left(), r.right() - at.x(), at.y() - r.top(), r.bottom() - at.y()});
        }
        if (inside > 0) {
            const bool onOutline = c.outline == Outline::Default && inside < 1;
            return toQColor(onOutline ? kWindowText : c.fill, palette);
        }
    }
    return palette.color(QPalette::Window);
}

// What an area of the court must show, by the layout: the mean of the colours over it, how many
// colours meet there, and whether a round edge runs within a pixel and a half of it.
struct Expected {
    QColor colour;
    int colours;
    bool nearRoundEdge;
    int contrast; // the largest difference in a channel between the colours that meet near it
};

int contrastOf(const QSet<QRgb>& colours) {
    int contrast = 0;
    using Channel = int (*)(QRgb);
    for (const Channel channel : std::array<Channel, 3>{qRed, qGreen, qBlue}) {
        const auto [least, most] = std::ranges::minmax(colours | std::views::transform(channel));
        contrast = std::max(contrast, most - least);
    }
    return contrast;
}

// The layout's colours over an area, sampled on a grid of 16 by 16 points.
struct Samples {
    double red = 0;
    double green = 0;
    double blue = 0;
    QSet<QRgb> colours;
    bool nearRoundEdge = false;
};

Samples sampled(const QRectF& area, const Playfield& field, const QPalette& palette) {
    constexpr int kSteps = 16;
    Samples s;
    for (int i = 0; i < kSteps; ++i) {
        for (int j = 0; j < kSteps; ++j) {
            const QPointF at = area.topLeft() + QPointF(area.width() * (i + 0.5) / kSteps,
                                                        area.height() * (j + 0.5) / kSteps);
            const QColor c = colourAt(at, field, palette, &s.nearRoundEdge);
            s.red += c.redF() / (kSteps * kSteps);
            s.green += c.greenF() / (kSteps * kSteps);
            s.blue += c.blueF() / (kSteps * kSteps);
            s.colours.insert(c.rgb());
        }
    }
    return s;
}

// The blends Qt makes reach a pixel beyond the area: the contrast is that of the colours there.
Expected expectedOver(const QRectF& area, const Playfield& field, const QPalette& palette) {
    const Samples s = sampled(area, field, palette);
    const Samples around = sampled(area.adjusted(-1, -1, 1, 1), field, palette);
    return {QColor::fromRgbF(float(s.red), float(s.green), float(s.blue)), int(s.colours.size()),
            s.nearRoundEdge, contrastOf(around.colours)};
}

// Whether the screen shows what the layout puts there: exactly where one colour covers a pixel
// whole; about the mean where an edge crosses it. At a device-pixel ratio of 2 and more, where
// the outline is two device pixels wide, Qt's blends keep within a few levels of the mean. Below
// that they stray by up to a third of the way between the colours that meet: a line one device
// pixel wide goes to Qt's thin-line stroker, which spreads it over the pixels beside it. Still, a
// shape's edge or outline that is not there is off by half the way at least, in the pixel that
// holds the middle of the line. A pixel where a third colour meets two is not checked (nullopt),
// as the shapes' blends over each other differ from the mean as well.
std::optional<bool> shows(const QColor& shown, const Expected& expected, qreal ratio) {
    if (expected.colours == 1 && !expected.nearRoundEdge) {
        return shown.rgb() == expected.colour.rgb();
    }
    if (expected.colours > 2) {
        return std::nullopt;
    }
    const int tolerance = ratio >= 2 ? 24 : std::max(24, expected.contrast * 4 / 10);
    return std::abs(shown.red() - expected.colour.red()) <= tolerance &&
           std::abs(shown.green() - expected.colour.green()) <= tolerance &&
           std::abs(shown.blue() - expected.colour.blue()) <= tolerance;
}

// A light and a dark desktop, each role a shade of its own, so that a colour taken from the
// wrong role shows.
QPalette desktopPalette(bool dark) {
    struct Shade {
        QPalette::ColorRole role;
        QColor light;
        QColor dark;
    };
    const std::array shades{
        Shade{QPalette::Window, QColor(239, 239, 239), QColor(45, 45, 48)},
        Shade{QPalette::WindowText, QColor(30, 30, 30), QColor(240, 240, 235)},
        Shade{QPalette::Base, QColor(255, 255, 255), QColor(30, 30, 32)},
        Shade{QPalette::Text, QColor(0, 0, 0), QColor(255, 255, 255)},
        Shade{QPalette::Button, QColor(230, 230, 230), QColor(55, 55, 58)},
        Shade{QPalette::ButtonText, QColor(10, 10, 10), QColor(230, 230, 225)},
        Shade{QPalette::BrightText, QColor(255, 255, 250), QColor(5, 0, 0)},
        Shade{QPalette::Light, QColor(250, 250, 250), QColor(80, 80, 84)},
        Shade{QPalette::Dark, QColor(160, 160, 160), QColor(20, 20, 22)},
        Shade{QPalette::Shadow, QColor(118, 118, 118), QColor(8, 8, 8)},
    };
    QPalette palette;
    for (const Shade& s : shades) {
        palette.setColor(s.role, dark ? s.dark : s.light);
    }
    return palette;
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

// The logical area of device pixel `d`.
QRectF logicalArea(QPoint d, qreal ratio) {
    return {QPointF(d) / ratio, QSizeF(1, 1) / ratio};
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
    // listed first lies on top, and each shows its own fill and outline, in the colours of a light
    // desktop and of a dark one, where the outlines are light.
    void showsTheLayoutsOrder_data() {
        QTest::addColumn<Playfield>("field");
        QTest::addColumn<bool>("dark");
        const Playfield start = startingCourt();
        const auto with = [&](std::optional<Body> ball, std::optional<Body> paddle) {
            Playfield f = start;
            f.ball = ball.value_or(f.ball);
            f.Paddle = paddle.value_or(f.Paddle);
            return f;
        };
        const Body& ball = start.ball;
        const Body& paddle = start.Paddle;
        const std::array<std::pair<const char*, Playfield>, 10> fields{{
            {"start of play", start},
            {"ball over the top wall", with(at(4200, 30, ball), {})},
            {"ball over the bottom wall", with(at(4200, 6450, ball), {})},
            {"ball over the end wall", with(at(8610, 3000, ball), {})},
            {"ball over the top and end walls", with(at(8610, 30, ball), {})},
            {"ball over the paddle", with(at(150, 3105, ball), {})},
            {"paddle under the top wall", with({}, at(240, -300, paddle))},
            {"ball over the paddle under the top wall",
             with(at(195, 45, ball), at(240, -300, paddle))},
            {"paddle at the court's left edge", with({}, at(0, 1500, paddle))},
            // The ball's edges between pixels, each a blend of outline and fill.
            {"ball between pixels", with(at(4207, 3731, ball), {})},
        }};
        for (const bool dark : {false, true}) {
            for (const auto& [name, field] : fields) {
                QTest::addRow("%s, %s", name, dark ? "dark" : "light") << field << dark;
            }
        }
    }
    void showsTheLayoutsOrder() {
        QFETCH(Playfield, field);
        QFETCH(bool, dark);
        ShownWindow w;
        QVERIFY(w.exposed);
        const QPalette palette = desktopPalette(dark);
        w.window.setPalette(palette);
        field.Width = w.field().Width;
        w.field() = field;
        w.window.update();
        paintPending(w.window);
        const QImage screen = onScreen(w.window);
        const qreal ratio = w.window.devicePixelRatioF();
        const QRect court(0, 0, w.window.width(), w.controls.fraTimeAndScore->geometry().top());
        for (const QPoint p : samplePoints(field)) {
            if (!court.contains(p)) {
                continue;
            }
            const QPoint d = devicePixel(p, ratio);
            const Expected expected = expectedOver(logicalArea(d, ratio), field, palette);
            const QColor shown = screen.pixelColor(d);
            QVERIFY2(
                shows(shown, expected, ratio).value_or(true),
                qPrintable(
                    QStringLiteral("at %1, %2 the screen shows %3, the layout says %4%5")
                        .arg(p.x())
                        .arg(p.y())
                        .arg(shown.name(), expected.colour.name(),
                             expected.colours > 1 ? QStringLiteral(" (a blend)") : QString())));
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
            expected = expectedOver(QRectF(ballMiddle, QSizeF(1, 1)), w.field(), w.window.palette())
                           .colour;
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

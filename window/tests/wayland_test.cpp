// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// The window natively on a Wayland compositor. Wayland reports no borders of the compositor's
// own. Either Qt draws the borders itself and reports them, or none are reported at all
// (QT_WAYLAND_DISABLE_WINDOWDECORATION, and compositors that decorate windows themselves).

#include "frm_zorvat.h"
#include "refresh_interval.h"
#include "shown_window.h"
#include "title_bar_fit.h"

#include <QAbstractEventDispatcher>
#include <QBackingStore>
#include <QGuiApplication>
#include <QHash>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <vector>

using namespace zorvat;
using namespace zorvat::window;

namespace {

// Counts the window's update requests, which Qt's Wayland platform delivers when the compositor
// wants the next frame, and notes for each paint of the court how many had come before it, and
// whether the ticks or the compositor had paused before it. After a pause of two refresh
// intervals the window paints the next change at once, as it does anywhere; a loaded machine can
// hold a tick up that long, and a compositor that holds its frame back past Qt's limit has the
// window exposed anew.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(FrmZorvat& window) : window_(window), interval_(refreshInterval(window)) {
        window.windowHandle()->installEventFilter(this);
        window.installEventFilter(this);
        frameEndTimer_ = window.findChild<QTimer*>(QStringLiteral("frameEndTimer"));
        ticks_ = window.findChild<QTimer*>(QStringLiteral("Timer1"));
        ticks_->installEventFilter(this);
    }
    struct Paint {
        int requestsBefore;
        bool afterPause;
    };
    int requests = 0;
    std::vector<Paint> paints;
    bool timerRan = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && watched == window_.windowHandle()) {
            ++requests;
        } else if (event->type() == QEvent::Timer && watched == ticks_) {
            const auto now = std::chrono::steady_clock::now();
            lastTickPause_ = now - lastTick_;
            lastTick_ = now;
        } else if (event->type() == QEvent::Paint && watched == &window_) {
            const auto now = std::chrono::steady_clock::now();
            const bool paused =
                lastTickPause_ >= 2 * interval_ || now - lastPaint_ >= 2 * interval_;
            paints.push_back({requests, paused});
            lastPaint_ = now;
        }
        timerRan = timerRan || frameEndTimer_->isActive();
        return false;
    }

private:
    FrmZorvat& window_;
    std::chrono::steady_clock::duration interval_;
    QTimer* frameEndTimer_;
    QTimer* ticks_;
    std::chrono::steady_clock::time_point lastTick_;
    std::chrono::steady_clock::time_point lastPaint_;
    std::chrono::steady_clock::duration lastTickPause_{};
};

// Holds back Qt's hand-over of the compositor's main-queue events to the main thread until the
// window has handled its next update request. Qt hands them over in its display's flushRequests:
// posted by its event thread once it has read them, and called whenever the main thread's event
// loop is about to wait or has woken. The frame comes on a thread of its own, and at times before
// the rest. Here it always does: the release of the buffer the compositor showed, which comes
// with the frame, then reaches Qt's handlers only after the frame's paint, unless the window
// hands it over itself.
class LateHandOver : public QObject {
public:
    LateHandOver() { QCoreApplication::instance()->installEventFilter(this); }
    ~LateHandOver() override {
        QCoreApplication::instance()->removeEventFilter(this);
        if (display_ != nullptr) {
            connectLoop(true);
            handOver();
        }
    }
    LateHandOver(const LateHandOver&) = delete;
    LateHandOver& operator=(const LateHandOver&) = delete;

    // Hand-overs held back: none means Qt hands its events over otherwise, and the test is moot.
    int heldBack = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MetaCall &&
            QByteArrayView(watched->metaObject()->className()) ==
                "QtWaylandClient::QWaylandDisplay") {
            if (display_ == nullptr) {
                display_ = watched;
                connectLoop(false);
            }
            ++heldBack;
            return true;
        }
        // The window paints the frame within its update request; what it sent the compositor
        // goes out with the hand-over after it.
        if (event->type() == QEvent::UpdateRequest && display_ != nullptr) {
            QTimer::singleShot(0, this, [this] { handOver(); });
        }
        return false;
    }

private:
    void connectLoop(bool on) {
        QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
        for (const char* signal : {SIGNAL(aboutToBlock()), SIGNAL(awake())}) {
            if (on) {
                QObject::connect(loop, signal, display_, SLOT(flushRequests()));
            } else {
                QObject::disconnect(loop, signal, display_, SLOT(flushRequests()));
            }
        }
    }
    void handOver() { QMetaObject::invokeMethod(display_, "flushRequests", Qt::DirectConnection); }

    QObject* display_ = nullptr;
};

// Counts the window's paints, and those that went into another buffer than the paint before.
class BufferWatch : public QObject {
public:
    explicit BufferWatch(QWidget& window) : window_(window) { window.installEventFilter(this); }
    int paints = 0;
    int changes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const QPaintDevice* buffer = window_.backingStore()->paintDevice();
            changes += paints > 0 && buffer != last_;
            ++paints;
            last_ = buffer;
        }
        return false;
    }

private:
    QWidget& window_;
    const QPaintDevice* last_ = nullptr;
};

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland")); }

    // The rules see the frame that Qt draws at the window's sides, and not its room for shadows:
    // a stop serves the ball at half the outer width.
    void outerWidth() {
        testing::ShownWindow w;
        QVERIFY(w.exposed);
        const int borders = w.window.frameGeometry().width() - w.window.geometry().width();
        const QtTitleBar* bar = qtTitleBar(w.window);
        if (qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")) {
            QCOMPARE(borders, 0);
            QVERIFY(bar == nullptr);
        } else {
            QVERIFY2(borders > 0, "Qt draws and reports the borders of its own decoration");
            QVERIFY(bar != nullptr);
        }
        // Without a frame the customary 45 twips a side; Qt's bradient bar draws 3 pixels a
        // side, its adwaita bar 1, inside 10 pixels of room for a shadow.
        const QHash<QString, float> widths{{QString(), 8970.0f},
                                           {QStringLiteral("bradient"), 8970.0f},
                                           {QStringLiteral("adwaita"), 8910.0f}};
        const QString name = bar == nullptr ? QString() : QString::fromLatin1(bar->name);
        QVERIFY2(widths.contains(name), qPrintable(name));
        w.click(QStringLiteral("lblStart"));
        w.click(QStringLiteral("lblStart"));
        QCOMPARE(w.label(QStringLiteral("lblStart"))->text(), QStringLiteral("Start"));
        QCOMPARE(w.field().Width, widths.value(name));
        QCOMPARE(w.field().ball.Left, widths.value(name) / 2);
    }

    // Qt's own title bar is one the miss message is sized for: a Qt release that frames its
    // windows otherwise fails here.
    void titleBarIsQtsOwn() {
        testing::ShownWindow w;
        QVERIFY(w.exposed);
        const auto sides = [](const QMargins& m) {
            return QStringLiteral("(%1, %2, %3, %4)")
                .arg(m.left())
                .arg(m.top())
                .arg(m.right())
                .arg(m.bottom());
        };
        if (qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")) {
            QVERIFY(qtTitleBar(w.window) == nullptr);
        } else {
            QStringList known;
            for (const QtTitleBar& bar : qtTitleBars()) {
                known << QStringLiteral("%1 as its %2 title bar does")
                             .arg(sides(bar.frame), QLatin1String(bar.name));
            }
            QVERIFY2(qtTitleBar(w.window) != nullptr,
                     qPrintable(QStringLiteral("Qt frames the window with %1 pixels (left, top, "
                                               "right, bottom), not %2, which the miss message "
                                               "is sized for")
                                    .arg(sides(w.window.windowHandle()->frameMargins()),
                                         known.join(QStringLiteral(" or ")))));
        }
    }

    void plays() {
        testing::ShownWindow w;
        QVERIFY(w.exposed);
        const float left = w.field().ball.Left;
        w.click(QStringLiteral("lblStart"));
        QCOMPARE(w.label(QStringLiteral("lblStart"))->text(), QStringLiteral("Stop"));
        QTRY_VERIFY_WITH_TIMEOUT(w.field().ball.Left != left, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(w.label(QStringLiteral("lblSeconds"))->text(),
                                  QStringLiteral("01"), 5000);
    }

    // The compositor's frames pace the ticks' paints: after the first, each paint comes with an
    // update request of its own, as the compositor asks for the next frame, unless the ticks had
    // paused, and the window's frame end timer never runs. A second of play, before the still
    // paddle misses.
    void ticksArePaintedAtTheCompositorsFrames() {
        testing::ShownWindow w;
        QVERIFY(w.exposed);
        FrameWatch watch(w.window);
        w.click(QStringLiteral("lblStart"));
        QTest::qWait(1000);
        const std::vector<FrameWatch::Paint>& paints = watch.paints;
        QVERIFY2(paints.size() >= 20, qPrintable(QString::number(paints.size())));
        for (std::size_t i = 2; i < paints.size(); ++i) {
            QVERIFY2(paints[i].requestsBefore > paints[i - 1].requestsBefore ||
                         paints[i].afterPause,
                     qPrintable(QStringLiteral("paint %1 of %2 with no update request before it")
                                    .arg(i)
                                    .arg(paints.size())));
        }
        QVERIFY(!watch.timerRan);
    }

    // The compositor sends the release of the buffer it showed with each frame it asks for. The
    // window paints that frame into the released buffer again, however late Qt hands the release
    // to the main thread: Qt copies the whole window into a buffer it changes to. A paint between
    // frames (the click's, one after a pause of a loaded machine) may find its buffer still held.
    void paintsEachFrameIntoTheBufferReleasedWithIt() {
        testing::ShownWindow w;
        QVERIFY(w.exposed);
        const LateHandOver late;
        const BufferWatch buffers(w.window);
        w.click(QStringLiteral("lblStart"));
        QTest::qWait(1000);
        QVERIFY2(buffers.paints >= 20, qPrintable(QString::number(buffers.paints)));
        QVERIFY2(late.heldBack >= buffers.paints / 2,
                 qPrintable(QStringLiteral("Qt's hand-over held back %1 times in %2 paints")
                                .arg(late.heldBack)
                                .arg(buffers.paints)));
        QVERIFY2(buffers.changes <= buffers.paints / 10,
                 qPrintable(QStringLiteral("%1 of %2 paints into another buffer")
                                .arg(buffers.changes)
                                .arg(buffers.paints)));
    }
};

QTEST_MAIN(WaylandTest)
#include "wayland_test.moc"

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// Times the game window's paints from the call to the X server's having drawn them:
//
//   full_paint [--paints N]
//
// Each paint is QWidget::repaint(), which paints into the backing store and hands it to the
// window system at once, and then a round trip to the display (QGuiApplication::sync), so that
// the time includes the image's way to the server. It prints the median and the 90th percentile of
// N paints (200 unless told) of the whole window, as an expose or a change of palette asks for,
// and of a ball-sized rectangle, as play does. Run it with and without QT_XCB_NO_MITSHM=1 to
// compare Qt's shared-memory images with its plain ones.

#include "frm_zorvat.h"
#include "measure.h"
#include "options.h"

#include <QApplication>
#include <QRect>
#include <cstdio>
#include <functional>
#include <vector>

using zorvat::bench::Clock;
using zorvat::bench::millisecondsSince;
using zorvat::bench::percentile;

namespace {

std::vector<double> timePaints(QWidget& window, const QRect& area, int paints) {
    std::vector<double> times;
    times.reserve(std::size_t(paints));
    for (int i = 0; i < paints; ++i) {
        const auto start = Clock::now();
        window.repaint(area);
        QGuiApplication::sync();
        times.push_back(millisecondsSince(start));
        // Whatever the paint made the window system send back is read before the next one.
        QCoreApplication::processEvents();
    }
    return times;
}

void print(const char* what, const QRect& area, const std::vector<double>& times) {
    std::printf("%s %dx%d px: p50 %.3f ms, p90 %.3f ms over %zu paints\n", what, area.width(),
                area.height(), percentile(times, 0.5), percentile(times, 0.9), times.size());
}

} // namespace

int main(int argc, char** argv) {
    int paints = 200;
    zorvat::bench::OptionParser().number("--paints", paints, 1).readOrExit(argc, argv);
    QApplication app(argc, argv);
    zorvat::window::FrmZorvat window;
    window.show();
    // Lets the first paint and the window manager's answers pass before timing.
    zorvat::bench::runFor(500);
    const QRect whole = window.rect();
    const QRect ball(whole.center(), QSize(16, 16));
    // Alternated, so that a neighbour's load that comes and goes touches both alike.
    std::vector<double> wholeTimes;
    std::vector<double> ballTimes;
    for (int round = 0; round < 10; ++round) {
        const auto more = [&](std::vector<double>& into, const QRect& area) {
            const std::vector<double> t = timePaints(window, area, (paints + 9) / 10);
            into.insert(into.end(), t.begin(), t.end());
        };
        more(wholeTimes, whole);
        more(ballTimes, ball);
    }
    print("whole window", whole, wholeTimes);
    print("small rectangle", ball, ballTimes);
    std::printf("platform %s, QT_XCB_NO_MITSHM=%s\n", qPrintable(QGuiApplication::platformName()),
                qgetenv("QT_XCB_NO_MITSHM").isEmpty() ? "(unset)"
                                                      : qgetenv("QT_XCB_NO_MITSHM").constData());
    return 0;
}

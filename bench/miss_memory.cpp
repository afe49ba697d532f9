// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "miss_memory.h"

#include "controls.h"
#include "frm_zorvat.h"
#include "message_boxes.h"
#include "progress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <unistd.h>

// From libX11; its header's macros clash with Qt's names.
extern "C" int XSync(Display* display, int discard);

namespace zorvat::bench {
namespace {

constexpr long long kTargetBytes = 64LL * 1024;

struct Memory {
    long long residentBytes = 0;
    long long heapBytes = 0;
};

Memory memoryNow() {
    long long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    const struct mallinfo2 heap = mallinfo2();
    return {resident * sysconf(_SC_PAGESIZE), static_cast<long long>(heap.uordblks + heap.hblkhd)};
}

// On X, Qt sends its requests through xcb, and Xlib, which shares the connection, keeps a note of
// each one until its own next round trip; it makes one by itself every 65536 requests. So the
// notes grow with all drawing, misses or not, and fall back in a saw-tooth. A round trip now
// leaves what the game itself holds.
void settleXlib() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (Display* display = x11 ? x11->display() : nullptr) {
        XSync(display, 0);
    }
}

void pressReturn(QMessageBox& box) {
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

void print(const char* label, int miss, const Memory& m) {
    std::printf("%s miss %5d: resident %8.1f kB, heap in use %8.1f kB\n", label, miss,
                double(m.residentBytes) / 1024, double(m.heapBytes) / 1024);
}

} // namespace

void withoutMallocThreadCaches(char** argv) {
    static constexpr char kTunable[] = "glibc.malloc.tcache_count=0";
    if (std::getenv("GLIBC_TUNABLES") != nullptr) {
        return;
    }
    setenv("GLIBC_TUNABLES", kTunable, 1);
    execv("/proc/self/exe", argv);
    std::perror("window_bench: execv");
}

int measureMissMemory(int firstMiss, int lastMiss) {
    window::FrmZorvat window;
    window.show();
    // The player dismisses each miss message with Return as soon as it has been drawn: what a
    // shown message costs is spent only once it is on the screen.
    bool okHasIcon = false;
    window::testing::MessageBoxWatch answerer(
        [&okHasIcon](QMessageBox& box) {
            okHasIcon = !box.button(QMessageBox::Ok)->icon().isNull();
            pressReturn(box);
        },
        window::testing::HandOn::OncePainted);
    Playfield& field = window.adapter().game().field;
    GameState& state = window.adapter().game().steps;
    const window::testing::Controls controls(window);
    QWidget* lblStart = controls.lblStart;
    QTimer* timer1 = controls.Timer1;
    // Just inside the open side and moving out: the next tick misses.
    const auto play = [&] {
        field.ball.Left = -488;
        state.xStep = -101;
        state.yStep = 0;
        if (!timer1->isActive()) {
            window::testing::click(lblStart);
        }
    };

    Memory first, last, between;
    int misses = 0;
    Progress progress("misses", lastMiss);
    // Memory is read with play stopped and the window system's events handled, so that nothing
    // of one miss is still on its way.
    const auto measureThen = [&](Memory& into, const char* label,
                                 const std::function<void()>& next) {
        window::testing::click(lblStart);
        QTimer::singleShot(200, &window, [&, label, next] {
            settleXlib();
            into = memoryNow();
            progress.clear();
            print(label, misses, into);
            next();
        });
    };
    // Connected after the window's own slot: runs once the tick, and its message, are over.
    QObject::connect(timer1, &QTimer::timeout, &window, [&] {
        if (window.adapter().isShowingMessage()) {
            return;
        }
        const bool missed = answerer.shown > misses;
        misses = answerer.shown;
        if (missed && misses % 10 == 0) {
            progress.at(misses);
        }
        if (missed && misses == firstMiss) {
            measureThen(first, "at", play);
        } else if (missed && misses == lastMiss) {
            measureThen(last, "at", [] { QCoreApplication::exit(0); });
        } else if (missed && misses % 500 == 0) {
            measureThen(between, "  ", play);
        } else {
            play();
        }
    });
    play();
    QApplication::exec();
    progress.clear();

    std::printf("the style gives the OK button an icon: %s\n", okHasIcon ? "yes" : "no");
    const long long resident = last.residentBytes - first.residentBytes;
    const long long heap = last.heapBytes - first.heapBytes;
    const bool met = resident < kTargetBytes && heap < kTargetBytes;
    std::printf("growth from miss %d to miss %d: resident %+.1f kB, heap in use %+.1f kB "
                "(%.0f bytes a miss); target: both under %lld kB: %s\n",
                firstMiss, lastMiss, double(resident) / 1024, double(heap) / 1024,
                double(heap) / (lastMiss - firstMiss), kTargetBytes / 1024, met ? "met" : "MISSED");
    return met ? 0 : 1;
}

} // namespace zorvat::bench

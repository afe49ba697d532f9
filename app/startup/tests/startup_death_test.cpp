// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// How a start-up ends in its rarer branches, each in a child process: a fatal message once the
// application is built, a crash signal, SIGTERM and SIGKILL while standard error is held.

#include "child_case.h"
#include "startup_messages.h"

#include <QApplication>
#include <QTest>
#include <QtGlobal>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

using zorvat::window::testing::ChildCases;
using zorvat::window::testing::ChildEnd;
using zorvat::window::testing::runInChild;

namespace {

constexpr const char* kHeld = "written before the end of start-up\n";

// As the program begins: the signals' default actions (a sanitizer may have put its own), no
// screen needed, standard error held from here on, and something written into it the way
// libxcb writes, straight to descriptor 2.
void beginAsTheProgram() {
    for (const int s : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTERM, SIGINT, SIGHUP}) {
        std::signal(s, SIG_DFL);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    zorvat::app::beginStartup();
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kHeld, std::strlen(kHeld));
}

// The program's QApplication, built and reported so.
void buildTheApplication() {
    static int argc = 1;
    static char name[] = "zorvat";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    zorvat::app::applicationBuilt();
}

struct EndingSignal {
    int number;
    const char* name;
};

constexpr EndingSignal kEndingSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"},   {SIGILL, "SIGILL"}, {SIGFPE, "SIGFPE"},
    {SIGABRT, "SIGABRT"}, {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

// Ctrl+C and a hang-up come from the terminal, which the kernel names as their sender.
constexpr EndingSignal kTerminalSignals[] = {{SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

// What each child does, by name; the tests below say how it must end.
ChildCases childCases() {
    ChildCases cases{
        {"fatal once built",
         [] {
             beginAsTheProgram();
             buildTheApplication();
             qFatal("a check of the game's own failed");
         }},
        {"no screen once built",
         [] {
             beginAsTheProgram();
             buildTheApplication();
             qFatal("Cannot create window: no screens available");
         }},
        {"abort",
         [] {
             beginAsTheProgram();
             std::abort();
         }},
        {"SIGKILL",
         [] {
             beginAsTheProgram();
             kill(getpid(), SIGKILL);
         }},
        {"SIGTERM after start-up",
         [] {
             beginAsTheProgram();
             buildTheApplication();
             zorvat::app::endStartup();
             kill(getpid(), SIGTERM);
         }},
    };
    // A child that returns from its case exits with status 0: the signal did not end it.
    for (const EndingSignal& s : kEndingSignals) {
        cases[std::string("sent ") + s.name] = [number = s.number] {
            beginAsTheProgram();
            kill(getpid(), number);
        };
    }
    for (const EndingSignal& s : kTerminalSignals) {
        cases[std::string("from the terminal ") + s.name] = [number = s.number] {
            beginAsTheProgram();
            siginfo_t info{};
            info.si_signo = number;
            info.si_code = SI_KERNEL;
            syscall(SYS_rt_sigqueueinfo, getpid(), number, &info);
        };
    }
    return cases;
}

bool has(const ChildEnd& end, const char* text) {
    return end.stderrText.find(text) != std::string::npos;
}

QByteArray describe(const ChildEnd& end) {
    return QByteArray("exit code ") + QByteArray::number(end.exitCode) + ", signal " +
           QByteArray::number(end.signal) + ", standard error:\n" + end.stderrText.c_str();
}

} // namespace

class StartupDeathTest : public QObject {
    Q_OBJECT

private slots:
    void fatalMessageOnceBuiltAbortsAsQtMakesIt() {
        const ChildEnd end = runInChild("fatal once built");
        QVERIFY2(end.signal == SIGABRT && has(end, kHeld) &&
                     has(end, "a check of the game's own failed") && !has(end, "no display"),
                 describe(end));
    }

    // The one fatal message that still means no display once the application is built.
    void noScreenOnceBuiltIsTheNoDisplayLine() {
        const ChildEnd end = runInChild("no screen once built");
        QVERIFY2(end.exitCode == 1 && has(end, "zorvat: no display to open the window on (") &&
                     !has(end, kHeld),
                 describe(end));
    }

    // Whoever sends it, the terminal too, the held text comes out and the process ends by the
    // signal itself. Each row names its child's case.
    void signalPassesOnWhatWasHeldThenEndsByIt_data() {
        QTest::addColumn<int>("number");
        const auto rows = [](const char* sender, const auto& endings) {
            for (const EndingSignal& s : endings) {
                QTest::newRow((std::string(sender) + s.name).c_str()) << s.number;
            }
        };
        rows("sent ", kEndingSignals);
        rows("from the terminal ", kTerminalSignals);
    }
    void signalPassesOnWhatWasHeldThenEndsByIt() {
        QFETCH(int, number);
        const ChildEnd end = runInChild(QTest::currentDataTag());
        QVERIFY2(end.signal == number && has(end, kHeld), describe(end));
    }

    void abortPassesOnWhatWasHeld() {
        const ChildEnd end = runInChild("abort");
        QVERIFY2(end.signal == SIGABRT && has(end, kHeld), describe(end));
    }

    // No process can catch SIGKILL: it ends at once, and what start-up held is never written.
    void sigkillEndsAtOnceWithTheHeldTextUnwritten() {
        const ChildEnd end = runInChild("SIGKILL");
        QVERIFY2(end.signal == SIGKILL && !has(end, kHeld), describe(end));
    }

    // Once start-up has ended, what was held has been passed on and a signal ends the process as
    // it ends any.
    void afterStartupTheHeldTextIsOutAlready() {
        const ChildEnd end = runInChild("SIGTERM after start-up");
        QVERIFY2(end.signal == SIGTERM && has(end, kHeld), describe(end));
    }
};

int main(int argc, char** argv) {
    // Each child runs this program afresh, not a copy of a process that may hold threads.
    zorvat::window::testing::runChildCaseIfAsked(childCases());
    StartupDeathTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "startup_death_test.moc"

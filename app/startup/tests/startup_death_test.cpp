// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// How a start-up ends in its rarer branches, each in a child process: a fatal message once the
// application is built, a crash signal, SIGTERM and SIGKILL while standard error is held.

#include "startup_messages.h"

#include <QApplication>
#include <QtGlobal>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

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

TEST(StartupDeath, fatalMessageOnceBuiltAbortsAsQtMakesIt) {
    EXPECT_EXIT(
        {
            beginAsTheProgram();
            buildTheApplication();
            qFatal("a check of the game's own failed");
        },
        testing::KilledBySignal(SIGABRT),
        AllOf(HasSubstr(kHeld), HasSubstr("a check of the game's own failed"),
              Not(HasSubstr("no display"))));
}

// The one fatal message that still means no display once the application is built.
TEST(StartupDeath, noScreenOnceBuiltIsTheNoDisplayLine) {
    EXPECT_EXIT(
        {
            beginAsTheProgram();
            buildTheApplication();
            qFatal("Cannot create window: no screens available");
        },
        testing::ExitedWithCode(1),
        AllOf(HasSubstr("zorvat: no display to open the window on ("), Not(HasSubstr(kHeld))));
}

struct EndingSignal {
    int number;
    const char* name;
};

class SentDuringStartup : public testing::TestWithParam<EndingSignal> {};

// Whoever sends it, the held text comes out and the process ends by the signal itself.
TEST_P(SentDuringStartup, passesOnWhatWasHeldThenEndsByIt) {
    const int number = GetParam().number;
    EXPECT_EXIT(
        {
            beginAsTheProgram();
            kill(getpid(), number);
            // Reached only when the signal did not end the process.
            std::_Exit(0);
        },
        testing::KilledBySignal(number), HasSubstr(kHeld));
}

INSTANTIATE_TEST_SUITE_P(
    StartupDeath, SentDuringStartup,
    testing::Values(EndingSignal{SIGSEGV, "SIGSEGV"}, EndingSignal{SIGBUS, "SIGBUS"},
                    EndingSignal{SIGILL, "SIGILL"}, EndingSignal{SIGFPE, "SIGFPE"},
                    EndingSignal{SIGABRT, "SIGABRT"}, EndingSignal{SIGTERM, "SIGTERM"},
                    EndingSignal{SIGINT, "SIGINT"}, EndingSignal{SIGHUP, "SIGHUP"}),
    [](const testing::TestParamInfo<EndingSignal>& info) { return std::string(info.param.name); });

// Ctrl+C and a hang-up come from the terminal, which the kernel names as their sender.
class FromTheTerminal : public testing::TestWithParam<EndingSignal> {};

TEST_P(FromTheTerminal, passesOnWhatWasHeldThenEndsByIt) {
    const int number = GetParam().number;
    EXPECT_EXIT(
        {
            beginAsTheProgram();
            siginfo_t info{};
            info.si_signo = number;
            info.si_code = SI_KERNEL;
            syscall(SYS_rt_sigqueueinfo, getpid(), number, &info);
            std::_Exit(0);
        },
        testing::KilledBySignal(number), HasSubstr(kHeld));
}

INSTANTIATE_TEST_SUITE_P(StartupDeath, FromTheTerminal,
                         testing::Values(EndingSignal{SIGINT, "SIGINT"},
                                         EndingSignal{SIGHUP, "SIGHUP"}),
                         [](const testing::TestParamInfo<EndingSignal>& info) {
                             return std::string(info.param.name);
                         });

TEST(StartupDeath, abortPassesOnWhatWasHeld) {
    EXPECT_EXIT(
        {
            beginAsTheProgram();
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), HasSubstr(kHeld));
}

// No process can catch SIGKILL: it ends at once, and what start-up held is never written.
TEST(StartupDeath, sigkillEndsAtOnceWithTheHeldTextUnwritten) {
    EXPECT_EXIT(
        {
            beginAsTheProgram();
            kill(getpid(), SIGKILL);
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGKILL), Not(HasSubstr(kHeld)));
}

// Once start-up has ended, what was held has been passed on and a signal ends the process as
// it ends any.
TEST(StartupDeath, afterStartupTheHeldTextIsOutAlready) {
    EXPECT_EXIT(
        {
            beginAsTheProgram();
            buildTheApplication();
            zorvat::app::endStartup();
            kill(getpid(), SIGTERM);
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGTERM), HasSubstr(kHeld));
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // Each child runs this program afresh, not a copy of a process that may hold threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}

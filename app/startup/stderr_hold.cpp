// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "stderr_hold.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace zorvat::app {
namespace {

// The signal handlers read these, so they are plain ints set before any handler is installed.
volatile int heldFd = -1;   // the memory file descriptor 2 points to while held
volatile int stderrFd = -1; // the real standard error, kept aside

// The crash signals, and those a user or the session sends to end a start-up that hangs; SIGKILL
// cannot be caught.
constexpr std::array kEndingSignals = {SIGSEGV, SIGBUS,  SIGILL, SIGFPE,
                                       SIGABRT, SIGTERM, SIGINT, SIGHUP};
std::array<struct sigaction, kEndingSignals.size()> previousActions{};

// Only async-signal-safe calls from here on: this runs inside the signal handler too.
void writeAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, static_cast<size_t>(size));
        if (written <= 0) {
            return;
        }
        data += written;
        size -= written;
    }
}

void copyHeld(int from, int to) {
    std::array<char, 4096> buffer{};
    off_t offset = 0;
    for (;;) {
        const ssize_t got = pread(from, buffer.data(), buffer.size(), offset);
        if (got <= 0) {
            return;
        }
        writeAll(to, buffer.data(), got);
        offset += got;
    }
}

// Puts the real standard error back; with `passOn`, writes the held bytes to it first.
void endHold(bool passOn) {
    const int held = heldFd;
    const int original = stderrFd;
    if (held < 0) {
        return;
    }
    heldFd = -1;
    if (passOn) {
        copyHeld(held, original);
    }
    dup2(original, STDERR_FILENO);
    close(original);
    close(held);
    stderrFd = -1;
}

void passOnHeld() {
    endHold(true);
}

// A fault the processor raised comes again when its instruction runs again; any other signal,
// sent by kill(), abort() or the terminal, has to be sent again.
bool recursOnReturn(int signal, const siginfo_t* info) {
    const bool fault =
        signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE;
    return fault && info != nullptr && info->si_code > 0;
}

// Writes out what was held, then lets the signal's previous action run as it would have run
// without the hold.
void onEndingSignal(int signal, siginfo_t* info, void* /*context*/) {
    passOnHeld();
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (kEndingSignals[i] == signal) {
            sigaction(signal, &previousActions[i], nullptr);
        }
    }
    if (!recursOnReturn(signal, info)) {
        raise(signal);
    }
}

void watchEndingSignals() {
    struct sigaction action{};
    action.sa_sigaction = onEndingSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        sigaction(kEndingSignals[i], &action, &previousActions[i]);
    }
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(passOnHeld);
#endif
}

void unwatchEndingSignals() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    }
}

// A closed descriptor 2 goes to the next file opened, the display's connection say, and every
// message would be written into that.
void openClosedStderr() {
    if (fcntl(STDERR_FILENO, F_GETFD) >= 0) {
        return;
    }
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0 && null != STDERR_FILENO) {
        dup2(null, STDERR_FILENO);
        close(null);
    }
}

} // namespace

void holdStderr() {
    openClosedStderr();
    // Still closed, the memory file would take its number and be copied into itself.
    if (heldFd >= 0 || fcntl(STDERR_FILENO, F_GETFD) < 0) {
        return;
    }
    const int held = memfd_create("zorvat-startup-stderr", MFD_CLOEXEC);
    if (held < 0) {
        return;
    }
    const int original = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (original < 0) {
        close(held);
        return;
    }
    stderrFd = original;
    heldFd = held;
    watchEndingSignals();
    dup2(held, STDERR_FILENO);
}

void releaseStderr() {
    if (heldFd < 0) {
        return;
    }
    unwatchEndingSignals();
    endHold(true);
}

std::size_t heldStderrSize() {
    struct stat status{};
    if (heldFd < 0 || fstat(heldFd, &status) != 0) {
        return 0;
    }
    return static_cast<std::size_t>(status.st_size);
}

std::string dropStderr() {
    if (heldFd < 0) {
        return {};
    }
    unwatchEndingSignals();
    std::string text(heldStderrSize(), '\0');
    const ssize_t got = pread(heldFd, text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    endHold(false);
    return text;
}

} // namespace zorvat::app

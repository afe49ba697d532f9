// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "startup_messages.h"

#include "no_display_message.h"
#include "runtime_dir.h"
#include "stderr_hold.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zorvat::app {
namespace {

// A message handler is one per process, so its state is too.
struct StartupState {
    std::mutex mutex;
    bool starting = false;
    bool buildingApplication = false;
    QtMessageHandler defaultHandler = nullptr;
    PlatformAttempts attempts;
    std::vector<std::pair<std::size_t, std::size_t>> qtOutput; // Qt's own bytes in the held text
};

StartupState& state() {
    static StartupState instance;
    return instance;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// What the held text holds besides the lines Qt's default handler wrote into it.
std::string otherOutput(const std::string& held,
                        const std::vector<std::pair<std::size_t, std::size_t>>& qtOutput) {
    std::string other;
    std::size_t from = 0;
    for (const auto& [begin, end] : qtOutput) {
        if (begin >= from && begin <= held.size()) {
            other += held.substr(from, begin - from);
            from = std::min(end, held.size());
        }
    }
    return other + held.substr(std::min(from, held.size()));
}

[[noreturn]] void failStartup(StartupState& s, std::string_view fatalMessage) {
    const std::string held = dropStderr();
    const DisplaySettings settings{environment("DISPLAY"), environment("WAYLAND_DISPLAY"),
                                   environment("QT_QPA_PLATFORM")};
    const std::string line =
        noDisplayLine(s.attempts, settings, fatalMessage, otherOutput(held, s.qtOutput)) + "\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
    // Qt is half-built inside its constructor: no destructors, no exit handlers.
    _exit(1);
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray utf8 = message.toUtf8();
    const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (type == QtWarningMsg && isRuntimeDirNotice(text)) {
        return;
    }
    StartupState& s = state();
    std::unique_lock lock(s.mutex);
    if (!s.starting) {
        lock.unlock();
        s.defaultHandler(type, context, message);
        return;
    }
    if (context.category != nullptr) {
        noteStartupMessage(context.category, text, s.attempts);
    }
    // While QApplication is built, only Qt and its platform plugin run, and any fatal message is
    // their failure to open a display. After that, our own code runs too, and a failed check in
    // it must still abort as usual.
    if (type == QtFatalMsg && (s.buildingApplication || isNoScreenFatal(text))) {
        failStartup(s, text);
    }
    const std::size_t before = heldStderrSize();
    s.defaultHandler(type, context, message);
    s.qtOutput.emplace_back(before, heldStderrSize());
}

} // namespace

void beginStartup() {
    forgetMissingRuntimeDir();
    StartupState& s = state();
    {
        const std::lock_guard lock(s.mutex);
        s.starting = true;
        s.buildingApplication = true;
    }
    holdStderr();
    // qInstallMessageHandler returns Qt's default handler when none was installed before.
    s.defaultHandler = qInstallMessageHandler(handleMessage);
}

void applicationBuilt() {
    StartupState& s = state();
    const std::lock_guard lock(s.mutex);
    s.buildingApplication = false;
}

void endStartup() {
    StartupState& s = state();
    const std::lock_guard lock(s.mutex);
    s.starting = false;
    s.qtOutput.clear();
    releaseStderr();
}

} // namespace zorvat::app

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "samples.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <cstdio>
#include <fstream>
#include <thread>

namespace zorvat::bench {
namespace {

std::string cpuModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.starts_with("model name")) {
            // Skips the blanks after the colon. A line with nothing after it gives an empty
            // string; "unknown" is for a file that has no such line or cannot be read.
            const auto value = line.find_first_not_of(" \t", line.find(':') + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    return "unknown";
}

// The commit of the sources the benchmark was built from, "-dirty" when they differ from it.
std::string commit() {
    QProcess git;
    // -C makes git look in the source directory wherever the benchmark was started; --always falls
    // back to the bare hash where no tag describes the commit.
    git.start(QStringLiteral("git"),
              {QStringLiteral("-C"), QStringLiteral(ZORVAT_SOURCE_DIR), QStringLiteral("describe"),
               QStringLiteral("--always"), QStringLiteral("--dirty")});
    // A git that is not installed fails here too, as does one that takes over two seconds. The
    // empty result makes writeAbout() leave the commit line out.
    if (!git.waitForFinished(2000) || git.exitStatus() != QProcess::NormalExit ||
        git.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(git.readAllStandardOutput()).trimmed().toStdString();
}

} // namespace

// Missing parent directories are made as well, and an existing directory counts as success. On
// failure the path is emptied, which turns both write functions into no-ops while the benchmark
// itself goes on.
SampleFiles::SampleFiles(std::string directory) : directory_(std::move(directory)) {
    if (!directory_.empty() && !QDir().mkpath(QString::fromStdString(directory_))) {
        std::fprintf(stderr, "window_bench: cannot make the directory %s\n", directory_.c_str());
        directory_.clear();
    }
}

void SampleFiles::write(const std::string& name, const std::vector<double>& milliseconds) const {
    if (directory_.empty()) {
        return;
    }
    // Replaces what an earlier run left under the same name.
    std::ofstream out(directory_ + "/" + name + ".txt");
    char number[32];
    for (const double value : milliseconds) {
        std::snprintf(number, sizeof number, "%.3f\n", value);
        out << number;
    }
}

void SampleFiles::writeAbout(double frameMilliseconds) const {
    if (directory_.empty()) {
        return;
    }
    std::ofstream out(directory_ + "/about.txt");
    char frame[32];
    // Fixed at three decimals like the series, where the stream's default would keep six
    // significant digits: 16.66667 becomes 16.667.
    std::snprintf(frame, sizeof frame, "%.3f", frameMilliseconds);
    out << "platform: " << QGuiApplication::platformName().toStdString() << "\n"
        << "frame_ms: " << frame << "\n"
        << "cpu: " << cpuModel() << "\n"
        << "cores: " << std::thread::hardware_concurrency() << "\n"
        << "date: " << QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString() << "\n";
    if (const std::string c = commit(); !c.empty()) {
        out << "commit: " << c << "\n";
    }
}

} // namespace zorvat::bench

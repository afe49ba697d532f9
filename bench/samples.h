// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace zorvat::bench {

// The raw series behind the printed figures, one file a series, for plotting (--samples DIR).
// Without a directory nothing is written.
class SampleFiles {
public:
    explicit SampleFiles(std::string directory);

    // One value in milliseconds a line, in the order measured, into DIR/<name>.txt.
    void write(const std::string& name, const std::vector<double>& milliseconds) const;
    // DIR/about.txt: the platform, the frame length used and the machine.
    void writeAbout(double frameMilliseconds) const;

private:
    std::string directory_;
};

} // namespace zorvat::bench

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QCommandLineParser>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace zorvat::bench {

// The options of a benchmark program, read by Qt's parser: "--name N" for whole numbers,
// "--name TEXT" for texts and "--name" alone for switches, each bound to the variable that holds
// its default. Anything else on the command line is an error.
class OptionParser {
public:
    OptionParser& number(const char* name, int& into, int least = 0, int most = INT_MAX);
    OptionParser& text(const char* name, std::string& into);
    OptionParser& flag(const char* name, bool& into);

    // Reads argv[1] on into the bound variables: what is wrong with them, or "" when nothing is.
    std::string read(int argc, const char* const* argv) const;
    // Reads them, or says what is wrong on standard error and ends the program with status 2.
    void readOrExit(int argc, const char* const* argv) const;

private:
    // Stores the value given to the option: what is wrong with it, or "".
    using Store = std::function<std::string(const QString& value)>;

    OptionParser& add(const char* name, bool takesValue, Store store);

    QList<QCommandLineOption> options_;
    std::vector<Store> stores_;
};

} // namespace zorvat::bench

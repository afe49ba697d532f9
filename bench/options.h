// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <climits>
#include <string>
#include <vector>

namespace zorvat::bench {

// The options of a benchmark program: "--name N" for whole numbers, "--name TEXT" for texts and
// "--name" alone for switches, each bound to the variable that holds its default. Anything else
// on the command line is an error.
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
    struct Option {
        std::string name;
        int* number = nullptr;
        int least = 0;
        int most = 0;
        std::string* text = nullptr;
        bool* flag = nullptr;
    };

    const Option* find(const std::string& name) const;

    std::vector<Option> options_;
};

} // namespace zorvat::bench

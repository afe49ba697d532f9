// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvat::bench {
namespace {

// What a program with these options holds after reading a command line.
struct Read {
    int runs = 20;
    int withPointer = 0;
    std::string display = ":0";
    bool missMemory = false;
    std::string error{};

    bool operator==(const Read&) const = default;
};

void PrintTo(const Read& r, std::ostream* out) {
    *out << "runs " << r.runs << ", withPointer " << r.withPointer << ", display \"" << r.display
         << "\", missMemory " << r.missMemory << ", error \"" << r.error << "\"";
}

Read read(std::vector<const char*> args) {
    Read r;
    OptionParser parser;
    parser.number("--runs", r.runs, 1)
        .number("--with-pointer", r.withPointer, 0, 1)
        .text("--display", r.display)
        .flag("--miss-memory", r.missMemory);
    args.insert(args.begin(), "bench");
    r.error = parser.read(int(args.size()), args.data());
    return r;
}

struct Case {
    const char* name;
    std::vector<const char*> args;
    Read expected;
};

TEST(Options, ReadsWhatIsGivenAndSaysWhatIsWrong) {
    const Case cases[] = {
        {"nothing leaves the defaults", {}, {}},
        {"a number", {"--runs", "3"}, {.runs = 3}},
        {"a text", {"--display", ":170"}, {.display = ":170"}},
        {"a switch, anywhere", {"--runs", "2", "--miss-memory"}, {.runs = 2, .missMemory = true}},
        {"the last of a repeated option", {"--runs", "2", "--runs", "5"}, {.runs = 5}},
        {"a text that looks like an option", {"--display", "--runs"}, {.display = "--runs"}},
        {"both ends of a range",
         {"--runs", "1", "--with-pointer", "1"},
         {.runs = 1, .withPointer = 1}},
        {"an unknown option", {"--rounds", "3"}, {.error = "unknown option --rounds"}},
        {"a word where an option belongs", {"3"}, {.error = "unknown option 3"}},
        {"an option a letter short", {"--run", "3"}, {.error = "unknown option --run"}},
        {"a switch given a value",
         {"--miss-memory", "1"},
         {.missMemory = true, .error = "unknown option 1"}},
        {"a number without its value", {"--runs"}, {.error = "--runs needs a value"}},
        {"a text without its value",
         {"--runs", "4", "--display"},
         {.runs = 4, .error = "--display needs a value"}},
        {"not a number",
         {"--runs", "many"},
         {.error = "--runs takes a whole number from 1, not \"many\""}},
        {"a number with more after it",
         {"--runs", "3s"},
         {.error = "--runs takes a whole number from 1, not \"3s\""}},
        {"a fraction",
         {"--runs", "2.5"},
         {.error = "--runs takes a whole number from 1, not \"2.5\""}},
        {"an empty value",
         {"--runs", ""},
         {.error = "--runs takes a whole number from 1, not \"\""}},
        {"below the least",
         {"--runs", "0"},
         {.error = "--runs takes a whole number from 1, not \"0\""}},
        {"a negative number",
         {"--runs", "-3"},
         {.error = "--runs takes a whole number from 1, not \"-3\""}},
        {"above the most",
         {"--with-pointer", "2"},
         {.error = "--with-pointer takes a whole number from 0 to 1, not \"2\""}},
        {"past what an int holds",
         {"--runs", "99999999999"},
         {.error = "--runs takes a whole number from 1, not \"99999999999\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.args), c.expected);
    }
}

TEST(Options, AWrongCommandLineEndsTheProgramWithStatusTwo) {
    int runs = 20;
    OptionParser parser;
    parser.number("--runs", runs, 1);
    const char* args[] = {"/build/bench/startup_bench", "--runs", "x"};
    EXPECT_EXIT(parser.readOrExit(3, args), ::testing::ExitedWithCode(2),
                "^startup_bench: --runs takes a whole number from 1, not \"x\"\n$");
}

} // namespace
} // namespace zorvat::bench

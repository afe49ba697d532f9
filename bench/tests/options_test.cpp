// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "child_case.h"
#include "options.h"

#include <QTest>
#include <string>
#include <vector>

using zorvat::bench::OptionParser;
namespace testing = zorvat::window::testing;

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

QString describe(const Read& r) {
    return QStringLiteral("runs %1, withPointer %2, display \"%3\", missMemory %4, error \"%5\"")
        .arg(r.runs)
        .arg(r.withPointer)
        .arg(QString::fromStdString(r.display))
        .arg(r.missMemory)
        .arg(QString::fromStdString(r.error));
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

const testing::ChildCases kChildCases{
    {"wrong command line",
     [] {
         int runs = 20;
         OptionParser parser;
         parser.number("--runs", runs, 1);
         const char* args[] = {"/build/bench/startup_bench", "--runs", "x"};
         parser.readOrExit(3, args);
     }},
};

} // namespace

Q_DECLARE_METATYPE(std::vector<const char*>)
Q_DECLARE_METATYPE(Read)

class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    void readsWhatIsGivenAndSaysWhatIsWrong_data() {
        QTest::addColumn<std::vector<const char*>>("args");
        QTest::addColumn<Read>("expected");
        const auto row = [](const char* name, const std::vector<const char*>& args,
                            const Read& expected) {
            QTest::newRow(name) << args << expected;
        };
        row("nothing leaves the defaults", {}, {});
        row("a number", {"--runs", "3"}, {.runs = 3});
        row("a number after =", {"--runs=3"}, {.runs = 3});
        row("a text", {"--display", ":170"}, {.display = ":170"});
        row("a switch, anywhere", {"--runs", "2", "--miss-memory"},
            {.runs = 2, .missMemory = true});
        row("the last of a repeated option", {"--runs", "2", "--runs", "5"}, {.runs = 5});
        row("a text that looks like an option", {"--display", "--runs"}, {.display = "--runs"});
        row("both ends of a range", {"--runs", "1", "--with-pointer", "1"},
            {.runs = 1, .withPointer = 1});
        row("an unknown option", {"--rounds", "3"}, {.error = "Unknown option 'rounds'."});
        row("a word where an option belongs", {"3"}, {.error = "Unexpected argument '3'."});
        row("an option a letter short", {"--run", "3"}, {.error = "Unknown option 'run'."});
        row("a switch given a value", {"--miss-memory", "1"},
            {.error = "Unexpected argument '1'."});
        row("a switch given a value after =", {"--miss-memory=1"},
            {.error = "Unexpected value after '--miss-memory'."});
        row("a number without its value", {"--runs"}, {.error = "Missing value after '--runs'."});
        // Nothing is read from a command line that Qt's parser refuses.
        row("a text without its value", {"--runs", "4", "--display"},
            {.error = "Missing value after '--display'."});
        row("not a number", {"--runs", "many"},
            {.error = "--runs takes a whole number from 1, not \"many\""});
        row("a number with more after it", {"--runs", "3s"},
            {.error = "--runs takes a whole number from 1, not \"3s\""});
        row("a number with a sign", {"--runs", "+3"},
            {.error = "--runs takes a whole number from 1, not \"+3\""});
        row("a fraction", {"--runs", "2.5"},
            {.error = "--runs takes a whole number from 1, not \"2.5\""});
        row("an empty value", {"--runs", ""},
            {.error = "--runs takes a whole number from 1, not \"\""});
        row("below the least", {"--runs", "0"},
            {.error = "--runs takes a whole number from 1, not \"0\""});
        row("a negative number", {"--runs", "-3"},
            {.error = "--runs takes a whole number from 1, not \"-3\""});
        row("above the most", {"--with-pointer", "2"},
            {.error = "--with-pointer takes a whole number from 0 to 1, not \"2\""});
        row("past what an int holds", {"--runs", "99999999999"},
            {.error = "--runs takes a whole number from 1, not \"99999999999\""});
    }
    void readsWhatIsGivenAndSaysWhatIsWrong() {
        QFETCH(std::vector<const char*>, args);
        QFETCH(Read, expected);
        const Read got = read(args);
        QVERIFY2(got == expected, qPrintable(describe(got)));
    }

    void aWrongCommandLineEndsTheProgramWithStatusTwo() {
        const testing::ChildEnd end = testing::runInChild("wrong command line");
        QCOMPARE(end.signal, 0);
        QCOMPARE(end.exitCode, 2);
        QCOMPARE(end.stderrText,
                 std::string("startup_bench: --runs takes a whole number from 1, not \"x\"\n"));
    }
};

int main(int argc, char** argv) {
    testing::runChildCaseIfAsked(kChildCases);
    OptionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "options_test.moc"

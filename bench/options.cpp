// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace zorvat::bench {
namespace {

// Digits with an optional minus and nothing else: no sign, space or base prefix.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string range(int least, int most) {
    return most == INT_MAX ? "from " + std::to_string(least)
                           : "from " + std::to_string(least) + " to " + std::to_string(most);
}

// Qt's parser names the option without the dashes that the command line writes.
QString bareName(const std::string& name) {
    return QString::fromStdString(name.starts_with("--") ? name.substr(2) : name);
}

} // namespace

OptionParser& OptionParser::add(const char* name, bool takesValue, Store store) {
    options_.append(takesValue ? QCommandLineOption(bareName(name), {}, QStringLiteral("value"))
                               : QCommandLineOption(bareName(name)));
    stores_.push_back(std::move(store));
    return *this;
}

OptionParser& OptionParser::number(const char* name, int& into, int least, int most) {
    return add(name, true, [name = std::string(name), &into, least, most](const QString& value) {
        const std::string given = value.toStdString();
        const std::optional<int> number = wholeNumber(given);
        if (!number || *number < least || *number > most) {
            return name + " takes a whole number " + range(least, most) + ", not \"" + given + "\"";
        }
        into = *number;
        return std::string();
    });
}

OptionParser& OptionParser::text(const char* name, std::string& into) {
    return add(name, true, [&into](const QString& value) {
        into = value.toStdString();
        return std::string();
    });
}

OptionParser& OptionParser::flag(const char* name, bool& into) {
    return add(name, false, [&into](const QString&) {
        into = true;
        return std::string();
    });
}

std::string OptionParser::read(int argc, const char* const* argv) const {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    QCommandLineParser parser;
    parser.addOptions(options_);
    if (!parser.parse(arguments)) {
        return parser.errorText().toStdString();
    }
    if (!parser.positionalArguments().isEmpty()) {
        return "Unexpected argument '" + parser.positionalArguments().first().toStdString() + "'.";
    }
    for (std::size_t i = 0; i < stores_.size(); ++i) {
        const QCommandLineOption& option = options_[qsizetype(i)];
        if (!parser.isSet(option)) {
            continue;
        }
        if (std::string error = stores_[i](parser.value(option)); !error.empty()) {
            return error;
        }
    }
    return "";
}

void OptionParser::readOrExit(int argc, const char* const* argv) const {
    const std::string error = read(argc, argv);
    if (!error.empty()) {
        const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
        const char* program = slash ? slash + 1 : argc > 0 ? argv[0] : "bench";
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        std::exit(2);
    }
}

} // namespace zorvat::bench

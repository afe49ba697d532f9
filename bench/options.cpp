// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace zorvat::bench {
namespace {

std::optional<int> wholeNumber(std::string_view text) {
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

} // namespace

OptionParser& OptionParser::number(const char* name, int& into, int least, int most) {
    options_.push_back({.name = name, .number = &into, .least = least, .most = most});
    return *this;
}

OptionParser& OptionParser::text(const char* name, std::string& into) {
    options_.push_back({.name = name, .text = &into});
    return *this;
}

OptionParser& OptionParser::flag(const char* name, bool& into) {
    options_.push_back({.name = name, .flag = &into});
    return *this;
}

const OptionParser::Option* OptionParser::find(const std::string& name) const {
    for (const Option& o : options_) {
        if (o.name == name) {
            return &o;
        }
    }
    return nullptr;
}

std::string OptionParser::read(int argc, const char* const* argv) const {
    for (int i = 1; i < argc; ++i) {
        const Option* o = find(argv[i]);
        if (o == nullptr) {
            return "unknown option " + std::string(argv[i]);
        }
        if (o->flag != nullptr) {
            *o->flag = true;
            continue;
        }
        if (++i == argc) {
            return o->name + " needs a value";
        }
        if (o->text != nullptr) {
            *o->text = argv[i];
            continue;
        }
        const std::optional<int> value = wholeNumber(argv[i]);
        if (!value || *value < o->least || *value > o->most) {
            return o->name + " takes a whole number " + range(o->least, o->most) + ", not \"" +
                   argv[i] + "\"";
        }
        *o->number = *value;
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

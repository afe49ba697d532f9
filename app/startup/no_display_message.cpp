// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "no_display_message.h"

#include <algorithm>

namespace zorvat::app {
namespace {

constexpr std::string_view kNotFound = "Could not find the Qt platform plugin \"";
constexpr std::string_view kNotLoaded = "Could not load the Qt platform plugin \"";
constexpr std::string_view kNoXConnection = "could not connect to display ";
constexpr std::string_view kNoPlatform = "no Qt platform plugin could be initialized";
constexpr std::string_view kNoScreen = "Cannot create window: no screens available";
constexpr std::string_view kRuntimeDirNotice = "QStandardPaths: XDG_RUNTIME_DIR not set";
constexpr std::string_view kRemedy = "run it in a desktop session, set DISPLAY to a running X "
                                     "server, start it as \"xvfb-run zorvat\", or set "
                                     "QT_QPA_PLATFORM=offscreen to run it without a screen";
constexpr std::size_t kMostReasons = 3;
constexpr std::size_t kLongestReason = 200;

// The quoted name that follows `prefix` at the start of `message`, if the message starts so.
bool quotedName(std::string_view message, std::string_view prefix, std::string& name) {
    if (!message.starts_with(prefix)) {
        return false;
    }
    const std::string_view rest = message.substr(prefix.size());
    const auto end = rest.find('"');
    if (end == std::string_view::npos) {
        return false;
    }
    name = rest.substr(0, end);
    return true;
}

void addOnce(std::vector<std::string>& list, std::string item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(std::move(item));
    }
}

// Control characters in a name are shown as escapes, so that the line stays one line.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            constexpr std::string_view kHex = "0123456789abcdef";
            const auto byte = static_cast<unsigned char>(c);
            out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The display Qt tried may come from -display rather than DISPLAY: Qt's own word comes first.
std::string xCause(const PlatformAttempts& attempts, const DisplaySettings& settings) {
    const std::string& display = attempts.xDisplay ? *attempts.xDisplay : settings.display;
    return display.empty() ? "DISPLAY is not set"
                           : "cannot connect to the X display " + quoted(display);
}

// libwayland looks for "wayland-0" when WAYLAND_DISPLAY is not set.
std::string waylandCause(const DisplaySettings& settings) {
    return "no Wayland compositor answers at " +
           quoted(settings.waylandDisplay.empty() ? "wayland-0" : settings.waylandDisplay);
}

// A byte as Qt reads a platform's name: as a Latin-1 letter, in lower case, written in UTF-8.
std::string asQtReadsIt(unsigned char byte) {
    const bool capital =
        (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7);
    const auto letter = static_cast<unsigned char>(capital ? byte + 0x20 : byte);
    if (letter < 0x80) {
        return std::string(1, static_cast<char>(letter));
    }
    return {static_cast<char>(0xC0 | (letter >> 6)), static_cast<char>(0x80 | (letter & 0x3F))};
}

// Qt names a platform in its messages as it read the name: in lower case, and each byte a Latin-1
// letter, so that a name typed in UTF-8 comes back changed ("ünknown" as "ã¼nknown"). Where
// QT_QPA_PLATFORM holds the name Qt read, the name is shown as it was typed there.
std::string asTyped(const std::string& name, const DisplaySettings& settings) {
    std::string_view names = settings.platform;
    while (!names.empty()) {
        const std::string_view entry = names.substr(0, names.find(';'));
        names.remove_prefix(std::min(names.size(), entry.size() + 1));
        const std::string_view typed = entry.substr(0, entry.find(':'));
        std::string read;
        for (const char c : typed) {
            read += asQtReadsIt(static_cast<unsigned char>(c));
        }
        if (read == name) {
            return std::string(typed);
        }
    }
    return name;
}

std::string failedCause(const std::string& name, const PlatformAttempts& attempts,
                        const DisplaySettings& settings) {
    if (name == "xcb") {
        return xCause(attempts, settings);
    }
    if (name.starts_with("wayland")) {
        return waylandCause(settings);
    }
    return "the Qt platform plugin " + quoted(asTyped(name, settings)) + " could not start";
}

// Cut to at most `size` bytes, between two characters.
std::string cutBetweenCharacters(std::string text, std::size_t size) {
    if (text.size() > size) {
        while (size > 0 && isContinuationByte(text[size])) {
            --size;
        }
        text.resize(size);
    }
    return text;
}

std::string firstLine(std::string_view text) {
    std::string line(text.substr(0, text.find('\n')));
    std::replace_if(
        line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    return cutBetweenCharacters(line, kLongestReason);
}

std::vector<std::string> platformCauses(const PlatformAttempts& attempts,
                                        const DisplaySettings& settings,
                                        std::string_view fatalMessage) {
    std::vector<std::string> causes;
    for (const std::string& name : attempts.failed) {
        addOnce(causes, failedCause(name, attempts, settings));
    }
    for (const std::string& name : attempts.missing) {
        addOnce(causes, "no Qt platform plugin is called " + quoted(asTyped(name, settings)));
    }
    if (!isNoPlatformFatal(fatalMessage)) {
        addOnce(causes, firstLine(fatalMessage)); // a plugin's own fatal error
    } else if (causes.empty()) {
        addOnce(causes, settings.platform.empty()
                            ? std::string("Qt could start none of its platform plugins")
                            : "QT_QPA_PLATFORM=" + quoted(settings.platform) +
                                  " names no platform Qt could start");
    }
    return causes;
}

std::vector<std::string> otherReasons(std::string_view output) {
    std::vector<std::string> reasons;
    while (!output.empty() && reasons.size() < kMostReasons) {
        const std::string line = firstLine(output);
        if (!line.empty()) {
            addOnce(reasons, line);
        }
        const auto end = output.find('\n');
        output = end == std::string_view::npos ? std::string_view() : output.substr(end + 1);
    }
    return reasons;
}

} // namespace

void noteStartupMessage(std::string_view category, std::string_view message,
                        PlatformAttempts& attempts) {
    if (category == "qt.qpa.xcb") {
        if (message.starts_with(kNoXConnection)) {
            attempts.xDisplay = std::string(message.substr(kNoXConnection.size()));
        }
        return;
    }
    std::string name;
    if (category != "qt.qpa.plugin") {
        return;
    }
    if (quotedName(message, kNotFound, name)) {
        addOnce(attempts.missing, name);
    } else if (quotedName(message, kNotLoaded, name)) {
        addOnce(attempts.failed, name);
    }
}

bool isNoPlatformFatal(std::string_view fatalMessage) {
    return fatalMessage.find(kNoPlatform) != std::string_view::npos;
}

bool isNoScreenFatal(std::string_view fatalMessage) {
    return fatalMessage.starts_with(kNoScreen);
}

bool isRuntimeDirNotice(std::string_view message) {
    return message.starts_with(kRuntimeDirNotice);
}

std::string noDisplayLine(const PlatformAttempts& attempts, const DisplaySettings& settings,
                          std::string_view fatalMessage, std::string_view otherOutput) {
    std::string causes;
    for (const std::vector<std::string>& part :
         {platformCauses(attempts, settings, fatalMessage), otherReasons(otherOutput)}) {
        for (const std::string& cause : part) {
            causes += (causes.empty() ? "" : "; ") + cause;
        }
    }
    return "zorvat: no display to open the window on (" + causes + "); " + std::string(kRemedy);
}

} // namespace zorvat::app

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "no_display_message.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace zorvat::app {
namespace {

// Qt 6's texts, as its platform loading writes them.
std::string notLoaded(const std::string& name) {
    return "Could not load the Qt platform plugin \"" + name +
           "\" in \"\" even though it was found.";
}
std::string notFound(const std::string& name) {
    return "Could not find the Qt platform plugin \"" + name + "\" in \"\"";
}
const std::string kNoPlatform =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
    "wayland-egl, minimal, linuxfb, offscreen, xcb, eglfs, vnc, vkkhrdisplay, minimalegl, "
    "wayland.\n";
const std::string kRemedy = "run it in a desktop session, set DISPLAY to a running X server, "
                            "start it as \"xvfb-run zorvat\", or set QT_QPA_PLATFORM=offscreen "
                            "to run it without a screen";

// A message of Qt's, with its category.
struct QtMessage {
    std::string category;
    std::string text;
};
QtMessage notLoadedMessage(const std::string& name) {
    return {"qt.qpa.plugin", notLoaded(name)};
}

struct Case {
    const char* name;
    std::vector<QtMessage> messages;
    DisplaySettings settings;
    std::string fatal;
    std::string otherOutput;
    std::string cause; // what stands between the parentheses
};

class NoDisplayLine : public testing::TestWithParam<Case> {};

TEST_P(NoDisplayLine, namesEveryCauseInOneLineWithTheRemedy) {
    const Case& c = GetParam();
    PlatformAttempts attempts;
    for (const QtMessage& message : c.messages) {
        noteStartupMessage(message.category, message.text, attempts);
    }
    EXPECT_EQ(noDisplayLine(attempts, c.settings, c.fatal, c.otherOutput),
              "zorvat: no display to open the window on (" + c.cause + "); " + kRemedy);
}

INSTANTIATE_TEST_SUITE_P(
    QtStartupFailures, NoDisplayLine,
    testing::Values(
        Case{"xcbWithoutDisplay",
             {notLoadedMessage("xcb")},
             {},
             kNoPlatform,
             "",
             "DISPLAY is not set"},
        Case{"xcbServerGone",
             {notLoadedMessage("xcb")},
             {":999", "", "XCB"},
             kNoPlatform,
             "",
             "cannot connect to the X display \":999\""},
        Case{"xDisplayQtNamed",
             {{"qt.qpa.xcb", "could not connect to display :7"}, notLoadedMessage("xcb")},
             {":999", "", ""},
             kNoPlatform,
             "",
             "cannot connect to the X display \":7\""},
        Case{"waylandThenXcb",
             {notLoadedMessage("wayland"), notLoadedMessage("xcb")},
             {"", "", "wayland;xcb"},
             kNoPlatform,
             "",
             "no Wayland compositor answers at \"wayland-0\"; DISPLAY is not set"},
        Case{"namedCompositorGone",
             {notLoadedMessage("wayland-egl"), notLoadedMessage("xcb"), notLoadedMessage("xcb")},
             {":5", "wayland-9", "wayland-egl;xcb;xcb"},
             kNoPlatform,
             "",
             "no Wayland compositor answers at \"wayland-9\"; "
             "cannot connect to the X display \":5\""},
        Case{"misspeltName",
             {{"qt.qpa.plugin", notFound("xbc")}},
             {"", "", "xbc"},
             kNoPlatform,
             "",
             "no Qt platform plugin is called \"xbc\""},
        Case{"otherPluginFails",
             {notLoadedMessage("vnc")},
             {"", "", "vnc"},
             kNoPlatform,
             "",
             "the Qt platform plugin \"vnc\" could not start"},
        Case{"nothingTried",
             {},
             {"", "", ";;"},
             kNoPlatform,
             "",
             "QT_QPA_PLATFORM=\";;\" names no platform Qt could start"},
        Case{"nothingTriedByDefault",
             {},
             {},
             kNoPlatform,
             "",
             "Qt could start none of its platform plugins"},
        Case{"pluginsOwnFatal",
             {},
             {"", "", "eglfs"},
             "Could not find DRM device!",
             "",
             "Could not find DRM device!"},
        Case{"windowWithoutScreen",
             {{"qt.qpa.plugin", "Attempting to load Qt platform plugin"},
              {"qt.qpa.plugin", "Successfully loaded Qt platform plugin"}},
             {"", "", "linuxfb"},
             "Cannot create window: no screens available",
             "",
             "Cannot create window: no screens available"},
        Case{"refusedAuthorisation",
             {notLoadedMessage("xcb")},
             {":3", "", ""},
             kNoPlatform,
             "Authorization required, but no authorization protocol specified\n",
             "cannot connect to the X display \":3\"; "
             "Authorization required, but no authorization protocol specified"},
        // Qt reads a platform's name as Latin-1 in lower case: "ünknown" typed in UTF-8 comes
        // back as the letters of its bytes, which is not what the player typed.
        Case{"pluginNameTypedInUtf8",
             {{"qt.qpa.plugin", notFound("ã¼nknown")}},
             {"", "", "xcb;ünknown:arg"},
             kNoPlatform,
             "",
             "no Qt platform plugin is called \"ünknown\""},
        Case{"nonAsciiPluginName",
             {{"qt.qpa.plugin", notLoaded("écran")}},
             {"", "", "écran"},
             kNoPlatform,
             "",
             "the Qt platform plugin \"écran\" could not start"},
        Case{"nonAsciiDisplay",
             {{"qt.qpa.xcb", "could not connect to display :é"}, notLoadedMessage("xcb")},
             {":é", "", ""},
             kNoPlatform,
             "",
             "cannot connect to the X display \":é\""},
        Case{"nonAsciiFatal",
             {},
             {"", "", "eglfs"},
             "Impossible d’ouvrir l’écran 🖥",
             "",
             "Impossible d’ouvrir l’écran 🖥"},
        Case{"nonAsciiOtherOutput",
             {notLoadedMessage("xcb")},
             {":3", "", ""},
             kNoPlatform,
             "Échec de l’autorisation\n",
             "cannot connect to the X display \":3\"; Échec de l’autorisation"},
        // A name holding a line break or a tab is shown with its escapes, still on one line.
        Case{"controlCharactersInNames",
             {{"qt.qpa.plugin", notFound("x\tb")},
              {"qt.qpa.xcb", "could not connect to display :1\nfoo"},
              notLoadedMessage("xcb")},
             {":1\nfoo", "", "x\tb;xcb"},
             kNoPlatform,
             "",
             "cannot connect to the X display \":1\\nfoo\"; "
             "no Qt platform plugin is called \"x\\tb\""},
        Case{"otherOutputMadeOneLine",
             {notLoadedMessage("xcb")},
             {":3", "", ""},
             kNoPlatform,
             "  first\treason \r\n\nsecond\nfirst\treason \nthird\nfourth\n",
             "cannot connect to the X display \":3\"; first reason; second; third"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(NoDisplayLine, cutsAnOverlongReason) {
    const std::string line =
        noDisplayLine({}, {}, kNoPlatform, std::string(5000, 'x') + "\nnext\n");
    EXPECT_NE(line.find(std::string(200, 'x') + "; next)"), std::string::npos) << line;
    EXPECT_EQ(line.find(std::string(201, 'x')), std::string::npos);
}

// The length of the UTF-8 sequence a byte starts; 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 110xxxxx, 1110xxxx, 11110xxx
    struct Lead {
        unsigned mask;
        unsigned bits;
        std::size_t length;
    };
    for (const Lead l : {Lead{0xE0, 0xC0, 2}, Lead{0xF0, 0xE0, 3}, Lead{0xF8, 0xF0, 4}}) {
        if ((lead & l.mask) == l.bits) {
            return l.length;
        }
    }
    return 0;
}

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

struct LongReason {
    const char* name;
    std::string reason;
};

class OverlongReason : public testing::TestWithParam<LongReason> {};

// A plugin's own fatal error, cut to at most 200 bytes, but never inside a character: what is left
// is the reason's start, in whole characters, one short of 200 bytes at most by the cut character's
// length.
TEST_P(OverlongReason, isCutBetweenCharacters) {
    const std::string& reason = GetParam().reason;
    const std::string line = noDisplayLine({}, {}, reason, "next\n");
    const std::string prefix = "zorvat: no display to open the window on (";
    const std::size_t end = line.find("; next)");
    ASSERT_TRUE(line.starts_with(prefix) && end != std::string::npos) << line;
    const std::string cut = line.substr(prefix.size(), end - prefix.size());
    EXPECT_TRUE(isUtf8(line)) << line;
    EXPECT_TRUE(reason.starts_with(cut));
    EXPECT_LE(cut.size(), 200U);
    EXPECT_GT(cut.size(), 196U);
}

INSTANTIATE_TEST_SUITE_P(
    NoDisplayLine, OverlongReason,
    testing::Values(LongReason{"twoByteCharacters", std::string(199, 'x') + "éé"},
                    LongReason{"twoByteCharactersOnly",
                               [] {
                                   std::string r;
                                   for (int i = 0; i < 150; ++i) {
                                       r += "é";
                                   }
                                   return "x" + r;
                               }()},
                    LongReason{"threeByteCharacter", std::string(198, 'x') + "€€"},
                    LongReason{"fourByteCharacter", std::string(197, 'x') + "🖥 after"}),
    [](const testing::TestParamInfo<LongReason>& info) { return std::string(info.param.name); });

TEST(StartupMessages, onlyQtsLoadingFailuresCount) {
    PlatformAttempts attempts;
    for (const std::string& message :
         {std::string("Attempting to load Qt platform plugin \"xcb\" with arguments ()"),
          std::string("Successfully loaded Qt platform plugin \"xcb\""),
          std::string("Could not load the Qt platform plugin \"unterminated"),
          std::string(" Could not find the Qt platform plugin \"indented\"")}) {
        noteStartupMessage("qt.qpa.plugin", message, attempts);
    }
    noteStartupMessage("default", notFound("elsewhere"), attempts);
    noteStartupMessage("qt.qpa.xcb", "QXcbConnection: XCB error: 3 (BadWindow)", attempts);
    EXPECT_TRUE(attempts.missing.empty());
    EXPECT_TRUE(attempts.failed.empty());
    EXPECT_FALSE(attempts.xDisplay);
    noteStartupMessage("qt.qpa.plugin", notFound("a b"), attempts);
    noteStartupMessage("qt.qpa.plugin", notLoaded("wayland"), attempts);
    noteStartupMessage("qt.qpa.xcb", "could not connect to display :7", attempts);
    EXPECT_EQ(attempts.missing, std::vector<std::string>{"a b"});
    EXPECT_EQ(attempts.failed, std::vector<std::string>{"wayland"});
    EXPECT_EQ(attempts.xDisplay, ":7");
}

TEST(QtTexts, recognisesTheFatalAndTheNoticeOnly) {
    EXPECT_TRUE(isNoPlatformFatal(kNoPlatform));
    EXPECT_FALSE(isNoPlatformFatal("Could not find DRM device!"));
    EXPECT_TRUE(isNoScreenFatal("Cannot create window: no screens available"));
    EXPECT_FALSE(isNoScreenFatal("ASSERT: \"screen\" in file qwindow.cpp, line 1"));
    EXPECT_FALSE(isNoScreenFatal(kNoPlatform));
    EXPECT_TRUE(isRuntimeDirNotice(
        "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'"));
    EXPECT_FALSE(isRuntimeDirNotice(
        "QStandardPaths: wrong permissions on runtime directory /tmp/x, 0755 instead of 0700"));
    EXPECT_FALSE(isRuntimeDirNotice("QStandardPaths: error creating runtime directory '/x'"));
}

} // namespace
} // namespace zorvat::app

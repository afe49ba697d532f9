// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include "playfield.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The window's fixed layout. Everything the window shows has its row in this table: the controls
// are built from theirs, the court's shapes are painted from theirs. Positions are in twips,
// labels relative to the score box's top-left corner, the box to the client area.
namespace zorvat::window {

enum class ControlKind { GroupBox, Label, Timer, Circle, Rectangle };
enum class Parent { Window, ScoreBox };
enum class Outline { None, Default };

// Colours are 0x00BBGGRR; 0x800000nn names a system colour by index.
using Colour = std::uint32_t;
inline constexpr Colour kBlack = 0x00000000;
inline constexpr Colour kBlue = 0x00FF0000;
inline constexpr Colour kRed = 0x000000FF;
inline constexpr Colour kWindowBackground = 0x80000005;
inline constexpr Colour kWindowText = 0x80000008;

struct ControlSpec {
    std::string_view name;
    ControlKind kind;
    Parent parent = Parent::Window;
    // Where a group box or a label stands. A shape has none here: it stands where the court puts
    // it.
    Body bounds{};
    std::string_view caption{};
    // Said by assistive technology after the label's name, which is its caption.
    std::string_view accessibleDescription{};
    bool bold = false;
    // Labels without colours of their own take the score box's.
    std::optional<Colour> foreColour{};
    std::optional<Colour> backColour{};
    int intervalMs = 0;
    Colour fill = kBlack;
    Outline outline = Outline::None;
    Body Playfield::* body = nullptr; // the shape's body in the court
};

struct FormSpec {
    std::string_view name;
    std::string_view caption;
    std::string_view applicationTitle;
    float clientWidth;
    float clientHeight;
};

inline constexpr FormSpec kForm{
    .name = "frmZorvat",
    .caption = "Zorvat - By: Marrowick",
    .applicationTitle = "Zorvat",
    .clientWidth = kClientWidth,
    .clientHeight = kClientHeight,
};

// In layout order; timers start off. The shapes are painted from the court, the one listed first
// on top.
inline constexpr std::array kControls{
    ControlSpec{.name = "fraTimeAndScore",
                .kind = ControlKind::GroupBox,
                .bounds = {0, 6840, 8775, 975},
                .caption = "Time and Score"},
    ControlSpec{.name = "lblFinish",
                .kind = ControlKind::Label,
                .parent = Parent::ScoreBox,
                .bounds = {6120, 240, 555, 225},
                .caption = "Finish",
                .accessibleDescription = "End the game",
                .foreColour = kWindowText,
                .backColour = kWindowBackground},
    ControlSpec{.name = "lblStart",
                .kind = ControlKind::Label,
                .parent = Parent::ScoreBox,
                .bounds = {5280, 240, 480, 225},
                .caption = "Start",
                .accessibleDescription = "Start or stop play",
                .bold = false,
                .foreColour = kWindowText,
                .backColour = kWindowBackground},
    ControlSpec{.name = "lblSeconds",
                .kind = ControlKind::Label,
                .parent = Parent::ScoreBox,
                .bounds = {1800, 240, 375, 255},
                .caption = "00",
                .accessibleDescription = "Seconds played"},
    ControlSpec{.name = "lblClock",
                .kind = ControlKind::Label,
                .parent = Parent::ScoreBox,
                .bounds = {1320, 240, 390, 195},
                .caption = "Time:",
                .accessibleDescription = "Time"},
    ControlSpec{.name = "tmrClock", .kind = ControlKind::Timer, .intervalMs = 1000},
    ControlSpec{.name = "Timer1", .kind = ControlKind::Timer, .intervalMs = 5},
    ControlSpec{.name = "ball",
                .kind = ControlKind::Circle,
                .fill = kBlack,
                .outline = Outline::Default,
                .body = &Playfield::ball},
    ControlSpec{.name = "endwall",
                .kind = ControlKind::Rectangle,
                .fill = kBlue,
                .body = &Playfield::endwall},
    ControlSpec{.name = "bottomwall",
                .kind = ControlKind::Rectangle,
                .fill = kBlue,
                .body = &Playfield::bottomwall},
    ControlSpec{.name = "topwall",
                .kind = ControlKind::Rectangle,
                .fill = kBlue,
                .body = &Playfield::topwall},
    ControlSpec{.name = "Paddle",
                .kind = ControlKind::Rectangle,
                .fill = kRed,
                .outline = Outline::Default,
                .body = &Playfield::Paddle},
};

constexpr bool isShape(const ControlSpec& c) {
    return c.kind == ControlKind::Circle || c.kind == ControlKind::Rectangle;
}

// The table entry of a control; the name must be one of the table's.
const ControlSpec& control(std::string_view name);

} // namespace zorvat::window

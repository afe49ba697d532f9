// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "caption_font.h"

#include "layout.h"
#include "play_control.h"
#include "qt_text.h"
#include "twips.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <ranges>

namespace zorvat::window {
namespace {

constexpr double kSmallestPointSize = 6;

bool fits(const QFont& font, std::string_view text, const Body& box) {
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(toQString(text)) <= toPixels(box.Width) &&
           metrics.height() <= toPixels(box.Height);
}

bool captionsFit(const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    const auto isLabel = [](const ControlSpec& c) {
        return c.kind == ControlKind::Label;
    };
    for (const ControlSpec& c : kControls | std::views::filter(isLabel)) {
        if (!fits(c.bold ? bold : font, c.caption, c.bounds)) {
            return false;
        }
    }
    // The start label also says "Stop", in bold.
    return fits(bold, kStopCaption, control("lblStart").bounds);
}

} // namespace

QFont captionFont(const QFont& defaultFont) {
    QFont font = defaultFont;
    if (font.pointSizeF() <= 0) {
        font.setPointSizeF(QFontInfo(font).pointSizeF());
    }
    while (!captionsFit(font) && font.pointSizeF() - 0.5 >= kSmallestPointSize) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    return font;
}

} // namespace zorvat::window

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "caption_font.h"

#include "layout.h"
#include "play_control.h"
#include "qt_text.h"
#include "twips.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvat::window {
namespace {

constexpr double kSmallestPointSize = 6;
constexpr double kStep = 0.5;

struct Caption {
    std::string_view text;
    Body box;
    bool bold;
};

// Every caption a label can show, the plain ones first: the bold face is then not loaded at a
// size the plain captions already overflow.
std::vector<Caption> captions() {
    std::vector<Caption> all;
    for (const ControlSpec& c : kControls) {
        if (c.kind == ControlKind::Label) {
            all.push_back({c.caption, c.bounds, c.bold});
        }
    }
    // The start label also says "Stop", in bold.
    all.push_back({kStopCaption, control("lblStart").bounds, true});
    std::stable_partition(all.begin(), all.end(), [](const Caption& c) { return !c.bold; });
    return all;
}

struct Survey {
    bool fits = true;
    // The largest share of its label that a caption measured takes, in width or height.
    double fullest = 0;
};

Survey survey(const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    Survey s;
    for (const Caption& c : captions()) {
        if (c.bold && !s.fits) {
            break;
        }
        const QFontMetricsF metrics(c.bold ? bold : font);
        const double width = metrics.horizontalAdvance(toQString(c.text));
        const double height = metrics.height();
        const double boxWidth = toPixels(c.box.Width);
        const double boxHeight = toPixels(c.box.Height);
        s.fits = s.fits && width <= boxWidth && height <= boxHeight;
        s.fullest = std::max({s.fullest, width / boxWidth, height / boxHeight});
    }
    return s;
}

} // namespace

bool captionsFit(const QFont& font) {
    return survey(font).fits;
}

QFont captionFont(const QFont& defaultFont) {
    QFont font = defaultFont;
    if (font.pointSizeF() <= 0) {
        font.setPointSizeF(QFontInfo(font).pointSizeF());
    }
    const double largest = font.pointSizeF();
    const Survey atLargest = survey(font);
    // Half-point steps down from the default size, to no smaller than 6 points.
    const int lastStep = static_cast<int>(std::floor((largest - kSmallestPointSize) / kStep));
    if (atLargest.fits || lastStep < 1) {
        return font;
    }
    const auto sizeAt = [largest](int step) {
        return largest - kStep * step;
    };
    const auto fitsAt = [&](int step) {
        font.setPointSizeF(sizeAt(step));
        return captionsFit(font);
    };
    // Text grows about in proportion to the point size: the search starts at the step that
    // should just fit, and ends at the first step that fits below one that does not, each step
    // a font of its own to load.
    const double shrink = largest - largest / atLargest.fullest;
    int step = std::clamp(static_cast<int>(std::ceil(shrink / kStep)), 1, lastStep);
    if (fitsAt(step)) {
        while (step > 1 && fitsAt(step - 1)) {
            --step;
        }
    } else {
        while (step < lastStep) {
            ++step;
            if (fitsAt(step)) {
                break;
            }
        }
    }
    font.setPointSizeF(sizeAt(step));
    return font;
}

} // namespace zorvat::window

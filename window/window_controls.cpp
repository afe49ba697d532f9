// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "window_controls.h"

#include "colours.h"
#include "layout.h"
#include "qt_text.h"
#include "twips.h"

namespace zorvat::window {
namespace {

void applyColour(QWidget* widget, Colour colour, QPalette::ColorRole slot) {
    if (const auto role = systemColourRole(colour)) {
        slot == QPalette::Window ? widget->setBackgroundRole(*role)
                                 : widget->setForegroundRole(*role);
    } else {
        QPalette palette = widget->palette();
        palette.setColor(slot, toQColor(colour, palette));
        widget->setPalette(palette);
    }
}

ScoreBox* buildScoreBox(const ControlSpec& c, QWidget* form) {
    auto* box = new ScoreBox(toQString(c.caption), form);
    box->setObjectName(toQString(c.name));
    box->setGeometry(toWidgetGeometry(c.bounds));
    // Opaque, so that a paddle pushed down by the pointer passes behind it.
    box->setAutoFillBackground(true);
    return box;
}

CommandLabel* buildLabel(const ControlSpec& c, QWidget* form, QWidget* scoreBox) {
    auto* label =
        new CommandLabel(toQString(c.caption), c.parent == Parent::ScoreBox ? scoreBox : form);
    label->setObjectName(toQString(c.name));
    label->setGeometry(toWidgetGeometry(c.bounds));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    label->setAccessibleDescription(toQString(c.accessibleDescription));
    QFont font = label->font();
    font.setBold(c.bold);
    label->setFont(font);
    if (c.foreColour) {
        applyColour(label, *c.foreColour, QPalette::WindowText);
    }
    if (c.backColour) {
        applyColour(label, *c.backColour, QPalette::Window);
        label->setAutoFillBackground(true);
    }
    return label;
}

QTimer* buildTimer(const ControlSpec& c, QWidget* form) {
    auto* timer = new QTimer(form);
    timer->setObjectName(toQString(c.name));
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(c.intervalMs);
    return timer;
}

} // namespace

WindowControls buildControls(QWidget* form) {
    WindowControls controls{.form = form};
    controls.fraTimeAndScore = buildScoreBox(control("fraTimeAndScore"), form);
    const auto label = [&](std::string_view name) {
        return buildLabel(control(name), form, controls.fraTimeAndScore);
    };
    controls.lblFinish = label("lblFinish");
    controls.lblStart = label("lblStart");
    controls.lblSeconds = label("lblSeconds");
    controls.lblClock = label("lblClock");
    controls.tmrClock = buildTimer(control("tmrClock"), form);
    controls.Timer1 = buildTimer(control("Timer1"), form);
    return controls;
}

} // namespace zorvat::window

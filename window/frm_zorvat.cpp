// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "frm_zorvat.h"

#include "accessibility.h"
#include "caption_font.h"
#include "clock.h"
#include "command_label.h"
#include "court_painter.h"
#include "input_codes.h"
#include "key_commands.h"
#include "layout.h"
#include "play_control.h"
#include "qt_text.h"
#include "screen_frame.h"
#include "tick.h"
#include "twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zorvat::window {
namespace {

QWidget* prepareForm(QWidget* form) {
    installAccessibility();
    form->setObjectName(toQString(kForm.name));
    form->setWindowTitle(toQString(kForm.caption));
    // Fixed size, minimisable, never maximised: the layout does not follow a resize.
    form->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint);
    form->setFixedSize(QSizeF(toPixels(kForm.clientWidth), toPixels(kForm.clientHeight)).toSize());
    form->setFont(captionFont(form->font()));
    form->setMouseTracking(true);
    form->setFocusPolicy(Qt::StrongFocus);
    return form;
}

} // namespace

float outerWidth(int sideFramesInPixels) {
    // Where the window system reports no frame (no window manager, not framed yet, a frameless
    // window), the window counts the customary 45 twips a side.
    const double frames =
        sideFramesInPixels > 0 ? toTwips(sideFramesInPixels) : 2.0 * kDefaultSideFrame;
    return toSingle(kForm.clientWidth + frames);
}

FrmZorvat::FrmZorvat(QWidget* parent)
    : QWidget(parent), controls_(buildControls(prepareForm(this))),
      adapter_(controls_, referenceLayout(outerWidth(0))) {
    repaintTimer_.setObjectName(QStringLiteral("repaintTimer"));
    repaintTimer_.setSingleShot(true);
    // The frame's end must not come early.
    repaintTimer_.setTimerType(Qt::PreciseTimer);
    connect(&repaintTimer_, &QTimer::timeout, this, [this] { repaintGathered(); });
    connectEvents();
    route(Form_Load);
}

template <class Procedure> void FrmZorvat::route(Procedure&& procedure) noexcept {
    const Playfield before = adapter_.game().field;
    adapter_.run(std::forward<Procedure>(procedure));
    if (const QRegion moved = changedArea(before, adapter_.game().field); !moved.isEmpty()) {
        repaintLater(moved);
    }
}

// The court may change 200 times a second, the screen shows some 60 frames: a change is painted
// at once unless the last paint is less than a frame old; then it is gathered with the others
// until that frame ends.
void FrmZorvat::repaintLater(const QRegion& area) {
    // A change wholly outside the window, a paddle dragged off it, arms no timer.
    const QRegion shown = area & rect();
    if (shown.isEmpty()) {
        return;
    }
    const auto now = repaintClock_();
    switch (repaintPacer_.changed(now, screenFrame(*this))) {
    case RepaintPacer::Repaint::Now:
        update(shown);
        break;
    case RepaintPacer::Repaint::AtFrameEnd:
        pendingRepaint_ += shown;
        repaintTimer_.start(
            std::chrono::ceil<std::chrono::milliseconds>(repaintPacer_.due() - now));
        break;
    case RepaintPacer::Repaint::Gathered:
        pendingRepaint_ += shown;
        break;
    }
}

void FrmZorvat::repaintGathered() {
    repaintPacer_.frameEnded();
    update(pendingRepaint_);
    pendingRepaint_ = {};
}

void FrmZorvat::connectEvents() {
    connect(controls_.Timer1, &QTimer::timeout, this, [this] { onTimer1(); });
    connect(controls_.tmrClock, &QTimer::timeout, this, [this] { route(tmrClock_Timer); });
    connect(controls_.lblStart, &CommandLabel::clicked, this, [this] { route(lblStart_Click); });
    connect(controls_.lblFinish, &CommandLabel::clicked, this, [this] { route(lblFinish_Click); });
}

// Qt goes on firing timers inside the miss message's own event loop. Those expiries are
// dropped: the tick that waits for the player must not be entered again, and once the message
// is gone play goes on with the next expiry, without catching up.
void FrmZorvat::onTimer1() {
    if (adapter_.isShowingMessage()) {
        return;
    }
    route(Timer1_Timer);
}

void FrmZorvat::paintEvent(QPaintEvent* event) {
    repaintPacer_.painted(repaintClock_());
    QPainter painter(this);
    paintCourt(painter, adapter_.game().field, palette(), event->region());
}

void FrmZorvat::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = toTwips(event->position());
    const MouseButtons buttons = buttonState(event->buttons());
    const KeyModifiers shift = shiftState(event->modifiers());
    route([&](GameWindow& w) {
        Form_MouseMove(w, buttons, shift, static_cast<float>(at.x()), static_cast<float>(at.y()));
    });
}

void FrmZorvat::keyPressEvent(QKeyEvent* event) {
    const std::int16_t code = virtualKeyCode(event->key());
    const KeyModifiers shift = shiftState(event->modifiers());
    route([&](GameWindow& w) { Form_KeyDown(w, code, shift); });
    runCommand(keyCommand(*event));
}

void FrmZorvat::runCommand(KeyCommand command) {
    // While the miss message is open, its own keys answer it and play is left as it is.
    if (adapter_.isShowingMessage()) {
        return;
    }
    if (command == KeyCommand::StartStop) {
        route(lblStart_Click);
    } else if (command == KeyCommand::Finish) {
        route(lblFinish_Click);
    }
}

void FrmZorvat::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its press; the releases Qt puts between the repeats do not let it go.
    if (event->isAutoRepeat()) {
        return;
    }
    const std::int16_t code = virtualKeyCode(event->key());
    const KeyModifiers shift = shiftState(event->modifiers());
    route([&](GameWindow& w) { Form_KeyUp(w, code, shift); });
}

void FrmZorvat::closeEvent(QCloseEvent* event) {
    adapter_.endProgram();
    QWidget::closeEvent(event);
}

void FrmZorvat::showEvent(QShowEvent* event) {
    updateOuterWidth();
    QWidget::showEvent(event);
}

void FrmZorvat::moveEvent(QMoveEvent* event) {
    updateOuterWidth();
    QWidget::moveEvent(event);
}

void FrmZorvat::resizeEvent(QResizeEvent* event) {
    updateOuterWidth();
    QWidget::resizeEvent(event);
}

// The window system may frame the window some time after it is shown.
void FrmZorvat::updateOuterWidth() {
    adapter_.game().field.Width = outerWidth(frameGeometry().width() - geometry().width());
}

} // namespace zorvat::window

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "frm_zorvat.h"

#include "accessibility.h"
#include "caption_font.h"
#include "clock.h"
#include "command_label.h"
#include "compositor_hints.h"
#include "court_painter.h"
#include "input_codes.h"
#include "key_commands.h"
#include "layout.h"
#include "play_control.h"
#include "qt_text.h"
#include "screen_frame.h"
#include "tick.h"
#include "twips.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <ranges>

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
    keepFromMaximising(*form);
    form->setFixedSize(QSizeF(toPixels(kForm.clientWidth), toPixels(kForm.clientHeight)).toSize());
    form->setFont(captionFont(form->font()));
    form->setMouseTracking(true);
    form->setFocusPolicy(Qt::StrongFocus);
    return form;
}

// Wayland's compositor tells the window when it wants its next frame (its frame callbacks); Qt
// delivers them as the window's update requests. Elsewhere Qt has nothing to go by and would
// deliver them on a timer of its own.
bool compositorGivesFrames() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace

float outerWidth(int bordersInPixels) {
    // Where the window system reports no borders (no window manager, not decorated yet, a
    // frameless window), the window counts the customary 45 twips a side.
    const double borders = bordersInPixels > 0 ? toTwips(bordersInPixels) : 2.0 * kDefaultBorder;
    return toSingle(kForm.clientWidth + borders);
}

FrmZorvat::FrmZorvat(QWidget* parent)
    : QWidget(parent), controls_(buildControls(prepareForm(this))),
      adapter_(controls_, startingCourt(outerWidth(0))),
      pacedByCompositor_(compositorGivesFrames()), paintAsked_(adapter_.game().field),
      painted_(paintAsked_) {
    repaintTimer_.setObjectName(QStringLiteral("repaintTimer"));
    repaintTimer_.setSingleShot(true);
    // The frame's end must not come early.
    repaintTimer_.setTimerType(Qt::PreciseTimer);
    connect(&repaintTimer_, &QTimer::timeout, this, [this] {
        repaintPacer_.frameEnded(screenFrame(*this));
        askForPaint();
    });
    connectEvents();
    // Before the window is shown: there is nothing to paint yet.
    adapter_.run(Form_Load);
}

template <class Procedure> void FrmZorvat::route(Procedure&& procedure, ChangeBy by) noexcept {
    const Playfield before = adapter_.game().field;
    adapter_.run(std::forward<Procedure>(procedure));
    // Each shape the event moved counts from where the last paint asked for shows it. A change
    // wholly outside the window asks for no paint: a paddle dragged off it, and dragged on after
    // a tick pushed it back into the court in a change not shown yet.
    Playfield from = adapter_.game().field;
    for (const ControlSpec& c : kControls | std::views::filter(isShape)) {
        if (before.*c.body != from.*c.body) {
            from.*c.body = paintAsked_.*c.body;
        }
    }
    if (!shownChange(from).isEmpty()) {
        showChange(by);
    }
}

// The court may change 200 times a second, the screen shows some 60 frames: the timers' changes
// are gathered and painted at the frame clock's next frame end. The player's are painted at once,
// and so is what the timers have gathered meanwhile.
void FrmZorvat::showChange(ChangeBy by) {
    if (by == ChangeBy::Player) {
        repaintPacer_.changedByPlayer();
        repaintTimer_.stop();
        askForPaint();
        return;
    }
    const auto now = repaintClock_();
    switch (repaintPacer_.changed(now, screenFrame(*this))) {
    case RepaintPacer::Repaint::Now:
        askForPaint();
        break;
    case RepaintPacer::Repaint::AtFrameEnd:
        if (pacedByCompositor_) {
            askForFrame();
            break;
        }
        // Timed from the frame end's exact time, so that the whole milliseconds the timer keeps
        // never add up from frame to frame.
        repaintTimer_.start(
            std::chrono::ceil<std::chrono::milliseconds>(repaintPacer_.due() - now));
        break;
    case RepaintPacer::Repaint::Gathered:
        break;
    }
}

// Each shape that moved is redrawn in one rectangle, from where the last paint drew it to where
// it is now. A paint asked for and not yet made takes in the later changes, so the shape moves
// on in the same rectangle rather than a second one. `now` paints before returning, for the
// compositor's frame that asked for it.
void FrmZorvat::askForPaint(bool now) {
    const QRegion change = shownChange(painted_);
    paintAsked_ = adapter_.game().field;
    // The seconds counted meanwhile show with this paint.
    controls_.lblSeconds->setUpdatesEnabled(true);
    if (now) {
        repaint(change);
    } else {
        update(change);
    }
}

// The compositor answers once, however often it was asked: when it wants the window's next
// frame, that is after it showed the last commit.
void FrmZorvat::askForFrame() {
    if (QWindow* shown = windowHandle()) {
        frameAsked_ = true;
        shown->requestUpdate();
    }
}

// The compositor answers a paint of the ticks: what was gathered since is painted at once. Qt's
// own handling of the request would repaint the whole window; requests the game did not make
// keep it.
bool FrmZorvat::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::UpdateRequest || watched != windowHandle() || !frameAsked_) {
        return QWidget::eventFilter(watched, event);
    }
    frameAsked_ = false;
    if (repaintPacer_.frameAsked()) {
        askForPaint(true);
    }
    return true;
}

// What of the court's change since `from` lies inside the window.
QRegion FrmZorvat::shownChange(const Playfield& from) const {
    return changedArea(from, adapter_.game().field) & rect();
}

void FrmZorvat::connectEvents() {
    connect(controls_.Timer1, &QTimer::timeout, this, [this] { onTimer1(); });
    connect(controls_.tmrClock, &QTimer::timeout, this, [this] { onClock(); });
    connect(controls_.lblStart, &CommandLabel::clicked, this,
            [this] { route(lblStart_Click, ChangeBy::Player); });
    connect(controls_.lblFinish, &CommandLabel::clicked, this,
            [this] { route(lblFinish_Click, ChangeBy::Player); });
}

// Qt goes on firing timers inside the miss message's own event loop. Those expiries are
// dropped: the tick that waits for the player must not be entered again, and once the message
// is gone play goes on with the next expiry, without catching up.
void FrmZorvat::onTimer1() {
    if (adapter_.isShowingMessage()) {
        return;
    }
    // An arrow key moves the paddle tick by tick. The first tick after the key is pressed or let
    // go carries the player's change and is painted at once; the later ticks are the timers'.
    const std::int16_t keyStep = adapter_.game().memory.keyStep;
    const ChangeBy by = keyStep == keyStepApplied_ ? ChangeBy::Timers : ChangeBy::Player;
    keyStepApplied_ = keyStep;
    route(Timer1_Timer, by);
}

// The seconds label would repaint itself at once; it waits for the frame end like the court.
void FrmZorvat::onClock() {
    controls_.lblSeconds->setUpdatesEnabled(false);
    adapter_.run(tmrClock_Timer);
    showChange(ChangeBy::Timers);
}

void FrmZorvat::paintEvent(QPaintEvent* event) {
    const Playfield& field = adapter_.game().field;
    if (!isGrab()) {
        repaintPacer_.painted();
        // A paint that something else asked for (the miss message, a new palette) may cover
        // shapes that moved since the last paint the window asked for. Where it covers them all,
        // the screen now shows the court as it is.
        if ((shownChange(paintAsked_) - event->region()).isEmpty()) {
            paintAsked_ = field;
        }
        painted_ = paintAsked_;
    }
    QPainter painter(this);
    paintCourt(painter, field, palette(), event->region());
}

// A grab paints the window into a pixmap of its own, not into the backing store: the screen stays
// as it was.
bool FrmZorvat::isGrab() const {
    const QPaintDevice* target = redirected(nullptr);
    return target && target->devType() == QInternal::Pixmap &&
           !(backingStore() && target == backingStore()->paintDevice());
}

void FrmZorvat::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = toTwips(event->position());
    const MouseButtons buttons = buttonState(event->buttons());
    const KeyModifiers shift = shiftState(event->modifiers());
    route(
        [&](GameWindow& w) {
            Form_MouseMove(w, buttons, shift, static_cast<float>(at.x()),
                           static_cast<float>(at.y()));
        },
        ChangeBy::Player);
}

void FrmZorvat::keyPressEvent(QKeyEvent* event) {
    const std::int16_t code = virtualKeyCode(event->key());
    const KeyModifiers shift = shiftState(event->modifiers());
    route([&](GameWindow& w) { Form_KeyDown(w, code, shift); }, ChangeBy::Player);
    runCommand(keyCommand(*event));
}

void FrmZorvat::runCommand(KeyCommand command) {
    // While the miss message is open, its own keys answer it and play is left as it is.
    if (adapter_.isShowingMessage()) {
        return;
    }
    if (command == KeyCommand::StartStop) {
        route(lblStart_Click, ChangeBy::Player);
    } else if (command == KeyCommand::Finish) {
        route(lblFinish_Click, ChangeBy::Player);
    }
}

void FrmZorvat::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its press; the releases Qt puts between the repeats do not let it go.
    if (event->isAutoRepeat()) {
        return;
    }
    const std::int16_t code = virtualKeyCode(event->key());
    const KeyModifiers shift = shiftState(event->modifiers());
    route([&](GameWindow& w) { Form_KeyUp(w, code, shift); }, ChangeBy::Player);
}

void FrmZorvat::closeEvent(QCloseEvent* event) {
    adapter_.endProgram();
    QWidget::closeEvent(event);
}

void FrmZorvat::showEvent(QShowEvent* event) {
    // The window's update requests reach its window, not the widget. Installed again, the
    // filter stays one; where the steady clock paces the paints, no event passes through it.
    if (QWindow* shown = windowHandle(); shown && pacedByCompositor_) {
        shown->installEventFilter(this);
    }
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

// The window system may add the window's borders some time after it is shown.
void FrmZorvat::updateOuterWidth() {
    adapter_.game().field.Width = outerWidth(frameGeometry().width() - geometry().width());
}

} // namespace zorvat::window

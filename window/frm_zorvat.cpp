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
#include "maximise_refusal.h"
#include "play_control.h"
#include "qt_text.h"
#include "tick.h"
#include "title_bar_fit.h"
#include "twips.h"

#include <QBackingStore>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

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

} // namespace

float outerWidth(int bordersInPixels, const QtTitleBar* ownTitleBar) {
    // Qt's own title bar reports the room it leaves for a shadow as frame; a shadow is no frame.
    const int shadows = ownTitleBar == nullptr ? 0 : 2 * ownTitleBar->shadowsWidth;
    // Where the window system reports no borders (no window manager, not decorated yet, a
    // frameless window), the window counts the customary 45 twips a side.
    const double borders =
        bordersInPixels > 0 ? toTwips(bordersInPixels - shadows) : 2.0 * kDefaultBorder;
    return toSingle(kForm.clientWidth + borders);
}

FrmZorvat::FrmZorvat(QWidget* parent)
    : QWidget(parent), controls_(buildControls(prepareForm(this))),
      adapter_(controls_, startingCourt(outerWidth(0, nullptr))),
      repaints_(*this, *controls_.lblSeconds, adapter_.game().field),
      steps_(*controls_.Timer1, this) {
    adapter_.setTimer1Switched([this](bool on) {
        steps_.switched(on);
        wakeForSteps(false);
    });
    steps_.setWoken([this] {
        catchUp();
        wakeForSteps(repaints_.frameWanted());
    });
    // A frame brings the court up to date first; while play goes on, the next frame is wanted
    // at once, and the steps wake only should it not come.
    repaints_.setFrameCame([this] {
        catchUp();
        const bool goesOn = mayStep() && isShown();
        wakeForSteps(goesOn);
        return goesOn;
    });
    connectEvents();
    // Before the window is shown: there is nothing to paint yet.
    adapter_.run(Form_Load);
}

template <class Procedure> void FrmZorvat::route(Procedure&& procedure, ChangeBy by) noexcept {
    const Playfield before = adapter_.game().field;
    adapter_.run(std::forward<Procedure>(procedure));
    repaints_.courtChanged(before, by);
}

void FrmZorvat::connectEvents() {
    connect(controls_.Timer1, &QTimer::timeout, this, [this] { onTimer1(); });
    connect(controls_.tmrClock, &QTimer::timeout, this, [this] { onClock(); });
    connect(controls_.lblStart, &CommandLabel::clicked, this,
            [this] { afterSteps([this] { route(lblStart_Click, ChangeBy::Player); }); });
    connect(controls_.lblFinish, &CommandLabel::clicked, this, [this] { finish(); });
}

// Finish ends the program at once. The steps due are not run first: none of them would be seen,
// and a miss among them would open its message and keep the program waiting for it.
void FrmZorvat::finish() {
    route(lblFinish_Click, ChangeBy::Player);
}

template <class Handler> void FrmZorvat::afterSteps(Handler&& handler) {
    catchUp();
    handler();
    wakeForSteps(repaints_.frameWanted());
}

bool FrmZorvat::mayStep() const {
    return steps_.running() && !adapter_.isShowingMessage() && !adapter_.hasEnded();
}

// The rules see the steps in their order with the player's input and the seconds clock: every
// step whose point has come by the time an event is handled runs before it, one on that very
// instant too.
void FrmZorvat::catchUp() {
    updateOuterWidth();
    if (mayStep()) {
        steps_.runDue();
    }
}

// A frame that is coming (or wanted and not sure to come) runs the steps; else the next step's
// point asks for one. A window that is not shown gets no frames: its steps run at the coarse
// interval, which is enough for the clock and for the miss message.
void FrmZorvat::wakeForSteps(bool frameComing) {
    using Wake = PlaySteps::Wake;
    if (!mayStep()) {
        steps_.wake(Wake::None);
    } else if (frameComing || !isShown()) {
        steps_.wake(Wake::Coarse);
    } else {
        steps_.wake(Wake::AtNextStep);
    }
}

// An expiry inside the miss message's own event loop is dropped: the tick that waits for the
// player must not be entered again. Once the message is gone, the steps due are dropped too, and
// play goes on from then, without catching up.
void FrmZorvat::onTimer1() {
    if (adapter_.isShowingMessage()) {
        return;
    }
    steps_.taking();
    const int messages = adapter_.messagesShown();
    // An arrow key moves the paddle tick by tick. The first tick after the key is pressed or let
    // go carries the player's change and is painted at once; the later ticks are the timers'.
    const std::int16_t keyStep = adapter_.game().memory.keyStep;
    const ChangeBy by = keyStep == keyStepApplied_ ? ChangeBy::Timers : ChangeBy::Player;
    keyStepApplied_ = keyStep;
    route(Timer1_Timer, by);
    if (adapter_.messagesShown() != messages && steps_.running()) {
        steps_.restartFromNow();
        wakeForSteps(repaints_.frameWanted());
    }
}

void FrmZorvat::onClock() {
    afterSteps([this] {
        // The seconds go on counting on the screen behind the miss message, whose frame (if it
        // opened in one) is painted only once the message is closed.
        if (adapter_.isShowingMessage()) {
            repaints_.secondsAtOnce();
            adapter_.run(tmrClock_Timer);
            return;
        }
        repaints_.secondsChanging();
        adapter_.run(tmrClock_Timer);
        repaints_.secondsChanged();
    });
}

void FrmZorvat::paintEvent(QPaintEvent* event) {
    const Playfield& field = adapter_.game().field;
    if (!isGrab()) {
        repaints_.painting(event->region());
    }
    QPainter painter(this);
    paintCourt(painter, field, palette(), event->region());
}

bool FrmZorvat::isShown() const {
    const QWindow* shown = windowHandle();
    return shown && shown->isExposed();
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
    afterSteps([&] {
        route(
            [&](GameWindow& w) {
                Form_MouseMove(w, buttons, shift, static_cast<float>(at.x()),
                               static_cast<float>(at.y()));
            },
            ChangeBy::Player);
    });
}

void FrmZorvat::keyPressEvent(QKeyEvent* event) {
    const std::int16_t code = virtualKeyCode(event->key());
    const KeyModifiers shift = shiftState(event->modifiers());
    const KeyCommand command = keyCommand(*event);
    const auto press = [&] {
        route([&](GameWindow& w) { Form_KeyDown(w, code, shift); }, ChangeBy::Player);
        runCommand(command);
    };
    // Finish's key, as its click, ends the program without running the steps due.
    if (command == KeyCommand::Finish) {
        press();
    } else {
        afterSteps(press);
    }
}

void FrmZorvat::runCommand(KeyCommand command) {
    // While the miss message is open, its own keys answer it and play is left as it is.
    if (adapter_.isShowingMessage()) {
        return;
    }
    if (command == KeyCommand::StartStop) {
        route(lblStart_Click, ChangeBy::Player);
    } else if (command == KeyCommand::Finish) {
        finish();
    }
}

void FrmZorvat::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its press; the releases Qt puts between the repeats do not let it go.
    if (event->isAutoRepeat()) {
        return;
    }
    const std::int16_t code = virtualKeyCode(event->key());
    const KeyModifiers shift = shiftState(event->modifiers());
    afterSteps(
        [&] { route([&](GameWindow& w) { Form_KeyUp(w, code, shift); }, ChangeBy::Player); });
}

// The window stays until the program has awaited its last frame (CourtRepaints::awaitLastFrame):
// hidden now, Qt would destroy its surface at once. A close that comes meanwhile would end that
// wait too.
void FrmZorvat::closeEvent(QCloseEvent* event) {
    if (!adapter_.hasEnded()) {
        adapter_.endProgram();
    }
    event->ignore();
}

void FrmZorvat::showEvent(QShowEvent* event) {
    repaints_.windowShown();
    updateOuterWidth();
    QWidget::showEvent(event);
}

// The window system may add the window's borders some time after it is shown, and Qt's own
// frame on Wayland comes with no event to the window. So each event reads the width afresh before
// its steps and procedures run (catchUp()), once for all of them; the show event gives it a value
// before the first one.
void FrmZorvat::updateOuterWidth() {
    adapter_.game().field.Width =
        outerWidth(frameGeometry().width() - geometry().width(), qtTitleBar(*this));
}

} // namespace zorvat::window

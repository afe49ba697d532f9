// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "refresh_interval.h"

#include <QGuiApplication>
#include <QScreen>

namespace zorvat::window {

std::chrono::steady_clock::duration refreshInterval(const QWidget& widget) {
    const QScreen* shownOn = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    const qreal rate = shownOn && shownOn->refreshRate() > 0 ? shownOn->refreshRate() : 60;
    const std::chrono::duration<qreal, std::milli> interval(qBound<qreal>(5, 1000 / rate, 40));
    return std::chrono::ceil<std::chrono::steady_clock::duration>(interval);
}

} // namespace zorvat::window

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>

namespace zorvat::window {

// The default font, made smaller in half-point steps where needed, to no less than 6 points,
// until every caption the labels can show fits its label: the largest such size. The layout's
// labels were measured for a smaller font than most desktops use today.
QFont captionFont(const QFont& defaultFont);

// Whether every caption the labels can show fits its label in the font (bold where shown bold).
bool captionsFit(const QFont& font);

} // namespace zorvat::window

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>

namespace zorvat::window {

// The font for the labels' captions: the default font at the largest size at which every caption
// a label can show fits it. Sizes are tried from the default down in half-point steps, to 6
// points at the least. The layout's labels were measured for a smaller font than most desktops
// use today.
QFont captionFont(const QFont& defaultFont);

// Whether every caption the labels can show fits its label in the font (bold where shown bold).
bool captionsFit(const QFont& font);

} // namespace zorvat::window

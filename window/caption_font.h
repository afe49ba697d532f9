// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>

namespace zorvat::window {

// The default font, made smaller where needed until every caption the labels can show fits its
// label. The layout's labels were measured for a smaller font than most desktops use today.
QFont captionFont(const QFont& defaultFont);

} // namespace zorvat::window

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace zorvat::window::testing {

// A key as Qt delivers it to the window: its key value and the text it types.
struct TypedKey {
    QByteArray name; // the character typed, or the name of Qt's key
    int key;
    QString text;
};

// Every printable character a keyboard layout can give, from ASCII and Latin-1 and a few beyond
// them, as Qt delivers it (a letter's key is its capital's, whichever case it types), and every
// named key Qt has.
QList<TypedKey> everyKey();

} // namespace zorvat::window::testing

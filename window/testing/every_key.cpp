// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "every_key.h"

#include <QMetaEnum>

namespace zorvat::window::testing {
namespace {

// Qt's first key value that names a key rather than a character.
constexpr int kFirstNamedKey = 0x01000000;

TypedKey character(char32_t c) {
    const QString text = QString::fromUcs4(&c, 1);
    // Qt gives a letter its capital's key. ß has no single capital, ÿ none in Latin-1: each keeps
    // its own.
    const QString upper = text.toUpper();
    const QString capital = upper.size() == 1 && c != U'ÿ' ? upper : text;
    return {text.toUtf8(), static_cast<int>(capital.toUcs4().front()), text};
}

} // namespace

QList<TypedKey> everyKey() {
    QList<TypedKey> keys;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        keys.append(character(c));
    }
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        keys.append(character(c));
    }
    // Beyond Latin-1: the euro sign, a ligature and a Cyrillic letter.
    for (const char32_t c : {U'€', U'œ', U'ж'}) {
        keys.append(character(c));
    }
    const QMetaEnum named = QMetaEnum::fromType<Qt::Key>();
    for (int i = 0; i < named.keyCount(); ++i) {
        if (named.value(i) >= kFirstNamedKey) {
            keys.append({QByteArray(named.key(i)), named.value(i), QString()});
        }
    }
    return keys;
}

} // namespace zorvat::window::testing

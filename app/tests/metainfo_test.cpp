// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

// What the AppStream metadata says of the game, against the game: validators check its form,
// not whether its display requirement and its controls are the window's.

#include "frm_zorvat.h"
#include "layout.h"
#include "twips.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

using namespace zorvat::window;

namespace {

// One element of the metadata, with the element it stands in.
struct Element {
    QString parent;
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
};

std::vector<Element> metainfo() {
    QFile file(QStringLiteral(ZORVAT_METAINFO));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    std::vector<Element> elements;
    QStringList open;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            elements.push_back({open.isEmpty() ? QString() : open.back(), xml.name().toString(),
                                xml.attributes(), QString()});
            open.append(xml.name().toString());
        } else if (xml.isCharacters() && !xml.isWhitespace() && !elements.empty()) {
            elements.back().text += xml.text().trimmed();
        } else if (xml.isEndElement()) {
            open.removeLast();
        }
    }
    return xml.hasError() ? std::vector<Element>{} : elements;
}

std::vector<Element> within(const QString& parent) {
    std::vector<Element> found;
    std::ranges::copy_if(metainfo(), std::back_inserter(found),
                         [&](const Element& e) { return e.parent == parent; });
    return found;
}

QSet<QString> controlsWithin(const QString& parent) {
    QSet<QString> controls;
    for (const Element& e : within(parent)) {
        if (e.name == u"control") {
            controls.insert(e.text);
        }
    }
    return controls;
}

} // namespace

class MetainfoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!metainfo().empty()); }

    // The display must hold the window, whose size is fixed: its shorter side the window's shorter
    // one, in logical pixels, as AppStream counts them. Nothing else is required.
    void displayHoldsTheWindow() {
        const int width = qRound(toPixels(kForm.clientWidth));
        const int height = qRound(toPixels(kForm.clientHeight));
        QMap<QString, int> lengths;
        for (const Element& e : within(QStringLiteral("requires"))) {
            QCOMPARE(e.name, QStringLiteral("display_length"));
            // AppStream reads a missing comparison as "at least".
            const QString compare = e.attributes.value(QLatin1String("compare")).toString();
            QVERIFY2(compare.isEmpty() || compare == u"ge", qPrintable(compare));
            lengths.insert(e.attributes.value(QLatin1String("side")).toString(), e.text.toInt());
        }
        QCOMPARE(lengths,
                 (QMap<QString, int>{{QStringLiteral("shortest"), std::min(width, height)},
                                     {QStringLiteral("longest"), std::max(width, height)}}));
    }

    // The controls the game can be played with are those the window takes: the pointer, which it
    // follows without a button pressed, and the keyboard, which it takes the focus for. None is
    // required or merely recommended: each of the two plays the whole game.
    void controlsAreTheWindows() {
        FrmZorvat window;
        QSet<QString> taken;
        if (window.hasMouseTracking()) {
            taken.insert(QStringLiteral("pointing"));
        }
        if (window.focusPolicy() & Qt::TabFocus) {
            taken.insert(QStringLiteral("keyboard"));
        }
        QCOMPARE(controlsWithin(QStringLiteral("supports")), taken);
        QCOMPARE(controlsWithin(QStringLiteral("requires")), QSet<QString>{});
        QCOMPARE(controlsWithin(QStringLiteral("recommends")), QSet<QString>{});
    }
};

QTEST_MAIN(MetainfoTest)
#include "metainfo_test.moc"

// SPDX-FileCopyrightText: 2026 The Zorvat developers
// SPDX-License-Identifier: MIT

#include "accessibility.h"

#include "command_label.h"
#include "layout.h"
#include "qt_text.h"

#include <QAccessibleWidget>
#include <QApplication>

namespace zorvat::window {
namespace {

// A click cannot reach a window behind a modal message, so neither may the press action.
bool blockedByModal(const QWidget* widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != widget->window();
}

// Every label of the score box takes clicks; those whose clicks do something are commands.
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(CommandLabel* label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override {
        return isCommand() ? QAccessible::Button : QAccessible::StaticText;
    }

    // What the label shows: "Start", "Stop", "Finish", the seconds. QLabel announces each new
    // text while no fixed name is set.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? label()->text() : QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        return isCommand() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& action) override {
        if (action == pressAction() && isCommand() && !blockedByModal(label())) {
            label()->click();
        }
    }

private:
    CommandLabel* label() const { return static_cast<CommandLabel*>(widget()); }
    bool isCommand() const { return label()->isCommand(); }
};

QAccessibleInterface* accessibleFor(const QString& /*className*/, QObject* object) {
    if (auto* label = qobject_cast<CommandLabel*>(object)) {
        return new LabelAccessible(label);
    }
    // The game's window is known by the name the layout gives it, which it takes before it
    // builds any widget.
    if (object->isWidgetType() && object->objectName() == toQString(kForm.name)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installAccessibility() {
    QAccessible::installFactory(accessibleFor);
}

} // namespace zorvat::window

/*
 * Gives each form keyboard shortcuts taken from its buttons' captions, and routes a UserMessage to
 * the current prompt according to its kind.
 */
#include "master/forms/form_keys.h"

#include "shell/host_tools.h"
#include "ui/prompt.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QRegularExpression>
#include <QShortcut>
#include <QWidget>

namespace master::forms {

using namespace Qt::StringLiterals;

namespace {

QKeySequence keyOfCaption(const QString& caption)
{
    // Only the first mark in a caption counts; a caption ending in "(F2)" yields F2.
    static const QRegularExpression mark(u"\\((F\\d{1,2}|Esc|Ins)\\)"_s);
    const QRegularExpressionMatch m = mark.match(caption);
    if (!m.hasMatch())
        return {};
    const QString key = m.captured(1);
    if (key == u"Esc")
        return QKeySequence(Qt::Key_Escape);
    if (key == u"Ins")
        return QKeySequence(Qt::Key_Insert);
    // Function keys are consecutive Qt key codes, so "F7" gives Key_F1 + 7 - 1, which is Key_F7.
    return QKeySequence(Qt::Key(Qt::Key_F1 + key.mid(1).toInt() - 1));
}

} // namespace

void BindFunctionKeys(QWidget* form)
{
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        const QKeySequence key = keyOfCaption(button->text());
        if (key.isEmpty())
            continue;
        auto* shortcut = new QShortcut(key, form);
        // Window context: the key works anywhere in the form's window, not only when the button
        // has focus.
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            // Checked at press time, so a button that is hidden or disabled later ignores its key.
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
    }
    auto* calculator = new QShortcut(QKeySequence(Qt::Key_F12), form);
    calculator->setContext(Qt::WindowShortcut);
    QObject::connect(calculator, &QShortcut::activated, form, [] {
        const shell::HostResult r = shell::OpenCalculator();
        // A message appears only when the calculator did not start and the host result says why.
        if (!r.started && !r.message.isEmpty())
            ui::Prompt::current().notice(r.message);
    });
}

void ShowMessage(const UserMessage& message)
{
    switch (message.kind) {
    case UserMessage::Kind::None:
        break;
    case UserMessage::Kind::Notice:
        ui::Prompt::current().notice(message.text, message.title);
        break;
    case UserMessage::Kind::Box:
        ui::Prompt::current().showWarning(message.text, message.seconds);
        break;
    }
}

} // namespace master::forms

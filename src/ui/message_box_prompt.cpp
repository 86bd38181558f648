/*
 * Every message goes through showBox, which builds a heap QMessageBox over the active window,
 * right to left with plain text and Persian captions, and runs it through ExecOwned. ask turns the
 * prompt's buttons and default answer into standard buttons on the way in, and turns the clicked
 * standard button back into an answer on the way out. showWarning does not use a message box: it
 * hands off to WarningBox.
 */
#include "ui/message_box_prompt.h"

#include "ui/owned_dialog.h"
#include "ui/warning_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {

QWidget* activeParent()
{
    return QApplication::activeWindow();
}

// Any button other than Ok, Yes or No becomes Cancel, including the Cancel that ExecOwned returns
// for a box freed with its window.
Prompt::Answer fromStandard(int b)
{
    switch (b) {
    case QMessageBox::Ok:
        return Prompt::Answer::Ok;
    case QMessageBox::Yes:
        return Prompt::Answer::Yes;
    case QMessageBox::No:
        return Prompt::Answer::No;
    default:
        return Prompt::Answer::Cancel;
    }
}

int showBox(QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def)
{
    // The box is on the heap, not the stack, because ExecOwned deletes it only when its parent
    // window has not freed it first.
    auto* box =
        new QMessageBox(icon, title.isEmpty() ? Prompt::systemTitle() : title, text, buttons, activeParent());
    box->setLayoutDirection(Qt::RightToLeft);
    // Plain text shows markup-like characters in the message exactly as typed.
    box->setTextFormat(Qt::PlainText);
    // Persian captions whatever translations the machine has installed.
    const std::pair<QMessageBox::StandardButton, const char16_t*> captions[] = {
        {QMessageBox::Ok, u"تاييد"},
        {QMessageBox::Cancel, u"انصراف"},
        {QMessageBox::Yes, u"بله"},
        {QMessageBox::No, u"خير"}};
    for (const auto& [button, caption] : captions) {
        // button() gives null for a standard button the box was not given, so only the buttons
        // shown are renamed.
        if (QAbstractButton* b = box->button(button))
            b->setText(QString::fromUtf16(caption));
    }
    box->setDefaultButton(def);
    // A box whose window went while it was up answers Cancel.
    return ExecOwned(box, QMessageBox::Cancel);
}

} // namespace

QMessageBox::StandardButtons StandardButtonsOf(Prompt::Buttons buttons)
{
    switch (buttons) {
    case Prompt::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompt::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompt::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompt::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enumeration; it falls back to a lone OK.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton StandardButtonOf(Prompt::Answer answer)
{
    switch (answer) {
    case Prompt::Answer::Ok:
        return QMessageBox::Ok;
    case Prompt::Answer::Cancel:
        return QMessageBox::Cancel;
    case Prompt::Answer::Yes:
        return QMessageBox::Yes;
    case Prompt::Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

void MessageBoxPrompt::notice(const QString& text, const QString& title)
{
    showBox(QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxPrompt::error(const QString& text, const QString& title)
{
    showBox(QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

Prompt::Answer MessageBoxPrompt::ask(const QString& text, Buttons buttons, const QString& title,
                                     Answer defaultAnswer)
{
    return fromStandard(showBox(QMessageBox::Question, title, text, StandardButtonsOf(buttons),
                                StandardButtonOf(defaultAnswer)));
}

void MessageBoxPrompt::showWarning(const QString& text, int seconds)
{
    WarningBox::ShowWarning(text, seconds, activeParent());
}

} // namespace ui

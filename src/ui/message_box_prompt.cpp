#include "ui/message_box_prompt.h"

#include "ui/warning_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace ui {

namespace {

QWidget* activeParent()
{
    return QApplication::activeWindow();
}

QMessageBox::StandardButton toStandard(Prompt::Answer a)
{
    switch (a) {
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
    // On the heap: the window it belongs to may be closed and freed while the box is up, and it
    // frees its children then (the answer is then Cancel).
    const QPointer<QMessageBox> box =
        new QMessageBox(icon, title.isEmpty() ? Prompt::systemTitle() : title, text, buttons, activeParent());
    box->setLayoutDirection(Qt::RightToLeft);
    box->setTextFormat(Qt::PlainText);
    // Persian captions whatever translations the machine has installed.
    const std::pair<QMessageBox::StandardButton, const char16_t*> captions[] = {
        {QMessageBox::Ok, u"تاييد"},
        {QMessageBox::Cancel, u"انصراف"},
        {QMessageBox::Yes, u"بله"},
        {QMessageBox::No, u"خير"}};
    for (const auto& [button, caption] : captions) {
        if (QAbstractButton* b = box->button(button))
            b->setText(QString::fromUtf16(caption));
    }
    box->setDefaultButton(def);
    const int answer = box->exec();
    if (!box)
        return QMessageBox::Cancel;
    delete box.data();
    return answer;
}

} // namespace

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
    QMessageBox::StandardButtons set;
    switch (buttons) {
    case Buttons::Ok:
        set = QMessageBox::Ok;
        break;
    case Buttons::OkCancel:
        set = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Buttons::YesNo:
        set = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    return fromStandard(showBox(QMessageBox::Question, title, text, set, toStandard(defaultAnswer)));
}

void MessageBoxPrompt::showWarning(const QString& text, int seconds)
{
    WarningBox::ShowWarning(text, seconds, activeParent());
}

} // namespace ui

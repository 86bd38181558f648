/*
 * Supplies the from/to date boxes shared by report dialogs and the function that lays out their
 * button row. add() creates the boxes and keeps their pointers in the struct, so read() must come
 * after add(). read() checks the from box before the to box and stops at the first bad one.
 * finishDialog() gives the dialog its top-level layout around a form that already holds the
 * fields.
 */
#include "accounting/forms/date_range_fields.h"

#include "foundation/jalali_calendar.h"
#include "master/forms/screen_parts.h"
#include "ui/aedit.h"
#include "ui/prompt.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting::forms {

using namespace Qt::StringLiterals;

namespace {

ui::AEdit* dateBox(QDialog* dialog, const QString& name, const QString& text, const QString& openBound)
{
    auto* edit = new ui::AEdit(ui::AEdit::Style::Date, dialog);
    edit->setObjectName(name);
    edit->setMaxLength(10);
    edit->setText(text);
    // The edit is the connection context, so the lambda goes away with the box. An emptied box
    // shows its open bound once editing finishes, on Enter or when focus leaves.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, openBound] {
        if (edit->text().trimmed().isEmpty())
            edit->setText(openBound);
    });
    return edit;
}

// An empty box is read as the open bound here too, so read works even when focus never left the
// box. On failure `date` keeps its old value.
bool readDate(ui::AEdit* edit, const QString& openBound, QString& date)
{
    QString text = edit->text().trimmed();
    if (text.isEmpty())
        text = openBound;
    if (!foundation::IsDate(text)) {
        ui::Prompt::current().error(foundation::DateEntryMessage(), foundation::DateEntryCaption());
        edit->setFocus();
        return false;
    }
    // The checked text is written back, so a box read as empty now shows the bound it stood for.
    edit->setText(text);
    date = text;
    return true;
}

} // namespace

void DateRangeFields::add(QDialog* dialog, QFormLayout* form, const foundation::ReportParams& params)
{
    from = dateBox(dialog, u"FromDate"_s, params.fromDate, QString::fromUtf16(foundation::OpenFromDate));
    to = dateBox(dialog, u"ToDate"_s, params.toDate, QString::fromUtf16(foundation::OpenToDate));
    form->addRow(u"از تاريخ :"_s, from);
    form->addRow(u"تا تاريخ :"_s, to);
}

bool DateRangeFields::read(QString& fromDate, QString& toDate)
{
    // && stops at the first failure: with a bad from date the to box is neither checked nor
    // written, and toDate is left as it was.
    return readDate(from, QString::fromUtf16(foundation::OpenFromDate), fromDate) &&
           readDate(to, QString::fromUtf16(foundation::OpenToDate), toDate);
}

// Setting a QVBoxLayout on the dialog makes it the dialog's layout, so the dialog must not have
// one yet.
void finishDialog(QDialog* dialog, QFormLayout* form, const QString& okCaption, const QString& cancelCaption,
                  const std::function<void()>& confirm, const QList<QPushButton*>& extra)
{
    auto* ok = master::forms::KeyButton(dialog, u"BtnOk"_s, okCaption);
    auto* cancel = master::forms::KeyButton(dialog, u"BtnCancel"_s, cancelCaption);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : extra)
        buttons->addWidget(b);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Nothing here closes the dialog on confirm; `confirm` decides whether to accept, for example
    // after read() succeeds.
    QObject::connect(ok, &QPushButton::clicked, dialog, confirm);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Bound last, once every button is in place.
    master::forms::BindFunctionKeys(dialog);
}

} // namespace accounting::forms

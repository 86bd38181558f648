/*
 * Shared parts of the report dialogs: date boxes that fill in an open end when left empty, the
 * range check, and the layout of the button row. create makes both boxes and addTo places them in
 * a grid. read is called from a dialog's confirm; it shows any error itself and returns true only
 * for a usable range.
 */
#include "report/forms/date_range_fields.h"

#include "foundation/date_text.h"
#include "foundation/jalali_calendar.h"
#include "ui/screen_parts.h"
#include "ui/aedit.h"
#include "ui/prompt.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace report::forms {

using namespace Qt::StringLiterals;

namespace {

ui::AEdit* dateBox(QWidget* dialog, const QString& text, const QString& openEnd)
{
    auto* box = new ui::AEdit(ui::AEdit::Style::Date, dialog);
    box->setMaxLength(10);
    box->setText(text);
    // Filled on editingFinished, so an empty box shows the open end once the focus leaves it or
    // Enter is pressed.
    QObject::connect(box, &QLineEdit::editingFinished, box, [box, openEnd] {
        if (box->text().trimmed().isEmpty())
            box->setText(openEnd);
    });
    return box;
}

QString textOr(const ui::AEdit* box, const QString& openEnd)
{
    const QString text = box->text().trimmed();
    return text.isEmpty() ? openEnd : text;
}

} // namespace

QString openFromDate()
{
    // Both open ends come from foundation's constants, so the dialogs and the date code agree on
    // them.
    return QStringView(foundation::OpenFromDate).toString();
}

QString openToDate()
{
    return QStringView(foundation::OpenToDate).toString();
}

QString reversedRangeMessage()
{
    return u"تاريخ شروع بعد از تاريخ پايان است."_s;
}

QString checkDateRange(QString& from, QString& to)
{
    QString f = from.trimmed();
    QString t = to.trimmed();
    // Neither argument is changed when either date is invalid.
    if (!foundation::IsDate(f) || !foundation::IsDate(t))
        return foundation::DateEntryMessage();
    from = f;
    to = t;
    // Compared as text, so the order is that of the characters.
    if (from > to)
        return reversedRangeMessage();
    return {};
}

void DateRangeFields::create(QWidget* dialog, const QString& fromDate, const QString& toDate)
{
    from = dateBox(dialog, fromDate, openFromDate());
    to = dateBox(dialog, toDate, openToDate());
}

void DateRangeFields::addTo(QGridLayout* grid, int row) const
{
    QWidget* parent = from->parentWidget();
    grid->addWidget(new QLabel(u"از تاريخ :"_s, parent), row, 0);
    grid->addWidget(from, row, 1);
    grid->addWidget(new QLabel(u"تا تاريخ :"_s, parent), row + 1, 0);
    grid->addWidget(to, row + 1, 1);
}

bool DateRangeFields::read(QString& fromDate, QString& toDate) const
{
    QString f = textOr(from, openFromDate());
    QString t = textOr(to, openToDate());
    const QString message = checkDateRange(f, t);
    // The date-entry message is told apart from the reversed-range message by its text; it gets
    // the error prompt with its caption.
    if (message == foundation::DateEntryMessage()) {
        ui::Prompt::current().error(message, foundation::DateEntryCaption());
        QString first = f;
        (foundation::IsDate(first) ? to : from)->setFocus();
        return false;
    }
    if (!message.isEmpty()) {
        ui::Prompt::current().notice(message);
        from->setFocus();
        return false;
    }
    // The boxes show the trimmed dates, with open ends in place of empty boxes.
    from->setText(f);
    to->setText(t);
    fromDate = f;
    toDate = t;
    return true;
}

QPushButton* layOutRangeDialog(QDialog* dialog, QLayout* boxes, const QString& okCaption,
                               const QString& cancelCaption, const QList<QPushButton*>& extra)
{
    QPushButton* ok = ui::KeyButton(dialog, u"BitBtn1"_s, okCaption);
    QPushButton* cancel = ui::KeyButton(dialog, u"BitBtn2"_s, cancelCaption);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    // Extra buttons come before confirm and cancel, all after a stretch that pushes the row to one
    // end.
    for (QPushButton* b : extra)
        bar->addWidget(b);
    bar->addWidget(ok);
    bar->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(boxes);
    layout->addLayout(bar);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Cancel goes through QDialog::reject, so the dialogs' reject overrides that empty the
    // parameters also run for it.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    ui::BindFunctionKeys(dialog);
    return ok;
}

} // namespace report::forms

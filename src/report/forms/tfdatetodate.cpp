/*
 * Builds the date-range dialog and its free helpers: boxes that take the open end of the range
 * when left empty, a layout with confirm and cancel buttons, and a check that both dates are valid
 * and in order. On confirm, readDateRange puts the open ends in place of empty boxes, runs
 * checkDateRange, and on success writes the trimmed dates back into the boxes. confirm then stores
 * them in ReportParams and accepts. Every way of rejecting clears both parameter dates before the
 * dialog closes.
 */
#include "report/forms/tfdatetodate.h"

#include "foundation/jalali_calendar.h"
#include "master/forms/screen_parts.h"
#include "ui/aedit.h"
#include "ui/prompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace report::forms {

using namespace Qt::StringLiterals;

QString checkDateRange(QString& from, QString& to)
{
    QString f = from.trimmed();
    QString t = to.trimmed();
    // from and to are rewritten only when both dates pass, so an invalid entry leaves them as
    // given.
    if (!foundation::IsDate(f) || !foundation::IsDate(t))
        return foundation::DateEntryMessage();
    from = f;
    to = t;
    // The order test is a plain string comparison of the trimmed texts.
    if (from > to)
        return TFDateToDate::rangeMessage();
    return {};
}

QString TFDateToDate::rangeMessage()
{
    return u"تاريخ شروع بعد از تاريخ پايان است."_s;
}

void fillWhenLeftEmpty(ui::AEdit* box, const QString& openEnd)
{
    // The box is the connection's context, so the connection ends when the box is destroyed; text
    // made only of whitespace counts as empty.
    QObject::connect(box, &QLineEdit::editingFinished, box, [box, openEnd] {
        if (box->text().trimmed().isEmpty())
            box->setText(openEnd);
    });
}

bool readDateRange(ui::AEdit* fromBox, ui::AEdit* toBox, QString& from, QString& to)
{
    // Empty boxes are read as the open ends here as well as on leaving, so the result does not
    // depend on whether editingFinished has run.
    from = fromBox->text().trimmed().isEmpty() ? openFromDate() : fromBox->text();
    to = toBox->text().trimmed().isEmpty() ? openToDate() : toBox->text();
    const QString message = checkDateRange(from, to);
    if (!message.isEmpty()) {
        ui::Prompt::current().notice(message);
        // The focus goes to the from-date whichever date was wrong.
        fromBox->setFocus();
        return false;
    }
    fromBox->setText(from);
    toBox->setText(to);
    return true;
}

QPushButton* layOutRangeDialog(QDialog* dialog, QLayout* boxes)
{
    QPushButton* ok = master::forms::KeyButton(dialog, u"BitBtn1"_s, u"تاييد(F2)"_s);
    QPushButton* cancel = master::forms::KeyButton(dialog, u"BitBtn2"_s, u"لغو(Esc)"_s);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(ok);
    bar->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(boxes);
    layout->addLayout(bar);
    // With the fixed size constraint the dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    master::forms::BindFunctionKeys(dialog);
    return ok;
}

QString openFromDate()
{
    return QStringView(foundation::OpenFromDate).toString();
}

QString openToDate()
{
    return QStringView(foundation::OpenToDate).toString();
}

TFDateToDate::TFDateToDate(foundation::ReportParams& params, QWidget* parent, const QString& presetFrom)
    : QDialog(parent), m_params(params)
{
    setObjectName(u"FDateToDate"_s);
    setWindowTitle(u"تعين تاريخ"_s);
    m_from = new ui::AEdit(ui::AEdit::Style::Date, this);
    m_from->setObjectName(u"FromDate"_s);
    // An empty presetFrom means none, and the last from-date is used.
    m_from->setText(presetFrom.isEmpty() ? params.fromDate : presetFrom);
    m_to = new ui::AEdit(ui::AEdit::Style::Date, this);
    m_to->setObjectName(u"ToDate"_s);
    m_to->setText(params.toDate);
    fillWhenLeftEmpty(m_from, openFromDate());
    fillWhenLeftEmpty(m_to, openToDate());

    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(u"از تاريخ :"_s, this), 0, 0);
    boxes->addWidget(m_from, 0, 1);
    boxes->addWidget(new QLabel(u"تا تاريخ :"_s, this), 1, 0);
    boxes->addWidget(m_to, 1, 1);

    m_ok = layOutRangeDialog(this, boxes);
    connect(m_ok, &QPushButton::clicked, this, &TFDateToDate::confirm);
    m_from->setFocus();
    // The from-date starts focused and selected, so typing replaces it.
    m_from->selectAll();
}

void TFDateToDate::confirm()
{
    QString from;
    QString to;
    if (!readDateRange(m_from, m_to, from, to))
        return;
    // The parameters change only after the range passes; a failed check leaves them untouched and
    // keeps the dialog open.
    m_params.fromDate = from;
    m_params.toDate = to;
    accept();
}

void TFDateToDate::reject()
{
    // Both dates are cleared on every rejection, so a caller reading params after a cancel finds
    // no range.
    m_params.fromDate.clear();
    m_params.toDate.clear();
    QDialog::reject();
}

bool TFDateToDate::ask(foundation::ReportParams& params, QWidget* parent, const QString& presetFrom)
{
    TFDateToDate dialog(params, parent, presetFrom);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace report::forms

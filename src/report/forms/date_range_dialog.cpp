/*
 * The dialog that asks only for a date range, built from the shared DateRangeFields and button
 * row. confirm copies the checked dates into the report parameters and accepts; reject empties the
 * two dates, leaving the rest of the parameters alone.
 */
#include "report/forms/date_range_dialog.h"

#include "ui/aedit.h"
#include "ui/command_guard.h"

#include <QGridLayout>
#include <QPushButton>

namespace report::forms {

using namespace Qt::StringLiterals;

DateRangeDialog::DateRangeDialog(foundation::ReportParams& params, QWidget* parent, const QString& presetFrom)
    : QDialog(parent), m_params(params)
{
    setObjectName(u"FDateToDate"_s);
    setWindowTitle(u"تعين تاريخ"_s);
    // A non-empty presetFrom wins over the last from-date; the to-date always comes from the
    // parameters.
    m_dates.create(this, presetFrom.isEmpty() ? params.fromDate : presetFrom, params.toDate);
    auto* boxes = new QGridLayout;
    m_dates.addTo(boxes, 0);

    m_ok = layOutRangeDialog(this, boxes, u"تاييد(F2)"_s, u"لغو(Esc)"_s);
    ui::ConnectCommand(m_ok, &QPushButton::clicked, this, &DateRangeDialog::confirm);
    m_dates.from->setFocus();
    // The selected text is replaced by the first key typed, so a new date can be typed without
    // clearing the box.
    m_dates.from->selectAll();
}

void DateRangeDialog::confirm()
{
    QString from;
    QString to;
    // The dates go to locals first, so a refused range leaves the parameters untouched.
    if (!m_dates.read(from, to))
        return;
    m_params.fromDate = from;
    m_params.toDate = to;
    accept();
}

void DateRangeDialog::reject()
{
    m_params.fromDate.clear();
    m_params.toDate.clear();
    QDialog::reject();
}

bool DateRangeDialog::ask(foundation::ReportParams& params, QWidget* parent, const QString& presetFrom)
{
    DateRangeDialog dialog(params, parent, presetFrom);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace report::forms

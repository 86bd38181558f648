/*
 * Asks only for a date range. The fields start from the given params, confirm accepts only when
 * the dates read successfully, and ask copies the dialog's params back to the caller on acceptance
 * only.
 */
#include "accounting/forms/tfdatetodate.h"

#include "ui/aedit.h"

#include <QFormLayout>
#include <QPushButton>

namespace accounting::forms {

using namespace Qt::StringLiterals;

TFDateToDate::TFDateToDate(const foundation::ReportParams& params, QWidget* parent)
    : QDialog(parent), m_params(params)
{
    setObjectName(u"FDateToDate"_s);
    setWindowTitle(u"تعين تاريخ"_s);
    auto* form = new QFormLayout;
    m_dates.add(this, form, params);
    finishDialog(this, form, u"تاييد (F2)"_s, u"لغو (Esc)"_s, [this] { confirm(); });
    m_dates.from->setFocus();
}

void TFDateToDate::confirm()
{
    // A failed read keeps the dialog open.
    if (m_dates.read(m_params.fromDate, m_params.toDate))
        accept();
}

bool TFDateToDate::ask(foundation::ReportParams& params, QWidget* parent)
{
    TFDateToDate dialog(params, parent);
    // A cancel leaves params untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    params = dialog.params();
    return true;
}

} // namespace accounting::forms

#pragma once

#include "accounting/forms/date_range_fields.h"

#include <QDialog>

namespace accounting::forms {

// "تعين تاريخ": the date range of a report. "تاييد (F2)" fills the range; "لغو (Esc)" produces
// nothing.
class TFDateToDate final : public QDialog {
    Q_OBJECT
public:
    explicit TFDateToDate(const foundation::ReportParams& params, QWidget* parent = nullptr);

    const foundation::ReportParams& params() const { return m_params; }
    const DateRangeFields& dates() const { return m_dates; }

    // Shows the dialog over `params`; true, with the chosen dates in `params`, when confirmed.
    static bool ask(foundation::ReportParams& params, QWidget* parent);

private:
    void confirm();

    foundation::ReportParams m_params;
    DateRangeFields m_dates;
};

} // namespace accounting::forms

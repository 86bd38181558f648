#pragma once

#include "foundation/date_text.h"
#include "report/forms/date_range_fields.h"

#include <QDialog>

class QPushButton;

namespace ui {
class AEdit;
}

namespace report::forms {

// "تعين تاريخ": the date range of a report. "تاييد(F2)" puts both dates into the report
// parameters; "لغو(Esc)" empties them, so the report that follows produces nothing. An empty
// from-date becomes "1301/01/01" and an empty to-date "8499/12/29" (all dates) when left.
//
//   foundation::ReportParams& params = …;
//   if (DateRangeDialog::ask(params, this))
//       … the report of params.fromDate … params.toDate
class DateRangeDialog final : public QDialog {
    Q_OBJECT
public:
    // The boxes start with the parameters' dates (the last range); `presetFrom`, when given,
    // replaces the from-date (some reports start at the first day of the fiscal year).
    explicit DateRangeDialog(foundation::ReportParams& params, QWidget* parent = nullptr,
                             const QString& presetFrom = {});

    ui::AEdit* fromBox() const { return m_dates.from; }
    ui::AEdit* toBox() const { return m_dates.to; }
    QPushButton* okButton() const { return m_ok; }

    // Shows the dialog; true when a range was chosen.
    static bool ask(foundation::ReportParams& params, QWidget* parent = nullptr,
                    const QString& presetFrom = {});

    // "لغو(Esc)", Esc and closing the window: the parameters are emptied.
    void reject() override;

private:
    void confirm();

    foundation::ReportParams& m_params;
    DateRangeFields m_dates;
    QPushButton* m_ok;
};

} // namespace report::forms

#pragma once

#include "accounting/forms/date_range_fields.h"
#include "db/books.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace master::forms {
class AccountLookup;
}

namespace accounting::forms {

// "کد ازتاريخ تا تاريخ": one account (with the account lookup) and a date range; the statement
// entries also show "نمايش از آخرين تسويه حساب". "تاييد(F2)" refuses an empty account with
// "شماره حساب را وارد نشده است."; "لغو(Esc)" produces nothing.
class TFAccountDateAndDate final : public QDialog {
    Q_OBJECT
public:
    // `sinceLastSettlement` null hides the check box.
    TFAccountDateAndDate(db::Books books, const foundation::ReportParams& params,
                         const bool* sinceLastSettlement, QWidget* parent = nullptr);

    const foundation::ReportParams& params() const { return m_params; }
    bool sinceLastSettlement() const;

    QLineEdit* accNoEdit() const { return m_accNo; }
    QLineEdit* nameEdit() const { return m_name; }
    QCheckBox* settlementBox() const { return m_settlement; }
    const DateRangeFields& dates() const { return m_dates; }

    static QString noAccountMessage(); // "شماره حساب را وارد نشده است."

    // Shows the dialog; true, with the account and dates in `params` (and the check box in
    // `sinceLastSettlement` when given), when confirmed.
    static bool ask(const db::Books& books, foundation::ReportParams& params, bool* sinceLastSettlement,
                    QWidget* parent);

private:
    void confirm();

    foundation::ReportParams m_params;
    QLineEdit* m_accNo;
    QLineEdit* m_name;
    QCheckBox* m_settlement = nullptr;
    master::forms::AccountLookup* m_lookup;
    DateRangeFields m_dates;
};

} // namespace accounting::forms

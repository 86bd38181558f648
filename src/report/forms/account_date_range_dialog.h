#pragma once

#include "db/books.h"
#include "foundation/date_text.h"
#include "report/forms/date_range_fields.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace master::forms {
class AccountLookup;
}

namespace ui {
class AEdit;
}

namespace report::forms {

// "کد ازتاريخ تا تاريخ": one account and a date range for a report. "تاييد(F2)" puts the account
// and both dates into the report parameters (refused with "شماره حساب را وارد نشده است." while
// the account is empty); "لغو(Esc)" empties the three, so the report that follows produces
// nothing. The account box follows the account lookup of the entry screens (a number confirmed
// before it was looked up is looked up then). An income account (group 70) produces nothing for
// a user who is not a manager.
class AccountDateRangeDialog final : public QDialog {
    Q_OBJECT
public:
    struct Options {
        int managerFlag = 1;
        // The statements offer "نمايش از آخرين تسويه حساب" (SinceLastSettlement), ticked or not
        // as it was last time.
        bool offerSinceLastSettlement = false;
        bool sinceLastSettlement = false;
    };

    AccountDateRangeDialog(db::Books books, foundation::ReportParams& params, Options options,
                           QWidget* parent = nullptr);

    // The check box's state after "تاييد(F2)" (SinceLastSettlement).
    bool sinceLastSettlement() const { return m_sinceLastSettlement; }

    ui::AEdit* accountBox() const { return m_accNo; }
    ui::AEdit* nameBox() const { return m_name; }
    ui::AEdit* fromBox() const { return m_dates.from; }
    ui::AEdit* toBox() const { return m_dates.to; }
    QCheckBox* sinceLastSettlementBox() const { return m_since; }
    QPushButton* okButton() const { return m_ok; }

    // Shows the dialog; true when an account and a range were chosen, then with the check box's
    // state in `sinceLastSettlement` when given.
    static bool ask(db::Books books, foundation::ReportParams& params, Options options,
                    QWidget* parent = nullptr, bool* sinceLastSettlement = nullptr);

    static QString noAccountMessage(); // "شماره حساب را وارد نشده است."

    void reject() override;

private:
    void confirm();

    foundation::ReportParams& m_params;
    Options m_options;
    ui::AEdit* m_accNo;
    ui::AEdit* m_name;
    DateRangeFields m_dates;
    QCheckBox* m_since;
    QPushButton* m_ok;
    master::forms::AccountLookup* m_lookup;
    bool m_sinceLastSettlement = false;
};

// The account check of a report dialog's "تاييد": an empty account is refused with
// AccountDateRangeDialog::noAccountMessage(), and a number typed and confirmed at once is looked up
// first. False leaves the focus in the account box.
bool confirmAccount(QLineEdit* accNo, QLineEdit* name, master::forms::AccountLookup& lookup);

} // namespace report::forms

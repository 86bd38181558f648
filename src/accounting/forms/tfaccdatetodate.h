#pragma once

#include "accounting/forms/date_range_fields.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace accounting::forms {

// What "تعين تاريخ" of an account range gives.
struct AccountRangeChoice {
    foundation::ReportParams params; // accNo and toAccNo are the range, compared on their digits
    bool onlyWithBalance = false;    // "فقط حسابهاي داراي مانده"
    bool handPicked = false;         // the accounts picked with "انتخاب حساب (F6)"
};

// "تعين تاريخ" with an account range: "از حساب : ", "تا حساب : ", the dates, "فقط حسابهاي داراي
// مانده", "انتخاب حساب (F6)" (the hand-picked list, when the program offers one), "تاييد (F2)" and
// "لغو (Esc)". Both account boxes are needed unless accounts were picked by hand.
class TFAccDateToDate final : public QDialog {
    Q_OBJECT
public:
    explicit TFAccDateToDate(const AccountRangeChoice& choice, QWidget* parent = nullptr);

    const AccountRangeChoice& choice() const { return m_choice; }
    QLineEdit* fromAccEdit() const { return m_fromAcc; }
    QLineEdit* toAccEdit() const { return m_toAcc; }
    QCheckBox* balanceBox() const { return m_withBalance; }
    const DateRangeFields& dates() const { return m_dates; }

    // "انتخاب حساب (F6)": fills the operator's hand-picked list for the range (and the balance
    // check box); true when accounts were picked. Without it the button stays disabled.
    std::function<bool(const AccountRangeChoice&)> pickAccounts;
    void enablePicking();

    static bool ask(AccountRangeChoice& choice, QWidget* parent,
                    const std::function<bool(const AccountRangeChoice&)>& pickAccounts = {});

private:
    void confirm();
    void pick();

    AccountRangeChoice m_choice;
    QLineEdit* m_fromAcc;
    QLineEdit* m_toAcc;
    QCheckBox* m_withBalance;
    QPushButton* m_pick;
    DateRangeFields m_dates;
};

} // namespace accounting::forms

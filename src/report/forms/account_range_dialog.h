#pragma once

#include "foundation/date_text.h"
#include "report/forms/date_range_fields.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;

namespace ui {
class AEdit;
}

namespace report::forms {

// What "تعين تاريخ" of an account range gives.
struct AccountRangeChoice {
    foundation::ReportParams params; // accNo and toAccNo are the range, compared on their digits
    bool onlyWithBalance = false;    // "فقط حسابهاي داراي مانده"
    bool handPicked = false;         // the accounts picked with "انتخاب حساب (F6)"
};

// "تعين تاريخ" with an account range: "از حساب : ", "تا حساب : ", the dates, "فقط حسابهاي داراي
// مانده", "انتخاب حساب (F6)" (the hand-picked list, when the program offers one), "تاييد (F2)" and
// "لغو (Esc)". Both account boxes are needed unless accounts were picked by hand; "لغو (Esc)"
// leaves the choice as it was and produces nothing.
class AccountRangeDialog final : public QDialog {
    Q_OBJECT
public:
    explicit AccountRangeDialog(const AccountRangeChoice& choice, QWidget* parent = nullptr);

    const AccountRangeChoice& choice() const { return m_choice; }
    ui::AEdit* fromAccBox() const { return m_fromAcc; }
    ui::AEdit* toAccBox() const { return m_toAcc; }
    ui::AEdit* fromBox() const { return m_dates.from; }
    ui::AEdit* toBox() const { return m_dates.to; }
    QCheckBox* balanceBox() const { return m_withBalance; }
    QPushButton* pickButton() const { return m_pick; }
    QPushButton* okButton() const { return m_ok; }

    // "انتخاب حساب (F6)": fills the operator's hand-picked list for the range (and the balance
    // check box); true when accounts were picked. Without it the button stays disabled.
    std::function<bool(const AccountRangeChoice&)> pickAccounts;
    void enablePicking();

    static bool ask(AccountRangeChoice& choice, QWidget* parent,
                    const std::function<bool(const AccountRangeChoice&)>& pickAccounts = {});
    // The account range and the dates alone, into the report parameters (the lists that offer no
    // balance filter and no hand-picked accounts).
    static bool ask(foundation::ReportParams& params, QWidget* parent);

private:
    void confirm();
    void pick();

    AccountRangeChoice m_choice;
    ui::AEdit* m_fromAcc;
    ui::AEdit* m_toAcc;
    QCheckBox* m_withBalance;
    QPushButton* m_pick;
    QPushButton* m_ok;
    DateRangeFields m_dates;
};

} // namespace report::forms

#pragma once

#include "accounting/balance_lists.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QPushButton;

namespace ui {
class AEdit;
}

namespace accounting::forms {

// "مانده معين": the account range, the kind ("کليه حسابها", "بدهکاران", "بستانکاران"), the order,
// "فقط حسابهاي داراي مانده" (what the hand-picked list offers), "انتخاب حساب (F6)", "تاييد  (F2)"
// and "لغو  (Esc)". F3 runs the list of the customers (30 to 30), F4 that of the consignors.
class BalanceListDialog final : public QDialog {
    Q_OBJECT
public:
    explicit BalanceListDialog(const BalanceListRequest& start, QWidget* parent = nullptr);

    // "انتخاب حساب (F6)": the operator picks accounts of the range; true when some were picked.
    std::function<bool(const AccountRange&, bool onlyWithBalance)> pickAccounts;

    BalanceListRequest request() const;
    ui::AEdit* fromBox() const { return m_from; }
    ui::AEdit* toBox() const { return m_to; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* pickButton() const { return m_pick; }
    QButtonGroup* kindGroup() const { return m_kind; }
    QButtonGroup* orderGroup() const { return m_order; }
    QCheckBox* withBalanceBox() const { return m_withBalance; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pick();
    void runGroup(const QString& group);

    ui::AEdit* m_from;
    ui::AEdit* m_to;
    QButtonGroup* m_kind;
    QButtonGroup* m_order;
    QCheckBox* m_withBalance;
    QPushButton* m_pick;
    QPushButton* m_ok;
    bool m_handPicked = false;
};

} // namespace accounting::forms

#pragma once

#include "accounting/account_selection.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace accounting::forms {

// "ليست حسابها": the accounts of a range with check marks; "(+)" stores the ticked ones as the
// operator's hand-picked list, "لغو (Esc)" leaves the list as it was.
class AccountPickDialog final : public QDialog {
    Q_OBJECT
public:
    AccountPickDialog(AccountSelection selection, const AccountRange& range, bool onlyWithBalance,
                      QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    QPushButton* storeButton() const { return m_store; }

    // The dialog for the range; true when ticked accounts were stored.
    static bool pick(const db::Books& books, int operatorNo, const AccountRange& range, bool onlyWithBalance,
                     QWidget* parent);

private:
    void store();

    AccountSelection m_selection;
    QTreeWidget* m_list;
    QPushButton* m_store;
};

} // namespace accounting::forms

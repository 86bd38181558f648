#pragma once

#include "db/books.h"
#include "master/accounts.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace ui {
class AGrid;
}

namespace master::forms {

// The account list "ليست حسابها": the browser of the chart (main menu, empty prefix) and the
// picker every account field opens with the text typed so far as prefix.
//
//   AccountListDialog list(books, u"30"_s, this);
//   list.setSelectedAccNo(field->text());
//   list.exec();
//   field->setText(list.SelectedAccNo()); // the chosen row, or what it was before
class AccountListDialog final : public QDialog {
    Q_OBJECT
public:
    AccountListDialog(db::Books books, const QString& AccListPrefix = {}, QWidget* parent = nullptr);

    const QString& AccListPrefix() const { return m_prefix; }
    // The chosen row's number (Enter or a double click), or the account the dialog created;
    // unchanged from setSelectedAccNo when the list was closed without either.
    const QString& SelectedAccNo() const { return m_selectedAccNo; }
    void setSelectedAccNo(const QString& accNo) { m_selectedAccNo = accNo; }
    // True when a row was chosen in this showing.
    bool chosen() const { return m_chosen; }

    ui::AGrid* grid() const { return m_grid; }
    QPushButton* newButton() const { return m_newButton; }
    // Runs over the bulk delete.
    QProgressBar* progressBar() const { return m_progressBar; }

    // Shows the list over `prefix` and returns SelectedAccNo (starting from `selected`).
    static QString choose(const db::Books& books, const QString& prefix, const QString& selected,
                          QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload();
    QString currentAccNo() const;
    void chooseRow(int row);
    void newAccount();
    void editAccount();
    void deleteAccount();
    void bulkDelete();

    db::Books m_books;
    Accounts m_accounts;
    QString m_prefix;
    QString m_selectedAccNo;
    bool m_chosen = false;

    ui::AGrid* m_grid;
    QPushButton* m_newButton;
    QPushButton* m_editButton;
    QPushButton* m_deleteButton;
    QPushButton* m_bulkDeleteButton;
    QProgressBar* m_progressBar;
};

} // namespace master::forms

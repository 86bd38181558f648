#pragma once

#include "db/books.h"
#include "money/issued_cheques.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace ui {
class AGrid;
}

namespace money::forms {

// " چکهاي پاس نشده" (menu "ليست چکهاي پاس نشده", tool button "چکهاي پاس نشده", and at start-up
// when there are any): our cheques the bank has not paid yet, by due date. Space, Enter or a
// double click turns a row's "وضعيت" between "پاس نشده" and "پاس شده" (passed on the working
// date); the rows marked passed are stored together when the list is left. For the current row
// it shows the bank's balance and that due day's unpassed totals of the bank and of all banks.
class UnpassedChequesDialog final : public QDialog {
    Q_OBJECT
public:
    UnpassedChequesDialog(db::Books books, QString today, QWidget* parent = nullptr);

    // "پرينت (F9)": the printed list of unpassed cheques.
    std::function<void()> printList;

    ui::AGrid* grid() const { return m_grid; }
    QLabel* totalLabel() const { return m_total; }
    QLabel* bankBalanceLabel() const { return m_bankBalance; }
    QLabel* dayTitleLabel() const { return m_dayTitle; }
    QTableWidget* dayTotals() const { return m_dayTotals; }
    QPushButton* printButton() const { return m_print; }

    // Stores the rows marked passed; false (the list stays) when that was refused.
    bool storeMarked();
    void done(int result) override;

signals:
    void chequesChanged();

private:
    void fill();
    void toggle(int row);
    void showCurrent(int row);

    IssuedCheques m_cheques;
    QString m_today;
    ui::AGrid* m_grid;
    QLabel* m_total;
    QLabel* m_bankBalance;
    QLabel* m_dayTitle;
    QTableWidget* m_dayTotals;
    QPushButton* m_print;
    QPushButton* m_exit;
};

} // namespace money::forms

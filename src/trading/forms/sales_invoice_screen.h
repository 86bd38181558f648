#pragma once

#include "trading/sales_invoice.h"
#include "ui/aform.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace master::forms {
class AccountLookup;
}

namespace report {
struct Report;
}

namespace ui {
class AGrid;
}

namespace trading::forms {

// "فاکتور فروش": a priced invoice to one customer, each line sold from an open waybill, with the
// payment, a miscellaneous cost and a remark. F2 stores, F3/F4 move between invoices, F5 removes
// the focused line, F8 deletes the invoice, F9 stores and prints through "تعيين فاکتور", Esc asks
// before discarding edits (the pending copy then returns to the stored invoice).
class SalesInvoiceScreen final : public ui::AForm {
    Q_OBJECT
public:
    // `showBalance`: the printed invoice carries the customer's whole balance.
    SalesInvoiceScreen(db::Books books, TradingState state, bool showBalance, QWidget* parent = nullptr);

    void loadInvoice(const QString& ind);
    SalesInvoice invoice() const;
    bool hasChanges() const { return m_changed; }

    ui::AGrid* grid() const { return m_grid; }
    QLineEdit* numberBox() const { return m_number; }
    QLineEdit* dateBox() const { return m_date; }
    QLineEdit* customerBox() const { return m_accNo; }
    QLineEdit* customerNameBox() const { return m_accOnvan; }
    QCheckBox* cashBox() const { return m_cash; }
    QLineEdit* paymentBox() const { return m_payment; }
    QLineEdit* costBox() const { return m_cost; }
    QLineEdit* costTitleBox() const { return m_costTitle; }
    QLineEdit* remarkBox() const { return m_dsc; }
    QLabel* balanceLabel() const { return m_balance; }
    QPushButton* storeButton() const { return m_store; }
    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* removeLineButton() const { return m_removeLine; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* closeButton() const { return m_close; }

    // The chosen invoice previewed (print false) or printed at once; tests replace it.
    std::function<void(const report::Report&, bool print)> ShowReport;
    // The main window's status line, after a store or a deletion.
    std::function<void()> RefreshStatusBar;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGrid();
    void layOut();
    void connectBoxes();
    void clearInvoice();
    void showHeader(const InvoiceHeader& h);
    void writeLine(int row, const InvoiceLine& l);
    InvoiceLine lineAt(int row) const;
    void showBalance();
    void markBelowCost(int row);
    bool store(); // true when stored; the refusal shown otherwise
    // The store with its outcome, the refusal shown (or the question asked when another
    // workstation changed the invoice meanwhile).
    InvoiceStoreResult storeTyped();
    // Another workstation changed the invoice since it was read: asks whether to read it again
    // (Yes) or to keep what is typed (No).
    void readAgainAfterChangeElsewhere(bool deleting);
    // What the screen read of the stored invoice `ind`, for the store to compare with the books.
    std::optional<QString> readingOf(const QString& ind) const;
    void storePressed();
    void previousInvoice();
    void nextInvoice();
    void removeLine();
    void removeInvoice();
    void print();
    void cellEdited(int row, const QString& col);
    void beforeLeavingCell(int row, const QString& col, bool& ok);
    void amountEntered(int row);
    void followPayment();
    void changed();

    SalesInvoices m_invoices;
    TradingState m_state;
    bool m_showBalanceOnInvoice;
    bool m_changed = false;
    // The stored invoice as the screen read it (SalesInvoices::signature), empty for a new one.
    QString m_loadedSignature;
    bool m_loading = false;

    QLineEdit* m_number;
    QLineEdit* m_tmpInd; // hidden: the number the invoice was first stored under
    QLineEdit* m_date;
    QLineEdit* m_accNo;
    QLineEdit* m_accOnvan;
    QCheckBox* m_cash;
    master::forms::AccountLookup* m_lookup;
    ui::AGrid* m_grid;
    QLineEdit* m_payment;
    QLabel* m_balance;
    QLineEdit* m_cost;
    QLineEdit* m_costTitle;
    QLineEdit* m_dsc;
    QPushButton* m_store;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_removeLine;
    QPushButton* m_remove;
    QPushButton* m_print;
    QPushButton* m_close;
};

} // namespace trading::forms

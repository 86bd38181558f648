#pragma once

#include "trading/out_of_town.h"
#include "ui/aform.h"

#include <functional>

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
class AEdit;
class AGrid;
} // namespace ui

namespace trading::forms {

// "فاکتور شهرستان": one truck load sent to a buyer in another town. Each goods row names an item
// of an open waybill at the day price; the boxes below give the load's cost and the business's
// profit or loss against the net the buyer announced. F2 stores and starts a new invoice, F3/F4
// store and move, F5 blanks a row, F6 searches, F8 deletes the invoice, F9 stores and previews the
// truck sheet, F11 opens the current row's goods receipt, Esc asks before closing.
class OutOfTownScreen final : public ui::AForm {
    Q_OBJECT
public:
    OutOfTownScreen(db::Books books, TradingState state, QWidget* parent = nullptr);

    // The shell's check before opening: false (the user told why) beside the receipt or the
    // direct-sale screen.
    static bool MayOpen();

    void loadInvoice(int number);
    int number() const;
    OutOfTownInvoice invoice() const;

    ui::AGrid* grid() const { return m_grid; }
    QLineEdit* numberBox() const { return m_number; }
    QLineEdit* buyerBox() const { return m_accNo; }
    QLineEdit* buyerNameBox() const { return m_accOnvan; }
    QLineEdit* carBox() const { return m_carNo; }
    ui::AEdit* dateBox() const { return m_tarikh; }
    QLineEdit* remarkBox() const { return m_tozihat; }
    ui::AEdit* freightBox() const { return m_keraye; }
    ui::AEdit* expensesBox() const { return m_makharej; }
    ui::AEdit* netBox() const { return m_safi; }
    ui::AEdit* weightBox() const { return m_weight; }
    QLineEdit* costBox() const { return m_maye; }
    QLineEdit* resultBox() const { return m_sood; }
    QLabel* weightLine() const { return m_weightLine; }
    QPushButton* storeButton() const { return m_store; }
    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* blankRowButton() const { return m_blankRow; }
    QPushButton* searchButton() const { return m_search; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* receiptButton() const { return m_receipt; }
    QPushButton* closeButton() const { return m_close; }

    // Shows the truck sheet (F9); the print preview unless replaced (tests).
    std::function<void(const report::Report&)> ShowReport;
    // "رسيد بار (F11)": the goods receipt of a waybill; the shell fills it in.
    std::function<void(qint64 ladingNo)> OpenReceipt;
    // The main window's status line, after a store or a deletion.
    std::function<void()> RefreshStatusBar;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildBoxes();
    void buildGrid();
    void layOut();
    void connectCommands();
    void writeRow(int row, const OutOfTownRow& r);
    OutOfTownRow rowAt(int row) const;
    QList<OutOfTownRow> rows() const;
    OutOfTownHeader header() const;
    void recompute();
    void cellEdited(int row, const QString& col);
    void beforeLeavingCell(int row, const QString& col, bool& ok);
    bool chooseItem(int row);
    bool chooseWaybill(int row);
    bool store(); // true when stored
    // Another workstation changed the invoice since it was read: asks whether to read it again
    // (Yes) or to keep what is typed (No).
    void readAgainAfterChangeElsewhere(bool deleting);
    bool storeBeforeMoving();
    void storePressed();
    void previousPressed();
    void nextPressed();
    void blankRow();
    void searchPressed();
    void removePressed();
    void printPressed();
    void receiptPressed();

    OutOfTownInvoices m_invoices;
    TradingState m_state;
    bool m_loading = false;
    bool m_storedOnScreen = false; // the invoice on screen is in the books (not a new number)
    // The stored invoice as the screen read it (OutOfTownInvoices::signature).
    QString m_loadedSignature;

    QLineEdit* m_number;
    QLineEdit* m_accNo;
    QLineEdit* m_accOnvan;
    master::forms::AccountLookup* m_lookup;
    QLineEdit* m_carNo;
    ui::AEdit* m_tarikh;
    QLineEdit* m_tozihat;
    ui::AEdit* m_keraye;
    ui::AEdit* m_makharej;
    QLineEdit* m_maye;
    ui::AEdit* m_safi;
    QLineEdit* m_sood;
    ui::AEdit* m_weight;
    ui::AGrid* m_grid;
    QLabel* m_weightLine;
    QPushButton* m_store;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_blankRow;
    QPushButton* m_search;
    QPushButton* m_remove;
    QPushButton* m_print;
    QPushButton* m_receipt;
    QPushButton* m_close;
};

} // namespace trading::forms

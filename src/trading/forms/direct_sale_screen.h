#pragma once

#include "trading/direct_sale.h"
#include "ui/aform.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace report {
struct Report;
}

namespace ui {
class AGrid;
}

namespace trading::forms {

// "فروش مستقيم": one market day's sales entered from the paper invoices, each row naming the
// waybill its goods come from. F2 stores the day (nothing when unchanged since the last store),
// F5 blanks a row, "حذف کلی فرم" deletes the day, the two day buttons move to the nearest date with
// direct sales without storing, F7 stores and shows the row's buyer's statement of the day, F9
// stores and previews the day list, Esc asks before closing. A row takes its item from the item
// list of the open waybills and its waybill from the receipt list of those holding the item.
class DirectSaleScreen final : public ui::AForm {
    Q_OBJECT
public:
    DirectSaleScreen(db::Books books, TradingState state, QWidget* parent = nullptr);

    // The shell's checks before opening: false (the user told why) beside the receipt or the
    // out-of-town screen.
    static bool MayOpen();

    void loadDate(const QString& date);
    QString date() const;
    QList<DirectSaleRow> rows() const;

    ui::AGrid* grid() const { return m_grid; }
    QLineEdit* dateBox() const { return m_date; }
    QLabel* dayLabel() const { return m_dayLabel; }
    QLabel* balanceLabel() const { return m_balance; }
    QPushButton* storeButton() const { return m_store; }
    QPushButton* blankRowButton() const { return m_blankRow; }
    QPushButton* removeDayButton() const { return m_removeDay; }
    QPushButton* previousDayButton() const { return m_previousDay; }
    QPushButton* nextDayButton() const { return m_nextDay; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* printInvoiceButton() const { return m_printInvoice; }
    QPushButton* closeButton() const { return m_close; }

    // Shows the day list (F9); the print preview unless replaced (tests).
    std::function<void(const report::Report&)> ShowReport;
    // "چاپ فاکتور (F7)": the buyer's statement of the day, after the day was stored; the shell
    // fills it in.
    std::function<void(const QString& accNo, const QString& date)> ShowBuyerStatement;
    // The main window's status line, after a store or a deletion.
    std::function<void()> RefreshStatusBar;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGrid();
    void layOut();
    void writeRow(int row, const DirectSaleRow& r);
    DirectSaleRow rowAt(int row) const;
    bool store(); // true when stored or nothing to store
    // The day's store, checked against the day as it was read; a day another workstation stored
    // meanwhile is not stored over: the user is asked whether to read it again.
    DirectSaleStoreResult storeDay();
    void storePressed();
    void blankRow();
    void removeDay();
    void previousDay();
    void nextDay();
    void print();
    void printInvoice();
    void beforeLeavingCell(int row, const QString& col, bool& ok);
    void cellEdited(int row, const QString& col);
    void cellEntered();

    DirectSale m_sale;
    TradingState m_state;
    QString m_oldDate;                 // the date of the last store; emptied by every edit
    QString m_loadedDate;              // the date the grid was read for
    QList<DirectSaleRow> m_loadedRows; // its sales as the books held them when read or stored
    bool m_loading = false;

    QLineEdit* m_date;
    QLabel* m_dayLabel;
    ui::AGrid* m_grid;
    QLabel* m_balance;
    QPushButton* m_store;
    QPushButton* m_blankRow;
    QPushButton* m_removeDay;
    QPushButton* m_previousDay;
    QPushButton* m_nextDay;
    QPushButton* m_print;
    QPushButton* m_printInvoice;
    QPushButton* m_close;
};

} // namespace trading::forms

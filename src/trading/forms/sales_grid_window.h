#pragma once

#include "db/books.h"
#include "db/row_source.h"
#include "report/export_rows.h"
#include "report/report.h"
#include "trading/trading_state.h"
#include "ui/aform.h"

#include <functional>
#include <memory>

class QPushButton;

namespace ui {
class AGrid;
struct AGridColumn;
} // namespace ui

namespace trading::forms {

// What the grid windows of the sales reports share: the list in a grid with its totals,
// "پرينت (F9)" (the printed list in preview), "فایل اکسل (F2)" where the list has a spreadsheet,
// "مشاهده عمليات  (F7)" and a double click (the goods receipt of the row's waybill), and
// "خروج (Esc)".
class SalesGridWindow : public ui::AForm {
    Q_OBJECT
public:
    ui::AGrid* grid() const { return m_grid; }
    QPushButton* printButton() const { return m_printButton; }
    QPushButton* spreadsheetButton() const { return m_spreadsheetButton; } // nullptr when none
    QPushButton* receiptButton() const { return m_receiptButton; }

    void print();
    void exportSpreadsheet();
    void openReceiptOfRow();
    // The waybill of a stored row, and of the focused row; 0 when there is none.
    qint64 ladingNoAt(int row) const;
    qint64 currentLadingNo() const;

    // Where the printed list goes (the preview by default).
    std::function<void(const report::Report&)> showReport;
    // The spreadsheet file to write ("" cancels).
    std::function<QString(const QString& suggested)> chooseSpreadsheetPath;
    // Opens the goods receipt on a waybill, when the user may open it (the shell decides).
    std::function<void(qint64 ladingNo)> openReceipt;

protected:
    SalesGridWindow(const QString& formName, db::Books books, TradingState state, bool withSpreadsheet,
                    QWidget* parent);

    void setColumns(const QList<ui::AGridColumn>& columns);
    // Shows `rows` under `caption`.
    void showRows(std::unique_ptr<db::RowSource> rows, const QString& caption);

    // The list as printed and as a spreadsheet, read again when asked for.
    virtual report::Report printedList() const = 0;
    virtual QList<report::ExportRow> spreadsheetRows() const;

    const db::Books& books() const { return m_books; }
    const TradingState& state() const { return m_state; }

private:
    void openReceiptOf(qint64 ladingNo);

    db::Books m_books;
    TradingState m_state;
    ui::AGrid* m_grid;
    QPushButton* m_printButton;
    QPushButton* m_spreadsheetButton = nullptr;
    QPushButton* m_receiptButton;
};

} // namespace trading::forms

#pragma once

#include "trading/goods_receipt.h"
#include "trading/sales.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;

namespace report {
struct Report;
}

namespace ui {
class AGrid;
class GridLayoutStore;
} // namespace ui

namespace trading::forms {

// "فروش": the sales grid of the waybill on the receipt screen, opened modally over its lower
// part. Esc and F2 store and close, F5 blanks a row, F7 shows the stock status, F8 deletes every
// sale of the waybill, F9 previews the list of its sales, F12 starts the calculator, F1 lists the
// keys. Space in the buyer column opens the account list, "+" the new-account dialog.
class SalesGridDialog final : public QDialog {
    Q_OBJECT
public:
    SalesGridDialog(db::Books books, TradingState state, qint64 ladingNo, QWidget* receiptScreen);
    ~SalesGridDialog() override;

    qint64 ladingNo() const { return m_ladingNo; }
    bool stored() const { return m_stored; } // a store (or F8) succeeded while the window was open
    bool SWChange() const { return m_swChange; }
    int ErrorCnt() const { return m_errorCnt; }

    ui::AGrid* grid() const { return m_grid; }
    QLabel* balanceLabel() const { return m_balance; }
    QLabel* averageLabel() const { return m_average; }

    // The grid's rows as the store sees them.
    QList<SaleRow> rows() const;
    // Runs `read` over the pending copy of the waybill's sales as the grid's rows make it, seen by
    // this workstation only (Sales::readWithPending).
    void readOverTyping(const std::function<void()>& read);

    // SalesJumpRow: the statement's drill-down opens the grid on this row (1-based) instead of the
    // row after the last one.
    void setSalesJumpRow(int row) { m_jumpRow = row; }

    // Shows a report (F9); the print preview unless replaced (tests).
    std::function<void(const report::Report&)> ShowReport;

signals:
    // The typed sales changed: the receipt screen shows its remaining goods again.
    void pendingChanged();

public slots:
    // Esc and the window's close button.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // sales_grid_dialog.cpp
    void buildGrid();
    void connectKeysAndCells();
    void loadGrid();
    void writeRow(int row, const SaleRow& r);
    void escPressed();
    void f2Pressed();
    void closingKey(const std::function<void()>& key);
    void escClose();
    void f2Close();
    void finishStore(const SalesStoreResult& result);
    void readAgainAfterChangeElsewhere(bool deleting);
    void blankRow();
    void removeAll();
    void print();
    void showKeyList();
    void showStockStatus();

    // sales_grid_dialog_cells.cpp
    void cellEntered();
    void enterCell();
    void beforeLeavingCell(int row, const QString& col, const QString& text, bool& ok);
    void cellEdited(int row, const QString& col);
    bool resolveBuyer(int row, const QString& text);
    void setBuyer(int row, const QString& accNo);
    void chooseBuyerFromList(int row, const QString& prefix);
    void quickCreateBuyer(int row);
    void refreshBalanceLine(int row);
    SaleRow rowAt(int row) const;

    Sales m_sales;
    GoodsReceipt m_receipt;
    TradingState m_state;
    qint64 m_ladingNo;
    bool m_open = true;
    bool m_swChange = false;
    bool m_stored = false;
    bool m_loading = false;
    bool m_entryPending = false;
    bool m_inDialog = false;
    int m_errorCnt = 0;
    int m_jumpRow = 0;
    QString m_receiptDate;
    QList<SaleRow> m_loadedRows; // the waybill's sales as the grid read them
    QString m_pendingAverage;    // Panel2 over the typed sales, once an amount was left

    std::unique_ptr<ui::GridLayoutStore> m_layouts;
    ui::AGrid* m_grid;
    QLabel* m_balance;
    QLabel* m_average;
};

} // namespace trading::forms

#pragma once

#include "accounting/journal.h"
#include "db/books.h"
#include "trading/sale_types.h"
#include "trading/trading_state.h"

#include <functional>
#include <optional>

namespace report {
struct Report;
}

namespace trading {

// The sales of one waybill (`ac_t_ny$Foroosh` rows of type "F" and "FD", and the out-of-town rows
// shown among them): loading, the checks of the grid's cells, the computations of a row, the
// store with its journal lines and derived copies, deleting all sales, and the printed list.
class Sales {
public:
    Sales(db::Books books, TradingState state);

    const db::Books& books() const { return m_books; }
    const TradingState& state() const { return m_state; }

    // --- reading
    QList<SaleRow> load(qint64 ladingNo) const;
    QString receiptDate(qint64 ladingNo) const;
    bool isOpen(qint64 ladingNo) const;
    // Panel2 when the window is shown: "ميانگين في:" + the stored sales' average price (to tens).
    QString averagePriceText(qint64 ladingNo) const;
    // Panel2 after a move: "في:" + the pending copy's average price (to tens).
    QString pendingAveragePriceText(qint64 ladingNo) const;
    // The buyer's balance at the working date (empty for a zero balance, a blank account, and an
    // income account unless the user is a manager), with the cheques not yet due.
    accounting::BalanceLine balanceLine(const QString& accNo) const;

    // --- leaving a cell
    // A date cell: an unreadable date gives the counting message (`errorCnt` grows), a date before
    // the receipt's is refused.
    SaleDateCheck checkDate(qint64 ladingNo, const QString& text, int& errorCnt) const;
    // The quantity is more than the item's remaining stock (received less stored sales) and the
    // item is on the receipt.
    bool quantityExceeds(qint64 ladingNo, const QString& itemNo, double quantity) const;
    bool itemOnReceipt(qint64 ladingNo, const QString& itemNo) const;
    // The receipt's container weight per piece of the item, 0 when none.
    double containerWeight(qint64 ladingNo, const QString& itemNo) const;

    // --- computations of a row (halves to even)
    static double fiFromSum(qint64 amount, double weight); // Fi := Round(SumFi / Weight)
    static qint64 sumFromFi(double price, double weight);  // SumFi := Round(Fi × Weight)
    static double averageWeight(double weight, double quantity);

    // --- writing
    // Runs `read` over the pending copy `ac_t_ny$ForooshPre` as the grid's rows make it (rows of
    // 200003 and rows before the receipt left out). The copy is written in a transaction that is
    // rolled back once `read` is done: another workstation editing the same waybill never reads
    // this one's typing, nor this one its.
    void readWithPending(qint64 ladingNo, const QList<SaleRow>& rows, const std::function<void()>& read);
    // The checks of closing, in their order; an empty message when the grid may be stored.
    master::UserMessage closingRefusal(qint64 ladingNo, const QList<SaleRow>& rows, SalesCloseKey key) const;
    // The checks, then the store in one transaction. `loaded` is the waybill's sales as the grid
    // read them (load()): when the books no longer hold those sales (another workstation stored
    // them meanwhile), changed rows are refused (`changedElsewhere`) instead of removing the
    // other's sales, and rows left as loaded write nothing.
    SalesStoreResult store(qint64 ladingNo, const QList<SaleRow>& rows, SalesCloseKey key,
                           const std::optional<QList<SaleRow>>& loaded = std::nullopt);
    // Whether two lists hold the same sales (rows a store does not write and the order aside).
    static bool sameSales(const QList<SaleRow>& a, const QList<SaleRow>& b);
    // Esc without changes: the settlement copy rebuilt from the stored sales.
    void rebuildSettlementCopy(qint64 ladingNo);
    // F8: every "F"/"FD" sale of the waybill with its lines, but the income lines (accounts 7…);
    // a settled waybill is left as it is. False, removing nothing, when the books no longer hold
    // the sales `loaded`.
    bool removeAll(qint64 ladingNo, const std::optional<QList<SaleRow>>& loaded = std::nullopt);

    // --- print
    // The printed list of the waybill's sales: credit sales in the rows, every sale in "جمع:".
    report::Report printReport(qint64 ladingNo) const;

    // --- messages
    static QString quantityWarning();      // "تعداد فروش بیشتر از خرید شد"
    static QString quantityWarningTitle(); // "برنامه کلواران"
    static QString itemNotOnReceipt();     // "اين کالا در بارنامه موجود نمي باشد"
    static QString closeQuestion();        // "آيا اطلاعات جديد ذخيره گردد؟"
    static QString rowDeleteQuestion();    // "آيا مايل به حذف رديف هستيد"
    static QString cityRowRefusal(); // "شما مجاز به حذف فروش شهرستان نيستيد"
    static QString removeAllQuestion();
    static QString incompleteMessage(); // "اطلاعات براي ثبت کامل نمي باشد"
    static QString storeFailed(); // "عمليات ذخيره سازي با مشکل مواجه گرديد"
    // The refusal of a store (or of F8) over sales another workstation stored since the grid
    // read them, asking to read them again.
    static QString changedElsewhereQuestion(qint64 ladingNo, bool deleting = false);

    // The rows up to the last filled one.
    static QList<SaleRow> filledRows(const QList<SaleRow>& rows);

private:
    QString table(const QString& name) const { return m_books.yearTable(name); }
    void writeSales(qint64 ladingNo, const QList<SaleRow>& rows, int& currentRow);
    void writePendingRows(qint64 ladingNo, const QList<SaleRow>& rows, bool editing);
    void insertSettlementCopy(qint64 ladingNo, bool saleTypesOnly);

    db::Books m_books;
    TradingState m_state;
};

} // namespace trading

#pragma once

#include "db/books.h"
#include "db/row_source.h"
#include "trading/receipt_types.h"
#include "trading/trading_state.h"

#include <optional>

namespace trading {

// The goods receipt of one waybill (`ac_t_ny$BarNameh` and its goods in `ac_t_ny$Kherid`): its
// numbering, loading, storing with the goods summary, the 'K' journal lines and the backup copies,
// deleting, and the figures the receipt screen shows. Messages are the program's own; the screen
// only shows them.
class GoodsReceipt {
public:
    GoodsReceipt(db::Books books, TradingState state);

    const db::Books& books() const { return m_books; }
    const TradingState& state() const { return m_state; }

    // --- numbering
    // The number a new receipt gets: the highest stored number + 1 (1 for the first).
    qint64 proposedNumber() const;
    // "قبلي(F3)": the stored receipt before ladingNo, or nothing on the first one.
    std::optional<qint64> previousNumber(qint64 ladingNo) const;
    // "بعدي(F4)": the stored receipt after ladingNo, or a new number (highest + 1) past the last one.
    qint64 nextNumber(qint64 ladingNo) const;

    // --- reading
    bool exists(qint64 ladingNo) const;
    // IsWaybillOpen: Status is not 1 (a number without a row counts as open).
    bool isOpen(qint64 ladingNo) const;
    // Goods rows are stored for the number.
    bool hasStoredGoods(qint64 ladingNo) const;
    // The header of an empty receipt: working dates, commission 10, the configured method …
    ReceiptHeader clearedHeader(qint64 ladingNo) const;
    // The receipt of a number with its figures; a number without a row gives the cleared header.
    LoadedReceipt load(qint64 ladingNo) const;
    ReceiptTotals totals(qint64 ladingNo) const;
    // The finished unit price text of Panel10 for the goods shown and the fare.
    static QString finishedPrice(const QList<ReceiptGoodsRow>& goods, qint64 fare);
    // The remaining goods: the goods of `goodsTable` ("Kherid" or "KheridTmp") less the sales of
    // `salesTable` ("Foroosh" or "ForooshPre").
    QList<RemainingGoodsRow> remainingGoods(qint64 ladingNo,
                                            const QString& goodsTable = QStringLiteral("Kherid"),
                                            const QString& salesTable = QStringLiteral("Foroosh")) const;
    // The scale remainders against a sales table; `endScale` uses the destination scale.
    ScaleRemainder scaleRemainder(qint64 ladingNo, const QString& salesTable, bool endScale = false) const;
    // The remaining goods of the goods being edited: the working copy `ac_t_ny$KheridTmp` is
    // written and read in a transaction that is rolled back, so two workstations editing the same
    // waybill never see each other's typing.
    QList<RemainingGoodsRow> remainingOfTyped(qint64 ladingNo, const QList<ReceiptGoodsRow>& goods);

    // What a store writes of a receipt (the print and message counters aside: the store keeps
    // the stored ones), for telling whether the books still hold the receipt a screen read.
    static QString signature(const ReceiptHeader& header, const QList<ReceiptGoodsRow>& goods);
    // The signature of the receipt as stored now; empty without a stored row.
    QString storedSignature(qint64 ladingNo) const;

    // The commission a consignor brings when the box is left: nothing when the percentage is set
    // by hand or the stored waybill has one; else the account's Commission, 10 when it has none.
    std::optional<double> commissionDefault(qint64 ladingNo, const QString& consignorAccount,
                                            bool commissionSetByHand) const;

    // --- storing
    // The store, every check in its order. The number is settled, the checks are made and the
    // stored waybill row is removed and written again in one transaction: a failure leaves the
    // books exactly as they were, and a new receipt never replaces one another workstation
    // stored under the number shown (it takes the next free number: `renumbered`). `loaded` is
    // the signature of the receipt the screen read: when the books no longer hold it (another
    // workstation stored, settled or removed it meanwhile) the store writes nothing and says
    // `changedElsewhere`, but a receipt left as it was loaded is simply not written.
    ReceiptStoreResult store(const ReceiptHeader& header, const QList<ReceiptGoodsRow>& goods,
                             DocumentNumbering numbering = DocumentNumbering::Stored,
                             const std::optional<QString>& loaded = std::nullopt);

    // --- deleting
    // "حذف سطر(F5)" of a row with an item: the refusal when the item is sold, else empty.
    master::UserMessage rowRemovalRefusal(qint64 ladingNo, const QString& itemNo) const;
    // "حذف رسيد (F8) ": the refusal while the waybill has sales, else empty.
    master::UserMessage removalRefusal(qint64 ladingNo) const;
    // Deletes the receipt with its temporaries, backups, sales and journal lines (one
    // transaction). Nothing is deleted when it is settled or has sales (`Refused`), or when the
    // books no longer hold the receipt `loaded` (its signature) a screen read.
    DocumentRemoval remove(qint64 ladingNo, const std::optional<QString>& loaded = std::nullopt);

    // --- lists
    // The receipts the search dialog finds ("جستجو (F6)"), by date and number.
    std::unique_ptr<db::RowSource> searchRows(const ReceiptSearch& search) const;
    // The waybill numbers it finds.
    QList<qint64> searchNumbers(const ReceiptSearch& search) const;
    // The open receipts ("رسيد باز (F10)"), by date and number.
    std::unique_ptr<db::RowSource> openReceiptRows() const;
    // The stock status window (F7): per item what came in, what was sold and what is left.
    std::unique_ptr<db::RowSource> stockStatusRows(qint64 ladingNo) const;
    // Positions (1-based, entry order) of the waybill's sales whose whole unit price is below 10.
    QList<int> unpricedSalePositions(qint64 ladingNo) const;

    // --- messages
    static QString incompleteMessage();  // "اطلاعات بارنامه کامل نمي باشد"
    static QString closeQuestion();      // "آيا اطلاعات جديد ذخيره گردد؟"
    static QString rowRemovalQuestion(); // "آيا مايل به حذف خريد اين کالا هستيد"
    static QString removalQuestion();    // "آيا مايل به حذف اين بارنامه هستيد؟"
    static QString rowErrorMessage(int row);
    static QString unpricedSalesQuestion(const QList<int>& positions);
    // A new receipt stored under `stored` because another workstation took `shown` meanwhile.
    static QString renumberedMessage(qint64 shown, qint64 stored);
    // The refusal of a store (or a delete) of a receipt another workstation changed meanwhile,
    // asking to read it again.
    static QString changedElsewhereQuestion(qint64 ladingNo, bool deleting = false);

private:
    QString table(const QString& name) const { return m_books.yearTable(name); }
    QString remainingTotalsJoin() const;
    SqlQuery searchStatement(const ReceiptSearch& search) const; // without its ordering
    // The stored waybill row; false when there is none.
    bool readHeader(qint64 ladingNo, ReceiptHeader& header) const;
    QList<ReceiptGoodsRow> readGoods(qint64 ladingNo) const;
    // The banner's lower line: Safi + SafiRndVal grouped with the currency unit, empty without a
    // settlement row.
    QString settledAmount(qint64 ladingNo) const;
    // The checks of the store in their order, the header's defaults applied on the way (the fare
    // account, the fare and cost dates, commission 100 for a purchase without partner): the
    // refusal (empty for a settled waybill: nothing is said), or nothing when it may be stored.
    std::optional<master::UserMessage> storeRefusal(ReceiptHeader& header,
                                                    const QList<ReceiptGoodsRow>& goods) const;
    // The items sold from the waybill that are not among `goods`: "code"name", … for the message.
    QString soldGoodsMissing(qint64 ladingNo, const QList<ReceiptGoodsRow>& goods) const;

    db::Books m_books;
    TradingState m_state;
};

} // namespace trading

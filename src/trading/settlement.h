#pragma once

#include "db/books.h"
#include "trading/settlement_lines.h"
#include "trading/settlement_state.h"

#include <QString>

#include <functional>

// The settlement of a waybill with its consignor: the settlement rows and figures of the screen,
// the commission override, closing (booking the 'BB' lines) and reopening.
namespace trading {

// Asks the user an OK/Cancel question; true for OK.
using Confirm = std::function<bool(const QString& question)>;

enum class CloseOutcome {
    Cancelled,          // the user stopped at a question, or there is no such waybill
    ClosedWithoutLines, // settled with nothing booked (no sales; goods remain and no rows)
    Booked,             // settled and booked
    DetailsRewritten,   // the waybill was settled already: only its detail rows were written again
    Refused,            // refused with a message (see Settlement::lastMessage)
};

class Settlement {
public:
    Settlement(db::Books books, SettlementConfig config);

    const SettlementConfig& config() const { return m_config; }
    const db::Books& books() const { return m_books; }

    // Loads waybill n as the screen shows it. While the waybill is open its settlement rows are
    // rebuilt from the sales by its method; a settled waybill keeps its rows. The fare and
    // unloading shown are the receipt's; when they are automatic (IsAutoPay/IsAutoOut and none on
    // the receipt) they are the sold weight times the coefficients booked with the settlement, so
    // 0 until the waybill is closed. With IsRndSafi an open consignment gets the supplement that
    // rounds its net up to 10,000. The temporary rows the sheet prints from are written again.
    SettlementState load(int ladingNo);

    // The commission amount of an open consignment typed over the computed one: the waybill's
    // percentage becomes Round(amount / C × PH, 1) (one decimal) and the amount is used as the
    // commission. With no commission to scale (C = 0) the percentage is taken from the sales
    // total. False, with nothing changed, for a purchase or a settled waybill.
    bool overrideCommission(SettlementState& state, qint64 amount);

    // Closing the screen: the values set on it (supplement, commission partner and percentage,
    // coefficients) are kept for the next showing.
    void leaveScreen(const SettlementState& state);

    // "بستن صافي (F2)". Asks, in order and each able to stop the close: no sales (OK settles
    // without booking), a consignment's percentage other than 10, goods remaining (with no
    // settlement rows OK settles without booking). Then, in one transaction, sets Status 1, books
    // the 'BB' lines under the waybill date's document, writes the Safi row, the kept values and
    // the detail rows, and pays an automatic fare from the cash box. A settled waybill only gets
    // its detail rows written again. A waybill with sales whose method names none of the three
    // is refused: its rows cannot be worked out. `state` is loaded again afterwards.
    CloseOutcome close(SettlementState& state, const Confirm& confirm);

    // "لغو  صافي (F8)", in one transaction: Status 0, the Safi row and every 'BB' line of the
    // waybill removed (whatever document they stand in). `state` is loaded again.
    void reopen(SettlementState& state);

    // The temporary rows the sheet prints from: the figures of `state` in BarNamehTMP and its
    // rows, numbered, in ForooshTMP.
    void writeTemporaryRows(const SettlementState& state);

    // Settled and allowed to print (CanPrint).
    bool isPrintable(int ladingNo) const;
    // A sheet of the waybill was printed.
    void countPrint(int ladingNo);

    // The message of the last Refused close.
    const QString& lastMessage() const { return m_lastMessage; }

    static QString noSalesQuestion(); // "بارنامه داراي فروش نمي باشد آيا آن را مي بنديد؟"
    static QString commissionQuestion(); // "اخطار! درصد حق العمل مخالف 10 مي باشد آيا تاييد مي کنيد؟"
    static QString remainingGoodsQuestion(); // "بارنامه داراي باقيمانده مي باشد آيا مايل به بستن آن هستيد"
    static QString unknownPartnerMessage();
    static QString unknownMethodMessage();

private:
    void readWaybill(int ladingNo, SettlementWaybill& waybill) const;
    void readInputs(int ladingNo, SettlementInputs& inputs) const;
    void rebuildRows(const SettlementWaybill& waybill);
    QList<SettlementRow> readRows(int ladingNo) const;
    qint64 soldWeight(int ladingNo) const;
    qint64 purchaseTotal(int ladingNo) const;
    // The costs shown, the purchase total, and for a settled waybill what its close booked.
    void readCosts(SettlementState& state) const;
    QString balanceLine(const QString& accNo) const;
    // IsRndSafi on an open consignment: the supplement rounds the net up to 10,000.
    bool roundsNetUp(const SettlementWaybill& waybill) const;
    bool goodsRemain(int ladingNo) const;
    bool hasSales(int ladingNo) const;
    bool accountExists(const QString& accNo) const;
    void markSettled(int ladingNo);
    // The question asked; OK settles the waybill without booking anything.
    CloseOutcome closeWithoutLines(SettlementState& state, const Confirm& confirm, const QString& question);
    // `state` with the automatic fare and unloading of the close.
    SettlementState closingState(const SettlementState& state) const;
    // The close itself, in one transaction: Status 1, the 'BB' lines, the Safi row, the kept
    // values, the automatic fare from the cash box and the detail rows.
    void book(const SettlementState& closing);
    void writeConstants(const SettlementState& state);
    void writeDetails(const SettlementState& state);
    void writeSafi(const SettlementState& state, qint64 deductionsTotal, double exactSalesTotal);
    void writeLines(const SettlementWaybill& waybill, const QList<SettlementLine>& lines);

    db::Books m_books;
    SettlementConfig m_config;
    QString m_lastMessage;
};

} // namespace trading

#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace db {
class Books;
}

// The settlement of one waybill as its screen holds it: the waybill's header, the settlement rows
// (the sales grouped by the waybill's settlement method), the values the user sets on the screen
// and the figures computed from them.
namespace trading {

// The configuration values the settlement reads, and the working date.
struct SettlementConfig {
    bool isAutoPay = false;       // IsAutoPay: fare from a per-kilogram coefficient
    bool isAutoOut = false;       // IsAutoOut: unloading from a per-kilogram coefficient
    bool isRndSafi = false;       // IsRndSafi: round the net up to a multiple of 10,000
    bool isShowMandehSafi = true; // IsShowMandehSafi: the consignor's balance on the sheet
    QString currencyUnit = QStringLiteral("ریال");
    QString companyName; // T1
    QString address;     // T2 + " - " + T4
    QString workingDate;

    // The values of the company's configuration row.
    static SettlementConfig read(const db::Books& books, const QString& workingDate);
};

// The settlement methods of a waybill (`Revesh`).
namespace SettlementMethod {
QString separate(); // "تفکيکي": one row per item and whole-number waybill price
QString hundreds(); // "رُند دو رقم": one row per item and waybill price rounded to hundreds
QString average();  // "ميانگين": one row per item at its weighted average price
} // namespace SettlementMethod

// A row of the settlement grid.
struct SettlementRow {
    int itemNo = 0;
    QString itemName; // as the items table has it
    double quantity = 0;
    double weight = 0;
    double grossWeight = 0;    // gross weight with the containers
    double waybillPrice = 0;   // the waybill price shown (rounded or averaged by the method)
    double waybillAmount = 0;  // the waybill amount of the row's sales
    double weightPerPiece = 0; // weight per piece, one decimal
    qint64 netShare = 0;       // the row's share of the net

    bool returned() const { return waybillPrice == 0; } // a sale at price 0 is goods sent back
    // The name the grid and the sheet show: " (برگشتي)" follows the name of returned goods.
    QString displayName() const;
};

// The waybill row and what goes with it, as read.
struct SettlementWaybill {
    bool exists = false;
    int ladingNo = 0;
    QString carNo;
    int receiptNumber = 0;
    QString consignorAccount; // consignor
    QString consignorName;
    QString date;
    QString description;
    QString goodsSummary; // the goods summary "- سيب - ..."
    int kind = 0;         // 0 consignment, 1 purchase
    int status = 0;       // 0 open, 1 settled
    int printCount = 0;
    bool canPrint = true;
    double commissionPercent = 0; // commission percentage (purchases: the agent's share of the profit)
    QString method;
    QString purchasePartner;          // purchase partner, "0" or empty for none
    QString miscellaneousDescription; // description of the miscellaneous costs
    double originWeight = 0;          // scale at the origin
    double endWeight = 0;             // scale at the destination
    qint64 storedFare = 0;            // Keraye as stored
    double storedUnloading = 0;
    double porterage = 0;
    double handMoney = 0;
    qint64 miscellaneousCosts = 0;

    bool settled() const { return status == 1; }
    bool isPurchase() const { return kind == 1; }
    bool hasPurchasePartner() const;
};

// What the user sets on the screen, kept between showings in `SafiConst`.
struct SettlementInputs {
    qint64 supplement = 0;     // SafiRndVal: added to the net ("رنـد صافي - :")
    QString commissionPartner; // commission partner
    QString commissionPartnerName;
    double partnerPercent = 0;    // the partner's percentage of the commission
    int farePerKilogram = 0;      // fare per kilogram sold
    int unloadingPerKilogram = 0; // unloading per kilogram sold
};

// The figures of the screen.
struct SettlementFigures {
    // The costs as whole numbers (the fare and unloading shown: see Settlement::load).
    qint64 fare = 0;
    qint64 unloading = 0;
    qint64 porterage = 0;
    qint64 handMoney = 0;
    qint64 miscellaneousCosts = 0;

    double exactSalesAtWaybillPrice = 0; // sales at the waybill price
    double purchaseTotal = 0;            // purchase total
    double profit = 0;                   // purchase: profit before sharing
    double partnerShare = 0;             // purchase: the purchase partner's share
    qint64 commission = 0;               // commission, or the agent's share of the profit ("Sood" box)
    bool firstDeductionIsProfit = false; // the first deduction is a profit (purchase, C ≥ 0)
    qint64 deductionsTotal = 0;          // the "جمـع :" box
    qint64 netBeforeSupplement = 0;      // the net before the supplement

    // Column totals of the grid.
    double totalQuantity = 0;
    double totalWeight = 0;
    double sumSumFi = 0;
};

struct SettlementState {
    SettlementWaybill waybill;
    SettlementInputs inputs;
    QList<SettlementRow> rows;
    SettlementFigures figures;

    qint64 soldWeight = 0;      // G: the weight of all sales of the waybill, whole
    qint64 spreadCosts = 0;     // stored fare + unloading + miscellaneous, spread over the rows
    bool autoFare = false;      // automatic fare: IsAutoPay and no fare on the receipt
    bool autoUnloading = false; // automatic unloading: IsAutoOut and no unloading on the receipt
    // The commission amount typed over the computed one (a consignment), or the booked one of a
    // settled waybill: the commission shown and used instead of PH × sales / 100.
    std::optional<qint64> commissionOverride;
    QString balanceLine; // "Label19": the consignor's balance over all dates

    int ladingNo() const { return waybill.ladingNo; }
    // The net the screen shows, the supplement included.
    qint64 net() const { return figures.netBeforeSupplement + inputs.supplement; }
};

} // namespace trading

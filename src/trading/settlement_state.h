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

// The configuration values the settlement reads (named after the columns of `Config`), and the
// working date.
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
// The method a typed or stored text names, as one of the three above, or empty when it names
// none. Arabic kaf and yeh (ك ي ى) read as the Persian letters and blanks around and between
// words do not count, so "تفكيكي" typed on an Arabic keyboard is "تفکيکي".
QString recognised(const QString& text);
// "روش بارنامه بايد يکي از ..." : the refusal of a text that names no method.
QString unknownMessage();
} // namespace SettlementMethod

// A row of the settlement grid (`ForooshTMP`, and `SafiDetails` once settled).
struct SettlementRow {
    int itemNo = 0;
    QString itemName; // as the items table has it
    double quantity = 0;
    double weight = 0;
    double grossWeight = 0;  // JamWeight: the weight with the containers ("وزن با ظرف")
    double waybillPrice = 0; // Fi: the waybill price shown, rounded or averaged by the method ("في")
    // SumFi: the sum of the waybill amounts of the row's sales ("قيمت کل"). A waybill amount is
    // weight × waybill price and may carry a fraction, which the rules keep: the row is stored as
    // summed and the grid shows it rounded (halves to even).
    double waybillAmount = 0;
    double weightPerPiece = 0; // FNo: weight / quantity to one decimal ("م وزن")
    qint64 netShare = 0;       // Safi: the row's share of the net ("صافی")

    bool returned() const { return waybillPrice == 0; } // a sale at price 0 is goods sent back
    // The name the grid and the sheet show: " (برگشتي)" follows the name of returned goods.
    QString displayName() const;
};

// The waybill row (`BarNameh`) and what goes with it, as read.
struct SettlementWaybill {
    bool exists = false;
    int ladingNo = 0;
    QString carNo;
    int receiptNumber = 0;    // ResidNo
    QString consignorAccount; // SahebNo
    QString consignorName;
    QString date;         // Tarikh: the lines of the close go under this date's document
    QString description;  // Tozihat
    QString goodsSummary; // Kalas.Kala: "- سيب - ..."
    int kind = 0;         // 0 consignment, 1 purchase
    int status = 0;       // 0 open, 1 settled
    int printCount = 0;
    bool canPrint = true;
    // PH: the commission percentage; for a purchase the agent's share of the profit.
    double commissionPercent = 0;
    QString method;                   // Revesh: the settlement method (SettlementMethod)
    QString purchasePartner;          // SherikNo: the purchase partner, "0" or empty for none
    QString miscellaneousDescription; // MotafarregheSharh
    double originWeight = 0;          // Weight: the scale at the origin
    double endWeight = 0;             // EndWeight: the scale at the destination
    // The costs on the receipt, whole rials (the receipt stores whole amounts; a stored fraction
    // is rounded, halves to even, when read).
    qint64 storedFare = 0;         // Keraye
    qint64 storedUnloading = 0;    // P_Takhlie
    qint64 porterage = 0;          // PeyBari
    qint64 handMoney = 0;          // P_Dasti
    qint64 miscellaneousCosts = 0; // CostMotafarreghe

    bool settled() const { return status == 1; }
    bool isPurchase() const { return kind == 1; }
    bool hasPurchasePartner() const;
};

// What the user sets on the screen, kept between showings in `SafiConst`.
struct SettlementInputs {
    qint64 supplement = 0; // SafiRndVal: the rounding supplement added to the net ("رنـد صافي - :")
    QString commissionPartner;     // SharikNo: the commission partner's account ("شريک حق العمل:")
    QString commissionPartnerName; // his account's name
    double partnerPercent = 0;     // DarsadSharik: his percentage of the commission ("درصد شراکت:")
    int farePerKilogram = 0;       // AutoPayVal: fare per kilogram sold ("ضريب کرايه:")
    int unloadingPerKilogram = 0;  // AutoOutVal: unloading per kilogram sold ("ضريب تخليه:")
};

// The figures of the screen, in whole rials. Where the rules compute with a fraction (the sales
// at the waybill price are sums of weight × price), the exact value is kept for the arithmetic and
// the amount shown or booked is the whole one, rounded where it is shown or booked.
struct SettlementFigures {
    // The costs (the fare and unloading shown: see Settlement::load).
    qint64 fare = 0;               // "کرايه :"
    qint64 unloading = 0;          // "تخليه :"
    qint64 porterage = 0;          // "پي باري :"
    qint64 handMoney = 0;          // "دستي :"
    qint64 miscellaneousCosts = 0; // "متفرقه :"

    // SFF: the sales at the waybill price, the sum of the rows' waybill amounts. The commission,
    // the profit, the net and the averages are computed from the exact sum.
    double exactSalesAtWaybillPrice = 0;
    qint64 salesAtWaybillPrice = 0; // the exact sum rounded, halves to even: "جمع فروش:" (lblSumFi)
    qint64 purchaseTotal = 0;       // SFK: the purchase amounts of the receipt, "مبلغ خريد : "
    // P, a purchase: the profit before sharing, sales − purchases − (fare + porterage + unloading +
    // miscellaneous). Exact, as the sales; neither shown nor stored.
    double profit = 0;
    // S, a purchase with a purchase partner: his share of the profit, (100 − PH) / 100 × P, exact.
    // The box "سهم شریک:" shows |Round(S)|, the Safi row keeps S as computed (SherikSood, a float
    // column) and his journal line books its whole part (settlementLines).
    double partnerShare = 0;
    // C: the commission ("حق العمل :"), or for a purchase the agent's share of the profit ("سود :"
    // or "زيان :"): the `Sood` box.
    qint64 commission = 0;
    bool firstDeductionIsProfit = false; // SWSood: a purchase whose C is not negative
    qint64 deductionsTotal = 0;          // Jam: "جمـع :"
    qint64 netBeforeSupplement = 0;      // VSafi: the net before the rounding supplement

    // Column totals of the grid.
    double totalQuantity = 0;
    double totalWeight = 0;
};

struct SettlementState {
    SettlementWaybill waybill;
    SettlementInputs inputs;
    QList<SettlementRow> rows;
    SettlementFigures figures;

    qint64 soldWeight = 0; // G: the weight of all sales of the waybill, as a whole number
    // K3: the fare + unloading + miscellaneous costs shown (an automatic fare once it is worked
    // out), spread over the rows by weight (shareNet).
    qint64 spreadCosts = 0;
    bool autoFare = false;      // SWPay: IsAutoPay and no fare on the receipt
    bool autoUnloading = false; // SWOut: IsAutoOut and no unloading on the receipt
    // The commission amount typed over the computed one (a consignment), or the booked one of a
    // settled waybill: the commission shown and used instead of PH × sales / 100.
    std::optional<qint64> commissionOverride;
    QString balanceLine; // "Label19": the consignor's balance over all dates

    int ladingNo() const { return waybill.ladingNo; }
    // The net the screen shows ("صافی: "), the supplement included.
    qint64 net() const { return figures.netBeforeSupplement + inputs.supplement; }
};

} // namespace trading

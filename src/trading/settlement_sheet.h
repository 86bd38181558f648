#pragma once

#include "report/report.h"
#include "trading/settlement_state.h"

#include <QList>
#include <QString>

#include <optional>

namespace db {
class Books;
}

// The settlement sheet handed to the consignor ("TFRPBarNameh"), A4 portrait: the waybill's
// heading, its settled rows, the deductions, the net in figures and words, and the footer.
namespace trading {

class Settlement;

enum class SheetLayout {
    Plain,    // "صافی"
    Itemised, // "صافی به تفکیک کالا": each row's share of the net as an extra column
};

// A row of `SafiDetails` as the sheet prints it.
struct SettlementSheetRow {
    QString name; // " (برگشتي)" follows returned goods
    double quantity = 0;
    double weight = 0;
    double price = 0;       // Fi: "في فروش", printed rounded
    double amount = 0;      // SumFi as stored (it may carry a fraction): "قيمت کل", printed rounded
    double grossWeight = 0; // JamWeight
    qint64 netShare = 0;    // Safi: the itemised layout's "صافی"
};

// What the sheet prints, read from the settled waybill.
struct SettlementSheet {
    QString companyName;
    QString address;
    QString currencyUnit;

    int ladingNo = 0;
    int receiptNumber = 0;
    QString carNo;
    QString consignorName;
    QString consignorAccount;
    QString nationalCode;         // MelliCode: "کدملی:"
    QString picturePath;          // the consignor's picture, when its file exists
    QString recurringDescription; // Boneh
    QString description;          // the waybill's Tozihat
    double receivedQuantity = 0;
    double receivedWeight = 0; // the goods' weight, or the origin scale when they have none
    double originWeight = 0;
    double endWeight = 0;
    QString date;       // weekday + " : " + date
    int printCount = 1; // the number this print will have

    QList<SettlementSheetRow> rows;
    qint64 averagePrice = 0;

    bool purchase = false;
    bool firstDeductionIsProfit = true; // a purchase's first deduction is a profit
    qint64 commission = 0;              // SoodKhales: "حق العمل:" ("سود:", "زيان:")
    qint64 fare = 0;
    qint64 unloading = 0;
    qint64 porterage = 0;
    qint64 handMoney = 0;
    qint64 miscellaneousCosts = 0;
    QString miscellaneousDescription;
    qint64 deductionsTotal = 0; // Jam: "جمع مخارج:"
    qint64 partnerShare = 0;    // |Round(SherikSood)|
    bool partnerLoss = false;

    qint64 net = 0;      // Safi + SafiRndVal
    QString balanceLine; // printed when not empty
};

// "چاپ: اول " for the first print, "چاپ: سوم" for the third, else "چاپ: " + the count in words + "م".
QString printCountText(int count);
// The net in figures and in words with the currency word: "مبلغ صافي   …" for a net above 0,
// "اينجانب مبلغ   … بدهکار هستم …" otherwise.
QString netText(qint64 net, const QString& currencyUnit);
// " مبلغ 1,250,000 بستانکار است "name"" over all dates.
QString sheetBalanceText(qint64 balance, const QString& name);
QString sheetFooter(); // ".اين بارنامه بدون مهر و امضا فاقد اعتبار مي باشد. اشتباه از طرفين قابل برگشت است. "
QString signatureText(); // "مهر و امضا"
QString owesStillText(); // "!! الباقي بدهکار است !!"

// The sheet of a settled waybill as loaded in `state`. When the configuration shows the
// consignor's balance, the balance line is `balanceLine` when one is given (the screen's own), else
// the consignor's balance over all dates; otherwise there is none.
SettlementSheet readSettlementSheet(const db::Books& books, const SettlementConfig& config,
                                    const SettlementState& state, const QString& balanceLine = {});

// Before either layout is printed: the temporary rows of `state` are written again; a waybill
// that is settled and allowed to print is loaded again and its sheet read. Nothing otherwise.
std::optional<SettlementSheet> prepareSettlementSheet(Settlement& settlement, SettlementState& state,
                                                      const QString& balanceLine = {});

// The printed layout.
report::Report settlementSheetReport(const SettlementSheet& sheet, SheetLayout layout);

} // namespace trading

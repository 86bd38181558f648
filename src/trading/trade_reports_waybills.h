#pragma once

#include "report/report.h"

#include <QList>
#include <QString>

namespace db {
class Books;
}

// The consignor-side lists of the consignments: settlement lists and the receipt and waybill
// lists. Each reads the waybills, their sales and settlements of the year and prints through the
// report module.
namespace trading {

// The period, the account and, for the settlement list, the item name the dialogs ask for.
struct WaybillReportParams {
    QString fromDate;
    QString toDate;
    QString accNo;
    QString itemName; // empty: every item
};

// One settled or open waybill of the settlement list "ليست صافي".
struct SettlementListRow {
    qint64 ladingNo = 0;
    QString tarikh;
    QString carNo;
    QString kala;        // the waybill's goods summary
    double quantity = 0; // sold
    double weight = 0;   // sold, one decimal
    qint64 fi = 0;       // average price, the waybill price of a sale where one was set
    qint64 costs = 0;    // fare, unloading, hand money, porterage and other costs
    qint64 commission = 0;
    qint64 net = 0; // owed to the consignor: the settlement plus its rounding supplement
    int printCount = 0;
    QString tozihat;
};

struct SettlementList {
    QList<SettlementListRow> rows;
    double quantity = 0;
    qint64 weight = 0; // each waybill's weight rounded to whole units, then summed
    qint64 net = 0;
};

// The consignor's waybills of the period that are not open (Status <> 0), by number; with an
// item name only the waybills whose goods summary names it.
SettlementList settlementList(const db::Books& books, const WaybillReportParams& params);

// `balanceLine` is the consignor's balance over all dates, printed under the totals when given.
report::Report settlementListReport(const SettlementList& list, const WaybillReportParams& params,
                                    const QString& accountName, const QString& businessName,
                                    const QString& balanceLine = {}, const QColor& balanceColour = {});

// The receipt and waybill lists of the waybill and receipt menus.
enum class ReceiptListKind {
    ConsignorSettled, // "ليست بارنامه هاي صاحب بار"
    ConsignorAll,     // "رسيدهاي صاحب بار"
    Day,              // "رسيدهاي روز"
    All,              // "کليه رسيدها"
    AllSettled,       // "کليه بارنامه ها": the automatic fare and unloading where set
};

struct ReceiptListRow {
    QString tarikh;
    qint64 ladingNo = 0;
    QString name; // the consignor
    qint64 foroosh = 0;
    qint64 sood = 0;
    qint64 keraye = 0;
    qint64 takhlie = 0;
    qint64 peyBari = 0;
    qint64 dasti = 0;
    qint64 jam = 0;
    qint64 mandeh = 0; // the settlement plus its rounding supplement
};

QList<ReceiptListRow> receiptList(const db::Books& books, ReceiptListKind kind,
                                  const WaybillReportParams& params);

report::Report receiptListReport(const QList<ReceiptListRow>& rows, ReceiptListKind kind,
                                 const WaybillReportParams& params, const QString& accountName,
                                 const QString& businessName, const QString& workingDate);

} // namespace trading

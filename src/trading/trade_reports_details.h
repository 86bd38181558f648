#pragma once

#include "report/report.h"
#include "trading/trade_reports_waybills.h"

#include <QList>
#include <QString>

namespace db {
class Books;
}

// The detailed settlement list "لييست صافي به ريز": the consignor's settled waybills of a period,
// each followed by its goods sold and each item's share of the net.
namespace trading {

// One item sold on a waybill.
struct DetailedItemLine {
    QString itemName;
    double quantity = 0;
    double weight = 0;
    qint64 fi = 0;     // average price: amount / weight
    qint64 amount = 0; // Σ SumFi
    qint64 share = 0;  // the item's part of the net, by its amount
};

struct DetailedWaybill {
    int radif = 0; // 1, 2, … in the list's order
    qint64 ladingNo = 0;
    QString tarikh;
    QString carNo;
    double quantity = 0; // sold
    double weight = 0;
    qint64 amount = 0; // Σ SumFi of its sales
    qint64 net = 0;    // the settlement plus its rounding supplement
    QList<DetailedItemLine> items;
};

struct DetailedSettlementList {
    QList<DetailedWaybill> waybills;
    // "جمع کل:" over the waybill lines.
    qint64 net = 0;
    qint64 amount = 0;
    double weight = 0;
    double quantity = 0;
};

// The consignor's waybills with a settlement row, dated in the period and not open, by date and
// number. Built in memory: nothing is written.
DetailedSettlementList detailedSettlementList(const db::Books& books, const WaybillReportParams& params);

// `net` shared out by `amounts`: each part Round(net × amount / Σ amounts), the unit or two that
// rounding leaves over given to the parts rounded furthest, so the parts add up to the net. All 0
// when the amounts add up to 0.
QList<qint64> netShares(qint64 net, const QList<qint64>& amounts);

// The printed list under the title "ليست صافي"; `balanceLine` (the consignor's balance over all
// dates) closes it when given.
report::Report detailedSettlementListReport(const DetailedSettlementList& list,
                                            const WaybillReportParams& params, const QString& accountName,
                                            const QString& businessName, const QString& workingDate,
                                            const report::Paragraph& balanceLine = {});

} // namespace trading

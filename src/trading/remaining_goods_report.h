#pragma once

#include "report/report.h"

#include <QList>
#include <QString>

namespace db {
class Books;
}

// The goods still unsold on open waybills ("الباقي بارها"): per waybill and item for one consignor
// or for all, and per item over every open waybill ("الباقي بار برحسب کالا"). A settled waybill
// is never listed, whatever was left on it.
namespace trading {

// Received, sold and remaining quantity and weight, each rounded to one decimal.
struct RemainingFigures {
    double receivedQuantity = 0;
    double receivedWeight = 0;
    double soldQuantity = 0;
    double soldWeight = 0;
    double remainingQuantity = 0;
    double remainingWeight = 0;
};

struct WaybillRemainderRow {
    QString tarikh;
    qint64 ladingNo = 0;
    qint64 residNo = 0;
    QString carNo;
    QString consignor;
    QString itemName;
    RemainingFigures figures;
};

struct RemainingGoodsParams {
    QString fromDate;
    QString toDate;
    QString accNo; // empty: every consignor
};

// The open waybills dated in the period, per waybill and item received, by date and waybill.
QList<WaybillRemainderRow> remainingGoods(const db::Books& books, const RemainingGoodsParams& params);

struct ItemRemainderRow {
    qint64 itemNo = 0;
    QString itemName;
    RemainingFigures figures;
};

// Every item received on an open waybill, with what was received and sold of it on all of them.
QList<ItemRemainderRow> remainingGoodsByItem(const db::Books& books);

// The column sums of the printed list: whole numbers, rounded.
RemainingFigures remainingTotals(const QList<RemainingFigures>& rows);

report::Report remainingGoodsReport(const QList<WaybillRemainderRow>& rows,
                                    const RemainingGoodsParams& params, const QString& businessName);
report::Report remainingByItemReport(const QList<ItemRemainderRow>& rows, const QString& businessName,
                                     const QString& workingDate);

} // namespace trading

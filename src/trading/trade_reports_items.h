#pragma once

#include "db/row_source.h"
#include "report/report.h"
#include "trading/trading_state.h"

#include <QList>
#include <QString>

#include <memory>

namespace db {
class Books;
}

// The sales seen by item: the sums per item of the consignors of an account range
// ("سرجمع فروش کالاها") and the sales of one item ("فروش کالاي شماره …").
namespace trading {

struct ItemSumsParams {
    QString fromDate;
    QString toDate;
    QString fromAccNo; // the consignors whose waybills' sales count
    QString toAccNo;
};

struct ItemSalesSum {
    QString itemName;
    double quantity = 0;
    double weight = 0;
    qint64 fi = 0; // the amount over the weight; 0 for goods sold without weight
    qint64 sumFi = 0;
};

struct ItemSalesSums {
    QList<ItemSalesSum> rows; // the largest amount first
    double quantity = 0;
    double weight = 0;
    qint64 averageFi = 0; // the plain average of the sales' unit prices
    qint64 sumFi = 0;
};

ItemSalesSums itemSalesSums(const db::Books& books, const ItemSumsParams& params);

report::Report itemSalesSumsReport(const ItemSalesSums& sums, const ItemSumsParams& params,
                                   const QString& businessName);

struct OneItemParams {
    QString fromDate;
    QString toDate;
    qint64 itemNo = 0;
    QString itemName;
};

struct OneItemSale {
    QString tarikh;
    qint64 ladingNo = 0;
    double quantity = 0;
    double weight = 0;
    double fi = 0;
    qint64 sumFi = 0;
    QString accNo; // the buyer; empty for a cash sale
    QString accName;
};

struct OneItemSales {
    QList<OneItemSale> rows; // by waybill and date
    double quantity = 0;
    double weight = 0;
    qint64 sumFi = 0;
};

// "فروش کالاي شماره " + item + " ( " + name + " )"
QString oneItemTitle(const OneItemParams& params);
// The grid window's caption: business name, the period and the title.
QString oneItemCaption(const QString& businessName, const OneItemParams& params);

// The statement of the grid: Tarikh, LadingNo, Quantity, Weight, Fi, SumFi, AccNo, AccOnvan.
SqlQuery oneItemQuery(const db::Books& books, const OneItemParams& params);
std::unique_ptr<db::RowSource> oneItemRows(const db::Books& books, const OneItemParams& params);
OneItemSales oneItemSales(const db::Books& books, const OneItemParams& params);

// The printout lists the sales by date.
report::Report oneItemReport(const OneItemSales& sales, const OneItemParams& params,
                             const QString& businessName);

} // namespace trading

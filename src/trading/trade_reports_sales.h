#pragma once

#include "db/row_source.h"
#include "report/export_rows.h"
#include "report/report.h"
#include "trading/trading_state.h"

#include <QList>
#include <QString>

#include <memory>

namespace db {
class Books;
}

// The sales lists of a period: credit, cash, all sales, and credit sales still without a price,
// for every customer or for one. The grid window reads them as rows, the printout and the
// spreadsheet as plain structs; both come from the same statement.
namespace trading {

// SalesListMode: which sales a list shows.
enum class SalesListMode {
    Credit = 1,             // "فروشهاي نسيه": a buyer's account is set
    Cash = 2,               // "فروشهاي نقدي": no buyer
    All = 3,                // "کليه فروشها"
    CreditWithoutPrice = 4, // "فروشهاي نسيه بدون في": credit sales at a unit price of 9 or less
};

struct SalesListParams {
    QString fromDate;
    QString toDate;
    QString accNo; // the customer; empty: every customer
    SalesListMode mode = SalesListMode::Credit;
};

struct SalesListRow {
    QString tarikh;
    qint64 ladingNo = 0;
    QString accNo; // empty for a cash sale
    QString accName;
    QString itemName;
    double quantity = 0;
    double weight = 0;
    double fi = 0;
    qint64 sumFi = 0;
    qint64 payment = 0;
};

struct SalesList {
    QList<SalesListRow> rows;
    double quantity = 0;
    double weight = 0;
    qint64 sumFi = 0;
    qint64 payment = 0;
};

// The highest unit price that still counts as no price: the seller has not priced the sale yet.
inline constexpr double UnpricedSaleLimit = 9;

QString salesListTitle(SalesListMode mode);
// The grid window's caption: business name, the period and the list's title.
QString salesListCaption(const QString& businessName, const SalesListParams& params);

// The statement the lists read, by waybill and its row order: Tarikh, LadingNo, NesiehNo,
// AccOnvan, ItemName, Quantity, Weight, Fi, SumFi, Payment.
SqlQuery salesListQuery(const db::Books& books, const SalesListParams& params);
// Those rows for a grid (its totals from one aggregate statement).
std::unique_ptr<db::RowSource> salesListRows(const db::Books& books, const SalesListParams& params);
SalesList salesList(const db::Books& books, const SalesListParams& params);

// The printed list (A4) with the count line and the totals of quantity, weight, amount and payment.
report::Report salesListReport(const SalesList& list, const SalesListParams& params,
                               const QString& businessName);

// The spreadsheet of "فایل اکسل (F2)": the caption row, then one row per sale.
QList<report::ExportRow> salesListSheet(const SalesList& list);

} // namespace trading

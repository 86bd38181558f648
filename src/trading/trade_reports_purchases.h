#pragma once

#include "report/report.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Books;
}

// The purchases the agent made on his own account (waybills of kind 1): their list with the
// profit or loss of each, the profit per item or per purchase date, and the open waybills whose
// goods went out without a price.
namespace trading {

// The period and the consignors' range (compared as text) the dialogs ask for.
struct PurchaseReportParams {
    QString fromDate;
    QString toDate;
    QString fromAccNo;
    QString toAccNo;
};

// One goods line of a purchase.
struct PurchaseLine {
    QString itemName;
    double quantity = 0;
    double weight = 0;
    double fi = 0;
    qint64 sumFi = 0;
};

// One purchase waybill with its goods.
struct PurchaseBlock {
    QString tarikh;
    qint64 ladingNo = 0;
    QString consignor;
    qint64 keraye = 0;
    std::optional<qint64> profit; // the settlement's profit; none while the waybill is open
    QList<PurchaseLine> lines;
    double quantity = 0;
    double weight = 0;
    qint64 sumFi = 0;
};

struct PurchaseList {
    QList<PurchaseBlock> blocks;
    double quantity = 0;
    double weight = 0;
    qint64 sumFi = 0;
};

// The purchase waybills of the period and consignors, by date, each with its goods lines.
PurchaseList purchaseList(const db::Books& books, const PurchaseReportParams& params);

// The two statements of the purchase list (the goods lines, then the waybills); the values are the
// dates and the accounts in that order. For the benchmark's raw figures too.
QStringList purchaseListStatements(const db::Books& books);

// A profit grouped by thousands; a loss the same in parentheses: "(120,000)".
QString profitText(qint64 profit);

// "ليست خريدها و ريز آنها". `accountName` names the consignor when the range is one account.
report::Report purchaseListReport(const PurchaseList& list, const PurchaseReportParams& params,
                                  const QString& accountName, const QString& businessName);

// An open waybill (any kind) with sales still without a price (9 or less).
struct UnpricedWaybill {
    qint64 ladingNo = 0;
    QString tarikh;
    QString carNo;
    QString consignor;
    double quantity = 0; // of the unpriced sales only
    double weight = 0;
    qint64 fi = 0;             // their average price
    std::optional<qint64> net; // a settlement's net, should the waybill have one
    QString kala;              // the waybill's goods summary
};

QList<UnpricedWaybill> unpricedOpenWaybills(const db::Books& books, const QString& fromDate,
                                            const QString& toDate);

// "خريدهاي بدون في از تاريخ … تاتاريخ …".
report::Report unpricedWaybillsReport(const QList<UnpricedWaybill>& rows, const QString& fromDate,
                                      const QString& toDate, const QString& businessName);

// How the profit of the settled purchases is grouped.
enum class ProfitGrouping { Item, Date };

struct PurchaseProfitRow {
    QString key; // the item's name or the purchase date
    double quantity = 0;
    double weight = 0;
    qint64 purchaseFi = 0;
    qint64 purchaseAmount = 0;
    qint64 saleFi = 0;
    qint64 saleAmount = 0;
    qint64 profit() const { return saleAmount - purchaseAmount; }
};

// The settled purchase waybills dated in the period, per item (sales dated in the period too) or
// per purchase date (all their sales), the largest profit first.
QList<PurchaseProfitRow> purchaseProfit(const db::Books& books, ProfitGrouping grouping,
                                        const QString& fromDate, const QString& toDate);

// Its statement; the values are the dates.
QString purchaseProfitStatement(const db::Books& books, ProfitGrouping grouping);

// "سود و زيان خريدها برحسب کالا"; per date under the title of its own menu entry.
report::Report purchaseProfitReport(const QList<PurchaseProfitRow>& rows, ProfitGrouping grouping,
                                    const QString& fromDate, const QString& toDate,
                                    const QString& businessName);

} // namespace trading

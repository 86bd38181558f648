#pragma once

#include "trading/settlement_state.h"

#include <QList>

namespace db {
class Books;
}

// The settlement rows of an open waybill: its sales grouped by the waybill's settlement method,
// priced at the waybill price.
namespace trading {

// A sale as the settlement reads it (empty values as 0).
struct SettlementSale {
    int itemNo = 0;
    double quantity = 0;
    double weight = 0;
    double grossWeight = 0;       // JamWeight
    double salePrice = 0;         // Fi
    double saleAmount = 0;        // SumFi, as stored
    double typedWaybillPrice = 0; // FiBarNameh: the price to settle at instead of Fi; 0 = Fi

    bool hasWaybillPrice() const { return typedWaybillPrice != 0; }
    // FiBarNameh when it is set, else Fi.
    double waybillPrice() const { return hasWaybillPrice() ? typedWaybillPrice : salePrice; }
    // Weight × FiBarNameh when the waybill price is set (a fraction stays, as the rules sum it),
    // else the sale's amount.
    double waybillAmount() const { return hasWaybillPrice() ? weight * typedWaybillPrice : saleAmount; }
};

// The sales of a waybill in entry order.
QList<SettlementSale> readSettlementSales(const db::Books& books, int ladingNo);

// The rows of a method, in the order their groups first appear (the screen orders them by price):
// - "تفکيکي": one row per item and waybill price rounded to a whole number;
// - "رُند دو رقم": one row per item and waybill price rounded to hundreds;
// - "ميانگين": one row per item over the sales with a waybill price, at the weighted average
//   price, and one row per item for the sales without a price (returned goods);
// - a text that names no method (SettlementMethod::recognised): no rows.
// Prices are rounded as the engine rounded them (halves away from zero); a row's amount is always
// the sum of its sales' waybill amounts and its quantities the sums of theirs.
QList<SettlementRow> groupSettlementRows(const QList<SettlementSale>& sales, const QString& method);

// What the customers paid above the waybill price: Σ whole(SumFi) − Σ whole(Weight × FiBarNameh)
// over the sales with a waybill price. Negative when they paid less.
qint64 waybillPriceDifference(const QList<SettlementSale>& sales);

// Σ of the sales' waybill amounts.
double waybillSalesTotal(const QList<SettlementSale>& sales);

} // namespace trading

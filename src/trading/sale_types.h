#pragma once

#include "master/user_message.h"

#include <QList>
#include <QString>

namespace trading {

// One row of a waybill's sales grid.
struct SaleRow {
    QString tarikh;
    QString accNo; // the credit buyer; empty or "0" for a cash sale
    QString accOnvan;
    QString itemNo; // empty or "0" without item
    QString itemName;
    double quantity = 0;
    double jamWeight = 0;  // gross weight with containers
    double weight = 0;     // net weight
    double fi = 0;         // unit price
    qint64 sumFi = 0;      // amount
    qint64 payment = 0;    // paid at the load (credit sales)
    double fno = 0;        // average weight of a piece
    double fiBarNameh = 0; // the price the settlement uses instead of Fi; 0 = Fi
    int fCityNo = 0;       // out-of-town invoice; 0 for a sale entered here
    QString type;          // as loaded: "F", "FD", "F" + invoice …; empty for a new row
    int radifRow = 0;      // stored display order
    QString ind;           // paper invoice number
    qint64 kargari = 0;    // labour charge
    QString cityName;      // the out-of-town invoice's customer

    bool isCredit() const;  // a buyer other than "" and "0"
    bool hasItem() const;   // an item other than "" and "0"
    bool hasAmount() const; // a quantity or a weight
    bool isFilled() const;  // anything typed but the date
    qint64 code() const;    // the item number, 0 without item
    // The type a store writes: the row's own when not blank and not "0", else "F".
    QString storedType() const;
};

// What a sale books (item, amounts, the credit buyer and his payment, the labour), for telling
// whether stored sales are still those a screen loaded.
QString SaleSignature(const SaleRow& row);

// How the window is being closed: Esc runs every check, F2 does not check that the items are on
// the receipt.
enum class SalesCloseKey { Esc, F2 };

// The outcome of storing a sales grid. A failed store has written nothing.
struct SalesStoreResult {
    bool ok = false;
    // Refused because the waybill's sales in the books are no longer those the grid loaded.
    bool changedElsewhere = false;
    master::UserMessage message;
};

// The outcome of leaving a date cell.
struct SaleDateCheck {
    bool ok = false;
    QString date; // the date in its full form when it passed
    master::UserMessage message;
};

} // namespace trading

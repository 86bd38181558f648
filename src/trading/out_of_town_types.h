#pragma once

#include "master/user_message.h"

#include <QList>
#include <QString>

namespace trading {

// The header of an out-of-town invoice: one truck load sent to a buyer in another town.
struct OutOfTownHeader {
    int number = 0; // FCityNo
    QString accNo;  // the buyer
    QString accOnvan;
    QString carNo;
    QString tarikh;
    QString tozihat;
    qint64 keraye = 0;   // freight of the truck
    qint64 makharej = 0; // other expenses of the load
    qint64 safi = 0;     // the net the buyer announced
    double weight = 0;   // the weight declared for the truck
};

// One goods row: taken from an open waybill at the day price.
struct OutOfTownRow {
    qint64 ladingNo = 0;
    QString itemNo; // empty or "0" without item
    QString itemName;
    QString consignorName;
    double quantity = 0;
    double weight = 0;
    double fi = 0; // the day price
    qint64 sumFi = 0;

    qint64 code() const { return itemNo.trimmed().toLongLong(); }
    bool hasItem() const { return code() != 0; }
    bool isFilled() const;
};

struct OutOfTownInvoice {
    OutOfTownHeader header;
    QList<OutOfTownRow> rows;
};

// The figures of the load: its cost and the business's profit (negative for a loss).
struct OutOfTownFigures {
    qint64 goods = 0;  // Σ SumFi
    qint64 cost = 0;   // Maye: goods + freight + expenses
    qint64 result = 0; // Sood: announced net − cost
};

// The weight line under the grid: the declared weight against the rows' weight.
struct WeightLine {
    enum class Kind { Equal, Short, Over };
    Kind kind = Kind::Equal;
    QString text;
};

struct OutOfTownStoreResult {
    bool ok = false;
    master::UserMessage message;
    int number = 0;          // the number stored under
    bool renumbered = false; // another than the one shown: another workstation took that one
    // Refused: another workstation changed or removed the invoice since the screen read it.
    bool changedElsewhere = false;
    // What the next store compares with: the document as this store wrote it, or the reading it
    // was given when nothing was written.
    QString signature;
};

// The boxes of the search: an empty one is not a condition.
struct OutOfTownSearch {
    QString number;
    QString carNo;
    QString tarikh;
};

} // namespace trading

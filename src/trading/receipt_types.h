#pragma once

#include "master/user_message.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace trading {

// The settlement methods of a waybill, in the order of the drop-down and of `ResidRevesh`.
QStringList SettlementMethods();

// The header of a goods receipt as its boxes hold it.
struct ReceiptHeader {
    qint64 ladingNo = 0;                             // LadingNo
    QString consignorAccount = QStringLiteral("50"); // consignor account
    QString consignorName;
    QString date; // receipt date
    QString receiptNumber = QStringLiteral("0");
    QString carNo;
    qint64 fare = 0;               // fare
    QString fareDate;              // K_Tarikh
    qint64 porterage = 0;          // porterage
    qint64 unloading = 0;          // unloading (P_Takhlie)
    qint64 handMoney = 0;          // hand money (P_Dasti)
    double baskool = 0;            // origin-scale net weight (Weight)
    double endWeight = 0;          // destination-scale net weight
    qint64 miscellaneousCosts = 0; // miscellaneous costs
    QString miscellaneousDate;
    QString miscellaneousDescription;
    double commissionPercent = 10; // commission percentage (PH)
    bool commissionSetByHand = false;
    QString method;          // settlement method text
    QString purchasePartner; // purchase partner
    QString purchasePartnerName;
    QString description;
    QString recurringDescription;              // recurring description text
    QString fareAccount = QStringLiteral("1"); // fare account
    QString fareAccountName;
    bool canPrint = true;
    int printCount = 0;
    int smsCount = 0;
    int status = 0; // 0 open, 1 settled
};

// One row of the goods grid.
struct ReceiptGoodsRow {
    QString itemNo; // as typed; empty or "0" is a row without item
    QString itemName;
    double containerWeight = 0; // container weight per piece (hidden column)
    double quantity = 0;
    double weight = 0;
    double purchasePrice = 0;  // purchase unit price
    qint64 purchaseAmount = 0; // purchase amount

    bool hasItem() const;
    qint64 code() const; // 0 without item
};

// A row of the remaining-goods pane.
struct RemainingGoodsRow {
    qint64 itemNo = 0;
    QString itemName;
    double quantity = 0;
    double weight = 0;
};

// The scale remainder shown beside a scale box: "0", the unsold weight + " کسر", or the surplus
// + "   اضافه  " in red.
struct ScaleRemainder {
    QString text;
    bool surplus = false; // shown in red

    bool operator==(const ScaleRemainder&) const = default;
};

// The sales figures of a waybill shown on the receipt.
struct ReceiptTotals {
    qint64 cashSales = 0;   // "جمع فروش نقدي"
    qint64 creditSales = 0; // "جمع فروش نسيه"
    qint64 payments = 0;    // "وجوه پاي بار"
};

// Everything the receipt screen shows for one number.
struct LoadedReceipt {
    bool stored = false; // a waybill row exists; otherwise the header is the cleared one
    ReceiptHeader header;
    QList<ReceiptGoodsRow> goods;
    ReceiptTotals totals;
    QList<RemainingGoodsRow> remaining;
    ScaleRemainder originRemainder; // against the origin scale
    ScaleRemainder endRemainder;    // against the destination scale
    QString finishedPrice;          // Panel10: "في تمام شده: " + price, empty without weight
    bool settled = false;           // Status 1: read-only, banner shown
    QString settledAmount;          // the banner's lower line, empty when there is no settlement row
};

// The outcome of storing a receipt. A failed store has written nothing.
struct ReceiptStoreResult {
    bool ok = false;
    master::UserMessage message; // why it failed (empty on success)
    ReceiptHeader stored;        // the header as written (defaults applied)
};

// The boxes of the search dialog; empty or "0" means "any".
struct ReceiptSearch {
    QString ladingNo;
    QString receiptNumber;
    QString carNo;
    QString date;

    bool isEmpty() const;
};

} // namespace trading

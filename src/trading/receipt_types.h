#pragma once

#include "master/user_message.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace trading {

// The settlement methods of a waybill, in the order of the drop-down and of `ResidRevesh`.
QStringList SettlementMethods();

// A code or number the user typed (an item code, a receipt number) read as a whole number,
// Persian digits as Latin ones; nothing for a blank text or one that is no whole number.
std::optional<qint64> TypedWholeNumber(const QString& text);

// The header of a goods receipt as its boxes hold it, with the `BarNameh` column each field fills.
struct ReceiptHeader {
    qint64 ladingNo = 0;                             // LadingNo: the waybill number
    QString consignorAccount = QStringLiteral("50"); // SahebNo: the consignor's account ("صاحب بار:")
    QString consignorName;                           // his account's name
    QString tarikh;                                  // Tarikh: the receipt date ("تاريخ:")
    QString receiptNumber = QStringLiteral("0"); // ResidNo: the receipt's paper number ("شماره رسيد:")
    QString carNo;                               // CarNo ("شماره ماشين:")
    qint64 fare = 0;                             // Keraye: the fare ("کرايه:")
    QString fareDate;       // K_Tarikh: the date the fare is booked ("تاريخ کرايه:")
    qint64 porterage = 0;   // PeyBari: the porterage ("مبلغ پي باري :")
    qint64 unloading = 0;   // P_Takhlie: the unloading charge ("مبلغ تخليه:")
    qint64 handMoney = 0;   // P_Dasti: the hand money ("دستـي:")
    double originScale = 0; // Weight: the origin scale's net weight ("خالص باسکول مبدا:")
    double endWeight = 0;   // EndWeight: the destination scale's ("خالص باسکول مقصد:")
    qint64 miscellaneousCosts = 0; // CostMotafarreghe: miscellaneous costs ("هزينه هاي متفرقه:")
    QString miscellaneousDate;     // MotafaregheDate: the date they are booked ("تاريخ هزينه:")
    QString miscellaneousDescription; // MotafarregheSharh: what they were
    double commissionPercent = 10;    // PH: the commission percentage ("درصد حق العمل:")
    bool commissionSetByHand = false; // CanChangeDarsad ("تغيير حق العمل")
    QString method;                   // Revesh: the settlement method ("روش بارنامه:")
    QString purchasePartner;          // SherikNo: the purchase partner ("شريک خريد:")
    QString purchasePartnerName;
    QString description;          // Tozihat ("توضيحات:")
    QString recurringDescription; // the Boneh text of BID ("نام بنه :")
    QString fareAccount =
        QStringLiteral("1"); // KerayehAcc: the account the fare is paid from ("تنخواه کرایه:")
    QString fareAccountName;
    bool canPrint = true; // CanPrint ("قابل چاپ باشد")
    int printCount = 0;   // PrintCount
    int smsCount = 0;     // SMSCount
    int status = 0;       // Status: 0 open, 1 settled
};

// One row of the goods grid.
struct ReceiptGoodsRow {
    QString itemNo; // as typed; empty or "0" is a row without item (the store refuses other text)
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
    // What was read of the stored receipt (GoodsReceipt::signature), empty without a stored row:
    // a store compares it with the books to tell whether another workstation changed it since.
    QString signature;
};

// The outcome of storing a receipt. A failed store has written nothing.
struct ReceiptStoreResult {
    bool ok = false;
    master::UserMessage message; // why it failed (empty on success)
    ReceiptHeader stored;        // the header as written (defaults applied, the number it got)
    bool renumbered = false;     // stored under another number than the one shown
    // Refused: another workstation changed or removed the receipt since the screen read it.
    bool changedElsewhere = false;
    // What the next store compares with: the document as this store wrote it, or the reading it
    // was given when nothing was written.
    QString signature;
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

#pragma once

#include "db/books.h"
#include "master/user_message.h"
#include "trading/trading_state.h"

#include <QString>

namespace trading {

// The choice of the waybill a sale takes its goods from, shared by the out-of-town invoice, the
// direct sale and the sales invoice: which open waybills hold an item, and whether a waybill may
// give a row its goods on a sale date.
class WaybillChoice {
public:
    explicit WaybillChoice(db::Books books);

    // The open waybills (`Status` not 1) holding the item.
    int openWaybillsHolding(qint64 itemNo) const;
    // The open waybills holding the item with what is left of it, for the receipt list.
    SqlQuery openWaybillsStatement(qint64 itemNo) const;
    bool holdsItem(qint64 ladingNo, qint64 itemNo) const;
    bool isOpen(qint64 ladingNo) const;    // a stored waybill whose Status is not 1
    bool isSettled(qint64 ladingNo) const; // a stored waybill whose Status is 1
    QString date(qint64 ladingNo) const;
    QString consignorName(qint64 ladingNo) const;
    qint64 receiptNumber(qint64 ladingNo) const; // ResidNo
    // What is left of the item on the waybill: received less every stored sale.
    double remainingWeight(qint64 ladingNo, qint64 itemNo) const;
    double remainingQuantity(qint64 ladingNo, qint64 itemNo) const;

    // Why a row may not take its goods from the waybill on `saleDate`; empty when it may.
    master::UserMessage refusal(qint64 ladingNo, qint64 itemNo, const QString& saleDate) const;

    static QString noOpenWaybill(); // "هيچ بار بازي شامل اين کالا موجود نمي باشد"
    static QString saleBeforeReceipt(); // "تاريخ فروش قبل از تاريخ خريد است"
    static QString itemNotOnWaybill(); // "کالاي انتخاب شده در بارنامه مذکور وجود ندارد"
    static QString settledWaybill(qint64 ladingNo); // "رسيد بار شماره " + n + " بسته شده است"
    static QString settledWaybillEdit(); // "اين بارنامه بسته شده است آن را تغيير ندهيد!؟؟"

private:
    QString table(const QString& name) const { return m_books.yearTable(name); }
    double remaining(qint64 ladingNo, qint64 itemNo, const QString& column) const;

    db::Books m_books;
};

} // namespace trading

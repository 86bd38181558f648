#pragma once

#include "db/books.h"

#include <QList>
#include <QString>

namespace money {

// The figures of the daily till report "گزارش روزانه دخل و صندوق" over a date range.
struct TillFigures {
    // receipts into the cash box
    qint64 cashSales = 0;      // "دريافت بابت فروش نقدي:"
    qint64 creditReceipts = 0; // "وجوه دريافتي از نسیه:"
    qint64 scalePayments = 0;  // "وجوه دريافتي پاي باسکول:"
    qint64 salesLabour = 0;    // "دریافتی کارگری در فروشها:"
    qint64 otherReceipts = 0;  // "سایر وجوه دریافتی:"
    qint64 bankReceipts = 0;   // "وجوه دريافتي از بانک:"
    qint64 safeReceipts = 0;   // "وجوه دريافتي از گاوصندوق:"
    qint64 chequesCashed = 0;  // "چکهاي دريافتي نقد شده:"
    // payments out of it
    qint64 expenses = 0;        // "مخارج روز :"
    qint64 receiptPayments = 0; // "وجوه پرداختي در رسيد بار:"
    qint64 carriage = 0;        // "جمع کرايه ها:"
    qint64 otherPayments = 0;   // "سایر وجوه پرداختی:"
    qint64 bankPayments = 0;    // "کارتخوانها و پرداختی به بانکها:"
    qint64 safePayments = 0;    // "وجوه پرداختي به گاوصندوق:"
    // cheques and the safe
    qint64 chequesReceived = 0; // "چکهاي دريافتي:"
    qint64 chequesSpent = 0;    // "چکهاي خرج شده:"
    qint64 safeMovement = 0;    // "گردش حساب گاوصندوق در تاريخ تعين شده:"
    qint64 safeTotal = 0;       // "موجودي کل گاو صندوق:" (up to today)

    qint64 receiptsTotal() const;
    qint64 paymentsTotal() const;
    // " باقي صند وق امروز: ": |receipts − payments| followed by "کسر" when receipts exceed the
    // payments, "اضافه" when the payments exceed them.
    QString remainderText() const;
};

// One row of the day-by-day cash report "گزارش کلي صندوق".
struct CashDay {
    QString tarikh;
    qint64 bed = 0;
    qint64 bes = 0;
    qint64 dayMandeh = 0; // the day's Σ(Bed − Bes)
    qint64 kolMandeh = 0; // the box's balance at the end of the day, all earlier days included
    QString dayMahiat;    // "بد", "بس" or empty
    QString kolMahiat;
};

// The three views of the cash box (100001): its balance and the safe's for the status bar, the
// till report of a date range and the day-by-day report. Everything is summed from the journal.
class CashBox {
public:
    explicit CashBox(db::Books books);

    // Σ(Bed − Bes) over every line of the account, all dates: positive is money in the box.
    qint64 cashBoxBalance() const;
    qint64 safeBalance() const;

    TillFigures till(const QString& fromDate, const QString& toDate, const QString& today) const;

    // One row per date in [from, to] on which the cash box has lines, in date order.
    QList<CashDay> days(const QString& fromDate, const QString& toDate) const;

private:
    qint64 balanceOf(QStringView accNo) const;
    // The figures the journal gives: receipts and payments of the cash box, cheques, the safe.
    void addJournalFigures(TillFigures& f, const QString& fromDate, const QString& toDate) const;

    db::Books m_books;
};

} // namespace money

/*
 * Helpers that insert rows into a company's tables through db::ExecSQL with bound parameters, plus
 * fill, which builds the whole test data set from them. Most rows go into the year tables named by
 * books.yearTable; Items and Config are addressed directly. Day is shared: it is the date of
 * journal document 2 and of every sale and waybill. fill runs in a fixed order: accounts, items,
 * the three document dates, journal lines, waybills, purchases, sales, the settlement rows for
 * waybill 7 and finally the Config update. The numbers are chosen so that totals in one table
 * match totals in another.
 */
#pragma once

// A small company with the parties, journal lines and one settled waybill the SMS and phone-export
// tests read. The figures are chosen so that each rule shows: one party moved in the period,
// one whose debit and credit in the period are equal, one without a mobile number, a consignor
// with a settled waybill and one waybill still open.
#include "support/temp_books.h"

#include "db/query_routines.h"
#include "db/schema/table_names.h"

namespace smstest {

using namespace Qt::StringLiterals;

// With PeriodFrom 05/05 and PeriodTo 05/31, document 1 (05/01) falls before the period, while
// documents 2 (Day, 05/10) and 3 (05/20) fall inside it.
inline const QString Day = u"1403/05/10"_s;
inline const QString PeriodFrom = u"1403/05/05"_s;
inline const QString PeriodTo = u"1403/05/31"_s;

inline void addAccount(const db::Books& books, const QString& no, const QString& parent, const QString& name,
                       const QString& mobile)
{
    // An empty mobile is bound as a null QVariant, so MobileNo holds NULL rather than an empty
    // string; account 300004 relies on this.
    db::ExecSQL(books,
                u"INSERT INTO "_s + books.yearTable(db::tables::Accounts) +
                    u" (Accno, PAccno, AccOnvan, MobileNo) VALUES (?, ?, ?, ?)"_s,
                {no, parent, name, mobile.isEmpty() ? QVariant() : QVariant(mobile)});
}

// Every line is written with Type 'T'. The waybill columns default to zero for lines that are not
// tied to a waybill.
inline void addLine(const db::Books& books, int sanadNo, const QString& accNo, const QString& sharh,
                    qint64 bed, qint64 bes, int ladingNo = 0, double quantity = 0, double weight = 0,
                    double fi = 0)
{
    db::ExecSQL(books,
                u"INSERT INTO "_s + books.yearTable(db::tables::Sanads) +
                    u" (SanadNo, AccNo, Sharh, Bed, Bes, Type, LadingNo, Quantity, Weight, Fi)"
                    " VALUES (?, ?, ?, ?, ?, 'T', ?, ?, ?, ?)"_s,
                {sanadNo, accNo, sharh, bed, bes, ladingNo, quantity, weight, fi});
}

inline void addSale(const db::Books& books, int ladingNo, const QString& buyer, int item, double quantity,
                    double weight, double fi)
{
    // SumFi is computed here as weight times fi; for example, 400.5 × 6000 gives 2403000.
    db::ExecSQL(
        books,
        u"INSERT INTO "_s + books.yearTable(db::tables::Foroosh) +
            u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {ladingNo, Day, buyer, item, quantity, weight, fi, weight * fi});
}

inline void addWaybill(const db::Books& books, int ladingNo, int status)
{
    // Each waybill gets the same owner (500002), charges and EndWeight. Only the lading number,
    // ResidNo (ladingNo + 100, so 107 for waybill 7) and Status differ.
    db::ExecSQL(
        books,
        u"INSERT INTO "_s + books.yearTable(db::tables::BarNameh) +
            u" (LadingNo, CarNo, ResidNo, SahebNo, Tarikh, Keraye, PeyBari, P_Takhlie, P_Dasti, Weight,"
            " Revesh, CostMotafarreghe, Tozihat, Kind, Status, EndWeight)"
            " VALUES (?, ?, ?, '500002', ?, 150000, 20000, 30000, 0, 600, ?, 5000, ?, 1, ?, 580.5)"_s,
        {ladingNo, u"12ع345"_s, ladingNo + 100, Day, u"ميانگين"_s, u"بار صبح"_s, status});
}

// Parties, lines on 1403/05/01, 05/10 and 05/20, waybill 7 settled and waybill 8 open.
inline void fill(const db::Books& books)
{
    addAccount(books, u"300002"_s, u"30"_s, u"ميوه فروشي رضا كريمي"_s, u"09121111111"_s);
    addAccount(books, u"300003"_s, u"30"_s, u"سوپر امید"_s, u"09122222222"_s);
    addAccount(books, u"300004"_s, u"30"_s, u"بقالی سر کوچه"_s, {});
    addAccount(books, u"500002"_s, u"50"_s, u"حسن کشاورز"_s, u"09123333333"_s);
    // The items are numbered 1 and 2 in the order listed. The purchase and sale rows below refer
    // to them by these numbers.
    int item = 1;
    for (const QString& name : {u"سیب"_s, u"پرتقال"_s})
        db::ExecSQL(books, u"INSERT INTO "_s + db::tables::Items + u" (ItemNo, ItemName) VALUES (?, ?)"_s,
                    {item++, name});
    const QString dates = books.yearTable(db::tables::SanadDate);
    // Documents 1, 2 and 3 get the dates 05/01, Day and 05/20 in that order. The sanadNo passed to
    // addLine refers to these numbers.
    int sanadNo = 1;
    for (const QString& date : {u"1403/05/01"_s, Day, u"1403/05/20"_s})
        db::ExecSQL(books, u"INSERT INTO "_s + dates + u" (SanadNo, Tarikh) VALUES (?, ?)"_s,
                    {sanadNo++, date});

    // For 300002, the 1000000 brought forward lies outside the period. Inside the period it has a
    // debit of 2500000 and a credit of 1200000, which leaves an overall debit balance of 2300000.
    addLine(books, 1, u"300002"_s, u"مانده قبلی"_s, 1000000, 0);
    addLine(books, 2, u"300002"_s, u"خرید سیب"_s, 2500000, 0, 7, 30, 550.5, 6000);
    addLine(books, 3, u"300002"_s, u"نقد"_s, 0, 1200000);
    // In the period, 300003 has a debit of 300000 and a credit of 300000, so its movements cancel
    // out.
    addLine(books, 1, u"300003"_s, u"مانده قبلی"_s, 800000, 0);
    addLine(books, 2, u"300003"_s, u"خرید"_s, 300000, 0);
    addLine(books, 2, u"300003"_s, u"نقد"_s, 0, 300000);
    addLine(books, 2, u"300004"_s, u"خرید"_s, 50000, 0);
    // The credit of 3530000 to the consignor is tied to waybill 7 through its LadingNo.
    addLine(books, 2, u"500002"_s, u"صافی بارنامه 7"_s, 0, 3530000, 7);

    addWaybill(books, 7, 1);
    addWaybill(books, 8, 0);
    // Waybill 7 buys items 1 and 2 with weights 400.5 and 180, which add up to the 580.5 EndWeight
    // given to every waybill. Waybill 8 buys only item 1.
    for (const auto& [lading, it, quantity, weight] :
         {std::tuple{7, 1, 20.0, 400.5}, std::tuple{7, 2, 12.0, 180.0}, std::tuple{8, 1, 5.0, 90.0}})
        db::ExecSQL(books,
                    u"INSERT INTO "_s + books.yearTable(db::tables::Kherid) +
                        u" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi) VALUES (?, ?, ?, ?, 0, 0)"_s,
                    {lading, it, quantity, weight});
    // The sales of waybill 7 take exactly what it bought: all 20 of item 1, and 10 + 2 = 12 of
    // item 2 (weight 150 + 30 = 180).
    addSale(books, 7, u"300002"_s, 1, 20, 400.5, 6000);
    addSale(books, 7, u"300002"_s, 2, 10, 150, 7000);
    addSale(books, 7, u"300003"_s, 2, 2, 30, 7000);
    db::ExecSQL(books, u"INSERT INTO "_s + books.yearTable(db::tables::BarNamehTMP) +
                           u" (LadingNo, SoodKhales, Jam, Safi) VALUES (7, 320000, 525000, 3529400)"_s);
    // Safi 3529400 plus SafiRndVal 600 gives 3530000, the credit posted to 500002 on document 2.
    db::ExecSQL(books, u"INSERT INTO "_s + books.yearTable(db::tables::Safi) +
                           u" (LadingNo, Kherid, Foroosh, Sood, SherikSood, Jam, Safi, SafiRndVal)"
                           " VALUES (7, 0, 3613000, 320000, 0, 525000, 3529400, 600)"_s);
    db::ExecSQL(books, u"INSERT INTO "_s + books.yearTable(db::tables::Kalas) +
                           u" (LadingNo, Kala) VALUES (7, 'سیب و پرتقال درجه یک از باغ های دماوند')"_s);
    // This is an UPDATE, so it changes the Config row that the new books already hold. With no
    // such row it would change nothing.
    db::ExecSQL(books, u"UPDATE "_s + db::tables::Config + u" SET T1 = ?, T2 = ?, T4 = ?"_s,
                {u"بارفروشی نمونه"_s, u"میدان مرکزی غرفه 12"_s, u"09120000000"_s});
}

} // namespace smstest

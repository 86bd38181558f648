#pragma once

// The agent's own purchases beside the consignments of the trade-report year, worked by hand:
//   waybill 11 (500002, 1403/05/03, settled, fare 30,000): bought 10 سیب 100 kg at 1,000
//     (100,000) and 5 پرتقال 50 kg at 2,000 (100,000); sold سیب 100 kg for 130,000 on 05/03 and
//     پرتقال 50 kg for 90,000 on 06/02 (after the period); settled at a profit of 60,000.
//   waybill 12 (500003, 1403/05/07, settled, fare 0): bought 4 انار 40 kg at 5,000 (200,000);
//     sold 40 kg for 80,000 on 05/07; settled at a loss of 120,000.
//   waybill 13 (500002, 1403/05/09, open): bought 2 موز 20 kg at 3,000 (60,000); two sales still
//     without a price (price 9: 8 kg, price 0: 2 kg) and one priced at 10 (5 kg).
//   waybill 14 (500002, 1403/06/05, settled): outside the period.
// The income lines (seeded accounts 700001, 700002): credits 5,000,000 and debits 1,000,000 on group 70,
// expenses 600,000 on group 80 in the period, more of each outside it, and a line of group 71 and 81 that
// does not count.
#include "trading/trade_reports_fixture.h"

#include "../money/journal_fixture.h"

namespace tradingtest {

struct FixturePurchase {
    int ladingNo;
    QString sahebNo;
    QString tarikh;
    int status;
    qint64 keraye;
    QVariant sood; // the settlement's profit; null: no settlement
};

struct PurchaseGoods {
    int ladingNo;
    int itemNo;
    double quantity, weight, fi, sumFi;
};

inline void addPurchaseYear(const db::Books& books)
{
    addTradeReportYear(books);
    const QList<FixturePurchase> purchases = {
        {11, u"500002"_s, u"1403/05/03"_s, 1, 30000, 60000},
        {12, u"500003"_s, u"1403/05/07"_s, 1, 0, -120000},
        {13, u"500002"_s, u"1403/05/09"_s, 0, 0, {}},
        {14, u"500002"_s, u"1403/06/05"_s, 1, 0, 1000},
    };
    for (const FixturePurchase& p : purchases) {
        db::ExecSQL(books,
                    u"insert into "_s + books.yearTable(db::tables::BarNameh) +
                        u" (LadingNo, CarNo, ResidNo, SahebNo, Tarikh, Keraye, Kind, Status) values"
                        " (?, ?, ?, ?, ?, ?, 1, ?)"_s,
                    {p.ladingNo, QString(u"22ب"_s + QString::number(p.ladingNo)), p.ladingNo, p.sahebNo,
                     p.tarikh, p.keraye, p.status});
        if (!p.sood.isNull())
            db::ExecSQL(books,
                        u"insert into "_s + books.yearTable(db::tables::Safi) +
                            u" (LadingNo, Kherid, Foroosh, Sood, SherikSood, Jam, Safi) values"
                            " (?, 0, 0, ?, 0, 0, 0)"_s,
                        {p.ladingNo, p.sood});
    }
    db::ExecSQL(
        books, u"insert into "_s + books.yearTable(db::tables::Kalas) + u" (LadingNo, Kala) values (13, ?)"_s,
        {u"- موز -"_s});
    const QList<PurchaseGoods> goods = {
        {11, 1, 10, 100, 1000, 100000}, {11, 2, 5, 50, 2000, 100000}, {12, 4, 4, 40, 5000, 200000},
        {13, 3, 2, 20, 3000, 60000},    {14, 1, 1, 10, 1000, 10000},
    };
    for (const PurchaseGoods& g : goods)
        db::ExecSQL(books,
                    u"insert into "_s + books.yearTable(db::tables::Kherid) +
                        u" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi) values (?, ?, ?, ?, ?, ?)"_s,
                    {g.ladingNo, g.itemNo, g.quantity, g.weight, g.fi, g.sumFi});
    const QList<FixtureSale> sales = {
        {11, u"1403/05/03"_s, 1, 10, 100, 1300, 130000, 0},
        {11, u"1403/06/02"_s, 2, 5, 50, 1800, 90000, 0},
        {12, u"1403/05/07"_s, 4, 4, 40, 2000, 80000, 0},
        {13, u"1403/05/09"_s, 3, 1, 8, 9, 72, 0},
        {13, u"1403/05/09"_s, 3, 0, 2, 0, 0, 0},
        {13, u"1403/05/09"_s, 3, 1, 5, 10, 50, 0},
        {14, u"1403/06/05"_s, 1, 1, 10, 1500, 15000, 0},
    };
    addFixtureSales(books, u"300003"_s, sales);
}

inline void addIncomeLines(const db::Books& books)
{
    using journalfixture::addLine;
    // 700001 and 700002 come with the seeded chart; groups 71 and 81 need their headings.
    for (const QString& group : {u"71"_s, u"81"_s})
        db::ExecSQL(books,
                    u"insert into "_s + books.yearTable(db::tables::Accounts) +
                        u" (Accno, PAccno, AccOnvan) values (?, null, ?)"_s,
                    {group, QString(u"گروه "_s + group)});
    journalfixture::addAccount(books, u"710001"_s, u"حساب گروه 71"_s);
    journalfixture::addAccount(books, u"800001"_s, u"هزينه حجره"_s);
    journalfixture::addAccount(books, u"810001"_s, u"حساب گروه 81"_s);
    addLine(books, {u"1403/05/02"_s, u"700001"_s, 0, 3'000'000});
    addLine(books, {u"1403/05/20"_s, u"700002"_s, 0, 2'000'000});
    addLine(books, {u"1403/05/21"_s, u"700002"_s, 1'000'000, 0});
    addLine(books, {u"1403/05/22"_s, u"800001"_s, 700'000, 0});
    addLine(books, {u"1403/05/23"_s, u"800001"_s, 0, 100'000});
    addLine(books, {u"1403/04/30"_s, u"700001"_s, 0, 9'000'000}); // before the period
    addLine(books, {u"1403/06/01"_s, u"800001"_s, 5'000'000, 0}); // after it
    addLine(books, {u"1403/05/05"_s, u"710001"_s, 0, 444'000});
    addLine(books, {u"1403/05/05"_s, u"810001"_s, 333'000, 0});
}

} // namespace tradingtest

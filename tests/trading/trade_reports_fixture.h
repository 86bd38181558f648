/*
 * Fills one fiscal year with consignment rows for the trade-report tests by writing straight into
 * the year tables. addTradeReportYear is the entry point. It first calls addParties so the
 * accounts and items exist, then writes the waybills with their item-name texts, the credit sales
 * through addFixtureSales, the goods received and the settlements. addSalesReportRows adds more
 * sales to that same year and is meant to run after addTradeReportYear on the same books. Each
 * plain struct carries one row, in the column order of its insert.
 */
#pragma once

// A small year of consignments for the trade reports, worked by hand: waybills of two consignors,
// open and settled, their sales (one at a waybill price) and settlements.
#include "trading/trading_fixture.h"

namespace tradingtest {

// One BarNameh row plus its Kalas text. The four QVariant costs are passed to the insert as they
// stand, so a row can leave them empty, while keraye is always a number.
struct FixtureWaybill {
    int ladingNo;
    QString sahebNo;
    QString tarikh;
    int status;
    qint64 keraye;
    QVariant takhlie, dasti, peyBari, other;
    QString kala;
};

// One Foroosh credit-sale row. sumFi is given, not computed, so it is set by hand: 50.3 kg at
// 2,000 gives 100,600. fiBarnameh is a separate waybill price and is 0 in most rows.
struct FixtureSale {
    int ladingNo;
    QString tarikh;
    int itemNo;
    double quantity, weight, fi, sumFi, fiBarnameh;
};

// One Safi row. In the rows below, safi is foroosh − sood − jam; for waybill 1 that is 201,000 −
// 16,080 − 135,000 = 49,920. Waybill 1's sood matches consignor 500002's commission of 8: 8% of
// 201,000 is 16,080.
struct FixtureSettlement {
    int ladingNo;
    double foroosh, sood, jam, safi;
    QVariant safiRndVal;
    int autoPay, autoOut;
};

// A received-goods row with count and weight only; Fi and SumFi are not part of this insert.
struct FixtureGoods {
    int ladingNo;
    int itemNo;
    double quantity, weight;
};

// Credit sales of one buyer, as the sales grid stores them.
inline void addFixtureSales(const db::Books& books, const QString& buyer, const QList<FixtureSale>& sales)
{
    // Every row gets the same buyer in NesiehNo, so one call covers one credit customer; an empty
    // list writes nothing.
    for (const FixtureSale& s : sales)
        db::ExecSQL(
            books,
            u"insert into "_s + books.yearTable(db::tables::Foroosh) +
                u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi, FiBarnameh)"
                " values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {s.ladingNo, s.tarikh, buyer, s.itemNo, s.quantity, s.weight, s.fi, s.sumFi, s.fiBarnameh});
}

inline void addTradeReportYear(const db::Books& books)
{
    // Runs first so that consignors 500002 and 500003, buyer 300002 and the item numbers used
    // below are in place.
    addParties(books);
    // The waybills with Status 1 are exactly those given a settlement row below (1, 2, 4, 5, 6);
    // waybills 3 and 7 stay open.
    const QList<FixtureWaybill> waybills = {
        {1, u"500002"_s, u"1403/05/01"_s, 1, 100000, 20000, 5000, QVariant(), 10000, u"- سیب -"_s},
        {2, u"500002"_s, u"1403/05/05"_s, 1, 50000, {}, {}, {}, {}, u"- پرتقال - موز -"_s},
        {3, u"500002"_s, u"1403/05/06"_s, 0, 0, {}, {}, {}, {}, u"- سیب -"_s},
        {4, u"500003"_s, u"1403/05/05"_s, 1, 0, {}, {}, {}, {}, u"- انار -"_s},
        {5, u"500002"_s, u"1403/06/01"_s, 1, 0, {}, {}, {}, {}, u"- سیب -"_s},
        // Outside the other tests' months: a settlement of two items, and goods still open.
        {6, u"500003"_s, u"1403/07/01"_s, 1, 0, {}, {}, {}, {}, u"- سیب - پرتقال -"_s},
        {7, u"500003"_s, u"1403/04/20"_s, 0, 0, {}, {}, {}, {}, u"- انار -"_s},
    };
    for (const FixtureWaybill& w : waybills) {
        // CarNo, ResidNo and Tozihat are built from the lading number, and PrintCount is ladingNo
        // % 3, so waybill 5 gets 2 and waybill 6 gets 0. Kind is always 0.
        db::ExecSQL(
            books,
            u"insert into "_s + books.yearTable(db::tables::BarNameh) +
                u" (LadingNo, CarNo, ResidNo, SahebNo, Tarikh, Keraye, P_Takhlie, P_Dasti, PeyBari,"
                " CostMotafarreghe, Tozihat, Kind, Status, PrintCount) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                " ?, 0, ?, ?)"_s,
            {w.ladingNo, QString(u"11ع"_s + QString::number(w.ladingNo)), w.ladingNo, w.sahebNo, w.tarikh,
             w.keraye, w.takhlie, w.dasti, w.peyBari, w.other,
             QString(u"بنه "_s + QString::number(w.ladingNo)), w.status, w.ladingNo % 3});
        db::ExecSQL(books,
                    u"insert into "_s + books.yearTable(db::tables::Kalas) +
                        u" (LadingNo, Kala) values (?, ?)"_s,
                    {w.ladingNo, w.kala});
    }
    // Waybill 1's two sales add up to 100,400 + 100,600 = 201,000, which is the foroosh of its
    // settlement. Waybill 3's apple sales are 1 + 39 = 40 of the 100 received.
    const QList<FixtureSale> sales = {
        {1, u"1403/05/01"_s, 1, 10, 100.4, 1000, 100400, 0},
        {1, u"1403/05/02"_s, 1, 5, 50.3, 2000, 100600, 1500},
        {2, u"1403/05/05"_s, 2, 3, 30.5, 2000, 61000, 0},
        {3, u"1403/05/06"_s, 1, 1, 10, 1000, 10000, 0},
        {3, u"1403/05/07"_s, 1, 39, 390, 1000, 390000, 0},
        {3, u"1403/05/06"_s, 3, 2, 20.25, 1000, 20250, 1200},
        {6, u"1403/07/01"_s, 1, 60, 600, 1000, 600000, 0},
        {6, u"1403/07/01"_s, 2, 40, 200, 2000, 400000, 0},
    };
    addFixtureSales(books, u"300002"_s, sales);
    // Waybill 2 is the only settlement with SafiRndVal left empty and with AutoPayVal and
    // AutoOutVal set (1,000 and 200).
    const QList<FixtureSettlement> settlements = {
        {1, 201000, 16080, 135000, 49920, 80, 0, 0},
        {2, 61000, 4880, 50000, 6120, QVariant(), 1000, 200},
        {4, 1000, 0, 0, 1000, 0, 0, 0},
        {5, 7000, 0, 0, 7000, 0, 0, 0},
        {6, 1000000, 0, 51000, 949000, 1000, 0, 0},
    };
    // The goods received: waybill 3 keeps 60 of its 100 apples after 40 sold.
    const QList<FixtureGoods> goods = {
        {1, 1, 15, 150.7}, {2, 2, 3, 30.5}, {3, 1, 100, 1000}, {3, 3, 10, 100.5},
        {6, 1, 60, 600},   {6, 2, 40, 200}, {7, 4, 50, 500},
    };
    // Waybills 4 and 5 get no goods rows, though both are settled.
    for (const FixtureGoods& g : goods)
        db::ExecSQL(books,
                    u"insert into "_s + books.yearTable(db::tables::Kherid) +
                        u" (LadingNo, ItemNo, Quantity, Weight) values (?, ?, ?, ?)"_s,
                    {g.ladingNo, g.itemNo, g.quantity, g.weight});
    for (const FixtureSettlement& s : settlements)
        db::ExecSQL(books,
                    u"insert into "_s + books.yearTable(db::tables::Safi) +
                        u" (LadingNo, Kherid, Foroosh, Sood, SherikSood, Jam, Safi, SafiRndVal, AutoPayVal, "
                        u"AutoOutVal)"
                        " values (?, 0, ?, ?, 0, ?, ?, ?, ?, ?)"_s,
                    {s.ladingNo, s.foroosh, s.sood, s.jam, s.safi, s.safiRndVal, s.autoPay, s.autoOut});
}

// Sales the sales reports add to that year: cash sales (a NULL buyer), customer 300003's sales at
// prices 9 and 10 and with payments, a sale of waybill 1 dated after waybill 3's, and one of
// the next month.
inline void addSalesReportRows(const db::Books& books)
{
    // Unlike FixtureSale, each row carries its own buyer, where an empty QVariant stands for a
    // cash sale. It also has a Payment instead of a waybill price.
    struct Row {
        int ladingNo;
        QString tarikh;
        QVariant nesiehNo;
        int itemNo;
        double quantity, weight, fi, sumFi, payment;
    };
    // sumFi is stored as given and is not always fi × weight: the price-9 row stores 362 for 9 ×
    // 40.25 = 362.25.
    const QList<Row> rows = {
        {2, u"1403/05/05"_s, QVariant(), 3, 2, 20, 1500, 30000, 0},
        {4, u"1403/05/05"_s, u"300003"_s, 4, 4, 40.25, 9, 362, 0},
        {4, u"1403/05/07"_s, u"300003"_s, 4, 1, 10, 10, 100, 50},
        {5, u"1403/06/01"_s, u"300003"_s, 1, 2, 20, 500, 10000, 5000},
        {3, u"1403/05/06"_s, QVariant(), 1, 1, 5, 1000, 5000, 0},
        {1, u"1403/05/20"_s, u"300003"_s, 1, 1, 10, 1200, 12000, 0},
    };
    for (const Row& r : rows)
        db::ExecSQL(
            books,
            u"insert into "_s + books.yearTable(db::tables::Foroosh) +
                u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi, Payment)"
                " values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {r.ladingNo, r.tarikh, r.nesiehNo, r.itemNo, r.quantity, r.weight, r.fi, r.sumFi, r.payment});
}

} // namespace tradingtest

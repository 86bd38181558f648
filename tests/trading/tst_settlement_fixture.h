/*
 * Builds small waybill fixtures straight into a temporary company and reads back what a settlement
 * leaves there. A test first calls seedParties for the shared accounts and items. It then fills a
 * Waybill value, optionally completing its purchases from its sales with receiveWhatWasSold, and
 * writes it with addWaybill. After the settlement runs, settlementLines, safiRow, status and count
 * query the year tables for the results. Assertions compare these against strings built by line,
 * so both sides use the same "AccNo|Sharh|Bed|Bes" format and the same party constants.
 */
#pragma once

// Small waybills written straight into a test company: the waybill row, its goods, its sales and
// the accounts they refer to, as the goods receipt and the sales grid leave them.
#include "db/books.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "trading/settlement_state.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace settlementtest {

using namespace Qt::StringLiterals;

// The consignor account is written as SahebNo on every waybill addWaybill inserts, so it is the
// account the net is booked to.
inline QString consignor()
{
    return u"500002"_s;
}
inline QString consignorName()
{
    return u"حسن رضايي"_s;
}
inline QString customer()
{
    return u"300002"_s;
}
// Seeded under parent 50 like the consignor; the purchase waybill of the forms tests names it as
// the partner through sherikNo.
inline QString partnerAccount()
{
    return u"500003"_s;
}
inline QString goodsSummary()
{
    return u"- سيب - "_s;
}

// One row of the Foroosh table, written as given: sumFi is not derived from fi here, so callers
// must keep the two consistent themselves.
struct Sale {
    int itemNo = 1;
    double quantity = 0;
    double weight = 0;
    double fi = 0;
    double sumFi = 0;
    QVariant fiBarNameh; // null: none
    QString customer;    // empty: a cash sale
};

// One row of the Kherid table; its Fi is not stored here but computed from sumFi and weight when
// addWaybill writes it.
struct Purchase {
    int itemNo = 1;
    double quantity = 0;
    double weight = 0;
    double sumFi = 0;
};

// The defaults describe an open sales waybill number 1 with PH 10, the separate method, no costs
// and sherikNo "0".
struct Waybill {
    int ladingNo = 1;
    QString date = u"1403/05/10"_s;
    int kind = 0;
    // Written to the PH column; the forms tests read it as the commission percent, e.g. 10 on
    // 1,000,000 of sales gives 100,000.
    double ph = 10;
    // Stored as text in Revesh, so any string can be written, including one that names no method.
    QString method = trading::SettlementMethod::separate();
    qint64 fare = 0;
    double unloading = 0;
    double porterage = 0;
    double handMoney = 0;
    // A nonzero value also fills MotafarregheSharh with a description; zero leaves it null.
    qint64 misc = 0;
    QString sherikNo = u"0"_s;
    QList<Purchase> purchases;
    QList<Sale> sales;
};

// Accounts and items every waybill of the tests uses.
inline void seedParties(const db::Books& books)
{
    const QString accounts = books.yearTable(db::tables::Accounts);
    const QString sql =
        u"insert into "_s + accounts + u" (Accno, PAccno, AccOnvan, MelliCode) values (?, ?, ?, ?)"_s;
    // Only the consignor gets a MelliCode; the partner and the credit customer are stored with a
    // null one.
    db::ExecSQL(books, sql, {consignor(), u"50"_s, consignorName(), u"0012345678"_s});
    db::ExecSQL(books, sql, {partnerAccount(), u"50"_s, u"شريک بار"_s, QVariant()});
    db::ExecSQL(books, sql, {customer(), u"30"_s, u"مشتري نسيه"_s, QVariant()});
    // The items table name is written out rather than passed through yearTable.
    const QString items = u"insert into ac_t_nn$Items (ItemNo, ItemName) values (?, ?)"_s;
    db::ExecSQL(books, items, {1, u"سيب"_s});
    db::ExecSQL(books, items, {2, u"پرتقال"_s});
}

inline void setConfig(const db::Books& books, const QString& column, const QVariant& value)
{
    // The update has no where clause, so it changes every Config row, and the column name is
    // pasted into the SQL, so it must be a literal column name.
    db::ExecSQL(books, u"update ac_t_nn$Config set "_s + column + u" = ?"_s, {value});
}

inline void addWaybill(const db::Books& books, const Waybill& w)
{
    // Status 0, PrintCount 0 and CanPrint 1 are fixed, so each waybill starts open and unprinted;
    // Weight 1000 and EndWeight 990 are fixed, and K_Tarikh repeats the waybill date.
    db::ExecSQL(
        books,
        u"insert into "_s + books.yearTable(db::tables::BarNameh) +
            u" (LadingNo, CarNo, ResidNo, SahebNo, Tarikh, Keraye, K_Tarikh, PeyBari, P_Takhlie, P_Dasti, "
            "Weight, PH, Revesh, CostMotafarreghe, MotafarregheSharh, SherikNo, Tozihat, Kind, Status, "
            "PrintCount, CanPrint, EndWeight, SMSCount, CanChangeDarsad) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 1, ?, 0, 0)"_s,
        {w.ladingNo, u"12ع345"_s, 7, consignor(), w.date, w.fare, w.date, w.porterage, w.unloading,
         w.handMoney, 1000.0, w.ph, w.method, w.misc, w.misc != 0 ? u"باربري"_s : QString(), w.sherikNo,
         u"بار شمال"_s, w.kind, 990.0});
    // One goods-summary row per waybill; its text reappears in the consignor's BB line
    // description.
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::Kalas) + u" (LadingNo, Kala) values (?, ?)"_s,
                {w.ladingNo, goodsSummary()});
    for (const Purchase& p : w.purchases) {
        // Fi is sumFi per kilogram, e.g. 500 kg with SumFi 4,000,000 stores Fi 8,000; a zero
        // weight stores 0 instead of dividing.
        db::ExecSQL(
            books,
            u"insert into "_s + books.yearTable(db::tables::Kherid) +
                u" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi, JamWeight) values (?, ?, ?, ?, ?, ?, 0)"_s,
            {w.ladingNo, p.itemNo, p.quantity, p.weight, p.weight != 0 ? p.sumFi / p.weight : 0.0, p.sumFi});
    }
    for (const Sale& s : w.sales) {
        // An empty customer writes a null NesiehNo for a cash sale; every row is type 'F' with
        // Payment 0.
        db::ExecSQL(books,
                    u"insert into "_s + books.yearTable(db::tables::Foroosh) +
                        u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi, Payment, Type, "
                        "FiBarnameh, JamWeight) values (?, ?, ?, ?, ?, ?, ?, ?, 0, 'F', ?, 0)"_s,
                    {w.ladingNo, w.date, s.customer.isEmpty() ? QVariant() : QVariant(s.customer), s.itemNo,
                     s.quantity, s.weight, s.fi, s.sumFi, s.fiBarNameh});
    }
}

// The sales of a waybill whose goods are all sold: one purchase row per item sold.
inline void receiveWhatWasSold(Waybill& w)
{
    // std::as_const keeps the range-for from detaching w.sales while the body changes w.purchases.
    for (const Sale& s : std::as_const(w.sales)) {
        bool found = false;
        for (Purchase& p : w.purchases) {
            // Every purchase row of the same item is increased, not only the first one found.
            if (p.itemNo == s.itemNo) {
                p.quantity += s.quantity;
                p.weight += s.weight;
                found = true;
            }
        }
        // A new purchase gets SumFi 0, so its stored Fi is 0. For example, sales of 100 kg of item
        // 1 and 10 kg of item 2 give purchases {1, 10, 100, 0} and {2, 1, 10, 0}.
        if (!found)
            w.purchases.append({s.itemNo, s.quantity, s.weight, 0});
    }
}

// The waybill's 'BB' lines as "AccNo|Sharh|Bed|Bes", in the order they were written.
inline QStringList settlementLines(const db::Books& books, int ladingNo)
{
    // Ordering by SID returns the lines in the order the close wrote them, which the tests rely on
    // when they take first().
    db::AQuery q(books);
    q.prepare(u"select AccNo, Sharh, Bed, Bes from "_s + books.yearTable(db::tables::Sanads) +
              u" where LadingNo = ? and Type = 'BB' order by SID"_s);
    q.addBind(ladingNo);
    QStringList lines;
    // Bed and Bes are read as integers, so any fraction is dropped from the text compared.
    for (q.open(); !q.Eof(); q.Next())
        lines << q.AsString(u"AccNo"_s) + u'|' + q.AsString(u"Sharh"_s) + u'|' +
                     QString::number(q.AsInteger(u"Bed"_s)) + u'|' + QString::number(q.AsInteger(u"Bes"_s));
    return lines;
}

inline QString line(const QString& accNo, const QString& sharh, qint64 bed, qint64 bes)
{
    return accNo + u'|' + sharh + u'|' + QString::number(bed) + u'|' + QString::number(bes);
}

// The Safi row as "Kherid|Foroosh|Sood|SherikSood|Jam|Safi|SafiRndVal", empty when there is none.
inline QString safiRow(const db::Books& books, int ladingNo)
{
    // Each figure is printed with no decimals, so the string compares whole rials.
    db::AQuery q(books);
    q.prepare(u"select Kherid, Foroosh, Sood, SherikSood, Jam, Safi, SafiRndVal from "_s +
              books.yearTable(db::tables::work::Safi) + u" where LadingNo = ?"_s);
    q.addBind(ladingNo);
    q.open();
    // An empty string tells a test that no Safi row was written for the waybill.
    if (q.Eof())
        return {};
    QStringList v;
    for (const QString& f : {u"Kherid"_s, u"Foroosh"_s, u"Sood"_s, u"SherikSood"_s, u"Jam"_s,
                             db::tables::work::Safi, u"SafiRndVal"_s})
        v << QString::number(q.AsFloat(f), 'f', 0);
    return v.join(u'|');
}

// The forms tests expect 0 on an open waybill and 1 after a close.
inline int status(const db::Books& books, int ladingNo)
{
    return int(db::ScalarInt(
        books, u"select Status from "_s + books.yearTable(db::tables::BarNameh) + u" where LadingNo = ?"_s,
        {ladingNo}));
}

// The table argument is a base name that is resolved through yearTable, like every other query
// here.
inline qint64 count(const db::Books& books, const QString& table, int ladingNo)
{
    return db::ScalarInt(
        books, u"select count(*) from "_s + books.yearTable(table) + u" where LadingNo = ?"_s, {ladingNo});
}

} // namespace settlementtest

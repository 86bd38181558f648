/*
 * Shared setup and readers for the trade tests. marketState gives the TradingState a service is
 * built with, dated Today, and addParties writes the accounts and items every fixture refers to.
 * goodsRow and saleRow fill service input rows and derive their prices and sums. The readers go
 * the other way: linesOf and texts turn one waybill's journal into comparable values and strings,
 * and dumpAll turns every table into sorted text so two database states can be compared.
 */
#pragma once

// A company with the parties and goods of a market morning, and the readings the trade tests
// compare: journal lines, table contents.
#include "db/schema/table_names.h"
#include "support/temp_books.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "trading/goods_receipt.h"
#include "trading/sales.h"

#include <QStringList>

namespace tradingtest {

using namespace Qt::StringLiterals;

// The working date marketState sets; storeWaybill also uses it as its default date, so expected
// dates in tests are this string.
inline const QString Today = u"1403/05/10"_s;

// Each call builds a new state in which only the working date, the manager flag and the company
// name are set; everything else keeps TradingState's defaults.
inline trading::TradingState marketState()
{
    trading::TradingState s;
    s.workingDate = Today;
    s.managerFlag = 1;
    s.companyName = u"حق العمل کاری نمونه"_s;
    return s;
}

// Consignors 500002 (commission 8) and 500003, credit buyers 300002 and 300003, the fare account
// 100005, items 1 سیب, 2 پرتقال, 3 موز, 4 انار.
inline void addParties(const db::Books& books)
{
    const QString accounts = books.yearTable(db::tables::Accounts);
    // PAccno names the two-digit group (50, 30 or 10), which this function does not create.
    const auto account = [&](const QString& no, const QString& parent, const QString& name,
                             double commission) {
        db::ExecSQL(books,
                    u"insert into "_s + accounts +
                        u" (Accno, PAccno, AccOnvan, Commission) values (?, ?, ?, ?)"_s,
                    {no, parent, name, commission});
    };
    // Only 500002 has a nonzero commission, 8.
    account(u"500002"_s, u"50"_s, u"حسن کشاورز"_s, 8);
    account(u"500003"_s, u"50"_s, u"باغ مهر"_s, 0);
    account(u"300002"_s, u"30"_s, u"میوه فروشی رضا"_s, 0);
    account(u"300003"_s, u"30"_s, u"سوپر امید"_s, 0);
    account(u"100005"_s, u"10"_s, u"تنخواه کرایه"_s, 0);
    // Item numbers follow the list order, 1 to 4. The items table is written by its literal
    // company-wide name rather than through yearTable.
    int no = 1;
    for (const QString& name : {u"سیب"_s, u"پرتقال"_s, u"موز"_s, u"انار"_s})
        db::ExecSQL(books, u"insert into ac_t_nn$Items (ItemNo, ItemName) values (?, ?)"_s, {no++, name});
}

// One journal line as the tests compare it.
struct Line {
    // The fields follow the order of linesOf's select, because linesOf fills them by position with
    // a brace list.
    QString date;
    QString accNo;
    qint64 bed = 0;
    qint64 bes = 0;
    QString type;
    qint64 ladingNo = 0;
    QString sharh;

    // Compares all seven fields, so equal lists need matching dates, types, lading numbers and
    // texts as well as amounts.
    bool operator==(const Line&) const = default;
};

inline QString toString(const Line& l)
{
    // Joins the fields in declaration order with " | ", with the amounts as whole numbers; bed 0
    // and bes 50,000 read "0 | 50000".
    return l.date + u" | "_s + l.accNo + u" | "_s + QString::number(l.bed) + u" | "_s +
           QString::number(l.bes) + u" | "_s + l.type + u" | "_s + QString::number(l.ladingNo) + u" | "_s +
           l.sharh;
}

// The journal lines of a waybill (every type but the money screens'), in the order written.
inline QList<Line> linesOf(const db::Books& books, qint64 ladingNo, const QString& typeFilter = {})
{
    // The inner join to SanadDate supplies the date, so a line with no SanadDate row is left out.
    // An empty typeFilter keeps every type; otherwise the type is quoted into the statement.
    // Ordering by SID gives the order written.
    db::AQuery q = db::OpenQuery(
        books,
        u"select D.Tarikh, S.AccNo, S.Bed, S.Bes, S.Type, S.LadingNo, S.Sharh from "_s +
            books.yearTable(db::tables::Sanads) + u" S inner join "_s +
            books.yearTable(db::tables::SanadDate) + u" D on S.SanadNo = D.SanadNo where S.LadingNo = ?"_s +
            (typeFilter.isEmpty() ? QString() : u" and S.Type = '"_s + typeFilter + u"'"_s) +
            u" order by S.SID"_s,
        {ladingNo});
    QList<Line> lines;
    for (; !q.Eof(); q.Next())
        lines.append({q.AsString(u"Tarikh"_s), q.AsString(u"AccNo"_s), q.AsInteger(u"Bed"_s),
                      q.AsInteger(u"Bes"_s), q.AsString(u"Type"_s), q.AsInteger(u"LadingNo"_s),
                      q.AsString(u"Sharh"_s)});
    return lines;
}

// Maps toString over the lines so that a failing comparison shows readable rows.
inline QStringList texts(const QList<Line>& lines)
{
    QStringList out;
    for (const Line& l : lines)
        out.append(toString(l));
    return out;
}

// Every row of every table, as text: two equal dumps mean equal contents.
inline QStringList dumpAll(const db::Books& books)
{
    QStringList out;
    // Table names come from sqlite_master, without SQLite's own tables, ordered by name so the
    // dump order is fixed.
    db::AQuery tables = db::OpenQuery(
        books,
        u"select name from sqlite_master where type = 'table' and name not like 'sqlite_%' order by name"_s);
    for (; !tables.Eof(); tables.Next()) {
        const QString name = tables.AsString(u"name"_s);
        db::AQuery rows = db::OpenQuery(books, u"select * from \""_s + name + u"\""_s);
        QStringList lines;
        for (; !rows.Eof(); rows.Next()) {
            QStringList cells;
            for (int i = 0; i < rows.FieldCount(); ++i)
                cells.append(rows.fieldValue(i).isNull() ? u"<null>"_s : rows.Fields(i));
            lines.append(cells.join(u'|'));
        }
        // Rows are sorted as text, so two dumps match whatever order the rows come back in. Each
        // table is headed by its name and row count.
        lines.sort();
        out.append(name + u": "_s + QString::number(lines.size()));
        out.append(lines);
    }
    return out;
}

inline trading::ReceiptGoodsRow goodsRow(int item, double quantity, double weight, qint64 sumFi = 0,
                                         double jamWeight = 0)
{
    trading::ReceiptGoodsRow r;
    r.itemNo = QString::number(item);
    r.quantity = quantity;
    r.weight = weight;
    r.purchaseAmount = sumFi;
    // The price is sumFi per kilogram rounded to a whole number: 100,000 over 100 kg gives 1,000,
    // and 1,000 over 3 kg gives 333. Zero weight gives 0 instead of dividing.
    r.purchasePrice = weight != 0 ? double(qRound64(double(sumFi) / weight)) : 0;
    r.containerWeight = jamWeight;
    return r;
}

inline trading::SaleRow saleRow(const QString& date, const QString& buyer, int item, double quantity,
                                double weight, double fi, qint64 payment = 0, qint64 kargari = 0)
{
    trading::SaleRow r;
    r.tarikh = date;
    r.accNo = buyer;
    r.itemNo = QString::number(item);
    r.quantity = quantity;
    r.weight = weight;
    r.fi = fi;
    // sumFi and fno come from the Sales class's own helpers, so the row uses the same formulas as
    // that class.
    r.sumFi = trading::Sales::sumFromFi(fi, weight);
    r.payment = payment;
    r.kargari = kargari;
    r.fno = trading::Sales::averageWeight(weight, quantity);
    return r;
}

} // namespace tradingtest

// The prints of the out-of-town invoices: the truck sheet for the driver and the invoice list of a
// date range.
#include "trading/out_of_town.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "foundation/jalali_calendar.h"
#include "report/report.h"
#include "trading/settlement_figures.h"

namespace trading {

using namespace Qt::StringLiterals;
using report::Align;
using report::CellKind;

namespace {

// Reads one column of the configuration table, trimmed. The column name is pasted into the SQL
// text, so only fixed names such as "T1" and "T2" are passed. The table is named directly rather
// than through yearTable, so the same text serves every fiscal year.
QString configText(const db::Books& books, const QString& column)
{
    return db::ScalarText(books, u"select "_s + column + u" from "_s + db::tables::Config).trimmed();
}

// The fixed undertaking printed under the goods. The long runs of spaces leave room for the
// driver's name and licence number to be written in by hand.
QString driverUndertaking()
{
    return u"اينجانب راننده                                                 به شماره گواهينامه                "_s
           u"                متعهد مي شوم که اين محموله را به موقع و بدون عيب و نقص به مقصد برسانم و جبران "_s
           u"هرگونه خسارت وارده از طرف اينجانب، به عهده خودم مي باشد"_s;
}

// Freight and expenses appear only when above zero; the load cost always appears. Example: keraye
// 0, makharej 50000 and cost 1200000 give only the expenses part and the cost part, each grouped
// by groupedAmount.
QString costLine(qint64 keraye, qint64 makharej, qint64 cost)
{
    QString text;
    if (keraye > 0)
        text += u" کرايه: "_s + groupedAmount(keraye) + u"   "_s;
    if (makharej > 0)
        text += u" مخارج: "_s + groupedAmount(makharej) + u"   "_s;
    return text + u" مايه بار: "_s + groupedAmount(cost);
}

} // namespace

// The sheet is built from the stored invoice. The header fields are set two per row, there is one
// goods line per stored row, and the cost in the footer comes from figures() over the loaded rows
// and header.
report::Report OutOfTownInvoices::truckSheet(int number) const
{
    const OutOfTownInvoice invoice = load(number);
    const OutOfTownHeader& h = invoice.header;
    report::Report r;
    r.companyName = configText(m_books, u"T1"_s);
    r.address = configText(m_books, u"T2"_s);
    r.title = u"بارنامه شهرستان"_s;
    r.fields = {{u"تاريخ:"_s, h.tarikh},
                {u"شماره ماشين:"_s, h.carNo},
                {u"شماره فاکتور:"_s, QString::number(number)},
                {u"نام مشتري:"_s, h.accOnvan}};
    r.fieldsPerRow = 2;
    report::Table goods;
    goods.columns = {{u"نام کالا"_s, {}, CellKind::Text, 0, Align::Start, 3},
                     {u"تعداد"_s, {}, CellKind::Decimal, 1, Align::End, 1, true},
                     {u"وزن خالص"_s, {}, CellKind::Decimal, 1, Align::End, 1, true},
                     {u"نرخ روز"_s, {}, CellKind::Integer, 0, Align::End, 1},
                     {u"جمع مبلغ"_s, {}, CellKind::Integer, 0, Align::End, 2, true},
                     {u"ملاحظات"_s, {}, CellKind::Text, 0, Align::Start, 2}};
    // The remarks column stays blank. The day price is cut toward zero for the integer column, so
    // a fi of 1250.7 prints as 1250.
    for (const OutOfTownRow& row : invoice.rows)
        goods.rows.append({row.itemName, row.quantity, row.weight, qint64(row.fi), row.sumFi, QString()});
    // Counts every row of the loaded invoice.
    goods.totalsLabel = u"تعداد "_s + QString::number(invoice.rows.size()) + u" فروش:"_s;
    r.tables.append(goods);
    const OutOfTownFigures f = figures(invoice.rows, h);
    const auto paragraph = [](const QString& text, bool bold = false, Align align = Align::Start) {
        report::Paragraph p;
        p.text = text;
        p.bold = bold;
        p.align = align;
        return p;
    };
    // The footer order is the cost line in bold, the remarks, the undertaking, the signature
    // aligned to the end, and then the destination.
    r.footerTexts = {paragraph(costLine(h.keraye, h.makharej, f.cost), true),
                     paragraph(u" توضیحات: "_s + h.tozihat), paragraph(driverUndertaking()),
                     paragraph(u"امضاء راننده"_s, false, Align::End), paragraph(u"مقصد:"_s)};
    return r;
}

report::Report OutOfTownInvoices::invoiceList(const QString& from, const QString& to,
                                              const QString& accNo) const
{
    // A blank or all-space accNo means every buyer. Otherwise the trimmed value is bound and later
    // used to look up the name.
    const bool oneBuyer = !accNo.trimmed().isEmpty();
    report::Report r;
    r.companyName = configText(m_books, u"T1"_s);
    // A one-day range shows a single long date; any other range shows "from … to …".
    r.rangeCaption = from == to ? foundation::LongJalaliDate(from)
                                : u"از تاريخ: "_s + foundation::LongJalaliDate(from) + u"    تا تاريخ: "_s +
                                      foundation::LongJalaliDate(to);
    db::Params params{from, to};
    QString where = u" where AF.Tarikh >= ? and AF.Tarikh <= ?"_s;
    if (oneBuyer) {
        where += u" and AF.AccNO = ?"_s;
        params.append(accNo.trimmed());
    }
    // Quantity and weight come from the sales table summed per FCityNo, leaving out sales with a
    // null or 0 FCityNo. The left joins keep an invoice that has no sales or no account row, with
    // its Qty, Wght or name then null.
    db::AQuery q = db::OpenQuery(
        m_books,
        u"select AF.FCityNo, AF.CarNo, AF.Tarikh, AF.Safi, AF.Sood, AF.Maye, F.Qty, F.Wght, AA.AccOnvan from "_s +
            table(db::tables::FCity) +
            u" AF left join (select FCityNo, sum(Quantity) Qty, sum(Weight) Wght from "_s +
            table(db::tables::Foroosh) +
            u" where coalesce(FCityNo, 0) <> 0 group by FCityNo) F on AF.FCityNo = F.FCityNo left join "_s +
            table(db::tables::Accounts) + u" AA on AF.AccNO = AA.Accno"_s + where + u" order by AF.FCityNo"_s,
        params);
    report::Table list;
    list.columns = {{u"تاريخ"_s, {}, CellKind::Text, 0, Align::Start, 2},
                    {u"ش فاکتور"_s, {}, CellKind::Integer, 0, Align::End, 1},
                    {u"نام مشتري"_s, {}, CellKind::Text, 0, Align::Start, 3},
                    {u"ش ماشين"_s, {}, CellKind::Text, 0, Align::Start, 2},
                    {u"تعداد"_s, {}, CellKind::Decimal, 1, Align::End, 1, true},
                    {u"وزن"_s, {}, CellKind::Decimal, 1, Align::End, 2, true},
                    {u"مايه بار"_s, {}, CellKind::Integer, 0, Align::End, 2, true},
                    {u"صافي"_s, {}, CellKind::Integer, 0, Align::End, 2, true},
                    {u"سود و زيان"_s, {}, CellKind::Integer, 0, Align::End, 2, true}};
    // Holds the last row's name. With one buyer every row has the same AccNO, so this name serves
    // as the title.
    QString buyerName;
    for (; !q.Eof(); q.Next()) {
        buyerName = q.AsString(u"AccOnvan"_s);
        list.rows.append({q.AsString(u"Tarikh"_s), q.AsInteger(u"FCityNo"_s), buyerName,
                          q.AsString(u"CarNo"_s), q.AsFloat(u"Qty"_s), q.AsFloat(u"Wght"_s),
                          q.AsInteger(u"Maye"_s), q.AsInteger(u"Safi"_s), q.AsInteger(u"Sood"_s)});
    }
    const QString count = QString::number(list.rows.size());
    if (oneBuyer) {
        // When no invoice fell in the range, or the join found no name, the name is read straight
        // from the accounts table.
        if (buyerName.isEmpty())
            buyerName = db::ScalarText(
                m_books, u"select AccOnvan from "_s + table(db::tables::Accounts) + u" where Accno = ?"_s,
                {accNo.trimmed()});
        r.title = u"فروشهاي شهرستان حساب: "_s + buyerName;
        list.totalsLabel = u"جمع تعداد "_s + count + u"فروش :"_s;
    } else {
        r.title = u"کليه فروشهاي شهرستان"_s;
        list.totalsLabel = u"جمع تعداد "_s + count + u"فروش نسيه:"_s;
    }
    r.tables.append(list);
    return r;
}

} // namespace trading

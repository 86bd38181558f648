/*
 * Builds, for the trading side, the settlement list of one consignor and the five kinds of receipt
 * list. For the settlement list, settlementList runs one statement. It joins each waybill to the
 * per-waybill sums of its sales, to one goods summary and to its settlement, then reads the
 * columns by fixed index into SettlementListRow values with totals. settlementListReport lays
 * those rows out in landscape, with an optional balance footer. receiptList picks its filter by
 * kind, binds only the values that filter uses and adjusts some figures per kind.
 * receiptListReport titles and prints those rows.
 */
#include "trading/trade_reports_waybills.h"

#include "accounting/statement_columns.h"
#include "db/books.h"
#include "db/query.h"
#include "db/schema/table_names.h"
#include "trading/trade_report_figures.h"

namespace trading {

using namespace Qt::StringLiterals;
using accounting::reportColumn;
using report::CellKind;

namespace {

// The numbered placeholders are reused: ?1 (the consignor) appears both in the sales subquery and
// in the outer filter, ?2 and ?3 are the dates, and ?4, the goods pattern, is present only by
// item. The sales subquery aggregates only this consignor's waybills, and grouping by LadingNo
// gives one row per waybill. Taking min(Kala) per waybill likewise keeps a waybill from being
// repeated when it has several goods rows. The five costs are each coalesced, so a missing cost
// counts as zero instead of nulling the sum. The selected column order is what settlementList
// reads by index.
QString settlementListSql(const db::Books& books, bool byItem)
{
    return u"select AB.LadingNo, AB.Tarikh, AB.CarNo,"
           " coalesce(AB.Keraye, 0) + coalesce(AB.P_Takhlie, 0) + coalesce(AB.P_Dasti, 0)"
           " + coalesce(AB.PeyBari, 0) + coalesce(AB.CostMotafarreghe, 0),"
           " AB.Tozihat, AF.Quantity, AF.Weight, AF.SumFi, S.Safi + coalesce(S.SafiRndVal, 0), K.Kala,"
           " S.Sood, AB.PrintCount from "_s +
           books.yearTable(db::tables::BarNameh) +
           u" AB left join (select LadingNo, sum(Quantity) Quantity, sum(Weight) Weight,"
           // The waybill price of a sale, where one was set, stands for its price.
           " sum(case when coalesce(FiBarnameh, 0) = 0 then SumFi else coalesce(Weight, 0) * FiBarnameh end) "
           "SumFi"
           " from "_s +
           books.yearTable(db::tables::Foroosh) + u" where LadingNo in (select LadingNo from "_s +
           books.yearTable(db::tables::BarNameh) +
           u" where SahebNo = ?1) group by LadingNo) AF on AB.LadingNo = AF.LadingNo"
           " left join (select LadingNo, min(Kala) Kala from "_s +
           books.yearTable(db::tables::Kalas) +
           u" group by LadingNo) K on AB.LadingNo = K.LadingNo left join "_s +
           books.yearTable(db::tables::Safi) +
           u" S on AB.LadingNo = S.LadingNo where AB.SahebNo = ?1 and AB.Tarikh >= ?2 and AB.Tarikh <= ?3"
           " and AB.Status <> 0"_s +
           (byItem ? u" and K.Kala like ?4"_s : QString()) + u" order by AB.LadingNo"_s;
}

} // namespace

SettlementList settlementList(const db::Books& books, const WaybillReportParams& params)
{
    const bool byItem = !params.itemName.trimmed().isEmpty();
    db::PreparedStatement q(books, settlementListSql(books, byItem));
    q.bind(0, params.accNo);
    q.bind(1, params.fromDate);
    q.bind(2, params.toDate);
    if (byItem)
        q.bind(3, u"%- "_s + params.itemName.trimmed() + u" -%"_s);
    SettlementList list;
    while (q.next()) {
        SettlementListRow r;
        r.ladingNo = q.integer(0);
        r.tarikh = q.text(1);
        r.carNo = q.text(2);
        r.costs = wholeUnits(q.real(3));
        r.tozihat = q.text(4);
        r.quantity = q.real(5);
        const double weight = q.real(6);
        // Each row shows its weight through oneDecimal, while the list total adds each weight
        // through wholeUnits. The printed total is therefore not built from the printed row
        // values.
        r.weight = oneDecimal(weight);
        // A waybill with nothing weighed has no average price rather than a division by zero.
        r.fi = weight != 0 ? wholeUnits(q.real(7) / weight) : 0;
        r.net = wholeUnits(q.real(8));
        r.kala = q.text(9);
        r.commission = wholeUnits(q.real(10));
        r.printCount = static_cast<int>(q.integer(11));
        list.quantity += r.quantity;
        list.weight += wholeUnits(weight);
        list.net += r.net;
        list.rows.append(r);
    }
    return list;
}

// Column 5 is the weight, shown with one decimal. The twelve totals line up with the twelve
// columns and fill only quantity, weight and the net. The balance footer is added only when the
// caller passes a non-empty line, and it is drawn in the colour the caller gives.
report::Report settlementListReport(const SettlementList& list, const WaybillReportParams& params,
                                    const QString& accountName, const QString& businessName,
                                    const QString& balanceLine, const QColor& balanceColour)
{
    report::Report r;
    r.orientation = report::Orientation::Landscape;
    r.companyName = businessName;
    r.title = u"ليست صافي"_s;
    r.rangeCaption = periodLine(params.fromDate, params.toDate);
    r.fields = {{u"صافي هاي حساب شماره:"_s, params.accNo + u"  "_s + accountName}};
    r.fieldsPerRow = 1;
    report::Table t;
    t.columns = {reportColumn(u"بارنامه"_s, CellKind::Integer, 5),
                 reportColumn(u"تاريخ"_s, CellKind::Text, 6),
                 reportColumn(u"ش ماشين"_s, CellKind::Text, 6),
                 reportColumn(u"نوع کالا"_s, CellKind::Text, 10),
                 reportColumn(u"تعداد"_s, CellKind::Integer, 5, true),
                 reportColumn(u"وزن"_s, CellKind::Decimal, 6, true),
                 reportColumn(u"في"_s, CellKind::Integer, 5),
                 reportColumn(u"کرایه و مخارج"_s, CellKind::Integer, 7),
                 reportColumn(u"حق العمل"_s, CellKind::Integer, 7),
                 reportColumn(u"صافي"_s, CellKind::Integer, 8, true),
                 reportColumn(u"چاپ"_s, CellKind::Integer, 3),
                 reportColumn(u"نام بنه و توضیحات"_s, CellKind::Text, 10)};
    t.columns[5].decimals = 1;
    for (const SettlementListRow& row : list.rows)
        t.rows.append({row.ladingNo, row.tarikh, row.carNo, row.kala, row.quantity, row.weight, row.fi,
                       row.costs, row.commission, row.net, row.printCount, row.tozihat});
    t.totalsLabel = u"جمع تعداد "_s + QString::number(list.rows.size()) + u" بارنامه:"_s;
    t.totals = {QVariant(), QVariant(), QVariant(), QVariant(), list.quantity, list.weight,
                QVariant(), QVariant(), QVariant(), list.net,   QVariant(),    QVariant()};
    r.tables.append(t);
    if (!balanceLine.isEmpty())
        r.footerTexts.append({balanceLine, true, balanceColour, report::Align::Start});
    return r;
}

namespace {

// Here the numbering differs from the settlement list: ?1 and ?2 are the dates and ?3 is the
// consignor. The Day kind uses ?1 alone, as a single date.
QString receiptFilter(ReceiptListKind kind)
{
    switch (kind) {
    case ReceiptListKind::ConsignorSettled:
        return u"AB.SahebNo = ?3 and AB.Tarikh >= ?1 and AB.Tarikh <= ?2 and AB.Status = 1"_s;
    case ReceiptListKind::ConsignorAll:
        return u"AB.SahebNo = ?3 and AB.Tarikh >= ?1 and AB.Tarikh <= ?2"_s;
    case ReceiptListKind::Day:
        return u"AB.Tarikh = ?1"_s;
    case ReceiptListKind::All:
        return u"AB.Tarikh >= ?1 and AB.Tarikh <= ?2"_s;
    case ReceiptListKind::AllSettled:
        return u"AB.Tarikh >= ?1 and AB.Tarikh <= ?2 and AB.Status = 1"_s;
    }
    return {};
}

bool usesConsignor(ReceiptListKind kind)
{
    return kind == ReceiptListKind::ConsignorSettled || kind == ReceiptListKind::ConsignorAll;
}

} // namespace

QList<ReceiptListRow> receiptList(const db::Books& books, ReceiptListKind kind,
                                  const WaybillReportParams& params)
{
    db::PreparedStatement q(
        books, u"select AB.Tarikh, AB.LadingNo, A.AccOnvan, S.Foroosh, S.Sood, AB.Keraye, AB.P_Takhlie,"
               " AB.PeyBari, AB.P_Dasti, S.Jam, S.Safi + coalesce(S.SafiRndVal, 0), S.AutoPayVal,"
               " S.AutoOutVal, S.Weight from "_s +
                   books.yearTable(db::tables::BarNameh) + u" AB left join "_s +
                   books.yearTable(db::tables::SafiView) + u" S on AB.LadingNo = S.LadingNo left join "_s +
                   books.yearTable(db::tables::Accounts) + u" A on AB.SahebNo = A.Accno where "_s +
                   receiptFilter(kind) + u" order by AB.LadingNo"_s);
    // Only the placeholders the chosen filter contains get a value. Day has no end date, and only
    // the two consignor kinds bind the account.
    q.bind(0, params.fromDate);
    if (kind != ReceiptListKind::Day)
        q.bind(1, params.toDate);
    if (usesConsignor(kind))
        q.bind(2, params.accNo);
    QList<ReceiptListRow> rows;
    while (q.next()) {
        ReceiptListRow r;
        r.tarikh = q.text(0);
        // For ConsignorAll only the last eight characters of the date are kept.
        if (kind == ReceiptListKind::ConsignorAll)
            r.tarikh = r.tarikh.right(8);
        r.ladingNo = q.integer(1);
        r.name = q.text(2);
        r.foroosh = wholeUnits(q.real(3));
        r.sood = wholeUnits(q.real(4));
        r.keraye = wholeUnits(q.real(5));
        r.takhlie = wholeUnits(q.real(6));
        r.peyBari = wholeUnits(q.real(7));
        r.dasti = wholeUnits(q.real(8));
        r.jam = wholeUnits(q.real(9));
        r.mandeh = wholeUnits(q.real(10));
        // For AllSettled, a non-zero automatic value replaces the stored fare or unloading charge
        // with that value times the sold weight. For example, 50 times 1,200 gives 60,000. A zero
        // automatic value leaves the stored charge. The total and remainder columns keep the
        // values read from the statement.
        if (kind == ReceiptListKind::AllSettled) {
            // The automatic fare and unloading are charged by the sold weight.
            const double soldWeight = q.real(13);
            if (q.integer(11) != 0)
                r.keraye = wholeUnits(static_cast<double>(q.integer(11)) * soldWeight);
            if (q.integer(12) != 0)
                r.takhlie = wholeUnits(static_cast<double>(q.integer(12)) * soldWeight);
        }
        rows.append(r);
    }
    return rows;
}

namespace {

// Both consignor kinds share one title with the account name. Only the All kind puts the dates
// into its title.
QString receiptTitle(ReceiptListKind kind, const WaybillReportParams& params, const QString& accountName)
{
    switch (kind) {
    case ReceiptListKind::ConsignorSettled:
    case ReceiptListKind::ConsignorAll:
        return u"رسيدهاي جناب "_s + accountName;
    case ReceiptListKind::Day:
        return u"رسيدهاي روز"_s;
    case ReceiptListKind::All:
        return u"کلیه رسیدها از تاریخ "_s + params.fromDate + u" تا تاریخ "_s + params.toDate;
    case ReceiptListKind::AllSettled:
        return u"کليه بارنامه های بسته شده"_s;
    }
    return {};
}

} // namespace

// The table has a count line but no totals row. The working date is printed as a field of its own,
// apart from the range.
report::Report receiptListReport(const QList<ReceiptListRow>& rows, ReceiptListKind kind,
                                 const WaybillReportParams& params, const QString& accountName,
                                 const QString& businessName, const QString& workingDate)
{
    report::Report r;
    r.companyName = businessName;
    r.title = receiptTitle(kind, params, accountName);
    WaybillReportParams range = params;
    // A day list has no end date of its own, so the caption's range ends on the same day it
    // starts.
    if (kind == ReceiptListKind::Day)
        range.toDate = params.fromDate;
    r.rangeCaption = periodLine(range.fromDate, range.toDate);
    r.fields = {{u"تاريخ گزارش:"_s, workingDate}};
    r.fieldsPerRow = 1;
    report::Table t;
    t.columns = {reportColumn(u"تاريخ"_s, CellKind::Text, 6),
                 reportColumn(u"شماره"_s, CellKind::Integer, 4),
                 reportColumn(u"نام مشتري"_s, CellKind::Text, 10),
                 reportColumn(u"مبلغ کل"_s, CellKind::Integer, 7, true),
                 reportColumn(u"حق العمل"_s, CellKind::Integer, 6, true),
                 reportColumn(u"کرايه"_s, CellKind::Integer, 6, true),
                 reportColumn(u"تخليه"_s, CellKind::Integer, 5, true),
                 reportColumn(u"پي باري"_s, CellKind::Integer, 5, true),
                 reportColumn(u"دستي"_s, CellKind::Integer, 5, true),
                 reportColumn(u"جمع مخارج"_s, CellKind::Integer, 6, true),
                 reportColumn(u"مانده"_s, CellKind::Integer, 7, true)};
    for (const ReceiptListRow& row : rows)
        t.rows.append({row.tarikh, row.ladingNo, row.name, row.foroosh, row.sood, row.keraye, row.takhlie,
                       row.peyBari, row.dasti, row.jam, row.mandeh});
    t.totalsLabel = u"جمع "_s + QString::number(rows.size()) + u" رسيد:"_s;
    r.tables.append(t);
    return r;
}

} // namespace trading

/*
 * Totals settled waybills per consignor over a date range and an account range. The totals become
 * a landscape printed report and rows for a spreadsheet export. consignorSums runs the query from
 * consignorSumsStatement, binding its four range bounds by position, and rounds each money sum to
 * whole units while the weight keeps its fraction. Both layouts take their values from figures, so
 * its order must match the report columns and the export captions.
 */
#include "trading/trade_reports_consignors.h"

#include "accounting/statement_columns.h"
#include "db/books.h"
#include "db/query.h"
#include "db/schema/table_names.h"
#include "trading/trade_report_figures.h"

namespace trading {

using namespace Qt::StringLiterals;
using accounting::reportColumn;
using report::CellKind;

QString consignorSumsStatement(const db::Books& books)
{
    // Only settled waybills (Status 1) count, and both ranges include their ends. A waybill's fare
    // is its per-kilogram coefficient times the settlement's weight when the coefficient is set,
    // else the fare on the receipt; unloading works the same way. The balance is the stored net
    // plus its rounding supplement. Rows group by name and national code, so accounts sharing both
    // fall into one row.
    return u"select A.AccOnvan, A.MelliCode, sum(S.Weight), sum(S.Foroosh), sum(S.Sood),"
           " sum(coalesce(AB.CostMotafarreghe, 0)),"
           " sum(case when S.AutoPayVal <> 0 then S.AutoPayVal * S.Weight else coalesce(AB.Keraye, 0) end),"
           " sum(case when S.AutoOutVal <> 0 then S.AutoOutVal * S.Weight else coalesce(AB.P_Takhlie, 0) "
           "end),"
           " sum(coalesce(AB.P_Dasti, 0)), sum(coalesce(S.Jam, 0)), sum(S.Safi + coalesce(S.SafiRndVal, 0)) from "_s +
           books.yearTable(db::tables::BarNameh) + u" AB inner join "_s +
           books.yearTable(db::tables::SafiView) + u" S on AB.LadingNo = S.LadingNo inner join "_s +
           books.yearTable(db::tables::Accounts) +
           u" A on AB.SahebNo = A.Accno where AB.Tarikh >= ? and AB.Tarikh <= ? and AB.SahebNo >= ?"
           " and AB.SahebNo <= ? and AB.Status = 1 group by A.AccOnvan, A.MelliCode order by A.AccOnvan"_s;
}

QList<ConsignorSum> consignorSums(const db::Books& books, const ConsignorSumsParams& params)
{
    db::PreparedStatement q(books, consignorSumsStatement(books));
    // The binding order follows the four placeholders: from date, to date, first account, last
    // account.
    q.bind(0, params.fromDate);
    q.bind(1, params.toDate);
    q.bind(2, params.fromAccNo);
    q.bind(3, params.toAccNo);
    QList<ConsignorSum> sums;
    while (q.next()) {
        ConsignorSum s;
        s.name = q.text(0).trimmed();
        s.melliCode = q.text(1).trimmed();
        s.weight = q.real(2);
        // wholeUnits rounds halves away from zero, so a sum of 1,250,000.5 becomes 1,250,001.
        s.foroosh = wholeUnits(q.real(3));
        s.sood = wholeUnits(q.real(4));
        s.other = wholeUnits(q.real(5));
        s.keraye = wholeUnits(q.real(6));
        s.takhlie = wholeUnits(q.real(7));
        s.dasti = wholeUnits(q.real(8));
        s.jam = wholeUnits(q.real(9));
        s.mandeh = wholeUnits(q.real(10));
        sums.append(s);
    }
    return sums;
}

namespace {

// Name and national code lead and the weight is third; the amounts follow in the query's order.
QVariantList figures(const ConsignorSum& s)
{
    return {s.name,   s.melliCode, s.weight, s.foroosh, s.sood,  s.other,
            s.keraye, s.takhlie,   s.dasti,  s.jam,     s.mandeh};
}

} // namespace

report::Report consignorSumsReport(const QList<ConsignorSum>& sums, const ConsignorSumsParams& params,
                                   const QString& businessName)
{
    report::Report r;
    r.orientation = report::Orientation::Landscape;
    r.companyName = businessName;
    r.title = u"سرجمع بارنامه ها برحسب صاحب بار"_s;
    r.rangeCaption = periodLine(params.fromDate, params.toDate);
    report::Table t;
    t.columns = {reportColumn(u"نام صاحب بار"_s, CellKind::Text, 10),
                 reportColumn(u"کد ملی"_s, CellKind::Text, 6),
                 reportColumn(u"وزن کل"_s, CellKind::Decimal, 6, true),
                 reportColumn(u"مبلغ کل"_s, CellKind::Integer, 8, true),
                 reportColumn(u"حق العمل/سود"_s, CellKind::Integer, 7, true),
                 reportColumn(u"هزينه متفرقه"_s, CellKind::Integer, 6, true),
                 reportColumn(u"کرايه"_s, CellKind::Integer, 6, true),
                 reportColumn(u"تخليه"_s, CellKind::Integer, 6, true),
                 reportColumn(u"دستي"_s, CellKind::Integer, 5, true),
                 reportColumn(u"جمع مخارج"_s, CellKind::Integer, 7, true),
                 reportColumn(u"مانده"_s, CellKind::Integer, 8, true)};
    // The weight, the third column, prints with one decimal.
    t.columns[2].decimals = 1;
    for (const ConsignorSum& s : sums)
        t.rows.append(figures(s));
    t.totalsLabel = u"جمع:"_s;
    r.tables.append(t);
    return r;
}

QList<report::ExportRow> consignorSumsSheet(const QList<ConsignorSum>& sums)
{
    QList<report::ExportRow> rows;
    report::ExportRow captions;
    captions.header = true;
    captions.bold = true;
    // The export captions are worded differently from the printed ones but keep the same order as
    // figures.
    for (const QString& caption : {u"نام مشتری"_s, u"کد ملی"_s, u"وزن"_s, u"مبلغ کل"_s, u"حق العمل"_s,
                                   u"هزینه"_s, u"کرایه"_s, u"تخلیه"_s, u"دستی"_s, u"جمع مخارج"_s, u"مانده"_s})
        captions.cells.append({caption, std::nullopt, 0});
    rows.append(captions);
    for (const ConsignorSum& s : sums) {
        report::ExportRow row;
        row.cells = {{s.name, std::nullopt, 0}, {s.melliCode, std::nullopt, 0}};
        const QVariantList values = figures(s);
        // The cells from the weight onward carry both text and numeric value. The weight (index 2)
        // keeps one decimal, so 1234.56 is written "1234.6", and the amounts are written with
        // none.
        for (qsizetype i = 2; i < values.size(); ++i) {
            const double value = values[i].toDouble();
            const int decimals = i == 2 ? 1 : 0;
            row.cells.append({QString::number(value, 'f', decimals), value, decimals});
        }
        rows.append(row);
    }
    return rows;
}

} // namespace trading

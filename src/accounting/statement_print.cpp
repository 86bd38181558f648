/*
 * Turns an account's statement lines into printed rows with a running balance, writes them to the
 * `SooratHesab` work table, and lays them out as graphical, banded or spreadsheet reports. `build`
 * checks whether the account may be shown, works out the effective from-date and the
 * brought-forward balance, reads the lines with `statementLines`, then hands them to `assemble`
 * and finally to `store`. `assemble` puts the lines in paper order with `inPrintOrder`, turns them
 * into rows for the chosen layout with `printRows`, and numbers and balances them. The report
 * builders read only a finished `PrintedStatement` and the context. `bulkAccounts` queries the
 * year's tables for the accounts a bulk print covers.
 */
#include "accounting/statement_print.h"

#include "accounting/line_types.h"
#include "accounting/statement_columns.h"
#include "accounting/statement_lines.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/date_text.h"
#include "foundation/jalali_calendar.h"
#include "foundation/number_text.h"
#include "master/accounts.h"

#include <QMap>

namespace accounting {

using namespace Qt::StringLiterals;

namespace {

constexpr int PrintedSharhLength = 40;
// `store` cuts `Sharh`, `Nema` and `Ind` to these lengths before binding them, so overlong text
// reaches the work table truncated.
constexpr int WorkSharhWidth = 1500;
constexpr int WorkNemaWidth = 20;
constexpr int WorkIndWidth = 100;

QString grouped(double value)
{
    return foundation::GroupThousands(foundation::FloatText(value));
}

// Drops the sign before grouping, so −12500 and 12500 give the same text; callers show the side
// separately as the debtor or creditor suffix.
QString amountText(qint64 value)
{
    return foundation::GroupThousands(QString::number(value < 0 ? -value : value));
}

// In the Detailed layout, a line with any non-zero quantity, weight or price gets "quantity -
// weight - price - " ahead of its first 40 description characters. The price is rounded half away
// from zero, so 1234.5 prints as grouped 1235. Other layouts, and lines whose three figures are
// all zero, show only the cut description. Every result starts with a space.
QString printedSharh(const StatementLine& line, StatementLayout layout)
{
    const QString head = line.sharh.left(PrintedSharhLength);
    if (layout == StatementLayout::Detailed && (line.quantity != 0 || line.weight != 0 || line.fi != 0)) {
        return u" "_s + grouped(line.quantity) + u" - "_s + grouped(line.weight) + u" - "_s +
               foundation::GroupThousands(QString::number(foundation::roundHalfAwayFromZero(line.fi))) +
               u" - "_s + head;
    }
    return u" "_s + head;
}

// The bounds a range covering all dates is given ("1301/01/01", "8499/12/29", and "8499/12/30" or
// "8499/01/01" from the dialogs' empty boxes) are not dates to print.
bool openFrom(const QString& date)
{
    // Dates are compared as zero-padded "yyyy/mm/dd" text, which sorts in date order, so any
    // from-date on or before this bound counts as open.
    return date <= u"1301/01/01"_s;
}

bool openTo(const QString& date)
{
    // Any to-date from the start of that year on counts as open, which covers all three of the
    // open to-dates named above.
    return date >= u"8499/01/01"_s;
}

// The range field of the graphical statement; an open bound is left out, and with both open
// there is no field.
QList<report::Field> rangeFields(const QString& from, const QString& to)
{
    // Four cases. Both bounds open gives no field. Only the to-date open gives a from-field. Only
    // the from-date open gives a to-field. Neither open gives one field carrying both dates.
    if (openFrom(from) && openTo(to))
        return {};
    if (openTo(to))
        return {{u"از تاريخ :  "_s, from}};
    if (openFrom(from))
        return {{u"تا تاريخ :   "_s, to}};
    return {{u"از تاريخ :  "_s, from + u" تا تاريخ :   "_s + to}};
}

// The range line of the banded statement, with the dates in words; an open bound is left out.
QString rangeCaption(const QString& from, const QString& to)
{
    if (openFrom(from) && openTo(to))
        return QString();
    if (openTo(to))
        return u"از تاريخ: "_s + foundation::LongJalaliDate(from);
    if (openFrom(from))
        return u"تا تاريخ: "_s + foundation::LongJalaliDate(to);
    // With both bounds real, `ReportRangeCaption` builds the text from a `ReportParams` holding
    // just the two dates.
    foundation::ReportParams range;
    range.fromDate = from;
    range.toDate = to;
    return foundation::ReportRangeCaption(range);
}

report::Column quantityColumn(const QString& title, int decimals)
{
    // A column with no decimals gets the Integer kind, any other gets Decimal. Zeros print blank,
    // so a line with no weight shows an empty cell rather than 0.00.
    report::Column c =
        reportColumn(title, decimals == 0 ? report::CellKind::Integer : report::CellKind::Decimal, 6, true);
    c.decimals = decimals;
    c.blankZero = true;
    return c;
}

} // namespace

QString PrintedStatementRow::typeLabel() const
{
    return mandeh > 0 ? DebtorLabel.toString() : CreditorLabel.toString();
}

QString PrintedStatement::heading() const
{
    return u"صورتحساب جناب: "_s + accName + u"      شماره : "_s + accNo + u"   کدملی:"_s + melliCode;
}

StatementPrint::StatementPrint(db::Books books, StatementContext context)
    : m_books(std::move(books)), m_context(std::move(context))
{
}

// DayTotals folds adjacent lines of the same `Tarikh` into one row, so it relies on the lines
// arriving sorted by date. Example: (1400/01/02, bed 500), (1400/01/02, bes 200), (1400/01/03, bed
// 100) give two rows, 500/200 and 100/0. Day rows carry no SID, waybill or quantities. Every other
// layout gives one row per line, in the same order.
QList<PrintedStatementRow> StatementPrint::printRows(const QList<StatementLine>& lines,
                                                     StatementLayout layout)
{
    QList<PrintedStatementRow> rows;
    if (layout == StatementLayout::DayTotals) {
        // One row per date: the day's movement.
        for (const StatementLine& line : lines) {
            // A new day row opens on the first line and whenever the date differs from the last
            // row's.
            if (rows.isEmpty() || rows.last().tarikh != line.tarikh) {
                PrintedStatementRow day;
                day.tarikh = line.tarikh;
                day.sharh = u" گردش روز "_s;
                rows.append(day);
            }
            rows.last().bed += line.bed;
            rows.last().bes += line.bes;
        }
        return rows;
    }
    rows.reserve(lines.size());
    for (const StatementLine& line : lines) {
        PrintedStatementRow row;
        row.sid1 = line.sid;
        // A line with no waybill gets the text "0", which both report layouts print blank.
        row.nema = QString::number(line.ladingNo);
        row.tarikh = line.tarikh;
        row.sharh = printedSharh(line, layout);
        row.bed = line.bed;
        row.bes = line.bes;
        row.ind = line.ind;
        row.quantity = line.quantity;
        row.weight = line.weight;
        row.fi = line.fi;
        rows.append(row);
    }
    return rows;
}

// The delete and every insert run in one transaction that commits only after the last insert, so
// the table is replaced as a whole. Any rows already there are dropped first.
void StatementPrint::store(const QList<PrintedStatementRow>& rows)
{
    db::Transaction t(m_books);
    db::PreparedStatement(m_books, u"delete from SooratHesab"_s).exec();
    db::PreparedStatement insert(
        m_books, u"insert into SooratHesab (SID, SID1, Nema, Tarikh, Sharh, Bed, Bes, Mandeh, Ind, Quantity, "
                 u"Weight, Fi) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    for (const PrintedStatementRow& row : rows) {
        insert.bind(0, row.sid);
        insert.bind(1, row.sid1);
        insert.bind(2, row.nema.left(WorkNemaWidth));
        insert.bind(3, row.tarikh);
        insert.bind(4, row.sharh.left(WorkSharhWidth));
        insert.bind(5, row.bed);
        insert.bind(6, row.bes);
        insert.bind(7, row.mandeh);
        insert.bind(8, row.ind.left(WorkIndWidth));
        insert.bind(9, row.quantity);
        insert.bind(10, row.weight);
        insert.bind(11, row.fi);
        insert.exec();
    }
    t.commit();
}

PrintedStatement StatementPrint::build(const StatementRequest& request)
{
    const Statement statement(m_books, m_context);
    // A refused account gets only the request's number, dates and layout: no rows and no name.
    // `store` is not called, so `SooratHesab` keeps its earlier rows.
    if (statement.refuses(request.accNo)) {
        PrintedStatement p;
        p.accNo = request.accNo;
        p.toDate = request.toDate;
        p.layout = request.layout;
        p.fromDate = request.fromDate;
        return p;
    }
    const QString fromDate = statement.effectiveFromDate(request);
    // A statement since the last settlement starts from zero. Otherwise the balance of all lines
    // before the effective from-date is carried in.
    const qint64 broughtForward =
        request.sinceLastSettlement ? 0 : statement.balanceBefore(request.accNo, fromDate);
    PrintedStatement p = assemble(request, fromDate, broughtForward,
                                  statementLines(m_books, request.accNo, fromDate, request.toDate));
    // Stores only after `assemble` has numbered and balanced the rows, so the work table gets the
    // final `sid` and `mandeh`.
    store(p.rows);
    return p;
}

PrintedStatement StatementPrint::assemble(const StatementRequest& request, const QString& fromDate,
                                          qint64 broughtForward, const QList<StatementLine>& lines) const
{
    PrintedStatement p;
    p.accNo = request.accNo;
    p.toDate = request.toDate;
    p.layout = request.layout;
    // An account that is not found leaves the name, national code and picture empty; the statement
    // is still built.
    if (const std::optional<master::Account> account = master::Accounts(m_books).find(request.accNo)) {
        p.accName = account->accOnvan;
        p.melliCode = account->melliCode;
        p.picturePath = account->pic.trimmed();
    }
    p.fromDate = fromDate;

    // The brought-forward row always comes first, even with no lines, so `lastBalance` then
    // returns the brought-forward figure.
    PrintedStatementRow broughtForwardRow;
    broughtForwardRow.sharh = u" مانده از قبل"_s;
    broughtForwardRow.mandeh = broughtForward;
    p.rows.append(broughtForwardRow);
    // Paper order is applied before `printRows`, so DayTotals groups adjacent dates of that order.
    p.rows.append(printRows(inPrintOrder(lines), request.layout));

    // The running balance: the brought-forward figure, then each row's Bed − Bes.
    for (int i = 0; i < p.rows.size(); ++i) {
        PrintedStatementRow& row = p.rows[i];
        // Numbers the rows from 1 in their final order, with the brought-forward row first.
        row.sid = i + 1;
        // Example: brought forward 1000, then a row with bed 300 and a row with bes 500, gives
        // balances 1000, 1300, 800.
        if (i > 0)
            row.mandeh = p.rows.at(i - 1).mandeh + lineEffect(row.bed, row.bes);
        // The brought-forward row adds zero to these totals, so they cover only the listed rows.
        p.sumBed += row.bed;
        p.sumBes += row.bes;
        p.sumQuantity += row.quantity;
        p.sumWeight += row.weight;
    }
    // Read from the journal on its own, not derived from the rows above.
    p.balanceLine = statementBalanceLine(m_books, m_context, request.accNo, request.toDate);
    return p;
}

namespace {

QString withoutOpenDate(QString line, const QString& toDate)
{
    // The balance over all dates says so by naming no date.
    if (openTo(toDate))
        line.remove(u" تا تاريخ  "_s + toDate);
    return line;
}

} // namespace

QString statementBalanceLine(const db::Books& books, const StatementContext& context, const QString& accNo,
                             const QString& toDate)
{
    return withoutOpenDate(Journal(books).balanceLine(accNo, toDate, context.balanceLineContext()).text,
                           toDate);
}

QString statementBalanceLine(const db::Books& books, const StatementContext& context, const QString& accNo,
                             const QString& toDate, qint64 balance, const QString& name)
{
    return withoutOpenDate(
        Journal(books).balanceLine(accNo, toDate, context.balanceLineContext(), balance, name).text, toDate);
}

// The A4 layout has eleven columns, and each row's values follow the column order. A column added
// to one list needs its value at the same place in the other. Balances print as absolute amounts,
// with `typeLabel` giving the side.
report::Report StatementPrint::graphicalReport(const PrintedStatement& s) const
{
    report::Report r;
    r.companyName = m_context.businessName;
    r.title = s.heading();
    r.picturePath = s.picturePath;
    r.fields = {{u"تاريخ  چاپ گزارش :   "_s, m_context.today}};
    r.fields.append(rangeFields(s.fromDate, s.toDate));
    r.fieldsPerRow = 2;

    report::Table t;
    t.columns = {reportColumn(u"فاکتور/ماشين"_s, report::CellKind::Text, 6),
                 reportColumn(u"رسيد"_s, report::CellKind::Text, 5),
                 reportColumn(u"تاريخ"_s, report::CellKind::Text, 7),
                 reportColumn(u"شـــــــــرح"_s, report::CellKind::Text, 22),
                 quantityColumn(u"تعداد"_s, 0),
                 quantityColumn(u"وزن"_s, 2),
                 reportColumn(u"في"_s, report::CellKind::Integer, 6),
                 reportColumn(u"بدهـکار"_s, report::CellKind::Integer, 10, true),
                 reportColumn(u"بستـانکار"_s, report::CellKind::Integer, 10, true),
                 reportColumn(u"مـانـده"_s, report::CellKind::Integer, 11),
                 reportColumn(u"وض"_s, report::CellKind::Text, 3)};
    // Index 6 is the price column; its zeros print blank, as the quantity columns' do.
    t.columns[6].blankZero = true;
    for (const PrintedStatementRow& row : s.rows) {
        // An `Ind` or `Nema` of "0" prints blank.
        t.rows.append({row.ind == u"0"_s ? QString() : row.ind, row.nema == u"0"_s ? QString() : row.nema,
                       row.tarikh, row.sharh, row.quantity, row.weight, row.fi, row.bed, row.bes,
                       row.mandeh < 0 ? -row.mandeh : row.mandeh, row.typeLabel()});
    }
    t.totalsLabel = u"جمع"_s;
    r.tables.append(t);

    const qint64 last = s.lastBalance();
    // As with `typeLabel`, a zero balance takes the creditor suffix; only a positive balance reads
    // as debtor.
    r.summaryFields = {{u"مانده:"_s, amountText(last) + u" "_s + (last > 0 ? u"بد"_s : u"بس"_s)},
                       {u"آدرس:"_s, m_context.addressLine()},
                       {u"کد اقتصادي:"_s, m_context.particulars},
                       {QString(), s.balanceLine}};
    return r;
}

// The banded layout has no quantity, weight or price columns and adds a running row number. The
// number starts at 1 on the brought-forward row, matching `sid`.
report::Report StatementPrint::bandedReport(const PrintedStatement& s) const
{
    report::Report r;
    r.companyName = m_context.businessName;
    r.title = u"صورتحساب جناب :   "_s + s.accName + u"            شماره : "_s + s.accNo;
    r.rangeCaption = rangeCaption(s.fromDate, s.toDate);
    r.picturePath = s.picturePath;
    r.fields = {{u"تاریخ گزارش "_s, m_context.today}};
    r.fieldsPerRow = 1;

    report::Table t;
    t.columns = {reportColumn(u"رديف"_s, report::CellKind::Integer, 3),
                 reportColumn(u"فاکتور/ماشين"_s, report::CellKind::Text, 6),
                 reportColumn(u"رسيد بار"_s, report::CellKind::Text, 5),
                 reportColumn(u"تاريخ"_s, report::CellKind::Text, 7),
                 reportColumn(u"شــــــــــــرح"_s, report::CellKind::Text, 26),
                 reportColumn(u"بدهکار"_s, report::CellKind::Integer, 10, true),
                 reportColumn(u"بستانکار"_s, report::CellKind::Integer, 10, true),
                 reportColumn(u"مانده"_s, report::CellKind::Integer, 11),
                 reportColumn(QString(), report::CellKind::Text, 3)};
    int counter = 0;
    for (const PrintedStatementRow& row : s.rows) {
        t.rows.append({++counter, row.ind == u"0"_s ? QString() : row.ind,
                       row.nema == u"0"_s ? QString() : row.nema, row.tarikh, row.sharh, row.bed, row.bes,
                       row.mandeh < 0 ? -row.mandeh : row.mandeh, row.typeLabel()});
    }
    t.totalsLabel = u"جمـع:"_s;
    r.tables.append(t);

    const qint64 last = s.lastBalance();
    r.summaryFields = {{u"مانده:"_s, amountText(last) + u" "_s + (last > 0 ? u"بد"_s : u"بس"_s)},
                       {u"آدرس:"_s, m_context.addressLine()},
                       {QString(), s.balanceLine}};
    r.footerTexts = {{u"اشتباه از طرفين قابل برگشت است.  اين گزارش بدون مهر و امضاء  فاقد اعتبار است ."_s,
                      true, QColor(), report::Align::Center}};
    return r;
}

// Range mode compares each account on as many leading characters as the bound has. Example: with
// from "12" and to "15", both "12345" and "1599" qualify. Hand-picked mode uses the operator's
// selection table instead. The inner joins mean an account with no journal line in the period
// never appears. Accounts the context hides are dropped after the query.
QStringList StatementPrint::bulkAccounts(const BulkStatementRequest& request) const
{
    const QString accounts = m_books.yearTable(db::tables::Accounts);
    db::Params params;
    QString where;
    if (request.handPicked) {
        where =
            u"A.Accno in (select AccNo from "_s + db::tables::AccountSelected + u" where OperatorNo = ?)"_s;
        params.append(m_context.operatorNo);
    } else {
        where = u"substr(A.Accno, 1, ?) >= ? and substr(A.Accno, 1, ?) <= ?"_s;
        params.append(int(request.fromAccNo.size()));
        params.append(request.fromAccNo);
        params.append(int(request.toAccNo.size()));
        params.append(request.toAccNo);
    }
    // The values are appended in the order their placeholders appear in the final SQL: the
    // where-clause values, the two period dates, then the having clause's to-date.
    params.append(request.fromDate);
    params.append(request.toDate);
    // Only accounts whose period movement nets to a debit qualify; a period that nets to zero or
    // credit is left out, even with `onlyWithBalance`.
    QString having = u"sum(S.Bed - S.Bes) > 0"_s;
    if (request.onlyWithBalance) {
        // A subquery over all of the account's lines dated on or before the to-date, with no
        // from-date bound, so this is the full balance rather than the period's.
        having += u" and (select sum(S2.Bed - S2.Bes) from "_s + m_books.yearTable(db::tables::Sanads) +
                  u" S2 inner join "_s + m_books.yearTable(db::tables::SanadDate) +
                  u" D2 on S2.SanadNo = D2.SanadNo where S2.AccNo = A.Accno and D2.Tarikh <= ?) <> 0"_s;
        params.append(request.toDate);
    }
    db::AQuery q(m_books);
    q.prepare(u"select A.Accno from "_s + accounts + u" A inner join "_s +
              m_books.yearTable(db::tables::Sanads) + u" S on S.AccNo = A.Accno inner join "_s +
              m_books.yearTable(db::tables::SanadDate) + u" D on S.SanadNo = D.SanadNo where "_s + where +
              u" and D.Tarikh >= ? and D.Tarikh <= ? group by A.Accno having "_s + having +
              u" order by A.Accno"_s);
    q.bindAll(params);
    QStringList result;
    for (q.open(); !q.Eof(); q.Next()) {
        const QString accNo = q.AsString(u"Accno"_s);
        if (!m_context.hidesAccount(accNo))
            result.append(accNo);
    }
    return result;
}

// Takes the screen's rows as they are, adding no brought-forward row. Balance and side come from
// `shownMandeh` and `label`, so the sheet matches the screen.
report::Report statementSpreadsheet(const QList<StatementRow>& rows, const QString& title)
{
    report::Report r;
    r.title = title;
    report::Table t;
    t.columns = {reportColumn(u"فاکتور/ماشین"_s, report::CellKind::Text, 6),
                 reportColumn(u"رسید"_s, report::CellKind::Integer, 5),
                 reportColumn(u"تاریخ"_s, report::CellKind::Text, 7),
                 reportColumn(u"شرح"_s, report::CellKind::Text, 22),
                 reportColumn(u"تعداد"_s, report::CellKind::Decimal, 6),
                 reportColumn(u"وزن"_s, report::CellKind::Decimal, 6),
                 reportColumn(u"فی"_s, report::CellKind::Decimal, 6),
                 reportColumn(u"بدهکار"_s, report::CellKind::Integer, 10),
                 reportColumn(u"بستانکار"_s, report::CellKind::Integer, 10),
                 reportColumn(u"مانده"_s, report::CellKind::Integer, 11),
                 reportColumn(u"ماهیت"_s, report::CellKind::Text, 3)};
    // The quantity, weight and price columns show two decimals.
    for (int c : {4, 5, 6})
        t.columns[c].decimals = 2;
    for (const StatementRow& row : rows) {
        t.rows.append({row.ind, row.ladingNo, row.tarikh, row.sharh, row.quantity, row.weight, row.fi,
                       row.bed, row.bes, row.shownMandeh(), row.label()});
    }
    r.tables.append(t);
    return r;
}

} // namespace accounting

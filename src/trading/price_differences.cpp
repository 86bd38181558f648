/*
 * Builds a consignor's price-difference statement. priceDifferenceLines turns one fiscal year's
 * qualifying sales into statement lines. priceDifferenceStatement runs it over every existing
 * year, turns each year's lines into screen rows through accounting::Statement, and renumbers them
 * while carrying a single running balance. It then assembles the printed form from all the lines
 * and stores the screen rows in one transaction. The access check comes first.
 */
#include "trading/price_differences.h"

#include "accounting/line_types.h"
#include "accounting/statement_print.h"
#include "db/books.h"
#include "db/fiscal_years.h"
#include "db/query.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "master/accounts.h"
#include "trading/trade_report_figures.h"

#include <cmath>

namespace trading {

using namespace Qt::StringLiterals;

QList<accounting::StatementLine> priceDifferenceLines(const db::Books& books, const QString& accNo,
                                                      const QString& fromDate, const QString& toDate)
{
    // The inner join keeps only sales whose waybill is in the same year's books and belongs to the
    // consignor. The left join keeps sales with no credit buyer, whose name is then ''.
    db::PreparedStatement q(
        books,
        u"select F.Radif, F.Tarikh, coalesce(A.AccOnvan, ''), F.Weight, F.Fi, F.FiBarnameh, F.Quantity,"
        " F.ItemNo, F.LadingNo, F.RadifRow from "_s +
            books.yearTable(db::tables::Foroosh) + u" F inner join "_s +
            books.yearTable(db::tables::BarNameh) + u" AB on F.LadingNo = AB.LadingNo left join "_s +
            books.yearTable(db::tables::Accounts) +
            u" A on F.NesiehNo = A.Accno where AB.SahebNo = ? and F.Tarikh >= ? and F.Tarikh <= ?"
            " and coalesce(F.FiBarnameh, 0) > 0 order by F.Tarikh, F.RadifRow, F.Radif"_s);
    q.bind(0, accNo);
    q.bind(1, fromDate);
    q.bind(2, toDate);
    QList<accounting::StatementLine> lines;
    while (q.next()) {
        accounting::StatementLine line;
        line.sid = q.integer(0);
        line.tarikh = q.text(1);
        line.sharh = u"تفاوت في "_s + q.text(2).trimmed();
        line.weight = q.real(3);
        // The difference is the waybill price minus the sale price. Example: FiBarnameh 120, Fi
        // 100 and weight 50 give 20, so bed is wholeUnits(1000). With Fi 130 the difference is −10
        // and bes takes 500. Equal prices leave both at 0.
        const double difference = q.real(5) - q.real(4);
        const qint64 amount = wholeUnits(line.weight * std::abs(difference));
        // The consignor is charged what his waybill price asked above the sale, credited below it.
        line.bed = difference > 0 ? amount : 0;
        line.bes = difference < 0 ? amount : 0;
        line.fi = std::abs(difference);
        line.quantity = q.real(6);
        line.itemNo = q.integer(7);
        line.ladingNo = q.integer(8);
        line.type = u"F"_s;
        line.shakhes = QString::number(line.ladingNo);
        line.row = int(q.integer(9));
        // Counts from 1 within one year; the statement renumbers across years below.
        line.printRank = int(lines.size()) + 1;
        lines.append(line);
    }
    return lines;
}

accounting::PrintedShowing priceDifferenceStatement(const db::Books& books,
                                                    const accounting::StatementContext& context,
                                                    const accounting::StatementRequest& request)
{
    accounting::Statement statement(books, context);
    accounting::StatementPrint print(books, context);
    accounting::PrintedShowing shown;
    // A refused account returns only its number and name, with no rows and nothing stored.
    if (statement.refuses(request.accNo)) {
        shown.printed.accNo = request.accNo;
        shown.printed.accName = master::Accounts(books).name(request.accNo);
        shown.accName = shown.printed.accName;
        return shown;
    }
    const QString fromDate = statement.effectiveFromDate(request);
    QList<accounting::StatementLine> all;
    qint64 running = 0;
    for (const QString& year : db::existingYears(books)) {
        // A Books for each year over the shared connection, so that yearTable names that year's
        // tables.
        db::Books ofYear(books.sharedConnection(), year);
        const QList<accounting::StatementLine> lines =
            priceDifferenceLines(ofYear, request.accNo, fromDate, request.toDate);
        // The rows start from a balance of 0 for each year; the loop below overwrites idCol and
        // mandeh.
        QList<accounting::StatementRow> rows =
            accounting::Statement(ofYear, context).screenRows(fromDate, 0, lines);
        // One statement over the years: the lines are numbered and balanced on from the last year's.
        for (accounting::StatementRow& row : rows) {
            row.idCol = int(shown.rows.size()) + 1;
            // The balance carries across years. Example: a last-year total of 1000 followed by a
            // line with bes 300 gives 1000 plus lineEffect(0, 300).
            running += accounting::lineEffect(row.bed, row.bes);
            row.mandeh = running;
            shown.rows.append(row);
        }
        all.append(lines);
    }
    for (qsizetype i = 0; i < all.size(); ++i)
        all[i].printRank = int(i) + 1; // paper keeps the screen's order across the years
    shown.printed = print.assemble(request, fromDate, 0, all);
    shown.accName = shown.printed.accName;
    shown.balanceLine = shown.printed.balanceLine;
    // The screen rows are written only after the print is assembled; if storing throws, commit is
    // never reached.
    db::Transaction t(books);
    statement.storeScreenRows(shown.rows);
    t.commit();
    return shown;
}

} // namespace trading

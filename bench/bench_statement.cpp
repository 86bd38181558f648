// The statement of one account and the day-by-day cash report over a year of 1,000,000 journal
// lines.
//
//   build/bench/bench_statement [lines]
//
// Builds a company in a temporary folder and writes `lines` lines (default 1,000,000) over 300
// market days in one transaction: three fifths are credit sales to 1,000 customers, the rest daily
// receipts from them ('D') with their cash-box mirrors ('DD'), so the cash box carries a fifth of
// the year. One customer buys ten times as often as the others. Then it times the statement
// (screen rows, printed rows, both printed layouts) of a typical and of the busy customer, the
// day-by-day cash report and the till report, and, for comparison, the day-by-day report written
// as one statement with a balance subquery per day.
#include "accounting/journal.h"
#include "accounting/statement.h"
#include "accounting/statement_print.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "master/account_number.h"
#include "money/cash_box.h"
#include "money/cash_reports.h"
#include "support/temp_books.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Accounts "30" customers are made in this order, and the first is the busy one.
constexpr int CustomerCount = 1000;
constexpr int DayCount = 300;

// Maps i from 0 to 299 onto month 1 + i/30 and day 1 + i%30; dayOf(150) is "1403/06/01" and
// dayOf(299) is "1403/10/30".
QString dayOf(int i)
{
    // 300 market days of 1403: the first 30 days of each month.
    return u"1403/"_s + QString::number(1 + i / 30).rightJustified(2, u'0') + u'/' +
           QString::number(1 + i % 30).rightJustified(2, u'0');
}

// Runs `work` `runs` times and returns the best time in milliseconds.
double best(int runs, const std::function<void()>& work)
{
    // Starts far above any real time, so the first run always sets it.
    double fastest = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        // nsecsElapsed / 1e6 keeps fractions of a millisecond.
        fastest = qMin(fastest, double(t.nsecsElapsed()) / 1e6);
    }
    return fastest;
}

QString ms(double value)
{
    // Times under 10 ms get two decimals and the rest none: 3.456 gives "3.46 ms" and 123.4 gives
    // "123 ms".
    return QString::number(value, 'f', value < 10 ? 2 : 0) + u" ms"_s;
}

void generate(const db::Books& books, int lineCount, QStringList& customers)
{
    db::Transaction t(books);
    db::AQuery account(books);
    account.prepare(u"insert into "_s + books.yearTable(db::tables::Accounts) +
                    u" (Accno, PAccno, AccOnvan) values (?, '30', ?)"_s);
    for (int i = 0; i < CustomerCount; ++i) {
        const QString accNo = master::ComposeAccNo(u"30"_s, 2 + i);
        account.bindAll({accNo, QString(u"مشتري "_s + QString::number(i))});
        account.ExecSQL();
        customers.append(accNo);
    }
    accounting::Journal journal(books);
    QList<int> sanadOfDay(DayCount);
    // One document per market day; each journal line refers to its day's document through
    // sanadOfDay.
    for (int d = 0; d < DayCount; ++d)
        sanadOfDay[d] = journal.ensureDocument(dayOf(d));

    db::AQuery line(books);
    line.prepare(u"insert into "_s + books.yearTable(db::tables::Sanads) +
                 u" (SanadNo, AccNo, Sharh, Bed, Bes, Type, LadingNo, ResidNo, Status, Quantity, Weight, Fi)"
                 u" values (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?)"_s);
    QRandomGenerator rng(1403);
    // The busy customer's chance is 1/100 + 99/100 × 1/1000, about 1.1%, against about 0.1% for
    // each other customer.
    const auto customer = [&] {
        // The busy customer takes one pick in a hundred on top of its even share.
        return rng.bounded(100) == 0 ? customers.first() : customers.at(rng.bounded(CustomerCount));
    };
    int written = 0;
    while (written < lineCount) {
        // Days fill in proportion to lines written: at written = 500,000 of 1,000,000 the line
        // goes to day 150.
        const int day = int(qint64(written) * DayCount / lineCount);
        const qint64 amount = 1000 * (1 + rng.bounded(5000));
        // Three draws in five write a single sale line, and the other two write a pair. When only
        // one line is left a sale is forced, so exactly lineCount lines are written.
        if (rng.bounded(5) < 3 || lineCount - written < 2) {
            const double weight = 10 + rng.bounded(500);
            // The sale's LadingNo changes every 50 lines, and Fi is amount divided by weight.
            line.bindAll({sanadOfDay[day], customer(), u"فروش بار"_s, amount, 0, u"FD"_s, 1 + written / 50,
                          double(1 + rng.bounded(40)), weight, double(amount) / weight});
            line.ExecSQL();
            ++written;
        } else {
            const QString party = customer();
            // The receipt is a pair: the party gets Bes with type D and LadingNo 100001, and cash
            // box "100001" gets Bed with type DD and the party's number as LadingNo.
            line.bindAll(
                {sanadOfDay[day], party, u"دريافت نقدي"_s, 0, amount, u"D"_s, 100001, 0.0, 0.0, 0.0});
            line.ExecSQL();
            line.bindAll({sanadOfDay[day], u"100001"_s, u"دريافت نقدي"_s, amount, 0, u"DD"_s,
                          party.toLongLong(), 0.0, 0.0, 0.0});
            line.ExecSQL();
            written += 2;
        }
    }
    t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int lineCount = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;

    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    QStringList customers;
    QElapsedTimer timer;
    timer.start();
    generate(books, lineCount, customers);
    // Gathers table statistics after the commit, so the timed queries are planned on the full
    // year.
    db::ExecSQL(books, u"analyze"_s);
    const QString sanads = books.yearTable(db::tables::Sanads);
    out << "journal: " << db::ScalarInt(books, u"select count(*) from "_s + sanads) << " lines, "
        << CustomerCount << " customers, " << DayCount << " days; written in " << timer.elapsed() << " ms\n";
    out.flush();

    accounting::StatementContext context;
    context.today = dayOf(DayCount - 1);
    context.operatorNo = 1;
    context.managerFlag = 1;
    context.businessName = u"حجره نمونه"_s;
    accounting::Statement statement(books, context);
    accounting::StatementPrint print(books, context);

    // customers.at(500) stands for a typical customer and customers.first() for the busy one.
    for (const QString& accNo : {customers.at(500), customers.first()}) {
        const qint64 lines =
            db::ScalarInt(books, u"select count(*) from "_s + sanads + u" where AccNo = ?"_s, {accNo});
        out << "\nstatement of " << accNo << " (" << lines << " lines in the year)\n";
        accounting::StatementRequest year;
        year.accNo = accNo;
        year.fromDate = u"1403/01/01"_s;
        year.toDate = u"1403/12/29"_s;
        year.layout = accounting::StatementLayout::Detailed;
        // A copy of the whole-year request with only the start date moved.
        accounting::StatementRequest half = year;
        half.fromDate = u"1403/06/01"_s;

        qint64 lastBalance = 0;
        // The last screen row's mandeh is kept for the balance check after the timings.
        out << "  screen rows, whole year:            "
            << ms(best(3, [&] { lastBalance = statement.buildScreenRows(year).last().mandeh; })) << '\n';
        out << "  screen rows, from 1403/06/01:       "
            << ms(best(3, [&] { statement.buildScreenRows(half); })) << '\n';
        accounting::PrintedStatement printed;
        // The detailed rows kept here feed graphicalReport; printed is later overwritten by the
        // plain build that feeds bandedReport.
        out << "  printed rows (detailed), whole year: " << ms(best(3, [&] { printed = print.build(year); }))
            << '\n';
        out << "  graphical layout of them:           "
            << ms(best(3, [&] { print.graphicalReport(printed); })) << '\n';
        // The same request is changed in place, so the plain build below also keeps the whole-year
        // dates.
        year.layout = accounting::StatementLayout::DayTotals;
        out << "  printed rows by day, whole year:    " << ms(best(3, [&] { print.build(year); })) << '\n';
        year.layout = accounting::StatementLayout::Plain;
        year.sinceLastSettlement = true;
        out << "  since last settlement (plain):      " << ms(best(3, [&] { printed = print.build(year); }))
            << '\n';
        out << "  banded layout of them:              " << ms(best(3, [&] { print.bandedReport(printed); }))
            << '\n';
        const qint64 balance = accounting::Journal(books).balance(accNo, u"1403/12/29"_s);
        out << "  check: running balance " << lastBalance << " = journal balance " << balance << '\n';
    }

    money::CashBox box(books);
    const qint64 cashLines =
        db::ScalarInt(books, u"select count(*) from "_s + sanads + u" where AccNo = '100001'"_s);
    out << "\ncash box (" << cashLines << " lines in the year)\n";
    QList<money::CashDay> days;
    // The whole-year days are kept for the printed layout and for the final balance check.
    out << "  day-by-day rows, whole year:        "
        << ms(best(3, [&] { days = box.days(u"1403/01/01"_s, u"1403/12/29"_s); })) << " (" << days.size()
        << " days)\n";
    out << "  day-by-day rows, last month:        "
        << ms(best(3, [&] { box.days(u"1403/10/01"_s, u"1403/10/30"_s); })) << '\n';
    out << "  its printed layout, whole year:     "
        << ms(best(3, [&] { money::cashDaysReport(days, u"1403/01/01"_s, u"1403/12/29"_s, context); }))
        << '\n';
    out << "  till report, whole year:            "
        << ms(best(3, [&] { box.till(u"1403/01/01"_s, u"1403/12/29"_s, context.today); })) << '\n';
    out << "  till report, one day:               "
        << ms(best(3, [&] { box.till(dayOf(150), dayOf(150), context.today); })) << '\n';
    // The last day's kolMandeh should equal the cash box balance.
    out << "  check: last running balance " << days.last().kolMandeh << " = cash box balance "
        << box.cashBoxBalance() << '\n';
    out.flush();

    // The same report as one statement with a balance subquery per day.
    const QString dates = books.yearTable(db::tables::SanadDate);
    // For each day, a correlated subquery sums every cash-box line up to that date, so each day
    // scans the year's earlier lines again.
    const QString perDay =
        u"select Tarikh, Bed, Bes, DayMandeh, KolMandeh from (select D.Tarikh, sum(S.Bed) Bed, sum(S.Bes) "
        u"Bes, "
        u"sum(S.Bed - S.Bes) DayMandeh, (select sum(S1.Bed - S1.Bes) from "_s +
        sanads + u" S1 inner join "_s + dates +
        u" D1 on S1.SanadNo = D1.SanadNo where S1.AccNo = '100001' and D1.Tarikh <= D.Tarikh) KolMandeh from "_s +
        sanads + u" S inner join "_s + dates +
        u" D on S.SanadNo = D.SanadNo where D.Tarikh >= ? and D.Tarikh <= ? and S.AccNo = '100001' "
        u"group by D.Tarikh) X order by Tarikh"_s;
    qint64 lastKol = 0;
    // Run only once, unlike the other timings.
    const double subqueries = best(1, [&] {
        db::AQuery q = db::OpenQuery(books, perDay, {u"1403/01/01"_s, u"1403/12/29"_s});
        // The final row is the last day, and its KolMandeh is the running balance at year end.
        q.Last();
        lastKol = q.AsInteger(u"KolMandeh"_s);
    });
    out << "  for comparison, a subquery per day: " << ms(subqueries) << " (last balance " << lastKol
        << ")\n";
    return 0;
}

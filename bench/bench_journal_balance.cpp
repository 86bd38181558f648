// The balance of one account up to a date over a year of 1,000,000 journal lines.
//
//   build/bench/bench_journal_balance [lines]
//
// Builds a company in a temporary folder, writes `lines` lines (default 1,000,000) over 2,000
// accounts and 300 dates, prints the query plan of the balance statement and the time of
// balances and balance lines of single accounts.
#include "accounting/journal.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "master/account_number.h"
#include "support/temp_books.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Turns a market-day index into a date with 30-day months: 0 gives 1403/01/01, 149 gives
// 1403/05/30 and 299 gives 1403/10/30.
QString dayOf(int i)
{
    // 300 market days of 1403: months of 31 days, then 30.
    const int month = 1 + i / 30;
    const int day = 1 + i % 30;
    return u"1403/"_s + QString::number(month).rightJustified(2, u'0') + u'/' +
           QString::number(day).rightJustified(2, u'0');
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int lineCount = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    // Each of the two groups below gets 1,000 of these accounts.
    constexpr int accountCount = 2000;
    constexpr int dayCount = 300;

    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    accounting::Journal journal(books);
    QStringList accounts;
    QElapsedTimer timer;
    timer.start();
    {
        db::Transaction t(books);
        db::AQuery insertAccount(books);
        insertAccount.prepare(u"insert into "_s + books.yearTable(db::tables::Accounts) +
                              u" (Accno, PAccno, AccOnvan) values (?, ?, ?)"_s);
        for (int i = 0; i < accountCount; ++i) {
            // Even indexes go to group 30 and odd ones to group 50. Each group gets numbers 2 to
            // 1001 from ComposeAccNo.
            const QString group = i % 2 == 0 ? u"30"_s : u"50"_s;
            const QString accNo = master::ComposeAccNo(group, 2 + i / 2);
            insertAccount.bind(0, accNo);
            insertAccount.bind(1, group);
            insertAccount.bind(2, QString(u"طرف حساب "_s + QString::number(i)));
            insertAccount.ExecSQL();
            accounts.append(accNo);
        }
        // Documents in the order the days are first used: not date order.
        QList<int> days(dayCount);
        std::iota(days.begin(), days.end(), 0);
        // The global generator is not seeded here, so the order in which documents are numbered
        // changes from run to run. The lines below use a fixed seed.
        std::shuffle(days.begin(), days.end(), *QRandomGenerator::global());
        QList<int> sanadOfDay(dayCount);
        for (int d : days)
            sanadOfDay[d] = journal.ensureDocument(dayOf(d));

        db::AQuery insertLine(books);
        insertLine.prepare(u"insert into "_s + books.yearTable(db::tables::Sanads) +
                           u" (SanadNo, AccNo, Sharh, Bed, Bes, Type, LadingNo, ResidNo, Status)"
                           u" values (?, ?, ?, ?, ?, 'F', ?, 0, 0)"_s);
        QRandomGenerator rng(1403);
        for (int i = 0; i < lineCount; ++i) {
            // Lines fill the days in date order: i * 300 / lineCount. Only the document numbers
            // are out of date order.
            const int day = i * dayCount / lineCount;
            const bool debit = rng.bounded(2) == 0;
            const qint64 amount = 1000 * (1 + rng.bounded(5000));
            insertLine.bind(0, sanadOfDay[day]);
            // Each line goes to one of the 2,000 accounts, drawn uniformly from the seeded
            // generator.
            insertLine.bind(1, accounts.at(rng.bounded(accountCount)));
            insertLine.bind(2, u"فروش بار"_s);
            insertLine.bind(3, debit ? amount : 0);
            insertLine.bind(4, debit ? 0 : amount);
            insertLine.bind(5, i / 40);
            insertLine.ExecSQL();
        }
        t.commit();
    }
    // Gathers table statistics before the plan is printed, so the planner works from the data just
    // written.
    db::ExecSQL(books, u"analyze"_s);
    out << "journal: " << lineCount << " lines, " << accountCount << " accounts, " << dayCount
        << " documents; written in " << timer.elapsed() << " ms\n";

    out << "query plan of the balance:\n";
    // Prefixes the balance statement with "explain query plan" and binds the same two values,
    // account and date. Each row's detail column is one step of the plan.
    db::AQuery plan = db::OpenQuery(books, u"explain query plan "_s + journal.balanceStatement(),
                                    {accounts.first(), dayOf(150)});
    for (; !plan.Eof(); plan.Next())
        out << "  " << plan.AsString(u"detail"_s) << '\n';
    out.flush();

    // Single balances: every 20th account, at three dates, each on a cold statement cache.
    const QStringList dates = {dayOf(10), dayOf(150), dayOf(dayCount - 1)};
    QList<double> times;
    qint64 checksum = 0;
    // Every 20th account at three dates gives 100 × 3 = 300 timings.
    for (int i = 0; i < accountCount; i += 20) {
        for (const QString& date : dates) {
            QElapsedTimer one;
            one.start();
            // The sum of all balances is printed, so every result is used and runs can be
            // compared.
            checksum += journal.balance(accounts.at(i), date);
            times.append(double(one.nsecsElapsed()) / 1e6);
        }
    }
    // After sorting, the median is at size / 2 and the maximum is the last element.
    std::sort(times.begin(), times.end());
    double total = 0;
    for (double t : times)
        total += t;
    out << "balance of one account up to a date (" << times.size() << " runs): median "
        << QString::number(times.at(times.size() / 2), 'f', 3) << " ms, mean "
        << QString::number(total / double(times.size()), 'f', 3) << " ms, max "
        << QString::number(times.last(), 'f', 3) << " ms (checksum " << checksum << ")\n";

    // Cross-check one balance against a plain sum over the table.
    const qint64 direct = db::ScalarInt(books,
                                        u"select sum(Bed) - sum(Bes) from "_s +
                                            books.yearTable(db::tables::Sanads) + u" where AccNo = ?"_s,
                                        {accounts.at(0)});
    out << "cross-check, whole year of " << accounts.at(0) << ": "
        << journal.balance(accounts.at(0), u"1403/12/29"_s) << " = " << direct << '\n';

    QElapsedTimer lines;
    lines.start();
    int shown = 0;
    // Asks for the balance line of the same 100 accounts up to day 299, with the extra values day
    // 200, 1 and the currency name. Only lines with non-empty text are counted as shown.
    for (int i = 0; i < accountCount; i += 20)
        shown += journal.balanceLine(accounts.at(i), dayOf(dayCount - 1), {dayOf(200), 1, u"ریال"_s})
                         .text.isEmpty()
                     ? 0
                     : 1;
    // Divides the total time by accountCount / 20 = 100 calls to give milliseconds per account.
    out << "balance line (balance, name, unpassed cheques) of " << accountCount / 20
        << " accounts: " << QString::number(double(lines.nsecsElapsed()) / 1e6 / double(accountCount / 20), 'f', 3)
        << " ms each (" << shown << " shown)\n";
    return 0;
}

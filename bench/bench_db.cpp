// Figures of the database layer on this machine: building a new company, one scalar round trip,
// and writing a large day of journal lines in one transaction. Run by hand:
//   build/bench/bench_db [lines] [folder]
// With a folder the databases are written there and kept for inspection.
#include "db/books.h"
#include "db/company_database.h"
#include "db/connection.h"
#include "db/engine.h"
#include "db/field_buffer.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// File-wide stream shared by report() and main.
QTextStream out(stdout);

// Takes the list by value and sorts that copy. It returns the element at size / 2, which is index
// 3 of 7 values and the upper middle for an even count. The list must not be empty.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Prints the label padded with dots to 58 characters, then the figure.
void report(const QString& what, const QString& figure)
{
    out << what.leftJustified(58, u'.') << u' ' << figure << Qt::endl;
}

// Inserts count customer accounts under group 30 in one transaction and returns their numbers in
// order. With count = 2000 they run from 300011 to 302010.
QStringList customerAccounts(const db::Books& books, int count)
{
    QStringList accounts;
    db::AQuery q(books);
    q.prepare(u"insert into "_s + books.yearTable(db::tables::Accounts) +
              u" (Accno, PAccno, AccOnvan) values (?, '30', ?)"_s);
    db::Transaction t(books);
    for (int i = 1; i <= count; ++i) {
        const QString acc = u"30"_s + QString::number(i + 10).rightJustified(4, u'0'); // 300001 is fixed
        q.bind(0, acc);
        q.bind(1, QString(u"مشتري "_s + QString::number(i)));
        q.ExecSQL();
        accounts.append(acc);
    }
    t.commit();
    return accounts;
}

// Inserts one document per day without a column list, so the two values fill the table's columns
// in their declared order. d = 1 gives 1403/01/01 and d = 360 gives 1403/12/30.
void createDocuments(const db::Books& books, int days)
{
    db::AQuery q(books);
    q.prepare(u"insert into "_s + books.yearTable(db::tables::SanadDate) + u" values (?, ?)"_s);
    db::Transaction t(books);
    for (int d = 1; d <= days; ++d) {
        q.bind(0, d);
        q.bind(1, QString(u"1403/"_s + QString::number((d - 1) / 30 + 1).rightJustified(2, u'0') + u'/' +
                              QString::number((d - 1) % 30 + 1).rightJustified(2, u'0')));
        q.ExecSQL();
    }
    t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    const db::SqliteEngine engine(folder);

    // 1. A new company database with its first year.
    QList<double> build;
    // Each of the seven builds uses a new name, Kelvaran1 to Kelvaran7, so none collides with an
    // earlier one. The first is opened again below for the remaining figures.
    for (int i = 1; i <= 7; ++i) {
        QElapsedTimer timer;
        timer.start();
        engine.createCompany(u"Kelvaran"_s + QString::number(i), [](const db::Books& b) {
            db::buildCompany(b, {u"1403"_s, {}, u"1403"_s});
        });
        // Nanoseconds divided by 1e6 give milliseconds with a fraction, so short builds do not
        // round to zero.
        build.append(double(timer.nsecsElapsed()) / 1e6);
    }
    report(u"new company database with its first year (median of 7)"_s,
           QString::number(median(build), 'f', 1) + u" ms"_s);

    const db::Books books(engine.openCompany(u"Kelvaran1"_s), u"1403"_s);
    const QStringList accounts = customerAccounts(books, 2000);
    createDocuments(books, 360);

    // 2. One scalar query, there and back.
    const QString lookup =
        u"select count(*) from "_s + books.yearTable(db::tables::Accounts) + u" where Accno = ?"_s;
    // 20,000 lookups cycle through the 2,000 accounts, so each account is looked up 10 times.
    const int rounds = 20000;
    QElapsedTimer timer;
    timer.start();
    qint64 found = 0;
    for (int i = 0; i < rounds; ++i)
        found += db::ScalarInt(books, lookup, {accounts.at(i % accounts.size())});
    report(u"ScalarInt round trip (account lookup, "_s + QString::number(rounds) + u" calls)"_s,
           QString::number(double(timer.nsecsElapsed()) / 1e3 / rounds, 'f', 1) + u" us/call"_s);
    if (found != rounds)
        out << "lookup found " << found << Qt::endl;

    // 3. Journal lines in one transaction.
    const QString sanads = books.yearTable(db::tables::Sanads);
    timer.restart();
    {
        db::AQuery q(books);
        q.prepare(u"insert into "_s + sanads +
                  u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind) "
                  "values (?, ?, ?, ?, ?, ?, ?, 0, 0, '0')"_s);
        db::Transaction t(books);
        for (int i = 0; i < lines; ++i) {
            // Lines alternate debit and credit with amount 1000 + i. Each 20 lines share a
            // LadingNo and the number in their description.
            const bool debit = i % 2 == 0;
            q.bind(0, i % 360 + 1);
            q.bind(1, accounts.at(i % accounts.size()));
            q.bind(2, QString(u"فروش بار شماره "_s + QString::number(i / 20)));
            q.bind(3, debit ? qint64(1000 + i) : qint64(0));
            q.bind(4, debit ? qint64(0) : qint64(1000 + i));
            q.bind(5, i / 20);
            q.bind(6, u"F"_s);
            q.ExecSQL();
        }
        t.commit();
    }
    report(QString::number(lines) + u" journal lines, one transaction, prepared once"_s,
           QString::number(timer.elapsed()) + u" ms"_s);

    timer.restart();
    {
        db::Transaction t(books);
        for (int i = 0; i < lines; ++i) {
            // A fresh buffer for each row. This batch builds and inserts every statement
            // separately, so its time can be compared with the prepared batch above.
            db::FieldBuffer f;
            f.add(u"SanadNo"_s, i % 360 + 1);
            f.add(u"AccNo"_s, accounts.at(i % accounts.size()));
            f.add(u"Sharh"_s, u"دريافتي روزانه"_s);
            // Bed and Bes are marked Unquoted, so their text is given as a number, not a string.
            f.add(u"Bed"_s, QString::number(500 + i), db::FieldBuffer::Unquoted);
            f.add(u"Bes"_s, u"0"_s, db::FieldBuffer::Unquoted);
            f.add(u"Type"_s, u"D"_s);
            db::InsertRow(books, sanads, f);
        }
        t.commit();
    }
    report(QString::number(lines) + u" journal lines, one transaction, InsertRow each"_s,
           QString::number(timer.elapsed()) + u" ms"_s);

    // What the journal is for: every account's balance.
    timer.restart();
    // Sums both batches, 2 × lines rows, per account and keeps only accounts whose balance is not
    // zero. RecordCount gives the row count printed.
    const db::AQuery balances =
        db::OpenQuery(books, u"select AccNo, sum(Bed - Bes) as Mandeh from "_s + sanads +
                                 u" group by AccNo having sum(Bed - Bes) <> 0"_s);
    report(u"balance of every account over "_s + QString::number(2 * lines) + u" lines ("_s +
               QString::number(balances.RecordCount()) + u" rows)"_s,
           QString::number(timer.elapsed()) + u" ms"_s);
    return 0;
}

// Making the new fiscal year 1404 from a year 1403 of 1,000,000 journal lines over 2,000
// accounts, with 2,000 received and 1,000 issued cheques (a third of each still open).
//
//   build/bench/bench_new_year [rounds]          (default 3)
//
// The year is written once into a temporary folder by SQL alone; every round then makes 1404
// (the whole transaction: tables, chart, cheques, balances, layout), checks that every account
// opens the year with the balance it closed 1403 with, and drops 1404 again. The backup taken
// before a new year is timed apart.
#include "accounting/new_fiscal_year.h"
#include "db/backup_kinds.h"
#include "db/books.h"
#include "db/catalog.h"
#include "db/engine.h"
#include "db/fiscal_years.h"
#include "db/query_routines.h"
#include "db/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QTextStream out(stdout);

// 300 days, 1,000 customers (30), 1,000 consignors (50), 1,000,000 lines: each pair of lines moves
// an amount between a party and the cash box or a sale between a customer and a consignor.
void generate(const db::Books& books)
{
    db::Transaction t(books);
    db::ExecSQL(books, uR"(
        insert into ac_t_ny$SanadDate1403 (SanadNo, Tarikh)
        with recursive d(i) as (select 0 union all select i + 1 from d where i < 299)
        select i + 1, '1403/' || substr('0' || (1 + i / 30), -2) || '/' || substr('0' || (1 + i % 30), -2)
        from d)"_s);
    db::ExecSQL(books, uR"(
        insert into ac_t_ny$Accounts1403 (Accno, PAccno, AccOnvan)
        with recursive a(i) as (select 2 union all select i + 1 from a where i < 1001)
        select '30' || substr('000' || i, -4), '30', 'مشتري ' || i from a
        union all
        select '50' || substr('000' || i, -4), '50', 'صاحب بار ' || i from a)"_s);
    db::ExecSQL(books, uR"(
        insert into ac_t_ny$Accounts1403 (Accno, PAccno, AccOnvan) values ('120001', '12', 'بانک'))"_s);
    // Line pairs: party and counter account on the same day with the same amount.
    db::ExecSQL(books, uR"(
        insert into ac_t_ny$Sanads1403 (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status)
        with recursive p(i) as (select 0 union all select i + 1 from p where i < 499999)
        select 1 + (i * 300) / 500000,
               case k when 0 then (case when i % 2 = 0 then '30' else '50' end) || substr('000' || (2 + i % 1000), -4)
                      else (case when i % 5 = 0 then '50' || substr('000' || (2 + (i / 7) % 1000), -4) else '100001' end) end,
               'سطر ' || i,
               case when (k = 0) = (i % 2 = 0) then 1000 * (1 + i % 5000) else 0 end,
               case when (k = 0) = (i % 2 = 0) then 0 else 1000 * (1 + i % 5000) end,
               0, case when i % 5 = 0 then 'F' else 'D' end, 0, 0
        from p cross join (select 0 k union all select 1))"_s);
    db::ExecSQL(books, uR"(
        insert into ac_t_ny$DCheck1403 (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, DaryaftDate,
                                        Sharh, KharjDate, AccCust2, Status)
        with recursive c(i) as (select 1 union all select i + 1 from c where i < 2000)
        select i, '1404/02/01', 700000 + i, 'ملي', '30' || substr('000' || (2 + i % 1000), -4), 1000000 + i,
               '1403/06/01', '', case when i % 3 = 0 then '' else '1403/08/01' end,
               case when i % 3 = 0 then null else '50' || substr('000' || (2 + i % 1000), -4) end,
               case when i % 3 = 0 then 0 else 2 end
        from c)"_s);
    db::ExecSQL(books, uR"(
        insert into ac_t_ny$PCheck1403 (Radif, CheckNo, SodoorDate, AccCust, CheckDate, AccBank, Amount,
                                        Status, Sharh)
        with recursive c(i) as (select 1 union all select i + 1 from c where i < 1000)
        select i, 900000 + i, '1403/07/01', '50' || substr('000' || (2 + i % 1000), -4), '1404/01/20', '120001',
               2000000 + i, case when i % 3 = 0 then 0 else 1 end, ''
        from c)"_s);
    // The cheques' own lines: received into 110001 and two thirds given on; issued through 900001
    // and two thirds passed.
    const QString doc = u"(select SanadNo from ac_t_ny$SanadDate1403 where Tarikh = "_s;
    const QString insert =
        u"insert into ac_t_ny$Sanads1403 (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, "
        u"ResidNo, Status) "_s;
    db::ExecSQL(books,
                insert + u"select "_s + doc +
                    u"DaryaftDate), '110001', 'چک', Amount, 0, Radif, 'CD', 0, 0 "
                    u"from ac_t_ny$DCheck1403 union all select "_s +
                    doc +
                    u"DaryaftDate), AccCust1, 'چک', 0, Amount, Radif, 'CD', 0, 0 from ac_t_ny$DCheck1403 "
                    u"union all select "_s +
                    doc +
                    u"KharjDate), AccCust2, 'چک', Amount, 0, Radif, 'CD', 0, 0 from ac_t_ny$DCheck1403 "
                    u"where Status = 2 union all select "_s +
                    doc +
                    u"KharjDate), '110001', 'چک', 0, Amount, Radif, 'CD', 0, 0 from ac_t_ny$DCheck1403 "
                    u"where Status = 2"_s);
    db::ExecSQL(books,
                insert + u"select "_s + doc +
                    u"SodoorDate), AccCust, 'چک', Amount, 0, Radif, 'CS', 0, 0 "
                    u"from ac_t_ny$PCheck1403 union all select "_s +
                    doc +
                    u"SodoorDate), '900001', 'چک', 0, Amount, Radif, 'CS', 0, 0 from ac_t_ny$PCheck1403 "
                    u"union all select "_s +
                    doc +
                    u"'1403/08/01'), '900001', 'چک', Amount, 0, Radif, 'CS', 0, 0 from "
                    u"ac_t_ny$PCheck1403 where Status = 1 union all select "_s +
                    doc +
                    u"'1403/08/01'), AccBank, 'چک', 0, Amount, Radif, 'CS', 0, 0 from "
                    u"ac_t_ny$PCheck1403 where Status = 1"_s);
    t.commit();
}

// Accounts whose balance differs between the end of 1403 and the start of 1404.
qint64 mismatches(const db::Books& books)
{
    return db::ScalarInt(books, uR"(
        select count(*) from (
            select AccNo, sum(B) s from (
                select AccNo, coalesce(Bed, 0) - coalesce(Bes, 0) B from ac_t_ny$Sanads1403
                union all
                select AccNo, coalesce(Bes, 0) - coalesce(Bed, 0) from ac_t_ny$Sanads1404)
            group by AccNo having s <> 0))"_s);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    QTemporaryDir dir;
    db::SqliteEngine engine(dir.path());
    {
        db::Catalog catalog(engine, u"1403"_s);
        catalog.start();
    }
    db::Books books(engine.openCompany(u"Kelvaran1"_s), u"1403"_s);
    QElapsedTimer timer;
    timer.start();
    generate(books);
    out << "year 1403: " << db::ScalarInt(books, u"select count(*) from ac_t_ny$Sanads1403"_s)
        << " journal lines written in " << timer.elapsed() << " ms" << Qt::endl;

    timer.restart();
    const db::BackupOutcome backup = accounting::NewFiscalYear(books).backUp(
        db::BackupPlaces(dir.path()), u"1403/12/28"_s, QTime::currentTime());
    out << "backup before the new year: " << backup.bytes / (1024 * 1024) << " MiB in " << timer.elapsed()
        << " ms" << Qt::endl;

    QList<qint64> times;
    for (int r = 0; r < rounds; ++r) {
        timer.restart();
        const accounting::NewYearOutcome o =
            accounting::NewFiscalYear(books).create(u"1404"_s, u"1403/12/28"_s);
        times.append(timer.elapsed());
        out << "round " << r + 1 << ": " << times.last() << " ms (" << o.balances << " balances, "
            << o.issuedCheques << " issued and " << o.receivedCheques << " received cheques carried; "
            << mismatches(books) << " accounts opening otherwise than they closed)" << Qt::endl;
        db::Transaction t(books);
        db::DropTableInYear(books, u"1404"_s);
        db::setDefaultYear(books, u"1403"_s);
        t.commit();
    }
    std::sort(times.begin(), times.end());
    out << "new year from 1,000,000 lines: median " << times.at(times.size() / 2) << " ms over " << rounds
        << " rounds" << Qt::endl;
    return 0;
}

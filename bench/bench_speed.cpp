// Kelvaran's services side by side with the raw SQLite query on one year of 1,000,000 journal
// lines: the statement on screen, the start-up, day navigation of receipts and payments, the till
// report and the balance list of all accounts.
//
//   build/bench/bench_speed [rounds]          (default 21; every figure is the median of them)
//
// The year (2,005 accounts, 4,999 waybills with 300,000 sales, 2,000 received and 1,000 issued
// cheques, receipts and payments up to 1,000,000 lines over 300 days) is generated once into
// /tmp/kelvaran-bench-speed/<schema fingerprint>/ and kept there: a change of the declared schema
// gives a new folder, so the data always carries the indexes a new company gets. The raw figures
// step through the same rows with the SQLite C interface on the same connection. Times are the
// main thread's cpu time (what the machine's other work does not disturb) and the wall time.
//
// With KELVARAN_BENCH_POSTGRES=<socket folder or host:port> (user $PGUSER, else "kelvaran") the
// same year is generated into a database of that PostgreSQL server (kept there under a name with
// the fingerprint) and measured there; the raw column is then the same statement through QtSql
// alone on the same connection.
#include "accounting/balance_lists.h"
#include "accounting/daily_credit.h"
#include "accounting/forms/statement_screen.h"
#include "accounting/journal.h"
#include "accounting/statement.h"
#include "accounting/statement_lines.h"
#include "accounting/statement_row_source.h"
#include "accounting/statement_showing.h"
#include "db/books.h"
#include "db/catalog.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/engine.h"
#include "db/postgres_engine.h"
#include "db/query_routines.h"
#include "db/schema/ddl.h"
#include "db/schema/schema.h"
#include "db/transaction.h"
#include "money/cash_box.h"
#include "money/cash_reports.h"
#include "money/daily_cash.h"
#include "money/forms/daily_cash_screen.h"
#include "session/program_state.h"
#include "shell/catalog_adapter.h"
#include "shell/forms/company_choice_dialog.h"
#include "shell/forms/log_on_dialog.h"
#include "shell/forms/main_window.h"
#include "shell/forms/startup.h"
#include "shell/forms/working_date_dialog.h"
#include "shell/password_hash.h"
#include "shell/service_code.h"
#include "shell/startup_checks.h"
#include "shell/status_figures.h"
#include "shell/users.h"
#include "support/scripted_prompt.h"
#include "ui/agrid.h"
#include "ui/app_look.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <sqlite3.h>

#include <memory>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QTextStream out(stdout);

constexpr int DayCount = 300;
constexpr int CustomerCount = 1000;
constexpr int ConsignorCount = 1000;
constexpr int WaybillCount = 4999;
constexpr int SalesPerWaybill = 60;
constexpr int ReceivedChequeCount = 2000;
constexpr int IssuedChequeCount = 1000;
constexpr int LineCount = 1000000;
const QString Year = u"1403"_s;
const QString WorkingDate = u"1403/10/30"_s;
// The rows of a statement a maximised screen shows at once.
constexpr int ScreenfulRows = 40;
// Changes whenever the generated data changes, so an old folder is never read as a new one.
constexpr int GeneratorVersion = 2;

QString dayOf(int i)
{
    // 300 market days of 1403: the first 30 days of each of ten months.
    return Year + u'/' + QString::number(1 + i / 30).rightJustified(2, u'0') + u'/' +
           QString::number(1 + i % 30).rightJustified(2, u'0');
}

QString accountNo(const QString& group, int serial)
{
    return group + QString::number(serial).rightJustified(4, u'0');
}

QString customer(int i)
{
    return accountNo(u"30"_s, 2 + i);
}

QString consignor(int i)
{
    return accountNo(u"50"_s, 2 + i);
}

// ---------------------------------------------------------------- timing

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Timing {
    double cpu = 0;
    double wall = 0;
};

Timing median(int rounds, const std::function<void(int round)>& work)
{
    QList<double> cpu, wall;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        const double c0 = threadCpuMs();
        t.start();
        work(i);
        wall.append(double(t.nsecsElapsed()) / 1e6);
        cpu.append(threadCpuMs() - c0);
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    return {cpu.at(cpu.size() / 2), wall.at(wall.size() / 2)};
}

QString ms(double value)
{
    return QString::number(value, 'f', value < 10 ? 2 : (value < 100 ? 1 : 0));
}

void row(const QString& work, const Timing& kelvaran, const std::optional<Timing>& raw, const QString& goal)
{
    QString rawText = u"–"_s, ratio = u"–"_s;
    if (raw) {
        rawText = ms(raw->cpu) + u" ("_s + ms(raw->wall) + u')';
        ratio = QString::number(kelvaran.cpu / qMax(raw->cpu, 1e-6), 'f', 1) + u'×';
    }
    out << "| " << work << " | " << ms(kelvaran.cpu) << " (" << ms(kelvaran.wall) << ") | " << rawText
        << " | " << ratio << " | " << goal << " |" << Qt::endl;
}

// ---------------------------------------------------------------- raw SQLite

sqlite3* handleOf(const db::Books& books)
{
    const QVariant handle = books.database().driver()->handle();
    return *static_cast<sqlite3* const*>(handle.constData());
}

// Prepares `sql`, binds the texts, steps through every row reading every column, finalizes.
// Returns the number of rows; `first` gets the first column of the first row as text.
qint64 rawRows(sqlite3* db, const QString& sql, const QStringList& binds = {}, QString* first = nullptr)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "raw query refused: %s\n%s\n", sqlite3_errmsg(db), text.constData());
        std::exit(1);
    }
    for (int i = 0; i < binds.size(); ++i) {
        const QByteArray value = binds.at(i).toUtf8();
        sqlite3_bind_text(st, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    qint64 rows = 0;
    qint64 sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(st);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                sink += sqlite3_column_int64(st, c);
                break;
            case SQLITE_FLOAT:
                sink += qint64(sqlite3_column_double(st, c));
                break;
            case SQLITE_TEXT:
                sink += sqlite3_column_bytes(st, c);
                break;
            default:
                break;
            }
        }
        if (rows == 0 && first)
            *first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        ++rows;
    }
    sqlite3_finalize(st);
    return sink == -1 ? -1 : rows;
}

// The raw reading of the engine in use: SQLite's C interface, or QtSql alone on the server.
struct Raw {
    sqlite3* file = nullptr;
    QSqlDatabase server;
};

Raw rawOf(const db::Books& books)
{
    if (books.connection().isServer())
        return {nullptr, books.database()};
    return {handleOf(books), {}};
}

qint64 rawRows(const Raw& raw, const QString& sql, const QStringList& binds = {}, QString* first = nullptr)
{
    if (raw.file)
        return rawRows(raw.file, sql, binds, first);
    QSqlQuery q(raw.server);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        std::fprintf(stderr, "raw query refused: %s\n%s\n", qPrintable(q.lastError().text()),
                     qPrintable(sql));
        std::exit(1);
    }
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds.at(i));
    if (!q.exec()) {
        std::fprintf(stderr, "raw query failed: %s\n%s\n", qPrintable(q.lastError().text()), qPrintable(sql));
        std::exit(1);
    }
    qint64 rows = 0;
    qint64 sink = 0;
    while (q.next()) {
        const int columns = q.record().count();
        for (int c = 0; c < columns; ++c)
            sink += q.value(c).toString().size();
        if (rows == 0 && first)
            *first = q.value(0).toString();
        ++rows;
    }
    return sink == -1 ? -1 : rows;
}

// The server of KELVARAN_BENCH_POSTGRES; not set when the bench runs on SQLite files.
db::ServerSettings benchServer()
{
    db::ServerSettings s;
    const QString server = qEnvironmentVariable("KELVARAN_BENCH_POSTGRES");
    if (server.isEmpty())
        return s;
    const qsizetype colon = server.lastIndexOf(u':');
    const bool hostAndPort = colon > 0 && !server.startsWith(u'/');
    s.host = hostAndPort ? server.left(colon) : server;
    if (hostAndPort)
        s.port = server.mid(colon + 1).toInt();
    s.user = qEnvironmentVariable("PGUSER", u"kelvaran"_s);
    s.password = qEnvironmentVariable("PGPASSWORD");
    return s;
}

// ---------------------------------------------------------------- the generated year

QString fingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray::number(GeneratorVersion));
    for (const db::schema::Table& t : db::schema::yearTables())
        for (const QString& s : db::schema::createTableStatements(t, Year, db::SqliteDialect::instance()))
            hash.addData(s.toUtf8());
    for (const db::schema::Table& t : db::schema::companyTables())
        for (const QString& s : db::schema::createTableStatements(t, {}, db::SqliteDialect::instance()))
            hash.addData(s.toUtf8());
    return QString::fromLatin1(hash.result().toHex().left(12));
}

class Writer {
public:
    explicit Writer(QSqlDatabase d) : m_db(std::move(d)) {}

    QSqlQuery& prepared(const QString& sql)
    {
        auto it = m_queries.find(sql);
        if (it == m_queries.end()) {
            QSqlQuery q(m_db);
            if (!q.prepare(sql))
                fail(q, sql);
            it = m_queries.emplace(sql, std::move(q)).first;
        }
        return it->second;
    }
    void exec(const QString& sql, const QVariantList& values)
    {
        QSqlQuery& q = prepared(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (!q.exec())
            fail(q, sql);
    }

private:
    [[noreturn]] static void fail(const QSqlQuery& q, const QString& sql)
    {
        std::fprintf(stderr, "generation failed: %s\n%s\n", qPrintable(q.lastError().text()),
                     qPrintable(sql));
        std::exit(1);
    }

    QSqlDatabase m_db;
    std::map<QString, QSqlQuery> m_queries;
};

// One day's receipts and payments as the receipts-and-payments screen stores them: the party
// lines ('D', payments before receipts), then one mirror line ('DD') per party line on the
// counter account. Every description is its own, so saving the day unchanged writes it again
// as it was.
struct CashLine {
    QString accNo;
    qint64 bed = 0;
    qint64 bes = 0;
    QString counter;
};

class YearGenerator {
public:
    YearGenerator(const db::Books& books) : m_books(books), m_w(books.database()) {}

    void run()
    {
        db::Transaction t(m_books);
        operatorsAndAccounts();
        for (int d = 0; d < DayCount; ++d)
            m_w.exec(u"insert into ac_t_ny$SanadDate1403 (SanadNo, Tarikh) values (?, ?)"_s,
                     {d + 1, dayOf(d)});
        for (int d = 0; d < DayCount; ++d)
            day(d);
        t.commit();
    }
    int lines() const { return m_lines; }

private:
    void operatorsAndAccounts()
    {
        m_w.exec(u"insert into pb_t_nn$Operators (OperatorNo, OperatorName, UserName, UserPassword) "
                 u"values (1, 'bench', 'bench', ?)"_s,
                 {shell::passwords::LegacyCode(u"bench"_s)});
        const QString account =
            u"insert into ac_t_ny$Accounts1403 (Accno, PAccno, AccOnvan) values (?, ?, ?)"_s;
        for (int i = 0; i < CustomerCount; ++i)
            m_w.exec(account, {customer(i), u"30"_s, QString(u"مشتري "_s + QString::number(i))});
        for (int i = 0; i < ConsignorCount; ++i)
            m_w.exec(account, {consignor(i), u"50"_s, QString(u"صاحب بار "_s + QString::number(i))});
        for (int i = 0; i < 3; ++i)
            m_w.exec(account,
                     {accountNo(u"80"_s, 1 + i), u"80"_s, QString(u"هزينه "_s + QString::number(i))});
        for (int i = 0; i < 2; ++i)
            m_w.exec(account, {accountNo(u"12"_s, 1 + i), u"12"_s, QString(u"بانک "_s + QString::number(i))});
        for (int i = 1; i <= 60; ++i)
            m_w.exec(u"insert into ac_t_nn$Items (ItemNo, ItemName) values (?, ?)"_s,
                     {i, QString(u"کالا "_s + QString::number(i))});
    }

    void line(int day, const QString& accNo, qint64 bed, qint64 bes, const QString& type, qint64 ladingNo,
              const QString& sharh,
              const QVariantList& goods = {QVariant(), 0.0, 0.0, 0.0, QVariant(), QVariant()})
    {
        m_w.exec(u"insert into ac_t_ny$Sanads1403 (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, "
                 u"Status, Ind, Quantity, Weight, Fi, ItemNo, Row, LadingNo1) "
                 u"values (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, null)"_s,
                 {day + 1, accNo, sharh, bed, bes, ladingNo, type, goods.at(0), goods.at(1), goods.at(2),
                  goods.at(3), goods.at(4), goods.at(5)});
        ++m_lines;
    }

    void day(int d)
    {
        // Waybills n with n * DayCount / (WaybillCount + 1) == d arrive this day.
        for (int n = 1; n <= WaybillCount; ++n)
            if (n * DayCount / (WaybillCount + 1) == d)
                waybill(d, n);
        for (int n = 1; n <= ReceivedChequeCount; ++n)
            if ((n * 7) % DayCount == d)
                receivedCheque(d, n);
        for (int n = 1; n <= IssuedChequeCount; ++n)
            if ((n * 11) % DayCount == d)
                issuedCheque(d, n);
        cashDay(d);
    }

    void waybill(int d, int n)
    {
        const QString owner = consignor(n % ConsignorCount);
        const int item = 1 + n % 60;
        const qint64 carriage = 1000 * (100 + n % 400);
        m_w.exec(
            u"insert into ac_t_ny$BarNameh1403 (LadingNo, CarNo, ResidNo, SahebNo, Tarikh, Keraye, K_Tarikh, "
            u"PeyBari, P_Takhlie, P_Dasti, Weight, PH, Revesh, CostMotafarreghe, MotafarregheSharh, "
            u"SherikNo, Tozihat, Kind, Status, PrintCount, CanPrint, BID, MotafaregheDate, KerayehAcc) "
            u"values (?, '12ع345', ?, ?, ?, ?, ?, 20000, 0, 30000, 5000, 10, '1', 15000, '', '', '', 1, 1, "
            u"0, "
            u"0, 0, ?, 100001)"_s,
            {n, n, owner, dayOf(d), carriage, dayOf(d), dayOf(d)});
        m_w.exec(u"insert into ac_t_ny$Kherid1403 (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi, JamWeight) "
                 u"values (?, ?, 200, 5000, 0, 0, 5000)"_s,
                 {n, item});
        m_w.exec(u"insert into ac_t_ny$Kalas1403 (LadingNo, Kala) values (?, ?)"_s,
                 {n, QString(u"- کالا "_s + QString::number(item) + u" - "_s)});
        line(d, owner, carriage, 0, u"K"_s, n, u"کرايه بار"_s);
        line(d, u"100001"_s, 0, carriage, u"K"_s, n, u"کرايه بار"_s);
        qint64 total = 0;
        for (int s = 0; s < SalesPerWaybill; ++s) {
            const QString buyer = customer((n * SalesPerWaybill + s) % CustomerCount);
            const double quantity = 1 + (n + s) % 9;
            const double weight = 20 * quantity;
            const double fi = 10000 + 500 * ((n * 3 + s) % 20);
            const qint64 sum = qint64(weight * fi);
            total += sum;
            m_w.exec(
                u"insert into ac_t_ny$Foroosh1403 (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, "
                u"SumFi, Payment, Type, Ind, Kargari, JamWeight, Row) "
                u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'F', '0', 0, ?, ?)"_s,
                {n, dayOf(d), buyer, item, quantity, weight, fi, double(sum), s % 10 == 0 ? 5000.0 : 0.0,
                 weight, s + 1});
            line(d, buyer, sum, 0, u"F"_s, n, u"فروش بار"_s, {u"0"_s, quantity, weight, fi, item, s + 1});
        }
        const qint64 commission = total / 10;
        line(d, owner, 0, total - commission, u"BB"_s, n, u"صافي بارنامه"_s);
        line(d, u"700001"_s, 0, commission, u"BB"_s, n, u"کمسيون بارنامه"_s);
    }

    void receivedCheque(int d, int n)
    {
        // From the first half of the customers: the other half has no cheque in the year.
        const QString from = customer(n % (CustomerCount / 2));
        const qint64 amount = 1000000 + 1000 * (n % 500);
        m_w.exec(u"insert into ac_t_ny$DCheck1403 (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, "
                 u"DaryaftDate, Sharh, KharjDate, Status) values (?, ?, ?, 'ملي', ?, ?, ?, '', ?, 0)"_s,
                 {n, dayOf((d + 30) % DayCount), QString::number(700000 + n), from, double(amount), dayOf(d),
                  n % 3 == 0 ? dayOf((d + 40) % DayCount) : QString(u""_s)});
        line(d, from, 0, amount, u"CD"_s, n, u"دريافت چک"_s);
        line(d, u"110001"_s, amount, 0, u"CD"_s, n, u"دريافت چک"_s);
    }

    void issuedCheque(int d, int n)
    {
        const QString to = consignor(n % (ConsignorCount / 2));
        const qint64 amount = 2000000 + 1000 * (n % 300);
        m_w.exec(u"insert into ac_t_ny$PCheck1403 (Radif, CheckNo, SodoorDate, AccCust, CheckDate, AccBank, "
                 u"Amount, Status, Sharh) values (?, ?, ?, ?, ?, '120001', ?, ?, '')"_s,
                 {n, QString::number(900000 + n), dayOf(d), to, dayOf((d + 20) % DayCount), double(amount),
                  n % 4 == 0 ? 0 : 1});
        line(d, to, amount, 0, u"CS"_s, n, u"پرداخت چک"_s);
        line(d, u"900001"_s, 0, amount, u"CS"_s, n, u"پرداخت چک"_s);
    }

    // The day's receipts from customers and payments to consignors and expenses, filling the
    // year up to LineCount lines evenly over the days.
    void cashDay(int d)
    {
        const int target = int(qint64(LineCount) * (d + 1) / DayCount);
        QList<CashLine> payments, receipts;
        int pending = m_lines;
        while (pending + 2 <= target) {
            const qint64 amount = 1000 * (1 + m_rng.bounded(5000));
            const int pick = int(m_rng.bounded(100));
            if (pick < 56) {
                receipts.append({customer(int(m_rng.bounded(CustomerCount))), 0, amount, u"100001"_s});
            } else if (pick < 96) {
                payments.append({consignor(int(m_rng.bounded(ConsignorCount))), amount, 0, u"100001"_s});
            } else if (pick < 98) {
                payments.append({accountNo(u"80"_s, 1 + int(m_rng.bounded(3))), amount, 0, u"100001"_s});
            } else if (pick < 99) {
                receipts.append({u"100002"_s, 0, amount, u"100001"_s});
            } else {
                payments.append({accountNo(u"12"_s, 1 + int(m_rng.bounded(2))), amount, 0, u"100001"_s});
            }
            pending += 2;
        }
        QList<CashLine> all = payments + receipts;
        for (int i = 0; i < all.size(); ++i) {
            const CashLine& c = all.at(i);
            line(d, c.accNo, c.bed, c.bes, u"D"_s, c.counter.toLongLong(), sharhOf(d, i));
        }
        for (int i = 0; i < all.size(); ++i) {
            const CashLine& c = all.at(i);
            line(d, c.counter, c.bes, c.bed, u"DD"_s, c.accNo.toLongLong(), sharhOf(d, i));
        }
        // An odd line left over goes on the cash box alone.
        if (m_lines < target)
            line(d, u"100001"_s, 1000, 0, u"S"_s, 0, u"موجودي اول روز"_s);
    }

    static QString sharhOf(int d, int i)
    {
        return u"دريافت و پرداخت "_s + QString::number(d) + u'-' + QString::number(i);
    }

    db::Books m_books;
    Writer m_w;
    QRandomGenerator m_rng{1403};
    int m_lines = 0;
};

// The engine of the bench: the files of the data folder, or the server's databases.
std::unique_ptr<db::Engine> benchEngine(const QString& folder)
{
    db::ServerSettings server = benchServer();
    if (!server.isSet())
        return std::make_unique<db::SqliteEngine>(folder);
    server.database = u"kelvaran_bench_"_s + fingerprint();
    return std::make_unique<db::PostgresEngine>(server);
}

// The data folder with the catalog and the company "Kelvaran1" holding the generated year (on
// the server: its catalog database and the company's database).
QString preparedFolder()
{
    const bool onServer = benchServer().isSet();
    const QString folder =
        u"/tmp/kelvaran-bench-speed"_s + (onServer ? u"-server/"_s : u"/"_s) + fingerprint();
    const std::unique_ptr<db::Engine> engine = benchEngine(folder);
    if (QFile::exists(folder + u"/complete"_s) && (!onServer || engine->companyExists(u"Kelvaran1"_s)))
        return folder;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (onServer && engine->companyExists(u"Kelvaran1"_s))
        engine->dropCompany(u"Kelvaran1"_s, [] {});
    out << "generating the year into " << (onServer ? u"the server"_s : folder) << " …" << Qt::endl;
    QElapsedTimer timer;
    timer.start();
    {
        db::Catalog catalog(*engine, Year);
        catalog.start();
    }
    const db::Books books(engine->openCompany(u"Kelvaran1"_s), Year);
    YearGenerator generator(books);
    generator.run();
    // No ANALYZE of a file: a company file carries no planner statistics, so the plans measured
    // here are the plans its users get. A server's own autovacuum gathers statistics and marks
    // the pages it has seen whole some time after a year's rows arrived: that is the state its
    // users work in, taken here at once instead of whenever the daemon comes round.
    if (onServer)
        db::ExecSQL(books, u"VACUUM (ANALYZE)"_s);
    out << "  " << generator.lines() << " journal lines written in " << timer.elapsed() / 1000 << " s"
        << Qt::endl;
    QFile done(folder + u"/complete"_s);
    done.open(QIODevice::WriteOnly);
    return folder;
}

// ---------------------------------------------------------------- start-up

class BenchScreens final : public shell::StartUpScreens {
public:
    void chooseCompany(session::ProgramState& state, shell::CompanyCatalog& catalog) override
    {
        shell::CompanyChoiceDialog w(state, catalog);
        w.okButton()->click();
    }
    void confirmWorkingDate(session::ProgramState& state) override
    {
        shell::WorkingDateDialog w(state);
        w.dateBox()->setText(WorkingDate);
        w.okButton()->click();
    }
    bool logOn(session::ProgramState& state, shell::Users& users, const shell::ServiceCode& code) override
    {
        shell::LogOnDialog w(state, users, code);
        w.userBox()->setText(u"bench"_s);
        w.passwordBox()->setText(u"bench"_s);
        w.okButton()->click();
        return w.loggedOn();
    }
    void fiscalYearAlarm(shell::FiscalYearAlarm&, const QString&) override {}
};

// One start to a usable main window; false when the start-up refused.
bool startOnce(const db::Engine& engine, const QString& folder)
{
    session::ProgramState state;
    shell::MainWindow main(state);
    db::Catalog catalog(engine);
    shell::CatalogAdapter companies(catalog);
    shell::ServiceCode code(folder + u"/service_code"_s);
    BenchScreens screens;
    shell::StartUp startUp(
        state, companies, [&](const QString& n) { return db::Books(engine.openCompany(n)); }, screens, code);
    if (!startUp.run(main))
        return false;
    main.show();
    QApplication::processEvents();
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::applyApplicationLook(app);
    const int rounds = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 21;
    // A second argument runs one piece only (for a profiler): statement, startup, cash, till, balances or
    // credit.
    const QString only = argc > 2 ? QString::fromLatin1(argv[2]) : QString();
    const auto wanted = [&](const QString& piece) { return only.isEmpty() || only == piece; };
    testsupport::ScriptedPrompt prompt;

    const QString folder = preparedFolder();
    const std::unique_ptr<db::Engine> engineHeld = benchEngine(folder);
    const db::Engine& engine = *engineHeld;
    const db::Books books(engine.openCompany(u"Kelvaran1"_s), Year);
    const Raw raw = rawOf(books);
    const QString sanads = books.yearTable(db::tables::Sanads);
    const QString dates = books.yearTable(db::tables::SanadDate);
    out << "year " << Year << ": " << db::ScalarInt(books, u"select count(*) from "_s + sanads)
        << " journal lines, "
        << db::ScalarInt(books, u"select count(*) from "_s + books.yearTable(db::tables::Accounts))
        << " accounts, "
        << db::ScalarInt(books, u"select count(*) from "_s + books.yearTable(db::tables::BarNameh))
        << " waybills, "
        << db::ScalarInt(books, u"select count(*) from "_s + books.yearTable(db::tables::Foroosh))
        << " sales; " << rounds << " rounds, medians in ms of cpu (wall)" << Qt::endl
        << Qt::endl;
    out << "| Work | Kelvaran | Raw " << (books.connection().isServer() ? "PostgreSQL (QtSql)" : "SQLite")
        << " | Ratio (cpu) | Goal |" << Qt::endl
        << "|---|---|---|---|---|" << Qt::endl;

    accounting::StatementContext context;
    context.today = WorkingDate;
    context.operatorNo = 1;
    context.managerFlag = 1;
    context.currencyUnit = u"ریال"_s;
    context.businessName = u"حجره نمونه"_s;

    // One account's statement on screen, of a customer with cheques and of one without.
    const QString statementSql =
        u"select S.SID, D.Tarikh, S.Sharh, S.Bed, S.Bes, S.LadingNo, S.Ind, S.Quantity, S.Weight, S.Fi, "
        u"S.ItemNo, S.Type, S.Row from "_s +
        sanads + u" S inner join "_s + dates +
        u" D on S.SanadNo = D.SanadNo where S.AccNo = ? and D.Tarikh >= ? and D.Tarikh <= ? "
        u"order by D.Tarikh, S.Bes desc, S.SID"_s;
    QList<std::pair<QString, QString>> statementAccounts;
    if (wanted(u"statement"_s))
        statementAccounts = {{customer(250), u"with cheques"_s}, {customer(750), u"without cheques"_s}};
    for (const auto& [accNo, what] : std::as_const(statementAccounts)) {
        accounting::StatementRequest request;
        request.accNo = accNo;
        request.fromDate = Year + u"/01/01"_s;
        request.toDate = Year + u"/12/29"_s;
        request.layout = accounting::StatementLayout::Detailed;
        accounting::forms::StatementScreen screen(books, context, request);
        // The grid reads its cells as it draws them: the rows a full screen shows (the cursor is
        // on the last row) are read as the view would, so the figure holds what the user sees.
        ui::AGridModel* model = screen.grid()->model();
        const auto drawScreenful = [model] {
            qint64 characters = 0;
            for (int r = qMax(0, model->rowCount() - ScreenfulRows); r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c)
                    characters += model->data(model->index(r, c)).toString().size();
            return characters;
        };
        const Timing kelvaran = median(rounds, [&](int) {
            screen.showStatement(request);
            drawScreenful();
        });
        qint64 rawLines = 0;
        const Timing limit = median(rounds, [&](int) {
            rawLines = rawRows(raw, statementSql, {accNo, request.fromDate, request.toDate});
        });
        row(u"statement on screen, "_s + what + u" (" + QString::number(screen.rows().size()) +
                u" rows, the last "_s + QString::number(ScreenfulRows) + u" drawn; raw: "_s +
                QString::number(rawLines) + u" lines)"_s,
            kelvaran, limit, u"≤ 3× raw"_s);

        // Where the time goes: the journal read, the service's whole showing, the grid, the work
        // table the screen writes when its rows are printed or exported (not on show).
        accounting::StatementReading reading;
        const Timing read = median(rounds, [&](int) {
            reading = accounting::readStatement(books, accNo, request.fromDate, request.toDate);
        });
        row(u"  of it: the account's lines and balances read (one pass)"_s, read, limit, u"–"_s);
        accounting::StatementShowing shown;
        const Timing service =
            median(rounds, [&](int) { shown = accounting::showStatement(books, context, request); });
        row(u"  of it: the service's showing (name, balance line, lines, rows)"_s, service, limit, u"–"_s);
        const Timing grid = median(rounds, [&](int) {
            screen.grid()->InitialForUseQuery(std::make_unique<accounting::StatementRowSource>(shown.rows),
                                              false);
            drawScreenful();
        });
        row(u"  of it: the grid given the rows and a screenful drawn"_s, grid, std::nullopt, u"–"_s);
        accounting::Statement statement(books, context);
        const Timing store = median(rounds, [&](int) { statement.storeScreenRows(shown.rows); });
        row(u"  not in it: the screen's work table written (on print and export)"_s, store, std::nullopt,
            u"–"_s);
    }

    // Start-up to a usable main window, and its checks alone.
    if (wanted(u"startup"_s)) {
        if (!startOnce(engine, folder)) {
            std::fprintf(stderr, "start-up failed: %s\n", qPrintable(prompt.texts().join(u'|')));
            return 1;
        }
        prompt.clear();
        const Timing whole = median(rounds, [&](int) { startOnce(engine, folder); });
        row(u"start-up to a usable main window"_s, whole, std::nullopt, u"≤ 500 ms"_s);
        int messages = 0;
        const Timing checks = median(rounds, [&](int) {
            messages = int(shell::StartUpChecks(books, Year, WorkingDate).runAll().size());
        });
        row(u"  of it: start-up checks ("_s + QString::number(messages) + u" messages)"_s, checks,
            std::nullopt, u"–"_s);
        const Timing status =
            median(rounds, [&](int) { shell::ReadStatusFigures(books, Year, WorkingDate); });
        row(u"  of it: status bar figures"_s, status, std::nullopt, u"–"_s);
        prompt.clear();
    }

    // Receipts and payments: the next and the previous date with receipts or payments.
    if (wanted(u"cash"_s)) {
        money::DailyCash cash(books);
        const QString from = dayOf(150);
        QString found;
        const Timing next = median(rounds, [&](int) { found = cash.nextDate(from); });
        QString rawFound;
        const QString seek = u"select min(Tarikh) from "_s + dates + u" where Tarikh > ?"_s;
        const Timing seekNext = median(rounds, [&](int) { rawRows(raw, seek, {from}, &rawFound); });
        row(u"receipts and payments: next date ("_s + found + u"; raw: the dates' index seek)"_s, next,
            seekNext, u"≤ 5 ms"_s);
        const Timing previous = median(rounds, [&](int) { found = cash.previousDate(from); });
        const QString seekBack = u"select max(Tarikh) from "_s + dates + u" where Tarikh < ?"_s;
        const Timing seekPrevious = median(rounds, [&](int) { rawRows(raw, seekBack, {from}, &rawFound); });
        row(u"receipts and payments: previous date ("_s + found + u')', previous, seekPrevious, u"≤ 5 ms"_s);

        accounting::StatementContext onDay = context;
        onDay.today = from;
        money::forms::DailyCashScreen screen(books, onDay);
        const Timing step = median(rounds, [&](int round) {
            if (round % 2 == 0)
                screen.goNext();
            else
                screen.goPrevious();
        });
        row(u"  the screen's step (F4/F3: save the unchanged day, move, load)"_s, step, std::nullopt, u"–"_s);
        prompt.clear();
    }

    // The till report over the year.
    if (wanted(u"till"_s)) {
        money::CashBox box(books);
        qint64 received = 0;
        const Timing till = median(rounds, [&](int) {
            const money::TillFigures f = box.till(Year + u"/01/01"_s, Year + u"/12/29"_s, WorkingDate);
            money::tillReport(f, Year + u"/01/01"_s, Year + u"/12/29"_s, context);
            received = f.receiptsTotal();
        });
        row(u"till report over the year (receipts "_s + QString::number(received) + u')', till, std::nullopt,
            u"≤ 300 ms"_s);
    }

    // The balance list: Σ(Bed − Bes) of every account over the year.
    if (wanted(u"balances"_s)) {
        accounting::Journal journal(books);
        QStringList accounts;
        db::AQuery q = db::OpenQuery(books, u"select Accno from "_s + books.yearTable(db::tables::Accounts) +
                                                u" where length(Accno) = 6 order by Accno"_s);
        for (; !q.Eof(); q.Next())
            accounts.append(q.AsString(u"Accno"_s));
        qint64 sum = 0;
        const Timing list = median(rounds, [&](int) {
            sum = 0;
            for (const QString& accNo : std::as_const(accounts))
                sum += qAbs(journal.balance(accNo, Year + u"/12/29"_s));
        });
        const QString grouped = u"select AccNo, sum(Bed - Bes) from "_s + sanads + u" group by AccNo"_s;
        qint64 groups = 0;
        const Timing limit = median(rounds, [&](int) { groups = rawRows(raw, grouped); });
        row(u"balances of all accounts one by one ("_s + QString::number(accounts.size()) +
                u" accounts; raw: "_s + QString::number(groups) + u" with lines)"_s,
            list, limit, u"–"_s);

        // The balance list as its report gets it: names, last debit dates, unpriced sales, order.
        accounting::BalanceLists lists(books, context);
        int listed = 0;
        const Timing balanceList = median(rounds, [&](int) {
            listed = int(lists.balanceList(accounting::BalanceListRequest{}).rows.size());
        });
        row(u"balance list of all accounts ("_s + QString::number(listed) + u" rows)"_s, balanceList, limit,
            u"≤ 1.5× raw"_s);

        // The dated balance list and the trial balance of four months.
        accounting::PeriodRequest period;
        period.fromDate = dayOf(60);
        period.toDate = dayOf(179);
        const QString periodSql = u"select S.AccNo, sum(S.Bed), sum(S.Bes) from "_s + sanads +
                                  u" S inner join "_s + dates +
                                  u" D on S.SanadNo = D.SanadNo where D.Tarikh >= ? and D.Tarikh <= ? "
                                  u"group by S.AccNo"_s;
        const Timing rawPeriod = median(rounds, [&](int) {
            groups = rawRows(raw, periodSql, {period.fromDate, period.toDate});
        });
        int periodRows = 0;
        const Timing trial =
            median(rounds, [&](int) { periodRows = int(lists.periodBalances(period, false).size()); });
        row(u"trial balance "_s + period.fromDate + u" to "_s + period.toDate + u" ("_s +
                QString::number(periodRows) + u" accounts; raw: the join grouped)"_s,
            trial, rawPeriod, u"≤ 1.5× raw"_s);
        const Timing dated =
            median(rounds, [&](int) { periodRows = int(lists.periodBalances(period, true).size()); });
        row(u"dated balance list, same period ("_s + QString::number(periodRows) + u" accounts)"_s, dated,
            rawPeriod, u"≤ 1.5× raw"_s);
    }

    // The daily credit statement of one market day for every customer.
    if (wanted(u"credit"_s)) {
        accounting::DailyCreditRequest request;
        request.fromDate = dayOf(150);
        request.toDate = dayOf(150);
        int customers = 0;
        const Timing credit = median(rounds, [&](int) {
            customers = int(accounting::dailyCreditStatement(books, request).customers.size());
        });
        const QString daySql = u"select S.AccNo, S.Sharh, S.Bed, S.Bes, S.Fi, S.Weight, S.Quantity from "_s +
                               sanads + u" S inner join "_s + dates +
                               u" D on S.SanadNo = D.SanadNo where D.Tarikh = ? and S.AccNo >= '3' and "
                               u"S.AccNo <= '309999' order by S.AccNo, S.SID"_s;
        // Raw: the day's lines and every customer's balance before the day, the least the statement
        // must read.
        const QString beforeSql = u"select S.AccNo, sum(S.Bed - S.Bes) from "_s + sanads +
                                  u" S inner join "_s + dates +
                                  u" D on S.SanadNo = D.SanadNo where D.Tarikh < ? and S.AccNo >= '3' and "
                                  u"S.AccNo <= '309999' group by S.AccNo"_s;
        qint64 lines = 0;
        const Timing rawDay = median(rounds, [&](int) {
            lines = rawRows(raw, daySql, {request.fromDate});
            rawRows(raw, beforeSql, {request.fromDate});
        });
        row(u"daily credit statement of "_s + request.fromDate + u" ("_s + QString::number(customers) +
                u" customers; raw: the day's "_s + QString::number(lines) +
                u" customer lines and the balances before it)"_s,
            credit, rawDay, u"–"_s);
    }
    return 0;
}

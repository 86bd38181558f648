// Backup, check and restore of a company whose year holds 1,000,000 journal lines.
//
//   build/bench/bench_backup [lines]
//
// Builds a company in a temporary folder, writes `lines` lines (default 1,000,000), then times
// the online backup into a checked file, the full check of that file, and the restore of it over
// the company (copy, swap, reopen and upgrade), and prints the sizes.
#include "db/company_backup.h"
#include "db/company_file_check.h"
#include "db/company_restore.h"
#include "db/connection.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/schema_upgrade.h"
#include "db/transaction.h"
#include "support/temp_books.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Writes the 300 document dates and then every journal line inside one transaction, so the whole
// year is stored by a single commit.
void writeJournal(const db::Books& books, int lineCount)
{
    // Document d gets the date 1403/MM/DD with month 1 + d / 30 and day 1 + d % 30. For example, d
    // = 45 gives 1403/02/16 and d = 299 gives 1403/10/30.
    constexpr int dayCount = 300;
    const QStringList accounts = {u"100001"_s, u"100002"_s, u"110001"_s, u"610001"_s, u"900001"_s};
    db::Transaction t(books);
    for (int d = 0; d < dayCount; ++d)
        db::ExecSQL(books,
                    u"INSERT INTO "_s + books.yearTable(db::tables::SanadDate) +
                        u" (SanadNo, Tarikh) VALUES (?, ?)"_s,
                    {d + 1, QString(u"1403/"_s + QString::number(1 + d / 30).rightJustified(2, u'0') + u'/' +
                                    QString::number(1 + d % 30).rightJustified(2, u'0'))});
    db::AQuery insertLine(books);
    insertLine.prepare(
        u"INSERT INTO "_s + books.yearTable(db::tables::Sanads) +
        u" (SanadNo, AccNo, Sharh, Bed, Bes, Type, LadingNo, ResidNo, Status) VALUES (?, ?, ?, ?, ?, 'F', ?, 0, 0)"_s);
    // The fixed seed makes each run write the same accounts and amounts, so file sizes and times
    // can be compared between runs.
    QRandomGenerator rng(1403);
    for (int i = 0; i < lineCount; ++i) {
        const bool debit = rng.bounded(2) == 0;
        // Amounts run from 1,000 to 5,000,000 in steps of 1,000.
        const qint64 amount = 1000 * (1 + rng.bounded(5000));
        insertLine.bind(0, 1 + i * dayCount / lineCount);
        insertLine.bind(1, accounts.at(rng.bounded(int(accounts.size()))));
        insertLine.bind(2, u"فروش بار"_s);
        insertLine.bind(3, debit ? amount : 0);
        insertLine.bind(4, debit ? 0 : amount);
        // Each 40 consecutive lines share one LadingNo.
        insertLine.bind(5, i / 40);
        insertLine.ExecSQL();
    }
    t.commit();
}

// Binary megabytes: 1,572,864 bytes give 1.5.
double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // An argument that is not a number gives 0, and then no journal lines are written.
    const int lineCount = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;

    testsupport::TempBooks temp;
    QElapsedTimer timer;
    timer.start();
    writeJournal(temp.books(), lineCount);
    // The upgrade runs after the journal is written and before the timer is read, so its time is
    // inside the journal figure.
    db::upgradeCompany(temp.books(), {u"1403/06/12"_s, false});
    out << "journal: " << lineCount << " lines written in " << timer.elapsed() << " ms\n";
    temp.books().connection().close(); // folds the log into the company file
    // The size is read only after the close and reopen, so it measures the company file itself.
    temp.books().connection().reopen();
    out << "company file: " << QString::number(megabytes(QFileInfo(temp.companyFile()).size()), 'f', 1)
        << " MB\n";

    const QString file = QDir(temp.dataFolder()).filePath(u"bench.bak"_s);
    timer.restart();
    // The returned check carries the size of the finished backup, which is printed below.
    const db::CompanyFileCheck written = db::writeBackup(temp.companyFile(), file);
    out << "backup (online copy + full check + rename): " << timer.elapsed() << " ms, "
        << QString::number(megabytes(written.bytes), 'f', 1) << " MB\n";

    timer.restart();
    const db::CompanyFileCheck verified = db::checkCompanyFile(file, db::CheckDepth::Full);
    out << "verify (full check): " << timer.elapsed() << " ms, " << (verified.ok() ? "ok" : "refused")
        << "\n";

    timer.restart();
    const db::CompanyFileCheck quick = db::checkCompanyFile(file, db::CheckDepth::Layout);
    out << "layout check (every start): " << timer.elapsed() << " ms, " << (quick.ok() ? "ok" : "refused")
        << "\n";

    db::RestoreOptions options;
    options.workingDate = u"1403/06/12"_s;
    // Restore calls this to close the benchmark's own connection before it swaps the file. The
    // lambda holds temp by reference, and temp outlives the restore call.
    options.releaseCompany = [&temp] { temp.books().connection().close(); };
    timer.restart();
    const db::RestoreOutcome restored = db::restoreCompany(temp.engine(), temp.dbName(), file, options);
    out << "restore (check + copy + swap + reopen + upgrade): " << timer.elapsed()
        << " ms, previous file kept as " << QFileInfo(restored.keptAside).fileName() << "\n";
    // The release closed the connection, so it is reopened here. The count that follows should
    // equal lineCount if the restored file holds the year that was backed up.
    temp.books().connection().reopen();
    out << "lines after the restore: "
        << db::ScalarInt(temp.books(),
                         u"SELECT count(*) FROM "_s + temp.books().yearTable(db::tables::Sanads))
        << "\n";
    return 0;
}

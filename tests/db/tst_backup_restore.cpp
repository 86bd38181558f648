// Backups of a company (the four kinds, the daily rotation, a backup taken while another
// connection writes) and the restore (refused files leave the company untouched, a good file
// replaces it with the previous one kept aside, an older layout is upgraded). On either engine:
// company files and their copies, or a server's company databases and their pg_dump archives.
#include "db/backup_kinds.h"
#include "db/books.h"
#include "db/company_backup.h"
#include "db/company_backup_engine.h"
#include "db/company_restore.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/layout_stamp.h"
#include "db/query_routines.h"
#include "db/schema_upgrade.h"
#include "db/transaction.h"
#include "support/backup_probe.h"
#include "support/company_snapshot.h"
#include "support/temp_books.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QTime>

using namespace Qt::StringLiterals;
using namespace db;

namespace {

const QString workingDate = u"1403/06/12"_s;

void addCashLine(const Books& b, qint64 amount)
{
    ExecSQL(b, u"INSERT OR IGNORE INTO ac_t_ny$SanadDate1403 (SanadNo, Tarikh) VALUES (1, '1403/01/05')"_s);
    ExecSQL(
        b,
        u"INSERT INTO ac_t_ny$Sanads1403 (SanadNo, AccNo, Bed, Bes, Type) VALUES (1, '100001', ?, 0, 'D')"_s,
        {amount});
}

qint64 cashOf(const Books& b)
{
    return ScalarInt(b, u"SELECT coalesce(sum(Bed), 0) FROM ac_t_ny$Sanads1403"_s);
}

// The cash a backup of `temp`'s company holds.
qint64 cashOfBackup(const testsupport::TempBooks& temp, const QString& file)
{
    return cashOf(testsupport::openBackup(temp, file));
}

BackupSource companyOf(const testsupport::TempBooks& temp)
{
    return temp.backupEngine().source(temp.dbName());
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A company brought up to date (change notes stored), so its backup restores without changes.
void settle(const Books& b)
{
    upgradeCompany(b, {workingDate, false});
}

// What a refused restore must leave as it was: the company itself, and the files of the companies
// folder or the server's databases of its name.
QStringList companyState(const testsupport::TempBooks& temp)
{
    return testsupport::storedCompany(temp) +
           (temp.server() ? testsupport::companyDatabases(temp) : filesIn(temp.engine().companiesFolder()));
}

// A database of the engine that is no company's: another program's.
void writeForeignDatabase(const testsupport::TempBooks& temp, const QString& file)
{
    if (!temp.server()) {
        const Books other(Connection::openSqlite(file, Connection::Mode::CreateIfMissing));
        ExecSQL(other, u"CREATE TABLE recipes (name TEXT)"_s);
        return;
    }
    // An archive pg_restore reads, of the catalog database: no company's tables in it.
    temp.server()->openCatalog();
    const ServerSettings& s = temp.server()->settings();
    QCOMPARE(QProcess::execute(u"pg_dump"_s, {u"--format=custom"_s, u"--file="_s + file,
                                              u"--host="_s + s.host, u"--port="_s + QString::number(s.port),
                                              u"--username="_s + s.user, s.database}),
             0);
}

RestoreOptions releasing(const testsupport::TempBooks& temp)
{
    RestoreOptions options;
    options.workingDate = workingDate;
    options.now = QDateTime(QDate(2024, 9, 2), QTime(9, 5)); // 1403/06/12
    options.releaseCompany = [&temp] { temp.books().connection().close(); };
    return options;
}

} // namespace

class TstBackupRestore : public QObject {
    Q_OBJECT

private slots:
    void localBackupTwiceOnADay();
    void dailyRotation_data();
    void dailyRotation();
    void newYearBackupIsTakenOnce();
    void chosenName_data();
    void chosenName();
    void failedBackupKeepsThePreviousFile();
    void backupWhileAnotherConnectionWrites();
    void refusedFileLeavesTheCompanyUntouched_data();
    void refusedFileLeavesTheCompanyUntouched();
    void goodFileReplacesTheCompany();
    void olderLayoutIsUpgradedByTheRestore();
    void companyOpenElsewhereIsNotReplaced();
};

void TstBackupRestore::localBackupTwiceOnADay()
{
    testsupport::TempBooks temp;
    const BackupPlaces places(temp.dataFolder());
    addCashLine(temp.books(), 100);
    const BackupOutcome first = takeLocalBackup(companyOf(temp), places, workingDate);
    QCOMPARE(first.file, QDir(temp.dataFolder()).filePath(u"BackUp/14030612.bak"_s));
    QVERIFY(first.written);
    addCashLine(temp.books(), 50);
    const BackupOutcome second = takeLocalBackup(companyOf(temp), places, workingDate);
    QVERIFY(second.written);
    QCOMPARE(second.file, first.file);
    // The second replaces the first; nothing else is left in the folder.
    QCOMPARE(filesIn(places.localFolder()), QStringList{u"14030612.bak"_s});
    QCOMPARE(cashOfBackup(temp, second.file), 150);
    QCOMPARE(second.bytes, QFileInfo(second.file).size());
}

void TstBackupRestore::dailyRotation_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("other months go, last year's same day stays")
        << QStringList{u"14020512"_s, u"14030512"_s, u"14020612"_s, u"14031112"_s, u"14030513"_s}
        << QStringList{u"14020612"_s, u"14030513"_s, u"14030612"_s};
    QTest::newRow("empty folder") << QStringList{} << QStringList{u"14030612"_s};
    QTest::newRow("two years back stays")
        << QStringList{u"14010512"_s, u"14020112"_s} << QStringList{u"14010512"_s, u"14030612"_s};
}

void TstBackupRestore::dailyRotation()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    testsupport::TempBooks temp;
    const BackupPlaces places(temp.dataFolder());
    QVERIFY(places.ensureFolders());
    for (const QString& day : before)
        writeFile(QDir(places.autoFolder()).filePath(day + u".abak"_s), "old");
    addCashLine(temp.books(), 70);

    const BackupOutcome first = takeDailyBackup(companyOf(temp), places, workingDate);
    QVERIFY(first.written);
    QCOMPARE(cashOfBackup(temp, first.file), 70);
    QStringList expected;
    for (const QString& day : after)
        expected.append(day + u".abak"_s);
    expected.sort();
    QCOMPARE(filesIn(places.autoFolder()), expected);

    // A second log-on the same day writes nothing.
    addCashLine(temp.books(), 1);
    const BackupOutcome second = takeDailyBackup(companyOf(temp), places, workingDate);
    QVERIFY(!second.written);
    QCOMPARE(cashOfBackup(temp, first.file), 70);
    QCOMPARE(filesIn(places.autoFolder()), expected);
}

void TstBackupRestore::newYearBackupIsTakenOnce()
{
    testsupport::TempBooks temp;
    const BackupPlaces places(temp.dataFolder());
    addCashLine(temp.books(), 10);
    const BackupOutcome first =
        takeNewYearBackup(BackupSource(temp.books()), places, workingDate, QTime(9, 5));
    QCOMPARE(QFileInfo(first.file).fileName(), u"Year140306120905.abak"_s);
    QVERIFY(first.written);
    addCashLine(temp.books(), 10);
    QVERIFY(!takeNewYearBackup(BackupSource(temp.books()), places, workingDate, QTime(9, 5)).written);
    QCOMPARE(cashOfBackup(temp, first.file), 10);
}

void TstBackupRestore::chosenName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << u"/tmp/14030612"_s << u"/tmp/14030612.bak"_s;
    QTest::newRow("with the extension") << u"/tmp/x.bak"_s << u"/tmp/x.bak"_s;
    QTest::newRow("capitals") << u"/tmp/X.BAK"_s << u"/tmp/X.BAK"_s;
    QTest::newRow("another extension") << u"/tmp/x.db"_s << u"/tmp/x.db.bak"_s;
}

void TstBackupRestore::chosenName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, file);
    QCOMPARE(BackupPlaces::chosenFile(chosen), file);
}

void TstBackupRestore::failedBackupKeepsThePreviousFile()
{
    testsupport::TempBooks temp;
    const QString target = QDir(temp.dataFolder()).filePath(u"mine.bak"_s);
    takeChosenBackup(companyOf(temp), target);
    const QByteArray previous = contents(target);
    // A source that gives no sound backup: a file that is no database, a company the server lacks.
    const QString notCompany = QDir(temp.dataFolder()).filePath(u"notes.txt"_s);
    writeFile(notCompany, "not a database at all");
    const BackupSource broken =
        temp.server() ? BackupSource(*temp.server(), u"Nobody"_s) : BackupSource(notCompany);
    QVERIFY_THROWS_EXCEPTION(Error, takeChosenBackup(broken, target));
    QCOMPARE(contents(target), previous);
    QCOMPARE(filesIn(temp.dataFolder()), (QStringList{u"mine.bak"_s, u"notes.txt"_s}));
}

void TstBackupRestore::backupWhileAnotherConnectionWrites()
{
    if (testsupport::testsUseServer())
        QSKIP("the file engine's online copy, step by step; pg_dump has no steps to write between and "
              "holds the server's own snapshot");
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // Enough lines for the copy to take many steps.
    {
        Transaction t(b);
        addCashLine(b, 0);
        for (int i = 0; i < 60000; ++i)
            ExecSQL(
                b,
                u"INSERT INTO ac_t_ny$Sanads1403 (SanadNo, AccNo, Bed, Bes, Type, Sharh) VALUES (1, '100001', 1, 0, 'D', ?)"_s,
                {QString(u"سطر نمونه براي پر کردن صفحات دفتر شماره "_s + QString::number(i))});
        t.commit();
    }
    const qint64 atStart = cashOf(b);
    const Books writer = temp.reopen();
    int steps = 0;
    const QString target = QDir(temp.dataFolder()).filePath(u"during.bak"_s);
    takeChosenBackup(companyOf(temp), target, [&](int, int) {
        ++steps;
        addCashLine(writer, 1000); // committed by another connection between two steps
    });
    QVERIFY2(steps >= 3, qPrintable(QString::number(steps)));
    // The writer was never held up, and the backup is the moment it began.
    QCOMPARE(cashOf(b), atStart + 1000 * steps);
    QCOMPARE(cashOfBackup(temp, target), atStart);
    QVERIFY(checkCompanyFile(target, CheckDepth::Full).ok());
}

void TstBackupRestore::refusedFileLeavesTheCompanyUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("truncated backup") << u"truncated"_s << u"آسيب ديده"_s;
    QTest::newRow("random bytes") << u"random"_s << u"فايل پشتيبان اطلاعات نيست"_s;
    QTest::newRow("empty file") << u"empty"_s << u"فايل پشتيبان اطلاعات نيست"_s;
    QTest::newRow("another program's database") << u"foreign"_s << u"اطلاعات دفتر کلواران نيست"_s;
    QTest::newRow("newer layout") << u"newer"_s << u"نسخه جديدتري"_s;
    QTest::newRow("missing file") << u"missing"_s << u"پيدا نشد"_s;
}

void TstBackupRestore::refusedFileLeavesTheCompanyUntouched()
{
    QFETCH(QString, kind);
    QFETCH(QString, messagePart);
    testsupport::TempBooks temp;
    addCashLine(temp.books(), 900);
    const QString file = QDir(temp.dataFolder()).filePath(u"picked.bak"_s);
    if (kind == u"truncated" || kind == u"newer") {
        Transaction t(temp.books());
        for (int i = 0; i < 2000; ++i)
            addCashLine(temp.books(), 1);
        t.commit();
        takeChosenBackup(companyOf(temp), file);
        if (kind == u"newer") {
            testsupport::changeBackup(temp, file, {u"UPDATE ac_t_nn$Config SET Vrsn = '1405'"_s});
        } else {
            QFile f(file);
            QVERIFY(f.resize(f.size() / 2));
        }
    } else if (kind == u"random") {
        QByteArray bytes(64 * 1024, '\0');
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        writeFile(file, bytes);
    } else if (kind == u"empty") {
        writeFile(file, {});
    } else if (kind == u"foreign") {
        writeForeignDatabase(temp, file);
    }
    const QStringList before = companyState(temp);

    try {
        temp.backupEngine().restore(temp.dbName(), file, releasing(temp));
        QFAIL("a bad file was restored");
    } catch (const Error& e) {
        QVERIFY2(e.message().contains(messagePart), qPrintable(e.message()));
    }
    QCOMPARE(companyState(temp), before);
}

void TstBackupRestore::goodFileReplacesTheCompany()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    settle(b);
    addCashLine(b, 400);
    const QString file = QDir(temp.dataFolder()).filePath(u"good.bak"_s);
    takeChosenBackup(companyOf(temp), file);
    const QStringList backupData = testsupport::companySnapshot(testsupport::openBackup(temp, file));
    addCashLine(b, 25); // after the backup: only the company kept aside has it

    QStringList stages;
    RestoreOptions options = releasing(temp);
    options.stage = [&](const QString& s) { stages.append(s); };
    const RestoreOutcome r = temp.backupEngine().restore(temp.dbName(), file, options);
    QCOMPARE(stages, (QStringList{u"checked"_s, u"copied"_s, u"aside"_s, u"swapped"_s, u"upgraded"_s}));
    QVERIFY(r.upgrade.stepsRun.isEmpty());

    b.connection().reopen();
    QCOMPARE(testsupport::companySnapshot(b), backupData);
    QCOMPARE(cashOf(b), 400);
    if (temp.server()) {
        const QString database = temp.server()->companyDatabase(temp.dbName());
        QCOMPARE(r.keptAside, database + u"_before_restore_20240902_090500"_s);
        QCOMPARE(cashOf(testsupport::openKeptAside(temp, r.keptAside)), 425);
        QCOMPARE(testsupport::companyDatabases(temp), (QStringList{database, r.keptAside}));
        return;
    }
    QCOMPARE(QFileInfo(r.keptAside).fileName(), u"Kelvaran1.before-restore-14030612-0905.sqlite"_s);
    QCOMPARE(cashOfBackup(temp, r.keptAside), 425);
    QVERIFY(!QFileInfo::exists(temp.companyFile() + u".restoring"_s));
}

void TstBackupRestore::olderLayoutIsUpgradedByTheRestore()
{
    testsupport::TempBooks temp;
    addCashLine(temp.books(), 300);
    const QString file = QDir(temp.dataFolder()).filePath(u"old.bak"_s);
    takeChosenBackup(companyOf(temp), file);
    testsupport::changeBackup(temp, file,
                              {u"ALTER TABLE ac_t_nn$Config DROP COLUMN IsRndSafi"_s,
                               u"UPDATE ac_t_nn$Config SET Vrsn = '1399'"_s});
    const RestoreOutcome r = temp.backupEngine().restore(temp.dbName(), file, releasing(temp));
    QCOMPARE(r.upgrade.stampBefore, u"1399"_s);
    temp.books().connection().reopen();
    QCOMPARE(storedLayoutStamp(temp.books()), programLayout().text());
    QCOMPARE(
        ScalarInt(
            temp.books(),
            u"SELECT count(*) FROM pragma_table_info('ac_t_nn$Config') WHERE lower(name) = 'isrndsafi'"_s),
        1);
    QCOMPARE(cashOf(temp.books()), 300);
}

void TstBackupRestore::companyOpenElsewhereIsNotReplaced()
{
    testsupport::TempBooks temp;
    addCashLine(temp.books(), 5);
    const QString file = QDir(temp.dataFolder()).filePath(u"good.bak"_s);
    takeChosenBackup(companyOf(temp), file);
    addCashLine(temp.books(), 6);
    RestoreOptions options = releasing(temp);
    options.releaseCompany = nullptr; // the company's connection stays open
    QVERIFY_THROWS_EXCEPTION(Error, temp.backupEngine().restore(temp.dbName(), file, options));
    QCOMPARE(cashOf(temp.books()), 11);
    if (temp.server()) {
        QCOMPARE(testsupport::companyDatabases(temp),
                 QStringList{temp.server()->companyDatabase(temp.dbName())});
        return;
    }
    QCOMPARE(filesIn(temp.engine().companiesFolder()).filter(u".sqlite"_s).filter(u"before-restore"_s),
             QStringList{});
    QVERIFY(!QFileInfo::exists(temp.companyFile() + u".restoring"_s));
}

QTEST_GUILESS_MAIN(TstBackupRestore)
#include "tst_backup_restore.moc"

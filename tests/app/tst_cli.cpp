// kelvaran-cli run as a process on a temporary data folder, or with --server on the books of a
// PostgreSQL server: its verbs and exit statuses, a backup restored, the upgrade, and a restore
// killed at several points that leaves a company that opens.
#include "db/books.h"
#include "db/company_backup_engine.h"
#include "db/company_database.h"
#include "db/company_file_check.h"
#include "db/connection.h"
#include "db/layout_stamp.h"
#include "db/query_routines.h"
#include "db/schema_upgrade.h"
#include "db/transaction.h"
#include "support/backup_probe.h"
#include "support/company_snapshot.h"
#include "support/temp_books.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace db;

namespace {

QString cliPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"../kelvaran-cli"_s);
}

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run runCli(const testsupport::TempBooks& temp, const QStringList& arguments)
{
    QProcess p;
    p.start(cliPath(), temp.cliArguments() + arguments);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

void addCash(const Books& b, qint64 amount, int lines = 1)
{
    Transaction t(b);
    ExecSQL(b, u"INSERT OR IGNORE INTO ac_t_ny$SanadDate1403 (SanadNo, Tarikh) VALUES (1, '1403/01/05')"_s);
    for (int i = 0; i < lines; ++i)
        ExecSQL(
            b,
            u"INSERT INTO ac_t_ny$Sanads1403 (SanadNo, AccNo, Bed, Bes, Type, Sharh) VALUES (1, '100001', ?, 0, 'D', ?)"_s,
            {amount, QString(u"سطر صندوق شماره "_s + QString::number(i))});
    t.commit();
}

qint64 cashOf(const Books& books)
{
    return ScalarInt(books, u"SELECT coalesce(sum(Bed), 0) FROM ac_t_ny$Sanads1403"_s);
}

} // namespace

class TstCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void backupVerifyRestore();
    void upgradeOfOlderAndNewerFiles();
    void killedRestoreLeavesACompanyThatOpens_data();
    void killedRestoreLeavesACompanyThatOpens();
};

void TstCli::initTestCase()
{
    QVERIFY2(QFile::exists(cliPath()), qPrintable(cliPath()));
}

void TstCli::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected"); // in the output or the error stream
    QTest::addColumn<bool>("fileEngineOnly");

    QTest::newRow("help") << QStringList{u"--help"_s} << 0 << u"restore COMPANY FILE"_s << false;
    QTest::newRow("nothing") << QStringList{} << 2 << u"usage"_s << false;
    QTest::newRow("unknown verb") << QStringList{u"frobnicate"_s} << 2 << u"unknown command"_s << false;
    QTest::newRow("missing argument")
        << QStringList{u"backup"_s, u"Kelvaran1"_s} << 2 << u"backup COMPANY FILE"_s << false;
    QTest::newRow("list") << QStringList{u"companies"_s} << 0 << u"Kelvaran1"_s << false;
    QTest::newRow("unknown company") << QStringList{u"backup"_s, u"Nobody"_s, u"@/x.bak"_s} << 1
                                     << u"پيدا نشد"_s << false;
    QTest::newRow("bad company name")
        << QStringList{u"upgrade"_s, u"../x"_s} << 1 << u"نام دفتر نادرست است"_s << false;
    QTest::newRow("verify a text file")
        << QStringList{u"verify"_s, u"@/notes.txt"_s} << 1 << u"فايل پشتيبان اطلاعات نيست"_s << false;
    QTest::newRow("restore a text file") << QStringList{u"restore"_s, u"Kelvaran1"_s, u"@/notes.txt"_s} << 1
                                         << u"فايل پشتيبان اطلاعات نيست"_s << false;
    QTest::newRow("verify a backup") << QStringList{u"verify"_s, u"@/written.bak"_s} << 0 << u"ok\t"_s
                                     << false;
    QTest::newRow("verify the company") << QStringList{u"verify"_s, u"@/companies/Kelvaran1.sqlite"_s} << 0
                                        << (u"ok\tlayout "_s + programLayout().text()) << true;
}

void TstCli::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, expected);
    QFETCH(bool, fileEngineOnly);
    if (fileEngineOnly && testsupport::testsUseServer())
        QSKIP("verifies a company file of the data folder; a server's company is no file");
    testsupport::TempBooks temp;
    temp.backupEngine().source(temp.dbName()).write(QDir(temp.dataFolder()).filePath(u"written.bak"_s));
    temp.books().connection().close();
    QFile notes(QDir(temp.dataFolder()).filePath(u"notes.txt"_s));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("shopping list");
    notes.close();
    const QStringList company = testsupport::storedCompany(temp);
    for (QString& a : arguments)
        a.replace(u"@"_s, temp.dataFolder());

    const Run r = runCli(temp, arguments);
    QCOMPARE(r.status, status);
    const QString said = r.out + r.err;
    QVERIFY2(said.contains(expected), qPrintable(said));
    QCOMPARE(testsupport::storedCompany(temp), company);
}

void TstCli::backupVerifyRestore()
{
    testsupport::TempBooks temp;
    upgradeCompany(temp.books(), {u"1403/06/12"_s, false});
    addCash(temp.books(), 800);
    temp.books().connection().close();
    const QString file = QDir(temp.dataFolder()).filePath(u"out/cli.bak"_s);

    const Run backup = runCli(temp, {u"backup"_s, u"Kelvaran1"_s, file});
    QCOMPARE(backup.status, 0);
    QVERIFY(backup.out.startsWith(file));
    const QStringList backupData = testsupport::companySnapshot(testsupport::openBackup(temp, file));
    QCOMPARE(runCli(temp, {u"verify"_s, file}).status, 0);

    temp.books().connection().reopen();
    addCash(temp.books(), 1);
    temp.books().connection().close();
    const Run restore = runCli(temp, {u"restore"_s, u"Kelvaran1"_s, file});
    QCOMPARE(restore.status, 0);
    QVERIFY2(restore.out.contains(u"عمليات بازيابي با موفقيت انجام شد"_s), qPrintable(restore.out));
    QCOMPARE(testsupport::companySnapshot(temp.reopen()), backupData);
    QCOMPARE(cashOf(temp.reopen()), 800);
    const QStringList aside = testsupport::keptAside(temp);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(cashOf(testsupport::openKeptAside(temp, aside.first())), 801);
}

void TstCli::upgradeOfOlderAndNewerFiles()
{
    testsupport::TempBooks temp;
    ExecSQL(temp.books(), u"ALTER TABLE ac_t_nn$Config DROP COLUMN IsRndSafi"_s);
    ExecSQL(temp.books(), u"UPDATE ac_t_nn$Config SET Vrsn = '1399'"_s);
    temp.books().connection().close();
    const Run older = runCli(temp, {u"upgrade"_s, u"Kelvaran1"_s});
    QCOMPARE(older.status, 0);
    QVERIFY2(older.out.contains(u"layout 1399 -> "_s + programLayout().text()), qPrintable(older.out));
    temp.books().connection().reopen();
    QCOMPARE(storedLayoutStamp(temp.books()), programLayout().text());
    QCOMPARE(runCli(temp, {u"upgrade"_s, u"Kelvaran1"_s}).out.count(u"step:"_s), 0);

    ExecSQL(temp.books(), u"UPDATE ac_t_nn$Config SET Vrsn = '1405'"_s);
    temp.books().connection().close();
    const QStringList before = testsupport::storedCompany(temp);
    const Run newer = runCli(temp, {u"upgrade"_s, u"Kelvaran1"_s});
    QCOMPARE(newer.status, 1);
    QVERIFY2(newer.err.contains(u"نسخه جديدتري"_s), qPrintable(newer.err));
    QCOMPARE(testsupport::storedCompany(temp), before);
}

void TstCli::killedRestoreLeavesACompanyThatOpens_data()
{
    QTest::addColumn<QString>("stage"); // killed right after the tool reports it…
    QTest::addColumn<int>("delay");     // …or this many milliseconds after the start
    QTest::newRow("at once") << QString() << 0;
    QTest::newRow("10 ms") << QString() << 10;
    QTest::newRow("40 ms") << QString() << 40;
    QTest::newRow("120 ms") << QString() << 120;
    QTest::newRow("checked") << u"checked"_s << 0;
    QTest::newRow("copied") << u"copied"_s << 0;
    QTest::newRow("kept aside") << u"aside"_s << 0;
    QTest::newRow("swapped") << u"swapped"_s << 0;
}

void TstCli::killedRestoreLeavesACompanyThatOpens()
{
    QFETCH(QString, stage);
    QFETCH(int, delay);
    testsupport::TempBooks temp;
    addCash(temp.books(), 3, 40000); // the backup: large enough that copying it takes a while
    const QString file = QDir(temp.dataFolder()).filePath(u"big.bak"_s);
    temp.backupEngine().source(temp.dbName()).write(file);
    addCash(temp.books(), 1000); // the company as it is now
    temp.books().connection().close();
    const qint64 backupCash = 3 * 40000;
    const qint64 currentCash = backupCash + 1000;

    QProcess p;
    p.start(cliPath(), temp.cliArguments() + QStringList{u"--verbose"_s, u"restore"_s, u"Kelvaran1"_s, file});
    QVERIFY(p.waitForStarted());
    if (stage.isEmpty()) {
        QTest::qSleep(delay);
    } else {
        QElapsedTimer waited;
        waited.start();
        while (!p.canReadLine() || !QString::fromUtf8(p.readLine()).startsWith(u"stage "_s + stage)) {
            QVERIFY2(waited.elapsed() < 30000, "the stage never came");
            p.waitForReadyRead(20);
        }
    }
    p.kill();
    p.waitForFinished();

    // Either the previous or the restored books are there, and they open for work.
    if (!temp.server())
        requireOpenable(temp.companyFile());
    const qint64 cash = cashOf(temp.reopen());
    QVERIFY2(cash == currentCash || cash == backupCash, qPrintable(QString::number(cash)));
    qInfo("after the kill the company holds the %s books", cash == currentCash ? "previous" : "restored");
    QVERIFY(openCompanyBooks(temp.bookEngine(), temp.dbName()).isOpen());

    // What the killed run left behind does not stand in the way of the next restore.
    const Run again = runCli(temp, {u"restore"_s, u"Kelvaran1"_s, file});
    QVERIFY2(again.status == 0, qPrintable(again.err));
    QCOMPARE(cashOf(temp.reopen()), backupCash);
}

QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"

// Backup and restore of a company on the PostgreSQL server (pg_dump/pg_restore, custom format):
// the backup is checked before it takes its name, a restore brings the books back exactly and
// keeps the previous company aside, and a file that is no backup of a company is refused with
// the company untouched. Runs only when the tests use a server (KELVARAN_TEST_POSTGRES).
#include "db/error.h"
#include "db/postgres_backup.h"
#include "db/query_routines.h"
#include "support/temp_books.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

qint64 reminders(const db::Books& books)
{
    return db::ScalarInt(books, u"select count(*) from pb_t_nn$Reminder"_s);
}

void addReminder(const db::Books& books, const QString& text)
{
    db::ExecSQL(books, u"insert into pb_t_nn$Reminder (Tarikh, Sharh, Status) values ('1403/01/01', ?, 0)"_s,
                {text});
}

} // namespace

class TstServerBackup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void backupAndRestoreBringTheBooksBack();
    void refusedFilesLeaveTheCompany_data();
    void refusedFilesLeaveTheCompany();

private:
    QTemporaryDir m_out;
};

void TstServerBackup::init()
{
    if (!testsupport::testsUseServer())
        QSKIP("backups through pg_dump need the server (KELVARAN_TEST_POSTGRES)");
}

void TstServerBackup::backupAndRestoreBringTheBooksBack()
{
    testsupport::TempBooks temp;
    const auto& engine = static_cast<const db::PostgresEngine&>(temp.bookEngine());
    addReminder(temp.books(), u"پیش از پشتیبان"_s);
    const QString file = m_out.filePath(u"kelvaran1.backup"_s);
    const db::ServerBackup written = db::writeServerBackup(engine, temp.dbName(), file);
    QVERIFY(written.bytes > 0);
    QVERIFY(written.tables > 20);
    QVERIFY(!QFile::exists(file + u".writing"_s));

    addReminder(temp.books(), u"پس از پشتیبان"_s);
    QCOMPARE(reminders(temp.books()), qint64(2));

    QStringList stages;
    db::RestoreOptions options;
    options.workingDate = u"1403/02/01"_s;
    options.stage = [&](const QString& s) { stages.append(s); };
    options.releaseCompany = [&] { const_cast<db::Books&>(temp.books()) = db::Books(); };
    const db::RestoreOutcome r = db::restoreServerCompany(engine, temp.dbName(), file, options);
    QCOMPARE(stages, QStringList({u"checked"_s, u"copied"_s, u"aside"_s, u"swapped"_s, u"upgraded"_s}));
    QVERIFY(engine.databaseExists(r.keptAside));

    const db::Books restored = temp.reopen();
    QCOMPARE(reminders(restored), qint64(1));
    QCOMPARE(db::ScalarText(restored, u"select Sharh from pb_t_nn$Reminder"_s), u"پیش از پشتیبان"_s);
    // The functions came back with the books.
    QCOMPARE(db::ScalarText(restored, u"select AddComma(1234567)"_s), u"1,234,567"_s);
    engine.dropDatabase(r.keptAside);
}

void TstServerBackup::refusedFilesLeaveTheCompany_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not an archive") << u"text"_s;
    QTest::newRow("missing") << u"missing"_s;
    QTest::newRow("archive of another database") << u"catalog"_s;
}

void TstServerBackup::refusedFilesLeaveTheCompany()
{
    QFETCH(QString, kind);
    testsupport::TempBooks temp;
    const auto& engine = static_cast<const db::PostgresEngine&>(temp.bookEngine());
    addReminder(temp.books(), u"بماند"_s);
    const QString file = m_out.filePath(kind + u".backup"_s);
    if (kind == u"text"_s) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a backup");
    } else if (kind == u"catalog"_s) {
        // An archive pg_restore reads, but of the catalog: no company's tables in it.
        engine.openCatalog();
        const db::ServerSettings& s = engine.settings();
        QCOMPARE(
            QProcess::execute(u"pg_dump"_s, {u"--format=custom"_s, u"--file="_s + file, u"--host="_s + s.host,
                                             u"--port="_s + QString::number(s.port),
                                             u"--username="_s + s.user, s.database}),
            0);
    }
    QVERIFY_THROWS_EXCEPTION(db::Error, db::restoreServerCompany(engine, temp.dbName(), file, {}));
    QCOMPARE(reminders(temp.reopen()), qint64(1));
    QVERIFY(!engine.databaseExists(engine.companyDatabase(temp.dbName()) + u"__restoring"_s));
    QCOMPARE(engine.companyNames(), QStringList{temp.dbName()});
}

QTEST_GUILESS_MAIN(TstServerBackup)
#include "tst_server_backup.moc"

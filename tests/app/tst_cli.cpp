// kelvaran-cli run as a process on a temporary data folder, or with --server on the books of a
// PostgreSQL server: its verbs and exit statuses, a backup restored, the upgrade, a restore
// killed at several points that leaves a company that opens, and the server's password when
// the server asks for one (given on standard input, or none without a terminal).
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
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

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

// A server that wants a password in clear text from everyone and refuses whatever it gets, as
// a PostgreSQL server with password log-on does a wrong one; it keeps the passwords it was sent.
class PasswordServer : public QObject {
public:
    PasswordServer()
    {
        m_listener.listen(QHostAddress::LocalHost);
        connect(&m_listener, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = m_listener.nextPendingConnection()) {
                client->setParent(this);
                connect(client, &QTcpSocket::readyRead, this, [this, client] { serve(client); });
            }
        });
    }
    quint16 port() const { return m_listener.serverPort(); }
    QStringList passwords;

private:
    static QByteArray int32(qint32 value)
    {
        QByteArray bytes(4, 0);
        qToBigEndian(value, bytes.data());
        return bytes;
    }
    static QByteArray message(char type, const QByteArray& body)
    {
        return type + int32(qint32(body.size() + 4)) + body;
    }

    void serve(QTcpSocket* client)
    {
        QByteArray& in = m_pending[client];
        in += client->readAll();
        for (;;) {
            const bool started = m_started.contains(client);
            const int head = started ? 5 : 4;
            if (in.size() < head)
                return;
            const qint32 length = qFromBigEndian<qint32>(in.constData() + head - 4);
            if (in.size() < head - 4 + length)
                return;
            const QByteArray body = in.mid(head, length - 4);
            const char type = started ? in.at(0) : 0;
            in.remove(0, head - 4 + length);
            if (!started) {
                const qint32 code = qFromBigEndian<qint32>(body.constData());
                if (code == 80877103 || code == 80877104) { // encryption asked for: none here
                    client->write("N");
                    continue;
                }
                m_started.insert(client);
                client->write(message('R', int32(3))); // the password in clear text, please
            } else if (type == 'p') {
                passwords.append(QString::fromUtf8(body.left(body.indexOf('\0'))));
                const QByteArray refusal = QByteArray("SFATAL") + '\0' + "VFATAL" + '\0' + "C28P01" + '\0' +
                                           "Mpassword authentication failed for user \"clerk\"" + '\0' + '\0';
                client->write(message('E', refusal));
                client->disconnectFromHost();
                return;
            }
        }
    }

    QTcpServer m_listener;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QSet<QTcpSocket*> m_started;
};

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
    void serverPassword_data();
    void serverPassword();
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

void TstCli::serverPassword_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input"); // standard input: a pipe, never a terminal
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("sent"); // the passwords the server got
    QTest::addColumn<QStringList>("said");
    const QString refused = u"سرور پایگاه داده نام کاربر یا رمز عبور را نپذیرفت."_s;
    QTest::newRow("none found, no terminal")
        << QStringList{} << QByteArray() << 1 << QStringList{}
        << QStringList{refused, u"none was found; give it with --password-stdin"_s};
    QTest::newRow("given on standard input")
        << QStringList{u"--password-stdin"_s} << QByteArray("raz 1\nnot this line\n") << 1
        << QStringList{u"raz 1"_s} << QStringList{refused};
    QTest::newRow("standard input empty")
        << QStringList{u"--password-stdin"_s} << QByteArray() << 2 << QStringList{}
        << QStringList{u"--password-stdin: no password on standard input"_s};
}

void TstCli::serverPassword()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, said);
    PasswordServer server;
    QTemporaryDir folder;
    QProcess p;
    // Only what the command line gives: no password of the environment or the home folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"PGPASSWORD"_s);
    environment.insert(u"PGPASSFILE"_s, folder.filePath(u"no-pgpass"_s));
    p.setProcessEnvironment(environment);
    QSignalSpy finished(&p, &QProcess::finished);
    p.start(cliPath(), QStringList{u"--data-dir"_s, folder.path(), u"--server"_s,
                                   u"clerk@127.0.0.1:"_s + QString::number(server.port()) + u"/market"_s} +
                           options + QStringList{u"companies"_s});
    QVERIFY(p.waitForStarted());
    p.write(input);
    p.closeWriteChannel();
    // The server answers from this thread's event loop while the tool runs.
    QVERIFY(finished.wait(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), status);
    QCOMPARE(server.passwords, sent);
    for (const QString& words : said)
        QVERIFY2(err.contains(words), qPrintable(err));
    QVERIFY2(!err.contains(u"Password for"_s), qPrintable(err)); // no question without a terminal
}

QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"

// Where a workstation finds the books on a server: the command line's --server, the data
// folder's server.ini, and the secret store's password; the file never holds the password.
#include "session/server_settings_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TstServerSettings : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void commandLineWinsAndPasswordComesFromTheStore();
    void booksBackOnThisComputerRememberTheServer();
};

// The argument reads [user@]host[:port][/database]. Missing parts default to port 5432 and
// database "kelvaran", and no user is set. A host starting with '/' is taken as a socket folder.
void TstServerSettings::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::newRow("host") << u"db.example"_s << true << QString() << u"db.example"_s << 5432 << u"kelvaran"_s;
    QTest::newRow("all") << u"acc@10.0.0.5:6543/market"_s << true << u"acc"_s << u"10.0.0.5"_s << 6543
                         << u"market"_s;
    QTest::newRow("socket folder") << u"/run/postgresql"_s << true << QString() << u"/run/postgresql"_s
                                   << 5432 << u"kelvaran"_s;
    QTest::newRow("socket with port and database")
        << u"/tmp/pg:5433/books"_s << true << QString() << u"/tmp/pg"_s << 5433 << u"books"_s;
    // The brackets keep the colons of an IPv6 address from being read as the port separator, and
    // they are not part of the host.
    QTest::newRow("ipv6") << u"[::1]:5432"_s << true << QString() << u"::1"_s << 5432 << u"kelvaran"_s;
    QTest::newRow("empty") << QString() << false << QString() << QString() << 0 << QString();
    // 70000 is above 65535, the largest TCP port, so the whole argument is refused rather than
    // having its port clamped.
    QTest::newRow("port out of range") << u"h:70000"_s << false << QString() << QString() << 0 << QString();
    QTest::newRow("blank inside") << u"a b"_s << false << QString() << QString() << 0 << QString();
    QTest::newRow("quote in database") << u"h/x'y"_s << false << QString() << QString() << 0 << QString();
}

void TstServerSettings::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    const std::optional<db::ServerSettings> s = session::parseServerArgument(text);
    QCOMPARE(s.has_value(), ok);
    // For a refused argument, the empty optional is the whole check.
    if (!ok)
        return;
    QTEST(s->user, "user");
    QTEST(s->host, "host");
    QTEST(s->port, "port");
    QTEST(s->database, "database");
}

// With no file and no --server, nothing is chosen. A written file must not contain the password.
// Settings read from the file take their password from the store, while --server overrides the
// file entirely.
void TstServerSettings::commandLineWinsAndPasswordComesFromTheStore()
{
    QTemporaryDir folder;
    const session::ServerSettingsFile file(folder.path());
    QVERIFY(!file.read());
    QVERIFY(!session::chooseServerSettings({u"kelvaran"_s}, folder.path()));

    db::ServerSettings s;
    s.host = u"server1"_s;
    s.port = 5544;
    s.database = u"market"_s;
    s.user = u"acc"_s;
    s.password = u"secret"_s;
    file.write(s);
    QFile written(file.path());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(!written.readAll().contains("secret"));

    QStringList asked;
    const auto store = [&](const QString& key) -> std::optional<QString> {
        asked.append(key);
        return u"from-store"_s;
    };
    const std::optional<db::ServerSettings> fromFile =
        session::chooseServerSettings({u"kelvaran"_s}, folder.path(), store);
    QVERIFY(fromFile);
    QCOMPARE(fromFile->host, u"server1"_s);
    QCOMPARE(fromFile->port, 5544);
    QCOMPARE(fromFile->database, u"market"_s);
    QCOMPARE(fromFile->password, u"from-store"_s);
    // The store is asked once, with a key built from the user, host and port of the file.
    QCOMPARE(asked, QStringList{u"server/acc@server1:5544"_s});

    const std::optional<db::ServerSettings> fromLine = session::chooseServerSettings(
        {u"kelvaran"_s, u"--server"_s, u"other@server2/books"_s}, folder.path(), {});
    QVERIFY(fromLine);
    QCOMPARE(fromLine->host, u"server2"_s);
    QCOMPARE(fromLine->user, u"other"_s);
    QCOMPARE(fromLine->database, u"books"_s);
    QVERIFY(fromLine->password.isEmpty());
    // The --server=value form is read as well as --server followed by a separate value.
    QCOMPARE(session::serverArgument({u"kelvaran"_s, u"--server=h:1"_s}), u"h:1"_s);
}

// useFiles() with nothing written succeeds. After a write, useFiles() sets the settings aside:
// read() and chooseServerSettings find nothing, but remembered() still returns them, and writing
// again makes them active.
void TstServerSettings::booksBackOnThisComputerRememberTheServer()
{
    QTemporaryDir folder;
    const session::ServerSettingsFile file(folder.path());
    QVERIFY(file.useFiles()); // nothing written: nothing to undo
    QVERIFY(!QFile::exists(file.path()));
    QVERIFY(!file.remembered());

    db::ServerSettings s;
    s.host = u"server1"_s;
    s.user = u"acc"_s;
    QVERIFY(file.write(s));
    QVERIFY(file.useFiles());
    QVERIFY(!file.read());
    QVERIFY(!session::chooseServerSettings({u"kelvaran"_s}, folder.path()));
    QCOMPARE(file.remembered()->host, u"server1"_s);
    QCOMPARE(file.remembered()->user, u"acc"_s);
    QVERIFY(file.write(s));
    QCOMPARE(file.read()->host, u"server1"_s);

    // The settings saved in the program win over the --server it was started with.
    QCOMPARE(session::withoutServerArgument(
                 {u"kelvaran"_s, u"--data-dir"_s, u"/d"_s, u"--server"_s, u"h"_s, u"--server=x"_s, u"-v"_s}),
             (QStringList{u"kelvaran"_s, u"--data-dir"_s, u"/d"_s, u"-v"_s}));
}

QTEST_GUILESS_MAIN(TstServerSettings)
#include "tst_server_settings.moc"

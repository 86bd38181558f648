// The log-on to the books' server at start-up: a refused user name or password asks for the
// password in "رمز عبور سرور", tries again, and keeps an accepted password in the secret store
// when the user asked for it; any other refusal is not a password question. The server's words
// of a refused log-on are recognised as one.
#include "db/engine_fault.h"
#include "db/error.h"
#include "session/server_settings_file.h"
#include "shell/forms/server_password_dialog.h"
#include "shell/server_log_on.h"
#include "support/memory_secret_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

db::ServerSettings clerkOnServer()
{
    db::ServerSettings s;
    s.host = u"books.local"_s;
    s.port = 5433;
    s.user = u"clerk"_s;
    return s;
}

// The refusal the server gives a wrong password, as the driver hands it over.
db::Error refusedLogOn()
{
    return db::Error::fromEngine(
        QSqlError(u"QPSQL: Unable to connect"_s,
                  u"connection to server at \"books.local\", port 5433 failed: FATAL:  password "
                  u"authentication failed for user \"clerk\"\n"_s,
                  QSqlError::ConnectionError));
}

// A server that takes the clerk with `password` only, and the answers the user gives in turn.
struct Server {
    QString password;
    QList<std::optional<shell::ServerPasswordAnswer>> answers = {};
    QStringList refusalsShown = {};
    QStringList tried = {};
    QStringList told = {};

    shell::ServerLogOnSteps steps()
    {
        shell::ServerLogOnSteps s;
        s.connect = [this](const db::ServerSettings& settings) {
            tried.append(settings.password);
            if (settings.password != password)
                throw refusedLogOn();
        };
        s.askPassword = [this](const db::ServerSettings&, const QString& refusal) {
            refusalsShown.append(refusal);
            return answers.isEmpty() ? std::nullopt : answers.takeFirst();
        };
        s.tell = [this](const QString& text) { told.append(text); };
        return s;
    }
};

} // namespace

class TstServerLogOn : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setLayoutDirection(Qt::RightToLeft); }
    void refusedPasswordIsAskedFor();
    void otherRefusalsAreNoPasswordQuestion();
    void serverWordsOfARefusedLogOn_data();
    void serverWordsOfARefusedLogOn();
    void passwordDialog();
};

void TstServerLogOn::refusedPasswordIsAskedFor()
{
    const QString key = session::serverPasswordKey(clerkOnServer());
    QCOMPARE(key, u"server/clerk@books.local:5433"_s);
    const QString refusal = u"سرور پایگاه داده نام کاربر یا رمز عبور را نپذیرفت."_s;

    // A wrong password, then the right one kept: asked twice, the accepted one is in the store.
    {
        Server server{
            u"secret1"_s,
            {shell::ServerPasswordAnswer{u"wrong"_s, true}, shell::ServerPasswordAnswer{u"secret1"_s, true}}};
        testsupport::MemorySecretStore secrets;
        const std::optional<db::ServerSettings> reached =
            shell::LogOnToServer(clerkOnServer(), server.steps(), secrets);
        QVERIFY(reached);
        QCOMPARE(reached->password, u"secret1"_s);
        QCOMPARE(server.tried, (QStringList{QString(), u"wrong"_s, u"secret1"_s}));
        QCOMPARE(server.refusalsShown, (QStringList{refusal, refusal}));
        QCOMPARE(secrets.values(), (QHash<QString, QString>{{key, u"secret1"_s}}));
        QVERIFY(server.told.isEmpty());
    }
    // Not to be kept: nothing goes to the store.
    {
        Server server{u"secret1"_s, {shell::ServerPasswordAnswer{u"secret1"_s, false}}};
        testsupport::MemorySecretStore secrets;
        QVERIFY(shell::LogOnToServer(clerkOnServer(), server.steps(), secrets));
        QVERIFY(secrets.values().isEmpty());
    }
    // A desktop without a secret store: the log-on goes on, the user is told why it is not kept.
    {
        Server server{u"secret1"_s, {shell::ServerPasswordAnswer{u"secret1"_s, true}}};
        testsupport::MemorySecretStore secrets(false);
        QVERIFY(shell::LogOnToServer(clerkOnServer(), server.steps(), secrets));
        QCOMPARE(server.told, QStringList{shell::PasswordNotKeptMessage(u"no secret service"_s)});
    }
    // The password from the store is right: no question, nothing written again.
    {
        Server server{u"secret1"_s, {}};
        db::ServerSettings known = clerkOnServer();
        known.password = u"secret1"_s;
        testsupport::MemorySecretStore secrets;
        QVERIFY(shell::LogOnToServer(known, server.steps(), secrets));
        QVERIFY(server.refusalsShown.isEmpty());
        QVERIFY(secrets.values().isEmpty());
    }
    // The user gives up: no settings, the program does not start on the server.
    {
        Server server{u"secret1"_s, {shell::ServerPasswordAnswer{u"wrong"_s, true}, std::nullopt}};
        testsupport::MemorySecretStore secrets;
        QVERIFY(!shell::LogOnToServer(clerkOnServer(), server.steps(), secrets));
        QCOMPARE(server.refusalsShown.size(), 2);
        QVERIFY(secrets.values().isEmpty());
    }
}

void TstServerLogOn::otherRefusalsAreNoPasswordQuestion()
{
    Server server{u"secret1"_s, {shell::ServerPasswordAnswer{u"secret1"_s, true}}};
    shell::ServerLogOnSteps steps = server.steps();
    steps.connect = [](const db::ServerSettings&) {
        throw db::Error::fromEngine(
            QSqlError(u"QPSQL: Unable to connect"_s,
                      u"connection to server at \"books.local\", port 5433 failed: Connection refused"_s,
                      QSqlError::ConnectionError));
    };
    testsupport::MemorySecretStore secrets;
    QVERIFY_THROWS_EXCEPTION(db::Error, shell::LogOnToServer(clerkOnServer(), steps, secrets));
    QVERIFY(server.refusalsShown.isEmpty());
}

void TstServerLogOn::serverWordsOfARefusedLogOn_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("loginRefused");
    QTest::newRow("wrong password")
        << u"connection to server on socket \"/tmp/pg/.s.PGSQL.5432\" failed: FATAL:  password "
           u"authentication failed for user \"clerk\"\n"_s
        << true;
    QTest::newRow("no password given")
        << u"connection to server on socket \"/tmp/pg/.s.PGSQL.5432\" failed: fe_sendauth: no password "
           u"supplied\n"_s
        << true;
    QTest::newRow("no such server")
        << u"connection to server at \"books.local\" (10.0.0.9), port 5432 failed: Connection refused"_s
        << false;
}

void TstServerLogOn::serverWordsOfARefusedLogOn()
{
    QFETCH(QString, words);
    QFETCH(bool, loginRefused);
    const db::Error e =
        db::Error::fromEngine(QSqlError(u"QPSQL: Unable to connect"_s, words, QSqlError::ConnectionError));
    QCOMPARE(db::IsLoginRefused(e.code()), loginRefused);
    QCOMPARE(db::IsConnectionLost(e.code()), !loginRefused);
    if (loginRefused)
        QCOMPARE(e.message(), u"سرور پایگاه داده نام کاربر یا رمز عبور را نپذیرفت."_s);
}

void TstServerLogOn::passwordDialog()
{
    const QString refusal = refusedLogOn().message();
    shell::ServerPasswordDialog dialog(clerkOnServer(), refusal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.windowTitle(), u"رمز عبور سرور"_s);
    QCOMPARE(dialog.refusalLabel()->text(), refusal);
    QCOMPARE(QApplication::focusWidget(), dialog.passwordBox());
    QCOMPARE(dialog.passwordBox()->echoMode(), QLineEdit::Password);
    QVERIFY(!dialog.keepBox()->isChecked());
    QTest::keyClicks(dialog.passwordBox(), u"secret1"_s);
    dialog.keepBox()->click();
    dialog.passwordBox()->setFocus();
    QTest::keyClick(dialog.passwordBox(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.answer().password, u"secret1"_s);
    QVERIFY(dialog.answer().keep);

    shell::ServerPasswordDialog cancelled(clerkOnServer(), refusal);
    cancelled.show();
    QVERIFY(QTest::qWaitForWindowActive(&cancelled));
    QTest::keyClick(cancelled.passwordBox(), Qt::Key_Escape);
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TstServerLogOn)
#include "tst_server_log_on.moc"

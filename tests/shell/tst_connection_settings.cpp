// The connection settings "تنظيمات اتصال به بانک اطلاعات", driven from the keyboard: trying a
// server says in Persian what happened (taken, no catalog database — created when the user says
// so —, a refused user, nobody answering), saving writes server.ini in the data folder and the
// password to the secret store only when asked, and the window is reached from the database
// choice (which then starts over on the new place) and from the main window's menu.
#include "db/catalog.h"
#include "db/engine.h"
#include "db/error.h"
#include "db/postgres_engine.h"
#include "screenshots.h"
#include "session/program_state.h"
#include "session/server_settings_file.h"
#include "shell/books_place.h"
#include "shell/catalog_adapter.h"
#include "shell/forms/company_choice_dialog.h"
#include "shell/forms/connection_settings_dialog.h"
#include "shell/forms/main_window.h"
#include "shell/forms/shell_commands.h"
#include "shell/forms/startup.h"
#include "shell/menu_ids.h"
#include "shell/server_connection.h"
#include "shell/server_log_on.h"
#include "shell/service_code.h"
#include "support/key_typing.h"
#include "support/memory_secret_store.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/aedit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using shell::ConnectionSettingsDialog;
using Answer = ui::Prompt::Answer;

namespace {

// A folder where no server listens: a socket folder without a socket.
const QTemporaryDir& nobodyThere()
{
    static const QTemporaryDir folder;
    return folder;
}

db::ServerSettings noServer()
{
    db::ServerSettings s;
    s.host = nobodyThere().path();
    s.user = u"clerk"_s;
    s.database = u"market"_s;
    return s;
}

// Replaces the text of a field as the user does: select it all, type over it, Enter.
void retype(ui::AEdit* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Chooses "on a server" and types the settings, field by field.
void typeServer(ConnectionSettingsDialog& dialog, const db::ServerSettings& s)
{
    dialog.onServerButton()->setFocus();
    QTest::keyClick(dialog.onServerButton(), Qt::Key_Space);
    QVERIFY(dialog.onServerButton()->isChecked());
    QVERIFY(dialog.hostBox()->isEnabled());
    retype(dialog.hostBox(), s.host);
    QCOMPARE(QApplication::focusWidget(), dialog.portBox());
    retype(dialog.portBox(), QString::number(s.port));
    retype(dialog.databaseBox(), s.database);
    retype(dialog.userBox(), s.user);
    retype(dialog.passwordBox(), s.password);
}

void setKeep(ConnectionSettingsDialog& dialog, bool keep)
{
    if (dialog.keepBox()->isChecked() == keep)
        return;
    dialog.keepBox()->setFocus();
    QTest::keyClick(dialog.keepBox(), Qt::Key_Space);
    QCOMPARE(dialog.keepBox()->isChecked(), keep);
}

struct Window {
    explicit Window(const QString& folder, const sms::SecretStore& secrets) : dialog(folder, secrets)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }
    void press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, key);
    }

    ConnectionSettingsDialog dialog;
};

} // namespace

class TstConnectionSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setLayoutDirection(Qt::RightToLeft); }
    void tryingSaysWhatHappened_data();
    void tryingSaysWhatHappened();
    void savingWritesTheDataFolder();
    void wrongSettingsAreNotSaved_data();
    void wrongSettingsAreNotSaved();
    void reachedFromTheDatabaseChoice();
    void serverNotAnsweringAtStartUp();
    void reachedFromTheMenu();
};

void TstConnectionSettings::tryingSaysWhatHappened_data()
{
    QTest::addColumn<QString>("database"); // empty: a name no server has
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("serverRuns");   // the tests' server, or a folder where none listens
    QTest::addColumn<int>("createCatalog"); // -1: no question; 0: answered No; 1: Yes
    QTest::addColumn<int>("outcome");
    QTest::newRow("nobody answers") << u"market"_s << u"clerk"_s << false << -1
                                    << int(shell::ConnectionOutcome::NoServer);
    QTest::newRow("reached") << u"postgres"_s << QString() << true << -1
                             << int(shell::ConnectionOutcome::Reached);
    QTest::newRow("user refused") << u"postgres"_s << u"nobody_here"_s << true << -1
                                  << int(shell::ConnectionOutcome::LoginRefused);
    QTest::newRow("no catalog, left so")
        << QString() << QString() << true << 0 << int(shell::ConnectionOutcome::NoCatalog);
    QTest::newRow("no catalog, created")
        << QString() << QString() << true << 1 << int(shell::ConnectionOutcome::NoCatalog);
}

void TstConnectionSettings::tryingSaysWhatHappened()
{
    QFETCH(QString, database);
    QFETCH(QString, user);
    QFETCH(bool, serverRuns);
    QFETCH(int, createCatalog);
    QFETCH(int, outcome);
    if (serverRuns && !testsupport::testsUseServer())
        QSKIP("needs the tests' server (KELVARAN_TEST_POSTGRES)");
    db::ServerSettings s = serverRuns ? testsupport::testServer() : noServer();
    s.database = database.isEmpty()
                     ? u"kelvaran_settings_"_s + QString::number(QCoreApplication::applicationPid())
                     : database;
    if (!user.isEmpty())
        s.user = user;
    testsupport::ScriptedPrompt prompt;
    QTemporaryDir folder;
    testsupport::MemorySecretStore secrets;
    Window w(folder.path(), secrets);
    typeServer(w.dialog, s);
    if (createCatalog >= 0)
        prompt.answer(createCatalog ? Answer::Yes : Answer::No);
    w.press(Qt::Key_F3);

    QCOMPARE(prompt.pendingAnswers(), 0);
    QVERIFY(!prompt.unansweredQuestion());
    saveShot(w.dialog,
             u"connection_settings_"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    const QString said = w.dialog.outcomeLabel()->text();
    switch (shell::ConnectionOutcome(outcome)) {
    case shell::ConnectionOutcome::NoServer:
        QCOMPARE(said, shell::NoServerText(s));
        // The engine's words are there for whoever looks after the server.
        QVERIFY2(w.dialog.outcomeLabel()->toolTip().contains(s.host),
                 qPrintable(w.dialog.outcomeLabel()->toolTip()));
        break;
    case shell::ConnectionOutcome::Reached:
        QCOMPARE(said, shell::ReachedText(s));
        break;
    case shell::ConnectionOutcome::LoginRefused:
        QCOMPARE(said, u"سرور پایگاه داده نام کاربر یا رمز عبور را نپذیرفت."_s);
        // The password is what the user most likely has to type again.
        QCOMPARE(QApplication::focusWidget(), w.dialog.passwordBox());
        break;
    default: {
        QCOMPARE(prompt.texts(), QStringList{shell::CreateCatalogQuestion(s)});
        const db::PostgresEngine server(s);
        QCOMPARE(said, createCatalog ? shell::CatalogCreatedText(s) : shell::NoCatalogText(s));
        QCOMPARE(server.catalogExists(), bool(createCatalog));
        if (createCatalog) {
            QCOMPARE(shell::TryServerConnection(s).outcome, shell::ConnectionOutcome::Reached);
            server.dropDatabase(s.database);
        }
    }
    }
    // Trying writes nothing.
    QVERIFY(!QFile::exists(session::ServerSettingsFile(folder.path()).path()));
    QVERIFY(secrets.values().isEmpty());
}

void TstConnectionSettings::savingWritesTheDataFolder()
{
    testsupport::ScriptedPrompt prompt;
    QTemporaryDir folder;
    const session::ServerSettingsFile file(folder.path());
    testsupport::MemorySecretStore secrets;
    db::ServerSettings s = noServer();
    s.port = 6543;
    s.password = u"secret1"_s;
    const QString key = session::serverPasswordKey(s);
    {
        Window w(folder.path(), secrets);
        QVERIFY(w.dialog.onThisComputerButton()->isChecked());
        QVERIFY(!w.dialog.hostBox()->isEnabled());
        typeServer(w.dialog, s);
        setKeep(w.dialog, true);
        // Nobody answers there: saved only when the user says so.
        prompt.answer(Answer::No);
        w.press(Qt::Key_F2);
        QVERIFY(prompt.lastText().startsWith(shell::NoServerText(s)));
        QVERIFY(prompt.lastText().endsWith(u"تنظيمات با اين حال ذخيره شود؟"_s));
        QVERIFY(w.dialog.isVisible());
        QVERIFY(!file.read());
        prompt.answer(Answer::Yes);
        w.press(Qt::Key_F2);
        QVERIFY(w.dialog.saved());
        QCOMPARE(w.dialog.result(), int(QDialog::Accepted));
    }
    const std::optional<db::ServerSettings> written = file.read();
    QVERIFY(written);
    QCOMPARE(written->host, s.host);
    QCOMPARE(written->port, 6543);
    QCOMPARE(written->database, u"market"_s);
    QCOMPARE(written->user, u"clerk"_s);
    QFile ini(file.path());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!ini.readAll().contains("secret1"));
    QCOMPARE(secrets.values(), (QHash<QString, QString>{{key, u"secret1"_s}}));

    // Opened again: what was saved, password included; back to this computer.
    {
        Window w(folder.path(), secrets);
        QVERIFY(w.dialog.onServerButton()->isChecked());
        QCOMPARE(w.dialog.hostBox()->text(), s.host);
        QCOMPARE(w.dialog.portBox()->text(), u"6543"_s);
        QCOMPARE(w.dialog.passwordBox()->text(), u"secret1"_s);
        QCOMPARE(w.dialog.passwordBox()->echoMode(), QLineEdit::Password);
        QVERIFY(w.dialog.keepBox()->isChecked());
        w.dialog.onThisComputerButton()->setFocus();
        QTest::keyClick(w.dialog.onThisComputerButton(), Qt::Key_Space);
        QVERIFY(!w.dialog.hostBox()->isEnabled());
        prompt.clear();
        w.press(Qt::Key_F2);
        QVERIFY(prompt.messages().isEmpty());
        QVERIFY(w.dialog.saved());
    }
    QVERIFY(!file.read());
    QCOMPARE(file.remembered()->host, s.host);

    // On the server again, the password no longer to be kept: it leaves the store.
    {
        Window w(folder.path(), secrets);
        QVERIFY(w.dialog.onThisComputerButton()->isChecked());
        QCOMPARE(w.dialog.hostBox()->text(), s.host);
        w.dialog.onServerButton()->setFocus();
        QTest::keyClick(w.dialog.onServerButton(), Qt::Key_Space);
        setKeep(w.dialog, false);
        prompt.answer(Answer::Yes);
        w.press(Qt::Key_F2);
        QVERIFY(w.dialog.saved());
    }
    QCOMPARE(file.read()->host, s.host);
    QVERIFY(secrets.values().isEmpty());

    // A desktop without a secret store: saved all the same, the user is told the password is not kept.
    {
        testsupport::MemorySecretStore none(false);
        Window w(folder.path(), none);
        QVERIFY(w.dialog.passwordBox()->text().isEmpty()); // no store, no password kept there
        retype(w.dialog.passwordBox(), u"secret2"_s);
        setKeep(w.dialog, true);
        prompt.clear();
        prompt.answer(Answer::Yes);
        w.press(Qt::Key_F2);
        QVERIFY(w.dialog.saved());
        QCOMPARE(prompt.lastText(), shell::SavedWithoutPasswordText(u"no secret service"_s));
    }
}

void TstConnectionSettings::wrongSettingsAreNotSaved_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("message");
    QTest::newRow("no address") << QString() << u"5432"_s << u"market"_s << u"نشاني سرور را وارد کنيد."_s;
    QTest::newRow("blank in the address")
        << u"my server"_s << u"5432"_s << u"market"_s
        << u"نشاني سرور نادرست است؛ نام يا نشاني IP سرور را بدون فاصله وارد کنيد."_s;
    QTest::newRow("port 0") << u"books.local"_s << u"0"_s << u"market"_s
                            << u"درگاه سرور بايد عددي از 1 تا 65535 باشد."_s;
    QTest::newRow("port too large") << u"books.local"_s << u"70000"_s << u"market"_s
                                    << u"درگاه سرور بايد عددي از 1 تا 65535 باشد."_s;
    QTest::newRow("quote in the database") << u"books.local"_s << u"5432"_s << u"market'x"_s
                                           << u"نام پايگاه داده را با حروف انگليسي، رقم و _ وارد کنيد."_s;
}

void TstConnectionSettings::wrongSettingsAreNotSaved()
{
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, database);
    QFETCH(QString, message);
    testsupport::ScriptedPrompt prompt;
    QTemporaryDir folder;
    testsupport::MemorySecretStore secrets;
    Window w(folder.path(), secrets);
    db::ServerSettings s = noServer();
    typeServer(w.dialog, s);
    retype(w.dialog.hostBox(), host);
    retype(w.dialog.portBox(), port);
    retype(w.dialog.databaseBox(), database);
    for (Qt::Key key : {Qt::Key_F3, Qt::Key_F2}) {
        prompt.clear();
        w.press(key);
        QCOMPARE(prompt.texts(), QStringList{message});
        QCOMPARE(w.dialog.outcomeLabel()->text(), message);
    }
    QVERIFY(!w.dialog.saved());
    QVERIFY(w.dialog.isVisible());
    QVERIFY(!QFile::exists(session::ServerSettingsFile(folder.path()).path()));
}

void TstConnectionSettings::reachedFromTheDatabaseChoice()
{
    testsupport::ScriptedPrompt prompt;
    QTemporaryDir dir;
    db::SqliteEngine engine(dir.path());
    db::Catalog catalog(engine);
    shell::CatalogAdapter companies(catalog);
    session::ProgramState state;

    // Without an opener (no such window in this program) there is no button.
    {
        shell::CompanyChoiceDialog window(state, companies);
        QVERIFY(!window.connectionButton()->isVisibleTo(&window));
    }
    // Left without saving: the choice goes on.
    shell::CompanyChoiceDialog window(state, companies);
    int opened = 0;
    bool saves = false;
    window.setConnectionOpener([&] {
        ++opened;
        return saves;
    });
    window.show();
    QVERIFY(window.connectionButton()->isVisibleTo(&window));
    QCOMPARE(window.connectionButton()->text(), u"تنظيمات اتصال (F3)"_s);
    QTest::keyClick(&window, Qt::Key_F3);
    QCOMPARE(opened, 1);
    QVERIFY(window.isVisible());
    QVERIFY(!window.connectionChanged());
    QCOMPARE(state.companyDb, u"Kelvaran1"_s);
    // Saved: the list is of the old place, so the window closes without a company.
    saves = true;
    window.connectionButton()->click();
    QCOMPARE(opened, 2);
    QVERIFY(!window.isVisible());
    QVERIFY(window.connectionChanged());
    QVERIFY(state.companyDb.isEmpty());

    // The start-up then ends quietly (no "no company chosen"), for the program to start over.
    struct ChangedScreens final : shell::StartUpScreens {
        void chooseCompany(session::ProgramState& s, shell::CompanyCatalog&) override { s.companyDb.clear(); }
        void confirmWorkingDate(session::ProgramState&) override { QFAIL("no working date after a change"); }
        bool logOn(session::ProgramState&, shell::Users&, const shell::ServiceCode&) override
        {
            return false;
        }
        void fiscalYearAlarm(shell::FiscalYearAlarm&, const QString&) override {}
        bool connectionChanged() const override { return true; }
    } screens;
    const shell::ServiceCode code(dir.filePath(u"service_code"_s));
    shell::StartUp startUp(
        state, companies, [](const QString&) -> db::Books { throw db::Error(u"not opened"_s); }, screens,
        code);
    shell::MainWindow main(state);
    prompt.clear();
    QVERIFY(!startUp.run(main));
    QVERIFY(prompt.messages().isEmpty());
}

// The start-up on a server that does not answer opens the settings with the reason, and goes on
// with what the user saves there.
void TstConnectionSettings::serverNotAnsweringAtStartUp()
{
    QTemporaryDir folder;
    const session::ServerSettingsFile file(folder.path());
    testsupport::MemorySecretStore secrets;
    QStringList reasons;
    QList<db::ServerSettings> tried;
    // What the user saves in the settings, window after window; nothing: leaves them.
    QList<std::function<std::optional<shell::ConnectionChoice>()>> userSaves;
    shell::BooksPlaceSteps steps;
    steps.logOn = [&](const db::ServerSettings& s) {
        tried.append(s);
        shell::ServerLogOnSteps logOn;
        logOn.connect = [](const db::ServerSettings& t) { db::PostgresEngine(t).catalogExists(); };
        logOn.askPassword = [](const db::ServerSettings&, const QString&) {
            return std::optional<shell::ServerPasswordAnswer>();
        };
        return shell::LogOnToServer(s, logOn, secrets);
    };
    steps.editSettings = [&](const QString& why) -> std::optional<shell::ConnectionChoice> {
        reasons.append(why);
        return userSaves.isEmpty() ? std::nullopt : userSaves.takeFirst()();
    };
    const QString notReached = u"ارتباط با سرور پایگاه داده برقرار نشد؛ نشانی و درگاه سرور"_s;
    std::optional<db::ServerSettings> typed;
    bool written = true; // every server.ini the "user" saved was written

    // No server anywhere: the files, no window.
    QStringList arguments{u"kelvaran"_s};
    shell::BooksPlace place = shell::ChooseBooksPlace(arguments, folder.path(), steps, typed);
    QVERIFY(place.go);
    QVERIFY(!place.server);
    QVERIFY(reasons.isEmpty());

    // server.ini names a server nobody answers for; the user leaves the settings: the end.
    QVERIFY(file.write(noServer()));
    place = shell::ChooseBooksPlace(arguments, folder.path(), steps, typed);
    QVERIFY(!place.go);
    QCOMPARE(reasons.size(), 1);
    QVERIFY2(reasons.first().startsWith(notReached), qPrintable(reasons.first()));

    // Started with --server to nowhere; the user types another server with a password not to be
    // kept: that one is tried with the typed password; then the books go back to this computer.
    reasons.clear();
    tried.clear();
    arguments =
        QStringList{u"kelvaran"_s, u"--server"_s, u"clerk@"_s + nobodyThere().path() + u":5433/market"_s};
    shell::ConnectionChoice other{true, noServer(), false};
    other.server.port = 5434;
    other.server.password = u"typed-secret"_s;
    userSaves = {[&] {
                     written &= file.write(other.server);
                     return std::optional(other);
                 },
                 [&] {
                     written &= file.useFiles();
                     return std::optional(shell::ConnectionChoice{});
                 }};
    place = shell::ChooseBooksPlace(arguments, folder.path(), steps, typed);
    QVERIFY(written);
    QVERIFY(place.go);
    QVERIFY(!place.server);
    QCOMPARE(reasons.size(), 2);
    QCOMPARE(arguments, QStringList{u"kelvaran"_s});
    QCOMPARE(tried.size(), 2);
    QCOMPARE(tried.at(0).port, 5433);
    QVERIFY(tried.at(0).password.isEmpty());
    QCOMPARE(tried.at(1).port, 5434);
    QCOMPARE(tried.at(1).password, u"typed-secret"_s);
    QVERIFY(secrets.values().isEmpty());

    // The user types the server that runs: the start goes on there.
    if (!testsupport::testsUseServer())
        return;
    reasons.clear();
    QVERIFY(file.write(noServer()));
    userSaves = {[&] {
        shell::ConnectionChoice running{true, testsupport::testServer(), false};
        running.server.database = u"postgres"_s;
        written &= file.write(running.server);
        return std::optional(running);
    }};
    place = shell::ChooseBooksPlace(arguments, folder.path(), steps, typed);
    QVERIFY(written);
    QVERIFY(place.go);
    QVERIFY(place.server);
    QCOMPARE(place.server->host, testsupport::testServer().host);
    QCOMPARE(reasons.size(), 1);
}

void TstConnectionSettings::reachedFromTheMenu()
{
    testsupport::ScriptedPrompt prompt;
    QTemporaryDir folder;
    session::ProgramState state;
    shell::MainWindow main(state);
    QAction* item = main.menuItem(shell::menu::ServerConnection);
    QVERIFY(item);
    QCOMPARE(item->text(), u"تنظيمات اتصال به بانک اطلاعات"_s);
    QVERIFY(!item->isEnabled()); // nothing registered yet
    shell::InstallConnectionCommand(main, folder.path());
    QVERIFY(item->isEnabled());
    QVERIFY(item->isVisible());

    // The books stay on this computer: F2 saves, and the user learns when it takes effect.
    QVERIFY(testsupport::showActive(main));
    const auto closed = testsupport::whenModal([](QWidget* w) {
        QCOMPARE(w->objectName(), u"FServerConnection"_s);
        QTest::keyClick(w, Qt::Key_F2);
    });
    item->trigger();
    QTRY_VERIFY(*closed);
    QCOMPARE(prompt.texts(), QStringList{shell::ConnectionSavedText()});
}

QTEST_MAIN(TstConnectionSettings)
#include "tst_connection_settings.moc"

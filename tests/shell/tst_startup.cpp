/*
 * Drives the whole start-up of the shell through its real windows, with each window filled in and
 * confirmed by code instead of being shown modally. `ScriptedScreens` plays the user for
 * `StartUp`. `Installation` owns a temporary data folder and its SQLite engine, and builds the
 * catalog, the service code and the start-up for each run. Tests usually do a `firstStart()`
 * first, which creates the first company and user. They then start again with other scripted
 * answers and check the program state, the main window's menus and tool buttons, and the messages
 * left in the `ScriptedPrompt`.
 */
#include "db/catalog.h"
#include "db/engine.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "screenshots.h"
#include "session/program_state.h"
#include "shell/catalog_adapter.h"
#include "shell/fiscal_year_alarm.h"
#include "shell/forms/company_choice_dialog.h"
#include "shell/forms/fiscal_year_alarm_dialog.h"
#include "shell/forms/log_on_dialog.h"
#include "shell/forms/main_desk.h"
#include "shell/forms/main_window.h"
#include "shell/forms/shell_commands.h"
#include "shell/forms/startup.h"
#include "shell/forms/working_date_dialog.h"
#include "shell/menu_table.h"
#include "shell/password_hash.h"
#include "shell/service_code.h"
#include "shell/users.h"
#include "support/scripted_prompt.h"
#include "ui/app_look.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace shell;

namespace {

// Drives the real start-up windows as a user would, without showing them modally.
class ScriptedScreens final : public StartUpScreens {
public:
    QString date; // typed into the working-date box; empty keeps the one shown
    QString user = QStringLiteral("مدير");
    QString password = QStringLiteral("راز 123");
    QStringList wrongPasswords; // tried first, each must be refused
    bool untickAlarm = false;
    // Counts calls to `fiscalYearAlarm`, so tests can tell whether the alarm window was shown on a
    // given start.
    int alarms = 0;
    QStringList companies; // what the database choice listed
    QString chosen;        // the entry picked, as listed; empty keeps the one preselected
    QString preselected;   // the entry the window had selected when it opened

    // Records every listed entry and the preselected one before changing anything, then confirms
    // the window with OK.
    void chooseCompany(session::ProgramState& state, CompanyCatalog& catalog) override
    {
        CompanyChoiceDialog window(state, catalog);
        for (int i = 0; i < window.list()->count(); ++i)
            companies << window.list()->itemText(i);
        preselected = window.list()->currentText();
        if (!chosen.isEmpty())
            window.list()->setCurrentText(chosen);
        window.okButton()->click();
    }
    void confirmWorkingDate(session::ProgramState& state) override
    {
        WorkingDateDialog window(state);
        if (!date.isEmpty()) {
            // The text shown is selected first, so the typed keys replace the date instead of
            // adding to it.
            window.dateBox()->selectAll();
            QTest::keyClicks(window.dateBox(), date);
        }
        window.okButton()->click();
        // `QVERIFY` in a void function only returns from it on failure; the test then fails
        // without `StartUp` being told anything.
        QVERIFY(window.result() == QDialog::Accepted);
    }
    bool logOn(session::ProgramState& state, Users& users, const ServiceCode& code) override
    {
        LogOnDialog window(state, users, code);
        window.show();
        // With no user yet, the window asks for a first user, and the password is entered twice,
        // in the box and in the repeat box.
        if (window.asksFirstUser()) {
            window.userBox()->setText(user);
            window.passwordBox()->setText(password);
            window.repeatBox()->setText(password);
            window.okButton()->click();
            return window.loggedOn();
        }
        // The cast yields null when the current prompt is not a `ScriptedPrompt`. Any wrong
        // password is then counted as a failed script, because the refusal message cannot be
        // checked.
        auto* prompt = dynamic_cast<testsupport::ScriptedPrompt*>(&ui::Prompt::current());
        for (const QString& wrong : wrongPasswords) {
            window.userBox()->setText(user);
            window.passwordBox()->setText(wrong);
            window.okButton()->click();
            // Each wrong password must leave the user logged off and show exactly this message
            // text and title; otherwise the log-on is reported as failed.
            if (window.loggedOn() || !prompt ||
                prompt->last().text != QStringLiteral("نام عبور يا رمز عبور صحيح نمي باشد") ||
                prompt->last().title != QStringLiteral("برنامه کلواران"))
                return false;
        }
        // The right password goes last. With an empty `wrongPasswords`, it is the only try.
        window.userBox()->setText(user);
        window.passwordBox()->setText(password);
        window.okButton()->click();
        return window.loggedOn();
    }
    void fiscalYearAlarm(FiscalYearAlarm& alarm, const QString& year) override
    {
        ++alarms;
        FiscalYearAlarmDialog window(alarm, year);
        // The show-again box is left ticked unless `untickAlarm` is set, which silences the alarm
        // on later starts.
        window.showAgainBox()->setChecked(!untickAlarm);
        window.exitButton()->click();
    }
};

// One installation in a temporary data folder.
struct Installation {
    QTemporaryDir dir;
    // The engine is built from `dir.path()`, so `dir` must be declared before it: members are
    // initialised in declaration order.
    db::SqliteEngine engine{dir.path()};
    QString serviceFile() const { return QDir(dir.path()).filePath(QStringLiteral("service_code")); }

    // Runs the whole start-up; the window is kept for the caller's checks.
    bool start(ScriptedScreens& screens, session::ProgramState& state, MainWindow& main,
               db::Books* books = nullptr)
    {
        db::Catalog catalog(engine);
        CatalogAdapter companies(catalog, QDir(dir.path()).filePath(QStringLiteral("workstation.ini")));
        ServiceCode code(serviceFile());
        // The lambda opens a company's books by name on this installation's engine. `StartUp`
        // therefore reads the same files that the tests later open directly.
        StartUp startUp(
            state, companies, [this](const QString& n) { return db::Books(engine.openCompany(n)); }, screens,
            code);
        const bool ok = startUp.run(main);
        // The books are copied to the caller only when the start-up succeeded.
        if (ok && books)
            *books = startUp.books();
        return ok;
    }

    // The first start of a new installation with its first user; the fiscal year, or empty when
    // the start failed or warned of the fiscal year.
    QString firstStart()
    {
        ScriptedScreens first;
        session::ProgramState state;
        MainWindow main(state);
        // An empty result covers both a failed start and an alarm, so callers can check for a
        // clean first start with one `isEmpty()`.
        return start(first, state, main) && first.alarms == 0 ? state.yearSuffix : QString();
    }
};

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT
private slots:
    // The application look is applied once before any window is built, so every test's windows use
    // it.
    void initTestCase() { ui::applyApplicationLook(*qApp); }
    void newUserOnAnEmptyDataFolder();
    void wrongPasswordKeepsTheWindowOpen();
    void rightsOfTheUserAtStartUp();
    void startUpChecksShowTheirMessages();
    void fiscalYearAlarmCanBeSilenced();
    void restartSelectsTheLastCompany();
};

void TestStartUp::newUserOnAnEmptyDataFolder()
{
    testsupport::ScriptedPrompt prompt;
    Installation site;
    ScriptedScreens screens;
    session::ProgramState state;
    MainWindow main(state);
    db::Books books;
    QVERIFY(site.start(screens, state, main, &books));

    QVERIFY(QFile::exists(QDir(site.dir.path()).filePath(QStringLiteral("DbBanks.sqlite"))));
    QVERIFY(site.engine.companyExists(QStringLiteral("Kelvaran1")));
    // An empty data folder gets exactly one company, and the choice window lists it as "1- 1".
    QCOMPARE(screens.companies, QStringList{QStringLiteral("1- 1")});
    QVERIFY(prompt.texts().contains(QStringLiteral("عمليات ساخت دفتر با موفقيت انجام شد")));
    QCOMPARE(state.companyDb, QStringLiteral("Kelvaran1"));
    QCOMPARE(state.userName, QStringLiteral("مدير"));
    QCOMPARE(state.operatorNo, QStringLiteral("1"));
    QCOMPARE(state.managerFlag, 1);
    // The fiscal year is the first four characters of the working date; for example, "1403/05/10"
    // gives "1403".
    QCOMPARE(state.yearSuffix, state.WorkingDate().left(4));
    QCOMPARE(state.reportFromDate, state.WorkingDate());
    // Creating the books seeds the menu table with more than a hundred entries.
    QVERIFY(db::ScalarInt(books, QStringLiteral("select count(*) from pb_t_nn$MenuList")) > 100);
    // The first user's password is stored as a PBKDF2-SHA256 hash, not as the typed text.
    QVERIFY(db::ScalarText(books, QStringLiteral("select UserPassword from pb_t_nn$Operators"))
                .startsWith(u"pbkdf2-sha256$"));

    // The last argument is null in this test.
    InstallShellCommands(main, state, books, nullptr);
    main.resize(1280, 800);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The start-up's own reading fills the status bar: showing the window reads nothing again.
    QCOMPARE(main.menuBar()->actions().size(), 11); // ten menus and the exit item; "درباره" hidden
    QCOMPARE(main.menuBar()->actions().first()->text(), QStringLiteral("سـرفصـل    "));
    QCOMPARE(main.statusPanel(2)->text(), QStringLiteral("صندوق: صفر  گاوصندوق: صفر"));
    QVERIFY(main.statusPanel(3)->text().startsWith(QStringLiteral("سال مالي: ") + state.yearSuffix));
    QVERIFY(main.menuItem(menu::Settings)->isEnabled());
    QVERIFY(main.menuItem(menu::AccessRights)->isEnabled());
    QVERIFY(!main.menuItem(menu::GoodsReceipt)->isEnabled()); // its screen comes later
    QVERIFY(main.desk()->hasPicture());
    // No question from the start-up was left without a scripted answer.
    QCOMPARE(prompt.unansweredQuestion(), false);
    saveShot(main, QStringLiteral("main_window"));

    // Closing writes the real calendar year.
    state.setClock([] { return QStringLiteral("1410/01/02"); });
    main.close();
    QCOMPARE(db::ScalarText(books, QStringLiteral("select Trkh from ac_t_nn$Config")),
             QStringLiteral("1410"));
}

void TestStartUp::wrongPasswordKeepsTheWindowOpen()
{
    testsupport::ScriptedPrompt prompt;
    Installation site;
    QVERIFY(!site.firstStart().isEmpty());
    ScriptedScreens again;
    // The empty string is tried as a wrong password too.
    again.wrongPasswords = {QStringLiteral("راز 124"), QString()};
    // The password the user was created with, padded with spaces. The test expects this log-on to
    // succeed.
    again.password = QStringLiteral("  راز 123 ");
    session::ProgramState state;
    MainWindow main(state);
    QVERIFY(site.start(again, state, main));
    QCOMPARE(state.userName, QStringLiteral("مدير"));

    // A log-on that never succeeds ends the start-up.
    ScriptedScreens refused;
    // With no wrong passwords listed and a wrong final password, `logOn` returns false, and the
    // whole start-up must then fail.
    refused.password = QStringLiteral("wrong");
    session::ProgramState other;
    MainWindow otherMain(other);
    QVERIFY(!site.start(refused, other, otherMain));
}

void TestStartUp::rightsOfTheUserAtStartUp()
{
    testsupport::ScriptedPrompt prompt;
    Installation site;
    QVERIFY(!site.firstStart().isEmpty());
    {
        // The books are opened in a scope of their own, so they are closed again before the
        // start-up opens the company.
        const db::Books books(site.engine.openCompany(QStringLiteral("Kelvaran1")));
        // The clerk's first access string has sixteen characters, eight 1s then eight 0s, matching
        // tool buttons 1 to 8 being enabled and 9 to 16 disabled below.
        db::ExecSQL(
            books,
            QStringLiteral("insert into pb_t_nn$Operators (OperatorNo, OperatorName, UserName, UserPassword, "
                           "UserAccess1, UserAccess3) values (2, 'clerk', 'clerk', ?, "
                           "'1111111100000000', '0')"),
            {passwords::Hash(QStringLiteral("c"))});
        // A status of 0 for the Settings item in the access table must leave that menu item
        // disabled for the clerk.
        db::ExecSQL(books,
                    QStringLiteral("insert into pb_t_nn$AccessMenu (OperatorNo, MenuName, Status) values "
                                   "(2, ?, 0)"),
                    {QString(menu::Settings)});
    }
    ScriptedScreens clerk;
    clerk.user = QStringLiteral("clerk");
    clerk.password = QStringLiteral("c");
    session::ProgramState state;
    // The state starts with the manager flag set, so the check below shows that the start-up
    // clears it for a non-manager.
    state.managerFlag = 1;
    MainWindow main(state);
    // Every tool button, menu item and popup item gets a no-op command, so the enabled states
    // checked below come from the clerk's rights.
    for (const ToolButtonDef& d : ToolButtons())
        main.setCommand(d.name, [] {});
    for (const MenuItemDef& d : MainMenuItems())
        main.setCommand(d.name, [] {});
    for (const PopupItemDef& d : PopupMenuItems())
        main.setCommand(PopupItemCommand(d), [] {});
    QVERIFY(site.start(clerk, state, main));
    QCOMPARE(state.operatorNo, QStringLiteral("2"));
    QCOMPARE(state.managerFlag, 0);
    for (int i = 1; i <= 8; ++i)
        QVERIFY(main.toolButton(i)->isEnabled());
    for (int i = 9; i <= 16; ++i)
        QVERIFY(!main.toolButton(i)->isEnabled());
    QVERIFY(!main.menuItem(menu::Settings)->isEnabled());
    QVERIFY(main.menuItem(menu::WorkingDate)->isEnabled());
}

void TestStartUp::startUpChecksShowTheirMessages()
{
    testsupport::ScriptedPrompt prompt;
    Installation site;
    const QString year = site.firstStart();
    QVERIFY(!year.isEmpty());
    {
        // The data below is written into the year returned by the first start, through that year's
        // tables.
        const db::Books books(site.engine.openCompany(QStringLiteral("Kelvaran1")), year);
        db::ExecSQL(books, QStringLiteral("insert into ac_t_nn$Items (ItemNo, ItemName) values (5, 'سيب')"));
        db::ExecSQL(books,
                    QStringLiteral("insert into ") + books.yearTable(db::tables::Foroosh) +
                        QStringLiteral(" (LadingNo, Tarikh, ItemNo, Quantity, Weight, Fi, SumFi) values "
                                       "(91, ?, 5, 1, 1, 1, 1)"),
                    {QString(year + QStringLiteral("/01/02"))});
        // The check date is written without zero padding ("/1/5"), unlike the receipt date
        // ("/01/05").
        db::ExecSQL(
            books,
            QStringLiteral("insert into ") + books.yearTable(db::tables::DCheck) +
                QStringLiteral(" (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, DaryaftDate, "
                               "Sharh, KharjDate, Status) values (1, ?, '808', 'b', '100001', 1, ?, '', "
                               "'', 0)"),
            {QString(year + QStringLiteral("/1/5")), QString(year + QStringLiteral("/01/05"))});
    }
    // Messages from the first start are dropped, so only the second start's checks are looked for.
    prompt.clear();
    ScriptedScreens again;
    session::ProgramState state;
    MainWindow main(state);
    QVERIFY(site.start(again, state, main));
    const QStringList texts = prompt.texts();
    // Matches by prefix, because the messages go on to list the offending rows.
    auto has = [&](const QString& start) {
        return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(start); });
    };
    QVERIFY(has(QStringLiteral("چکهاي دریافتی \nشماره 808")));
    QVERIFY(has(QStringLiteral("بارنامه هاي زير داراي ايراد مي باشد")));
    QVERIFY(has(QStringLiteral("چکهای دریافتی به شماره (808) اشکال دارد.")));
}

void TestStartUp::fiscalYearAlarmCanBeSilenced()
{
    testsupport::ScriptedPrompt prompt;
    Installation site;
    const QString year = site.firstStart(); // the first start warns of nothing
    QVERIFY(!year.isEmpty());
    // The working date moves one year past the fiscal year; for example, 1403 gives "1404/01/10".
    const QString nextYear = QString::number(year.toInt() + 1);
    ScriptedScreens later;
    later.date = nextYear + QStringLiteral("/01/10");
    session::ProgramState state;
    MainWindow main(state);
    QVERIFY(site.start(later, state, main));
    QCOMPARE(later.alarms, 1);
    QCOMPARE(state.calendarYear, nextYear);
    QCOMPARE(state.workingDateOverride, later.date);

    later.untickAlarm = true;
    session::ProgramState again;
    MainWindow main2(again);
    // The alarm is still shown on this start, with its box cleared, so the count becomes 2.
    QVERIFY(site.start(later, again, main2));
    QCOMPARE(later.alarms, 2);
    session::ProgramState third;
    MainWindow main3(third);
    // After the box was cleared, a further start in the same calendar year shows no alarm.
    QVERIFY(site.start(later, third, main3));
    QCOMPARE(later.alarms, 2); // silenced for this calendar year
}

// A restart offers the company of the last log-on, not always the first one.
void TestStartUp::restartSelectsTheLastCompany()
{
    testsupport::ScriptedPrompt prompt;
    Installation site;
    QVERIFY(!site.firstStart().isEmpty());
    db::Catalog catalog(site.engine);
    catalog.start();
    // The second company is added straight through the catalog, so the next start lists two
    // entries.
    const QString second = catalog.addCompany(QStringLiteral("شعبه دوم")).entry.dbName;

    // First the second company is picked by hand. Then nothing is picked, and the preselected
    // entry must still be the second company, the one last logged on to.
    for (const QString& pick : {QStringLiteral("2- شعبه دوم"), QString()}) {
        ScriptedScreens screens;
        screens.chosen = pick;
        session::ProgramState state;
        MainWindow main(state);
        QVERIFY(site.start(screens, state, main));
        QCOMPARE(state.companyDb, second);
    }
    ScriptedScreens last;
    session::ProgramState state;
    MainWindow main(state);
    QVERIFY(site.start(last, state, main));
    QCOMPARE(last.preselected, QStringLiteral("2- شعبه دوم"));
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"

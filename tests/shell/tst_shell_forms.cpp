/*
 * Drives the shell's dialogs through their own widgets, the way a user would. A scripted prompt
 * records every message a form shows, so tests can read back its text, title and kind, and it can
 * hold queued Yes/No answers. Each test builds its own program state. Where data is needed, it
 * adds temporary books or a temporary folder with a SQLite engine. It then checks both what the
 * form shows and what was written to the state or the database. Most tests save a screenshot once
 * the form is filled in.
 */
#include "db/catalog.h"
#include "db/engine.h"
#include "db/query_routines.h"
#include "foundation/jalali_calendar.h"
#include "screenshots.h"
#include "session/program_state.h"
#include "shell/catalog_adapter.h"
#include "shell/configuration_store.h"
#include "shell/forms/access_rights_dialog.h"
#include "shell/forms/company_choice_dialog.h"
#include "shell/forms/log_on_dialog.h"
#include "shell/forms/main_window.h"
#include "shell/forms/password_dialog.h"
#include "shell/forms/settings_dialog.h"
#include "shell/forms/working_date_dialog.h"
#include "shell/rights_store.h"
#include "shell/service_code.h"
#include "shell/users.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/app_look.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace shell;

class TestShellForms : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test, so every form and every saved screenshot is built with the
    // application's look applied.
    void initTestCase() { ui::applyApplicationLook(*qApp); }
    void workingDateDialog();
    void logOnWindow();
    void settingsRefusesBadMobileNumbers_data();
    void settingsRefusesBadMobileNumbers();
    void settingsSavedEverywhere();
    void accessFormSavesRightsOfAnotherUser();
    void passwordForm();
    void secondCompanyFromTheChoiceWindow();
    void functionKeysPressTheButtonOfTheActiveForm();
};

// Covers three things: the dialog's start date, live updates while typing, and refusal of
// incomplete or impossible dates. Only a date the dialog accepts becomes the working-date
// override.
void TestShellForms::workingDateDialog()
{
    testsupport::ScriptedPrompt prompt;
    session::ProgramState state;
    // A fixed clock makes the dialog open on a known day instead of the real calendar date.
    state.setClock([] { return QStringLiteral("1404/01/05"); });
    WorkingDateDialog dialog(state);
    QCOMPARE(dialog.dateBox()->displayText(), QStringLiteral("1404/01/05"));
    QCOMPARE(dialog.longDateLabel()->text(), foundation::LongJalaliDate(QStringLiteral("1404/01/05")));
    // selectAll makes the typed digits replace the start date, so the box ends up reading
    // 1403/12/29.
    dialog.dateBox()->selectAll();
    QTest::keyClicks(dialog.dateBox(), QStringLiteral("14031229"));
    // The long-date label follows the edit straight away, with no OK press, and so do both report
    // dates in the state.
    QCOMPARE(dialog.longDateLabel()->text(), foundation::LongJalaliDate(QStringLiteral("1403/12/29")));
    QCOMPARE(state.reportFromDate, QStringLiteral("1403/12/29"));
    QCOMPARE(state.reportToDate, QStringLiteral("1403/12/29"));
    // A box with blanks is refused and leaves no override.
    state.workingDateOverride = QStringLiteral("1403/01/01");
    // The override is set just before this, so the test can see that a refused date clears it
    // rather than leaving the old one.
    dialog.dateBox()->setText(QStringLiteral("1403/1"));
    dialog.okButton()->click();
    // The refusal reaches the user through the scripted prompt, and the dialog stays open.
    QCOMPARE(prompt.lastText(), QStringLiteral("تاريخ وارد شده صحيح نمي باشد"));
    QCOMPARE(state.workingDateOverride, QString());
    QVERIFY(dialog.result() != QDialog::Accepted);
    dialog.dateBox()->setText(QStringLiteral("1403/13/01"));
    dialog.okButton()->click();
    // Month 13 is refused too; a count of two shows exactly one new message since the previous
    // refusal.
    QCOMPARE(prompt.messages().size(), 2);
    dialog.dateBox()->setText(QStringLiteral("1403/11/30"));
    dialog.okButton()->click();
    // Only a complete, valid date closes the dialog as Accepted. It stores the override, which
    // WorkingDate() then returns in place of the clock's day.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(state.workingDateOverride, QStringLiteral("1403/11/30"));
    QCOMPARE(state.WorkingDate(), QStringLiteral("1403/11/30"));
    saveShot(dialog, QStringLiteral("working_date"));
}

// One user already exists, so the dialog opens in log-on mode rather than first-user mode, and the
// repeat-password box stays hidden. The service code points at a file that is never written.
void TestShellForms::logOnWindow()
{
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    Users users(temp.books());
    QVERIFY(users.createFirstUser(QStringLiteral("مدير"), QStringLiteral("1"), QStringLiteral("1")).ok);
    const ServiceCode code(QDir(temp.dataFolder()).filePath(QStringLiteral("service_code")));
    session::ProgramState state;
    // With an override set, the date label shows that day rather than the clock's.
    state.workingDateOverride = QStringLiteral("1403/06/15");
    LogOnDialog window(state, users, code);
    window.show();
    QVERIFY(!window.asksFirstUser());
    QVERIFY(!window.repeatBox()->isVisible());
    QCOMPARE(window.dateLabel()->text(), QStringLiteral("1403/06/15"));
    // The time keeps changing, so only the day-part prefix of the clock label is checked.
    const QString clock = window.clockLabel()->text();
    QVERIFY(clock.startsWith(QStringLiteral("صبح ")) || clock.startsWith(QStringLiteral("عصر ")));
    window.userBox()->setText(QStringLiteral("مدير"));
    QTest::keyClicks(window.passwordBox(), QStringLiteral("2"));
    saveShot(window, QStringLiteral("log_on"));
    // A wrong password is refused with a message and title through the prompt. The window stays
    // visible and loggedOn() stays false.
    window.okButton()->click();
    QCOMPARE(prompt.last().text, QStringLiteral("نام عبور يا رمز عبور صحيح نمي باشد"));
    QCOMPARE(prompt.last().title, QStringLiteral("برنامه کلواران"));
    QVERIFY(window.isVisible());
    QVERIFY(!window.loggedOn());
    window.passwordBox()->setText(QStringLiteral("1"));
    // The right password logs on and copies the user's operator number into the state.
    window.okButton()->click();
    QVERIFY(window.loggedOn());
    QCOMPARE(state.operatorNo, QStringLiteral("1"));
}

// Each row pairs a bad mobile number with the message it must produce: one is too short, the other
// has 11 digits but does not start with 09.
void TestShellForms::settingsRefusesBadMobileNumbers_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("message");
    QTest::newRow("0935") << "0935" << QStringLiteral("درج شماره موبایل شـما الزامی است ");
    QTest::newRow("11 digits not 09") << "01234567890" << QStringLiteral("فرمت شماره موبایل صحیح نمی باشد");
}

// The business name is filled in, so the mobile number is the only fault. After the refused save,
// T1 in the config table is still empty; coalesce turns a missing value into an empty string.
void TestShellForms::settingsRefusesBadMobileNumbers()
{
    QFETCH(QString, mobile);
    QFETCH(QString, message);
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    ConfigurationStore store(temp.books());
    session::ProgramState state;
    // A null company list and an empty callback: the form must work without a catalog to update
    // and without anyone to notify on save.
    SettingsDialog form(state, store, nullptr, {});
    form.businessNameEdit()->setText(QStringLiteral("بارفروشي"));
    form.mobileEdit()->setText(mobile);
    form.saveButton()->click();
    QCOMPARE(prompt.last().text, message);
    QCOMPARE(prompt.last().title, QStringLiteral("برنامه کلواران"));
    QCOMPARE(db::ScalarText(temp.books(), QStringLiteral("select coalesce(T1, '') from ac_t_nn$Config")),
             QString());
}

// Uses a real SQLite engine in a temporary folder, so one save can be followed into the config
// table, the system-config table and the company catalog.
void TestShellForms::settingsSavedEverywhere()
{
    testsupport::ScriptedPrompt prompt;
    QTemporaryDir dir;
    db::SqliteEngine engine(dir.path());
    db::Catalog catalog(engine);
    CatalogAdapter companies(catalog);
    // prepare runs on the catalog before this company's books are opened and before the form is
    // built.
    companies.prepare();
    const db::Books books(engine.openCompany(QStringLiteral("Kelvaran1")));
    ConfigurationStore store(books);
    session::ProgramState state;
    state.companyDb = QStringLiteral("Kelvaran1");
    int saved = 0;
    // The callback counts saves, so the test can check it runs exactly once per successful save.
    SettingsDialog form(state, store, &companies, [&saved] { ++saved; });
    form.resize(820, 520);
    // The form has five tabs; the caption of the last one is checked by its text.
    QCOMPARE(form.tabs()->count(), 5);
    QCOMPARE(form.tabs()->tabText(4), QStringLiteral("تنظیمات رسیدبار"));
    // The currency unit's default comes from the store when the form opens, before the user types
    // anything.
    QCOMPARE(form.currencyUnitEdit()->text(), QStringLiteral("ریال"));
    // The two phone kinds cannot be chosen any more: kind 3 is selected instead.
    form.kindSend()->button(0)->click();
    QCOMPARE(form.kindSend()->checkedId(), 3);
    form.kindSend()->button(2)->click();
    QCOMPARE(form.kindSend()->checkedId(), 3);
    // Kind 1 is one of the choices that stays as clicked.
    form.kindSend()->button(1)->click();
    QCOMPARE(form.kindSend()->checkedId(), 1);
    // The name is padded with blanks on both sides; it is stored trimmed, as the following checks
    // show.
    form.businessNameEdit()->setText(QStringLiteral("  بارفروشي برادران  "));
    form.addressEdit()->setText(QStringLiteral("ميدان مرکزي، غرفه 12"));
    form.mobileEdit()->setText(QStringLiteral("09121234567"));
    form.roundSettlementBox()->setChecked(true);
    form.webUserEdit()->setText(QStringLiteral("bar"));
    saveShot(form, QStringLiteral("settings"));
    form.saveButton()->click();
    QCOMPARE(saved, 1);
    QCOMPARE(state.config.T1, QStringLiteral("بارفروشي برادران"));
    QCOMPARE(db::ScalarText(books, QStringLiteral("select T1 from ac_t_nn$Config")),
             QStringLiteral("بارفروشي برادران"));
    QCOMPARE(db::ScalarInt(books, QStringLiteral("select IsRndSafi from ac_t_nn$Config")), 1);
    // WebUser is kept in a different table from T1 and IsRndSafi, so one save writes to both
    // tables.
    QCOMPARE(db::ScalarText(books, QStringLiteral("select WebUser from pb_t_nn$SystemConfig")),
             QStringLiteral("bar"));
    // The catalog's list text is the company number, a dash and the new trimmed name, so saving
    // renames the company in the list.
    QCOMPARE(companies.entries().first().listText(), QStringLiteral("1- بارفروشي برادران"));
}

// Each buttonBox(i), for i from 1 to 16, maps to one character of userAccess1. Checking boxes 1 to
// 8 and clearing 9 to 16 must store "1111111100000000".
void TestShellForms::accessFormSavesRightsOfAnotherUser()
{
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    Users users(temp.books());
    RightsStore rights(temp.books());
    rights.registerMenuItems();
    QVERIFY(users.createFirstUser(QStringLiteral("مدير"), QStringLiteral("1"), QStringLiteral("1")).ok);
    QVERIFY(users.addUser(QStringLiteral("clerk"), QStringLiteral("2"), QStringLiteral("2")).ok);
    session::ProgramState state;
    state.userName = QStringLiteral("مدير");
    state.operatorNo = QStringLiteral("1");
    int applied = 0;
    AccessRightsDialog form(state, users, rights, [&applied] { ++applied; });
    form.resize(980, 680);
    QCOMPARE(form.buttonBox(11)->text(), QStringLiteral("الباقی مانده بارها"));
    QCOMPARE(form.buttonBox(9)->text(), QStringLiteral("لیست صافی"));
    QVERIFY(form.managerBox()->isChecked()); // the first user is system manager

    // Saving one's own rights does nothing.
    form.buttonBox(3)->setChecked(false);
    // Nothing is saved for the logged-on user's own rights: the callback does not run and no
    // message appears.
    form.saveButton()->click();
    QCOMPARE(applied, 0);
    QVERIFY(prompt.messages().isEmpty());

    // Choosing another user in the list reloads the manager box, the access boxes and the grid for
    // that user.
    form.userList()->setCurrentText(QStringLiteral("clerk"));
    QVERIFY(!form.managerBox()->isChecked());
    QCOMPARE(form.grid()->item(0, AccessRightsDialog::Caption)->text(), QStringLiteral("سـرفصـل    "));
    // The Name column is hidden, yet its text is the key under which each row's menu right is
    // saved.
    QVERIFY(form.grid()->isColumnHidden(AccessRightsDialog::Name));
    for (int i = 1; i <= 16; ++i)
        form.buttonBox(i)->setChecked(i <= 8);
    // Row index 2, the grid's third row, is turned off. After saving, that row's Name is looked up
    // in saved.menu.
    form.setMenuStatus(2, false);
    saveShot(form, QStringLiteral("access_level"));
    form.saveButton()->click();
    QCOMPARE(prompt.lastText(), QStringLiteral("اطلاعات با موفقيت ذخيره گرديد"));
    QCOMPARE(applied, 1);
    const UserRights saved = rights.rightsOf(QStringLiteral("2"));
    QCOMPARE(saved.userAccess1, QStringLiteral("1111111100000000"));
    // The manager box stayed unchecked for this user, so UserAccess3 is saved as "0".
    QCOMPARE(saved.userAccess3, QStringLiteral("0"));
    const QString third = form.grid()->item(2, AccessRightsDialog::Name)->text();
    // The default of true makes the check fail if the row's key is missing from the saved map.
    QCOMPARE(saved.menu.value(third, true), false);
    // Every grid row gets one entry in the saved menu map.
    QCOMPARE(saved.menu.size(), form.grid()->rowCount());
}

// The user list opens on its second entry. A wrong old password gives a Warning-kind message.
// Typing a name that is not in the list and pressing Add creates that user, who can then log on
// without a service code.
void TestShellForms::passwordForm()
{
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    Users users(temp.books());
    QVERIFY(users.createFirstUser(QStringLiteral("مدير"), QStringLiteral("1"), QStringLiteral("1")).ok);
    QVERIFY(users.addUser(QStringLiteral("clerk"), QStringLiteral("2"), QStringLiteral("2")).ok);
    PasswordDialog form(users);
    QCOMPARE(form.userList()->currentText(), QStringLiteral("clerk")); // the second entry
    form.oldBox()->setText(QStringLiteral("9"));
    form.changeButton()->click();
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Warning);
    QCOMPARE(prompt.lastText(), QStringLiteral("رمز وارد شده اشتباه مي باشد"));
    // setCurrentText on the editable list types a new name, and addButton registers it with the
    // new and repeat boxes.
    form.userList()->setCurrentText(QStringLiteral("new"));
    form.newBox()->setText(QStringLiteral("5"));
    form.repeatBox()->setText(QStringLiteral("5"));
    form.addButton()->click();
    QCOMPARE(prompt.lastText(), QStringLiteral("کاربر جديد با موفقيت ثبت گرديد"));
    // The list grows from two to three entries, so the form reloads names after adding a user.
    QCOMPARE(form.userList()->count(), 3);
    const ServiceCode code(QDir(temp.dataFolder()).filePath(QStringLiteral("service_code")));
    QVERIFY(users.logOn(QStringLiteral("new"), QStringLiteral("5"), QStringLiteral("1403/01/01"), code).ok);
}

// An empty catalog already lists one company when the dialog is built, and that company is
// selected in the state. The new button creates a second company's database and switches the state
// to it.
void TestShellForms::secondCompanyFromTheChoiceWindow()
{
    testsupport::ScriptedPrompt prompt;
    QTemporaryDir dir;
    db::SqliteEngine engine(dir.path());
    db::Catalog catalog(engine);
    CatalogAdapter companies(catalog);
    session::ProgramState state;
    CompanyChoiceDialog window(state, companies);
    QCOMPARE(window.list()->count(), 1);
    QCOMPARE(state.companyDb, QStringLiteral("Kelvaran1"));
    // The name asker replaces the interactive name question, so clicking New uses this name
    // without any input box.
    window.setNameAsker([] { return QStringLiteral("شعبه دوم"); });
    window.newButton()->click();
    QCOMPARE(window.list()->count(), 2);
    // The list text is the next number, a dash and the given name.
    QCOMPARE(window.list()->currentText(), QStringLiteral("2- شعبه دوم"));
    QVERIFY(engine.companyExists(state.companyDb));
    QVERIFY(state.companyDb != QStringLiteral("Kelvaran1"));
    saveShot(window, QStringLiteral("company_choice"));

    // F8 asks twice; a No keeps the company.
    prompt.answer(ui::Prompt::Answer::Yes);
    prompt.answer(ui::Prompt::Answer::No);
    QTest::keyClick(&window, Qt::Key_F8);
    QCOMPARE(window.list()->count(), 2);
    // Two Yes answers delete the selected new company; the state falls back to the first company
    // and only one entry remains.
    prompt.answer(ui::Prompt::Answer::Yes);
    prompt.answer(ui::Prompt::Answer::Yes);
    QTest::keyClick(&window, Qt::Key_F8);
    QCOMPARE(window.list()->count(), 1);
    QCOMPARE(state.companyDb, QStringLiteral("Kelvaran1"));
    QVERIFY(prompt.texts().contains(QStringLiteral("آیا مایل به حذف این دفتر هستید؟")));
}

// F2 and Esc pressed in a line edit of the active MDI form click that form's save and cancel
// buttons, so the main window must be shown and active first.
void TestShellForms::functionKeysPressTheButtonOfTheActiveForm()
{
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    ConfigurationStore store(temp.books());
    session::ProgramState state;
    MainWindow main(state);
    main.resize(1100, 760);
    main.show();
    // Key routing goes through the active window, so activation is awaited before any key is sent.
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    // The factory runs only when no settings form is open yet; the returned form is placed in the
    // main window's work area.
    auto* form =
        main.ShowOrCreateForm<SettingsDialog>([&] { return new SettingsDialog(state, store, nullptr, {}); });
    QLineEdit* mobile = form->mobileEdit();
    mobile->setText(QStringLiteral("0935"));
    mobile->setFocus();
    // F2 in the mobile box presses save, which refuses the short number with exactly one message.
    QTest::keyClick(mobile, Qt::Key_F2);
    QCOMPARE(prompt.messages().size(), 1);
    QCOMPARE(prompt.lastText(), QStringLiteral("درج شماره موبایل شـما الزامی است "));
    // A disabled button does nothing, yet the key goes no further.
    form->saveButton()->setEnabled(false);
    QTest::keyClick(mobile, Qt::Key_F2);
    QCOMPARE(prompt.messages().size(), 1);
    // The button is enabled again so that the following Esc test starts from a normal form.
    form->saveButton()->setEnabled(true);
    // Esc presses "لغو (Esc)": the form closes.
    QTest::keyClick(mobile, Qt::Key_Escape);
    // Closing the subwindow finishes only after events are processed, so QTRY_COMPARE retries
    // until the work area is empty.
    QTRY_COMPARE(main.workArea()->subWindowList().size(), 0);
}

// The forms need widgets, so a full QApplication is created, unlike the GUI-less main of the
// services test.
QTEST_MAIN(TestShellForms)
#include "tst_shell_forms.moc"

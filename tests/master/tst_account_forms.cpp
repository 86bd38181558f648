/*
 * Drives the account dialog, the account list and the lookup field with real key presses and
 * checks both the widgets and what master::Accounts reads back; each test slot builds its own
 * temporary books. A key press that opens a modal dialog blocks in exec(), so the dialog's answer
 * is queued first through whenModal. ScriptedPrompt records the message boxes and hands out queued
 * answers in place of showing them. One ModalGuard rejects dialogs left open, and cleanup drops
 * waiting whenModal timers, so a failing test can neither hang the run nor answer the next test's
 * dialog.
 */
#include "accounting/journal.h"
#include "db/query_routines.h"
#include "master/accounts.h"
#include "master/forms/account_dialog.h"
#include "master/forms/account_list_dialog.h"
#include "master/forms/account_lookup.h"
#include "support/key_typing.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "test_rows.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/app_look.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace master::forms;
using namespace testsupport;
using testsupport::ScriptedPrompt;
using Answer = ui::Prompt::Answer;
namespace AccountMode = master::AccountMode;

namespace {

// Sends the key to the given widget, such as the grid or the dialog itself, whatever has the
// focus.
void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(w, key, mods);
}

// Sends the key to the widget that has the focus, as the user's key would arrive, so a wrong focus
// makes the press miss its handler.
void pressFocused(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    testsupport::pressInFocus(key, mods);
}

// Fills the account dialog's name and saves with F2.
void saveAccountDialog(QWidget* window, const QString& name)
{
    // whenModal passes the modal as a plain QWidget, hence the cast; the name is typed key by key
    // rather than set, so the edit's own input handling runs before F2 saves.
    auto* onvan = as<AccountDialog>(window)->accountNameEdit();
    onvan->setFocus();
    testsupport::typeText(onvan, name);
    press(onvan, Qt::Key_F2);
}

// An entry screen with an account box, its name box and one more field.
struct EntryScreen {
    QWidget window;
    ui::AEdit* accNo;
    QLineEdit* name;
    ui::AEdit* next;
    AccountLookup* lookup;

    // The name box is read-only and takes no focus, so Tab from the number box lands on next,
    // which the lookup tests check. The lookup gets the number and name boxes before the window is
    // shown, and the number box takes the focus last, so typeIntoFocus types into it.
    explicit EntryScreen(const db::Books& books)
    {
        accNo = new ui::AEdit(ui::AEdit::Style::Numeric, &window);
        name = new QLineEdit(&window);
        name->setReadOnly(true);
        name->setFocusPolicy(Qt::NoFocus);
        next = new ui::AEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(accNo);
        layout->addWidget(name);
        layout->addWidget(next);
        lookup = new AccountLookup(books, accNo, name, &window);
        QVERIFY(testsupport::showActive(window));
        accNo->setFocus();
    }
};

} // namespace

class TestAccountForms : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void dialogAddsInTheCallersGroup();
    void dialogForTheStartOfAGroup();
    void failedSaveKeepsTheDialog();
    void dialogShowsItsChecks();
    void dialogKeepsThePicturePath();
    void newButtonNeedsATwoCharacterPrefix_data();
    void newButtonNeedsATwoCharacterPrefix();
    void listAddsEditsAndChooses();
    void listDeletesOneAccount();
    void listBulkDeleteWithProgress();
    void lookupListsAGroupFromTheKeyboard();
    void lookupCreatesAnUnknownNumber();
    void lookupCancelKeepsTheFocus();
    void lookupQuickCreateWithNumericPadPlus();
};

void TestAccountForms::initTestCase()
{
    ui::applyApplicationLook(*qApp);
    // The guard's 250 ms timer counts ticks while the same modal widget stays up; at twenty, about
    // five seconds, the dialog is rejected and the blocked exec() returns.
    new ModalGuard; // lives as long as the test program
}

void TestAccountForms::cleanup()
{
    // Runs after each test function, a failed one included, so a timer still waiting for a dialog
    // that never came cannot act on the next test's dialog.
    forgetPendingModals();
}

// Group 30 already holds the base account 300001, so the quick add takes 300002; the mobile number
// set straight on its box is stored with it, and no message box comes up.
void TestAccountForms::dialogAddsInTheCallersGroup()
{
    testsupport::TempBooks temp;
    ScriptedPrompt prompt;
    AccountDialog dialog(temp.books());
    dialog.prepareAdd(AccountMode::QuickAdd, u"30"_s);
    QVERIFY(testsupport::showActive(dialog));
    // A group was given: the number box stays hidden and the name has the focus.
    QVERIFY(!dialog.accountNumberEdit()->isVisible());
    QVERIFY(dialog.commissionEdit()->isVisible());
    // Showing and activating the dialog may finish before the focus settles, so QTRY_COMPARE polls
    // until the name box has it.
    QTRY_COMPARE(QApplication::focusWidget(), dialog.accountNameEdit());
    testsupport::typeIntoFocus(u"کريم باقري"_s);
    dialog.mobileEdit()->setText(u"09120000001"_s);
    pressFocused(Qt::Key_F2);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.SelectedAccNo(), u"300002"_s);
    QVERIFY(dialog.AccPreCode().isEmpty());
    QCOMPARE(master::Accounts(temp.books()).name(u"300002"_s), u"کريم باقري"_s);
    QCOMPARE(master::Accounts(temp.books()).find(u"300002"_s)->mobileNo, u"09120000001"_s);
    QVERIFY(prompt.messages().isEmpty());
}

// Another program holds the book: the save is refused, the cause is shown in Persian, the dialog
// stays open with what was typed, and nothing is written.
void TestAccountForms::failedSaveKeepsTheDialog()
{
    testsupport::TempBooks temp;
    // The lock is held before the dialog opens, so the first F2 is refused; it is released before
    // checking that 300002 was not written, and the second F2 then saves the same typed name.
    testsupport::BookLock lock(temp);
    ScriptedPrompt prompt;
    AccountDialog dialog(temp.books());
    dialog.prepareAdd(AccountMode::QuickAdd, u"30"_s);
    QVERIFY(testsupport::showActive(dialog));
    QTRY_COMPARE(QApplication::focusWidget(), dialog.accountNameEdit());
    testsupport::typeIntoFocus(u"کريم باقري"_s);
    pressFocused(Qt::Key_F2);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.accountNameEdit()->text(), u"کريم باقري"_s);
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Error);
    // The error text is checked only by its fixed opening and by a word the cause must contain, so
    // the rest of the wording may change.
    QVERIFY2(prompt.lastText().startsWith(u"ذخیره حساب انجام نشد."_s), qPrintable(prompt.lastText()));
    QVERIFY2(prompt.lastText().contains(u"قفل"_s), qPrintable(prompt.lastText()));
    lock.release();
    QVERIFY(!master::Accounts(temp.books()).find(u"300002"_s));

    // Once the book is free the same typed data saves.
    pressFocused(Qt::Key_F2);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(master::Accounts(temp.books()).name(u"300002"_s), u"کريم باقري"_s);
}

// A one-character prefix is not a group, so the number box is shown with "1" and gets the focus.
// Typing "20005" gives "120005", but the save keeps only group 12 and takes its first free serial:
// the fresh books have no account in 12, so 120001 is chosen, with parent 12.
void TestAccountForms::dialogForTheStartOfAGroup()
{
    testsupport::TempBooks temp;
    ScriptedPrompt prompt;
    AccountDialog dialog(temp.books());
    dialog.prepareAdd(AccountMode::QuickAdd, u"1"_s); // the fare account box: cash or a bank
    QVERIFY(testsupport::showActive(dialog));
    auto* accNo = dialog.accountNumberEdit();
    QVERIFY(accNo->isVisible());
    QCOMPARE(accNo->text(), u"1"_s);
    QTRY_COMPARE(QApplication::focusWidget(), accNo);
    testsupport::typeIntoFocus(u"20005"_s);
    dialog.accountNameEdit()->setText(u"بانک ملت"_s);
    QCOMPARE(accNo->text(), u"120005"_s);
    press(&dialog, Qt::Key_F2);
    QVERIFY2(prompt.messages().isEmpty(), qPrintable(prompt.lastText()));
    QCOMPARE(dialog.SelectedAccNo(), u"120001"_s);
    QCOMPARE(master::Accounts(temp.books()).find(u"120001"_s)->pAccNo, u"12"_s);
}

// Three refused saves, then a cancel. The second F2 repeats the name of 300002, which only shows
// the warning label, so the last prompt is still the empty-name warning. The nine-digit national
// code is refused with a notice that moves the focus to its box and hides the label again.
void TestAccountForms::dialogShowsItsChecks()
{
    testsupport::TempBooks temp;
    testrows::addAccount(temp.books(), u"300002"_s, u"تکراري"_s);
    ScriptedPrompt prompt;
    AccountDialog dialog(temp.books());
    dialog.prepareAdd(AccountMode::AddFromList, u"30"_s);
    QVERIFY(testsupport::showActive(dialog));
    QVERIFY(!dialog.commissionEdit()->isVisible()); // hidden in mode 2
    auto* label = dialog.warningLabel();
    QVERIFY(!label->isVisible());

    press(&dialog, Qt::Key_F2); // empty name
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Warning);
    QCOMPARE(prompt.last().text, u"نام حساب خالي مي باشد"_s);
    QCOMPARE(prompt.last().seconds, 3);
    QVERIFY(dialog.isVisible());

    testsupport::typeText(dialog.accountNameEdit(), u"تکراري"_s);
    press(&dialog, Qt::Key_F2);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), u"نام اين حساب تکراري مي باشد"_s);
    QVERIFY(dialog.isVisible());

    dialog.nationalCodeEdit()->setText(u"123456789"_s);
    // A name no account has, so this save is refused only for the national code.
    dialog.accountNameEdit()->setText(u"تازه"_s);
    press(&dialog, Qt::Key_F2);
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Notice);
    QCOMPARE(prompt.last().text, u"کد ملی وارد شده صحیح نمی باشد"_s);
    QCOMPARE(QApplication::focusWidget(), dialog.nationalCodeEdit());
    QVERIFY(!label->isVisible());

    // Escape rejects the dialog: nothing is handed back, and 300003, the number a save would have
    // taken after 300002, was never made.
    press(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.SelectedAccNo().isEmpty());
    QVERIFY(dialog.AccPreCode().isEmpty());
    QVERIFY(!master::Accounts(temp.books()).exists(u"300003"_s));
}

// choosePicture stands in for the file chooser, so a click on the picture label gets the path of
// the 40 by 50 image at once, without a blocking dialog. The path is kept on the dialog and stored
// with the new account of group 50, 500002, and an edit of that account loads the picture again
// from the stored path.
void TestAccountForms::dialogKeepsThePicturePath()
{
    testsupport::TempBooks temp;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"p.png"_s);
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(path));
    ScriptedPrompt prompt;
    AccountDialog dialog(temp.books());
    dialog.choosePicture = [&](QWidget*) { return path; };
    dialog.prepareAdd(AccountMode::QuickAdd, u"50"_s);
    QVERIFY(testsupport::showActive(dialog));
    auto* pic = dialog.pictureLabel();
    QTest::mouseClick(pic, Qt::LeftButton);
    QCOMPARE(dialog.PicPath(), path);
    QVERIFY(dialog.isVisible());
    QVERIFY(!pic->pixmap().isNull());
    dialog.accountNameEdit()->setText(u"با عکس"_s);
    press(&dialog, Qt::Key_F2);
    QCOMPARE(master::Accounts(temp.books()).find(dialog.SelectedAccNo())->pic, path);

    // Editing loads the stored picture.
    AccountDialog edit(temp.books());
    edit.prepareAccount(AccountMode::Edit, *master::Accounts(temp.books()).find(u"500002"_s));
    QCOMPARE(edit.PicPath(), path);
    QVERIFY(!edit.pictureLabel()->pixmap().isNull());
}

// Only a prefix of exactly two characters enables the new-account button; no prefix, one character
// and four characters leave it disabled, and the caption is checked in each case.
void TestAccountForms::newButtonNeedsATwoCharacterPrefix_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("main menu") << QString() << false;
    QTest::newRow("group") << u"30"_s << true;
    QTest::newRow("one character") << u"3"_s << false;
    QTest::newRow("longer") << u"3000"_s << false;
}

void TestAccountForms::newButtonNeedsATwoCharacterPrefix()
{
    QFETCH(QString, prefix);
    QFETCH(bool, enabled);
    testsupport::TempBooks temp;
    AccountListDialog list(temp.books(), prefix);
    QCOMPARE(list.newButton()->isEnabled(), enabled);
    QCOMPARE(list.newButton()->text(), u"حساب جدید (F6)"_s);
}

// Rows are numbered from 1 in number order: the base 300001 and 300003 give two rows. F6 fills the
// gap, so 300002 becomes the focused row; goToRadif(1) is then the base account, whose F7 is
// refused, and goToRadif(3) is 300003, which keeps its place after the rename. Typing a name on
// the grid searches by name, and Return closes the list as chosen.
void TestAccountForms::listAddsEditsAndChooses()
{
    testsupport::TempBooks temp;
    testrows::addAccount(temp.books(), u"300003"_s, u"ج"_s);
    ScriptedPrompt prompt;
    AccountListDialog list(temp.books(), u"30"_s);
    QVERIFY(testsupport::showActive(list));
    QCOMPARE(list.grid()->model()->rowCount(), 2);

    // F6: the dialog for group 30; the new account (the gap 300002) becomes the current row.
    whenModal([&](QWidget* dialog) { saveAccountDialog(dialog, u"ب"_s); }, &list);
    press(list.grid(), Qt::Key_F6);
    // The list must get the keyboard back after the dialog closed, since the next keys go to its
    // grid.
    QVERIFY(activate(&list));
    QCOMPARE(list.SelectedAccNo(), u"300002"_s);
    QCOMPARE(list.grid()->model()->rowCount(), 3);
    QCOMPARE(list.grid()->model()->GetText(list.grid()->vFocusedRow(), u"AccNo"_s), u"300002"_s);

    // F7 on the base account is refused.
    list.grid()->goToRadif(1);
    press(list.grid(), Qt::Key_F7);
    QCOMPARE(prompt.last().text, u"اين حساب از حسابهاي پايه بوده و شما قادر به ويرايش آن نيستيد."_s);
    QCOMPARE(prompt.last().title, u"اخطار! سيستم کلواران"_s);

    // F7 on 300003: the number box is shown; a new name is stored and the row stays current.
    list.grid()->goToRadif(3);
    whenModal(
        [&](QWidget* window) {
            auto* dialog = as<AccountDialog>(window);
            QVERIFY(dialog->accountNumberEdit()->isVisible());
            QCOMPARE(dialog->accountNumberEdit()->text(), u"300003"_s);
            auto* onvan = dialog->accountNameEdit();
            onvan->setText(u"ج تازه"_s);
            press(onvan, Qt::Key_F2);
        },
        &list);
    press(list.grid(), Qt::Key_F7);
    QVERIFY(activate(&list));
    QCOMPARE(master::Accounts(temp.books()).name(u"300003"_s), u"ج تازه"_s);
    QCOMPARE(list.grid()->model()->Radif(list.grid()->vFocusedRow()), 3);
    QCOMPARE(list.grid()->model()->GetText(list.grid()->vFocusedRow(), u"AccOnvan"_s), u"ج تازه"_s);

    // Incremental search by name, then Enter chooses.
    list.grid()->goToRadif(1);
    testsupport::typeText(list.grid(), u"ب"_s);
    QCOMPARE(list.grid()->model()->GetText(list.grid()->vFocusedRow(), u"AccNo"_s), u"300002"_s);
    press(list.grid(), Qt::Key_Return);
    QVERIFY(!list.isVisible());
    QVERIFY(list.chosen());
    QCOMPARE(list.SelectedAccNo(), u"300002"_s);
}

void TestAccountForms::listDeletesOneAccount()
{
    testsupport::TempBooks temp;
    testrows::addAccount(temp.books(), u"300002"_s, u"با گردش"_s);
    testrows::addAccount(temp.books(), u"300003"_s, u"بي گردش"_s);
    testrows::addLine(temp.books(), u"1403/01/05"_s, u"300002"_s, 5, 0);
    ScriptedPrompt prompt;
    AccountListDialog list(temp.books(), u"30"_s);
    QVERIFY(testsupport::showActive(list));

    press(list.grid(), Qt::Key_F5); // 300001, base
    QCOMPARE(prompt.last().text, u"اين حساب از حسابهاي پايه بوده و شما قادر به حدف آن نيستيد."_s);
    list.grid()->goToRadif(2);
    press(list.grid(), Qt::Key_F5); // has a line
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Warning);
    QCOMPARE(prompt.last().seconds, 2);
    list.grid()->goToRadif(3);
    prompt.answer(Answer::No);
    press(list.grid(), Qt::Key_F5);
    QCOMPARE(prompt.last().text, u"آيا مايل به حذف اين حساب هستيد"_s);
    QCOMPARE(prompt.last().title, u"سيستم کلواران"_s);
    QVERIFY(master::Accounts(temp.books()).exists(u"300003"_s));
    prompt.answer(Answer::Yes);
    press(list.grid(), Qt::Key_F5);
    QVERIFY(!master::Accounts(temp.books()).exists(u"300003"_s));
    QCOMPARE(list.grid()->model()->rowCount(), 2);
    QVERIFY(master::Accounts(temp.books()).exists(u"300002"_s));
    QVERIFY(!prompt.unansweredQuestion());
}

// Without a prefix, F8 first asks for one in a modal. Escape there deletes nothing: group 30 keeps
// three candidates, 300002, 300003 and 300005, since the base 300001 and 300004 with its line must
// stay. Typing 30 with F2 deletes those three, and the bar passes 33, 66 and 100, a third of 100
// each time rounded down, before it is reset to 0.
void TestAccountForms::listBulkDeleteWithProgress()
{
    testsupport::TempBooks temp;
    for (int n = 2; n <= 5; ++n)
        testrows::addAccount(temp.books(), u"30000"_s + QString::number(n), u"مشتري "_s + QString::number(n));
    testrows::addLine(temp.books(), u"1403/01/05"_s, u"300004"_s, 5, 0);
    ScriptedPrompt prompt;
    AccountListDialog list(temp.books());
    QVERIFY(testsupport::showActive(list));
    auto* bar = list.progressBar();
    QList<int> seen;
    connect(bar, &QProgressBar::valueChanged, &list, [&](int v) { seen.append(v); });

    // Cancelled: nothing happens.
    whenModal([](QWidget* dialog) { press(dialog, Qt::Key_Escape); }, &list);
    press(list.grid(), Qt::Key_F8);
    QVERIFY(activate(&list));
    QCOMPARE(master::Accounts(temp.books()).bulkDeleteCandidates(u"30"_s).size(), 3);

    whenModal(
        [](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), u"اعلام پيش کد"_s);
            // The prefix goes to whatever has the focus in the prefix dialog, and F2 to its
            // focused control, as a user's keys would.
            testsupport::typeText(dialog->focusWidget(), u"30"_s);
            pressIn(dialog, Qt::Key_F2);
        },
        &list);
    press(list.grid(), Qt::Key_F8);
    QCOMPARE(prompt.last().text, u"عمليات حذف با موفقيت انجام گرديد"_s);
    QCOMPARE(prompt.last().seconds, 3);
    QCOMPARE(seen, QList<int>({33, 66, 100, 0}));
    const master::Accounts accounts(temp.books());
    QVERIFY(accounts.exists(u"300001"_s));
    QVERIFY(accounts.exists(u"300004"_s));
    QVERIFY(!accounts.exists(u"300002"_s));
    QVERIFY(!accounts.exists(u"300005"_s));
}

// Typing a group and leaving with Tab opens the list for that group with the grid focused; Down
// moves from the base 300001 to 300002 and Return chooses it. A full existing number fills the
// name with no list, and Tab goes on to the next field. A list closed with Escape keeps "50",
// leaves the name empty, still emits accountChosen, and sends the focus back to the number box.
void TestAccountForms::lookupListsAGroupFromTheKeyboard()
{
    testsupport::TempBooks temp;
    testrows::addAccount(temp.books(), u"300002"_s, u"مشتري دوم"_s);
    testrows::addAccount(temp.books(), u"300003"_s, u"مشتري سوم"_s);
    ScriptedPrompt prompt;
    EntryScreen screen(temp.books());
    QSignalSpy chosen(screen.lookup, &AccountLookup::accountChosen);

    QWidget* listSeen = nullptr;
    whenModal(
        [&](QWidget* list) {
            listSeen = list;
            QCOMPARE(list->windowTitle(), u"ليست حسابها"_s);
            QVERIFY(as<AccountListDialog>(list)->newButton()->isEnabled());
            QCOMPARE(list->focusWidget(), as<AccountListDialog>(list)->grid());
            pressIn(list, Qt::Key_Down);
            pressIn(list, Qt::Key_Return);
        },
        &screen.window);
    testsupport::typeIntoFocus(u"30"_s);
    pressFocused(Qt::Key_Tab); // leave the field
    // wait runs the event loop until accountChosen comes or three seconds pass, so the list opened
    // by the Tab and its queued answer can run.
    QVERIFY(chosen.wait(3000));
    QVERIFY(listSeen);
    QCOMPARE(screen.accNo->text(), u"300002"_s);
    QCOMPARE(screen.name->text(), u"مشتري دوم"_s);
    QCOMPARE(screen.lookup->SelectedAccNo(), u"300002"_s);
    QVERIFY(activate(&screen.window));

    // Six characters of an account: its name, no list.
    screen.accNo->setFocus();
    screen.accNo->setText(u"300003"_s);
    pressFocused(Qt::Key_Tab);
    QVERIFY(chosen.wait(3000));
    QCOMPARE(screen.name->text(), u"مشتري سوم"_s);
    QCOMPARE(QApplication::focusWidget(), screen.next);

    // Closing the list without a choice leaves the text; the empty name sends the focus back.
    whenModal([](QWidget* list) { pressIn(list, Qt::Key_Escape); }, &screen.window);
    screen.accNo->setFocus();
    screen.accNo->setText(u"50"_s);
    pressFocused(Qt::Key_Tab);
    QVERIFY(chosen.wait(3000));
    QCOMPARE(screen.accNo->text(), u"50"_s);
    QVERIFY(screen.name->text().isEmpty());
    QTRY_COMPARE(screen.window.focusWidget(), screen.accNo);
    QVERIFY(prompt.messages().isEmpty());
}

// An unknown number raises an Ok/Cancel question; the queued Ok lets the lookup open the account
// dialog, which whenModal fills and saves. Only the group 30 of 307777 counts, so the account is
// 300002 and that number replaces the typed text.
void TestAccountForms::lookupCreatesAnUnknownNumber()
{
    testsupport::TempBooks temp;
    ScriptedPrompt prompt;
    EntryScreen screen(temp.books());
    QSignalSpy chosen(screen.lookup, &AccountLookup::accountChosen);
    QSignalSpy created(screen.lookup, &AccountLookup::accountCreated);
    prompt.answer(Answer::Ok);
    whenModal([](QWidget* dialog) { saveAccountDialog(dialog, u"مشتري تازه"_s); }, &screen.window);
    testsupport::typeIntoFocus(u"307777"_s);
    pressFocused(Qt::Key_Tab);
    QVERIFY(chosen.wait(3000));
    QCOMPARE(prompt.last().text, u"نام حساب با اين کد وجود ندارد  آيا مايل به ايجاد آن هستيد ؟"_s);
    QCOMPARE(prompt.last().buttons, ui::Prompt::Buttons::OkCancel);
    // The first free number of the typed group, not the typed one, written back into the field.
    QCOMPARE(screen.accNo->text(), u"300002"_s);
    QCOMPARE(screen.name->text(), u"مشتري تازه"_s);
    QCOMPARE(created.count(), 1);
    QVERIFY(!master::Accounts(temp.books()).exists(u"307777"_s));
}

// Cancel opens no dialog; once the queued answer is used up the question must have come, and the
// focus returns to the number box with the typed number kept and nothing written.
void TestAccountForms::lookupCancelKeepsTheFocus()
{
    testsupport::TempBooks temp;
    ScriptedPrompt prompt;
    EntryScreen screen(temp.books());
    prompt.answer(Answer::Cancel);
    testsupport::typeIntoFocus(u"307777"_s);
    pressFocused(Qt::Key_Tab);
    QTRY_COMPARE(prompt.pendingAnswers(), 0);
    QTRY_COMPARE(QApplication::focusWidget(), screen.accNo);
    QCOMPARE(screen.accNo->text(), u"307777"_s);
    QVERIFY(screen.name->text().isEmpty());
    QVERIFY(!master::Accounts(temp.books()).exists(u"300002"_s));
}

// The main-keyboard plus only types two zeros, so the field is cleared before the keypad plus.
// That plus, with group 50 set, opens the quick-add dialog with its commission box shown, and the
// new account becomes 500002.
void TestAccountForms::lookupQuickCreateWithNumericPadPlus()
{
    testsupport::TempBooks temp;
    ScriptedPrompt prompt;
    EntryScreen screen(temp.books());
    screen.lookup->setQuickCreateGroup(u"50"_s);
    QSignalSpy created(screen.lookup, &AccountLookup::accountCreated);
    // The plus of the main keyboard types "00" as in every numeric box.
    testsupport::typeIntoFocus(u"5+"_s);
    QCOMPARE(screen.accNo->text(), u"500"_s);
    screen.accNo->clear();
    whenModal(
        [](QWidget* dialog) {
            QVERIFY(as<AccountDialog>(dialog)->commissionEdit()->isVisible());
            saveAccountDialog(dialog, u"صاحب بار تازه"_s);
        },
        &screen.window);
    QTest::keyClick(screen.accNo, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(created.count(), 1);
    QCOMPARE(screen.accNo->text(), u"500002"_s);
    QCOMPARE(screen.name->text(), u"صاحب بار تازه"_s);
}

QTEST_MAIN(TestAccountForms)
#include "tst_account_forms.moc"

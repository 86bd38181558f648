/*
 * Drives the item list, item edit, item cell and packaging-kinds dialogs with simulated keys
 * against temporary books, and checks what each dialog shows, what it writes and which prompts it
 * raises. Each test sets up a TempBooks with rows inserted by raw SQL and a ScriptedPrompt that
 * records messages and hands out queued answers, then builds the dialog under test. A nested modal
 * dialog is driven by a whenModal callback, which is registered before the key that opens it. One
 * ModalGuard serves the whole run, and cleanup forgets pending modal handlers after every test.
 */
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "master/forms/item_cell.h"
#include "master/forms/item_dialog.h"
#include "master/forms/item_list_dialog.h"
#include "master/forms/packaging_kinds_dialog.h"
#include "master/items.h"
#include "support/key_typing.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/app_look.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace master::forms;
using namespace testsupport;
using testsupport::ScriptedPrompt;
using Answer = ui::Prompt::Answer;

namespace {

// Inserts one item per given number, named with a fixed prefix plus the number, so item 2 is named
// "کالا 2"; later checks compare against that name. Passing explicit numbers lets a test build
// gaps such as {1, 2, 4}.
void addItems(const db::Books& books, const QList<int>& numbers)
{
    for (int n : numbers)
        db::ExecSQL(books, u"insert into ac_t_nn$Items (ItemNo, ItemName) values (?, ?)"_s,
                    {n, QString(u"کالا "_s + QString::number(n))});
}

// Adds a BarNameh header and one Kherid line for the item, both under ladingNo. That Kherid line
// is what gives the item a receipt line in the delete and filter tests.
void addReceipt(const db::Books& books, int ladingNo, int itemNo)
{
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::BarNameh) +
                    u" (LadingNo, SahebNo, Tarikh, Kind, Status) values (?, '500001', '1403/01/05', 0, 0)"_s,
                {ladingNo});
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::Kherid) +
                    u" (LadingNo, ItemNo) values (?, ?)"_s,
                {ladingNo, itemNo});
}

QString focusedText(ui::AGrid* grid, const QString& col)
{
    // The grid's focused row is mapped through vFocusedRow before the model is read, so the text
    // comes from the row the user sees as current.
    return grid->model()->GetText(grid->vFocusedRow(), col);
}

// Types a name into the item dialog and saves it with F2.
void saveItemDialog(QWidget* dialog, const QString& name)
{
    // selectAll comes first so the typed name replaces the box's text instead of being appended to
    // it; the F7 rename case relies on this because the box opens holding the old name.
    auto* edit = as<ItemDialog>(dialog)->nameEdit();
    edit->selectAll();
    testsupport::typeText(edit, name);
    pressIn(dialog, Qt::Key_F2);
}

} // namespace

// QtTest runs each private slot as a test case and calls cleanup after each one.
class TestItemForms : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void enterChooses();
    void closingWithoutAChoice_data();
    void closingWithoutAChoice();
    void addRenameAndDeleteFromTheList();
    void failedSaveKeepsTheDialog();
    void filterRestrictsTheList();
    void itemCellPicksAndResolves();
    void recurringDescriptions();
};

void TestItemForms::initTestCase()
{
    // The application look is applied once, before any dialog is created.
    ui::applyApplicationLook(*qApp);
    // Allocated with new and never deleted, so the guard lasts for the whole run.
    new ModalGuard;
}

void TestItemForms::cleanup()
{
    forgetPendingModals();
}

void TestItemForms::enterChooses()
{
    testsupport::TempBooks temp;
    addItems(temp.books(), {1, 2, 3});
    ScriptedPrompt prompt;
    ItemListDialog list(temp.books());
    QVERIFY(testsupport::showActive(list));
    QCOMPARE(list.windowTitle(), u"ليست کالاها"_s);
    QCOMPARE(list.grid()->model()->rowCount(), 3);
    pressIn(&list, Qt::Key_Down);
    // Every name is the prefix plus the item's number, so the typed "3" matches only item 3, and
    // the focused row moves there.
    testsupport::typeText(list.focusWidget(), u"3"_s); // search by name
    QCOMPARE(focusedText(list.grid(), u"ItemNo"_s), u"3"_s);
    // Return closes the list with a choice: the selected number is set, ItemListAnswer is 0 and no
    // prompt is raised.
    pressIn(&list, Qt::Key_Return);
    QVERIFY(!list.isVisible());
    QCOMPARE(list.SelectedItemNo(), u"3"_s);
    QCOMPARE(list.ItemListAnswer(), 0);
    QVERIFY(prompt.messages().isEmpty());
}

void TestItemForms::closingWithoutAChoice_data()
{
    QTest::addColumn<QString>("before");
    // A row with answer -1 queues no answer and expects the dialog to ask nothing; Yes leads to
    // ItemListAnswer 1 and No leads to 0.
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<int>("itemListAnswer");
    QTest::newRow("yes, no item") << QString() << int(Answer::Yes) << 1;
    QTest::newRow("no") << QString() << int(Answer::No) << 0;
    QTest::newRow("a number left from before is cleared") << u"2"_s << -1 << 0;
}

void TestItemForms::closingWithoutAChoice()
{
    QFETCH(QString, before);
    QFETCH(int, answer);
    QFETCH(int, itemListAnswer);
    testsupport::TempBooks temp;
    addItems(temp.books(), {1, 2});
    ScriptedPrompt prompt;
    // The row stores the answer as an int, so it is cast back to the enum. An answer is queued
    // only when a question is expected, so an unexpected question is left unanswered and the final
    // check fails.
    if (answer >= 0)
        prompt.answer(Answer(answer));
    ItemListDialog list(temp.books());
    // A number set before showing lets the third row check that Escape clears a leftover choice
    // without asking anything.
    list.setSelectedItemNo(before);
    QVERIFY(testsupport::showActive(list));
    pressIn(&list, Qt::Key_Escape);
    QVERIFY(!list.isVisible());
    QVERIFY(list.SelectedItemNo().isEmpty());
    QCOMPARE(list.ItemListAnswer(), itemListAnswer);
    if (answer >= 0) {
        QCOMPARE(prompt.last().text, u" آیا شما هيچ کالايي را انتخاب نمي کنيد؟"_s);
        QCOMPARE(prompt.last().buttons, ui::Prompt::Buttons::YesNo);
        QCOMPARE(prompt.last().title, u"سيستم کلواران"_s);
    } else {
        QVERIFY(prompt.messages().isEmpty());
    }
    QVERIFY(!prompt.unansweredQuestion());
}

// A refused store (here a book another program holds) leaves the dialog open with the typed
// name and writes nothing.
void TestItemForms::failedSaveKeepsTheDialog()
{
    // A failed store is provoked by holding a BookLock on the books while F2 is pressed.
    testsupport::TempBooks temp;
    testsupport::BookLock lock(temp);
    ScriptedPrompt prompt;
    // Opens the dialog in Add mode with number 0 and an empty name, so the only text it has is
    // what the test types.
    ItemDialog dialog(temp.books(), ItemDialog::Add, 0, QString());
    QVERIFY(testsupport::showActive(dialog));
    saveItemDialog(&dialog, u"انار"_s);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.nameEdit()->text(), u"انار"_s);
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Error);
    QVERIFY2(prompt.lastText().startsWith(u"ذخیره کالا انجام نشد."_s), qPrintable(prompt.lastText()));
    // The lock is released before counting, so the count query runs without the lock held; a count
    // of 0 shows that the refused save wrote no row.
    lock.release();
    QCOMPARE(db::ScalarInt(temp.books(), u"select count(*) from ac_t_nn$Items"_s), 0);
}

void TestItemForms::addRenameAndDeleteFromTheList()
{
    testsupport::TempBooks temp;
    // Items 1, 2 and 4 leave 3 as the gap, and the receipt on item 1 makes it the undeletable one.
    addItems(temp.books(), {1, 2, 4});
    addReceipt(temp.books(), 1, 1);
    ScriptedPrompt prompt;
    ItemListDialog list(temp.books());
    QVERIFY(testsupport::showActive(list));

    // F6: a new item takes the gap 3 and becomes the current row.
    whenModal(
        [](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), u"کالاي جديد"_s);
            saveItemDialog(dialog, u"انار"_s);
        },
        &list);
    pressIn(&list, Qt::Key_F6);
    // activate makes the list the active window again so the following keys reach it.
    QVERIFY(activate(&list));
    QCOMPARE(list.LastItemNo(), 3);
    QCOMPARE(focusedText(list.grid(), u"ItemNo"_s), u"3"_s);
    QCOMPARE(focusedText(list.grid(), u"ItemName"_s), u"انار"_s);

    // F7: the box holds the row's name; the new name is stored under the same number.
    list.grid()->goToRadif(2);
    // Inside the handler the name box must already hold the focused row's name, which confirms the
    // dialog opened on item 2.
    whenModal(
        [](QWidget* dialog) {
            QCOMPARE(as<ItemDialog>(dialog)->nameEdit()->text(), u"کالا 2"_s);
            saveItemDialog(dialog, u"به"_s);
        },
        &list);
    pressIn(&list, Qt::Key_F7);
    QVERIFY(activate(&list));
    // The new name is stored under number 2, and the focus stays on that item after the list
    // reloads.
    QCOMPARE(master::Items(temp.books()).name(2), u"به"_s);
    QCOMPARE(focusedText(list.grid(), u"ItemNo"_s), u"2"_s);

    // F5: item 1 has a receipt line.
    list.grid()->goToRadif(1);
    // No answer is queued: for an item with a receipt line the expected result is a warning and
    // not a question, and the item stays.
    pressIn(&list, Qt::Key_F5);
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Warning);
    QCOMPARE(prompt.last().text, u"اين کالا داراي گردش مي باشد\nو شما قادر به حذف آن نيستيد"_s);
    QVERIFY(master::Items(temp.books()).exists(1));
    list.grid()->goToRadif(4);
    // Yes is queued before F5 because deleting item 4, which has no lines, first asks the delete
    // question.
    prompt.answer(Answer::Yes);
    pressIn(&list, Qt::Key_F5);
    QCOMPARE(prompt.last().text, u"آيا مايل به حذف اين کالا هستيد"_s);
    QVERIFY(!master::Items(temp.books()).exists(4));
    // Three rows remain (1, 2, 3) after the new item 3 was added and item 4 was removed.
    QCOMPARE(list.grid()->model()->rowCount(), 3);
}

void TestItemForms::filterRestrictsTheList()
{
    testsupport::TempBooks temp;
    addItems(temp.books(), {1, 2, 3});
    // Only item 2 has a line under lading 5, so the filter for waybill 5 should list only that
    // item.
    addReceipt(temp.books(), 5, 2);
    // The grid is filled at construction; the dialog is never shown here.
    ItemListDialog list(temp.books(), master::ItemListFilter::ofWaybill(temp.books(), 5));
    QCOMPARE(list.grid()->model()->rowCount(), 1);
    QCOMPARE(list.grid()->model()->GetText(list.grid()->model()->vRow(1), u"ItemNo"_s), u"2"_s);
}

void TestItemForms::itemCellPicksAndResolves()
{
    testsupport::TempBooks temp;
    addItems(temp.books(), {1, 2, 4});
    ScriptedPrompt prompt;
    QWidget screen;
    QVERIFY(testsupport::showActive(screen));
    ItemCell cell(temp.books(), &screen);

    // First showing closed without a choice, "yes": the list comes again; then row 2 is chosen.
    prompt.answer(Answer::Yes);
    // The second handler is registered from inside the first, so it is pending exactly when the
    // list appears the second time, after the Yes answer.
    whenModal(
        [&](QWidget* first) {
            pressIn(first, Qt::Key_Escape);
            whenModal(
                [](QWidget* second) {
                    // Down followed by Return chooses item 2, as the checks on v expect.
                    pressIn(second, Qt::Key_Down);
                    pressIn(second, Qt::Key_Return);
                },
                &screen);
        },
        &screen);
    ItemCellValue v = cell.pick();
    QCOMPARE(v.itemNo, u"2"_s);
    QCOMPARE(v.itemName, u"کالا 2"_s);
    // An actual choice leaves ItemListAnswer at 0, even though the first showing was closed with
    // Yes.
    QCOMPARE(cell.ItemListAnswer(), 0);

    // Closed with "no": nothing, and the list does not come again.
    prompt.answer(Answer::No);
    // Only one handler is registered: after No the list must not come again, and the result has no
    // item number.
    whenModal([](QWidget* list) { pressIn(list, Qt::Key_Escape); }, &screen);
    QVERIFY(cell.pick().itemNo.isEmpty());

    // An existing number resolves straight to its stored name, with no dialog registered or shown.
    QCOMPARE(cell.resolve(u"4"_s).itemName, u"کالا 4"_s);
    // A number of no item: the dialog adds one, and the cell gets that item (the gap 3, not
    // the largest number).
    whenModal([](QWidget* dialog) { saveItemDialog(dialog, u"موز"_s); }, &screen);
    // Number 9 names no item, so resolve opens the item dialog. The saved item takes the smallest
    // free number, 3 (items 1, 2 and 4 exist), and not 9.
    v = cell.resolve(u"9"_s);
    QCOMPARE(v.itemNo, u"3"_s);
    QCOMPARE(v.itemName, u"موز"_s);
    QVERIFY(!prompt.unansweredQuestion());
}

void TestItemForms::recurringDescriptions()
{
    testsupport::TempBooks temp;
    ScriptedPrompt prompt;
    // One text already stored means the row added through the dialog becomes the second row, with
    // bid 2 as checked below.
    master::Bonehs(temp.books()).add(u"جعبه"_s);
    PackagingKindsDialog list(temp.books());
    QStringList typed = {u"کارتن"_s, u"جعبه"_s, u"کارتن بزرگ"_s};
    // The dialog's text request is replaced by the queued texts in order: Insert gets the first,
    // the first F7 gets the duplicate, and the second F7 gets the final text.
    list.askText = [&](QWidget*, const QString&) { return typed.takeFirst(); };
    QVERIFY(testsupport::showActive(list));
    QCOMPARE(list.windowTitle(), u"بنه ها"_s);

    pressIn(&list, Qt::Key_Insert);
    QCOMPARE(list.grid()->model()->rowCount(), 2);
    QCOMPARE(focusedText(list.grid(), u"Boneh"_s), u"کارتن"_s);
    pressIn(&list, Qt::Key_F7); // to a text another row has
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Warning);
    // After the refused rename the inserted text still has bid 2, which shows the rejected edit
    // wrote nothing.
    QCOMPARE(master::Bonehs(temp.books()).bidOf(u"کارتن"_s), 2);
    pressIn(&list, Qt::Key_F7);
    QCOMPARE(focusedText(list.grid(), u"Boneh"_s), u"کارتن بزرگ"_s);
    pressIn(&list, Qt::Key_Return);
    QVERIFY(!list.isVisible());
    QCOMPARE(list.chosenText(), u"کارتن بزرگ"_s);
    // The row chosen with Return is the one renamed by F7, and its bid stayed 2 through the
    // rename.
    QCOMPARE(list.chosenBid(), 2);
}

// QTEST_MAIN provides a full application object, which the dialogs in these tests need.
QTEST_MAIN(TestItemForms)
#include "tst_item_forms.moc"

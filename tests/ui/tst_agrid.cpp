// The grid as the user meets it: editors, Enter/Home/arrow/page keys, read-only grids, sorting by
// header clicks, the footer, and loading from a query with its totals.
#include "support/grid_columns.h"
#include "support/key_typing.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"

#include "db/query_routines.h"
#include "foundation/date_text.h"
#include "foundation/rows_complete.h"
#include "ui/acombobox.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/agrid_footer.h"
#include "ui/app_look.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace ui;
using namespace Qt::Literals::StringLiterals;

namespace {

// Wraps the shared column helper so each test can name a column in one call. Without extra
// arguments the column is a plain, editable edit box.
AGridColumn col(const QString& name, BoxStyleType style = EditNormal, bool editable = true)
{
    return testsupport::gridColumn(name, style, editable);
}

// Sends the key to whichever widget has the focus. When the grid has an editor open on the focused
// cell, that editor receives the key, as it would from a user.
void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    testsupport::pressInFocus(Qt::Key(key), mods);
}

// Types into the focused widget. The tests rely on the focused cell having an editor open, so the
// text lands in that cell.
void type(const QString& text)
{
    testsupport::typeIntoFocus(text);
}

// A window with an edit before the grid and one after it.
struct Screen {
    // The child widgets below are parented to this window, which deletes them with itself. The raw
    // pointers stay valid for as long as the Screen exists.
    QWidget window;
    AEdit* before;
    AGrid* grid;
    AEdit* after;

    // The edits are created before and after the grid, so the default focus chain runs Before,
    // grid, After. The Home test and the leave-the-grid date test depend on that order.
    Screen()
    {
        window.setObjectName(u"FTest"_s);
        auto* layout = new QVBoxLayout(&window);
        before = new AEdit(&window);
        before->setObjectName(u"Before"_s);
        grid = new AGrid(&window);
        after = new AEdit(&window);
        after->setObjectName(u"After"_s);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        window.resize(700, 400);
    }
    // Fails if the window never becomes active. The focus check also accepts a child of the grid,
    // because the focused cell's editor may hold the focus instead of the grid itself.
    bool show()
    {
        if (!testsupport::showActive(window))
            return false;
        grid->setFocus();
        return grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget());
    }
    // Gives "column@row", for example "B@1" for column B on the first data row. Data rows count
    // from 1 because row 0 is the header.
    QString cellAt() const { return grid->focusedColumnName() + u'@' + QString::number(grid->vFocusedRow()); }
};

} // namespace

// Each slot builds its own Screen, so no focus, rows or totals carry over from one test to the
// next.
class TestAGrid : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void enterWalksEditableCellsAndRows();
    void homeWalksBackAndLeavesTheGrid();
    void fastEntryInAnAmountCellCountsInTheFooter();
    void badDateKeepsTheFocus();
    void badNumberKeepsTheFocus();
    void refusedMoveKeepsTheFocus();
    void ctrlKeysAndArrows();
    void codeWritingTheEditedCellSelectsTheNewText();
    void comboCellOpensItsListOnDown();
    void dateWrittenInFullWhenLeavingTheGrid();
    void goToRowsAndCompleteness();
    void readOnlyGridKeys();
    void headerClicksSortBothWaysButNotANoSort();
    void footerLinesAndLabels();
    void loadsFromAQueryWithTotals();
};

// Runs once before any test, so every grid is built with the application's own look.
void TestAGrid::initTestCase()
{
    applyApplicationLook(*qApp);
}

// Enter visits only editable, visible columns, A then B then C, and after C it moves to A on the
// next row. Five presses from A@2 go B@2, C@2, A@3, B@3, C@3.
void TestAGrid::enterWalksEditableCellsAndRows()
{
    Screen s;
    AGridColumn hidden = col(u"Hidden"_s);
    hidden.Hidden = true;
    s.grid->setColumns({col(u"A"_s), col(u"Fixed"_s, EditNormal, false), col(u"B"_s, EditCommaNumeric),
                        hidden, col(u"C"_s)});
    s.grid->setRows(4); // three data rows below the header row
    QVERIFY(s.show());
    // For each signal the third argument is the name of the column Enter was pressed in. The
    // read-only test reads the row from the second argument.
    QSignalSpy enters(s.grid, &AGrid::OnAEnter);
    QCOMPARE(s.cellAt(), u"A@1"_s);
    press(Qt::Key_Return);
    QCOMPARE(s.cellAt(), u"B@1"_s); // the read-only column is passed over
    press(Qt::Key_Return);
    QCOMPARE(s.cellAt(), u"C@1"_s); // so is the hidden one
    press(Qt::Key_Return);
    QCOMPARE(s.cellAt(), u"A@2"_s);
    // One signal per press: the three presses so far gave three signals.
    QCOMPARE(enters.count(), 3);
    QCOMPARE(enters.at(0).at(2).toString(), u"A"_s);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(s.cellAt(), u"C@3"_s);
    press(Qt::Key_Return); // the last row: the focus stays
    QCOMPARE(s.cellAt(), u"C@3"_s);
    // After the refused move the editor stays open on the last cell rather than closing.
    QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget())); // an editor is open there
}

void TestAGrid::homeWalksBackAndLeavesTheGrid()
{
    Screen s;
    s.grid->setColumns({col(u"A"_s), col(u"B"_s)});
    s.grid->setRows(3);
    QVERIFY(s.show());
    // goToCell returns true once it has moved the focus to row 2, column A.
    QVERIFY(s.grid->goToCell(2, u"A"_s));
    press(Qt::Key_Home);
    QCOMPARE(s.cellAt(), u"B@1"_s); // the last editable cell of the row above
    press(Qt::Key_Home);
    QCOMPARE(s.cellAt(), u"A@1"_s);
    press(Qt::Key_Home); // from the first cell: out to the control before the grid
    QCOMPARE(QApplication::focusWidget(), s.before);
}

// By the checks below, a trailing minus turns 12 into 12,000 and a trailing plus turns 5 into 500.
// The value reaches the model, the editor and the footer before Enter is pressed.
void TestAGrid::fastEntryInAnAmountCellCountsInTheFooter()
{
    Screen s;
    AGridColumn amount = col(u"SumFi"_s, EditCommaNumeric);
    // hasJam puts this column's total in the footer. totals(1) reads it by column position, and
    // SumFi is column 1.
    amount.hasJam = true;
    s.grid->setColumns({col(u"Sharh"_s), amount});
    s.grid->setRows(5);
    QVERIFY(s.show());
    QStringList changes;
    // Records each OnEditChange as row:column:text, so the assertions can see the formatted text
    // the signal carried.
    connect(s.grid, &AGrid::OnEditChange, this, [&](AGrid*, int row, const QString& c, const QString& text) {
        changes << QStringLiteral("%1:%2:%3").arg(row).arg(c, text);
    });
    type(u"نان"_s);
    press(Qt::Key_Return);
    type(u"12-"_s);
    // The model is read straight after typing, with no Enter, so the value is stored while the
    // user is still editing.
    QCOMPARE(s.grid->model()->GetReal(1, u"SumFi"_s), 12000.0);
    QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), u"12,000"_s);
    QCOMPARE(changes.last(), u"1:SumFi:12,000"_s);
    press(Qt::Key_Return);
    type(u"نان"_s);
    press(Qt::Key_Return);
    type(u"5+"_s);
    QCOMPARE(s.grid->model()->GetReal(2, u"SumFi"_s), 500.0);
    // The two amounts added: 12,000 + 500 = 12,500.
    QCOMPARE(s.grid->model()->totals(1).visible, 12500.0);
    // Row 2 is the last row that holds data.
    QCOMPARE(s.grid->model()->LastAffectedRow(), 2);
    AGridFooter* footer = s.grid->footer();
    // The number in brackets is the count of rows in the visible total, here two.
    QCOMPARE(footer->label(AGridFooter::VisibleRows), u"جمع (2):"_s);
    QCOMPARE(footer->amountText(AGridFooter::VisibleRows, 1), u"12,500"_s);
    QVERIFY(footer->isVisible());
}

void TestAGrid::badDateKeepsTheFocus()
{
    // prompt.last() below reads the most recent message the grid raised. The prompt is created
    // before the Screen.
    testsupport::ScriptedPrompt prompt;
    Screen s;
    s.grid->setColumns({col(u"Tarikh"_s, EditDate), col(u"Sharh"_s)});
    s.grid->setRows(3);
    QVERIFY(s.show());
    type(u"1403/7/31"_s); // Mehr has 30 days
    press(Qt::Key_Return);
    // The invalid date keeps the focus on its own cell instead of moving to Sharh.
    QCOMPARE(s.cellAt(), u"Tarikh@1"_s);
    QCOMPARE(prompt.last().text, u"تاريخ بايد بصورت 1401/5/3 يا 1401/05/03 وارد شود."_s);
    QCOMPARE(prompt.last().title, u"اشكال در فيلد تاريخ"_s);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // Selecting everything makes the next typing replace the bad text instead of adding to it.
    editor->selectAll();
    type(u"1403/7/3"_s);
    press(Qt::Key_Return);
    QCOMPARE(s.cellAt(), u"Sharh@1"_s);
    // The accepted date is stored with its month and day padded to two digits: 1403/7/3 becomes
    // 1403/07/03.
    QCOMPARE(s.grid->model()->GetText(1, u"Tarikh"_s), u"1403/07/03"_s);
}

void TestAGrid::badNumberKeepsTheFocus()
{
    testsupport::ScriptedPrompt prompt;
    Screen s;
    s.grid->setColumns({col(u"SumFi"_s, EditCommaNumeric), col(u"Sharh"_s)});
    s.grid->setRows(3);
    QVERIFY(s.show());
    // A string with more than one decimal point is refused.
    type(u"1.2.3"_s); // was read as 1
    press(Qt::Key_Return);
    QCOMPARE(s.cellAt(), u"SumFi@1"_s);
    QCOMPARE(prompt.last().text, u"اطلاعات فيلد بايد عددي باشد."_s);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    type(u"99999999999999999999"_s); // was wrapped round to 7,766,279,631,452,241,919
    press(Qt::Key_Return);
    QCOMPARE(s.cellAt(), u"SumFi@1"_s);
    // Twenty nines are over the limit named in the message, so the focus stays in the cell again.
    QCOMPARE(prompt.last().text, u"عدد وارد شده از حد مجاز (999,999,999,999) بزرگتر است."_s);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    type(u"1500"_s);
    press(Qt::Key_Return);
    QCOMPARE(s.cellAt(), u"Sharh@1"_s);
    // Only the third entry reaches the model.
    QCOMPARE(s.grid->model()->GetReal(1, u"SumFi"_s), 1500.0);
}

void TestAGrid::refusedMoveKeepsTheFocus()
{
    Screen s;
    s.grid->setColumns({col(u"A"_s), col(u"B"_s)});
    s.grid->setRows(3);
    bool allow = false;
    QStringList asked;
    // The callback gets the row, the column and the text of the cell being left. Setting ok to
    // false cancels the move.
    s.grid->OnBeforeChangePosition = [&](int row, const QString& c, const QString& text, int, bool& ok) {
        asked << QStringLiteral("%1:%2:%3").arg(row).arg(c, text);
        ok = allow;
    };
    QVERIFY(s.show());
    type(u"x"_s);
    // Enter is refused here while allow is false.
    press(Qt::Key_Return);
    QCOMPARE(s.cellAt(), u"A@1"_s);
    QCOMPARE(asked, QStringList{u"1:A:x"_s}); // the typed text is already in the cell
    QCOMPARE(s.grid->model()->GetText(1, u"A"_s), u"x"_s);
    allow = true;
    // The spy is created only after allow is set, so it counts just the move that succeeds.
    QSignalSpy after(s.grid, &AGrid::OnAfterChangePosition);
    press(Qt::Key_Down);
    QCOMPARE(s.cellAt(), u"A@2"_s);
    // One accepted move gives one OnAfterChangePosition.
    QCOMPARE(after.count(), 1);
}

void TestAGrid::ctrlKeysAndArrows()
{
    Screen s;
    s.grid->setColumns({col(u"A"_s), col(u"N"_s, EditCommaNumeric)});
    // This gives 39 data rows, of which only rows 1 to 5 get values, 1,000 to 5,000.
    s.grid->setRows(40);
    for (int r = 1; r <= 5; ++r)
        s.grid->model()->SetReal(r, u"N"_s, r * 1000);
    QVERIFY(s.show());
    QVERIFY(s.grid->goToCell(1, u"N"_s));
    // Ctrl+PageDown stops at row 5, the last row with data, not at row 39.
    press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(s.cellAt(), u"N@5"_s); // the last row that holds data
    press(Qt::Key_Down);
    QCOMPARE(s.cellAt(), u"N@6"_s);
    // Row 5's 5,000 is copied into row 6, in the model and in the open editor.
    press(Qt::Key_Insert, Qt::ControlModifier); // copies the cell above
    QCOMPARE(s.grid->model()->GetReal(6, u"N"_s), 5000.0);
    QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), u"5,000"_s);
    press(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(s.cellAt(), u"N@1"_s);
    press(Qt::Key_Up); // nothing above row 1
    QCOMPARE(s.cellAt(), u"N@1"_s);
    // The assertion only needs the move to go past row 2, because how far a page reaches depends
    // on the viewport height.
    press(Qt::Key_PageDown);
    QVERIFY(s.grid->vFocusedRow() > 2);
}

void TestAGrid::codeWritingTheEditedCellSelectsTheNewText()
{
    Screen s;
    s.grid->setColumns({col(u"Sharh"_s), col(u"Other"_s)});
    s.grid->setRows(3);
    QVERIFY(s.show());
    type(u"abc"_s);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // A model write to a cell other than the one being edited leaves the editor's text and cursor
    // alone.
    s.grid->model()->SetText(1, u"Other"_s, u"elsewhere"_s);
    QCOMPARE(editor->text(), u"abc"_s); // another cell: the typing goes on undisturbed
    QVERIFY(!editor->hasSelectedText());
    // A model write to the edited cell replaces the editor's text and selects all of it, so
    // further typing overwrites it.
    s.grid->model()->SetText(1, u"Sharh"_s, u"from code"_s);
    QCOMPARE(editor->text(), u"from code"_s);
    QCOMPARE(editor->selectedText(), u"from code"_s);
}

void TestAGrid::comboCellOpensItsListOnDown()
{
    Screen s;
    AGridColumn item = col(u"ItemNO"_s, ComboDropDownList);
    // The first item is a blank entry.
    item.Items = {QString(), u"سيب"_s, u"پرتقال"_s}; // as a list read from a table
    s.grid->setColumns({item, col(u"Sharh"_s)});
    s.grid->setRows(4);
    QVERIFY(s.show());
    // At start the first cell's editor is a combo box, and it holds the focus.
    auto* combo = qobject_cast<AComboBox*>(QApplication::focusWidget());
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3); // one blank item, not two
    press(Qt::Key_Down);
    QCOMPARE(s.cellAt(), u"ItemNO@1"_s); // Down opened the list instead of moving
    // QTRY_VERIFY keeps polling, so the check still passes if the popup becomes visible only after
    // the press is handled.
    QTRY_VERIFY(combo->view()->isVisible());
    // Closing the popup first means the choice below is made through the combo itself, and that
    // choice must still reach the model.
    combo->hidePopup();
    combo->setCurrentIndex(2);
    // Index 2 is the third item, which is written to the model as its text.
    QCOMPARE(s.grid->model()->GetText(1, u"ItemNO"_s), u"پرتقال"_s);
}

void TestAGrid::dateWrittenInFullWhenLeavingTheGrid()
{
    Screen s;
    s.grid->setColumns({col(u"Tarikh"_s, EditDate)});
    s.grid->setRows(3);
    QVERIFY(s.show());
    type(u"1403/7/3"_s);
    // Here the focus leaves without Enter, yet the date is still padded and stored when the grid
    // loses the focus.
    s.after->setFocus();
    QCOMPARE(s.grid->model()->GetText(1, u"Tarikh"_s), u"1403/07/03"_s);
}

void TestAGrid::goToRowsAndCompleteness()
{
    Screen s;
    AGridColumn weight = col(u"Weight"_s, EditNumeric);
    // Necessary makes a row complete only when Weight has a nonzero value.
    weight.Necessary = true;
    s.grid->setColumns({col(u"ItemNO"_s), weight});
    s.grid->setRows(8);
    AGridModel* m = s.grid->model();
    m->SetText(1, u"ItemNO"_s, u"5"_s);
    m->SetReal(1, u"Weight"_s, 10);
    m->SetText(2, u"ItemNO"_s, u"6"_s); // no weight yet
    m->SetText(3, u"ItemNO"_s, u"7"_s);
    m->SetReal(3, u"Weight"_s, 0); // a zero weight is no weight
    QVERIFY(s.show());
    QVERIFY(m->isComplete(1));
    QVERIFY(!m->isComplete(2));
    QVERIFY(!m->isComplete(3));
    // Only row 1 has both an item and a nonzero weight.
    QCOMPARE(m->vCompletedCount(), 1);
    // With three rows checked, rows 2 and 3 fail on Weight. Checking only the first row passes.
    QVERIFY(!foundation::RowsComplete(*m, u"Weight"_s, 3));
    QVERIFY(foundation::RowsComplete(*m, u"Weight"_s, 1));
    QCOMPARE(m->LastAffectedRow(), 1); // RowsComplete sets it to the count it checked
    // gotoVal moves the focus to the row whose ItemNO matches and returns true. It returns false
    // when no row matches, as with "99" below.
    QVERIFY(s.grid->gotoVal(u"ItemNO"_s, u"7"_s));
    QCOMPARE(s.grid->vFocusedRow(), 3);
    // goToRadif moves the focus to the given row number.
    QVERIFY(s.grid->goToRadif(2));
    QCOMPARE(s.grid->vFocusedRow(), 2);
    QVERIFY(!s.grid->gotoVal(u"ItemNO"_s, u"99"_s));
}

void TestAGrid::readOnlyGridKeys()
{
    Screen s;
    AGridColumn name = col(u"Name"_s, EditNormal, false);
    AGridColumn amount = col(u"Amount"_s, EditCommaNumeric, false);
    // hasSelectedJam adds a total over the checked rows, read below through totals(1).selected.
    amount.hasSelectedJam = amount.hasJam = true;
    s.grid->setColumns({name, amount});
    // A check column and Space-as-check are turned on here. With every column read-only,
    // isReadOnly() is true.
    s.grid->setHasChecked(true);
    s.grid->SpaceAsCheck = true;
    // look() is held in a local copy, so the new search field takes effect only through setLook.
    AGridLook look = s.grid->model()->look();
    look.SearchField = u"Name"_s;
    s.grid->model()->setLook(look);
    const QStringList names{u"علي"_s, u"رضا"_s, u"كريم"_s, u"مهدي"_s};
    // One header row plus the four names. The amounts are 100, 200, 300 and 400.
    s.grid->setRows(int(names.size()) + 1);
    for (int r = 1; r <= names.size(); ++r) {
        s.grid->model()->SetText(r, u"Name"_s, names.at(r - 1));
        s.grid->model()->SetReal(r, u"Amount"_s, r * 100);
    }
    s.grid->SetSelectedJam();
    QVERIFY(s.grid->isReadOnly());
    QVERIFY(s.show());
    QSignalSpy enters(s.grid, &AGrid::OnAEnter);
    QSignalSpy checks(s.grid, &AGrid::OnCheckChanged);
    QCOMPARE(s.grid->vFocusedRow(), 1);
    // Space checks row 1 and moves on to row 2. The selected total becomes row 1's 100.
    press(Qt::Key_Space);
    QVERIFY(s.grid->model()->GetCheck(1));
    QCOMPARE(s.grid->vFocusedRow(), 2); // checked and moved on
    QCOMPARE(checks.count(), 1);
    QCOMPARE(s.grid->model()->totals(1).selected, 100.0);
    press(Qt::Key_Down);
    QCOMPARE(s.grid->vFocusedRow(), 3);
    // In a read-only grid Enter opens no editor. It emits OnAEnter with the focused row, 3.
    press(Qt::Key_Return);
    QCOMPARE(enters.count(), 1);
    QCOMPARE(enters.at(0).at(1).toInt(), 3);
    type(u"ر"_s); // type-ahead in the search column
    // The first row that matches "ر" is row 2.
    QCOMPARE(s.grid->vFocusedRow(), 2);
    type(u"ی"_s); // "ری" typed with a Persian yeh finds كريم stored with Arabic kaf and yeh
    QCOMPARE(s.grid->vFocusedRow(), 3);
    // With one row checked, the list holds just that row's name.
    const AGrid::CheckedList list = s.grid->GetCheckedList(true, u"Name"_s);
    QCOMPARE(list.count, 1);
    QCOMPARE(list.text, u"علي"_s);

    // The caller owns the returned menu. By these checks, action 1 clears every check and action 2
    // inverts them.
    std::unique_ptr<QMenu> menu(s.grid->makeCheckMenu());
    const auto items = menu->actions();
    QCOMPARE(items.at(2)->text(), u"انتخاب معكوس"_s);
    checks.clear();
    items.at(2)->trigger(); // the other way round
    // Inverting flips all four rows, so four signals. Rows 2 to 4 end up checked, and 200 + 300 +
    // 400 = 900.
    QCOMPARE(checks.count(), 4);
    // The checked names are joined with a comma and a space, in row order.
    QCOMPARE(s.grid->GetCheckedList(false, u"Name"_s).text, u"رضا, كريم, مهدي"_s);
    QCOMPARE(s.grid->model()->totals(1).selected, 900.0);
    items.at(1)->trigger(); // none
    QCOMPARE(s.grid->GetCheckedList(false, u"Name"_s).count, 0);
    QCOMPARE(s.grid->GetCheckedList(true, u"Name"_s).text, u"كريم"_s); // the focused row instead
}

// The first click sorts ascending and the next one descending. A click on an ANoSort column
// changes nothing, and the following click on Name sorts ascending again.
void TestAGrid::headerClicksSortBothWaysButNotANoSort()
{
    Screen s;
    AGridColumn fixed = col(u"Fixed"_s, EditNormal, false);
    // ANoSort in Value stops header clicks on this column from sorting.
    fixed.Value = ANoSort;
    s.grid->setColumns({col(u"Name"_s, EditNormal, false), fixed});
    s.grid->setRows(4);
    const QStringList names{u"b"_s, u"a"_s, u"c"_s};
    for (int r = 1; r <= 3; ++r) {
        s.grid->model()->SetText(r, u"Name"_s, names.at(r - 1));
        s.grid->model()->SetText(r, u"Fixed"_s, QString::number(r));
    }
    QVERIFY(s.show());
    QHeaderView* header = s.grid->horizontalHeader();
    // Clicks the middle of the section, so the click lands on the column meant whatever the
    // section widths are.
    auto clickHeader = [&](int c) {
        const int x = header->sectionViewportPosition(c) + header->sectionSize(c) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    // Reads Name in display order. vRow(p) maps display position p to the model row that shows
    // there.
    auto order = [&] {
        QString out;
        for (int p = 1; p <= 3; ++p)
            out += s.grid->model()->GetText(s.grid->model()->vRow(p), u"Name"_s);
        return out;
    };
    clickHeader(0);
    QCOMPARE(order(), u"abc"_s);
    clickHeader(0);
    QCOMPARE(order(), u"cba"_s);
    clickHeader(1); // a column that does not sort
    QCOMPARE(order(), u"cba"_s);
    clickHeader(0);
    QCOMPARE(order(), u"abc"_s);
}

void TestAGrid::footerLinesAndLabels()
{
    Screen s;
    AGridColumn item = col(u"ItemNo"_s);
    item.Necessary = true;
    AGridColumn amount = col(u"SumFi"_s, EditCommaNumeric);
    // All three totals are on, so the footer gets three lines: all rows, visible rows and selected
    // rows.
    amount.hasJam = amount.hasAllJam = amount.hasSelectedJam = true;
    s.grid->setColumns({item, amount});
    s.grid->setRows(10);
    AGridModel* m = s.grid->model();
    m->SetText(1, u"ItemNo"_s, u"1"_s);
    m->SetReal(1, u"SumFi"_s, -2500);
    m->SetReal(2, u"SumFi"_s, 999); // no item: incomplete, left out of the totals
    m->SetText(3, u"ItemNo"_s, u"3"_s);
    m->SetReal(3, u"SumFi"_s, 1000000);
    m->SetCheck(3, true);
    s.grid->SetSelectedJam();
    AGridFooter* footer = s.grid->footer();
    QCOMPARE(footer->lines(), (QList<AGridFooter::Kind>{AGridFooter::AllRows, AGridFooter::VisibleRows,
                                                        AGridFooter::SelectedRows}));
    // Rows 1 to 3 are all counted here, row 2 included. Only the two complete rows count as
    // visible, and only row 3 is checked.
    QCOMPARE(footer->label(AGridFooter::AllRows), u"موجود (3):"_s);
    QCOMPARE(footer->label(AGridFooter::VisibleRows), u"جمع (2):"_s);
    QCOMPARE(footer->label(AGridFooter::SelectedRows), u"انتخابي (1):"_s);
    // -2,500 + 1,000,000 = 997,500. Row 2's 999 is not included.
    QCOMPARE(footer->amountText(AGridFooter::VisibleRows, 1), u"997,500"_s);
    QCOMPARE(footer->amountText(AGridFooter::SelectedRows, 1), u"1,000,000"_s);
    // Column 0 has no total, so its text is empty.
    QCOMPARE(footer->amountText(AGridFooter::VisibleRows, 0), QString()); // no total there
    QVERIFY(s.show());
    // The footer is one grid row high for each of its three lines.
    QCOMPARE(footer->height(), 3 * s.grid->RowHeight());
    // QRect::bottom() is inclusive, so the footer starts on the pixel just below the viewport.
    QCOMPARE(s.grid->viewport()->geometry().bottom() + 1, footer->geometry().top());
}

void TestAGrid::loadsFromAQueryWithTotals()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    // Weight is 2.0 in every row, so Fi = SumFi/Weight is exactly half of SumFi.
    db::ExecSQL(books, u"create table GridRows (Sharh text, SumFi integer, Weight real)"_s);
    for (int i = 1; i <= 500; ++i)
        db::ExecSQL(books, u"insert into GridRows values (?, ?, ?)"_s,
                    {QStringLiteral("rad %1").arg(i), i * 1000, 2.0});
    Screen s;
    AGridColumn sumFi = col(u"SumFi"_s, EditCommaNumeric, false);
    sumFi.hasJam = true;
    AGridColumn fi = col(u"Fi"_s, EditCommaNumeric, false);
    fi.Exps = u"SumFi/Weight"_s;
    // Fi has no matching field in the table. Its cells are worked out from the expression over the
    // row's other columns.
    fi.JustExpNoQuery = true;
    fi.hasJam = true;
    s.grid->setColumns({col(u"Sharh"_s, EditNormal, false), sumFi, col(u"Weight"_s, EditNumeric, false), fi});
    // The grid takes ownership of the query through the unique_ptr.
    s.grid->InitialForUseQuery(
        std::make_unique<db::QueryRows>(
            books, u"select * from GridRows where SumFi > ? order by SumFi desc"_s, db::Params{100000}),
        false);
    AGridModel* m = s.grid->model();
    // SumFi > 100,000 keeps i from 101 to 500, which is 400 rows. Because of the descending order,
    // row 1 is "rad 500".
    QCOMPARE(m->rowCount(), 400);
    QCOMPARE(m->LastAffectedRow(), 400);
    QCOMPARE(m->GetText(1, u"Sharh"_s), u"rad 500"_s);
    // 1,000 × (101 + … + 500) = 1,000 × 400 × 601 / 2 = 120,200,000.
    QCOMPARE(m->totals(1).visible, 400.0 * (101 + 500) / 2 * 1000);
    QCOMPARE(m->totals(1).visibleCount, 400);
    QCOMPARE(m->totals(3).visible, m->totals(1).visible / 2); // the computed column, from its cells
    QCOMPARE(s.grid->vFocusedRow(), 1);

    // Loading a second query replaces the earlier rows. With an empty result there are no rows,
    // the focused row is 0 and the totals are zero.
    s.grid->InitialForUseQuery(
        std::make_unique<db::QueryRows>(books, u"select * from GridRows where SumFi < 0"_s), false);
    QCOMPARE(m->rowCount(), 0);
    QCOMPARE(s.grid->vFocusedRow(), 0);
    QCOMPARE(m->totals(1).visible, 0.0);
}

// QTEST_MAIN creates the application and runs every private slot in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAGrid)
#include "tst_agrid.moc"

// The search list of a read-only grid: opened by typing, filtered as the text grows, moving the
// grid with it, picked with Enter, closed with Escape or by itself after the idle time.
#include "support/grid_columns.h"
#include "support/key_typing.h"

#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/grid_search_list.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace ui;
using namespace Qt::Literals::StringLiterals;

class TestGridSearch : public QObject {
    Q_OBJECT
private slots:
    void matches_data();
    void matches();
    void typingOpensTheListAndEnterPicks();
    void listFollowsTheGridsVisibleRows();
    void groupedAmountFoundByItsDigits();
    void nothingFoundLeavesTheGridAndPicksNothing();
    void escapeCloses();
    void closesByItselfAfterTheIdleTime();
    void gridWithoutSearchColumnOpensNothing();
};

namespace {

// A read-only list of parties with their balances: names stored with Arabic kaf and yeh.
struct PartyList {
    QWidget window;
    AGrid* grid;
    const QStringList names{u"علي"_s, u"رضا"_s, u"كريم"_s, u"مهدي"_s, u"كاظم"_s};
    const QList<double> amounts{1234567, 500, 20, 1000, 77};

    explicit PartyList(const QString& searchField = u"Name"_s, bool fromStart = false, int tenths = 200)
    {
        window.setObjectName(u"FParties"_s);
        grid = new AGrid(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        window.resize(500, 300);
        AGridColumn name = testsupport::gridColumn(u"Name"_s, EditNormal, false);
        name.Title = u"نام"_s;
        AGridColumn amount = testsupport::gridColumn(u"Mande"_s, EditCommaNumeric, false);
        amount.Farsi = 0;
        grid->setColumns({name, amount});
        AGridLook look = grid->model()->look();
        look.SearchField = searchField;
        look.SearchFieldState = fromStart;
        look.SearchTimeInTenthOfSecond = tenths;
        grid->model()->setLook(look);
        grid->setRows(int(names.size()) + 1);
        for (int r = 1; r <= names.size(); ++r) {
            grid->model()->SetText(r, u"Name"_s, names.at(r - 1));
            grid->model()->SetReal(r, u"Mande"_s, amounts.at(r - 1));
        }
    }
    bool show()
    {
        if (!testsupport::showActive(window))
            return false;
        grid->setFocus();
        return grid->hasFocus();
    }
    // Keys as the user types them: into the grid first, which hands them on to its list.
    void type(const QString& text) { testsupport::typeText(QApplication::focusWidget(), text); }
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

// The text of a column on the list's n-th shown line.
QString listCell(const GridSearchList* list, int line, const QString& column)
{
    const AGridModel& m = *list->list()->model();
    return m.GetText(m.vRow(line), column);
}

} // namespace

void TestGridSearch::matches_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("fromStart");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Persian yeh and kaf find Arabic ones") << u"كريمي"_s << u"کریم"_s << false << true << true;
    QTest::newRow("Arabic typed finds Persian stored") << u"کریمی"_s << u"كري"_s << false << true << true;
    QTest::newRow("inside the text") << u"حاج كريم"_s << u"کریم"_s << false << false << true;
    QTest::newRow("inside, but from the start asked") << u"حاج كريم"_s << u"کریم"_s << false << true << false;
    QTest::newRow("letters in any case") << u"Tehran Fruit"_s << u"tehRAN"_s << false << true << true;
    QTest::newRow("grouped amount by its digits") << u"1,234,567"_s << u"1234567"_s << true << true << true;
    QTest::newRow("grouped amount, digits inside") << u"1,234,567"_s << u"345"_s << true << false << true;
    QTest::newRow("ungrouped text is not a number") << u"1,234,567"_s << u"1234"_s << false << true << false;
    QTest::newRow("a different name") << u"رضا"_s << u"علی"_s << false << false << false;
    QTest::newRow("nothing typed keeps the row") << u"رضا"_s << QString() << false << true << true;
}

void TestGridSearch::matches()
{
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(bool, grouped);
    QFETCH(bool, fromStart);
    QFETCH(bool, kept);
    QCOMPARE(SearchListMatches(row, typed, grouped, fromStart), kept);
}

// "ک" typed on the grid opens the list with it; "ا" narrows it; Down walks the list and the grid
// with it; Enter closes the list and reports the row to the grid's screen.
void TestGridSearch::typingOpensTheListAndEnterPicks()
{
    PartyList s;
    QVERIFY(s.show());
    QSignalSpy enters(s.grid, &AGrid::OnAEnter);
    QSignalSpy moves(s.grid, &AGrid::OnAfterChangePosition);
    s.type(u"ک"_s);
    GridSearchList* list = s.grid->searchList();
    QVERIFY(list);
    QVERIFY(list->isVisible());
    QCOMPARE(list->windowTitle(), u"جستجوي اطلاعات"_s);
    QCOMPARE(list->caption()->text(), u"نام:"_s);
    QCOMPARE(list->edit()->text(), u"ک"_s);
    QCOMPARE(list->shownRows(), QList<int>({3, 5})); // كريم, كاظم
    QCOMPARE(s.grid->vFocusedRow(), 3);              // the grid is on the first of them
    QCOMPARE(moves.count(), 1);
    QCOMPARE(listCell(list, 1, u"Sharh"_s), u"كريم"_s);
    QCOMPARE(listCell(list, 2, u"grdRadif"_s), u"5"_s);

    s.type(u"ا"_s); // "کا"
    QCOMPARE(list->edit()->text(), u"کا"_s);
    QCOMPARE(list->shownRows(), QList<int>({5}));
    QCOMPARE(s.grid->vFocusedRow(), 5);
    list->edit()->backspace(); // back to "ک"
    QCOMPARE(list->shownRows(), QList<int>({3, 5}));
    s.press(Qt::Key_Down);
    QCOMPARE(s.grid->vFocusedRow(), 5);
    s.press(Qt::Key_Up);
    QCOMPARE(s.grid->vFocusedRow(), 3);
    s.press(Qt::Key_Return);
    QTRY_VERIFY(!s.grid->searchList());
    QCOMPARE(enters.count(), 1);
    QCOMPARE(enters.at(0).at(1).toInt(), 3);
    QCOMPARE(s.grid->vFocusedRow(), 3);
}

// Rows the grid hides are not offered, and the list numbers rows as the sorted grid shows them.
void TestGridSearch::listFollowsTheGridsVisibleRows()
{
    PartyList s;
    s.grid->sort(0);                     // by name: رضا علي كاظم كريم مهدي
    s.grid->model()->SetHidden(4, true); // مهدي
    QVERIFY(s.show());
    s.type(u"ی"_s);
    GridSearchList* list = s.grid->searchList();
    QVERIFY(list);
    QCOMPARE(list->shownRows(), QList<int>({1, 3})); // علي, كريم; مهدي is hidden
    QCOMPARE(listCell(list, 1, u"grdRadif"_s), u"2"_s);
    QCOMPARE(listCell(list, 2, u"grdRadif"_s), u"4"_s);
    s.press(Qt::Key_Down);
    QCOMPARE(s.grid->vFocusedRow(), 3);
    s.press(Qt::Key_Escape);
    QTRY_VERIFY(!s.grid->searchList());
}

void TestGridSearch::groupedAmountFoundByItsDigits()
{
    PartyList s(u"Mande"_s, true);
    QVERIFY(s.show());
    s.type(u"1234"_s);
    GridSearchList* list = s.grid->searchList();
    QVERIFY(list);
    QCOMPARE(listCell(list, 1, u"Sharh"_s), u"1,234,567"_s);
    QCOMPARE(list->shownRows(), QList<int>({1}));
    s.type(u"567"_s);
    QCOMPARE(list->shownRows(), QList<int>({1}));
    list->edit()->setText(u"1"_s); // from the start: 1,234,567 and 1,000
    QCOMPARE(list->shownRows(), QList<int>({1, 4}));
    s.press(Qt::Key_Escape);
}

// A text no row has empties the list; the grid keeps its row and Enter picks nothing.
void TestGridSearch::nothingFoundLeavesTheGridAndPicksNothing()
{
    PartyList s;
    QVERIFY(s.show());
    QTest::keyClick(s.grid, Qt::Key_Down);
    QCOMPARE(s.grid->vFocusedRow(), 2);
    QSignalSpy enters(s.grid, &AGrid::OnAEnter);
    s.type(u"پرويز"_s);
    GridSearchList* list = s.grid->searchList();
    QVERIFY(list);
    QVERIFY(list->shownRows().isEmpty());
    QCOMPARE(s.grid->vFocusedRow(), 2);
    s.press(Qt::Key_Return);
    QTRY_VERIFY(!s.grid->searchList());
    QCOMPARE(enters.count(), 0);
}

void TestGridSearch::escapeCloses()
{
    PartyList s;
    QVERIFY(s.show());
    QSignalSpy enters(s.grid, &AGrid::OnAEnter);
    QSignalSpy escapes(s.grid, &AGrid::OnAEscape);
    s.type(u"رض"_s);
    QVERIFY(s.grid->searchList());
    QCOMPARE(s.grid->vFocusedRow(), 2);
    s.press(Qt::Key_Escape);
    QTRY_VERIFY(!s.grid->searchList());
    QCOMPARE(enters.count(), 0);
    QCOMPARE(escapes.count(), 0);       // the list's Escape is not the grid's
    QCOMPARE(s.grid->vFocusedRow(), 2); // the row found stays
    QTRY_VERIFY(s.grid->hasFocus());
}

// With an idle time of 0.3 s the list goes by itself; a key in between starts the count again.
void TestGridSearch::closesByItselfAfterTheIdleTime()
{
    PartyList s(u"Name"_s, false, 3);
    QVERIFY(s.show());
    s.type(u"ر"_s);
    QPointer<GridSearchList> list = s.grid->searchList();
    QVERIFY(list);
    QTest::qWait(200);
    s.type(u"ض"_s);
    QTest::qWait(200);
    QVERIFY(list); // 0.4 s since opening, 0.2 s since the last key
    QCOMPARE(list->edit()->text(), u"رض"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!list, 2000);
    QVERIFY(!s.grid->searchList());
}

// Without a search column typing leaves the grid alone; a search field naming no column too.
void TestGridSearch::gridWithoutSearchColumnOpensNothing()
{
    for (const QString& field : {QString(), u"NoSuchColumn"_s, u"Sorted Field"_s}) {
        PartyList s(field);
        QVERIFY(s.show());
        s.type(u"ر"_s);
        QVERIFY2(!s.grid->searchList(), qPrintable(field));
        QVERIFY(s.grid->findChildren<GridSearchList*>().isEmpty());
    }
    PartyList sorted(u"Sorted Field"_s);
    sorted.grid->sort(1); // by the amount: the list searches that column
    QVERIFY(sorted.show());
    sorted.type(u"5"_s);
    QVERIFY(sorted.grid->searchList());
    QCOMPARE(sorted.grid->searchList()->shownRows(), QList<int>({2, 1})); // 500, 1,234,567
    sorted.press(Qt::Key_Escape);
}

QTEST_MAIN(TestGridSearch)
#include "tst_grid_search.moc"

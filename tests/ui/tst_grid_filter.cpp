// The grid's filter: which rows each kind of column filter keeps, and the dialog by keys.
#include "support/grid_columns.h"
#include "support/scripted_prompt.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/grid_filter_dialog.h"

#include <QApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace ui;
using namespace Qt::Literals::StringLiterals;

using Filters = QHash<QString, ColumnFilter>;
// Registering the hash type lets QTest carry a whole filter set in a single data column.
Q_DECLARE_METATYPE(Filters)

class TestGridFilter : public QObject {
    Q_OBJECT
private slots:
    void keptRows_data();
    void keptRows();
    void dialogAppliesAndClearsByKeys();
};

namespace {

// Five sales: weight, date, buyer.
void fillSales(AGrid& grid)
{
    grid.setColumns({testsupport::gridColumn(u"Vazn"_s, EditCommaNumeric),
                     testsupport::gridColumn(u"Tarikh"_s, EditDate), testsupport::gridColumn(u"Name"_s)});
    grid.setRows(10);
    const struct {
        double vazn;
        const char16_t* tarikh;
        const char16_t* name;
    } rows[] = {{100, u"1404/01/05", u"احمدي"},
                {250, u"1404/01/10", u"رضايي"},
                {400, u"1404/02/01", u"احمدي"},
                {-50, u"1404/01/31", u"کريمي"},
                {0, u"1404/03/01", u"رضايي"}};
    // Model rows start at 1, matching the row numbers in the expected lists.
    int row = 1;
    for (const auto& r : rows) {
        grid.model()->SetReal(row, u"Vazn"_s, r.vazn);
        grid.model()->SetText(row, u"Tarikh"_s, QString::fromUtf16(r.tarikh));
        grid.model()->SetText(row, u"Name"_s, QString::fromUtf16(r.name));
        ++row;
    }
}

// Walks view positions 1..rowCount, maps each to a model row through vRow, and keeps only rows
// from 1 to LastAffectedRow, so empty trailing rows drop out and the result is in view order.
QList<int> shownRows(const AGrid& grid)
{
    QList<int> rows;
    for (int p = 1; p <= grid.model()->rowCount(); ++p) {
        const int row = grid.model()->vRow(p);
        if (row >= 1 && row <= grid.model()->LastAffectedRow())
            rows.append(row);
    }
    return rows;
}

// The rows show a 0 bound acts as no bound: numbers(0, 100) still keeps -50, and numbers(250, 0)
// keeps 400.
ColumnFilter numbers(double from, double to)
{
    ColumnFilter f;
    f.kind = ColumnFilter::Kind::NumberRange;
    f.from = from;
    f.to = to;
    return f;
}

ColumnFilter texts(const QString& from, const QString& to)
{
    ColumnFilter f;
    f.kind = ColumnFilter::Kind::TextRange;
    f.fromText = from;
    f.toText = to;
    return f;
}

// Only the excluded list is filled; kind and bounds keep their defaults.
ColumnFilter leaveOut(const QStringList& values)
{
    ColumnFilter f;
    f.excluded = values;
    return f;
}

} // namespace

void TestGridFilter::keptRows_data()
{
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<int>("count");
    // Only 250 and 400 reach the lower bound of 250, so rows 2 and 3 stay.
    QTest::newRow("from only keeps the bound")
        << Filters{{u"vazn"_s, numbers(250, 0)}} << QList<int>{2, 3} << 1;
    QTest::newRow("to only keeps the bound")
        << Filters{{u"vazn"_s, numbers(0, 100)}} << QList<int>{1, 4, 5} << 2;
    QTest::newRow("both bounds") << Filters{{u"vazn"_s, numbers(100, 300)}} << QList<int>{1, 2} << 3;
    // -60 is a real bound: -50 and 0 fall inside, while 100 is above 50.
    QTest::newRow("negative lower bound") << Filters{{u"vazn"_s, numbers(-60, 50)}} << QList<int>{4, 5} << 3;
    QTest::newRow("no bound keeps all")
        << Filters{{u"vazn"_s, numbers(0, 0)}} << QList<int>{1, 2, 3, 4, 5} << 0;
    // The dates sort as text, so 1404/01/05, /10 and /31 lie within the range and 1404/02/01 does
    // not.
    QTest::newRow("dates within a month")
        << Filters{{u"tarikh"_s, texts(u"1404/01/01"_s, u"1404/01/31"_s)}} << QList<int>{1, 2, 4} << 3;
    QTest::newRow("dates from a day")
        << Filters{{u"tarikh"_s, texts(u"1404/01/31"_s, {})}} << QList<int>{3, 4, 5} << 1;
    QTest::newRow("values left out") << Filters{{u"name"_s, leaveOut({u"احمدي"_s, u"کريمي"_s})}}
                                     << QList<int>{2, 5} << 2;
    // Name drops both rows of the excluded buyer and Vazn from 1 drops the 0 and -50 rows, leaving
    // 1 and 3.
    QTest::newRow("two columns together")
        << Filters{{u"name"_s, leaveOut({u"رضايي"_s})}, {u"vazn"_s, numbers(1, 0)}} << QList<int>{1, 3} << 1;
}

void TestGridFilter::keptRows()
{
    QFETCH(Filters, filters);
    QFETCH(QList<int>, shown);
    QFETCH(int, count);
    AGrid grid;
    fillSales(grid);
    grid.model()->SetHidden(2, true); // hidden before: every filter starts from all rows shown
    // One applyFilters call must raise OnAFilter exactly once.
    QSignalSpy filtered(&grid, &AGrid::OnAFilter);
    grid.filters() = filters;
    grid.applyFilters();
    QCOMPARE(shownRows(grid), shown);
    QCOMPARE(filtered.count(), 1);
    // The count column follows the rows: 1 for a lower bound only, 2 for an upper only, 3 for
    // both, 0 for none, and the number of left-out values for an exclusion; both filters in the
    // two-column row give 1, so the hash order does not matter.
    QCOMPARE(filters.constBegin().value().count(), count);
}

// Typed bounds for one column and an unmarked value of another, both applied by F12; Esc in a
// second visit forgets them and brings every row back.
void TestGridFilter::dialogAppliesAndClearsByKeys()
{
    testsupport::ScriptedPrompt prompt;
    AGrid grid;
    fillSales(grid);
    {
        // The scope destroys the first dialog before the grid is checked, so what remains applied
        // lives in the grid, not the dialog.
        GridFilterDialog dialog(&grid);
        QCOMPARE(dialog.columnTable()->rowCount(), 3);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The dialog opens on the first column, Vazn, so the text typed next becomes its lower
        // bound.
        QCOMPARE(dialog.columnTable()->currentRow(), 0);
        QTest::keyClicks(dialog.fromEdit(), u"100"_s);
        dialog.columnTable()->setFocus();
        // Two Down keys move to Name, whose value list then holds the distinct buyers.
        QTest::keyClick(dialog.columnTable(), Qt::Key_Down);
        QTest::keyClick(dialog.columnTable(), Qt::Key_Down);
        QCOMPARE(dialog.columnTable()->currentRow(), 2);
        QCOMPARE(dialog.valueList()->count(), 3);
        QCOMPARE(dialog.valueList()->item(1)->text(), u"رضايي"_s); // sorted
        // An unchecked value ends up in that column's excluded list once applied.
        dialog.valueList()->item(1)->setCheckState(Qt::Unchecked);
        QTest::keyClick(dialog.valueList(), Qt::Key_F12);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(grid.filters().value(u"vazn"_s).from, 100.0);
        QCOMPARE(grid.filters().value(u"name"_s).excluded, QStringList{u"رضايي"_s});
    }
    // Vazn from 100 keeps rows 1, 2 and 3, and excluding the unchecked buyer drops row 2.
    QCOMPARE(shownRows(grid), QList<int>({1, 3}));

    GridFilterDialog again(&grid);
    again.show();
    QApplication::setActiveWindow(&again);
    QVERIFY(QTest::qWaitForWindowActive(&again));
    QCOMPARE(again.fromEdit()->text(), u"100"_s); // the filter set before is shown
    // Escape in a second visit empties the grid's filters and shows every row again instead of
    // only closing.
    QTest::keyClick(again.columnTable(), Qt::Key_Escape);
    QVERIFY(grid.filters().isEmpty());
    QCOMPARE(shownRows(grid), QList<int>({1, 2, 3, 4, 5}));
}

QTEST_MAIN(TestGridFilter)
#include "tst_grid_filter.moc"

// The grid's data: cells by name, display texts, expressions, totals, row order and sorting.
#include "support/grid_columns.h"

#include "ui/agrid_model.h"
#include "ui/grid_expression.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace ui;
using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a grid column with the shared test helper and then sets its value type. The style
// defaults to EditNormal and the type to AString, so the sorting tests pass ANumber or ANoSort
// themselves.
AGridColumn column(const QString& name, BoxStyleType style = EditNormal, ValueType value = AString)
{
    AGridColumn c = testsupport::gridColumn(name, style);
    c.Value = value;
    return c;
}

// Plain rows standing in for a query.
class ListSource final : public db::RowSource {
public:
    // Values in each record line up with the field names by position, so record.value(i) is the
    // value of field i.
    ListSource(QStringList fields, QList<QVariantList> records)
        : m_fields(std::move(fields)), m_records(std::move(records))
    {
    }
    int recordCount() const override { return int(m_records.size()); }
    bool seek(int record) override
    {
        // Every seek is counted, including out-of-range ones, so a test can tell how many records
        // the model actually asked for.
        ++seeks;
        m_current = record;
        // Only records 0 to recordCount() - 1 report success.
        return record >= 0 && record < m_records.size();
    }
    // Field names match without regard to case, as the grid's own column names do.
    bool hasField(const QString& name) const override { return m_fields.contains(name, Qt::CaseInsensitive); }
    QVariant value(const QString& name) const override
    {
        // A linear search where the first field whose name matches in any case wins. For example,
        // with fields {Sharh, SumFi, Weight}, asking for "weight" returns the third value of the
        // current record.
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return m_records.at(m_current).value(i);
        }
        // An unknown field gives an invalid QVariant.
        return {};
    }
    // This is public so that lazyLoadingFromQuery can read it after the source has been handed to
    // the model.
    int seeks = 0;

private:
    QStringList m_fields;
    QList<QVariantList> m_records;
    // The value is -1 until the first seek.
    int m_current = -1;
};

} // namespace

// Each slot builds its own AGridModel, so no state carries over from one test to the next.
class TestAGridModel : public QObject {
    Q_OBJECT

private slots:
    void modelPassesTheTester();
    void cellsByNameAnyCase();
    void unknownColumnNameIsARangeError();
    void rowCellsByIndexAsByName();
    void rowCellsRefuseAnUnknownIndex();
    void displayOfNumbers_data();
    void displayOfNumbers();
    void expressions_data();
    void expressions();
    void expressionColumnFollowsWrites();
    void runningTotalFollowsEarlierRows();
    void totalsSkipIncompleteRows();
    void checkClickAdjustsSelectedTotal();
    void sortIsStableBothWays();
    void sortNumbersByValueAndKeepEmptyRowsLast();
    void noSortAndRowNumberColumns();
    void hiddenRowsLeaveTheView();
    void insertAndDeleteRows();
    void lazyLoadingFromQuery();
    void loadedNumbersKeepTheirValue_data();
    void loadedNumbersKeepTheirValue();
    void emptyQueryGivesNoRows();
};

// The tester checks the model's invariants on every signal it emits and fails through QtTest. The
// calls below cover a wide range of structural changes: column setup, growth, sorting, hiding,
// insertion and deletion, row and column swaps, shrinking, a query load and clearing.
void TestAGridModel::modelPassesTheTester()
{
    AGridModel model;
    // The tester is attached before any columns are set, so the first reset is checked too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumns({column(u"Name"_s), column(u"SumFi"_s, EditCommaNumeric, ANumber)});
    model.setRows(6);
    model.SetText(1, u"Name"_s, u"b"_s);
    model.SetText(2, u"Name"_s, u"a"_s);
    model.SetReal(3, u"SumFi"_s, 5);
    model.sortRows(0, Qt::AscendingOrder);
    model.SetHidden(2, true);
    model.InsertGridRow(2);
    model.DeleteGridRow(1);
    model.SetHidden(3, false);
    model.ExChangeRow(1, 2);
    model.ExChangeCol(0, 1);
    // This shrinks the grid to 3 rows after it has grown past 6, which removes rows that held
    // data.
    model.setRows(3);
    // This replaces the rows with a one-record source, so the tester also sees a query-driven
    // reset.
    model.InitialForUseQuery(
        std::make_unique<ListSource>(QStringList{u"Name"_s}, QList<QVariantList>{{u"x"_s}}), false);
    model.clear();
}

// Column names resolve in any case for both writes and reads. LastAffectedRow keeps the highest
// row written so far.
void TestAGridModel::cellsByNameAnyCase()
{
    AGridModel model;
    model.setColumns({column(u"ItemNo"_s), column(u"Fi"_s, EditCommaNumeric)});
    model.setRows(10);
    model.SetText(3, u"itemno"_s, u"12"_s);
    QCOMPARE(model.GetText(3, u"ITEMNO"_s), u"12"_s);
    // A later write to row 2 leaves this at 3.
    QCOMPARE(model.LastAffectedRow(), 3);
    model.SetInt(2, u"Fi"_s, -1500);
    QCOMPARE(model.GetReal(2, u"Fi"_s), -1500.0);
    QCOMPARE(model.LastAffectedRow(), 3); // only raised, never lowered
    model.SetReal(12, u"Fi"_s, 2.5);      // past the capacity: the grid grows
    // Writing row 12 makes Rows() equal 13, one more than the highest row, because row 0 is the
    // header.
    QCOMPARE(model.Rows(), 13);
    QCOMPARE(model.LastAffectedRow(), 12);
    // An empty name gives column 0 instead of an error.
    QCOMPARE(model.getColNo(QString()), 0);
    QCOMPARE(model.getColNo(u"fi"_s), 1);
}

// An unknown name throws std::out_of_range, and its message ends with the name that was asked for.
void TestAGridModel::unknownColumnNameIsARangeError()
{
    AGridModel model;
    model.setColumns({column(u"A"_s)});
    try {
        model.GetText(1, u"Nope"_s);
        QFAIL("no error for an unknown column");
    } catch (const std::out_of_range& e) {
        QCOMPARE(QString::fromUtf8(e.what()), u"Undefined Col Name Nope"_s);
    }
}

// Two grids with the same columns are filled with the same three rows. One uses the setters by
// name and the other uses SetRowCells by column index. Their display texts, growth, signals and
// running totals must agree.
void TestAGridModel::rowCellsByIndexAsByName()
{
    // The lambda makes a fresh list on each call, so each model gets columns of its own.
    const auto columns = [] {
        AGridColumn balance = column(u"Mandeh"_s, EditCommaNumeric);
        balance.Exps = u"sum(Bed - Bes)"_s;
        AGridColumn weight = column(u"Weight"_s, EditNumeric);
        weight.Decimal = 2;
        return QList<AGridColumn>{column(u"Sharh"_s), column(u"Bed"_s, EditCommaNumeric),
                                  column(u"Bes"_s, EditCommaNumeric), weight, balance};
    };
    AGridModel byName, byIndex;
    byName.setColumns(columns());
    byIndex.setColumns(columns());
    // The capacity is 2 while three rows are written, so both grids must grow to take row 3.
    byName.setRows(2);
    byIndex.setRows(2);
    // Each tuple holds Sharh, then Bed and Bes as integers, then Weight as a real.
    const QList<std::tuple<QString, qint64, qint64, double>> rows = {
        {u"فروش"_s, 1000, 0, 12.5}, {u"دريافت"_s, 0, 300, 0}, {u"چک"_s, 50, 0, 3.25}};
    // The spy watches only byIndex, because the signal count is asserted only for SetRowCells.
    QSignalSpy changes(&byIndex, &QAbstractItemModel::dataChanged);
    for (int i = 0; i < rows.size(); ++i) {
        const auto& [sharh, bed, bes, weight] = rows.at(i);
        byName.SetText(i + 1, u"Sharh"_s, sharh);
        byName.SetInt(i + 1, u"Bed"_s, bed);
        byName.SetInt(i + 1, u"Bes"_s, bes);
        byName.SetReal(i + 1, u"Weight"_s, weight);
        byIndex.SetRowCells(i + 1, {{0, sharh}, {1, bed}, {2, bes}, {3, weight}});
    }
    // The view hears of each row once, and of the running total's column below it.
    QCOMPARE(changes.size(), 2 * rows.size());
    // Past the capacity the grid grows, and the last row written is remembered, as by name.
    QCOMPARE(byIndex.Rows(), byName.Rows());
    QCOMPARE(byIndex.LastAffectedRow(), 3);
    // Comparing every display text also compares the Weight column with Decimal 2 and the computed
    // Mandeh column across the two write paths.
    for (int r = 1; r <= rows.size(); ++r)
        for (int c = 0; c < byName.ColCount(); ++c)
            QCOMPARE(byIndex.displayText(r, c), byName.displayText(r, c));
    // Mandeh at row 3 is (1000 - 0) + (0 - 300) + (50 - 0) = 750.
    QCOMPARE(byIndex.GetReal(3, u"Mandeh"_s), 750.0);
    // A row written again above: the running total below follows.
    byIndex.SetRowCells(1, {{1, qint64(2000)}});
    // The new total is 2000 - 300 + 50 = 1750.
    QCOMPARE(byIndex.GetReal(3, u"Mandeh"_s), 1750.0);
    QCOMPARE(byIndex.LastAffectedRow(), 3);
    byIndex.SetRowCells(0, {{0, u"header"_s}}); // the header row is not data
    // Row 1 is unchanged, and cell (0, 0) stays empty.
    QCOMPARE(byIndex.GetText(1, u"Sharh"_s), u"فروش"_s);
    QCOMPARE(byIndex.cellText(0, 0), QString());
}

// SetRowCells checks every index before it writes anything. Index 2 on a two-column grid throws,
// and index 0 in the same call is not written either.
void TestAGridModel::rowCellsRefuseAnUnknownIndex()
{
    AGridModel model;
    model.setColumns({column(u"A"_s), column(u"B"_s)});
    model.setRows(3);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, model.SetRowCells(1, {{0, u"x"_s}, {2, u"y"_s}}));
    // Nothing of a refused row is written.
    QCOMPARE(model.GetText(1, u"A"_s), QString());
    QCOMPARE(model.LastAffectedRow(), 0);
}

// Each row holds a style, a Decimal value, the value written, the display text and the GetText
// text. Display groups thousands only for EditCommaNumeric, while GetText never groups. Both pad
// to Decimal places, as in 1234.5 becoming "1234.50".
void TestAGridModel::displayOfNumbers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped") << int(EditCommaNumeric) << 0 << 1234567.0 << u"1,234,567"_s << u"1234567"_s;
    QTest::newRow("negative grouped")
        << int(EditCommaNumeric) << 0 << -1500000.0 << u"-1,500,000"_s << u"-1500000"_s;
    QTest::newRow("decimals") << int(EditCommaNumeric) << 2 << 1234.5 << u"1,234.50"_s << u"1234.50"_s;
    QTest::newRow("plain numeric") << int(EditNumeric) << 0 << 98765.0 << u"98765"_s << u"98765"_s;
    QTest::newRow("zero") << int(EditCommaNumeric) << 0 << 0.0 << u"0"_s << u"0"_s;
}

void TestAGridModel::displayOfNumbers()
{
    QFETCH(int, style);
    QFETCH(int, decimals);
    QFETCH(double, value);
    AGridModel model;
    // The style travels through the data table as an int and is cast back here.
    AGridColumn c = column(u"N"_s, BoxStyleType(style));
    c.Decimal = decimals;
    model.setColumns({c});
    // No setRows call is made first; writing row 1 makes the grid grow.
    model.SetReal(1, u"N"_s, value);
    QTEST(model.displayText(1, 0), "shown");
    QTEST(model.GetText(1, u"N"_s), "text");
    // View index (0, 0) shows data row 1, because the view has no header row while the model
    // numbers its data rows from 1.
    QCOMPARE(model.data(model.index(0, 0)).toString(), model.displayText(1, 0));
}

// Every expression is read at row 1, where SumFi is 1200 and Weight is 0.
void TestAGridModel::expressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<double>("expected");
    // Row 1: SumFi 1200, Weight 0; row 2: SumFi 900, Weight 3.
    QTest::newRow("price from a zero weight") << u"SumFi/Weight"_s << 0.0;
    // Operators group from the right, so 10 - (4 - 3) = 9.
    QTest::newRow("right grouping") << u"10 - 4 - 3"_s << 9.0;
    // There is no operator precedence, so the grid computes 2 * (3 + 4) = 14.
    QTest::newRow("no precedence") << u"2 * 3 + 4"_s << 14.0;
    // Parentheses force left grouping: (10 - 4) - 3 = 3.
    QTest::newRow("parentheses") << u"(10 - 4) - 3"_s << 3.0;
    QTest::newRow("max") << u"MAX(SumFi, 5000)"_s << 5000.0;
    QTest::newRow("min any case") << u"min(SumFi,5000)"_s << 1200.0;
    // Round(x, 3) cuts to a multiple of 10^3, so 1999 becomes 1000 and not 2000.
    QTest::newRow("round cuts to thousands") << u"Round(1999, 3)"_s << 1000.0;
    // Cutting moves toward zero, so -1999 becomes -1000, not -2000.
    QTest::newRow("round cuts negatives toward zero") << u"Round(0 - 1999, 3)"_s << -1000.0;
    // A second argument of 0 - 2 keeps two decimals by cutting, so 1.159 becomes 1.15.
    QTest::newRow("round to hundredths") << u"Round(1.159, 0-2)"_s << 1.15;
    // An unknown name counts as 0, so the result is 0 + 2.
    QTest::newRow("unknown name") << u"Nothing + 2"_s << 2.0;
    // Reading stops at the unreadable token and keeps what came before it, which is SumFi alone.
    QTest::newRow("unreadable rest") << u"SumFi + ?"_s << 1200.0;
    // At row 1, sum() covers only row 1. Row 2's 900 would join only from row 2 down.
    QTest::newRow("running total row 1") << u"sum(SumFi)"_s << 1200.0;
}

void TestAGridModel::expressions()
{
    QFETCH(QString, expression);
    AGridModel model;
    AGridColumn e = column(u"E"_s);
    e.Exps = expression;
    // E is an AString column, yet GetReal still returns its computed number.
    model.setColumns({column(u"SumFi"_s, EditCommaNumeric), column(u"Weight"_s, EditNumeric), e});
    model.setRows(4);
    model.SetReal(1, u"SumFi"_s, 1200);
    model.SetReal(1, u"Weight"_s, 0);
    model.SetReal(2, u"SumFi"_s, 900);
    model.SetReal(2, u"Weight"_s, 3);
    QTEST(model.GetReal(1, u"E"_s), "expected");
}

// The Fi expression is computed again on each write to its inputs: 1200 / 0 shows 0, then 1200 / 4
// shows 300.
void TestAGridModel::expressionColumnFollowsWrites()
{
    AGridModel model;
    AGridColumn fi = column(u"Fi"_s, EditCommaNumeric);
    fi.Exps = u"SumFi/Weight"_s;
    model.setColumns({column(u"SumFi"_s, EditCommaNumeric), column(u"Weight"_s, EditNumeric), fi});
    model.SetReal(1, u"SumFi"_s, 1200);
    model.SetReal(1, u"Weight"_s, 0);
    QCOMPARE(model.displayText(1, 2), u"0"_s);
    model.SetReal(1, u"Weight"_s, 4);
    QCOMPARE(model.displayText(1, 2), u"300"_s);
    QVERIFY(!model.cellEditable(1, 2)); // computed cells are not typed into
}

// Mandeh adds Bed - Bes over every row from 1 down to the row being read. At row 3 this is 1000 -
// 300 + 50 = 750.
void TestAGridModel::runningTotalFollowsEarlierRows()
{
    AGridModel model;
    AGridColumn balance = column(u"Mandeh"_s, EditCommaNumeric);
    balance.Exps = u"sum(Bed - Bes)"_s;
    model.setColumns({column(u"Bed"_s, EditCommaNumeric), column(u"Bes"_s, EditCommaNumeric), balance});
    model.setRows(5);
    model.SetReal(1, u"Bed"_s, 1000);
    model.SetReal(2, u"Bes"_s, 300);
    model.SetReal(3, u"Bed"_s, 50);
    QCOMPARE(model.GetReal(3, u"Mandeh"_s), 750.0);
    model.SetReal(1, u"Bed"_s, 2000); // a change above must reach the rows below
    // After the change the total is 2000 - 300 + 50 = 1750.
    QCOMPARE(model.GetReal(3, u"Mandeh"_s), 1750.0);
}

void TestAGridModel::totalsSkipIncompleteRows()
{
    AGridModel model;
    AGridColumn amount = column(u"SumFi"_s, EditCommaNumeric);
    // All three total flags are set, so totals(1) fills every figure checked below.
    amount.hasJam = amount.hasAllJam = amount.hasSelectedJam = true;
    AGridColumn item = column(u"ItemNo"_s);
    // Because ItemNo is Necessary, a row without it is left out of the totals. That is why row 2's
    // 500 never appears.
    item.Necessary = true;
    model.setColumns({item, amount});
    model.setRows(10);
    model.SetText(1, u"ItemNo"_s, u"1"_s);
    model.SetReal(1, u"SumFi"_s, 1000);
    model.SetReal(2, u"SumFi"_s, 500); // no item: not complete, not counted
    model.SetText(3, u"ItemNo"_s, u"3"_s);
    model.SetReal(3, u"SumFi"_s, 250);
    model.SetText(4, u"ItemNo"_s, u"4"_s);
    model.SetReal(4, u"SumFi"_s, 7);
    model.SetCheck(3, true);
    model.SetHidden(4, true);
    // This is called after the check and the hide, so the selected total is built from the final
    // state.
    model.SetSelectedJam();
    const AGridTotals& t = model.totals(1);
    // The all total is 1000 + 250 + 7 = 1257. It includes hidden row 4 but not incomplete row 2,
    // although row 2 still adds to allCount.
    QCOMPARE(t.all, 1257.0);
    QCOMPARE(t.allCount, 4); // the all-rows count is the rows that hold data
    // The visible total is 1000 + 250, leaving out hidden row 4 and incomplete row 2, over 2 rows.
    QCOMPARE(t.visible, 1250.0);
    QCOMPARE(t.visibleCount, 2);
    // Only row 3 is checked, so the selected total is 250 over one row.
    QCOMPARE(t.selected, 250.0);
    QCOMPARE(t.selectedCount, 1);
    // Hidden row 4 alone gives 7.
    QCOMPARE(t.hidden, 7.0);
    // totalText formats with the column's style, so -1250 shows grouped and signed.
    QCOMPARE(model.totalText(1, -t.visible), u"-1,250"_s);
}

// After SetSelectedJam, each ClickCheck toggles a row's check and the selected total follows.
// Checking rows 1 and 2 gives 100 + 40 = 140, and unchecking row 1 leaves 40.
void TestAGridModel::checkClickAdjustsSelectedTotal()
{
    AGridModel model;
    AGridColumn amount = column(u"SumFi"_s, EditCommaNumeric);
    amount.hasSelectedJam = true;
    model.setColumns({amount});
    model.setRows(4);
    model.SetReal(1, u"SumFi"_s, 100);
    model.SetReal(2, u"SumFi"_s, 40);
    model.SetSelectedJam();
    model.ClickCheck(1);
    model.ClickCheck(2);
    QCOMPARE(model.totals(0).selected, 140.0);
    QCOMPARE(model.totals(0).selectedCount, 2);
    model.ClickCheck(1);
    QCOMPARE(model.totals(0).selected, 40.0);
    // checkedTexts(0) lists column 0's display text for each checked row.
    QCOMPARE(model.checkedTexts(0), QStringList{u"40"_s});
}

// Names compare in upper case, and rows with equal names keep their model order in both
// directions.
void TestAGridModel::sortIsStableBothWays()
{
    AGridModel model;
    model.setColumns({column(u"Name"_s), column(u"Id"_s, EditNumeric, ANumber)});
    model.setRows(6);
    const QStringList names{u"b"_s, u"A"_s, u"a"_s, u"B"_s, u"c"_s};
    for (int r = 1; r <= names.size(); ++r) {
        model.SetText(r, u"Name"_s, names.at(r - 1));
        model.SetInt(r, u"Id"_s, r);
    }
    // The lambda reads Id in view order, where vRow(p) gives the model row shown at view position
    // p, counted from 1.
    auto ids = [&] {
        QList<qint64> out;
        for (int p = 1; p <= model.vCount(); ++p)
            out << model.GetInt(model.vRow(p), u"Id"_s);
        return out;
    };
    QVERIFY(model.sortRows(0, Qt::AscendingOrder));
    // Upper-cased texts: A, a (equal, kept in order), then b, B, then c.
    QCOMPARE(ids(), (QList<qint64>{2, 3, 1, 4, 5}));
    QVERIFY(model.column(0).TitleIsDown);
    // Descending order gives c first, then b and B as rows 1 and 4, then A and a as rows 2 and 3.
    // Equal rows stay in model order; this is not the ascending result reversed.
    QVERIFY(model.sortRows(0, Qt::DescendingOrder));
    QCOMPARE(ids(), (QList<qint64>{5, 1, 4, 2, 3}));
    // Radif(5) gives the view position of model row 5, and "c" is now first.
    QCOMPARE(model.Radif(5), 1);
}

// An ANumber column sorts by value: -5 (row 3), 9 (row 2), 100 (row 1), 1000 (row 4). By text,
// "1000" would come before "9".
void TestAGridModel::sortNumbersByValueAndKeepEmptyRowsLast()
{
    AGridModel model;
    model.setColumns({column(u"Amount"_s, EditCommaNumeric, ANumber)});
    model.setRows(8);
    const QList<double> values{100, 9, -5, 1000};
    for (int r = 1; r <= values.size(); ++r)
        model.SetReal(r, u"Amount"_s, values.at(r - 1));
    QVERIFY(model.sortRows(0, Qt::AscendingOrder));
    QCOMPARE(model.vRow(1), 3);
    QCOMPARE(model.vRow(2), 2);
    QCOMPARE(model.vRow(4), 4);
    QCOMPARE(model.vRow(5), 5); // an empty row stays below the data
}

// An ANoSort column refuses to sort. A Radif column sorts by model row number, which restores
// model order when ascending and reverses it when descending.
void TestAGridModel::noSortAndRowNumberColumns()
{
    AGridModel model;
    AGridColumn radif = column(u"Radif"_s);
    radif.Radif = true;
    model.setColumns({radif, column(u"Name"_s), column(u"Fixed"_s, EditNormal, ANoSort)});
    model.setRows(4);
    model.SetText(1, u"Name"_s, u"z"_s);
    model.SetText(2, u"Name"_s, u"y"_s);
    model.SetText(3, u"Name"_s, u"x"_s);
    // The refusal returns false and leaves the order unchanged.
    QVERIFY(!model.sortRows(2, Qt::AscendingOrder));
    QCOMPARE(model.vRow(1), 1);
    // Sorting by Name ascending gives x, y, z, so row 3 comes first.
    QVERIFY(model.sortRows(1, Qt::AscendingOrder));
    QCOMPARE(model.vRow(1), 3);
    QCOMPARE(model.displayText(3, 0), u"1"_s); // the row number is the shown position
    // Sorting ascending on the row-number column brings back model order after the Name sort.
    QVERIFY(model.sortRows(0, Qt::AscendingOrder));
    QCOMPARE(model.vRow(1), 1);
    QVERIFY(model.sortRows(0, Qt::DescendingOrder));
    QCOMPARE(model.vRow(1), 3);

    // No setRows call is made here; writing row 1 makes the grid grow.
    AGridModel single;
    single.setColumns({column(u"Name"_s)});
    single.SetText(1, u"Name"_s, u"only"_s);
    QVERIFY(!single.sortRows(0, Qt::AscendingOrder)); // one row holds data: nothing to sort
}

// A hidden row leaves the view. rowCount and vCount count only visible rows, vRow skips hidden
// ones, and Radif of a hidden row is 0.
void TestAGridModel::hiddenRowsLeaveTheView()
{
    AGridModel model;
    model.setColumns({column(u"Name"_s)});
    model.setRows(5);
    for (int r = 1; r <= 4; ++r)
        model.SetText(r, u"Name"_s, QString::number(r));
    model.SetHidden(2, true);
    QCOMPARE(model.rowCount(), 3);
    // With row 2 hidden, view position 2 shows row 3.
    QCOMPARE(model.vRow(2), 3);
    QCOMPARE(model.Radif(2), 0);
    QCOMPARE(model.vCount(), 3);
    // Both rows are checked, but only visible row 3 is listed below.
    model.SetCheck(2, true);
    model.SetCheck(3, true);
    QCOMPARE(model.checkedTexts(0), QStringList{u"3"_s}); // hidden rows are not listed
    // Unhiding puts row 2 back in its own place, not at the end.
    model.SetHidden(2, false);
    QCOMPARE(model.vRow(2), 2);
}

// InsertGridRow(2) pushes rows down and grows the capacity from 5 to 6. DeleteGridRow pulls rows
// up and keeps the capacity. LastAffectedRow follows the last row that holds data, first 3 and
// then 2.
void TestAGridModel::insertAndDeleteRows()
{
    AGridModel model;
    model.setColumns({column(u"Name"_s)});
    model.setRows(5);
    model.SetText(1, u"Name"_s, u"a"_s);
    model.SetText(2, u"Name"_s, u"b"_s);
    model.InsertGridRow(2);
    QCOMPARE(model.GetText(2, u"Name"_s), QString());
    QCOMPARE(model.GetText(3, u"Name"_s), u"b"_s);
    QCOMPARE(model.LastAffectedRow(), 3);
    QCOMPARE(model.Rows(), 6);
    model.DeleteGridRow(1);
    QCOMPARE(model.GetText(2, u"Name"_s), u"b"_s);
    QCOMPARE(model.LastAffectedRow(), 2);
    QCOMPARE(model.Rows(), 6); // the capacity stays
}

void TestAGridModel::lazyLoadingFromQuery()
{
    AGridModel model;
    AGridColumn weight = column(u"Weight"_s, EditNumeric);
    weight.Decimal = 0;
    AGridColumn fi = column(u"Fi"_s, EditCommaNumeric);
    fi.Exps = u"SumFi/Weight"_s;
    // Fi has no field in the source. The test checks below that the access hook is never asked
    // about it.
    fi.JustExpNoQuery = true;
    model.setColumns({column(u"Sharh"_s), column(u"SumFi"_s, EditCommaNumeric), weight, fi});
    QList<QVariantList> records;
    for (int i = 0; i < 1000; ++i)
        records << QVariantList{QStringLiteral("row %1").arg(i), 1000.0 * i, 10.7};
    auto source = std::make_unique<ListSource>(QStringList{u"Sharh"_s, u"SumFi"_s, u"Weight"_s}, records);
    // The raw pointer stays valid after ownership moves into the model, so seeks can still be
    // read.
    ListSource* raw = source.get();
    QStringList asked;
    // The hook is called with the row and column name before a cell is read. Setting needLoad to
    // false leaves that cell empty, which is what happens to row 3's Sharh.
    model.OnAQueryAccess = [&](int row, const QString& col, bool& needLoad) {
        asked << QStringLiteral("%1:%2").arg(row).arg(col);
        if (row == 3 && col == u"Sharh")
            needLoad = false;
    };
    model.InitialForUseQuery(std::move(source), false);
    QCOMPARE(model.rowCount(), 1000);
    // LastAffectedRow equals the record count at once, before any record is read.
    QCOMPARE(model.LastAffectedRow(), 1000);
    QCOMPARE(raw->seeks, 0); // nothing is read before it is needed
    // Row 2 is record 1.
    QCOMPARE(model.GetText(2, u"Sharh"_s), u"row 1"_s);
    QCOMPARE(model.GetReal(2, u"Weight"_s), 10.7);      // the fraction is kept
    // The value is record 1's SumFi of 1000 divided by the unrounded 10.7, even though Weight has
    // Decimal 0.
    QCOMPARE(model.GetReal(2, u"Fi"_s), 1000.0 / 10.7); // from the weight as it is
    QCOMPARE(model.GetText(3, u"Sharh"_s), QString());  // the form kept it out
    QVERIFY(asked.contains(u"2:SumFi"_s));
    QVERIFY(!asked.contains(u"2:Fi"_s)); // computed only
    // A bound on seeks shows that only the touched rows were read, not all 1000 records.
    QVERIFY(raw->seeks < 20);
    // Rows not read yet still find their fields after the columns changed places.
    model.ExChangeCol(0, 2);
    // Row 5 is record 4, found by field name and not by column position.
    QCOMPARE(model.GetText(5, u"Sharh"_s), u"row 4"_s);
    QCOMPARE(model.GetReal(5, u"Weight"_s), 10.7);
}

// Each row holds Decimal, the loaded value, the GetReal result, the display text and the edit-role
// text. Display rounds to Decimal places, so 10.7 shows 11 and 1234.5 shows 1,234, while the edit
// text keeps the fraction.
void TestAGridModel::loadedNumbersKeepTheirValue_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("real");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("editor");
    // A column without decimals used to cut a fraction off: 10.7 read as 10, and its total lost
    // the fractions of every row.
    QTest::newRow("fraction, no decimals") << 0 << QVariant(10.7) << 10.7 << u"11"_s << u"10.7"_s;
    QTest::newRow("negative fraction") << 0 << QVariant(-2.6) << -2.6 << u"-3"_s << u"-2.6"_s;
    QTest::newRow("fraction as text") << 0 << QVariant(u"1234.5"_s) << 1234.5 << u"1,234"_s << u"1,234.5"_s;
    QTest::newRow("whole real") << 0 << QVariant(2500.0) << 2500.0 << u"2,500"_s << u"2,500"_s;
    QTest::newRow("integer") << 0 << QVariant(qint64(-750000)) << -750000.0 << u"-750,000"_s << u"-750,000"_s;
    QTest::newRow("two decimals") << 2 << QVariant(3.14159) << 3.14159 << u"3.14"_s << u"3.1416"_s;
}

void TestAGridModel::loadedNumbersKeepTheirValue()
{
    QFETCH(int, decimals);
    QFETCH(QVariant, value);
    QFETCH(double, real);
    QFETCH(QString, shown);
    QFETCH(QString, editor);
    AGridModel model;
    AGridColumn amount = column(u"Amount"_s, EditCommaNumeric, ANumber);
    amount.Decimal = decimals;
    amount.hasJam = true;
    model.setColumns({amount});
    // Two equal records are loaded, so the all total must be exactly twice one value.
    model.InitialForUseQuery(
        std::make_unique<ListSource>(QStringList{u"Amount"_s}, QList<QVariantList>{{value}, {value}}), false);
    QCOMPARE(model.GetReal(1, u"Amount"_s), real);
    // View row 0 is model row 1.
    QCOMPARE(model.data(model.index(0, 0)).toString(), shown);
    QCOMPARE(model.data(model.index(0, 0), Qt::EditRole).toString(), editor);
    QCOMPARE(model.totals(0).all, 2 * real); // the totals add what the rows hold
}

// An empty source gives no rows, a LastAffectedRow of 0 and a visible total of 0.
void TestAGridModel::emptyQueryGivesNoRows()
{
    AGridModel model;
    AGridColumn amount = column(u"SumFi"_s, EditCommaNumeric);
    amount.hasJam = true;
    model.setColumns({amount});
    model.InitialForUseQuery(std::make_unique<ListSource>(QStringList{u"SumFi"_s}, QList<QVariantList>{}),
                             false);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.LastAffectedRow(), 0);
    QCOMPARE(model.totals(0).visible, 0.0);
}

QTEST_GUILESS_MAIN(TestAGridModel)
#include "tst_agrid_model.moc"

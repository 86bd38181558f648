// The grid's column-menu dialogs that look at its rows: the numbers missing from a column.
#include "support/grid_columns.h"

#include "support/scripted_prompt.h"
#include "ui/agrid.h"
#include "ui/grid_fill_dialog.h"
#include "ui/grid_gap_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>

using namespace ui;
using namespace Qt::Literals::StringLiterals;

// Mixes a pure check of FindMissingNumbers driven by a data table with checks of the column-menu,
// fill and gap dialogs built on a live AGrid.
class TestGridDialogs : public QObject {
    Q_OBJECT
private slots:
    void missingNumbers_data();
    void missingNumbers();
    void gapDialogListsVisibleRowsOnly();
    void columnMenuCarriesEveryDialog();
    void fillWritesVisibleRowsByKeys();
    void fillThatFailsWritesNothing();
};

namespace {

// Weight, price and amount of four rows; the third is hidden.
void fillGoodsRows(AGrid& grid)
{
    grid.setColumns({testsupport::gridColumn(u"Vazn"_s, EditNumeric),
                     testsupport::gridColumn(u"Fi"_s, EditCommaNumeric),
                     testsupport::gridColumn(u"SumFi"_s, EditCommaNumeric)});
    // Ten rows exist but only 1..4 get values; row numbers passed to the model start at 1.
    grid.setRows(10);
    const QList<std::pair<double, double>> rows{{10, 2000}, {2.5, 400}, {1, 1}, {4, 0}};
    for (int i = 0; i < rows.size(); ++i) {
        grid.model()->SetReal(i + 1, u"Vazn"_s, rows.at(i).first);
        grid.model()->SetReal(i + 1, u"Fi"_s, rows.at(i).second);
        // -1 marks every amount as unwritten, so a later read shows which rows a fill reached.
        grid.model()->SetReal(i + 1, u"SumFi"_s, -1);
    }
    // Row 3 holds (1, 1); hiding it means a fill must leave its -1 alone.
    grid.model()->SetHidden(3, true);
}

// Reads rows 1..4 including the hidden one, so rows a fill skipped show up as -1.
QList<double> amounts(const AGrid& grid)
{
    QList<double> values;
    for (int row = 1; row <= 4; ++row)
        values.append(grid.model()->GetReal(row, u"SumFi"_s));
    return values;
}

void typeAndApply(GridFillDialog& dialog, const QString& expression)
{
    dialog.show();
    // Key clicks only reach an active window, so the test waits for activation before typing.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Index 2 is the third column set by fillGoodsRows, in the order given there.
    dialog.columnList()->setCurrentRow(2); // SumFi
    dialog.expressionEdit()->setFocus();
    QTest::keyClicks(dialog.expressionEdit(), expression);
    QTest::keyClick(dialog.expressionEdit(), Qt::Key_F12);
}

} // namespace

// After the column items and "پيش فرض...", the menu lists the dialogs in this order.
void TestGridDialogs::columnMenuCarriesEveryDialog()
{
    AGrid grid;
    fillGoodsRows(grid);
    std::unique_ptr<QMenu> menu(grid.makePopup());
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts.append(a->text());
    // Everything after this entry is compared; requiring a position above 0 also checks that
    // column items come before it.
    const int defaults = int(texts.indexOf(u"پيش فرض..."_s));
    QVERIFY(defaults > 0);
    QCOMPARE(texts.mid(defaults + 1),
             QStringList({u"بازيابي فرم Excel"_s, u"انتقال به فرم Excel"_s, u"تنظيمات ..."_s, u"فيلتر..."_s,
                          u"پر کردن يک ستون با يک مقدار"_s, u"کنترل شماره هاي خالي در يک ستون"_s,
                          u"مشاهده يک رکورد"_s}));
}

// F12 works the expression out row by row over the visible rows, names reading the same row.
void TestGridDialogs::fillWritesVisibleRowsByKeys()
{
    testsupport::ScriptedPrompt prompt;
    AGrid grid;
    fillGoodsRows(grid);
    GridFillDialog dialog(&grid);
    QCOMPARE(dialog.windowTitle(), u"پر کردن يک ستون با يک مقدار"_s);
    QCOMPARE(dialog.columnList()->count(), 3);
    // Traced: row 1 is 10*2000 + 500 (2000 > 1000) = 20500; row 2 is 2.5*400 + 0 = 1000; row 3 is
    // hidden and stays -1; row 4 is 4*0 + 0 = 0.
    typeAndApply(dialog, u"vazn*fi+IF(fi>1000, 500, 0)"_s);
    QCOMPARE(prompt.texts(), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(amounts(grid), QList<double>({20500, 1000, -1, 0}));
}

// One row dividing by zero refuses the whole fill and names the row; no cell changes.
void TestGridDialogs::fillThatFailsWritesNothing()
{
    testsupport::ScriptedPrompt prompt;
    AGrid grid;
    fillGoodsRows(grid);
    GridFillDialog dialog(&grid);
    // Only row 4 has Fi 0; rows 1 and 2 would divide cleanly, yet they must still hold -1
    // afterwards.
    typeAndApply(dialog, u"vazn/fi"_s);
    QCOMPARE(prompt.texts(), QStringList({u"رديف 3: تقسيم بر صفر"_s}));
    // The refusal leaves the dialog open for another expression.
    QVERIFY(dialog.isVisible());
    QCOMPARE(amounts(grid), QList<double>({-1, -1, -1, -1}));
}

void TestGridDialogs::missingNumbers_data()
{
    QTest::addColumn<QList<qint64>>("values");
    QTest::addColumn<QList<qint64>>("missing");
    QTest::addColumn<qint64>("more");
    // Each gap between distinct values is listed in order: 1,2,5,6,9 misses 3,4 and 7,8.
    QTest::newRow("two gaps") << QList<qint64>{1, 2, 5, 6, 9} << QList<qint64>{3, 4, 7, 8} << qint64(0);
    QTest::newRow("repeats count once") << QList<qint64>{1, 1, 3, 3} << QList<qint64>{2} << qint64(0);
    QTest::newRow("descending step lists nothing") << QList<qint64>{5, 3, 4} << QList<qint64>{} << qint64(0);
    QTest::newRow("negative start") << QList<qint64>{-2, 1} << QList<qint64>{-1, 0} << qint64(0);
    QTest::newRow("one value") << QList<qint64>{7} << QList<qint64>{} << qint64(0);
    // Between 1 and 999,999,999,999 lie 999,999,999,997 numbers; the cap of 5 lists 2..6 and more
    // holds the other 999,999,999,992.
    QTest::newRow("huge gap is cut") << QList<qint64>{1, 999'999'999'999} << QList<qint64>{2, 3, 4, 5, 6}
                                     << qint64(999'999'999'997 - 5);
}

void TestGridDialogs::missingNumbers()
{
    QFETCH(QList<qint64>, values);
    QFETCH(QList<qint64>, missing);
    QFETCH(qint64, more);
    // The second argument caps how many numbers are listed; more counts the missing numbers left
    // unlisted.
    const MissingNumbers found = FindMissingNumbers(values, 5);
    // mid(0, 5) cuts the expected list to the same cap of 5.
    QCOMPARE(found.numbers, missing.mid(0, 5));
    QCOMPARE(found.more, more);
}

void TestGridDialogs::gapDialogListsVisibleRowsOnly()
{
    AGrid grid;
    grid.setColumns(
        {testsupport::gridColumn(u"Sharh"_s), testsupport::gridColumn(u"ResidNo"_s, EditCommaNumeric)});
    grid.setRows(8);
    const QList<int> numbers{101, 102, 104, 105, 108};
    for (int i = 0; i < numbers.size(); ++i)
        grid.model()->SetReal(i + 1, u"ResidNo"_s, numbers.at(i));
    // With row 4 hidden the visible values are 101, 102, 104, 108, which leaves 103 and 105..107.
    grid.model()->SetHidden(4, true); // 105 hidden: 105..107 missing in view
    GridGapDialog dialog(&grid);
    // Of the two columns only one is offered.
    QCOMPARE(dialog.columnList()->count(), 1);
    QStringList shown;
    for (int i = 0; i < dialog.gapList()->count(); ++i)
        shown.append(dialog.gapList()->item(i)->text());
    QCOMPARE(shown, QStringList({u"103"_s, u"105"_s, u"106"_s, u"107"_s}));
}

QTEST_MAIN(TestGridDialogs)
#include "tst_grid_dialogs.moc"

// A box or grid cell stops taking characters at the width of the column it is stored in, so a
// long text is cut while typing, never refused by the database at the save.
#include "support/grid_columns.h"
#include "support/key_typing.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/app_look.h"
#include "ui/column_limits.h"

#include "db/schema/table_names.h"

#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

class TestColumnLimits : public QObject {
    Q_OBJECT

private slots:
    // The look is applied once for the whole suite, before any box or grid is made.
    void initTestCase() { ui::applyApplicationLook(*qApp); }
    void boxTakesTheColumnsWidth_data();
    void boxTakesTheColumnsWidth();
    void gridCellTakesTheColumnsWidth();
};

// Each row holds a table constant, a column name and how many of 300 typed characters stay. Text
// columns keep 50 to 250 characters, and the numeric Keraye column keeps all 300.
void TestColumnLimits::boxTakesTheColumnsWidth_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("kept"); // of 300 typed characters
    QTest::newRow("car number") << db::tables::BarNameh << u"CarNo"_s << 50;
    QTest::newRow("cost description") << db::tables::BarNameh << u"MotafarregheSharh"_s << 100;
    QTest::newRow("account name") << db::tables::Accounts << u"AccOnvan"_s << 200;
    QTest::newRow("item name") << db::tables::Items << u"ItemName"_s << 250;
    QTest::newRow("a number column sets no limit") << db::tables::BarNameh << u"Keraye"_s << 300;
}

void TestColumnLimits::boxTakesTheColumnsWidth()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, kept);
    QWidget window;
    auto* box = new ui::AEdit(&window);
    (new QVBoxLayout(&window))->addWidget(box);
    // The limit is set from the stored column's width before any typing starts.
    ui::LimitToColumn(box, table, column);
    // The window must become active, or the key events would reach no focused widget.
    QVERIFY(testsupport::showActive(window));
    box->setFocus();
    // The text goes in as key presses and not through setText, so the limit applies while typing.
    testsupport::typeText(box, QString(300, u'ب'));
    QCOMPARE(box->text().size(), kept);
}

void TestColumnLimits::gridCellTakesTheColumnsWidth()
{
    QWidget window;
    auto* grid = new ui::AGrid(&window);
    (new QVBoxLayout(&window))->addWidget(grid);
    ui::AGridColumn sharh = testsupport::gridColumn(u"Sharh"_s, ui::EditNormal, true);
    // The limit goes on the column description before setColumns, so the grid's editor takes it.
    ui::LimitToColumn(sharh, db::tables::DPRoozaneh, u"Sharh"_s);
    grid->setColumns({sharh});
    grid->setRows(3);
    window.resize(500, 300);
    QVERIFY(testsupport::showActive(window));
    grid->setFocus();
    // Keys go to whatever widget has focus, so they reach the editor the grid uses for the cell.
    testsupport::typeIntoFocus(QString(80, u'ش'));
    // Return ends the edit, and only the first 50 of 80 characters reach the model.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->model()->GetText(1, u"Sharh"_s).size(), 50);
}

QTEST_MAIN(TestColumnLimits)
#include "tst_column_limits.moc"

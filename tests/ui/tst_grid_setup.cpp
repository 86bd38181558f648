// The grid's layout dialog: columns rearranged and changed, applied by keys and stored per user.
#include "support/grid_columns.h"
#include "support/key_typing.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/agrid.h"
#include "ui/grid_layout_store.h"
#include "ui/grid_setup_dialog.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTest>

using namespace ui;
using namespace Qt::Literals::StringLiterals;

class TestGridSetup : public QObject {
    Q_OBJECT
private slots:
    void arranged_data();
    void arranged();
    void dialogAppliesAndStoresByKeys();
};

namespace {

QList<AGridColumn> goodsColumns()
{
    AGridColumn id = testsupport::gridColumn(u"ID"_s);
    id.SystemCol = true;
    return {testsupport::gridColumn(u"Sharh"_s), id, testsupport::gridColumn(u"Vazn"_s, EditNumeric),
            testsupport::gridColumn(u"Fi"_s, EditCommaNumeric)};
}

QString namesOf(const QList<AGridColumn>& columns)
{
    QStringList names;
    for (const AGridColumn& c : columns)
        names.append(c.Name + (c.Hidden ? u"-"_s : QString()));
    return names.join(u' ');
}

} // namespace

void TestGridSetup::arranged_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("hide");
    QTest::addColumn<QString>("expected");
    QTest::newRow("as it was") << QStringList{u"Sharh"_s, u"Vazn"_s, u"Fi"_s} << QString()
                               << u"Sharh ID Vazn Fi"_s;
    QTest::newRow("internal column keeps its place")
        << QStringList{u"Fi"_s, u"Sharh"_s, u"Vazn"_s} << QString() << u"Fi ID Sharh Vazn"_s;
    QTest::newRow("names in any case, one hidden")
        << QStringList{u"vazn"_s, u"FI"_s, u"sharh"_s} << u"fi"_s << u"Vazn ID Fi- Sharh"_s;
}

void TestGridSetup::arranged()
{
    QFETCH(QStringList, order);
    QFETCH(QString, hide);
    QFETCH(QString, expected);
    QList<ColumnSetup> lines;
    for (const QString& name : order) {
        ColumnSetup line;
        line.name = name;
        line.title = u"t"_s + name;
        line.hidden = !hide.isEmpty() && name.compare(hide, Qt::CaseInsensitive) == 0;
        line.width = 77;
        lines.append(line);
    }
    const QList<AGridColumn> result = ArrangedColumns(goodsColumns(), lines);
    QCOMPARE(namesOf(result), expected);
    QCOMPARE(result.at(1).Title, u"ID"_s); // the internal column is left as it was
    QCOMPARE(result.at(0).Title, u"t"_s + order.first());
    QCOMPARE(result.at(0).Width, 77);
}

// The second line moved up, a title typed and a column hidden; F2 applies, and a grid made
// afterwards for the same form and user comes up with the same layout.
void TestGridSetup::dialogAppliesAndStoresByKeys()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    GridLayoutStore store(FormContext{temp.books(), 7});
    QWidget form;
    form.setObjectName(u"FGoods"_s);
    auto* grid = new AGrid(&form);
    grid->setColumns(goodsColumns());
    grid->setLayoutStore(&store);
    grid->model()->SetReal(1, u"Vazn"_s, 12);

    GridSetupDialog dialog(grid);
    QCOMPARE(dialog.windowTitle(), u"تنظيمات جدول"_s);
    QCOMPARE(dialog.table()->rowCount(), 3); // the internal column is not listed
    QVERIFY(testsupport::showActive(dialog));
    dialog.table()->setFocus();
    dialog.table()->setCurrentCell(1, GridSetupDialog::Title);
    dialog.moveLine(-1);
    QCOMPARE(dialog.table()->item(0, GridSetupDialog::Name)->text(), u"Vazn"_s);
    QCOMPARE(dialog.table()->currentRow(), 0);
    for (const QChar c : u"وزن"_s) // the first letter opens the cell's editor
        testsupport::typeIntoFocus(QString(c));
    testsupport::pressInFocus(Qt::Key_Return);
    qobject_cast<QComboBox*>(dialog.table()->cellWidget(2, GridSetupDialog::Hidden))->setCurrentIndex(1);
    dialog.searchField()->setCurrentText(u"Sharh"_s);
    dialog.table()->setFocus();
    testsupport::pressInFocus(Qt::Key_F2);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const AGridModel& m = *grid->model();
    QCOMPARE(namesOf(m.columns()), u"Vazn ID Sharh Fi-"_s);
    QCOMPARE(m.column(0).Title, u"وزن"_s);
    QCOMPARE(m.GetReal(1, u"Vazn"_s), 12.0); // cells go with their columns
    QCOMPARE(m.look().SearchField, u"Sharh"_s);

    auto* again = new AGrid(&form);
    again->setColumns(goodsColumns());
    store.load(grid->layoutKey(), *again->model());
    QCOMPARE(namesOf(again->model()->columns()), u"Vazn ID Sharh Fi-"_s);
    QCOMPARE(again->model()->column(0).Title, u"وزن"_s);
}

QTEST_MAIN(TestGridSetup)
#include "tst_grid_setup.moc"

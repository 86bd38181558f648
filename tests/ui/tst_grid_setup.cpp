// The grid's layout dialog: columns rearranged and changed, applied by keys and stored per user.
#include "support/grid_columns.h"
#include "support/key_typing.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/agrid.h"
#include "ui/grid_layout_store.h"
#include "ui/grid_look_panel.h"
#include "ui/grid_setup_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QTableWidget>
#include <QTest>

using namespace ui;
using namespace Qt::Literals::StringLiterals;

// Qt Test runs each private slot as one test; arranged and lineColours run once for every row
// their matching _data slot adds.
class TestGridSetup : public QObject {
    Q_OBJECT
private slots:
    void arranged_data();
    void arranged();
    void dialogAppliesAndStoresByKeys();
    void lineColours_data();
    void lineColours();
    void coloursAndFontsDrawnLiveAndStored();
};

namespace {

// Builds a new list on each call, in the order Sharh, ID, Vazn, Fi, so every grid and every
// ArrangedColumns call starts from the same untouched columns.
QList<AGridColumn> goodsColumns()
{
    AGridColumn id = testsupport::gridColumn(u"ID"_s);
    // SystemCol marks ID as the internal column: the expectations keep it at index 1 whatever the
    // order, and the setup dialog lists only the other three.
    id.SystemCol = true;
    return {testsupport::gridColumn(u"Sharh"_s), id, testsupport::gridColumn(u"Vazn"_s, EditNumeric),
            testsupport::gridColumn(u"Fi"_s, EditCommaNumeric)};
}

// Joins the names with spaces and marks hidden columns with a trailing "-"; for example, Sharh, ID
// and a hidden Fi give "Sharh ID Fi-", so a whole arrangement is checked in one comparison.
QString namesOf(const QList<AGridColumn>& columns)
{
    QStringList names;
    for (const AGridColumn& c : columns)
        names.append(c.Name + (c.Hidden ? u"-"_s : QString()));
    return names.join(u' ');
}

} // namespace

// Each row lists the three listed columns in their new order, the one to hide (empty for none) and
// the expected names. In the second row, Fi, Sharh and Vazn fill the three free places around ID,
// which gives "Fi ID Sharh Vazn".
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
    // Each line gets the title "t" plus its name and a width of 77, so the checks can tell that
    // the first line's values reached the first column.
    QList<ColumnSetup> lines;
    for (const QString& name : order) {
        ColumnSetup line;
        line.name = name;
        line.title = u"t"_s + name;
        // An empty hide hides nothing. Otherwise the comparison ignores case, so "fi" hides the
        // line named "FI".
        line.hidden = !hide.isEmpty() && name.compare(hide, Qt::CaseInsensitive) == 0;
        line.width = 77;
        lines.append(line);
    }
    // The line names may differ in case from the column names, as "vazn" does from "Vazn"; the
    // expected strings show that the result keeps the columns' own spelling.
    const QList<AGridColumn> result = ArrangedColumns(goodsColumns(), lines);
    QCOMPARE(namesOf(result), expected);
    // ID sits at index 1 in every expected row, so its unchanged title shows that no setup line
    // reached it; index 0 is whichever column came first in order.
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
    // The grid is given this store, and a later grid loads from it with the first grid's
    // layoutKey; that is how the saved layout is checked.
    GridLayoutStore store(FormContext{temp.books(), 7});
    QWidget form;
    form.setObjectName(u"FGoods"_s);
    auto* grid = new AGrid(&form);
    grid->setColumns(goodsColumns());
    grid->setLayoutStore(&store);
    // A value in row 1 before rearranging lets the checks show that cells move with their column
    // rather than staying at a position.
    grid->model()->SetReal(1, u"Vazn"_s, 12);

    GridSetupDialog dialog(grid);
    QCOMPARE(dialog.windowTitle(), u"تنظيمات جدول"_s);
    QCOMPARE(dialog.table()->rowCount(), 3); // the internal column is not listed
    QVERIFY(testsupport::showActive(dialog));
    dialog.table()->setFocus();
    // Row 1 starts as Vazn; moveLine(-1) lifts it to row 0, and the current row follows it there,
    // so the title typed next goes to Vazn.
    dialog.table()->setCurrentCell(1, GridSetupDialog::Title);
    dialog.moveLine(-1);
    QCOMPARE(dialog.table()->item(0, GridSetupDialog::Name)->text(), u"Vazn"_s);
    QCOMPARE(dialog.table()->currentRow(), 0);
    // The letters go one at a time: the first one opens the Title cell's editor and the rest are
    // typed into it, then Return commits the edit.
    for (const QChar c : u"وزن"_s) // the first letter opens the cell's editor
        testsupport::typeIntoFocus(QString(c));
    testsupport::pressInFocus(Qt::Key_Return);
    // After the move the rows are Vazn, Sharh, Fi, so row 2 is Fi; choosing index 1 in its Hidden
    // combo is what yields "Fi-" below.
    qobject_cast<QComboBox*>(dialog.table()->cellWidget(2, GridSetupDialog::Hidden))->setCurrentIndex(1);
    dialog.searchField()->setCurrentText(u"Sharh"_s);
    dialog.table()->setFocus();
    // F2 is pressed from the table, as the user would press it, and it both applies and accepts
    // the dialog.
    testsupport::pressInFocus(Qt::Key_F2);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const AGridModel& m = *grid->model();
    // Vazn comes first, ID keeps index 1, then Sharh and the hidden Fi.
    QCOMPARE(namesOf(m.columns()), u"Vazn ID Sharh Fi-"_s);
    QCOMPARE(m.column(0).Title, u"وزن"_s);
    QCOMPARE(m.GetReal(1, u"Vazn"_s), 12.0); // cells go with their columns
    QCOMPARE(m.look().SearchField, u"Sharh"_s);

    // A second grid on the same form starts from the default columns; loading with the first
    // grid's key must bring back the saved order, hiding and title.
    auto* again = new AGrid(&form);
    again->setColumns(goodsColumns());
    store.load(grid->layoutKey(), *again->model());
    QCOMPARE(namesOf(again->model()->columns()), u"Vazn ID Sharh Fi-"_s);
    QCOMPARE(again->model()->column(0).Title, u"وزن"_s);
}

void TestGridSetup::lineColours_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("foreOn");
    QTest::addColumn<bool>("backOn");
    QTest::addColumn<QColor>("fore");
    QTest::addColumn<QColor>("back");
    // In every row where a switch is off, the expected colour is navy on white, the same as the
    // normal row: a line that is switched off falls back to the grid's own colours.
    const QColor navy(0, 0, 0x80), maroon(0x80, 0, 0);
    QTest::newRow("normal row") << int(GridLookSample::Normal) << true << true << navy << QColor(Qt::white);
    QTest::newRow("selected, switched on")
        << int(GridLookSample::Selected) << true << true << QColor(Qt::black) << QColor(Qt::cyan);
    QTest::newRow("selected, switched off: the grid's colours")
        << int(GridLookSample::Selected) << false << false << navy << QColor(Qt::white);
    QTest::newRow("incomplete, background only")
        << int(GridLookSample::Incomplete) << false << true << navy << QColor(Qt::black);
    QTest::newRow("incomplete, text only")
        << int(GridLookSample::Incomplete) << true << false << maroon << QColor(Qt::white);
    QTest::newRow("extra") << int(GridLookSample::Extra) << true << true << QColor(Qt::black)
                           << QColor(Qt::magenta);
    QTest::newRow("focused") << int(GridLookSample::Focused) << true << true << QColor(Qt::white)
                             << QColor(Qt::black);
    QTest::newRow("focused, switched off")
        << int(GridLookSample::Focused) << false << false << navy << QColor(Qt::white);
}

// The sample gives each kind of row the colours the grid gives it under the same switches.
void TestGridSetup::lineColours()
{
    QFETCH(int, line);
    QFETCH(bool, foreOn);
    QFETCH(bool, backOn);
    QFETCH(QColor, fore);
    QFETCH(QColor, back);
    // One data row sets all four fore switches to foreOn and all four back switches to backOn, so
    // every kind of line is turned on or off together.
    AGridLook look;
    look.ActiveFocusedForeColor = look.ActiveSelectedForeColor = look.ActiveNecessaryForeColor =
        look.ActiveExtraForeColor = foreOn;
    look.ActiveFocusedBackColor = look.ActiveSelectedBackColor = look.ActiveNecessaryBackColor =
        look.ActiveExtraBackColor = backOn;
    const auto [f, b] = GridLookSample::lineColours(look, GridLookSample::Line(line));
    QCOMPARE(f, fore);
    QCOMPARE(b, back);

    // The grid itself: a checked row and a row lacking its required value.
    AGrid grid;
    AGridColumn name = testsupport::gridColumn(u"Sharh"_s);
    name.Necessary = true;
    grid.setColumns({name, testsupport::gridColumn(u"Fi"_s, EditCommaNumeric)});
    grid.model()->setLook(look);
    grid.model()->SetText(1, u"Sharh"_s, u"سيب"_s);
    grid.model()->SetReal(2, u"Fi"_s, 100);
    grid.model()->SetCheck(1, true);
    grid.model()->SetText(3, u"Sharh"_s, u"انار"_s);
    grid.model()->SetExtraColor(3, true);
    const QMap<int, int> rowOf{{GridLookSample::Normal, 0},
                               {GridLookSample::Selected, 1},
                               {GridLookSample::Incomplete, 2},
                               {GridLookSample::Extra, 3}};
    // Focused has no entry in the map and Normal maps to 0, so for both of them only the sample is
    // checked.
    if (!rowOf.contains(line) || rowOf.value(line) == 0)
        return;
    // The values in rowOf are 1-based grid rows, while index() is 0-based; for example, Incomplete
    // is row 2, which is index(1, 0).
    const QModelIndex cell = grid.model()->index(rowOf.value(line) - 1, 0);
    QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), fore);
    QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), back);
}

// A row colour picked in the colour dialog and switched on, a column's background picked from its
// line with Enter and its text colour cleared with Delete, and a bold cell font from the font
// dialog: the samples show them at once, F2 gives them to the grid and the stored layout keeps them.
void TestGridSetup::coloursAndFontsDrawnLiveAndStored()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    testsupport::ModalGuard guard;
    GridLayoutStore store(FormContext{temp.books(), 7});
    QWidget form;
    form.setObjectName(u"FGoods"_s);
    auto* grid = new AGrid(&form);
    QList<AGridColumn> columns = goodsColumns();
    // Sharh starts with red text so that its ForeColor cell can be seen to be red before Delete
    // clears it.
    columns[0].ColForeColor = Qt::red;
    grid->setColumns(columns);
    grid->setLayoutStore(&store);

    GridSetupDialog dialog(grid);
    QVERIFY(testsupport::showActive(dialog));
    GridLookPanel* panel = dialog.lookPanel();
    GridLookSample* sample = panel->sample();
    // Each call grabs the sample again and reads the pixel at the centre of the line, 2 pixels
    // below its top, so it shows what is drawn at that moment, before F2.
    const auto sampled = [sample](int line) {
        const QRect r = sample->lineRect(line);
        return sample->grab().toImage().pixelColor(r.center().x(), r.top() + 2);
    };
    QCOMPARE(sampled(GridLookSample::Selected), QColor(Qt::white)); // switched off at first

    // whenModal handles the next modal dialog; the click opens the colour dialog, and QTRY waits
    // until the handler has run.
    auto picked = testsupport::whenModal([](QWidget* w) {
        auto* colours = testsupport::as<QColorDialog>(w);
        colours->setCurrentColor(Qt::yellow);
        colours->accept();
    });
    QTest::mouseClick(panel->backSwatch(GridLookPanel::Selected), Qt::LeftButton);
    QTRY_VERIFY(*picked);
    QCOMPARE(panel->backSwatch(GridLookPanel::Selected)->colour(), QColor(Qt::yellow));
    QCOMPARE(sampled(GridLookSample::Selected), QColor(Qt::white)); // its switch is still off
    panel->backSwitch(GridLookPanel::Selected)->click();
    // Turning the switch on shows yellow at once, without F2, which proves the sample is redrawn
    // as the settings change.
    QCOMPARE(sampled(GridLookSample::Selected), QColor(Qt::yellow));
    QVERIFY(!panel->foreSwitch(GridLookPanel::Header)); // the header's colours are always on

    QString family; // one the machine has in bold
    // The first family that has a Bold style is taken, and it is replaced only by DejaVu Sans if
    // that family also has Bold.
    for (const QString& f : QFontDatabase::families())
        if (QFontDatabase::styles(f).contains(u"Bold"_s) && (family.isEmpty() || f == u"DejaVu Sans"_s))
            family = f;
    if (family.isEmpty())
        QSKIP("no font with a bold style is installed");
    QFont bold;
    auto fontPicked = testsupport::whenModal([&bold, family](QWidget* w) {
        auto* fonts = testsupport::as<QFontDialog>(w);
        fonts->setCurrentFont(QFont(family, 13, QFont::Bold));
        // The font is kept as the dialog reports it, so the later checks compare against the font
        // the dialog actually settled on rather than the family that was asked for.
        bold = fonts->currentFont();
        fonts->accept();
    });
    QTest::mouseClick(panel->cellFontSample(), Qt::LeftButton);
    QTRY_VERIFY(*fontPicked);
    QVERIFY(bold.bold());
    // The label reads as the family followed by "(B)" and the size, for example "DejaVu
    // Sans(B)13".
    QCOMPARE(panel->cellFontSample()->text(), bold.family() + u"(B)13"_s);
    QCOMPARE(panel->cellFontSample()->font(), bold);

    // The colour and font dialogs took activation, so the setup dialog is made active again before
    // keys are sent to it.
    QVERIFY(testsupport::showActive(dialog));
    auto columnPicked = testsupport::whenModal([](QWidget* w) {
        auto* colours = testsupport::as<QColorDialog>(w);
        colours->setCurrentColor(Qt::green);
        colours->accept();
    });
    dialog.table()->setFocus();
    dialog.table()->setCurrentCell(0, GridSetupDialog::BackColor);
    // Return on a BackColor cell opens the colour dialog for that column's background.
    testsupport::pressInFocus(Qt::Key_Return);
    QTRY_VERIFY(*columnPicked);
    QVERIFY(testsupport::showActive(dialog));
    dialog.table()->setFocus();
    QCOMPARE(dialog.table()->item(0, GridSetupDialog::ForeColor)->background().color(), QColor(Qt::red));
    dialog.table()->setCurrentCell(0, GridSetupDialog::ForeColor);
    // Delete clears the column's text colour; checkLook expects ColForeColor to be invalid
    // afterwards.
    testsupport::pressInFocus(Qt::Key_Delete);
    QCOMPARE(dialog.table()->item(0, GridSetupDialog::ForeColor)->text(), u"رنگ جدول"_s);
    testsupport::pressInFocus(Qt::Key_F2);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // The same checks run on the live grid and on a grid loaded from the store, so everything F2
    // applied must also survive saving and loading.
    const auto checkLook = [&bold](const AGridModel& m) {
        QCOMPARE(m.look().SelectedBackColor, QColor(Qt::yellow));
        QVERIFY(m.look().ActiveSelectedBackColor);
        QVERIFY(m.look().hasFont);
        QCOMPARE(m.look().Font.family(), bold.family());
        QVERIFY(m.look().Font.bold());
        QCOMPARE(m.look().Font.pointSize(), 13);
        QCOMPARE(m.column(0).ColBackColor, QColor(Qt::green));
        QVERIFY(!m.column(0).ColForeColor.isValid());
    };
    checkLook(*grid->model());
    grid->model()->SetText(1, u"Sharh"_s, u"سيب"_s);
    // Checking row 1 makes it a selected row; index(0, 2) is its Vazn cell, which must now have
    // the yellow background and the 13-point cell font.
    grid->model()->SetCheck(1, true);
    QCOMPARE(grid->model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    QCOMPARE(grid->model()->index(0, 0).data(Qt::FontRole).value<QFont>().pointSize(), 13);

    AGrid again(&form);
    again.setColumns(goodsColumns());
    store.load(grid->layoutKey(), *again.model());
    checkLook(*again.model());
}

// Creates the application object and runs every private slot of TestGridSetup.
QTEST_MAIN(TestGridSetup)
#include "tst_grid_setup.moc"

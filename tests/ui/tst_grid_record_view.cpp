// "مشاهده يک رکورد" of the column menu: the focused row shown as one record; in an editable grid
// the cells the user may change are changed through it as if typed into the grid.
#include "support/grid_columns.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"

#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/agrid_footer.h"
#include "ui/grid_record_dialog.h"

#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace ui;
using namespace Qt::Literals::StringLiterals;

class TestGridRecordView : public QObject {
    Q_OBJECT
private slots:
    void readOnlyGridShowsTheRow();
    void editableGridChangesTheOpenCells();
    void refusedDateWritesNothing();
    void noRowNoView();
};

namespace {

// A goods grid: the receipt number is given by the books, weight, date and price are typed, the
// amount is worked out.
struct GoodsScreen {
    QWidget window;
    AGrid* grid;

    explicit GoodsScreen(bool editable)
    {
        window.setObjectName(u"FGoods"_s);
        grid = new AGrid(&window);
        (new QVBoxLayout(&window))->addWidget(grid);
        AGridColumn resid = testsupport::gridColumn(u"ResidNo"_s, EditNumeric, false);
        AGridColumn date = testsupport::gridColumn(u"Tarikh"_s, EditDate, editable);
        AGridColumn vazn = testsupport::gridColumn(u"Vazn"_s, EditNumeric, editable);
        AGridColumn fi = testsupport::gridColumn(u"Fi"_s, EditCommaNumeric, editable);
        AGridColumn sumFi = testsupport::gridColumn(u"SumFi"_s, EditCommaNumeric, false);
        sumFi.Exps = u"Vazn*Fi"_s;
        sumFi.hasJam = true;
        grid->setColumns({resid, date, vazn, fi, sumFi});
        grid->setRows(5);
        const QList<double> weights{10, 20, 30};
        for (int r = 1; r <= 3; ++r) {
            grid->model()->SetReal(r, u"ResidNo"_s, 100 + r);
            grid->model()->SetText(r, u"Tarikh"_s, u"1403/07/0"_s + QString::number(r));
            grid->model()->SetReal(r, u"Vazn"_s, weights.at(r - 1));
            grid->model()->SetReal(r, u"Fi"_s, 1000);
        }
        grid->SetSelectedJam();
        window.resize(600, 300);
    }
    // Opens the view from the column menu; `inside` works the dialog while it is open.
    void openView(std::function<void(GridRecordDialog*)> inside)
    {
        auto done =
            testsupport::whenModal([inside](QWidget* w) { inside(testsupport::as<GridRecordDialog>(w)); });
        std::unique_ptr<QMenu> menu(grid->makePopup());
        for (QAction* a : menu->actions())
            if (a->text() == u"مشاهده يک رکورد"_s)
                a->trigger();
        QTRY_VERIFY(*done);
    }
};

void retype(AEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    testsupport::typeIntoFocus(text);
}

} // namespace

void TestGridRecordView::readOnlyGridShowsTheRow()
{
    testsupport::ScriptedPrompt prompt;
    GoodsScreen s(false);
    QVERIFY(s.grid->isReadOnly());
    QVERIFY(testsupport::showActive(s.window));
    s.grid->goToRadif(2);
    QSignalSpy edits(s.grid, &AGrid::OnEditChange);
    s.openView([](GridRecordDialog* d) {
        QCOMPARE(d->windowTitle(), u"مشاهده يک رکورد"_s);
        QCOMPARE(d->edit(u"ResidNo"_s)->text(), u"102"_s);
        QCOMPARE(d->edit(u"Tarikh"_s)->text(), u"1403/07/02"_s);
        QCOMPARE(d->edit(u"Fi"_s)->text(), u"1,000"_s);
        QCOMPARE(d->edit(u"SumFi"_s)->text(), u"20,000"_s); // worked out by the grid
        for (const QString& name : {u"ResidNo"_s, u"Tarikh"_s, u"Vazn"_s, u"Fi"_s, u"SumFi"_s})
            QVERIFY2(d->edit(name)->isReadOnly(), qPrintable(name));
        QVERIFY(!d->okButton()->isVisible()); // nothing to confirm
        testsupport::pressInFocus(Qt::Key_F2);
        QVERIFY(d->isVisible());
        testsupport::pressInFocus(Qt::Key_Escape);
    });
    QCOMPARE(edits.count(), 0);
    QCOMPARE(s.grid->model()->GetReal(2, u"Fi"_s), 1000.0);
}

// The price and the date typed in the view reach the row as typed: the screen hears of each
// change, the amount and the footer follow; the receipt number and the amount stay closed.
void TestGridRecordView::editableGridChangesTheOpenCells()
{
    testsupport::ScriptedPrompt prompt;
    GoodsScreen s(true);
    QVERIFY(!s.grid->isReadOnly());
    QVERIFY(testsupport::showActive(s.window));
    s.grid->goToCell(2, u"Vazn"_s);
    QSignalSpy edits(s.grid, &AGrid::OnEditChange);
    s.openView([](GridRecordDialog* d) {
        QVERIFY(d->edit(u"ResidNo"_s)->isReadOnly());
        QVERIFY(d->edit(u"SumFi"_s)->isReadOnly());
        QVERIFY(!d->edit(u"Fi"_s)->isReadOnly());
        QVERIFY(d->okButton()->isVisible());
        retype(d->edit(u"Fi"_s), u"1500"_s);
        retype(d->edit(u"Tarikh"_s), u"1403/8/1"_s);
        testsupport::pressInFocus(Qt::Key_F2);
    });
    QCOMPARE(edits.count(), 2); // the weight was left as it was
    QCOMPARE(edits.at(0).at(2).toString(), u"Tarikh"_s);
    QCOMPARE(edits.at(1).at(2).toString(), u"Fi"_s);
    const AGridModel& m = *s.grid->model();
    QCOMPARE(m.GetReal(2, u"Fi"_s), 1500.0);
    QCOMPARE(m.GetText(2, u"Tarikh"_s), u"1403/08/01"_s);
    QCOMPARE(m.GetReal(2, u"SumFi"_s), 30000.0);
    QCOMPARE(m.GetReal(1, u"Fi"_s), 1000.0); // only the focused row
    QCOMPARE(m.totals(4).visible, 10000.0 + 30000.0 + 30000.0);
}

// A date that cannot be read keeps the view open with its message; leaving it writes nothing.
void TestGridRecordView::refusedDateWritesNothing()
{
    testsupport::ScriptedPrompt prompt;
    testsupport::ModalGuard guard;
    GoodsScreen s(true);
    QVERIFY(testsupport::showActive(s.window));
    s.grid->goToCell(1, u"Vazn"_s);
    QSignalSpy edits(s.grid, &AGrid::OnEditChange);
    s.openView([&prompt](GridRecordDialog* d) {
        retype(d->edit(u"Vazn"_s), u"99"_s);
        retype(d->edit(u"Tarikh"_s), u"1403/13/40"_s);
        testsupport::pressInFocus(Qt::Key_F2);
        const bool open = d->isVisible();
        d->reject();
        QVERIFY(open);
        QVERIFY(!prompt.messages().isEmpty());
        for (const auto& m : prompt.messages())
            QVERIFY(m.text.startsWith(u"تاريخ بايد بصورت"_s));
    });
    QCOMPARE(edits.count(), 0);
    QCOMPARE(s.grid->model()->GetReal(1, u"Vazn"_s), 10.0);
    QCOMPARE(s.grid->model()->GetText(1, u"Tarikh"_s), u"1403/07/01"_s);
}

void TestGridRecordView::noRowNoView()
{
    AGrid grid;
    grid.setColumns({testsupport::gridColumn(u"Sharh"_s, EditNormal, false)});
    std::unique_ptr<QMenu> menu(grid.makePopup());
    QAction* view = menu->actions().constLast();
    QCOMPARE(view->text(), u"مشاهده يک رکورد"_s);
    QVERIFY(!view->isEnabled());
    QVERIFY(!ShowFocusedRecord(&grid, nullptr));
}

QTEST_MAIN(TestGridRecordView)
#include "tst_grid_record_view.moc"

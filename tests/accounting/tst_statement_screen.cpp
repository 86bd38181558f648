// The statement screen and the statement commands of the main window (their dialogs are tested
// with the other report dialogs).
#include "accounting/forms/statement_commands.h"
#include "accounting/forms/statement_screen.h"
#include "db/schema/table_names.h"
#include "money/journal_fixture.h"
#include "support/key_typing.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/agrid.h"
#include "ui/function_keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using accounting::forms::StatementScreen;
using journalfixture::addLine;

namespace {

const QString Customer = u"300010"_s;

// Caught is one report handed to the sink, with its output kind and file name.
struct Caught {
    report::Report report;
    accounting::forms::ReportOutput output;
    QString fileName;
};

class Fixture {
public:
    Fixture()
    {
        journalfixture::addAccount(books(), Customer, u"مشتري يک"_s);
        journalfixture::addAccount(books(), u"300011"_s, u"مشتري دو"_s);
        addLine(
            books(),
            {.date = u"1403/02/01"_s, .accNo = Customer, .bed = 900, .type = u"FD"_s, .sharh = u"فروش"_s});
        addLine(books(), {.date = u"1403/02/03"_s,
                          .accNo = Customer,
                          .bes = 400,
                          .type = u"D"_s,
                          .ladingNo = 100001,
                          .sharh = u"دريافت"_s});
        addLine(books(), {.date = u"1403/02/03"_s, .accNo = u"300011"_s, .bed = 50, .type = u"FD"_s});
        // 700001 receives a line here but is not added through addAccount.
        addLine(books(), {.date = u"1403/02/03"_s, .accNo = u"700001"_s, .bes = 70, .type = u"BB"_s});
    }
    const db::Books& books() const { return m_temp.books(); }
    // The date and operator are fixed. managerFlag defaults to 0, and bulkPrint passes 1.
    accounting::StatementContext context(int managerFlag = 0) const
    {
        accounting::StatementContext c;
        c.today = u"1403/06/01"_s;
        c.operatorNo = 1;
        c.managerFlag = managerFlag;
        c.businessName = u"حجره نمونه"_s;
        return c;
    }
    // The request covers the whole year, which includes every fixture date, and uses the detailed
    // layout.
    accounting::StatementRequest request(const QString& accNo = Customer) const
    {
        accounting::StatementRequest r;
        r.accNo = accNo;
        r.fromDate = u"1403/01/01"_s;
        r.toDate = u"1403/12/29"_s;
        r.layout = accounting::StatementLayout::Detailed;
        return r;
    }

    testsupport::ScriptedPrompt prompt;
    QList<Caught> caught;
    // The returned sink captures this, so the Fixture must outlive any screen or commands holding
    // it. The tests declare it first for that reason.
    accounting::forms::ReportSink sink()
    {
        return [this](const report::Report& r, accounting::forms::ReportOutput o, const QString& f) {
            caught.append({r, o, f});
        };
    }

private:
    testsupport::TempBooks m_temp;
};

} // namespace

class TestStatementScreen : public QObject {
    Q_OBJECT

private slots:
    void screenShowsTheStatement();
    void gridShowsTheRowsAndTheirTotals();
    void screenButtons();
    void commands();
    void bulkPrint();
};

// With the fixture's two lines for the customer, 900 in bed and 400 in bes, the screen holds two
// rows. Row 2 is the receipt, with a running Mandeh of 900 - 400 = 500.
void TestStatementScreen::screenShowsTheStatement()
{
    Fixture f;
    StatementScreen screen(f.books(), f.context(), f.request());
    // The title is built from the requested account number and the name the fixture gave that
    // account through addAccount.
    QCOMPARE(screen.windowTitle(), u"صورتحساب شماره حساب 300010 متعلق به:: مشتري يک"_s);
    ui::AGridModel* model = screen.grid()->model();
    QCOMPARE(screen.rows().size(), 2);
    QCOMPARE(model->GetText(2, u"Sharh"_s), u"دريافت"_s);
    QCOMPARE(model->GetInt(2, u"Mandeh"_s), qint64(500));
    QCOMPARE(model->GetText(2, u"Type"_s), u"بد"_s);
    QCOMPARE(model->GetText(2, u"SanadType"_s), u"D"_s);
    QCOMPARE(model->GetText(2, u"Shakhes"_s), u"1403/02/03"_s);
    // The focus lands on row 2, which is the last of the two rows, so the cursor starts at the end
    // of the statement.
    QCOMPARE(screen.grid()->vFocusedRow(), 2); // the cursor on the last row
    // The balance box is checked only by its prefix, so any text the screen adds after the amount
    // does not affect this check.
    QVERIFY(screen.mandeBox()->text().startsWith(u" مبلغ 500 بدهکار است"_s));
    // The print's work table waits for the print.
    QCOMPARE(db::ScalarInt(f.books(), u"select count(*) from SooratHesab"_s), 0);
}

void TestStatementScreen::gridShowsTheRowsAndTheirTotals()
{
    Fixture f;
    addLine(f.books(), {.date = u"1403/02/05"_s,
                        .accNo = Customer,
                        .bed = 1234567,
                        .type = u"F"_s,
                        .ladingNo = 42,
                        .sharh = u"فروش بار"_s,
                        .quantity = 2.5,
                        .weight = 40.75,
                        .fi = 30296.5,
                        .row = 3});
    // A third customer line, a sale with fractional quantity, weight and fi, is added before the
    // screen is built. It is added after the fixture's lines, so it follows them in date order.
    StatementScreen screen(f.books(), f.context(), f.request());
    ui::AGridModel* model = screen.grid()->model();
    QCOMPARE(model->rowCount(), 3);
    // The model's GetText/GetInt/GetReal take 1-based rows, while QModelIndex rows start at 0. So
    // shown(row, …) subtracts one before reading the displayed text.
    const auto shown = [model](int row, const QString& column) {
        return model->data(model->index(row - 1, model->getColNo(column))).toString();
    };
    // These are the expected display texts of row 3, in the model's column order. Quantity 2.5
    // shows as "2", weight 40.75 as "41" and fi 30296.5 as "30,296". Mandeh is 500 + 1,234,567 =
    // "1,235,067".
    const QStringList sale{u"0"_s,      u"42"_s,        u"1403/02/05"_s, u"فروش بار"_s,  u"2"_s,  u"41"_s,
                           u"30,296"_s, u"1,234,567"_s, u"0"_s,          u"1,235,067"_s, u"بد"_s, u"3"_s,
                           u"F"_s,      u"42"_s,        u"3"_s,          u"1403"_s};
    QStringList columns, saleShown;
    for (const ui::AGridColumn& c : model->columns()) {
        columns.append(c.Name);
        saleShown.append(shown(3, c.Name));
    }
    // Comparing the counts first means an added or removed column fails here, instead of producing
    // a confusing list mismatch.
    QCOMPARE(columns.size(), sale.size());
    QCOMPARE(saleShown, sale);
    // The first line was added without a ladingNo, so its cell is empty rather than "0".
    QCOMPARE(shown(1, u"LadingNo"_s), QString()); // no waybill
    QCOMPARE(shown(2, u"Mandeh"_s), u"500"_s);
    // Amounts keep their fractions behind the rounded figures; the footer adds them up.
    QCOMPARE(model->GetReal(3, u"Quantity"_s), 2.5);
    const auto total = [model](const QString& column) { return model->totals(model->getColNo(column)); };
    QCOMPARE(total(u"Bed"_s).all, 900.0 + 1234567.0);
    QCOMPARE(total(u"Bes"_s).visible, 400.0);
    QCOMPARE(total(u"Quantity"_s).all, 2.5);
    QCOMPARE(total(u"Weight"_s).all, 40.75);
    // allCount is 3 for three rows, so the receipt row, whose bed is not set, still counts in the
    // Bed column.
    QCOMPARE(total(u"Bed"_s).allCount, 3);
}

void TestStatementScreen::screenButtons()
{
    Fixture f;
    StatementScreen screen(f.books(), f.context(), f.request());
    // Reports go to the fixture's list instead of a printer, and openSource records each request
    // instead of opening a form. This lets the keys below be checked without any dialogs.
    screen.reportSink = f.sink();
    QList<accounting::StatementSource> opened;
    screen.openSource = [&opened](const accounting::StatementSource& s) {
        opened.append(s);
        return true;
    };
    // The dispatcher sends function keys to the screen. It is installed on the whole application
    // so that keys pressed in the focused grid reach it. It is removed at the end because the
    // dispatcher is a local object.
    ui::FunctionKeyDispatcher dispatcher([&screen] { return static_cast<QWidget*>(&screen); });
    qApp->installEventFilter(&dispatcher);
    QVERIFY(testsupport::showActive(screen));
    screen.grid()->setFocus();

    // F7 acts on the focused last row, the receipt dated 1403/02/03 with type D. That row opens as
    // a DailyCash source on its date.
    testsupport::pressInFocus(Qt::Key_F7);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(int(opened.at(0).kind), int(accounting::StatementSource::Kind::DailyCash));
    QCOMPARE(opened.at(0).date, u"1403/02/03"_s);

    const QString screenWorkRows = u"select count(*) from "_s + db::tables::SooratHesab;
    // Before printing, both the literal SooratHesab table and the table named by
    // db::tables::SooratHesab are empty.
    QCOMPARE(db::ScalarInt(f.books(), u"select count(*) from SooratHesab"_s), 0);
    QCOMPARE(db::ScalarInt(f.books(), screenWorkRows), 0);
    testsupport::pressInFocus(Qt::Key_F9);
    QCOMPARE(f.caught.size(), 1);
    // The print rebuilt its work table: the brought-forward row and the account's lines; the
    // screen's rows went to the operator's work table with it.
    QCOMPARE(db::ScalarInt(f.books(), u"select count(*) from SooratHesab"_s), 3);
    QCOMPARE(db::ScalarInt(f.books(), screenWorkRows), int(screen.rows().size()));
    // The print's suggested file name is the account number.
    QCOMPARE(f.caught.at(0).fileName, Customer);
    QCOMPARE(f.caught.at(0).report.tables.at(0).columns.size(), 11);

    QList<accounting::StatementRequest> changed;
    screen.requestChanged = [&changed](const accounting::StatementRequest& r) { changed.append(r); };
    screen.askRequest = [](accounting::StatementRequest& r) {
        r.accNo = u"300011"_s;
        return true;
    };
    // askRequest switches the screen to 300011, whose single fixture line gives one row.
    // requestChanged reports the new request once.
    screen.newButton()->click();
    QCOMPARE(screen.windowTitle(), u"صورتحساب شماره حساب 300011 متعلق به:: مشتري دو"_s);
    QCOMPARE(screen.rows().size(), 1);
    QCOMPARE(changed.size(), 1);
    // An income account is not shown to a user who may not see it.
    screen.askRequest = [](accounting::StatementRequest& r) {
        r.accNo = u"700001"_s;
        return true;
    };
    // 700001 is refused under the fixture's default managerFlag 0, so the screen keeps 300011.
    screen.newButton()->click();
    QCOMPARE(screen.request().accNo, u"300011"_s);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"statement.xlsx"_s);
    // A path is returned only for the suggestion "300011.xlsx". A file appearing therefore shows
    // that the suggestion follows the current account.
    screen.chooseSpreadsheetPath = [&path](const QString& suggested) {
        return suggested == u"300011.xlsx"_s ? path : QString();
    };
    testsupport::pressInFocus(Qt::Key_F2);
    QVERIFY(QFileInfo(path).size() > 0);
    // The exported rows replaced the printed account's in the operator's work table.
    QCOMPARE(db::ScalarInt(f.books(), screenWorkRows), 1);
    // The single exported row's Sharh matches the screen's only row.
    QCOMPARE(db::ScalarText(f.books(), u"select Sharh from "_s + db::tables::SooratHesab),
             screen.rows().at(0).sharh);
    qApp->removeEventFilter(&dispatcher);
}

void TestStatementScreen::commands()
{
    Fixture f;
    accounting::forms::StatementParams params;
    // commands shares params by reference, so the layout and range it sets are visible in params
    // afterwards.
    accounting::forms::StatementCommands commands(f.books(), f.context(), params, nullptr);
    commands.reportSink = f.sink();
    QString account = Customer;
    bool answer = true;
    // The lambda captures account and answer by reference, so changing them later steers the next
    // dialog result.
    commands.askAccountAndDates = [&](accounting::forms::StatementParams& p) {
        p.range.accNo = account;
        p.range.fromDate = u"1403/01/01"_s;
        p.range.toDate = u"1403/12/29"_s;
        return answer;
    };

    // personStatement hands over a new screen that the caller owns, which is why it is held in
    // unique_ptr. It returns null when nothing is shown.
    std::unique_ptr<StatementScreen> screen(commands.personStatement());
    QVERIFY(screen);
    QCOMPARE(screen->request().layout, accounting::StatementLayout::Detailed);
    QCOMPARE(screen->rows().size(), 2);

    commands.dayTotalsStatement();
    QCOMPARE(f.caught.size(), 1);
    QCOMPARE(params.layout, accounting::StatementLayout::DayTotals);
    // Row 1 of the day-totals table carries the day label in column 3.
    QCOMPARE(f.caught.at(0).report.tables.at(0).rows.at(1).at(3).toString(), u" گردش روز "_s);

    commands.plainStatement();
    QCOMPARE(f.caught.size(), 2);
    QCOMPARE(f.caught.at(1).report.footerTexts.size(), 1); // the banded layout's closing note
    // Row 1, column 4 of the plain statement holds the first line's sharh with a leading space.
    QCOMPARE(f.caught.at(1).report.tables.at(0).rows.at(1).at(4).toString(), u" فروش"_s);

    // A refused account, and then a cancelled dialog, each produce no screen and no new report, so
    // caught stays at 2.
    account = u"700001"_s;
    QVERIFY(!commands.personStatement());
    commands.plainStatement();
    QCOMPARE(f.caught.size(), 2);
    account = Customer;
    answer = false;
    QVERIFY(!commands.personStatement());
    commands.plainStatement();
    QCOMPARE(f.caught.size(), 2);
}

void TestStatementScreen::bulkPrint()
{
    Fixture f;
    accounting::forms::StatementParams params;
    // context(1) passes managerFlag 1 for the bulk run.
    accounting::forms::StatementCommands commands(f.books(), f.context(1), params, nullptr);
    // The range runs from "30" to "70" over the second month, which covers every fixture line.
    commands.askAccountRange = [](report::forms::AccountRangeChoice& c) {
        c.params.accNo = u"30"_s;
        c.params.toAccNo = u"70"_s;
        c.params.fromDate = u"1403/02/01"_s;
        c.params.toDate = u"1403/02/31"_s;
        return true;
    };
    int printersChosen = 0;
    commands.choosePrinterOnce = [&printersChosen] {
        ++printersChosen;
        return true;
    };
    QStringList printed;
    commands.printOnChosenPrinter = [&printed](const report::Report& r) { printed.append(r.title); };
    // bulkStatements returns 2 statements. choosePrinterOnce is asked only once for both of them.
    QCOMPARE(commands.bulkStatements(), 2);
    QCOMPARE(printersChosen, 1);
    // The customer moved +500 and the second customer +50; the income account only to its credit.
    QCOMPARE(printed, (QStringList{u"صورتحساب جناب :   مشتري يک            شماره : 300010"_s,
                                   u"صورتحساب جناب :   مشتري دو            شماره : 300011"_s}));
    // The range chosen in the dialog is written back into params.
    QCOMPARE(params.range.toAccNo, u"70"_s);
}

QTEST_MAIN(TestStatementScreen)
#include "tst_statement_screen.moc"

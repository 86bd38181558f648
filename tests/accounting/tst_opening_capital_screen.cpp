// The opening-capital screen: the first day's rows, saving with its questions, printing, the
// accounts sheet, the closing question.
#include "accounting/forms/opening_capital_screen.h"
#include "accounting/new_fiscal_year.h"
#include "accounting/year_fixture.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using accounting::forms::OpeningCapitalScreen;
using Answer = ui::Prompt::Answer;

namespace {

// Sets only today, the currency unit and the business name, and every other context field keeps
// its default. The carried-year tests pass 1404/01/10, so the screen's 1404/01/01 can only come
// from the year's first day and not from today.
accounting::StatementContext contextOn(const QString& today)
{
    accounting::StatementContext c;
    c.today = today;
    c.currencyUnit = u"ريال"_s;
    c.businessName = u"کلواران"_s;
    return c;
}

// Writes the three cells straight into the grid model rather than through an editor, so the screen
// later reads them as typed rows. Row numbers are the grid's own, starting at 1 as every caller
// here uses them.
void typeRow(OpeningCapitalScreen& screen, int row, const QString& accNo, qint64 bed, qint64 bes)
{
    ui::AGridModel* model = screen.grid()->model();
    model->SetText(row, u"AccNo"_s, accNo);
    model->SetInt(row, u"Bed"_s, bed);
    model->SetInt(row, u"Bes"_s, bes);
}

// Counts the year's Sanads lines of type 'S'. Both the saved opening rows and the lines carried
// from the previous year count, for example two saved rows plus their capital line give 3, and the
// carried 1404 year starts with 7.
qint64 sLines(const db::Books& books)
{
    return db::ScalarInt(books, u"select count(*) from "_s + books.yearTable(db::tables::Sanads) +
                                    u" where Type = 'S'"_s);
}

// 1403 carried into 1404; the screen opened on 1404.
struct CarriedDesk {
    // Owns the temporary books, and next borrows their shared connection. Members are destroyed in
    // reverse order, so next goes before temp does.
    testsupport::TempBooks temp;
    db::Books next;
    // Order matters here. 1403 must be filled before NewFiscalYear carries it into 1404, and next
    // is opened only afterwards, on the same shared connection, so that it sees the tables
    // create() made.
    CarriedDesk()
    {
        yearfixture::fillYear(temp.books());
        accounting::NewFiscalYear(temp.books()).create(u"1404"_s, u"1403/12/28"_s);
        next = db::Books(temp.books().sharedConnection(), u"1404"_s);
    }
};

} // namespace

class TestOpeningCapitalScreen : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheYearsFirstDayWithTheCarriedRows();
    void saveWritesTheRowsAndTheCapitalLine();
    void refusedRowKeepsTheStoreAndShowsTheRow();
    void emptyGridAsksBeforeRemovingCarriedBalances_data();
    void emptyGridAsksBeforeRemovingCarriedBalances();
    void removeAllAsksWithWhatGoes();
    void printAndAccountsSheet();
    void closingWithoutSaving();
};

void TestOpeningCapitalScreen::opensOnTheYearsFirstDayWithTheCarriedRows()
{
    testsupport::ScriptedPrompt prompt;
    CarriedDesk desk;
    // Today is 1404/01/10, yet the screen opens on the year's first day with the rows carried from
    // 1403.
    OpeningCapitalScreen screen(desk.next, contextOn(u"1404/01/10"_s));
    QCOMPARE(screen.objectName(), u"TFSarmayeh"_s);
    QCOMPARE(screen.date(), u"1404/01/01"_s);
    QCOMPARE(screen.dateWords()->text(), u"جمعه 1 فروردين 1404"_s);
    const QList<accounting::CapitalRow> rows = screen.gridRows();
    // The grid shows six rows while the store holds seven 'S' lines (see the removal tests), so
    // the grid size and sLines give different numbers.
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows.first().accNo, u"100001"_s);
    QCOMPARE(rows.first().bed, 3'000'000);
    // The balance box repeats the first row's 3,000,000 and uses the screen's date rather than
    // today.
    QCOMPARE(screen.mandeBox()->text(), u"\"صندوق روز\" تا تاريخ  1404/01/01 مبلغ 3,000,000 بدهکار است "_s);
}

void TestOpeningCapitalScreen::saveWritesTheRowsAndTheCapitalLine()
{
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    chequefixture::addParties(temp.books());
    // Only the parties are added, so the year starts with no 'S' lines, and every line counted
    // afterwards comes from this save.
    OpeningCapitalScreen screen(temp.books(), contextOn(u"1403/02/01"_s));
    // 5,000,000 goes on bed for one party and 2,000,000 on bes for the other, and the save adds
    // one capital line beside these two rows.
    typeRow(screen, 1, chequefixture::Customer, 5'000'000, 0);
    typeRow(screen, 2, chequefixture::Consignor, 0, 2'000'000);
    screen.saveButton()->click();
    QCOMPARE(prompt.lastText(), u"اطلاعات  با موفقيت ثبت گرديد"_s);
    // The two typed rows plus that capital line make 3.
    QCOMPARE(sLines(temp.books()), 3);
    // The grid reloads after saving. It still shows only the two typed rows, and accOnvan is now
    // filled from the account although only the number was typed.
    QCOMPARE(screen.gridRows().size(), 2);
    QCOMPARE(screen.gridRows().at(0).accOnvan, u"خريدار"_s);
}

void TestOpeningCapitalScreen::refusedRowKeepsTheStoreAndShowsTheRow()
{
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    chequefixture::addParties(temp.books());
    OpeningCapitalScreen screen(temp.books(), contextOn(u"1403/02/01"_s));
    typeRow(screen, 1, chequefixture::Customer, 100, 0);
    // This first save succeeds and writes row 1 with its capital line, which leaves 2 'S' lines.
    screen.saveButton()->click();
    // Row 2 carries amounts on both bed and bes, which the screen refuses.
    typeRow(screen, 2, chequefixture::Consignor, 300, 200);
    screen.saveButton()->click();
    // The last two messages are checked: first the one naming row 2, then the general refusal.
    QCOMPARE(prompt.texts().mid(prompt.texts().size() - 2),
             (QStringList{u"ردیف شماره 2 هم بدهکار و هم بستانکار دارد؛ فقط يکي از آنها را وارد کنيد"_s,
                          u"عدم ثبت اطلاعات"_s}));
    // The refused row takes the focus, and the store still holds only the two lines from the first
    // save, so the refused save wrote nothing.
    QCOMPARE(screen.grid()->vFocusedRow(), 2);
    QCOMPARE(sLines(temp.books()), 2);
}

// The question is asked whatever the answer. No leaves the seven carried lines, and Yes removes
// all of them.
void TestOpeningCapitalScreen::emptyGridAsksBeforeRemovingCarriedBalances_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<qint64>("left");
    QTest::newRow("no keeps them") << Answer::No << qint64(7);
    QTest::newRow("yes removes them") << Answer::Yes << qint64(0);
}

void TestOpeningCapitalScreen::emptyGridAsksBeforeRemovingCarriedBalances()
{
    QFETCH(Answer, answer);
    QFETCH(qint64, left);
    testsupport::ScriptedPrompt prompt;
    CarriedDesk desk;
    OpeningCapitalScreen screen(desk.next, contextOn(u"1404/01/10"_s));
    // Rows are deleted from the last one down, so each deletion leaves the lower row numbers still
    // pointing at rows not yet deleted.
    for (int row = int(screen.gridRows().size()); row >= 1; --row)
        screen.grid()->model()->DeleteGridRow(row);
    // The answer is queued before the click because the question is raised during the save itself.
    prompt.answer(answer);
    screen.saveButton()->click();
    // The first message, not the last, holds the question, and it names the 7 lines that came from
    // the previous year.
    QVERIFY(prompt.messages().first().text.contains(u"7 سطر انتقال از سال قبل"_s));
    QCOMPARE(sLines(desk.next), left);
}

void TestOpeningCapitalScreen::removeAllAsksWithWhatGoes()
{
    testsupport::ScriptedPrompt prompt;
    CarriedDesk desk;
    OpeningCapitalScreen screen(desk.next, contextOn(u"1404/01/10"_s));
    // Cancel on the first click must leave all seven lines in place.
    prompt.answer(Answer::Cancel);
    screen.removeAllButton()->click();
    QCOMPARE(sLines(desk.next), 7);
    QCOMPARE(
        prompt.last().text,
        u"کليه اطلاعات ثبت شده در اين روز حذف گردد؟\n(7 سطر مانده حساب، از جمله 7 سطر انتقال از سال قبل)"_s);
    // The second click, answered Ok, removes every line and empties the grid.
    prompt.answer(Answer::Ok);
    screen.removeAllButton()->click();
    QCOMPARE(sLines(desk.next), 0);
    QCOMPARE(screen.gridRows().size(), 0);
}

void TestOpeningCapitalScreen::printAndAccountsSheet()
{
    testsupport::ScriptedPrompt prompt;
    CarriedDesk desk;
    OpeningCapitalScreen screen(desk.next, contextOn(u"1404/01/10"_s));
    QList<report::Report> printed;
    // Replacing reportSink catches the report instead of sending it out. The output kind and the
    // string argument are ignored here.
    screen.reportSink = [&](const report::Report& r, accounting::forms::ReportOutput, const QString&) {
        printed.append(r);
    };
    screen.printButton()->click();
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().title, u"صورت سرمايه اول دوره"_s);
    // The printed table has the same six rows as the grid.
    QCOMPARE(printed.first().tables.first().rows.size(), 6);

    QTemporaryDir dir;
    const QString file = dir.filePath(u"accounts.xlsx"_s);
    // chooseSheetFile returns a path in the temporary directory, so no file dialog opens and the
    // sheet lands where the test can check it.
    screen.chooseSheetFile = [&](QWidget*) { return file; };
    screen.exportButton()->click();
    QVERIFY(QFileInfo(file).size() > 0);
}

void TestOpeningCapitalScreen::closingWithoutSaving()
{
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    chequefixture::addParties(temp.books());
    OpeningCapitalScreen screen(temp.books(), contextOn(u"1403/02/01"_s));
    // The screen is shown so that close() goes through the window's close handling, where the
    // question about unsaved data is asked.
    screen.show();
    typeRow(screen, 1, chequefixture::Customer, 100, 0);
    // Answering No to saving lets the close go ahead, so close() returns true, and nothing is
    // written.
    prompt.answer(Answer::No);
    QVERIFY(screen.close());
    QCOMPARE(prompt.last().text, u"آيا اطلاعات جديد ذخيره گردد؟"_s);
    QCOMPARE(sLines(temp.books()), 0);
}

// QTEST_MAIN is used here, unlike the GUI-less main of the other test files, because the screen
// creates widgets.
QTEST_MAIN(TestOpeningCapitalScreen)
#include "tst_opening_capital_screen.moc"

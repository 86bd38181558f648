// The cash-box commands and screens, and the repeated-descriptions list.
#include "money/cash_rows.h"
#include "money/daily_cash.h"
#include "money/forms/cash_by_day_screen.h"
#include "money/forms/cash_commands.h"
#include "money/forms/repeated_descriptions_dialog.h"
#include "money/journal_fixture.h"
#include "money/repeated_descriptions.h"
#include "support/key_typing.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/agrid.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using cashrows::cashRow;

namespace {

// One report taken from the commands' reportSink, kept with the file name passed along with it, so
// the test can inspect output that would otherwise be written out.
struct Caught {
    report::Report report;
    QString fileName;
};

} // namespace

class TestCashScreens : public QObject {
    Q_OBJECT

private slots:
    void commandsAndDayByDayScreen();
    void repeatedDescriptionsList();
};

void TestCashScreens::commandsAndDayByDayScreen()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    journalfixture::addAccount(temp.books(), u"300010"_s, u"مشتري"_s);
    money::DailyCash cash(temp.books());
    // Two saved days for one account, carrying 700 and 1000 in opposite columns; the net 300 of
    // these rows is what the till summary and the running balance are checked against.
    QVERIFY(cash.save(u"1403/02/01"_s, {cashRow(u"300010"_s, 700, 0)}).saved);
    QVERIFY(cash.save(u"1403/02/04"_s, {cashRow(u"300010"_s, 0, 1000)}).saved);

    accounting::StatementContext context;
    context.today = u"1403/02/10"_s;
    context.businessName = u"حجره نمونه"_s;
    foundation::ReportParams params;
    money::forms::CashCommands commands(temp.books(), context, params, nullptr);
    QList<Caught> caught;
    // Every report the commands emit lands in `caught`; the output kind argument is ignored.
    commands.reportSink = [&caught](const report::Report& r, accounting::forms::ReportOutput,
                                    const QString& f) {
        caught.append({r, f});
    };
    bool confirm = false;
    // Stands in for the date dialog: it always fills in 02/01..02/31, and the `confirm` captured
    // by reference decides whether the dialog counts as accepted.
    commands.askDates = [&confirm](foundation::ReportParams& p) {
        p.fromDate = u"1403/02/01"_s;
        p.toDate = u"1403/02/31"_s;
        return confirm;
    };
    commands.tillReport();
    // With the dialog declined, cashDays returns null.
    QVERIFY(!commands.cashDays());
    QVERIFY(caught.isEmpty()); // a cancelled dialog produces nothing

    confirm = true;
    commands.tillReport();
    QCOMPARE(caught.size(), 1);
    QCOMPARE(caught.at(0).report.summaryFields.at(0).value, u"300 اضافه"_s);
    // askDates writes into the ReportParams passed to the constructor, so the chosen range is left
    // in the caller's `params`.
    QCOMPARE(params.fromDate, u"1403/02/01"_s);

    // cashDays hands back a heap screen; the unique_ptr owns it and deletes it at the end of the
    // test.
    std::unique_ptr<money::forms::CashByDayScreen> screen(commands.cashDays());
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), u"گزارش کلي صندوق"_s);
    QCOMPARE(screen->days().size(), 2);
    ui::AGridModel* model = screen->grid()->model();
    // Row 2 holds the later day, and its running balance of 300 nets both days' amounts.
    QCOMPARE(model->GetText(2, u"Tarikh"_s), u"1403/02/04"_s);
    QCOMPARE(model->GetInt(2, u"KolMandeh"_s), qint64(300));
    QCOMPARE(model->GetText(2, u"KolMahiat"_s), u"بس"_s);
    screen->grid()->goToRadif(2);
    // The details button reports the focused row's day, with that day's date as the file name.
    screen->detailsButton()->click();
    QCOMPARE(caught.size(), 2);
    QCOMPARE(caught.at(1).fileName, u"1403/02/04"_s);
    QCOMPARE(caught.at(1).report.tables.at(1).rows.at(3),
             (QVariantList{u"سایر وجوه پرداختی:"_s, qint64(1000)}));
    // Printing emits a third report, titled like the window.
    screen->printButton()->click();
    QCOMPARE(caught.at(2).report.title, u"گزارش کلي صندوق"_s);
}

void TestCashScreens::repeatedDescriptionsList()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    money::RepeatedDescriptions list(temp.books());
    // add returns an empty string when the description is accepted.
    QVERIFY(list.add(u"بابت کرايه"_s).isEmpty());
    QVERIFY(list.add(u"بابت حمل"_s).isEmpty());

    money::forms::RepeatedDescriptionsDialog dialog(temp.books());
    QVERIFY(testsupport::showActive(dialog));
    QCOMPARE(dialog.grid()->model()->GetText(2, u"Sharh"_s), u"بابت حمل"_s);
    QString typed = u"بابت کرايه"_s;
    // Stands in for the text dialog; because `typed` is captured by reference, each call returns
    // whatever it holds at that moment.
    dialog.askText = [&typed](QWidget*, const QString&) { return typed; };
    dialog.addSharh();
    // A duplicate is refused with a prompt; the list stays at two, as the size of 3 after the next
    // add shows.
    QCOMPARE(prompt.lastText(), u"اين شرح تکراري است"_s);
    typed = u"بابت باسکول"_s;
    dialog.addSharh();
    QCOMPARE(list.list().size(), 3);
    QCOMPARE(dialog.grid()->vFocusedRow(), 3); // on the new description

    // ScriptedPrompt supplies the delete confirmation: No leaves 3 descriptions, Yes removes the
    // focused one.
    prompt.answer(ui::Prompt::Answer::No);
    dialog.deleteSharh();
    QCOMPARE(prompt.last().title, u"کلواران"_s);
    QCOMPARE(list.list().size(), 3);
    prompt.answer(ui::Prompt::Answer::Yes);
    dialog.deleteSharh();
    QCOMPARE(list.list().size(), 2);

    dialog.grid()->setFocus();
    dialog.grid()->goToRadif(2);
    // Return on the focused grid row takes that row's text and accepts the dialog.
    testsupport::pressInFocus(Qt::Key_Return);
    QCOMPARE(dialog.chosenText(), u"بابت حمل"_s);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestCashScreens)
#include "tst_cash_screens.moc"

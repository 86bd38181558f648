// Batch printing of settlement sheets and the list of waybills without commission: which
// waybills each command takes, the questions and messages on the way, what is printed and
// counted, and the zero-commission window.
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "support/key_typing.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "trading/batch_print.h"
#include "trading/forms/settlement_batch_print.h"
#include "trading/forms/zero_commission_dialog.h"
#include "trading/settlement.h"
#include "tst_settlement_fixture.h"
#include "ui/agrid.h"
#include "ui/function_keys.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace trading;
using namespace settlementtest;

namespace {

// The question before printing two sheets, as the description words it.
const QString TwoUnprintedQuestion =
    u"تعداد 2 بارنامه چاپ نشده در این بازه تاریخی، به چاپگر ارسال خواهد شد، ادامه می دهید"_s;

// Waybills 1 to 7 (see seed()); the range is 1403/05/01 to 1403/05/31.
struct Seeded {
    testsupport::TempBooks temp;

    // Builds the seven waybills through addWaybill, closes all but waybill 3 through a Settlement
    // read at 1403/05/20, then edits the year's BarNameh rows directly, so every test starts from
    // the same mix of printed, open, unprintable and out-of-range waybills.
    Seeded()
    {
        const db::Books& books = temp.books();
        seedParties(books);
        // A sold waybill gets one sales row for customer() and one purchase row whose last value
        // is 800000 for kind 1 and 0 otherwise; an unsold one gets only a zero purchase row, which
        // is what leaves waybill 7 with no rows on its sheet.
        const auto add = [&](int n, const QString& date, int kind, bool sold) {
            Waybill w;
            w.ladingNo = n;
            w.date = date;
            w.kind = kind;
            w.ph = kind == 1 ? 100 : 10;
            if (sold) {
                w.sales = {{1, 10, 100, 10000, 1000000, {}, customer()}};
                w.purchases = {{1, 10, 100, kind == 1 ? 800000.0 : 0.0}};
            } else {
                w.purchases = {{1, 10, 100, 0}};
            }
            addWaybill(books, w);
        };
        add(1, u"1403/05/10"_s, 0, true);  // unprinted: every command takes it
        add(2, u"1403/05/11"_s, 0, true);  // printed once, another consignor
        add(3, u"1403/05/12"_s, 0, true);  // left open
        add(4, u"1403/05/12"_s, 1, true);  // a purchase
        add(5, u"1403/05/13"_s, 0, true);  // may not be printed
        add(6, u"1403/06/01"_s, 0, true);  // out of the range
        add(7, u"1403/05/14"_s, 0, false); // settled without sales: no rows
        Settlement settlement(books, SettlementConfig::read(books, u"1403/05/20"_s));
        // Waybill 3 is left out here, so it stays open; the callback passed to close answers true
        // to every question close asks.
        for (const int n : {1, 2, 4, 5, 6, 7}) {
            SettlementState s = settlement.load(n);
            settlement.close(s, [](const QString&) { return true; });
        }
        const QString table = books.yearTable(db::tables::BarNameh);
        // Waybill 2 ends up with PrintCount 1 and SahebNo set to partnerAccount(), so it is both
        // already printed and the only waybill of that account.
        db::ExecSQL(books, u"update "_s + table + u" set PrintCount = 1, SahebNo = ? where LadingNo = 2"_s,
                    {partnerAccount()});
        db::ExecSQL(books, u"update "_s + table + u" set CanPrint = 0 where LadingNo = 5"_s);
    }
    const db::Books& books() const { return temp.books(); }
    // Reads PrintCount straight from the table, so the tests see what printing wrote rather than
    // what the printing code reports.
    qint64 printCount(int n) const
    {
        return db::ScalarInt(books(),
                             u"select PrintCount from "_s + books().yearTable(db::tables::BarNameh) +
                                 u" where LadingNo = ?"_s,
                             {n});
    }
};

// With the default empty accNo the params carry no consignor, which the day-based command uses.
foundation::ReportParams range(const QString& accNo = {})
{
    foundation::ReportParams p;
    p.fromDate = u"1403/05/01"_s;
    p.toDate = u"1403/05/31"_s;
    p.accNo = accNo;
    return p;
}

} // namespace

// Each slot builds its own Seeded, so the updates one test makes (printing, the PH change) are
// made on that test's books.
class TstSettlementBatch : public QObject {
    Q_OBJECT

private slots:
    void waybillsOfEachCommand_data();
    void waybillsOfEachCommand();
    void printingSkipsSheetsWithoutRows();
    void commandAsksAndPrints();
    void commandStopsOnTheWay_data();
    void commandStopsOnTheWay();
    void zeroCommissionList();
};

// Expected lists follow the seed: waybill 2 is printed, 3 open, 4 of kind 1, 5 has CanPrint 0 and
// 6 falls after the range, so the unprinted waybills of the days are 1 and 7; partnerAccount()
// owns only 2, which is printed, hence the empty list for its unprinted waybills.
void TstSettlementBatch::waybillsOfEachCommand_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("accNo");
    QTest::addColumn<QList<int>>("ladingNos");
    QTest::newRow("unprinted of the days")
        << int(BatchPrintKind::UnprintedOfDays) << QString() << QList<int>{1, 7};
    QTest::newRow("of a consignor") << int(BatchPrintKind::OfConsignor) << partnerAccount() << QList<int>{2};
    QTest::newRow("of the other consignor")
        << int(BatchPrintKind::OfConsignor) << consignor() << QList<int>{1, 7};
    QTest::newRow("unprinted of a consignor")
        << int(BatchPrintKind::UnprintedOfConsignor) << partnerAccount() << QList<int>{};
}

void TstSettlementBatch::waybillsOfEachCommand()
{
    QFETCH(int, kind);
    QFETCH(QString, accNo);
    QFETCH(QList<int>, ladingNos);
    Seeded s;
    QCOMPARE(batchPrintWaybills(s.books(), BatchPrintKind(kind), range(accNo)), ladingNos);
}

// The list is passed out of order and mixes printable and unprintable waybills, to show that the
// order is kept and that 7 (no rows) and 3 (open) are skipped instead of stopping the batch.
void TstSettlementBatch::printingSkipsSheetsWithoutRows()
{
    Seeded s;
    Settlement settlement(s.books(), SettlementConfig::read(s.books(), u"1403/05/20"_s));
    QList<int> printedWaybills;
    int pauses = 0;
    const BatchPrintResult result = printSettlementSheets(
        settlement, {1, 7, 3, 2},
        [&](const report::Report& r) {
            // Recovers which waybill each report is for from the field with that label, since the
            // print callback receives only the report.
            for (const report::Field& f : r.fields)
                if (f.label == u"شماره بارنامه:"_s)
                    printedWaybills << f.value.toInt();
            return true;
        },
        [&] { ++pauses; });
    QCOMPARE(printedWaybills, QList<int>({1, 2}));
    QCOMPARE(result.printed, 2);
    QCOMPARE(result.skipped, 2); // 7 has no rows, 3 is open
    // Only two sheets are printed and the pause callback runs once, so it is called between
    // printed sheets and not for skipped ones.
    QCOMPARE(pauses, 1);
    QCOMPARE(s.printCount(1), qint64(1));
    // Printing adds one to PrintCount: waybill 2 goes from the seeded 1 to 2, waybill 1 from 0 to
    // 1.
    QCOMPARE(s.printCount(2), qint64(2));
    QCOMPARE(s.printCount(7), qint64(0));
}

void TstSettlementBatch::commandAsksAndPrints()
{
    testsupport::ScriptedPrompt prompt;
    Seeded s;
    foundation::ReportParams params;
    forms::SettlementBatchPrint command(s.books(), SettlementConfig::read(s.books(), u"1403/05/20"_s), params,
                                        1);
    // A zero pause keeps the batch from waiting between sheets.
    command.pauseMs = 0;
    command.askDates = [](foundation::ReportParams& p) {
        p = range();
        return true;
    };
    int sheets = 0;
    command.choosePrinter = [&]() -> std::function<bool(const report::Report&)> {
        return [&](const report::Report&) {
            ++sheets;
            return true;
        };
    };
    // Answers the question that run asks before printing; without it the prompt has no scripted
    // answer to give.
    prompt.answer(ui::Prompt::Answer::Yes);
    const BatchPrintResult result = command.run(BatchPrintKind::UnprintedOfDays);
    QCOMPARE(prompt.messages().size(), 1);
    QCOMPARE(prompt.messages().first().text, TwoUnprintedQuestion);
    QCOMPARE(prompt.messages().first().title, u"نرم افزار کلواران"_s);
    // The question counts two unprinted waybills (1 and 7) but only one sheet is printed, because
    // 7 has no rows.
    QCOMPARE(result.printed, 1);
    QCOMPARE(sheets, 1);
    QCOMPARE(s.printCount(1), qint64(1));

    // Printed once, the day's waybill is no longer among the unprinted.
    prompt.clear();
    prompt.answer(ui::Prompt::Answer::Yes);
    // Waybill 7 is still unprinted after the first run, so the second question counts 1.
    command.run(BatchPrintKind::UnprintedOfDays);
    QCOMPARE(prompt.messages().first().text,
             u"تعداد 1 بارنامه چاپ نشده در این بازه تاریخی، به چاپگر ارسال خواهد شد، ادامه می دهید"_s);
}

void TstSettlementBatch::commandStopsOnTheWay_data()
{
    QTest::addColumn<QString>("accNo");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("printerChosen");
    QTest::addColumn<QStringList>("messages");
    // 500099 owns no waybill in the range, so the command shows only the no-data message and never
    // asks the question.
    QTest::newRow("nothing in the range")
        << u"500099"_s << true << true << QStringList{u"اطلاعاتی برای نمایش وجود ندارد"_s};
    QTest::newRow("question declined") << consignor() << false << true << QStringList{TwoUnprintedQuestion};
    // choosePrinter returning an empty function stops the command after the question has been
    // answered, with nothing printed.
    QTest::newRow("printer dialog cancelled")
        << consignor() << true << false << QStringList{TwoUnprintedQuestion};
}

void TstSettlementBatch::commandStopsOnTheWay()
{
    QFETCH(QString, accNo);
    QFETCH(bool, answerYes);
    QFETCH(bool, printerChosen);
    QFETCH(QStringList, messages);
    testsupport::ScriptedPrompt prompt;
    Seeded s;
    foundation::ReportParams params;
    forms::SettlementBatchPrint command(s.books(), SettlementConfig::read(s.books(), u"1403/05/20"_s), params,
                                        1);
    command.askConsignorAndDates = [&](foundation::ReportParams& p) {
        p = range(accNo);
        return true;
    };
    int sheets = 0;
    command.choosePrinter = [&]() -> std::function<bool(const report::Report&)> {
        if (!printerChosen)
            return {};
        // The printer counts each sheet and always returns true; sheets staying 0 proves no sheet
        // reached it in any row.
        return [&](const report::Report&) { return ++sheets > 0; };
    };
    // No answer is scripted for the no-data row, because no question is asked there.
    if (messages.first() != u"اطلاعاتی برای نمایش وجود ندارد"_s)
        prompt.answer(answerYes ? ui::Prompt::Answer::Yes : ui::Prompt::Answer::No);
    const BatchPrintResult result = command.run(BatchPrintKind::UnprintedOfConsignor);
    QCOMPARE(prompt.texts(), messages);
    QCOMPARE(result.printed, 0);
    QCOMPARE(sheets, 0);
    QCOMPARE(s.printCount(1), qint64(0));

    // A cancelled range dialog produces nothing at all.
    prompt.clear();
    // When the range dialog returns false the command returns before any prompt is shown.
    command.askConsignorAndDates = [](foundation::ReportParams&) { return false; };
    QCOMPARE(command.run(BatchPrintKind::OfConsignor).printed, 0);
    QVERIFY(prompt.messages().isEmpty());
}

void TstSettlementBatch::zeroCommissionList()
{
    Seeded s;
    const QString table = s.books().yearTable(db::tables::BarNameh);
    // Giving waybill 3 (open) and 6 (outside the seeded range) a zero PH shows that the list takes
    // waybills regardless of closing or of that date range.
    db::ExecSQL(s.books(), u"update "_s + table + u" set PH = 0 where LadingNo in (3, 6)"_s);
    forms::ZeroCommissionDialog screen({s.books(), 1});
    QCOMPARE(screen.windowTitle(), u"حق العمل صفر"_s);
    ui::AGridModel* grid = screen.grid()->model();
    // Grid rows are numbered from 1: row 1 is waybill 3 and row 2 is waybill 6 with its 1403/06/01
    // date.
    QCOMPARE(grid->vCount(), 2);
    QCOMPARE(grid->GetText(1, u"LadingNo"_s), u"3"_s);
    QCOMPARE(grid->GetText(1, u"AccOnvan"_s), consignorName());
    QCOMPARE(grid->GetText(1, u"Kala"_s), goodsSummary());
    QCOMPARE(grid->GetText(2, u"Tarikh"_s), u"1403/06/01"_s);
    // Each seeded sales row carries 1000000, so the two listed waybills total 2000000.
    QCOMPARE(grid->totals(grid->getColNo(u"FSumFi"_s)).all, 2000000.0);

    QSignalSpy opened(&screen, &forms::ZeroCommissionDialog::openReceipt);
    QVERIFY(testsupport::showActive(screen));
    // The dispatcher is given the screen as its target and installed on the application, so
    // function keys pressed in the grid reach the screen; it is removed at the end because it is a
    // local object.
    ui::FunctionKeyDispatcher dispatcher([&screen] { return static_cast<QWidget*>(&screen); });
    qApp->installEventFilter(&dispatcher);
    screen.grid()->setFocus();
    QTest::keyClick(screen.grid(), Qt::Key_Down);
    // Down moves to row 2, so F2 sends openReceipt with waybill 6; Return sends it a second time,
    // and Escape closes the screen.
    QTest::keyClick(screen.grid(), Qt::Key_F2);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().toInt(), 6);
    QTest::keyClick(screen.grid(), Qt::Key_Return);
    QCOMPARE(opened.size(), 2);
    QTest::keyClick(screen.grid(), Qt::Key_Escape);
    QVERIFY(!screen.isVisible());
    qApp->removeEventFilter(&dispatcher);
}

// QTEST_MAIN creates the application object that the screen and key events need, then runs every
// private slot.
QTEST_MAIN(TstSettlementBatch)
#include "tst_settlement_batch.moc"

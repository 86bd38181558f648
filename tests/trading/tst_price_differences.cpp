// The statement of price differences between the waybill price and the sale price: its lines over
// the fiscal years, the since-the-last-settlement start, and its statement screen.
#include "trading/trade_reports_fixture.h"

#include "accounting/forms/statement_screen.h"
#include "accounting/statement_source.h"
#include "db/fiscal_years.h"
#include "master/test_rows.h"
#include "support/scripted_prompt.h"
#include "trading/forms/price_difference_command.h"
#include "trading/price_differences.h"
#include "ui/agrid.h"

using namespace trading;
using namespace tradingtest;

namespace {

// Operator 3 is the operator the stored statement rows are kept under. refusedIncomeAccount clears
// the manager flag set here.
accounting::StatementContext context()
{
    accounting::StatementContext c;
    c.today = Today;
    c.operatorNo = 3;
    c.managerFlag = 1;
    c.businessName = u"حجره"_s;
    return c;
}

// Every request is for consignor 500002 in the Detailed layout. since asks for the start after the
// last settlement.
accounting::StatementRequest request(const QString& from, const QString& to, bool since = false)
{
    accounting::StatementRequest r;
    r.accNo = u"500002"_s;
    r.fromDate = from;
    r.toDate = to;
    r.sinceLastSettlement = since;
    r.layout = accounting::StatementLayout::Detailed;
    return r;
}

// Reduces a statement row to date, debit, credit, running balance and year, so a whole statement
// can be compared as a list of strings.
QString text(const accounting::StatementRow& r)
{
    return r.tarikh + u" "_s + QString::number(r.bed) + u" "_s + QString::number(r.bes) + u" "_s +
           QString::number(r.mandeh) + u" "_s + QString::number(r.year);
}

QStringList texts(const QList<accounting::StatementRow>& rows)
{
    QStringList out;
    for (const accounting::StatementRow& r : rows)
        out.append(text(r));
    return out;
}

} // namespace

class TestPriceDifferences : public QObject {
    Q_OBJECT

    testsupport::TempBooks m_temp;

private slots:
    // The books are shared by the tests that use m_temp. Tests that need other data build their
    // own TempBooks.
    void initTestCase() { addTradeReportYear(m_temp.books()); }

    // Waybill 1 sold 50.3 at 2,000 against its price 1,500; waybill 3 sold 20.25 at 1,000 against
    // 1,200. Sales without a waybill price have no line.
    void lines()
    {
        const QList<accounting::StatementLine> lines =
            priceDifferenceLines(m_temp.books(), u"500002"_s, u"1403/05/01"_s, u"1403/05/31"_s);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].tarikh, u"1403/05/02"_s);
        QCOMPARE(lines[0].sharh, u"تفاوت في میوه فروشی رضا"_s);
        QCOMPARE(lines[0].bed, qint64(0));
        QCOMPARE(lines[0].bes, qint64(25150)); // sold above the waybill price: owed to the consignor
        QCOMPARE(lines[0].fi, 500.0);
        QCOMPARE(lines[0].weight, 50.3);
        QCOMPARE(lines[0].type, u"F"_s);
        QCOMPARE(lines[0].shakhes, u"1"_s);
        QCOMPARE(lines[1].bed, qint64(4050)); // 20.25 × 200
        QCOMPARE(lines[1].bes, qint64(0));
        QCOMPARE(lines[1].itemNo, qint64(3));
        // Consignor 500003 has no sale with a waybill price all year, so the list is empty.
        QVERIFY(
            priceDifferenceLines(m_temp.books(), u"500003"_s, u"1403/01/01"_s, u"1403/12/29"_s).isEmpty());
    }

    void statementRowsStoredForTheOperator()
    {
        const accounting::PrintedShowing shown =
            priceDifferenceStatement(m_temp.books(), context(), request(u"1403/05/01"_s, u"1403/05/31"_s));
        // The running balance adds debit and subtracts credit. 0 − 25,150 = −25,150, then + 4,050
        // = −21,100.
        QCOMPARE(texts(shown.rows),
                 (QStringList{u"1403/05/02 0 25150 -25150 1403"_s, u"1403/05/06 4050 0 -21100 1403"_s}));
        // Producing the statement also stores its rows. Reading them back for the same context
        // gives the same lines.
        QCOMPARE(texts(accounting::Statement(m_temp.books(), context()).storedRows()), texts(shown.rows));
        QCOMPARE(shown.printed.accName, u"حسن کشاورز"_s);
        QCOMPARE(shown.printed.sumBes, qint64(25150));
        QCOMPARE(shown.printed.lastBalance(), qint64(-21100));
    }

    // The statement runs on into the next fiscal year; that year's lines open nothing from here.
    void overTheFiscalYears()
    {
        // Uses its own books, because the year 1404 it adds would change the shared ones.
        testsupport::TempBooks temp;
        const db::Books& books = temp.books();
        addTradeReportYear(books);
        db::createYearTables(books, u"1404"_s);
        db::copyChartOfAccounts(books, u"1403"_s, u"1404"_s);
        // A second Books object on the same connection addresses the 1404 tables for the inserts
        // below.
        const db::Books next(books.sharedConnection(), u"1404"_s);
        db::ExecSQL(next, u"insert into "_s + next.yearTable(db::tables::BarNameh) +
                              u" (LadingNo, CarNo, ResidNo, SahebNo, Tarikh, Keraye, Kind, Status) values"
                              " (1, '12', 1, '500002', '1404/01/05', 0, 0, 0)"_s);
        // 10 kg sold at 100 against a waybill price of 150 is a debit of 10 × 50 = 500. The
        // running balance goes from −21,100 to −20,600.
        db::ExecSQL(next,
                    u"insert into "_s + next.yearTable(db::tables::Foroosh) +
                        u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi, FiBarnameh)"
                        " values (1, '1404/01/05', '300003', 1, 1, 10, 100, 1000, 150)"_s);
        const accounting::PrintedShowing shown =
            priceDifferenceStatement(books, context(), request(u"1403/01/01"_s, u"1404/12/29"_s));
        QCOMPARE(texts(shown.rows),
                 (QStringList{u"1403/05/02 0 25150 -25150 1403"_s, u"1403/05/06 4050 0 -21100 1403"_s,
                              u"1404/01/05 500 0 -20600 1404"_s}));
        QCOMPARE(shown.rows[2].idCol, 3);
        QCOMPARE(shown.rows[2].sharh, u"تفاوت في سوپر امید"_s);
        // Asked from year 1403, the 1404 row gives a refusal. The 1403 row opens in the sales
        // grid.
        QVERIFY(!accounting::sourceOf(shown.rows[2], 1403).refusal.isEmpty());
        QCOMPARE(accounting::sourceOf(shown.rows[1], 1403).kind,
                 accounting::StatementSource::Kind::SalesGrid);
        QCOMPARE(shown.printed.rows.size(), 4); // the brought-forward row, then the three
        QCOMPARE(shown.printed.rows.last().mandeh, qint64(-20600));
    }

    // Settled on 1403/05/04 (the account stood at 0 that evening): the statement starts after it.
    void sinceTheLastSettlement()
    {
        // The journal lines, 1,000 credit on 1403/05/03 and the same amount as debit on
        // 1403/05/04, bring 500002 to 0 on the 4th.
        testsupport::TempBooks temp;
        addTradeReportYear(temp.books());
        testrows::addLine(temp.books(), u"1403/05/03"_s, u"500002"_s, 0, 1000);
        testrows::addLine(temp.books(), u"1403/05/04"_s, u"500002"_s, 1000, 0);
        const accounting::PrintedShowing shown = priceDifferenceStatement(
            temp.books(), context(), request(u"1403/05/01"_s, u"1403/05/31"_s, true));
        // The 1403/05/02 difference falls before the start on 1403/05/05. The 4,050 line therefore
        // starts its balance from 0.
        QCOMPARE(texts(shown.rows), QStringList{u"1403/05/06 4050 0 4050 1403"_s});
        QCOMPARE(shown.printed.fromDate, u"1403/05/05"_s);
    }

    void refusedIncomeAccount()
    {
        accounting::StatementContext c = context();
        c.managerFlag = 0;
        accounting::StatementRequest r = request(u"1403/01/01"_s, u"1403/12/29"_s);
        // With the manager flag cleared, a request for 700001 produces no rows.
        r.accNo = u"700001"_s;
        QVERIFY(priceDifferenceStatement(m_temp.books(), c, r).rows.isEmpty());
    }

    void screen()
    {
        testsupport::ScriptedPrompt prompt;
        accounting::forms::StatementParams params;
        forms::PriceDifferenceCommand command(m_temp.books(), context(), params, nullptr);
        bool asked = false;
        command.askAccountAndDates = [&](accounting::forms::StatementParams& p) {
            asked = true;
            p.range.accNo = u"500002"_s;
            p.range.fromDate = u"1403/05/01"_s;
            p.range.toDate = u"1403/05/31"_s;
            return true;
        };
        // open() runs the account-and-dates dialog first and builds the screen from its answer.
        std::unique_ptr<accounting::forms::StatementScreen> screen(command.open());
        QVERIFY(asked);
        QVERIFY(screen);
        QCOMPARE(screen->objectName(), u"FSooratHesabFiBarnameh"_s);
        QCOMPARE(screen->windowTitle(), u"صورتحساب شماره حساب 500002 متعلق به:: حسن کشاورز"_s);
        QCOMPARE(screen->rows().size(), 2);
        QCOMPARE(screen->grid()->model()->GetText(2, u"Sharh"_s), u"تفاوت في میوه فروشی رضا"_s);

        report::Report printed;
        // The report sink is replaced, so print() hands the report here.
        screen->reportSink = [&](const report::Report& r, accounting::forms::ReportOutput, const QString&) {
            printed = r;
        };
        screen->print();
        // The printout is of the differences, not of the consignor's journal.
        const report::Table& t = printed.tables.value(0);
        QCOMPARE(t.rows.size(), 3); // the brought-forward row, then the two sales
        QVERIFY(t.rows[1].value(3).toString().endsWith(u"تفاوت في میوه فروشی رضا"_s));
        // The totals row's column 8 sums the credits. Only the first sale, 25,150, has one.
        QCOMPARE(report::totalsRow(t).value(8).toLongLong(), 25150);
        // Column 9 of the last row shows 21,100, the size of the running balance at the second
        // sale.
        QCOMPARE(t.rows[2].value(9).toLongLong(), 21100);

        accounting::StatementSource opened;
        screen->openSource = [&](const accounting::StatementSource& source) {
            opened = source;
            return true;
        };
        screen->grid()->goToRadif(2);
        // The source opener is replaced, so opening row 2 only records the source. No message is
        // shown.
        screen->openSourceOfRow();
        QCOMPARE(opened.kind, accounting::StatementSource::Kind::SalesGrid);
        QCOMPARE(opened.key, u"3"_s);
        QVERIFY(prompt.messages().isEmpty());

        // A dialog that returns false makes open() return no screen.
        command.askAccountAndDates = [](accounting::forms::StatementParams&) { return false; };
        QVERIFY(!command.open());
    }
};

QTEST_MAIN(TestPriceDifferences)
#include "tst_price_differences.moc"

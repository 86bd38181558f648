/*
 * Exercises accounting::Journal against a fresh books database from testsupport::TempBooks. It
 * covers mapping dates to document numbers, an account's balance up to and including a date, how a
 * balance line is worded and coloured, and the small line-type and sign helpers. Each test builds
 * its own TempBooks and seeds it with testrows helpers or addCheque, then asks a Journal over
 * those books, so no state passes between tests.
 */
#include "accounting/journal.h"
#include "accounting/line_types.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "master/test_rows.h"
#include "support/temp_books.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Writes one cheque row directly into the year's DCheck table with bound values; the cheque number
// is the radif as text (radif 2 gives CheckNo "2"), and bank, receipt date and description are
// fixed, so only due date, account and amount vary.
void addCheque(const db::Books& books, int radif, const QString& due, const QString& accNo, double amount)
{
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::DCheck) +
                    u" (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, DaryaftDate, Sharh)"
                    u" values (?, ?, ?, 'ملي', ?, ?, '1403/05/01', '')"_s,
                {radif, due, QString::number(radif), accNo, amount});
}

} // namespace

class TestJournal : public QObject {
    Q_OBJECT

private slots:
    void documentsInOrderOfFirstUse();
    void balanceUpToADate_data();
    void balanceUpToADate();
    void balanceLine_data();
    void balanceLine();
    void lineTypes();
};

// documentOf only looks up while ensureDocument creates on first use, so numbers follow the order
// dates are first asked for rather than calendar order: 1403/05/10 gets 1 and the earlier
// 1403/05/09 gets 2, a repeat returns the existing number, and a reopened connection sees two date
// rows.
void TestJournal::documentsInOrderOfFirstUse()
{
    testsupport::TempBooks temp;
    accounting::Journal journal(temp.books());
    // A date without a document yields 0 and writes nothing.
    QCOMPARE(journal.documentOf(u"1403/05/10"_s), 0);
    QCOMPARE(journal.ensureDocument(u"1403/05/10"_s), 1);
    QCOMPARE(journal.ensureDocument(u"1403/05/09"_s), 2);
    QCOMPARE(journal.ensureDocument(u"1403/05/10"_s), 1);
    QCOMPARE(journal.documentOf(u"1403/05/09"_s), 2);
    QCOMPARE(db::ScalarInt(temp.reopen(),
                           u"select count(*) from "_s + temp.books().yearTable(db::tables::SanadDate)),
             2);
}

// Account 300002 has a 500 debit on 1403/01/05 and an 800 credit on 1403/01/20; lines on the given
// day count, so from the 20th the balance is 500 - 800 = -300, shown as the absolute amount with
// the credit label, and zero is plain "0".
void TestJournal::balanceUpToADate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<QString>("text");
    QTest::newRow("before the first line") << u"1403/01/04"_s << qint64(0) << u"0"_s;
    QTest::newRow("the first line's day") << u"1403/01/05"_s << qint64(500) << u"500 بد"_s;
    QTest::newRow("between") << u"1403/01/10"_s << qint64(500) << u"500 بد"_s;
    QTest::newRow("the day before the last") << u"1403/01/19"_s << qint64(500) << u"500 بد"_s;
    QTest::newRow("the last line's day") << u"1403/01/20"_s << qint64(-300) << u"300 بس"_s;
    QTest::newRow("after both") << u"1403/01/31"_s << qint64(-300) << u"300 بس"_s;
}

void TestJournal::balanceUpToADate()
{
    QFETCH(QString, date);
    QFETCH(qint64, balance);
    QFETCH(QString, text);
    testsupport::TempBooks temp;
    testrows::addAccount(temp.books(), u"300002"_s, u"مشتري"_s);
    // The later date's document is made first: dates, not document numbers, decide.
    testrows::addLine(temp.books(), u"1403/01/20"_s, u"300002"_s, 0, 800);
    testrows::addLine(temp.books(), u"1403/01/05"_s, u"300002"_s, 500, 0);
    testrows::addLine(temp.books(), u"1403/01/05"_s, u"100001"_s, 0, 500); // another account's line
    accounting::Journal journal(temp.books());
    QCOMPARE(journal.balance(u"300002"_s, date), balance);
    QCOMPARE(accounting::balanceText(balance), text);
}

// Expected text and colour as of 1403/05/10: the debtor's 999 line on 1403/05/20 is excluded, only
// its cheque due 1403/05/17 is listed as unpassed, 300003 nets 100 - 100 = 0 and its zero cheque
// adds nothing, 700001 is shown only with manager flag 1, and an empty account or date gives empty
// text.
void TestJournal::balanceLine_data()
{
    QTest::addColumn<QString>("accNo");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("managerFlag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    const QString owes = u" مبلغ 2,500,000 بدهکار است \"نسيه بر\" تا تاريخ  1403/05/10"_s;
    QTest::newRow("debtor with a cheque due next week")
        << u"300002"_s << u"1403/05/10"_s << 0 << owes + u"-- چکهاي پاس نشده: 1,000,000 ریال"_s
        << QColor(Qt::yellow);
    QTest::newRow("creditor") << u"500002"_s << u"1403/05/10"_s << 0
                              << u" مبلغ 750,000 بستانکار است \"صاحب بار\" تا تاريخ  1403/05/10"_s
                              << QColor(Qt::red);
    QTest::newRow("zero") << u"300003"_s << u"1403/05/10"_s << 0 << u"0"_s << QColor(Qt::red);
    QTest::newRow("income, not a manager")
        << u"700001"_s << u"1403/05/10"_s << 0 << QString() << QColor(Qt::red);
    QTest::newRow("income, manager")
        << u"700001"_s << u"1403/05/10"_s << 1
        << u" مبلغ 40,000 بستانکار است \"حق العمل و کمسيون\" تا تاريخ  1403/05/10"_s << QColor(Qt::red);
    QTest::newRow("no account") << QString() << u"1403/05/10"_s << 1 << QString() << QColor(Qt::red);
    QTest::newRow("no date") << u"300002"_s << QString() << 1 << QString() << QColor(Qt::red);
}

void TestJournal::balanceLine()
{
    QFETCH(QString, accNo);
    QFETCH(QString, date);
    QFETCH(int, managerFlag);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    testrows::addAccount(books, u"300002"_s, u"نسيه بر"_s);
    testrows::addAccount(books, u"300003"_s, u"تسويه"_s);
    testrows::addAccount(books, u"500002"_s, u"صاحب بار"_s);
    testrows::addLine(books, u"1403/05/01"_s, u"300002"_s, 2500000, 0);
    testrows::addLine(books, u"1403/05/20"_s, u"300002"_s, 999, 0); // after the date
    testrows::addLine(books, u"1403/05/01"_s, u"500002"_s, 0, 750000);
    testrows::addLine(books, u"1403/05/02"_s, u"300003"_s, 100, 0);
    testrows::addLine(books, u"1403/05/03"_s, u"300003"_s, 0, 100);
    testrows::addLine(books, u"1403/05/01"_s, u"700001"_s, 0, 40000);
    addCheque(books, 1, u"1403/05/17"_s, u"300002"_s, 1000000); // due next week
    addCheque(books, 2, u"1403/05/09"_s, u"300002"_s, 300000);  // already due: passed
    addCheque(books, 3, u"1403/05/17"_s, u"300003"_s, 0);       // nothing to show

    // The brace list carries the day 1403/05/10 that cheque due dates are compared with, the
    // manager flag, and the currency word that ends the cheque suffix.
    const accounting::BalanceLine line =
        accounting::Journal(books).balanceLine(accNo, date, {u"1403/05/10"_s, managerFlag, u"ریال"_s});
    QCOMPARE(line.text, text);
    QCOMPARE(line.colour, colour);
}

// isDailyType also accepts a D padded with trailing spaces, lineEffect is debit minus credit,
// balanceLabel picks the label by sign, and balanceText groups digits with commas: -1234567
// becomes 1,234,567 followed by the credit label.
void TestJournal::lineTypes()
{
    using namespace accounting;
    QVERIFY(isDailyType(LineType::D));
    QVERIFY(isDailyType(LineType::DD));
    QVERIFY(isDailyType(u"D     "));
    QVERIFY(!isDailyType(LineType::CD));
    QVERIFY(isSaleType(LineType::FD));
    QVERIFY(isSaleType(LineType::FF));
    QVERIFY(!isSaleType(LineType::K));
    QCOMPARE(lineEffect(500, 0), 500);
    QCOMPARE(lineEffect(0, 800), -800);
    QCOMPARE(balanceLabel(1), u"بد"_s);
    QCOMPARE(balanceLabel(-1), u"بس"_s);
    QCOMPARE(balanceText(-1234567), u"1,234,567 بس"_s);
}

// Runs the class under a QCoreApplication, since nothing here needs a GUI; the moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"

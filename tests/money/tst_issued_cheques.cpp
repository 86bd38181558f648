/*
 * Tests the issued cheque register directly, without widgets, by saving cheques into temporary
 * books and reading back the register, its row numbers and the CS journal lines each save leaves
 * behind. Every test builds its own TempBooks, adds the parties and starts from the same 8,000,000
 * cheque made by cheque(). Passing is done either with a second save of the cheque or with
 * markPassed. IssueLines and PassLines are the lines expected on the issue day and the pass day.
 * Refused saves are checked both for their message and for writing nothing.
 */
#include "accounting/journal.h"
#include "money/cheque_fixture.h"
#include "money/issued_cheques.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace chequefixture;
using money::ChequeSaveResult;
using money::IssuedCheque;
using money::IssuedCheques;

// Lets IssuedCheque be a QTest data column, as the _data functions below use it.
Q_DECLARE_METATYPE(money::IssuedCheque)

namespace {

// 8,000,000 written on 1403/04/01 to a consignor, due 1403/05/01.
IssuedCheque cheque(const QString& checkNo = u"2001"_s, const QString& bank = Bank)
{
    // The bank is a parameter so that sameNumberOfAnotherBankIsAnotherCheque can store the same
    // number on two banks.
    IssuedCheque c;
    c.checkNo = checkNo;
    c.sodoorDate = u"1403/04/01"_s;
    c.accBank = bank;
    c.accCust = Consignor;
    c.amount = 8'000'000;
    c.checkDate = u"1403/05/01"_s;
    c.sharh = u"تسويه بار"_s;
    return c;
}

// The cheque is taken by value and returned marked, so the cheque passed in is not changed. An
// empty date is used to test passing without a pass date.
IssuedCheque passedOn(IssuedCheque c, const QString& date)
{
    c.passed = true;
    c.realPassDate = date;
    return c;
}

// On the issue day the payee's account is debited and account 900001 is credited. On the pass day
// the bank (120001) is credited and 900001 is debited, which brings 900001 back to zero.
const QStringList IssueLines = {u"1403/04/01 500010 8000000 0"_s, u"1403/04/01 900001 0 8000000"_s};
const QStringList PassLines = {u"1403/05/03 120001 0 8000000"_s, u"1403/05/03 900001 8000000 0"_s};

} // namespace

class TestIssuedCheques : public QObject {
    Q_OBJECT

private slots:
    void transitionLeavesItsLines_data();
    void transitionLeavesItsLines();
    void bankFallsOnlyOnThePassDate();
    void markingPassedInTheListBooksThatDay();
    void markingSeveralIsAllOrNone();
    void refusedSaveWritesNothing_data();
    void refusedSaveWritesNothing();
    void rowNumbersStartAtOneAndAreNeverReused();
    void sameNumberOfAnotherBankIsAnotherCheque();
    void unpassedTotalsOfADueDay();
};

void TestIssuedCheques::transitionLeavesItsLines_data()
{
    QTest::addColumn<IssuedCheque>("first");
    QTest::addColumn<IssuedCheque>("second");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("status");

    // The status column is the reloaded passed flag as 0 or 1; it also gives the expected unpassed
    // count, 1 - status.
    QTest::newRow("issued, not passed, without a pass date") << cheque() << cheque() << IssueLines << 0;
    QTest::newRow("not passed -> passed")
        << cheque() << passedOn(cheque(), u"1403/05/03"_s) << IssueLines + PassLines << 1;
    QTest::newRow("passed -> not passed drops the pass lines")
        << passedOn(cheque(), u"1403/05/03"_s) << cheque() << IssueLines << 0;
    // With no real pass date the pass lines fall on the due day, 1403/05/01.
    QTest::newRow("passed without a pass date: on the due date")
        << cheque() << passedOn(cheque(), QString())
        << IssueLines + QStringList{u"1403/05/01 120001 0 8000000"_s, u"1403/05/01 900001 8000000 0"_s} << 1;
    IssuedCheque otherPayee = cheque();
    otherPayee.accCust = OtherConsignor;
    QTest::newRow("payee changed") << cheque() << otherPayee
                                   << QStringList{u"1403/04/01 500011 8000000 0"_s,
                                                  u"1403/04/01 900001 0 8000000"_s}
                                   << 0;
}

void TestIssuedCheques::transitionLeavesItsLines()
{
    QFETCH(IssuedCheque, first);
    QFETCH(IssuedCheque, second);
    QFETCH(QStringList, lines);
    QFETCH(int, status);

    testsupport::TempBooks temp;
    addParties(temp.books());
    IssuedCheques cheques(temp.books());
    const ChequeSaveResult stored = cheques.save(first);
    QVERIFY2(stored.saved(), qPrintable(stored.message.text));
    // Giving the second cheque the stored row number makes the second save update that row instead
    // of adding a cheque.
    second.radif = stored.radif;
    const ChequeSaveResult result = cheques.save(second);
    QVERIFY2(result.saved(), qPrintable(result.message.text));
    QCOMPARE(result.radif, stored.radif);
    QCOMPARE(linesOf(temp.books(), u"CS"_s), lines);
    const IssuedCheque reloaded = *cheques.load(result.radif);
    QCOMPARE(int(reloaded.passed), status);
    // After a save, passDate reads the due date whenever the cheque is passed, even in the
    // 1403/05/03 row. markPassed, tested below, sets passDate to the day it is given.
    QCOMPARE(reloaded.passDate, status == 1 ? u"1403/05/01"_s : QString());
    QCOMPARE(cheques.unpassedCount(), 1 - status);
}

void TestIssuedCheques::bankFallsOnlyOnThePassDate()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    QVERIFY(IssuedCheques(temp.books()).save(passedOn(cheque(), u"1403/05/03"_s)).saved());
    accounting::Journal journal(temp.books());
    // On 1403/05/02 the bank is untouched and 900001 holds -8,000,000. From 1403/05/03 the bank
    // holds -8,000,000 and 900001 holds 0.
    QCOMPARE(journal.balance(Consignor, u"1403/04/01"_s), 8'000'000);
    QCOMPARE(journal.balance(Bank, u"1403/05/02"_s), 0);
    QCOMPARE(journal.balance(u"900001"_s, u"1403/05/02"_s), -8'000'000);
    QCOMPARE(journal.balance(Bank, u"1403/05/03"_s), -8'000'000);
    QCOMPARE(journal.balance(u"900001"_s, u"1403/05/03"_s), 0);
}

void TestIssuedCheques::markingPassedInTheListBooksThatDay()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    IssuedCheques cheques(temp.books());
    const int radif = cheques.save(cheque()).radif;
    // The unpadded date 1403/5/3 is stored as 1403/05/03.
    QCOMPARE(cheques.markPassed(radif, u"1403/5/3"_s).outcome, ChequeSaveResult::Outcome::Saved);
    QCOMPARE(linesOf(temp.books(), u"CS"_s), IssueLines + PassLines);
    const IssuedCheque c = *cheques.load(radif);
    QVERIFY(c.passed);
    QCOMPARE(c.passDate, u"1403/05/03"_s);
    // Saving it again on the cheque screen keeps the pass on the day the bank paid.
    QVERIFY(cheques.save(c).saved());
    QCOMPARE(linesOf(temp.books(), u"CS"_s), IssueLines + PassLines);
    QVERIFY(cheques.unpassed().isEmpty());
}

void TestIssuedCheques::markingSeveralIsAllOrNone()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    IssuedCheques cheques(temp.books());
    const int first = cheques.save(cheque(u"2001"_s)).radif;
    const int second = cheques.save(cheque(u"2002"_s)).radif;
    // A pass date that is no date refuses the whole batch: the first cheque stays unpassed too.
    const ChequeSaveResult refused =
        cheques.markPassed({{first, u"1403/05/03"_s}, {second, u"1403/13/01"_s}});
    QVERIFY(!refused.saved());
    QCOMPARE(refused.message.text, u"به علت نادرست بودن تاریخ عملیات ذخیره سازی متوقف گردید."_s);
    QCOMPARE(cheques.unpassedCount(), 2);
    QCOMPARE(linesOf(temp.books(), u"CS"_s).size(), 4);

    QVERIFY(cheques.markPassed({{first, u"1403/05/03"_s}, {second, u"1403/05/04"_s}}).saved());
    QCOMPARE(cheques.unpassedCount(), 0);
    QCOMPARE(cheques.load(second)->realPassDate, u"1403/05/04"_s);
    QCOMPARE(linesOf(temp.books(), u"CS"_s).size(), 8);
}

void TestIssuedCheques::refusedSaveWritesNothing_data()
{
    QTest::addColumn<IssuedCheque>("typed");
    QTest::addColumn<QString>("message");

    const QString sayyad = u"طول شناسه صیادی وارد شده صحیح نمی باشد"_s;
    // Lengths of 3, 15 and 17, and 16 characters holding a letter or a dash, are all refused. The
    // sixteen-digit id in rowNumbersStartAtOneAndAreNeverReused is accepted.
    for (const QString& id : {u"123"_s, u"123456789012345"_s, u"12345678901234567"_s, u"123456789012345x"_s,
                              u"1234-67890123456"_s}) {
        IssuedCheque c = cheque();
        c.sayyadId = id;
        QTest::newRow(qPrintable(u"sayyad id "_s + id)) << c << sayyad;
    }
    IssuedCheque c = cheque();
    c.accCust = u"50"_s;
    QTest::newRow("payee is a group") << c << u"کد گیرنده صحیح نمی باشد."_s;
    c = cheque();
    c.accBank = u"129999"_s;
    QTest::newRow("bank of no account") << c << u"کد بانک صحیح نمی باشد."_s;
    c = cheque();
    // The seventh month of the solar year has 30 days, so the 31st is no date.
    c.checkDate = u"1403/07/31"_s;
    QTest::newRow("31 Mehr") << c << u"به علت نادرست بودن تاریخ عملیات ذخیره سازی متوقف گردید."_s;
    c = cheque();
    c.amount = 0;
    QTest::newRow("no amount") << c << u"اطلاعات ناقص مي باشد"_s;
    c = cheque();
    c.melliCode = u"12345"_s;
    QTest::newRow("national code of five digits") << c << u"کد ملی وارد شده صحیح نمی باشد"_s;
    // Cheque 77 on the same bank is stored first, as row 1, by the test body.
    QTest::newRow("same number on the same bank")
        << cheque(u"77"_s) << u"چک شماره 77 از همين بانک قبلا به رديف 1 ثبت شده است"_s;
}

void TestIssuedCheques::refusedSaveWritesNothing()
{
    QFETCH(IssuedCheque, typed);
    QFETCH(QString, message);

    testsupport::TempBooks temp;
    addParties(temp.books());
    IssuedCheques cheques(temp.books());
    // Each row starts with cheque 77 already stored. A refusal must therefore leave exactly
    // IssueLines and one unpassed cheque.
    QVERIFY(cheques.save(cheque(u"77"_s)).saved());
    const ChequeSaveResult result = cheques.save(typed);
    QVERIFY(!result.saved());
    QCOMPARE(result.message.text, message);
    QCOMPARE(linesOf(temp.books(), u"CS"_s), IssueLines);
    QCOMPARE(cheques.unpassedCount(), 1);
}

void TestIssuedCheques::rowNumbersStartAtOneAndAreNeverReused()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    IssuedCheques cheques(temp.books());
    IssuedCheque c = cheque(u"1"_s);
    // The Persian digits are stored as ASCII digits, as load shows.
    c.sayyadId = u"۱۲۳۴۵۶۷۸۹۰۱۲۳۴۵۶"_s; // typed with Persian digits
    QCOMPARE(cheques.save(c).radif, 1);
    QCOMPARE(cheques.load(1)->sayyadId, u"1234567890123456"_s);
    QCOMPARE(cheques.save(cheque(u"2"_s)).radif, 2);
    // Removing row 2 also removes its journal lines. The next cheque still gets 3, and browsing
    // steps over the gap between 1 and 3.
    cheques.remove(2);
    QCOMPARE(linesOf(temp.books(), u"CS"_s), IssueLines);
    QCOMPARE(cheques.save(cheque(u"3"_s)).radif, 3);
    QCOMPARE(cheques.nextRadif(1), 3);
    QCOMPARE(cheques.previousRadif(3), 1);
}

void TestIssuedCheques::sameNumberOfAnotherBankIsAnotherCheque()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    IssuedCheques cheques(temp.books());
    const int first = cheques.save(cheque(u"55"_s, Bank)).radif;
    const ChequeSaveResult second = cheques.save(cheque(u"55"_s, OtherBank));
    QVERIFY2(second.saved(), qPrintable(second.message.text));
    QVERIFY(second.radif != first);
    QCOMPARE(cheques.findByNumber(u"55"_s).size(), 2);
    // Both cheques credit 900001 with 8,000,000 each.
    QCOMPARE(balanceOf(temp.books(), u"900001"_s), -16'000'000);
}

void TestIssuedCheques::unpassedTotalsOfADueDay()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    IssuedCheques cheques(temp.books());
    QVERIFY(cheques.save(cheque(u"1"_s, Bank)).saved());
    QVERIFY(cheques.save(cheque(u"2"_s, OtherBank)).saved());
    QVERIFY(cheques.save(passedOn(cheque(u"3"_s, Bank), u"1403/05/01"_s)).saved());
    IssuedCheque later = cheque(u"4"_s, Bank);
    later.checkDate = u"1403/06/01"_s;
    QVERIFY(cheques.save(later).saved());
    // On the due day 1403/05/01 only cheques 1 and 2 count: cheque 3 is passed and cheque 4 falls
    // due later. That gives 8,000,000 for Bank and 16,000,000 in all. The bank balance of
    // -8,000,000 comes from the pass of cheque 3, and cheques 1, 2 and 4 remain unpassed.
    const money::DueDayTotals totals = cheques.dueDayTotals(u"1403/05/01"_s, Bank);
    QCOMPARE(totals.bank, 8'000'000);
    QCOMPARE(totals.all, 16'000'000);
    QCOMPARE(cheques.accountBalance(Bank), -8'000'000);
    QCOMPARE(cheques.unpassed().size(), 3);
    QCOMPARE(IssuedCheques::bankBalanceText(u"بانک ملي"_s, -8'000'000),
             u"مانده موجودي  بانک ملي برابر با -8,000,000 مي باشد"_s);
}

// No QApplication with widgets is needed, as no widget is built here.
QTEST_GUILESS_MAIN(TestIssuedCheques)
#include "tst_issued_cheques.moc"

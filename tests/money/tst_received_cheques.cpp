/*
 * Exercises ReceivedCheques directly, without a screen, on throwaway books. It covers saves
 * through each status change, refused and incomplete saves, radif numbering and duplicates by
 * number and bank. It also covers returned-cheque counts across fiscal years, browsing order, the
 * drawer balance text and the in-hand list. cheque() builds one fixed 5,000,000 cheque and moved()
 * sets its status, receiver and date, so each test changes only the fields it is about. Ledger
 * effects are read back with linesOf on CD and with balanceOf, comparing whole line lists so that
 * both extra and missing lines fail.
 */
#include "db/error.h"
#include "db/fiscal_years.h"
#include "money/cheque_fixture.h"
#include "money/received_cheques.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace chequefixture;
using money::ChequeSaveResult;
using money::ReceivedCheque;
using money::ReceivedCheques;
using money::ReceivedStatus;

// Registers the enum and the struct so data-driven columns can carry them.
Q_DECLARE_METATYPE(money::ReceivedStatus)
Q_DECLARE_METATYPE(money::ReceivedCheque)

namespace {

// Baseline cheque from Customer, due 1403/06/01 and received 1403/03/01; tests overwrite single
// fields to reach one case.
ReceivedCheque cheque(const QString& checkNo = u"1001"_s, const QString& bank = u"ملت شعبه بازار"_s)
{
    ReceivedCheque c;
    c.checkNo = checkNo;
    c.accCust1 = Customer;
    c.bankName = bank;
    c.account = u"7001"_s;
    c.amount = 5'000'000;
    c.checkDate = u"1403/06/01"_s;
    c.daryaftDate = u"1403/03/01"_s;
    c.sharh = u"بابت بار"_s;
    return c;
}

// Takes the cheque by value and returns the altered copy, so one source cheque can feed several
// data rows.
ReceivedCheque moved(ReceivedCheque c, ReceivedStatus status, const QString& receiver, const QString& date)
{
    c.status = status;
    c.accCust2 = receiver;
    c.kharjDate = date;
    return c;
}

// The two lines a 5,000,000 receipt on 1403/03/01 leaves; every transition below keeps them as its
// first two lines.
const QStringList ReceiptLines = {u"1403/03/01 110001 5000000 0"_s, u"1403/03/01 300010 0 5000000"_s};

// Appends to a copy, leaving the shared ReceiptLines unchanged.
QStringList with(QStringList lines, const QStringList& more)
{
    lines += more;
    return lines;
}

} // namespace

class TestReceivedCheques : public QObject {
    Q_OBJECT

private slots:
    void transitionLeavesItsLines_data();
    void transitionLeavesItsLines();
    void refusedSaveWritesNothing_data();
    void refusedSaveWritesNothing();
    void rowNumbersStartAtOneAndAreNeverReused();
    void sameNumberOfAnotherBankIsAnotherCheque();
    void savingAgainKeepsTheRowAndItsLines();
    void returnedChequesAreCountedInEveryYear();
    void browsingSkipsDeletedRows();
    void drawerBalanceCarriesTheUnpassedTail();
    void inHandListsUnspentAndBankCheques();
    void refusedStoreLeavesTheBooksUntouched();
};

// Each row saves a cheque in a first status, saves it again in a second one and lists every CD
// line expected afterwards. A deposit adds nothing, spending adds a pair on its date and a bank
// collection adds a pair on 120001. A return adds a pair back to 300010, whatever state came
// before.
void TestReceivedCheques::transitionLeavesItsLines_data()
{
    QTest::addColumn<ReceivedStatus>("firstStatus");
    QTest::addColumn<QString>("firstReceiver");
    QTest::addColumn<QString>("firstDate");
    QTest::addColumn<ReceivedStatus>("status");
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("lines");

    const auto InHand = ReceivedStatus::InHand;
    const auto InBank = ReceivedStatus::InBank;
    const auto Spent = ReceivedStatus::Spent;
    const auto Returned = ReceivedStatus::Returned;
    const QStringList spentToConsignor =
        with(ReceiptLines, {u"1403/03/05 110001 0 5000000"_s, u"1403/03/05 500010 5000000 0"_s});
    const QStringList returnedToDrawer =
        with(ReceiptLines, {u"1403/03/09 110001 0 5000000"_s, u"1403/03/09 300010 5000000 0"_s});

    QTest::newRow("received, kept in hand")
        << InHand << QString() << QString() << InHand << QString() << QString() << ReceiptLines;
    QTest::newRow("in hand -> spent to a consignor")
        << InHand << QString() << QString() << Spent << Consignor << u"1403/03/05"_s << spentToConsignor;
    QTest::newRow("in hand -> deposited: stays in hand")
        << InHand << QString() << QString() << InBank << Bank << u"1403/03/04"_s << ReceiptLines;
    QTest::newRow("deposited -> collected by the bank")
        << InBank << Bank << u"1403/03/04"_s << Spent << Bank << u"1403/03/10"_s
        << with(ReceiptLines, {u"1403/03/10 110001 0 5000000"_s, u"1403/03/10 120001 5000000 0"_s});
    QTest::newRow("in hand -> returned to the drawer")
        << InHand << QString() << QString() << Returned << Customer << u"1403/03/09"_s << returnedToDrawer;
    QTest::newRow("deposited -> returned to the drawer")
        << InBank << Bank << u"1403/03/04"_s << Returned << Customer << u"1403/03/09"_s << returnedToDrawer;
    // Receiver and date are still set here, yet going back in hand drops the spending lines and,
    // per the test body, clears both fields.
    QTest::newRow("spent -> back in hand drops the spending")
        << Spent << Consignor << u"1403/03/05"_s << InHand << Consignor << u"1403/03/05"_s << ReceiptLines;
    QTest::newRow("spent to a consignor, then returned") << Spent << Consignor << u"1403/03/05"_s << Returned
                                                         << Customer << u"1403/03/09"_s << returnedToDrawer;
    QTest::newRow("returned -> in hand again")
        << Returned << Customer << u"1403/03/09"_s << InHand << QString() << QString() << ReceiptLines;
}

void TestReceivedCheques::transitionLeavesItsLines()
{
    QFETCH(ReceivedStatus, firstStatus);
    QFETCH(QString, firstReceiver);
    QFETCH(QString, firstDate);
    QFETCH(ReceivedStatus, status);
    QFETCH(QString, receiver);
    QFETCH(QString, date);
    QFETCH(QStringList, lines);

    testsupport::TempBooks temp;
    addParties(temp.books());
    ReceivedCheques cheques(temp.books());
    const ChequeSaveResult first = cheques.save(moved(cheque(), firstStatus, firstReceiver, firstDate));
    QVERIFY2(first.saved(), qPrintable(first.message.text));

    // The second save starts from the stored cheque, so it carries the radif and must update the
    // row rather than add one.
    ReceivedCheque second = moved(*cheques.load(first.radif), status, receiver, date);
    const ChequeSaveResult result = cheques.save(second);
    QVERIFY2(result.saved(), qPrintable(result.message.text));
    QCOMPARE(result.radif, first.radif);
    QCOMPARE(linesOf(temp.books(), u"CD"_s), lines);

    const ReceivedCheque stored = *cheques.load(result.radif);
    QCOMPARE(stored.status, status);
    // A cheque back in hand has gone to nobody.
    QCOMPARE(stored.accCust2, status == ReceivedStatus::InHand ? QString() : receiver);
    QCOMPARE(stored.kharjDate, status == ReceivedStatus::InHand ? QString() : date);
}

// Each row must be rejected before anything is written; only the missing bank gives Incomplete,
// with the incomplete question as its text, and every other row gives Refused with the message
// listed.
void TestReceivedCheques::refusedSaveWritesNothing_data()
{
    QTest::addColumn<ReceivedCheque>("typed");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");

    const int refused = int(ChequeSaveResult::Outcome::Refused);
    ReceivedCheque c = cheque();
    QTest::newRow("deposit in a consignor")
        << moved(c, ReceivedStatus::InBank, Consignor, u"1403/03/04"_s) << refused
        << u"اين نوع وضعيت چک را فقط براي بانک خود مي توانيد تعريف کنيد"_s;
    QTest::newRow("spent with a receiver but no date")
        << moved(c, ReceivedStatus::Spent, Consignor, QString()) << refused
        << u"اطلاعات چک شما ناقص مي باشد"_s;
    QTest::newRow("spent to nobody") << moved(c, ReceivedStatus::Spent, QString(), QString()) << refused
                                     << u"با توجه به وضعيت چک اطلاعات خرج کرد چک ناقص مي باشد"_s;
    // Resets to the baseline so earlier edits don't leak into later cases; the two sayyad rows
    // share one reset.
    c = cheque();
    c.sayyadId = u"123456789012345"_s;
    QTest::newRow("sayyad id of 15 digits") << c << refused << u"طول شناسه صیادی وارد شده صحیح نمی باشد"_s;
    c.sayyadId = u"12345678901234a6"_s;
    QTest::newRow("sayyad id with a letter") << c << refused << u"طول شناسه صیادی وارد شده صحیح نمی باشد"_s;
    c = cheque();
    c.melliCode = u"0499370898"_s;
    QTest::newRow("national code failing its check digit")
        << c << refused << u"کد ملی وارد شده صحیح نمی باشد"_s;
    c = cheque();
    c.accCust1 = u"3000"_s;
    QTest::newRow("drawer code of four digits") << c << refused << u"کد دهنده چک صحیح نمی باشد."_s;
    c = cheque();
    c.checkDate = u"1403/13/01"_s;
    QTest::newRow("due date of month 13")
        << c << refused << u"به علت نادرست بودن تاریخ عملیات ذخیره سازی متوقف گردید."_s;
    c = cheque();
    c.amount = -5;
    QTest::newRow("negative amount") << c << refused << u"مبلغ چک صحیح نمی باشد."_s;
    c = cheque();
    c.bankName.clear();
    QTest::newRow("no bank") << c << int(ChequeSaveResult::Outcome::Incomplete)
                             << ReceivedCheques::incompleteQuestion();
    // Matches the cheque the test body stores in number and bank but not in account, so the
    // duplicate check goes by number and bank and names radif 1.
    c = cheque(u"9"_s);
    QTest::newRow("same number and bank as the stored cheque 9")
        << c << refused << u"چک شماره 9 از همين بانک قبلا به رديف 1 ثبت شده است"_s;
}

void TestReceivedCheques::refusedSaveWritesNothing()
{
    QFETCH(ReceivedCheque, typed);
    QFETCH(int, outcome);
    QFETCH(QString, message);

    testsupport::TempBooks temp;
    addParties(temp.books());
    ReceivedCheques cheques(temp.books());
    // One stored cheque is the baseline; after the refused save, its lines and the table's row
    // count of 1 must both be unchanged.
    ReceivedCheque stored = cheque(u"9"_s);
    stored.account = u"8800"_s;
    QVERIFY(cheques.save(stored).saved());
    const QStringList before = linesOf(temp.books(), u"CD"_s);

    const ChequeSaveResult result = cheques.save(typed);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.message.text, message);
    QCOMPARE(linesOf(temp.books(), u"CD"_s), before);
    QCOMPARE(
        db::ScalarInt(temp.books(), u"select count(*) from "_s + temp.books().yearTable(db::tables::DCheck)),
        1);
}

void TestReceivedCheques::rowNumbersStartAtOneAndAreNeverReused()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    ReceivedCheques cheques(temp.books());
    QCOMPARE(cheques.save(cheque(u"1"_s)).radif, 1);
    QCOMPARE(cheques.save(cheque(u"2"_s)).radif, 2);
    // Removing 2 deletes its lines too, and the next save gets 3, not the freed 2.
    cheques.remove(2);
    QVERIFY(!cheques.load(2));
    QCOMPARE(linesOf(temp.books(), u"CD"_s), ReceiptLines);
    QCOMPARE(cheques.save(cheque(u"3"_s)).radif, 3);
}

void TestReceivedCheques::sameNumberOfAnotherBankIsAnotherCheque()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    ReceivedCheques cheques(temp.books());
    // Number 500 at two banks: both are stored under different radifs, and 110001 sums 5,000,000 +
    // 2,000,000 = 7,000,000.
    const int first = cheques.save(cheque(u"500"_s, u"ملت"_s)).radif;
    ReceivedCheque other = cheque(u"500"_s, u"صادرات"_s);
    other.amount = 2'000'000;
    const ChequeSaveResult second = cheques.save(other);
    QVERIFY2(second.saved(), qPrintable(second.message.text));
    QVERIFY(second.radif != first);
    QCOMPARE(cheques.load(first)->amount, 5'000'000);
    QCOMPARE(cheques.load(second.radif)->bankName, u"صادرات"_s);
    QCOMPARE(cheques.findByNumber(u"500"_s).size(), 2);
    QCOMPARE(balanceOf(temp.books(), u"110001"_s), 7'000'000);
}

void TestReceivedCheques::savingAgainKeepsTheRowAndItsLines()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    ReceivedCheques cheques(temp.books());
    const int radif = cheques.save(cheque()).radif;
    ReceivedCheque again = *cheques.load(radif);
    again.amount = 6'000'000;
    again.checkNo = u"1002"_s; // a typing error mended: still the same cheque
    QCOMPARE(cheques.save(again).radif, radif);
    QCOMPARE(linesOf(temp.books(), u"CD"_s),
             QStringList({u"1403/03/01 110001 6000000 0"_s, u"1403/03/01 300010 0 6000000"_s}));
    // After the resave, the old number 1001 no longer finds the cheque, and the pair of lines
    // carries 6,000,000 instead of a second pair being added.
    QCOMPARE(cheques.findByNumber(u"1001"_s).size(), 0);
}

void TestReceivedCheques::returnedChequesAreCountedInEveryYear()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    // Builds 1402 year tables so last year's cheques sit beside this year's.
    db::createYearTables(temp.books(), u"1402"_s);
    db::ExecSQL(temp.books(), u"insert into ac_t_ny$Accounts1402 (Accno, PAccno, AccOnvan) values "
                              u"('30', null, 'مشتريان'), ('300001', '30', 'خريدار پارسال')"_s);
    // Last year's returned cheque on the same account, and one of another account.
    for (const auto& [no, account, status] :
         {std::tuple{u"71"_s, u"7001"_s, 3}, std::tuple{u"72"_s, u"9999"_s, 3},
          std::tuple{u"73"_s, u"7001"_s, 2}})
        db::ExecSQL(temp.books(),
                    u"insert into ac_t_ny$DCheck1402 (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, "
                    u"DaryaftDate, Sharh, Account, Status) values (1, '1402/05/01', ?, 'ملت', '300001', 10, "
                    u"'1402/04/01', '', ?, ?)"_s,
                    {no, account, status});
    // Rows 71 and 72 have status 3, on accounts 7001 and 9999, and row 73 has status 2 on 7001;
    // this year adds cheque 80 as Returned on 7001.
    ReceivedCheques cheques(temp.books());
    QVERIFY(
        cheques.save(moved(cheque(u"80"_s), ReceivedStatus::Returned, Customer, u"1403/03/09"_s)).saved());

    // For 7001 with 1001 excluded, rows 71 and 80 give 2; with 80 excluded, only 71 is left;
    // neither 73 nor 72 is counted in either case.
    QCOMPARE(cheques.returnedOnAccount(u"7001"_s, u"1001"_s), 2);
    QCOMPARE(cheques.returnedOnAccount(u"7001"_s, u"80"_s), 1); // the cheque itself is not counted
    QCOMPARE(cheques.returnedOnAccount(u"5555"_s, u"1001"_s), 0);
    QCOMPARE(ReceivedCheques::returnedWarning(2), u"اين شماره حساب داراي 2 چک برگشتي مي باشد"_s);
}

void TestReceivedCheques::browsingSkipsDeletedRows()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    ReceivedCheques cheques(temp.books());
    // With no cheques, browsing from 0 finds nothing and returns 0.
    QCOMPARE(cheques.nextRadif(0), 0);
    for (const QString& no : {u"1"_s, u"2"_s, u"3"_s})
        QVERIFY(cheques.save(cheque(no)).saved());
    cheques.remove(2);
    // After removing 2, next walks 0→1→3→0 and previous walks 0→3→1→0: 0 is the empty screen at
    // both ends, and the deleted row is skipped.
    QCOMPARE(cheques.nextRadif(0), 1);
    QCOMPARE(cheques.nextRadif(1), 3);
    QCOMPARE(cheques.nextRadif(3), 0);
    QCOMPARE(cheques.previousRadif(0), 3);
    QCOMPARE(cheques.previousRadif(3), 1);
    QCOMPARE(cheques.previousRadif(1), 0);
}

void TestReceivedCheques::drawerBalanceCarriesTheUnpassedTail()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    ReceivedCheques cheques(temp.books());
    QVERIFY(cheques.save(cheque()).saved());
    // Today 1403/04/01 is before the 1403/06/01 due date, so the 5,000,000 shows once in the
    // unpassed tail after the credit balance.
    accounting::BalanceLineContext context{u"1403/04/01"_s, 1, u"ریال"_s};
    const QString text = cheques.drawerBalance(Customer, context);
    QVERIFY2(text.startsWith(u" مبلغ 5,000,000 بستانکار است"_s), qPrintable(text));
    QVERIFY2(text.endsWith(u" ** چک پاس نشده: 5,000,000 ریال"_s), qPrintable(text));
    QCOMPARE(text.count(u"پاس نشده"_s), 1);
    // Once due, the cheque is no longer in the tail.
    context.today = u"1403/06/02"_s;
    // Only the tail is marked with ** in this text, so its absence shows no unpassed amount is
    // appended.
    QVERIFY(!cheques.drawerBalance(Customer, context).contains(u"**"_s));
    QCOMPARE(cheques.melliCodeOf(Customer), u"0499370899"_s);
}

void TestReceivedCheques::inHandListsUnspentAndBankCheques()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    ReceivedCheques cheques(temp.books());
    // Cheque 1, due 1403/09/01, stays in hand, 2 goes to the bank and 3 is spent; only the first
    // two are listed, with 2 (due 1403/06/01) ahead of 1.
    ReceivedCheque late = cheque(u"1"_s);
    late.checkDate = u"1403/09/01"_s;
    QVERIFY(cheques.save(late).saved());
    QVERIFY(cheques.save(moved(cheque(u"2"_s), ReceivedStatus::InBank, Bank, u"1403/03/02"_s)).saved());
    QVERIFY(cheques.save(moved(cheque(u"3"_s), ReceivedStatus::Spent, Consignor, u"1403/03/02"_s)).saved());
    QStringList numbers;
    for (const ReceivedCheque& c : cheques.inHand())
        numbers.append(c.checkNo);
    QCOMPARE(numbers, QStringList({u"2"_s, u"1"_s}));
}

void TestReceivedCheques::refusedStoreLeavesTheBooksUntouched()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    ReceivedCheques cheques(temp.books());
    QVERIFY(cheques.save(cheque(u"1"_s)).saved());
    {
        // While BookLock holds the books, save throws db::Error instead of returning a result.
        testsupport::BookLock lock(temp);
        QVERIFY_THROWS_EXCEPTION(db::Error, cheques.save(cheque(u"2"_s)));
    }
    // The failed save left only the first cheque's lines and used up no radif, so the retry still
    // gets 2.
    QCOMPARE(linesOf(temp.books(), u"CD"_s), ReceiptLines);
    QCOMPARE(cheques.save(cheque(u"2"_s)).radif, 2);
}

QTEST_GUILESS_MAIN(TestReceivedCheques)
#include "tst_received_cheques.moc"

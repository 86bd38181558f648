/*
 * Checks accounting::reconcile one fault at a time. make() builds the same clean year in fresh
 * temporary books, a received cheque with its lines, a day whose receipt and mirror balance, and a
 * settled waybill, and then adds the data of one Fault. checks() compares result.lines with the
 * sentences listed in checks_data(), requires that no check failed, and expects clean() only when
 * the list is just Clean. failedCheckIsNotClean() drops one year table so that a single check
 * fails while the rest still run, and shows that such a run is not clean even though its lines
 * report nothing found.
 */
#include "accounting/reconciliation.h"
#include "balance_rows.h"
#include "support/temp_books.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// This is the only line a run that finds nothing gives. Any finding replaces it rather than being
// added after it.
const QString Clean = u"هيچگونه مغايرتي پيدا نگرديد."_s;
// Separator follows the goods-receipt and sale-date sentences in the expected lists, but not the
// other sentences.
const QString Separator = u"          ******************************"_s;

// There is one value for each data row of checks_data(), and None leaves the base year alone.
enum class Fault {
    None,
    ChequeBadDate,
    ChequeWithoutLine,
    IssuedChequeBadDate,
    TwoUnbalancedDays,
    ShortAccountDaily,
    ShortAccountCheque,
    ShortAccountOutOfTown,
    WaybillOffBy100,
    WaybillOffBy101,
    CommissionWrong,
    CommissionMissing,
    ReceiptWithoutPurchase,
    Day31,
    DocumentDateShort,
};

// Inserts a received cheque of 1000 from 300002, received on 1403/05/01. checkDate is stored as
// given, so unpadded dates such as 1403/1/5 reach the table. With withLine it also writes a pair
// of CD lines of 1000 each, 300002 on bes and 110001 on bed, whose last argument is the cheque's
// radif.
void addCheque(const db::Books& books, int radif, const QString& checkNo, const QString& checkDate,
               bool withLine)
{
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::DCheck) +
                    u" (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, DaryaftDate, Sharh, KharjDate)"
                    u" values (?, ?, ?, 'ملي', '300002', 1000, '1403/05/01', '', '')"_s,
                {radif, checkDate, checkNo});
    if (withLine) {
        testrows::addLine(books, u"1403/05/01"_s, u"300002"_s, 0, 1000, u"CD"_s, radif);
        testrows::addLine(books, u"1403/05/01"_s, u"110001"_s, 1000, 0, u"CD"_s, radif);
    }
}

// Only Sood and DarsadSharik are non-zero in the row, and the commission cases pass 1000 and 30.
void addSafi(const db::Books& books, int ladingNo, double sood, double darsadSharik)
{
    db::ExecSQL(
        books,
        u"insert into "_s + books.yearTable(db::tables::Safi) +
            u" (LadingNo, Kherid, Foroosh, Sood, SherikSood, Safi, DarsadSharik) values (?, 0, 0, ?, 0, 0, ?)"_s,
        {ladingNo, sood, darsadSharik});
}

// A settled waybill whose sale and settlement lines leave `off` unbalanced.
void addSettledWaybill(const db::Books& books, int ladingNo, qint64 off)
{
    balancerows::addWaybill(books, ladingNo, 1);
    // The F line puts 1000 on bed and the BB line puts 1000 − off on bes. So off 0 balances, 100
    // leaves 900 against 1000, and −150 gives 1150 against 1000.
    testrows::addLine(books, u"1403/05/02"_s, u"300002"_s, 1000, 0, u"F"_s, ladingNo);
    testrows::addLine(books, u"1403/05/02"_s, u"500002"_s, 0, 1000 - off, u"BB"_s, ladingNo);
}

void make(const db::Books& books, Fault fault)
{
    // 3001 has four digits, unlike the six-digit accounts used elsewhere, and the short-account
    // faults write to it.
    testrows::addAccount(books, u"300002"_s, u"مشتري"_s);
    testrows::addAccount(books, u"500002"_s, u"صاحب بار"_s);
    testrows::addAccount(books, u"3001"_s, u"کوتاه"_s);
    // A clean year around every fault: a cheque with its lines, a balanced day, a settled waybill.
    addCheque(books, 1, u"100"_s, u"1403/06/01"_s, true);
    // The D line and its DD mirror each carry the other side's account as their last argument, and
    // their 500 on each side balances the day.
    testrows::addLine(books, u"1403/05/03"_s, u"300002"_s, 0, 500, u"D"_s, 100001);
    testrows::addLine(books, u"1403/05/03"_s, u"100001"_s, 500, 0, u"DD"_s, 300002);
    addSettledWaybill(books, 1, 0);
    switch (fault) {
    case Fault::None:
        break;
    // The cheque has an unpadded date but does have its lines, so only the date is at fault.
    case Fault::ChequeBadDate:
        addCheque(books, 2, u"123"_s, u"1403/1/5"_s, true);
        break;
    // Cheque 123 has its lines and a padded date and must not be listed. 124 has no lines, and 125
    // has neither lines nor a padded date, and the expected sentence lists exactly 124, 125.
    case Fault::ChequeWithoutLine:
        addCheque(books, 2, u"123"_s, u"1403/06/05"_s, true);
        addCheque(books, 3, u"124"_s, u"1403/06/05"_s, false);
        addCheque(books, 4, u"125"_s, u"1403/6/05"_s, false);
        break;
    case Fault::IssuedChequeBadDate:
        // Issued cheque 900 has a CheckDate, 1403/7/01, whose month lacks its leading zero.
        db::ExecSQL(books,
                    u"insert into "_s + books.yearTable(db::tables::PCheck) +
                        u" (Radif, CheckNo, SodoorDate, AccCust, CheckDate, AccBank, Amount, Status, Sharh, "
                        u"PassDate) values (1, '900', '1403/05/01', '500002', '1403/7/01', '110001', 10, 0, "
                        u"'', '')"_s);
        break;
    case Fault::TwoUnbalancedDays:
        // Neither line has a partner, so 05/05 is off by 500 and 05/04 by 7. The sentence lists
        // 05/04 before 05/05 even though the lines were written the other way round.
        testrows::addLine(books, u"1403/05/05"_s, u"300002"_s, 0, 500, u"D"_s, 100001);
        testrows::addLine(books, u"1403/05/04"_s, u"100001"_s, 7, 0, u"DD"_s, 300002);
        break;
    case Fault::ShortAccountDaily:
        // The day balances, so its only fault is the short account, and it is reported by its
        // date, 1403/02/10.
        testrows::addLine(books, u"1403/02/10"_s, u"3001"_s, 0, 500, u"D"_s, 100001);
        testrows::addLine(books, u"1403/02/10"_s, u"100001"_s, 500, 0, u"DD"_s, 3001);
        break;
    case Fault::ShortAccountCheque:
        // The expected lines are empty for this case, and checks() then expects clean() to be
        // false. The finding counts even without a sentence.
        testrows::addLine(books, u"1403/02/10"_s, u"3001"_s, 0, 500, u"CD"_s, 1);
        break;
    case Fault::ShortAccountOutOfTown:
        // The out-of-town sentence reports 12, which matches the type F12 and not the last
        // argument 3.
        testrows::addLine(books, u"1403/02/10"_s, u"3001"_s, 500, 0, u"F12"_s, 3);
        break;
    case Fault::WaybillOffBy100:
        // A difference of 100 still gives Clean.
        addSettledWaybill(books, 7, 100);
        break;
    case Fault::WaybillOffBy101:
        // A difference of 101 one way and 150 the other way are both reported, with waybills 7 and
        // 8 in one sentence.
        addSettledWaybill(books, 7, 101);
        addSettledWaybill(books, 8, -150);
        break;
    case Fault::CommissionWrong:
    case Fault::CommissionMissing:
        // The agent's share of 1,000 less a partner's 30 %: 700.
        balancerows::addWaybill(books, 3, 0);
        // The share is 700, as the note above works out. Waybill 3 gets a line of 600, or no line
        // at all for CommissionMissing.
        addSafi(books, 3, 1000, 30);
        if (fault == Fault::CommissionWrong)
            testrows::addLine(books, u"1403/05/02"_s, u"700001"_s, 0, 600, u"BB"_s, 3);
        // Waybill 4 has the right 700 line, so only 3 appears in the expected sentence.
        balancerows::addWaybill(books, 4, 0);
        addSafi(books, 4, 1000, 30);
        testrows::addLine(books, u"1403/05/02"_s, u"700001"_s, 0, 700, u"BB"_s, 4);
        break;
    case Fault::ReceiptWithoutPurchase:
        // Waybill 4 has its K lines but no Kherid row. Waybill 5 has a K line and a Kherid row for
        // item 1, so only 4 is named.
        balancerows::addItem(books, 1, u"سيب"_s);
        balancerows::addWaybill(books, 4, 0);
        balancerows::addWaybill(books, 5, 0);
        testrows::addLine(books, u"1403/05/02"_s, u"500002"_s, 300, 0, u"K"_s, 4);
        testrows::addLine(books, u"1403/05/02"_s, u"100001"_s, 0, 300, u"K"_s, 4);
        testrows::addLine(books, u"1403/05/02"_s, u"500002"_s, 300, 0, u"K"_s, 5);
        db::ExecSQL(books,
                    u"insert into "_s + books.yearTable(db::tables::Kherid) +
                        u" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi) values (5, 1, 1, 1, 0, 0)"_s);
        break;
    case Fault::Day31:
        testrows::addLine(books, u"1403/07/31"_s, u"300002"_s, 100, 0, u"FD"_s, 5);
        testrows::addLine(books, u"1403/07/31"_s, u"300002"_s, 100, 0, u"FD"_s, 6);
        testrows::addLine(books, u"1403/07/31"_s, u"300002"_s, 100, 0, u"F7"_s, 8);
        testrows::addLine(books, u"1403/06/31"_s, u"300002"_s, 100, 0, u"F7"_s, 9); // month 6 has day 31
        break;
    case Fault::DocumentDateShort:
        // This is an 'S' line dated 1403/5/9 without padding, and the sentence quotes the date
        // exactly as stored.
        testrows::addLine(books, u"1403/5/9"_s, u"300002"_s, 100, 0, u"S"_s);
        break;
    }
}

} // namespace

class TestReconciliation : public QObject {
    Q_OBJECT

private slots:
    void checks_data();
    void checks();
    void failedCheckIsNotClean();
};

void TestReconciliation::checks_data()
{
    // The fault travels through an int column and is cast back in checks(), so Fault needs no
    // metatype.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("lines");
    const auto row = [](const char* name, Fault f, const QStringList& lines) {
        QTest::newRow(name) << int(f) << lines;
    };
    // This is the shared ending of the three cheque sentences. The cheque numbers go before it in
    // parentheses, separated by commas.
    const QString chequeTail = u") اشکال دارد.چک را باز کنید و F2 بزنید"_s;
    row("a clean year", Fault::None, {Clean});
    row("received cheque dated 1403/1/5", Fault::ChequeBadDate,
        {u"چکهای دریافتی به شماره (123"_s + chequeTail});
    row("received cheques without their line", Fault::ChequeWithoutLine,
        {u"چکهای دریافتی به شماره (124, 125"_s + chequeTail});
    row("issued cheque with a bad due date", Fault::IssuedChequeBadDate,
        {u"چکهای صادره به شماره (900"_s + chequeTail});
    row("two unbalanced days", Fault::TwoUnbalancedDays,
        {u"- دريافت و پرداخت در تاريخهاي (1403/05/04 - 1403/05/05) اشکال دارد. روی فرم همان تاریخ F2 بزنید"_s});
    row("short account on a receipt", Fault::ShortAccountDaily,
        {u"دريافت و پرداخت در تاريخ 1403/02/10 ايراد دارد."_s});
    // The expected list is empty, not Clean; see the ShortAccountCheque case in make().
    row("short account on a cheque line: found, but no sentence", Fault::ShortAccountCheque, {});
    row("short account on an out-of-town sale", Fault::ShortAccountOutOfTown,
        {u"فروشهاي شهرستان در شماره  12 ايراد دارد."_s});
    row("settled waybill off by 100", Fault::WaybillOffBy100, {Clean});
    row("settled waybills off by 101 and by 150 the other way", Fault::WaybillOffBy101,
        {u"- بارنامه هاي داراي شماره هاي (7 - 8) اشکال دارد. بارنامه را باز  و روی فرم فروش f2 بزنید ."_s});
    const QString commission =
        u"- حق العمل بارنامه هاي داراي شماره هاي (3) اشکال دارد و براي رفع اشکال يکبار بارنامه "
        u"را باز و مجددا بدون اعمال هيچ تغييري ببنديد."_s;
    row("commission line of 600 for a share of 700", Fault::CommissionWrong, {commission});
    row("commission line missing", Fault::CommissionMissing, {commission});
    row("goods receipt without its purchase", Fault::ReceiptWithoutPurchase,
        {u"بارنامه هاي \"\" 4 \"\" ايراد دارد، لطفا فورا با پشتيباني برنامه تماس بگيريد."_s, Separator});
    row("day 31 of Mehr", Fault::Day31,
        {u"تاریخ فروش هاي مستقیم \"\" 5, 6 \"\" ايراد دارد"_s, Separator,
         u"تاریخ فروش هاي شهرستان \"\" 8 \"\" ايراد دارد"_s, Separator});
    row("document dated 1403/5/9", Fault::DocumentDateShort,
        {u"- سندهاي تاريخهاي (1403/5/9) تاريخ نادرست دارند و در گزارشهاي تاريخ دار ديده نمي شوند. عمليات آن "
         u"تاريخ را باز و با تاريخ درست ذخيره کنيد."_s});
}

void TestReconciliation::checks()
{
    QFETCH(int, fault);
    QFETCH(QStringList, lines);
    testsupport::TempBooks temp;
    make(temp.books(), Fault(fault));
    const accounting::ReconciliationResult result = accounting::reconcile(temp.books());
    QCOMPARE(result.lines, lines);
    // No check may fail in any case. A finding shows up as a line, while a failure is a check that
    // could not run.
    QVERIFY(result.failures.isEmpty());
    // For example, ShortAccountCheque has no lines yet clean() must be false, while the waybill
    // off by 100 gives a clean run.
    QCOMPARE(result.clean(), lines == QStringList{Clean});
}

void TestReconciliation::failedCheckIsNotClean()
{
    testsupport::TempBooks temp;
    make(temp.books(), Fault::None);
    // A year whose issued cheques table is gone: that check fails, the others still run.
    db::ExecSQL(temp.books(), u"drop table "_s + temp.books().yearTable(db::tables::PCheck));
    const accounting::ReconciliationResult result = accounting::reconcile(temp.books());
    // There is one failure, foundNothing is set and the lines are still just Clean, yet clean() is
    // false. So clean() needs both no findings and no failures.
    QCOMPARE(result.failures.size(), 1);
    QVERIFY(result.foundNothing);
    QVERIFY(!result.clean());
    QCOMPARE(result.lines, QStringList{Clean});
}

// A GUI-less main is enough because reconcile works on the books alone.
QTEST_GUILESS_MAIN(TestReconciliation)
#include "tst_reconciliation.moc"

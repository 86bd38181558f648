/*
 * Exercises money::DailyCash, which turns a day's grid of receipts and payments into journal lines
 * and reads them back as rows. Each test builds a Fixture with fresh temporary books and a few
 * accounts, saves rows built by cashrows::receipt and payment, and then checks the stored lines
 * through linesOf or the cash box balance. Each row becomes one party line. These are followed by
 * DD mirror lines on the counter account, netted per party and description. A save replaces the
 * whole day. Refused saves must leave the day's earlier lines as they were, whether the grid
 * checks, the journal or the database refuse.
 */
#include "db/schema/table_names.h"
#include "money/cash_box.h"
#include "money/cash_rows.h"
#include "money/daily_cash.h"
#include "money/journal_fixture.h"
#include "money/repeated_descriptions.h"
#include "support/provoked_fault.h"
#include "support/temp_books.h"

#include <QtTest>

#include <optional>

// Lets the QTest data columns and QFETCH carry QList<DailyCashRow> values.
Q_DECLARE_METATYPE(money::DailyCashRow)

using namespace Qt::StringLiterals;
using cashrows::payment;
using cashrows::receipt;
using money::DailyCash;
using money::DailyCashRow;

namespace {

// The date most tests save to, written in full; dateIsRequired shows that a short date is stored
// in this padded form.
const QString Day = u"1403/05/10"_s;

// "AccNo Bed Bes LadingNo Type Sharh" of every line of the date, in SID order.
QStringList linesOf(const db::Books& books, const QString& date)
{
    // Joins each line to its document's date through SanadNo, so only lines of documents dated
    // `date` are listed. SID order is the order the save wrote them, and the expected lists depend
    // on it.
    db::AQuery q(books);
    q.prepare(u"select S.AccNo, S.Bed, S.Bes, S.LadingNo, S.Type, S.Sharh from "_s +
              books.yearTable(db::tables::Sanads) + u" S inner join "_s +
              books.yearTable(db::tables::SanadDate) +
              u" D on S.SanadNo = D.SanadNo where D.Tarikh = ? order by S.SID"_s);
    q.addBind(date);
    QStringList lines;
    // Every column is read as text, so an empty LadingNo or Sharh becomes an empty field. The
    // joined string then ends in a space, as in deleteDayRemovesOldRowsToo.
    for (q.open(); !q.Eof(); q.Next()) {
        lines.append(QStringList{q.AsString(u"AccNo"_s), q.AsString(u"Bed"_s), q.AsString(u"Bes"_s),
                                 q.AsString(u"LadingNo"_s), q.AsString(u"Type"_s), q.AsString(u"Sharh"_s)}
                         .join(u' '));
    }
    return lines;
}

// Gives each test its own temporary books holding five accounts, which the cases use as parties
// and as counter accounts.
class Fixture {
public:
    Fixture()
    {
        journalfixture::addAccount(books(), u"300010"_s, u"مشتري يک"_s);
        journalfixture::addAccount(books(), u"300011"_s, u"مشتري دو"_s);
        journalfixture::addAccount(books(), u"500010"_s, u"صاحب بار يک"_s);
        journalfixture::addAccount(books(), u"120001"_s, u"بانک ملي"_s);
        journalfixture::addAccount(books(), u"800001"_s, u"هزينه ها"_s);
    }
    const db::Books& books() const { return m_temp.books(); }
    const testsupport::TempBooks& temp() const { return m_temp; }
    // Builds a new DailyCash over the same books on each call, so a save and a later load share
    // nothing but what is stored.
    DailyCash cash() const { return DailyCash(books()); }

private:
    testsupport::TempBooks m_temp;
};

} // namespace

class TestDailyCash : public QObject {
    Q_OBJECT

private slots:
    void storedLines_data();
    void storedLines();
    void cashBoxRowDroppedSilently();
    void reloadsPaymentsBeforeReceipts();
    void emptiedDayIsDeleted();
    void refusedRows_data();
    void refusedRows();
    void refusedSaveKeepsTheDay();
    void engineRefusalRollsBackAndNamesTheRow();
    void refusalOfTheWholeDayNamesItsCause_data();
    void refusalOfTheWholeDayNamesItsCause();
    void dateIsRequired();
    void movingBetweenDates();
    void deleteDayRemovesOldRowsToo();
    void repeatedDescriptions();
};

// Each case pairs grid rows with the exact stored lines and the cash box balance that follows.
// Party lines come first, payments before receipts, each with the counter account in LadingNo and
// type D. Then come the DD mirror lines on the counter account, one per party and description,
// with the party in LadingNo.
void TestDailyCash::storedLines_data()
{
    QTest::addColumn<QList<DailyCashRow>>("rows");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("cashBox");

    QTest::newRow("a receipt of 1,000,000 against the cash box")
        << QList<DailyCashRow>{receipt(u"300010"_s, 1000000)}
        << QStringList{u"300010 0 1000000 100001 D وجه"_s, u"100001 1000000 0 300010 DD وجه"_s}
        << qint64(1000000);
    QTest::newRow("two receipts of one party and description netted into one mirror")
        << QList<DailyCashRow>{receipt(u"300010"_s, 300), receipt(u"300010"_s, 200)}
        << QStringList{u"300010 0 300 100001 D وجه"_s, u"300010 0 200 100001 D وجه"_s,
                       u"100001 500 0 300010 DD وجه"_s}
        << qint64(500);
    // Netting example: 300010 receives 500 and pays 200 under one description. That leaves a
    // single mirror of 500 − 200 = 300 on the debit side of 100001, and the balance rises by 300.
    QTest::newRow("a receipt and a payment of one party net to the difference")
        << QList<DailyCashRow>{receipt(u"300010"_s, 500), payment(u"300010"_s, 200)}
        << QStringList{u"300010 200 0 100001 D وجه"_s, u"300010 0 500 100001 D وجه"_s,
                       u"100001 300 0 300010 DD وجه"_s}
        << qint64(300);
    // Two descriptions give two receipt mirrors, of 100 and 40. The consignor's payment gets its
    // own credit mirror of 70, so the balance is 140 − 70 = 70.
    QTest::newRow("other descriptions and parties get their own mirrors")
        << QList<DailyCashRow>{receipt(u"300010"_s, 100, u"الف"_s), receipt(u"300010"_s, 40, u"ب"_s),
                               payment(u"500010"_s, 70, u"الف"_s)}
        << QStringList{u"500010 70 0 100001 D الف"_s,   u"300010 0 100 100001 D الف"_s,
                       u"300010 0 40 100001 D ب"_s,     u"100001 0 70 500010 DD الف"_s,
                       u"100001 100 0 300010 DD الف"_s, u"100001 40 0 300010 DD ب"_s}
        << qint64(70);
    // A counter account other than 100001 takes the mirror line, so the cash box balance stays 0.
    QTest::newRow("a payment from the bank leaves the cash box alone")
        << QList<DailyCashRow>{payment(u"800001"_s, 900, u"اجاره"_s, u"120001"_s)}
        << QStringList{u"800001 900 0 120001 D اجاره"_s, u"120001 0 900 800001 DD اجاره"_s} << qint64(0);
    // Naming 100001 explicitly acts like leaving the counter empty: a payment of 25 takes the
    // balance to −25.
    QTest::newRow("the cash box named as counter account")
        << QList<DailyCashRow>{payment(u"500010"_s, 25, u"وجه"_s, u"100001"_s)}
        << QStringList{u"500010 25 0 100001 D وجه"_s, u"100001 0 25 500010 DD وجه"_s} << qint64(-25);
}

// Saves each case on fresh books, then checks lines and balance. QVERIFY2 prints the refusal text
// if the save fails.
void TestDailyCash::storedLines()
{
    QFETCH(QList<DailyCashRow>, rows);
    QFETCH(QStringList, lines);
    QFETCH(qint64, cashBox);
    Fixture f;
    const money::DailyCashSaveResult result = f.cash().save(Day, rows);
    QVERIFY2(result.saved, qPrintable(result.message.text));
    QCOMPARE(linesOf(f.books(), Day), lines);
    QCOMPARE(money::CashBox(f.books()).cashBoxBalance(), cashBox);

    // Saving the reloaded grid again writes the same lines: the grid is the whole truth.
    QVERIFY(f.cash().save(Day, f.cash().load(Day)).saved);
    // Equal lines after the round trip show that load rebuilds rows only from party lines, and
    // that the mirrors are derived again rather than added twice.
    QCOMPARE(linesOf(f.books(), Day), lines);
}

// A receipt on the cash box account itself writes nothing and raises no message; only the second
// row is stored.
void TestDailyCash::cashBoxRowDroppedSilently()
{
    Fixture f;
    const auto result = f.cash().save(Day, {receipt(u"100001"_s, 5000), receipt(u"300010"_s, 10)});
    QVERIFY(result.saved);
    QVERIFY(result.message.isEmpty());
    QCOMPARE(linesOf(f.books(), Day),
             (QStringList{u"300010 0 10 100001 D وجه"_s, u"100001 10 0 300010 DD وجه"_s}));
}

// Rows come back payments first, in stored order, and then receipts, whatever order they were
// typed in; the bank payment typed third loads second. Loading also fills the account names and
// the counter account, which is 100001 where none was given.
void TestDailyCash::reloadsPaymentsBeforeReceipts()
{
    Fixture f;
    QVERIFY(f.cash()
                .save(Day, {payment(u"500010"_s, 1, u"يک"_s), receipt(u"300010"_s, 2, u"دو"_s),
                            payment(u"300011"_s, 3, u"سه"_s, u"120001"_s)})
                .saved);
    const QList<DailyCashRow> rows = f.cash().load(Day);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).sharh, u"يک"_s);
    QCOMPARE(rows.at(1).sharh, u"سه"_s);
    QCOMPARE(rows.at(2).sharh, u"دو"_s);
    QCOMPARE(rows.at(0).bed, qint64(1));
    QCOMPARE(rows.at(2).bes, qint64(2));
    QCOMPARE(rows.at(0).accOnvan, u"صاحب بار يک"_s);
    QCOMPARE(rows.at(0).cashAccNo, u"100001"_s);
    QCOMPARE(rows.at(1).cashAccNo, u"120001"_s);
    QCOMPARE(rows.at(1).cashAccOnvan, u"بانک ملي"_s);
}

// A grid holding only a blank row counts as an emptied day: the save succeeds and removes that
// date's lines.
void TestDailyCash::emptiedDayIsDeleted()
{
    Fixture f;
    QVERIFY(f.cash().save(Day, {receipt(u"300010"_s, 10), payment(u"500010"_s, 20)}).saved);
    QVERIFY(f.cash().save(u"1403/05/11"_s, {receipt(u"300011"_s, 7)}).saved);
    QCOMPARE(linesOf(f.books(), Day).size(), 4);

    QVERIFY(f.cash().save(Day, {DailyCashRow{}}).saved);
    QVERIFY(linesOf(f.books(), Day).isEmpty());
    QCOMPARE(linesOf(f.books(), u"1403/05/11"_s).size(), 2); // another day is untouched
    // The balance of 7 comes from the other day's receipt alone, so the removed receipt of 10 and
    // payment of 20 no longer count.
    QCOMPARE(money::CashBox(f.books()).cashBoxBalance(), qint64(7));
}

// Each case is a save refused by the row checks, with the expected notice and the 1-based grid row
// it names.
void TestDailyCash::refusedRows_data()
{
    QTest::addColumn<QList<DailyCashRow>>("rows");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("row");

    DailyCashRow noAccount = receipt(QString(), 10);
    // A four-digit account, and a two-digit group used as counter account, both get the same
    // message as an empty account.
    DailyCashRow shortAccount = receipt(u"3000"_s, 10);
    DailyCashRow groupCounter = receipt(u"300010"_s, 10, u"وجه"_s, u"12"_s);
    DailyCashRow missingCounter = receipt(u"300010"_s, 10, u"وجه"_s, u"120099"_s);
    DailyCashRow noSharh = receipt(u"300010"_s, 10, QString());
    DailyCashRow noAmount = receipt(u"300010"_s, 0);
    // bothAmounts carries a received 10 and a paid 5 on one row.
    DailyCashRow bothAmounts = receipt(u"300010"_s, 10);
    bothAmounts.bed = 5;

    QTest::newRow("account equals the counter account")
        << QList<DailyCashRow>{receipt(u"120001"_s, 10, u"وجه"_s, u"120001"_s)}
        << u"در رديف 1 کد حساب وارد شده با کد حساب تنخواه یکسان است"_s << 1;
    QTest::newRow("no account") << QList<DailyCashRow>{noAccount} << u"در رديف 1 کد حساب وارد نشده است"_s
                                << 1;
    QTest::newRow("short account") << QList<DailyCashRow>{receipt(u"300010"_s, 1), shortAccount}
                                   << u"در رديف 2 کد حساب وارد نشده است"_s << 2;
    QTest::newRow("a group as counter account")
        << QList<DailyCashRow>{groupCounter} << u"در رديف 1 کد حساب وارد نشده است"_s << 1;
    QTest::newRow("counter account not in the chart")
        << QList<DailyCashRow>{missingCounter} << u"در رديف 1 حساب تنخواه وارد شده وجود ندارد"_s << 1;
    QTest::newRow("no description") << QList<DailyCashRow>{noSharh} << u"در رديف 1 شرح وارد نشده است"_s << 1;
    QTest::newRow("no amount") << QList<DailyCashRow>{noAmount} << u"در رديف 1 مبلغ وارد نشده است"_s << 1;
    QTest::newRow("both amounts on one row")
        << QList<DailyCashRow>{bothAmounts}
        << u"در رديف 1 فقط يکي از دو مبلغ بدهکار يا بستانکار را وارد کنيد"_s << 1;
    // The blank second row is skipped but still counted, so the faulty third row is reported as
    // row 3.
    QTest::newRow("blank rows are skipped but counted")
        << QList<DailyCashRow>{receipt(u"300010"_s, 1), DailyCashRow{}, noSharh}
        << u"در رديف 3 شرح وارد نشده است"_s << 3;
    // Checking stops at the first bad row, so the second row's missing description is not
    // reported.
    QTest::newRow("the first bad row is named")
        << QList<DailyCashRow>{noAmount, noSharh} << u"در رديف 1 مبلغ وارد نشده است"_s << 1;
}

// A refused row yields a Notice and its row number, and writes nothing on the day.
void TestDailyCash::refusedRows()
{
    QFETCH(QList<DailyCashRow>, rows);
    QFETCH(QString, message);
    QFETCH(int, row);
    Fixture f;
    const money::DailyCashSaveResult result = f.cash().save(Day, rows);
    QVERIFY(!result.saved);
    QCOMPARE(result.message.text, message);
    QCOMPARE(result.message.kind, master::UserMessage::Kind::Notice);
    QCOMPARE(result.row, row);
    QVERIFY(linesOf(f.books(), Day).isEmpty());
}

// The second save is refused for its zero amount. The line saved earlier stays exactly as stored,
// so the checks run before the day is touched.
void TestDailyCash::refusedSaveKeepsTheDay()
{
    Fixture f;
    QVERIFY(f.cash().save(Day, {receipt(u"300010"_s, 10)}).saved);
    const QStringList before = linesOf(f.books(), Day);
    QVERIFY(!f.cash().save(Day, {receipt(u"300010"_s, 10), receipt(u"300011"_s, 0)}).saved);
    QCOMPARE(linesOf(f.books(), Day), before);
}

// Here the rows pass the grid checks and the journal refuses one of them. The message opens with a
// line naming row 3, followed by the journal's own reason, and the day rolls back to its single
// earlier line.
void TestDailyCash::engineRefusalRollsBackAndNamesTheRow()
{
    Fixture f;
    QVERIFY(f.cash().save(Day, {receipt(u"300010"_s, 10)}).saved);
    const QStringList before = linesOf(f.books(), Day);
    // 300099 is six digits but no account: the journal refuses its line.
    const auto result =
        f.cash().save(Day, {receipt(u"300010"_s, 10), payment(u"500010"_s, 4), receipt(u"300099"_s, 3)});
    QVERIFY(!result.saved);
    QCOMPARE(result.row, 3);
    QVERIFY2(
        result.message.text.startsWith(
            u"رديف شماره 3 ايراد دارد در صورت عدم برطرف کردن مشکل اطلاعات بعد از اين رديف حذف خواهد گرديد\n"_s),
        qPrintable(result.message.text));
    QVERIFY2(result.message.text.contains(u"حساب یا کالایی"_s), qPrintable(result.message.text));
    QCOMPARE(linesOf(f.books(), Day), before);
}

// A full disk, a read-only book or a book held by another program is no row's fault: the
// message names the cause and no row.
void TestDailyCash::refusalOfTheWholeDayNamesItsCause_data()
{
    // Each case names the condition to provoke and a phrase the message must contain.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cause");
    QTest::newRow("read-only book") << u"read-only"_s << u"فقط‌خواندنی"_s;
    // A server's full disk is the server's, not this computer's.
    QTest::newRow("full disk") << u"full"_s
                               << (testsupport::testsUseServer() ? u"دیسک سرور پایگاه داده پر است"_s
                                                                 : u"دیسک پر است"_s);
    QTest::newRow("locked by another program") << u"locked"_s << u"قفل است"_s;
}

// The condition is provoked only after a successful first save, so the test can show that the
// earlier line outlives the refused save.
void TestDailyCash::refusalOfTheWholeDayNamesItsCause()
{
    QFETCH(QString, fault);
    QFETCH(QString, cause);
    Fixture f;
    QVERIFY(f.cash().save(Day, {receipt(u"300010"_s, 10)}).saved);
    const QStringList before = linesOf(f.books(), Day);
    // Only one holder is filled: the lock for the locked case, ProvokedFault for the read-only and
    // full cases.
    std::optional<testsupport::BookLock> lock;
    std::optional<testsupport::ProvokedFault> provoked;
    if (fault == u"read-only"_s)
        provoked.emplace(f.books(), testsupport::ProvokedFault::Kind::ReadOnly);
    else if (fault == u"full"_s)
        provoked.emplace(f.books(), testsupport::ProvokedFault::Kind::Full);
    else
        lock.emplace(f.temp());
    // 400 rows with 200-character descriptions and amounts from 1000 to 1399 make a save that
    // writes many lines while the condition is in force.
    QList<DailyCashRow> rows;
    for (int i = 0; i < 400; ++i)
        rows.append(receipt(u"300010"_s, 1000 + i, QString(200, u'ش')));
    const auto result = f.cash().save(Day, rows);
    QVERIFY(!result.saved);
    // Row 0 means the refusal belongs to no row, and the row-number phrase must be absent from the
    // message.
    QCOMPARE(result.row, 0);
    QVERIFY2(!result.message.text.contains(u"رديف شماره"_s), qPrintable(result.message.text));
    QVERIFY2(result.message.text.contains(cause), qPrintable(result.message.text));
    // Both holders are released before the day is read back, so the final read runs on books in
    // their normal state.
    lock.reset();
    provoked.reset();
    QCOMPARE(linesOf(f.books(), Day), before);
}

// An empty date is refused with a Box message shown for one second. The count over the whole
// Sanads table shows that nothing at all was stored.
void TestDailyCash::dateIsRequired()
{
    Fixture f;
    const auto result = f.cash().save(QString(), {receipt(u"300010"_s, 10)});
    QVERIFY(!result.saved);
    QCOMPARE(result.message.kind, master::UserMessage::Kind::Box);
    QCOMPARE(result.message.text, u"ثبت اطلاعات بدون تاريخ امکان ندارد"_s);
    QCOMPARE(result.message.seconds, 1);
    QCOMPARE(db::ScalarInt(f.books(), u"select count(*) from "_s + f.books().yearTable(db::tables::Sanads)),
             0);
    // A date is written in full: "1403/5/9" is the ninth of Mordad.
    QVERIFY(f.cash().save(u"1403/5/9"_s, {receipt(u"300010"_s, 10)}).saved);
    QCOMPARE(linesOf(f.books(), u"1403/05/09"_s).size(), 2);
    // A thirteenth month is refused.
    QVERIFY(!f.cash().save(u"1403/13/01"_s, {receipt(u"300010"_s, 10)}).saved);
}

// nextDate and previousDate return the nearest date holding receipt-and-payment lines, or an empty
// string when there is none on that side.
void TestDailyCash::movingBetweenDates()
{
    Fixture f;
    QVERIFY(f.cash().save(u"1403/02/01"_s, {receipt(u"300010"_s, 1)}).saved);
    QVERIFY(f.cash().save(u"1403/04/01"_s, {receipt(u"300010"_s, 1)}).saved);
    // A date with only other kinds of lines is passed over.
    journalfixture::addLine(f.books(),
                            {.date = u"1403/03/01"_s, .accNo = u"300010"_s, .bed = 5, .type = u"FD"_s});
    QCOMPARE(f.cash().nextDate(u"1403/02/01"_s), u"1403/04/01"_s);
    QCOMPARE(f.cash().nextDate(u"1403/04/01"_s), QString());
    QCOMPARE(f.cash().previousDate(u"1403/04/01"_s), u"1403/02/01"_s);
    QCOMPARE(f.cash().previousDate(u"1403/02/01"_s), QString());
    // With more days on either side, the nearest one.
    QVERIFY(f.cash().save(u"1403/01/15"_s, {receipt(u"300010"_s, 1)}).saved);
    QVERIFY(f.cash().save(u"1403/05/01"_s, {receipt(u"300010"_s, 1)}).saved);
    QCOMPARE(f.cash().nextDate(u"1403/01/15"_s), u"1403/02/01"_s);
    // The starting date need not hold lines itself: from 1403/03/01 the next date is 1403/04/01.
    QCOMPARE(f.cash().nextDate(u"1403/03/01"_s), u"1403/04/01"_s);
    QCOMPARE(f.cash().previousDate(u"1403/05/01"_s), u"1403/04/01"_s);
    QCOMPARE(f.cash().previousDate(u"1403/02/01"_s), u"1403/01/15"_s);
    // hasLines is false for 1403/03/01 because that date holds only an FD line.
    QVERIFY(f.cash().hasLines(u"1403/02/01"_s));
    QVERIFY(!f.cash().hasLines(u"1403/03/01"_s));
}

// deleteDay removes the day's cash lines and every DPRoozaneh row for it, but keeps lines of other
// types on the same date.
void TestDailyCash::deleteDayRemovesOldRowsToo()
{
    Fixture f;
    QVERIFY(f.cash().save(Day, {receipt(u"300010"_s, 10)}).saved);
    journalfixture::addLine(f.books(), {.date = Day, .accNo = u"300011"_s, .bed = 5, .type = u"FD"_s});
    db::ExecSQL(f.books(),
                u"insert into "_s + f.books().yearTable(db::tables::DPRoozaneh) +
                    u" (Tarikh, AccNo) values (?, ?)"_s,
                {Day, u"300010"_s});
    f.cash().deleteDay(Day);
    // The FD line survives with LadingNo 0 and an empty description, hence the trailing space.
    QCOMPARE(linesOf(f.books(), Day), QStringList{u"300011 5 0 0 FD "_s});
    QCOMPARE(
        db::ScalarInt(f.books(), u"select count(*) from "_s + f.books().yearTable(db::tables::DPRoozaneh)),
        0);
}

// add and edit return an empty message on success and a message otherwise. A duplicate text and a
// blank one are refused, so two entries remain.
void TestDailyCash::repeatedDescriptions()
{
    Fixture f;
    money::RepeatedDescriptions list(f.books());
    QVERIFY(list.add(u"بابت کرايه"_s).isEmpty());
    QVERIFY(list.add(u"بابت حمل"_s).isEmpty());
    QCOMPARE(list.add(u"بابت کرايه"_s).text, u"اين شرح تکراري است"_s);
    QVERIFY(!list.add(u"  "_s).isEmpty());
    QCOMPARE(list.list().size(), 2);

    // Takes the second text added. Changing it to the other entry's text is refused, while keeping
    // its own text is accepted.
    const int id = list.list().at(1).shId;
    QCOMPARE(list.edit(id, u"بابت کرايه"_s).text, u"اين شرح تکراري است"_s);
    QVERIFY(list.edit(id, u"بابت حمل"_s).isEmpty()); // its own text again
    QVERIFY(list.edit(id, u"بابت باربري"_s).isEmpty());
    QVERIFY(list.contains(u"بابت باربري"_s));
    // After the removal only the first text is left.
    list.remove(id);
    QCOMPARE(list.list().size(), 1);
    QCOMPARE(list.list().at(0).sharh, u"بابت کرايه"_s);
}

// No widgets are involved, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestDailyCash)
#include "tst_daily_cash.moc"

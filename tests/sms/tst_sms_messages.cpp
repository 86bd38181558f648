// Composing the three kinds of message into the queue, and the queue's claim-and-finish states.
#include "sms_fixture.h"

#include "sms/message_composer.h"
#include "sms/message_texts.h"
#include "sms/sms_queue.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The title, phone and date header opens every composed message; patternMode makes the composer
// queue pattern values instead of text.
sms::ComposeOptions options(bool patternMode = false)
{
    sms::ComposeOptions o;
    o.header = {u"بارفروشی نمونه"_s, u"09120000000"_s, u"1403/05/25"_s};
    o.patternMode = patternMode;
    return o;
}

// Queued texts join their lines with CRLF, so expected messages are built the same way.
QString lines(const QStringList& l)
{
    return l.join(u"\r\n"_s);
}

} // namespace

class TestSmsMessages : public QObject {
    Q_OBJECT

private slots:
    void balanceMessages_data();
    void balanceMessages();
    void settlementNotice_data();
    void settlementNotice();
    void settlementRefusals();
    void dailyNotice();
    void patternMessagesKeepTheirValues();
    void unknownPatternIsRefused();
    void queueClaimsEachMessageOnce();
    void partsAreCounted();
};

void TestSmsMessages::balanceMessages_data()
{
    QTest::addColumn<bool>("summaryOnly");
    QTest::addColumn<QString>("firstMessage");
    // Every balance message starts with the header, account and date lines and ends with the
    // balance and the two closing lines.
    const QStringList head{u"بارفروشی نمونه"_s, u"09120000000"_s, u"شماره ح:300002"_s, u"تاريخ:1403/05/25"_s};
    const QStringList tail{u"مانده:2,300,000 بدهکار"_s, u"*"_s, u"برنامه کلواران"_s};
    // For 300002: 1,000,000 debit brought forward plus 2,500,000 debit less 1,200,000 credit gives
    // the 2,300,000 debit balance in the tail.
    QTest::newRow("with turnover") << false
                                   << lines(head +
                                            QStringList{u"مانده از قبل: 1,000,000 بدهکار"_s,
                                                        u"گردش از03/05/05تا03/05/31"_s,
                                                        u"بدهکار: 2,500,000"_s, u"بستانکار: 1,200,000"_s} +
                                            tail);
    // Summary only drops the four turnover lines but keeps the same closing balance.
    QTest::newRow("summary only") << true << lines(head + tail);
}

void TestSmsMessages::balanceMessages()
{
    QFETCH(bool, summaryOnly);
    QFETCH(QString, firstMessage);
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    // Marks four accounts as recipients; the composer returns how many messages it queued.
    sms::chooseRecipients(temp.books(), {u"300002"_s, u"300003"_s, u"300004"_s, u"500002"_s});

    sms::MessageComposer composer(temp.books(), options());
    QCOMPARE(composer.composeBalances(smstest::PeriodFrom, smstest::PeriodTo, summaryOnly), 2);

    // 300003 moved as much debit as credit in the period and 300004 has no mobile: no message.
    // The order is by mobile number, the larger first.
    const QList<sms::QueuedMessage> queued = sms::SmsQueue(temp.reopen()).all();
    QCOMPARE(queued.size(), 2);
    // 09123333333 is the mobile of 500002, as the settlement test shows, and its balance is
    // 3,530,000 in credit.
    QCOMPARE(queued.at(0).mobile, u"09123333333"_s);
    QCOMPARE(queued.at(1).mobile, u"09121111111"_s);
    QCOMPARE(queued.at(1).text, firstMessage);
    QVERIFY(queued.at(0).text.contains(u"مانده:3,530,000 بستانکار"_s));
    // Freshly composed messages all wait in the Queued status.
    for (const sms::QueuedMessage& m : queued)
        QCOMPARE(m.status, sms::status::Queued);
}

void TestSmsMessages::settlementNotice_data()
{
    QTest::addColumn<bool>("withFare");
    QTest::addColumn<bool>("withCommission");
    QTest::addColumn<QStringList>("middle");
    // Fare and commission lines are optional and sit after the vehicle line, fare first, before
    // the goods lines.
    QTest::newRow("neither") << false << false << QStringList{};
    QTest::newRow("fare") << true << false << QStringList{u"کرايه:150,000"_s};
    QTest::newRow("commission") << false << true << QStringList{u"حق العمل:320,000"_s};
    QTest::newRow("both") << true << true << QStringList{u"کرايه:150,000"_s, u"حق العمل:320,000"_s};
}

void TestSmsMessages::settlementNotice()
{
    QFETCH(bool, withFare);
    QFETCH(bool, withCommission);
    QFETCH(QStringList, middle);
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    sms::ComposeOptions o = options();
    o.fareInSettlement = withFare;
    o.commissionInSettlement = withCommission;
    sms::MessageComposer composer(temp.books(), o);
    // Waybill 7 belongs to account 500002 and composes one message.
    QCOMPARE(composer.composeSettlement(7), sms::SettlementOutcome::Composed);

    const QList<sms::QueuedMessage> queued = sms::SmsQueue(temp.reopen()).all();
    QCOMPARE(queued.size(), 1);
    QCOMPARE(queued.at(0).mobile, u"09123333333"_s);
    QCOMPARE(queued.at(0).accNo, u"500002"_s);
    const QStringList expected =
        QStringList{u"بارفروشی نمونه"_s, u"09120000000"_s, u"1403/05/10"_s, u"ش بارنامه:7"_s,
                    u"ش ماشين:12ع345"_s} +
        middle + QStringList{u"سیب و پرتقال درجه یک از باغ ها"_s, u"تعداد: 32"_s, u"وزن: 580.5"_s,
                             u"مبلغ صافي: 3,530,000"_s,           u"*"_s,         u"برنامه کلواران"_s};
    QCOMPARE(queued.at(0).text, lines(expected));
}

void TestSmsMessages::settlementRefusals()
{
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    sms::MessageComposer composer(temp.books(), options());
    sms::SmsQueue queue(temp.books());
    // A message already waiting lets the test see that refusals leave the queue untouched.
    queue.replace({sms::QueuedMessage::make(u"0912"_s, u"قبلی"_s)});

    // Waybill 8 exists but is open, 99 does not exist, and 7 is refused once its account's mobile
    // is a single space, so a blank mobile counts as missing.
    QCOMPARE(composer.composeSettlement(8), sms::SettlementOutcome::WaybillOpen);
    QCOMPARE(composer.composeSettlement(99), sms::SettlementOutcome::NoWaybill);
    // The accounts table name comes from yearTable of the books.
    db::ExecSQL(temp.books(), u"UPDATE "_s + temp.books().yearTable(db::tables::Accounts) +
                                  u" SET MobileNo = ' ' WHERE Accno = '500002'"_s);
    QCOMPARE(composer.composeSettlement(7), sms::SettlementOutcome::NoMobile);
    // A refused composition leaves the queue as it was.
    QCOMPARE(queue.all().size(), 1);
}

void TestSmsMessages::dailyNotice()
{
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    sms::chooseRecipients(temp.books(), {u"300002"_s, u"300003"_s});
    sms::MessageComposer composer(temp.books(), options());
    // Two recipients give two daily messages, the first of them for 300002.
    QCOMPARE(composer.composeDaily(smstest::Day), 2);

    const QList<sms::QueuedMessage> queued = sms::SmsQueue(temp.reopen()).all();
    QCOMPARE(queued.at(0).accNo, u"300002"_s);
    // One line per item of the day, then the day's debt and the balance marked with the shortened
    // debit word.
    QCOMPARE(queued.at(0).text,
             lines({u"بارفروشی نمونه"_s, u"09120000000"_s, u"تاريخ: 1403/05/10"_s, u"شماره ح:300002"_s,
                    u"سیب - 20 - 400.5 - 6,000"_s, u"پرتقال - 10 - 150 - 7,000"_s, u"بدهي روز: 2,500,000"_s,
                    u"مانده: 2,300,000 بد"_s, u"*"_s, u"برنامه کلواران"_s}));
    // The day's credit of 300003 equals its debit; nothing paid is shown only when positive.
    QVERIFY(queued.at(1).text.contains(u"پرداختي شما: 300,000"_s));
    // Its balance is 800,000 debit after the 300,000 paid.
    QVERIFY(queued.at(1).text.contains(u"مانده: 800,000 بد"_s));
}

void TestSmsMessages::patternMessagesKeepTheirValues()
{
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    sms::chooseRecipients(temp.books(), {u"300002"_s});
    // options(true) turns on pattern mode.
    sms::MessageComposer composer(temp.books(), options(true));
    QCOMPARE(composer.composeBalances(smstest::PeriodFrom, smstest::PeriodTo, false), 1);

    const QList<sms::QueuedMessage> queued = sms::SmsQueue(temp.reopen()).all();
    // A pattern message carries its code and named values and no text.
    QCOMPARE(queued.at(0).patternCode, u"pb4nr8ty1c"_s);
    QVERIFY(queued.at(0).text.isEmpty());
    const sms::PatternValues expected{{u"title"_s, u"بارفروشی نمونه"_s},
                                      {u"phone"_s, u"09120000000"_s},
                                      {u"number"_s, u"300002"_s},
                                      {u"date"_s, u"1403/05/25"_s},
                                      {u"mandeh"_s, u"2,300,000 بدهکار"_s}};
    // The balance value keeps its side word, as the text message's balance line does.
    QCOMPARE(queued.at(0).patternValues, expected);
}

void TestSmsMessages::unknownPatternIsRefused()
{
    // Pattern numbers 1 and 3 give fixed codes; 4 is outside the known set and must throw.
    QCOMPARE(sms::patternCode(1), u"qz7mw2kx9a"_s);
    QCOMPARE(sms::patternCode(3), u"hv6sd3je5u"_s);
    try {
        sms::patternCode(4);
        QFAIL("pattern 4 was accepted");
    } catch (const std::invalid_argument& e) {
        // The exception text is checked word for word.
        QCOMPARE(QString::fromUtf8(e.what()), u"Invalid Pattern Code"_s);
    }
}

void TestSmsMessages::queueClaimsEachMessageOnce()
{
    testsupport::TempBooks temp;
    sms::SmsQueue queue(temp.books());
    queue.replace({sms::QueuedMessage::make(u"1"_s, u"a"_s), sms::QueuedMessage::make(u"2"_s, u"b"_s),
                   sms::QueuedMessage::make(u"3"_s, u"c"_s)});
    // A claim succeeds once per message; a second claim of the same one fails.
    QVERIFY(queue.claim(1));
    QVERIFY(!queue.claim(1));
    // finish stores the status together with a result text, read back below.
    queue.finish(1, sms::status::Sent, u"batch 77"_s);
    QVERIFY(queue.claim(2)); // a run that dies here leaves 2 Sending
    // A message can be finished as Failed without having been claimed.
    queue.finish(3, sms::status::Failed, u"refused"_s);

    // A new queue over reopened books plays the next run.
    sms::SmsQueue next(temp.reopen());
    // Reconciling turns message 2, the one left Sending, into Uncertain, and returns 1.
    QCOMPARE(next.reconcileInterrupted(), 1);
    // Requeueing puts the failed message 3 back in line; the uncertain message 2 is not offered
    // again, so only 3 is waiting.
    QCOMPARE(next.requeueFailed(), 1);
    const QList<sms::QueuedMessage> waiting = next.waiting();
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(waiting.at(0).ind, 3);
    const QList<sms::QueuedMessage> all = next.all();
    QCOMPARE(all.at(0).result, u"batch 77"_s);
    QCOMPARE(all.at(1).status, sms::status::Uncertain);
    // Messages 2 and 3 both count as not sent.
    QCOMPARE(next.notSentCount(), 2);
}

void TestSmsMessages::partsAreCounted()
{
    // Texts of 65, 66 and 0 characters count as three parts together.
    QCOMPARE(sms::smsParts({QString(65, u'a'), QString(66, u'b'), QString()}), 3);
    const sms::PatternValues values{{u"title"_s, QString(10, u'x')}};
    // 75 + 10 and 75 + 10: 170 characters, three parts.
    QCOMPARE(sms::patternParts(2, {values, values}), 3);
}

QTEST_GUILESS_MAIN(TestSmsMessages)
#include "tst_sms_messages.moc"

// The settlement's notice to the consignor, delivered behind the progress window to a phone
// application on the loopback address: the outcome shown, the waybill's message count, and the
// question for a missing mobile number.
#include "loopback_server.h"
#include "progress_window_closer.h"
#include "sms_fixture.h"

#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"

#include "sms/forms/delivery_progress_dialog.h"
#include "sms/forms/sms_sending.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using Answer = ui::Prompt::Answer;

namespace {

// Phone-application setup at the given address with a 2000 ms timeout. The header carries the
// business name, phone and smstest::Day.
sms::forms::SendSetup phoneApp(const QByteArray& address)
{
    sms::forms::SendSetup setup;
    setup.settings.kind = sms::ChannelKind::PhoneApp;
    setup.settings.phoneAddress = QString::fromLatin1(address);
    setup.settings.timeoutMs = 2000;
    setup.options.header = {u"بارفروشی نمونه"_s, u"09120000000"_s, smstest::Day};
    return setup;
}

// The waybill's SMSCount from the year's BarNameh table, with NULL read as 0.
qint64 smsCount(const db::Books& books, int ladingNo)
{
    return db::ScalarInt(books,
                         u"SELECT COALESCE(SMSCount, 0) FROM "_s + books.yearTable(db::tables::BarNameh) +
                             u" WHERE LadingNo = ?"_s,
                         {ladingNo});
}

} // namespace

class TestSmsSettlementNotice : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { testsupport::forgetPendingModals(); }
    void outcome_data();
    void outcome();
    void missingMobileDeclined();
};

// Waybill 7 is settled and, with the phone answering, gets one request. In "phone silent" the
// server is gone before sending, so no request is recorded. Waybill 8 is open and is refused
// before any request.
void TestSmsSettlementNotice::outcome_data()
{
    QTest::addColumn<int>("ladingNo");
    QTest::addColumn<bool>("phoneAnswers");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("requests");
    QTest::newRow("settled waybill") << 7 << true << u"ارسال با موفقيت انجام شد"_s << 1;
    QTest::newRow("phone silent") << 7 << false << u"!!.ارسال با شکست مواجه گرديد"_s << 0;
    QTest::newRow("open waybill") << 8 << true << u"بارنامه باز مي باشد"_s << 0;
}

void TestSmsSettlementNotice::outcome()
{
    QFETCH(int, ladingNo);
    QFETCH(bool, phoneAnswers);
    QFETCH(QString, message);
    QFETCH(int, requests);
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    testsupport::ScriptedPrompt prompt;
    QByteArray address;
    auto server = std::make_unique<smstest::LoopbackServer>();
    address = server->address();
    if (!phoneAnswers)
        server.reset(); // its port is closed once it goes
    std::shared_ptr<bool> closed;
    // Only waybill 7 gets as far as the progress window. Waybill 8 stops with its message, so no
    // closer is armed for it.
    if (ladingNo == 7)
        closed = smstest::closeProgressWhenDone();

    const bool sent =
        sms::forms::sendSettlementNotice(temp.books(), phoneApp(address), ladingNo, {}, nullptr);

    // sent is true only with the success message, and only then does SMSCount rise from 0 to 1.
    // The request count is checked only while the server still exists.
    QCOMPARE(sent, message == u"ارسال با موفقيت انجام شد"_s);
    QCOMPARE(prompt.lastText(), message);
    QCOMPARE(smsCount(temp.books(), ladingNo), sent ? 1 : 0);
    if (server) {
        QCOMPARE(server->requests().size(), requests);
        if (requests > 0)
            QVERIFY(server->requests().first().body.startsWith("numbers=09123333333&"));
    }
}

// Account 500002 loses its mobile number, and the question is answered No. The callback that would
// open the account form is never called, nothing is sent, and SMSCount stays 0.
void TestSmsSettlementNotice::missingMobileDeclined()
{
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    db::ExecSQL(temp.books(), u"UPDATE "_s + temp.books().yearTable(db::tables::Accounts) +
                                  u" SET MobileNo = NULL WHERE Accno = '500002'"_s);
    testsupport::ScriptedPrompt prompt;
    prompt.answer(Answer::No);
    bool formOpened = false;
    const bool sent = sms::forms::sendSettlementNotice(
        temp.books(), phoneApp("127.0.0.1:1"), 7,
        [&](const QString& accNo) {
            formOpened = accNo == u"500002"_s;
            return true;
        },
        nullptr);
    QVERIFY(!sent);
    QVERIFY(!formOpened);
    QCOMPARE(prompt.lastText(), u"حساب داراي شماره موبايل نمي باشد، موبايل را وارد مي کنيد؟"_s);
    QCOMPARE(smsCount(temp.books(), 7), 0);
}

QTEST_MAIN(TestSmsSettlementNotice)
#include "tst_sms_settlement_notice.moc"

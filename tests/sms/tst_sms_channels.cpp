// The delivery channels against peers on the loopback address: the phone application, the
// provider's SOAP service and its template service, and a stand-in for kdeconnect-cli.
#include "loopback_server.h"

#include "support/temp_books.h"

#include "sms/delivery.h"
#include "sms/desktop_phone_channel.h"
#include "sms/network_channels.h"
#include "sms/sms_queue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using smstest::Reply;

namespace {

// The text mixes Persian, CRLF, a space and & so that each channel's escaping shows. The form body
// holds %0D%0A, %20 and %26, the SOAP body &#13; and &amp;, and the desktop phone gets the text
// with \r dropped.
const QString Text = u"سلام\r\nA b&c"_s;

// Log keeps every progress event in the order it was reported, for checks of their kinds and
// texts.
struct Log {
    QList<QPair<sms::Progress, QString>> entries;
    sms::ProgressSink sink()
    {
        return [this](sms::Progress kind, const QString& text) { entries.append({kind, text}); };
    }
    QList<sms::Progress> kinds() const
    {
        QList<sms::Progress> k;
        for (const auto& e : entries)
            k.append(e.first);
        return k;
    }
    QStringList texts(sms::Progress kind) const
    {
        QStringList t;
        for (const auto& e : entries)
            if (e.first == kind)
                t.append(e.second);
        return t;
    }
};

sms::SmsSettings settings(sms::ChannelKind kind, const smstest::LoopbackServer& server)
{
    sms::SmsSettings s;
    s.kind = kind;
    s.phoneAddress = QString::fromLatin1(server.address());
    s.providerAddress = u"http://"_s + QString::fromLatin1(server.address());
    s.senderNumber = u"30001234"_s;
    s.user = u"kelvaran"_s;
    // The & in the password shows the escaping: it is sent as &amp; in SOAP and as a raw & in the
    // JSON body.
    s.password = u"p&ss"_s;
    s.timeoutMs = 2000;
    s.pauseMs = 0;
    return s;
}

// Recipient i is 0912111111 followed by i, so i = 1 gives 09121111111 and i = 2 gives 09121111112.
// The whole queue is replaced by these messages.
void queue(const db::Books& books, int count, bool pattern = false)
{
    QList<sms::QueuedMessage> messages;
    for (int i = 1; i <= count; ++i) {
        sms::QueuedMessage m = sms::QueuedMessage::make(u"0912111111"_s + QString::number(i), Text);
        if (pattern) {
            m.text.clear();
            m.patternCode = u"pb4nr8ty1c"_s;
            // The quotes in Title test JSON escaping. The key Title is expected in lower case, as
            // "title", in the request body.
            m.patternValues = {{u"Title"_s, u"بار \"نمونه\""_s}, {u"mandeh"_s, u"2,300,000 بدهکار"_s}};
        }
        messages.append(m);
    }
    sms::SmsQueue(books).replace(messages);
}

// EnvelopeHead is the request prefix expected byte for byte.
const QByteArray EnvelopeHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
    "xmlns:ns1=\"urn:smsserver\" "
    "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>";
const QByteArray EnvelopeTail = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
// GetCreditBody is shared by the web-service and pattern tests, because both channels check the
// credit before sending.
const QByteArray GetCreditBody = EnvelopeHead +
                                 "<ns1:GetCredit><user xsi:type=\"xsd:string\">kelvaran</user><pass "
                                 "xsi:type=\"xsd:string\">p&amp;ss</pass></ns1:GetCredit>" +
                                 EnvelopeTail;

} // namespace

class TestSmsChannels : public QObject {
    Q_OBJECT

private slots:
    void phoneAppGetsTheForm();
    void phoneAppUnreachable();
    void webServiceSendsEachMessage();
    void webServiceFailures_data();
    void webServiceFailures();
    void patternServiceGetsTheJson();
    void patternServiceStopsOnRefusal();
    void emptyPatternQueue();
    void desktopPhone_data();
    void desktopPhone();
};

void TestSmsChannels::phoneAppGetsTheForm()
{
    testsupport::TempBooks temp;
    smstest::LoopbackServer server;
    queue(temp.books(), 2);
    sms::PhoneAppChannel channel(settings(sms::ChannelKind::PhoneApp, server));
    Log log;
    // false is passed as the stop flag, so the whole queue is delivered.
    const sms::DeliverySummary s = sms::deliverQueue(temp.books(), channel, false, log.sink());

    QCOMPARE(s.sent, 2);
    QCOMPARE(server.requests().size(), 2);
    const smstest::Request& r = server.requests().at(0);
    QCOMPARE(r.method, "POST");
    QCOMPARE(r.path, "/?");
    QCOMPARE(r.headers.value("content-type"), "application/x-www-form-urlencoded; charset=utf-8");
    QCOMPARE(r.body, "numbers=09121111111&text=%D8%B3%D9%84%D8%A7%D9%85%0D%0AA%20b%26c");
    QCOMPARE(server.requests().at(1).body.left(20), "numbers=09121111112&");
    // After the phone app delivers both messages, each is expected to have status 0, written as a
    // literal.
    QCOMPARE(smstest::queueStatuses(temp.books()), (QList<int>{0, 0}));
    // The expected order is Start, then Connected, then one Done per message, then Finished.
    QCOMPARE(log.kinds(),
             (QList<sms::Progress>{sms::Progress::Start, sms::Progress::Connected, sms::Progress::Done,
                                   sms::Progress::Done, sms::Progress::Finished}));
}

void TestSmsChannels::phoneAppUnreachable()
{
    testsupport::TempBooks temp;
    queue(temp.books(), 2);
    sms::SmsSettings s;
    {
        // The server is destroyed at the end of this block and its port closes, but its address
        // stays in the settings.
        smstest::LoopbackServer gone; // its port is closed once it goes
        s = settings(sms::ChannelKind::PhoneApp, gone);
    }
    sms::PhoneAppChannel channel(s);
    Log log;
    const sms::DeliverySummary summary = sms::deliverQueue(temp.books(), channel, false, log.sink());
    // Each message is refused separately, with one error text per message, and both end as Failed.
    QCOMPARE(summary.refused, 2);
    QCOMPARE(log.texts(sms::Progress::Error), QStringList(2, sms::phoneUnreachableText()));
    // Nothing reached the phone: a later run may try them again.
    QCOMPARE(smstest::queueStatuses(temp.books()), (QList<int>{sms::status::Failed, sms::status::Failed}));
}

void TestSmsChannels::webServiceSendsEachMessage()
{
    testsupport::TempBooks temp;
    smstest::LoopbackServer server;
    // The scripted replies are used in order: the first answers the credit check and the second
    // answers the send.
    server.answer(Reply::soap(smstest::soapReturn("GetCredit", "15000")));
    server.answer(Reply::soap(smstest::soapReturn("SendSMS", "987654")));
    queue(temp.books(), 1);
    sms::WebServiceChannel channel(settings(sms::ChannelKind::WebService, server));
    Log log;
    QCOMPARE(sms::deliverQueue(temp.books(), channel, false, log.sink()).sent, 1);

    QCOMPARE(server.requests().size(), 2);
    const smstest::Request& credit = server.requests().at(0);
    QCOMPARE(credit.method, "POST");
    QCOMPARE(credit.path, "/class/sms/webservice3/server.php?wsdl");
    QCOMPARE(credit.headers.value("content-type"), "text/xml; charset=utf-8");
    QCOMPARE(credit.headers.value("soapaction"), "\"urn:smsserver#GetCredit\"");
    QCOMPARE(credit.body, GetCreditBody);
    const smstest::Request& send = server.requests().at(1);
    QCOMPARE(send.headers.value("soapaction"), "\"urn:smsserver#SendSMS\"");
    QCOMPARE(send.body,
             EnvelopeHead +
                 "<ns1:SendSMS><fromNum xsi:type=\"xsd:string\">30001234</fromNum><toNum "
                 "xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"xsd:string[1]\"><item "
                 "xsi:type=\"xsd:string\">09121111111</item></toNum><messageContent "
                 "xsi:type=\"xsd:string\">" +
                 Text.toUtf8().replace("&", "&amp;").replace("\r", "&#13;") +
                 "</messageContent><messageType xsi:type=\"xsd:string\"></messageType><user "
                 "xsi:type=\"xsd:string\">kelvaran</user><pass xsi:type=\"xsd:string\">p&amp;ss</pass>"
                 "</ns1:SendSMS>" +
                 EnvelopeTail);
    // The SendSMS return value becomes the Done text and is also stored as the queued message's
    // result.
    QCOMPARE(log.texts(sms::Progress::Done), QStringList{u"987654"_s});
    QCOMPARE(sms::SmsQueue(temp.books()).all().at(0).result, u"987654"_s);
    QCOMPARE(smstest::queueStatuses(temp.books()), QList<int>{sms::status::Sent});
}

void TestSmsChannels::webServiceFailures_data()
{
    QTest::addColumn<QList<Reply>>("replies");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QList<int>>("statuses");
    const Reply credit = Reply::soap(smstest::soapReturn("GetCredit", "15000"));
    // In a reply of the form "-1,text", the text after the comma is shown as the error. Only the
    // credit check was made, so the message stays Queued.
    QTest::newRow("account refused") << QList<Reply>{Reply::soap(smstest::soapReturn(
                                            "GetCredit", "-1,نام کاربری یا رمز عبور اشتباه است"))}
                                     << 1 << u"نام کاربری یا رمز عبور اشتباه است"_s
                                     << QList<int>{sms::status::Queued};
    // The account was accepted but the message was refused, after 2 requests, so the message is
    // marked Failed.
    QTest::newRow("message refused") << QList<Reply>{credit, Reply::soap(smstest::soapReturn(
                                                                 "SendSMS", "12,شماره فرستنده معتبر نیست"))}
                                     << 2 << u"شماره فرستنده معتبر نیست"_s << QList<int>{sms::status::Failed};
    // An HTTP 500 reply carrying a SOAP fault is reported as a prefix followed by the faultstring.
    QTest::newRow("soap fault") << QList<Reply>{credit,
                                                Reply::soap(smstest::soapFault("Procedure not present"), 500)}
                                << 2 << u"خطاي وب سرويس: Procedure not present"_s
                                << QList<int>{sms::status::Failed};
    // No answer in time: the provider may have sent it, so it is never sent again by itself.
    QTest::newRow("time-out") << QList<Reply>{credit, Reply::none()} << 2 << sms::internetUnreachableText()
                              << QList<int>{sms::status::Uncertain};
}

void TestSmsChannels::webServiceFailures()
{
    QFETCH(QList<Reply>, replies);
    QFETCH(int, requests);
    QFETCH(QString, error);
    QFETCH(QList<int>, statuses);
    testsupport::TempBooks temp;
    smstest::LoopbackServer server;
    for (const Reply& r : replies)
        server.answer(r);
    queue(temp.books(), 1);
    sms::SmsSettings s = settings(sms::ChannelKind::WebService, server);
    // The shorter time-out keeps the time-out row quick. The other rows are answered at once.
    s.timeoutMs = 400;
    sms::WebServiceChannel channel(s);
    Log log;
    const sms::DeliverySummary summary = sms::deliverQueue(temp.books(), channel, false, log.sink());
    QCOMPARE(summary.sent, 0);
    QCOMPARE(server.requests().size(), requests);
    QCOMPARE(log.texts(sms::Progress::Error), QStringList{error});
    QCOMPARE(smstest::queueStatuses(temp.books()), statuses);
}

void TestSmsChannels::patternServiceGetsTheJson()
{
    testsupport::TempBooks temp;
    smstest::LoopbackServer server;
    server.answer(Reply::soap(smstest::soapReturn("GetCredit", "15000")));
    // The pattern service is answered with plain JSON text, which becomes the Done text unchanged.
    server.answer(Reply::text("{\"status\":\"ok\",\"id\":5501}"));
    queue(temp.books(), 1, true);
    sms::PatternChannel channel(settings(sms::ChannelKind::Pattern, server));
    Log log;
    QCOMPARE(sms::deliverQueue(temp.books(), channel, false, log.sink()).sent, 1);

    // The pattern channel checks the credit at a different service path from the web-service
    // channel, but with the same body.
    QCOMPARE(server.requests().at(0).path, "/class/sms/wsdlservice/server.php?wsdl");
    QCOMPARE(server.requests().at(0).body, GetCreditBody);
    const smstest::Request& r = server.requests().at(1);
    QCOMPARE(r.method, "POST");
    QCOMPARE(r.path, "/api/select");
    QCOMPARE(r.headers.value("content-type"), "application/json");
    // The JSON body carries the raw password and escaped quotes, with the values wrapped in a
    // one-element inputData array.
    QCOMPARE(r.body,
             u"{\"op\":\"pattern\", \"user\":\"kelvaran\", \"pass\":\"p&ss\", \"fromNum\":\"30001234\", "
             "\"toNum\":\"09121111111\",\"patternCode\":\"pb4nr8ty1c\", \"inputData\":[{ \"title\":\"بار "
             "\\\"نمونه\\\"\", \"mandeh\":\"2,300,000 بدهکار\"}]}"_s.toUtf8());
    QCOMPARE(log.texts(sms::Progress::Done), QStringList{u"{\"status\":\"ok\",\"id\":5501}"_s});
}

void TestSmsChannels::patternServiceStopsOnRefusal()
{
    testsupport::TempBooks temp;
    smstest::LoopbackServer server;
    server.answer(Reply::soap(smstest::soapReturn("GetCredit", "15000")));
    // The 422 reply ends the run: the first message is Failed, the other two stay Queued, and only
    // 2 requests reach the server.
    server.answer(Reply::text("pattern not approved", 422));
    queue(temp.books(), 3, true);
    sms::PatternChannel channel(settings(sms::ChannelKind::Pattern, server));
    Log log;
    sms::deliverQueue(temp.books(), channel, false, log.sink());
    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(log.texts(sms::Progress::Error), QStringList{u"pattern not approved"_s});
    QCOMPARE(smstest::queueStatuses(temp.books()),
             (QList<int>{sms::status::Failed, sms::status::Queued, sms::status::Queued}));
}

// Even with an empty queue the credit is checked and Connected is reported, and then Finished
// follows with no Done.
void TestSmsChannels::emptyPatternQueue()
{
    testsupport::TempBooks temp;
    smstest::LoopbackServer server;
    server.answer(Reply::soap(smstest::soapReturn("GetCredit", "15000")));
    sms::PatternChannel channel(settings(sms::ChannelKind::Pattern, server));
    Log log;
    sms::deliverQueue(temp.books(), channel, false, log.sink());
    QCOMPARE(log.kinds(),
             (QList<sms::Progress>{sms::Progress::Start, sms::Progress::Connected, sms::Progress::Finished}));
}

void TestSmsChannels::desktopPhone_data()
{
    QTest::addColumn<QString>("script"); // empty: no kdeconnect-cli at all
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("sent");
    // logArgs appends each argument followed by a NUL byte to the args file. Arguments holding
    // spaces or newlines therefore survive, and they are later split on NUL.
    const QString logArgs =
        u"for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$(dirname \"$0\")/args\"; done\n"_s;
    // --list-available prints one device id, which is then expected after --device.
    QTest::newRow("paired phone")
        << u"#!/bin/sh\nif [ \"$1\" = --list-available ]; then echo 4f2a91c0; exit 0; fi\n"_s + logArgs
        << QString() << true;
    QTest::newRow("not installed") << QString() << sms::desktopPhoneMissingText() << false;
    // With --list-available printing nothing, no paired phone is found and nothing is sent.
    QTest::newRow("no phone paired") << u"#!/bin/sh\nif [ \"$1\" = --list-available ]; then exit 0; fi\n"_s +
                                            logArgs
                                     << sms::noPairedPhoneText() << false;
}

void TestSmsChannels::desktopPhone()
{
    QFETCH(QString, script);
    QFETCH(QString, error);
    QFETCH(bool, sent);
    testsupport::TempBooks temp;
    QTemporaryDir bin;
    if (!script.isEmpty()) {
        QFile f(bin.filePath(u"kdeconnect-cli"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(script.toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    queue(temp.books(), 1);
    sms::SmsSettings s;
    s.kind = sms::ChannelKind::DesktopPhone;
    // Only the temporary directory is searched, so the "not installed" row finds no kdeconnect-cli
    // at all.
    s.searchPath = {bin.path()};
    s.pauseMs = 0;
    sms::DesktopPhoneChannel channel(s);
    Log log;
    const sms::DeliverySummary summary = sms::deliverQueue(temp.books(), channel, false, log.sink());
    QCOMPARE(summary.sent, sent ? 1 : 0);
    QCOMPARE(log.texts(sms::Progress::Error), error.isEmpty() ? QStringList() : QStringList{error});
    QFile args(bin.filePath(u"args"_s));
    // Only calls other than --list-available log their arguments, so the absence of an args file
    // means no send was attempted.
    if (!sent) {
        QVERIFY(!args.exists());
        return;
    }
    QVERIFY(args.open(QIODevice::ReadOnly));
    // The message arrives with its CRLF reduced to a lone \n.
    QCOMPARE(QString::fromUtf8(args.readAll()).split(u'\0', Qt::SkipEmptyParts),
             (QStringList{u"--device"_s, u"4f2a91c0"_s, u"--destination"_s, u"09121111111"_s, u"--send-sms"_s,
                          u"سلام\nA b&c"_s}));
}

QTEST_GUILESS_MAIN(TestSmsChannels)
#include "tst_sms_channels.moc"

// The SMS progress window around a real delivery run to a phone application on the loopback
// address: its log and status lines, its stop button and Esc, and a phone that does not answer.
#include "loopback_server.h"

#include "support/temp_books.h"

#include "sms/forms/delivery_progress_dialog.h"
#include "sms/network_channels.h"
#include "sms/sms_queue.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Replaces the queue with count messages to 09121111111 onward, all with the same text.
void queue(const db::Books& books, int count)
{
    QList<sms::QueuedMessage> messages;
    for (int i = 1; i <= count; ++i)
        messages.append(sms::QueuedMessage::make(u"0912111111"_s + QString::number(i), u"مانده"_s));
    sms::SmsQueue(books).replace(messages);
}

// A 2-second timeout and no pause between messages keep every run well inside the tests' 10-second
// waits.
sms::SmsSettings phoneApp(const QByteArray& address)
{
    sms::SmsSettings s;
    s.kind = sms::ChannelKind::PhoneApp;
    s.phoneAddress = QString::fromLatin1(address);
    s.timeoutMs = 2000;
    s.pauseMs = 0;
    return s;
}

// One log entry per line of the log box.
QStringList logLines(const sms::forms::DeliveryProgressDialog& dialog)
{
    return dialog.log()->toPlainText().split(u'\n');
}

} // namespace

class TestSmsProgressWindow : public QObject {
    Q_OBJECT

private slots:
    void runsToTheEndAndCloses();
    void stopsBetweenMessages_data();
    void stopsBetweenMessages();
    void unreachablePhoneIsAnError();
};

void TestSmsProgressWindow::runsToTheEndAndCloses()
{
    testsupport::TempBooks temp;
    smstest::LoopbackServer server;
    queue(temp.books(), 2);
    sms::forms::DeliveryProgressDialog dialog(temp.books(), phoneApp(server.address()));
    // Before the run the button is the stop button.
    QCOMPARE(dialog.button()->text(), u"توقف ارسال"_s);
    dialog.show();
    // Showing the dialog starts the run; the wait ends once it reports it has finished.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.hasFinished(), 10000);

    QCOMPARE(server.requests().size(), 2);
    // Both delivered messages end with status 0.
    QCOMPARE(smstest::queueStatuses(temp.books()), (QList<int>{0, 0}));
    QVERIFY(!dialog.hadError());
    QCOMPARE(dialog.summary().sent, 2);
    const QStringList lines = logLines(dialog);
    QCOMPARE(lines.first(), u"شروع عمليات ارسال"_s);
    QCOMPARE(lines.last(), u"عمليات به پايان رسيد"_s);
    // One log line per message reports the hand-off to the web service.
    QCOMPARE(lines.filter(u"ارسال به وب سرويس انجام شد : "_s).size(), 2);
    QCOMPARE(dialog.statusLabel()->text(), u"پايان عمليات"_s);
    // After the run the button turns into the exit button, and its click closes the dialog as
    // accepted.
    QCOMPARE(dialog.button()->text(), u"خروج"_s);

    QTest::mouseClick(dialog.button(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestSmsProgressWindow::stopsBetweenMessages_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("stop button") << false;
    QTest::newRow("Esc") << true;
}

void TestSmsProgressWindow::stopsBetweenMessages()
{
    QFETCH(bool, byEscape);
    testsupport::TempBooks temp;
    smstest::LoopbackServer server;
    queue(temp.books(), 3);
    sms::forms::DeliveryProgressDialog dialog(temp.books(), phoneApp(server.address()));
    // The user stops while the first message is with the phone.
    server.onRequest = [&](const smstest::Request&) {
        // Only the first request triggers the stop.
        if (server.requests().size() != 1)
            return;
        if (byEscape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.button(), Qt::LeftButton);
        // Still open: the window closes only once the run has ended.
        QVERIFY(dialog.isVisible());
    };
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.hasFinished(), 10000);

    // The message already with the phone still finishes as Sent, the other two stay Queued, and no
    // further request is made.
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(dialog.summary().stopped);
    QCOMPARE(smstest::queueStatuses(temp.books()),
             (QList<int>{sms::status::Sent, sms::status::Queued, sms::status::Queued}));
    // After the run ends the window still waits for the user, now with an enabled exit button.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.button()->text(), u"خروج"_s);
    QVERIFY(dialog.button()->isEnabled());
}

void TestSmsProgressWindow::unreachablePhoneIsAnError()
{
    testsupport::TempBooks temp;
    queue(temp.books(), 1);
    QByteArray address;
    {
        // The server goes out of scope before the dialog starts, so its address has nothing
        // listening.
        smstest::LoopbackServer gone; // its port is closed once it goes
        address = gone.address();
    }
    sms::forms::DeliveryProgressDialog dialog(temp.books(), phoneApp(address));
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.hasFinished(), 10000);
    // The failed connection is an error, logged with the phone-unreachable text, and the message
    // is marked Failed.
    QVERIFY(dialog.hadError());
    QVERIFY(logLines(dialog).contains(u"خطا : "_s + sms::phoneUnreachableText()));
    QCOMPARE(smstest::queueStatuses(temp.books()), (QList<int>{sms::status::Failed}));
}

QTEST_MAIN(TestSmsProgressWindow)
#include "tst_sms_progress_window.moc"

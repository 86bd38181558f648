// kelvaran-cli delivering a company's SMS queue to a phone application played by a loopback
// server: a run killed while a message is on its way sends no message twice when run again.
#include "loopback_server.h"

#include "support/temp_books.h"

#include "db/query_routines.h"
#include "sms/sms_queue.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Resolves the program one folder above the test executable's own directory, so the child run is
// the CLI built next to the tests.
QString cliPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"../kelvaran-cli"_s);
}

} // namespace

class TestSmsCli : public QObject {
    Q_OBJECT

private slots:
    void killedRunSendsNothingTwice();
    void exportPhoneWritesTheFile();
};

void TestSmsCli::killedRunSendsNothingTwice()
{
    testsupport::TempBooks temp;
    smstest::LoopbackServer phone;
    // Stores the loopback server's address in SMSIP of the books' configuration, which points the
    // child process at this test's phone.
    db::ExecSQL(temp.books(), u"UPDATE "_s + db::tables::Config + u" SET KindSend = 0, SMSIP = ?"_s,
                {QString::fromLatin1(phone.address())});
    QList<sms::QueuedMessage> messages;
    for (int i = 1; i <= 5; ++i)
        messages.append(
            sms::QueuedMessage::make(u"0912000000"_s + QString::number(i), u"پيام "_s + QString::number(i)));
    // Five messages to mobiles 09120000001 to 09120000005; the checks at the end read these
    // numbers back out of the request bodies.
    sms::SmsQueue(temp.books()).replace(messages);

    const QStringList arguments = temp.cliArguments() + QStringList{u"sms"_s, u"send"_s, temp.dbName()};
    QProcess first;
    // Replies are handed out in order: the first two requests get OK and the third gets none.
    phone.answer(smstest::Reply::text("OK"));
    phone.answer(smstest::Reply::text("OK"));
    phone.answer(smstest::Reply::none());
    // The third message has reached the phone when the program dies, before any answer.
    phone.onRequest = [&](const smstest::Request&) {
        // Runs as each request arrives; only the third triggers the kill.
        if (phone.requests().size() == 3)
            first.kill();
    };
    first.start(cliPath(), arguments);
    QVERIFY2(first.waitForStarted(), qPrintable(cliPath()));
    // QTRY polls with the event loop running, unlike a blocking waitForFinished, so the test's own
    // server keeps handling requests during the wait.
    QTRY_VERIFY_WITH_TIMEOUT(first.state() == QProcess::NotRunning, 30000);
    QCOMPARE(phone.requests().size(), 3);
    // Read through freshly reopened books to see the child's writes: the two answered messages
    // share one status, the third is still Sending and the last two keep the status they were
    // queued with.
    QCOMPARE(smstest::queueStatuses(temp.reopen()), (QList<int>{0, 0, sms::status::Sending, 1, 1}));

    // The second run must not be killed.
    phone.onRequest = {};
    QProcess second;
    second.start(cliPath(), arguments);
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 30000);
    const QString out = QString::fromUtf8(second.readAllStandardOutput());
    // The message left Sending is counted uncertain rather than retried, so only messages four and
    // five go out.
    QVERIFY2(out.contains(u"sent 2, refused 0, uncertain 1"_s), qPrintable(out));

    QStringList numbers;
    for (const smstest::Request& r : phone.requests())
        numbers.append(QString::fromLatin1(r.body.mid(8, 11)));
    // Each number appears once across both runs, so the third message was not sent again.
    QCOMPARE(numbers, (QStringList{u"09120000001"_s, u"09120000002"_s, u"09120000003"_s, u"09120000004"_s,
                                   u"09120000005"_s}));
    // Messages four and five now share the status of the first two, and the third stays Uncertain.
    QCOMPARE(smstest::queueStatuses(temp.reopen()), (QList<int>{0, 0, sms::status::Uncertain, 0, 0}));
}

void TestSmsCli::exportPhoneWritesTheFile()
{
    testsupport::TempBooks temp;
    const QString file = QDir(temp.dataFolder()).filePath(u"out/phone.hinfo"_s);
    QProcess p;
    p.start(cliPath(), temp.cliArguments() + QStringList{u"export-phone"_s, temp.dbName(), file});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    // The CLI reports the written path followed by a tab on its standard output.
    QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).startsWith(file + u'\t'));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The file uses CRLF line breaks, and a line break comes before its Config section.
    QVERIFY(written.readAll().contains("\r\n[Config]\r\n"));
}

QTEST_GUILESS_MAIN(TestSmsCli)
#include "tst_sms_cli.moc"

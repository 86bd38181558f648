// The account-selection screen of the SMS commands: which parties each mode lists, check marks
// by the space key, "تاييد (F2)" keeping exactly the checked accounts and queueing their messages
// for a phone application on the loopback address, the summary box, and "درج  موبايل (F7)".
#include "loopback_server.h"
#include "progress_window_closer.h"
#include "sms_fixture.h"

#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"

#include "sms/forms/delivery_progress_dialog.h"
#include "sms/forms/recipient_selection_screen.h"
#include "sms/message_composer.h"
#include "sms/recipient_candidates.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using sms::RecipientMode;

namespace {

// Title and Phone go into the send setup's header and into the expected texts of the confirm test,
// so both sides compose with the same header.
const QString Title = u"بارفروشی نمونه"_s;
const QString Phone = u"09120000000"_s;

// Defaults to the account range "3" to "309999" over the fixture period. For CustomerDay, toDate
// is replaced by fromDate, so a day request always covers one day: request(CustomerDay, "3",
// "309999", Day) gives fromDate = toDate = Day, whatever toDate holds.
sms::RecipientRequest request(RecipientMode mode, const QString& from = u"3"_s,
                              const QString& to = u"309999"_s, const QString& fromDate = smstest::PeriodFrom,
                              const QString& toDate = smstest::PeriodTo)
{
    sms::RecipientRequest r;
    r.mode = mode;
    r.range = {from, to};
    r.fromDate = fromDate;
    r.toDate = mode == RecipientMode::CustomerDay ? fromDate : toDate;
    return r;
}

sms::forms::SendSetup phoneApp(const QByteArray& address)
{
    sms::forms::SendSetup setup;
    setup.settings.kind = sms::ChannelKind::PhoneApp;
    setup.settings.phoneAddress = QString::fromLatin1(address);
    setup.settings.timeoutMs = 2000;
    setup.settings.pauseMs = 0;
    setup.options.header = {Title, Phone, smstest::Day};
    return setup;
}

// Walks display positions 1..vCount and maps each through vRow to its model row. The list
// therefore follows the grid's current sort, not the order the rows were loaded in.
QStringList listed(const sms::forms::RecipientSelectionScreen& screen, const QString& column = u"AccNo"_s)
{
    const ui::AGridModel* m = screen.grid()->model();
    QStringList out;
    for (int p = 1; p <= m->vCount(); ++p)
        out.append(m->GetText(m->vRow(p), column));
    return out;
}

// Same walk as listed, keeping only the account numbers of rows with a check mark, in display
// order.
QStringList checkedRows(const sms::forms::RecipientSelectionScreen& screen)
{
    const ui::AGridModel* m = screen.grid()->model();
    QStringList out;
    for (int p = 1; p <= m->vCount(); ++p)
        if (m->GetCheck(m->vRow(p)))
            out.append(m->GetText(m->vRow(p), u"AccNo"_s));
    return out;
}

// Space on each of the listed rows (by position), from the first row down.
void spaceOn(sms::forms::RecipientSelectionScreen& screen, const QList<int>& positions)
{
    // Positions are 1-based and in display order. The grid takes the focus once, then goToRadif
    // moves to each position before its Space.
    screen.grid()->setFocus();
    for (int p : positions) {
        screen.grid()->goToRadif(p);
        testsupport::press(Qt::Key_Space);
    }
}

} // namespace

class TestSmsSelectionScreen : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function, so a modal expectation left over by one test does not carry
    // into the next.
    void cleanup() { testsupport::forgetPendingModals(); }
    void candidates_data();
    void candidates();
    void spaceChecksAndMovesOn();
    void rowWithoutMobileCannotBeChecked();
    void confirmQueuesExactlyTheCheckedAccounts_data();
    void confirmQueuesExactlyTheCheckedAccounts();
    void nothingCheckedSendsNothing();
    void lastChoiceIsCheckedAgain();
    void mobileEnteredFromTheScreen();
};

// Each row gives a mode, an account range, the dates, and the expected accounts and balance
// natures in the order recipientCandidates returns them. The range "50" to "50" selects the
// consignors and the wider "3" to "309999" the customers.
void TestSmsSelectionScreen::candidates_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("fromAcc");
    QTest::addColumn<QString>("toAcc");
    QTest::addColumn<QString>("fromDate");
    QTest::addColumn<QString>("toDate");
    QTest::addColumn<QStringList>("accounts");
    QTest::addColumn<QStringList>("natures");
    // 300003 bought and paid the same within the period: no turnover, not listed.
    QTest::newRow("customers, period")
        << int(RecipientMode::Balances) << u"3"_s << u"309999"_s << smstest::PeriodFrom << smstest::PeriodTo
        << QStringList{u"300002"_s, u"300004"_s} << QStringList{u"بد"_s, u"بد"_s};
    // An earlier window lists 300003, which has no turnover inside the fixture period.
    QTest::newRow("customers, before the period")
        << int(RecipientMode::Balances) << u"3"_s << u"309999"_s << u"1403/05/01"_s << u"1403/05/04"_s
        << QStringList{u"300003"_s, u"300002"_s} << QStringList{u"بد"_s, u"بد"_s};
    QTest::newRow("consignors") << int(RecipientMode::Balances) << u"50"_s << u"50"_s << smstest::PeriodFrom
                                << smstest::PeriodTo << QStringList{u"500002"_s} << QStringList{u"بس"_s};
    QTest::newRow("period without lines")
        << int(RecipientMode::Balances) << u"3"_s << u"309999"_s << u"1403/06/01"_s << u"1403/06/31"_s
        << QStringList{} << QStringList{};
    // For CustomerDay the toDate column is passed but request overrides it with fromDate.
    QTest::newRow("credit buyers of the day")
        << int(RecipientMode::CustomerDay) << u"3"_s << u"309999"_s << smstest::Day << smstest::Day
        << QStringList{u"300003"_s, u"300002"_s} << QStringList{u"بد"_s, u"بد"_s};
    QTest::newRow("no buyer in the range") << int(RecipientMode::CustomerDay) << u"50"_s << u"50"_s
                                           << smstest::Day << smstest::Day << QStringList{} << QStringList{};
    QTest::newRow("a day without sales")
        << int(RecipientMode::CustomerDay) << u"3"_s << u"309999"_s << u"1403/05/20"_s << u"1403/05/20"_s
        << QStringList{} << QStringList{};
}

// Calls recipientCandidates directly, without the screen, on books filled from the fixture. It
// compares account numbers and natureOf(balance) element by element, so both order and nature must
// match.
void TestSmsSelectionScreen::candidates()
{
    QFETCH(int, mode);
    QFETCH(QString, fromAcc);
    QFETCH(QString, toAcc);
    QFETCH(QString, fromDate);
    QFETCH(QString, toDate);
    QFETCH(QStringList, accounts);
    QFETCH(QStringList, natures);
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    const QList<sms::RecipientRow> rows = sms::recipientCandidates(
        temp.books(), request(RecipientMode(mode), fromAcc, toAcc, fromDate, toDate));
    QStringList got;
    QStringList gotNatures;
    for (const sms::RecipientRow& r : rows) {
        got.append(r.accNo);
        gotNatures.append(sms::natureOf(r.balance));
    }
    QCOMPARE(got, accounts);
    QCOMPARE(gotNatures, natures);
}

// Day mode on smstest::Day lists two buyers. Space on position 1 checks 300003 and moves the focus
// to position 2. The next Space checks 300002. Space again on a checked row removes its mark. No
// message box may appear at any point.
void TestSmsSelectionScreen::spaceChecksAndMovesOn()
{
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    testsupport::ScriptedPrompt prompt;
    sms::forms::RecipientSelectionScreen screen(
        temp.books(), request(RecipientMode::CustomerDay, u"3"_s, u"309999"_s, smstest::Day),
        phoneApp("127.0.0.1:1"), false);
    QVERIFY(testsupport::showActive(screen));
    QCOMPARE(screen.windowTitle(), u"انتخاب حساب جهت ارسال پيامک"_s);
    QCOMPARE(screen.objectName(), u"TFSelectAccountToSendSMS"_s);
    QVERIFY(!screen.summaryBox()->isVisible()); // balance mode only
    // In display order: 300003's number first, then 300002's, as the check order below confirms.
    QCOMPARE(listed(screen, u"MobileNo"_s), (QStringList{u"09122222222"_s, u"09121111111"_s}));
    // 300002 owes 1,000,000 + 2,500,000 − 1,200,000.
    QCOMPARE(listed(screen, u"Mnd"_s).last(), u"2300000"_s);
    screen.grid()->setFocus();
    screen.grid()->goToRadif(1);
    testsupport::press(Qt::Key_Space);
    QCOMPARE(checkedRows(screen), QStringList{u"300003"_s});
    // The focus has moved to the row at display position 2, so a second Space needs no goToRadif.
    QCOMPARE(screen.grid()->vFocusedRow(), screen.grid()->model()->vRow(2));
    testsupport::press(Qt::Key_Space);
    QCOMPARE(checkedRows(screen), (QStringList{u"300003"_s, u"300002"_s}));
    screen.grid()->goToRadif(1);
    testsupport::press(Qt::Key_Space); // again: the mark goes
    QCOMPARE(checkedRows(screen), QStringList{u"300002"_s});
    QVERIFY(prompt.messages().isEmpty());
}

// In balance mode, 300004 has no mobile number. Space on its row shows a message naming the row's
// display position and leaves no row checked. After the sort, the same account sits at position 1
// and the message number follows.
void TestSmsSelectionScreen::rowWithoutMobileCannotBeChecked()
{
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    testsupport::ScriptedPrompt prompt;
    sms::forms::RecipientSelectionScreen screen(temp.books(), request(RecipientMode::Balances),
                                                phoneApp("127.0.0.1:1"), false);
    QVERIFY(testsupport::showActive(screen));
    QVERIFY(screen.summaryBox()->isVisible());
    QCOMPARE(listed(screen), (QStringList{u"300002"_s, u"300004"_s}));
    spaceOn(screen, {2});
    QCOMPARE(prompt.lastText(), u"رديف 2-بقالی سر کوچه شماره موبايل ندارد"_s);
    QVERIFY(checkedRows(screen).isEmpty());
    // Sorted by account number the other way, the message names the row as shown.
    screen.grid()->sort(1);
    screen.grid()->sort(1);
    QCOMPARE(listed(screen), (QStringList{u"300004"_s, u"300002"_s}));
    spaceOn(screen, {1});
    QCOMPARE(prompt.lastText(), u"رديف 1-بقالی سر کوچه شماره موبايل ندارد"_s);
    QVERIFY(checkedRows(screen).isEmpty());
}

// summary sets the summary box, spaces lists the display positions pressed, and chosen lists the
// accounts expected back from chosenRecipients. For "day, both" the screen shows 300003 then
// 300002, while the stored order is 300002 then 300003. In balance mode, position 1 is 300002,
// since 300004 has no mobile number.
void TestSmsSelectionScreen::confirmQueuesExactlyTheCheckedAccounts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("summary");
    QTest::addColumn<QList<int>>("spaces"); // positions pressed with space
    QTest::addColumn<QStringList>("chosen");
    QTest::newRow("balance, full") << int(RecipientMode::Balances) << false << QList<int>{1}
                                   << QStringList{u"300002"_s};
    QTest::newRow("balance, summary")
        << int(RecipientMode::Balances) << true << QList<int>{1} << QStringList{u"300002"_s};
    QTest::newRow("day, one of two") << int(RecipientMode::CustomerDay) << false << QList<int>{2}
                                     << QStringList{u"300002"_s};
    QTest::newRow("day, both") << int(RecipientMode::CustomerDay) << false << QList<int>{1, 2}
                               << QStringList{u"300002"_s, u"300003"_s};
}

// The expected texts are composed before F2. The test stores chosen temporarily, reads the
// composer's figures for those recipients, and joins each recipient's lines with sms::LineBreak.
// It then clears the stored choice, so whatever is stored after F2 can only have been written by
// the screen.
void TestSmsSelectionScreen::confirmQueuesExactlyTheCheckedAccounts()
{
    QFETCH(int, mode);
    QFETCH(bool, summary);
    QFETCH(QList<int>, spaces);
    QFETCH(QStringList, chosen);
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    testsupport::ScriptedPrompt prompt;
    smstest::LoopbackServer server;
    const sms::RecipientRequest r =
        mode == int(RecipientMode::Balances)
            ? request(RecipientMode::Balances)
            : request(RecipientMode::CustomerDay, u"3"_s, u"309999"_s, smstest::Day);
    sms::forms::RecipientSelectionScreen screen(temp.books(), r, phoneApp(server.address()), false);
    QVERIFY(testsupport::showActive(screen));
    screen.summaryBox()->setChecked(summary);
    spaceOn(screen, spaces);

    // What the messages must say, from the same figures the composer reads.
    sms::chooseRecipients(temp.books(), chosen);
    // Only options (the header) is used here, so an empty address is enough.
    sms::MessageComposer expectedComposer(temp.books(), phoneApp({}).options);
    QStringList expected;
    if (mode == int(RecipientMode::Balances))
        for (const sms::BalanceFigures& f : expectedComposer.balanceFigures(r.fromDate, r.toDate))
            expected.append(sms::balanceLines({Title, Phone, smstest::Day}, f, r.fromDate, r.toDate, summary)
                                .join(sms::LineBreak));
    else
        for (const sms::DailyFigures& f : expectedComposer.dailyFigures(r.fromDate))
            expected.append(sms::dailyLines({Title, Phone, smstest::Day}, f).join(sms::LineBreak));
    // An empty list resets the choice set above for composing.
    sms::chooseRecipients(temp.books(), {});

    // Arming the closer before F2 lets the progress window be closed once delivery ends. The
    // returned flag is polled for up to 15000 ms.
    const auto closed = smstest::closeProgressWhenDone();
    QTest::keyClick(screen.grid(), Qt::Key_F2);
    QTRY_VERIFY_WITH_TIMEOUT(*closed, 15000);

    // Once delivery ends, the screen is closed and accepted. Every queued message has status Sent
    // and appears in expected's order. The server received one request per message, and the
    // progress bar stands at that count.
    QVERIFY(!screen.isVisible());
    QCOMPARE(screen.result(), int(QDialog::Accepted));
    QStringList stored = sms::chosenRecipients(temp.books());
    QCOMPARE(stored, chosen);
    QStringList texts;
    for (const sms::QueuedMessage& m : sms::SmsQueue(temp.books()).all()) {
        QCOMPARE(m.status, sms::status::Sent);
        texts.append(m.text);
    }
    QCOMPARE(texts, expected);
    QCOMPARE(server.requests().size(), expected.size());
    QCOMPARE(screen.progressBar()->value(), int(expected.size()));
    // This fragment appears in the first text exactly when the mode is balance and the summary box
    // is off. Summary and day messages lack it.
    QCOMPARE(texts.first().contains(u"مانده از قبل: "_s), mode == int(RecipientMode::Balances) && !summary);
}

// A former choice of 300004 and one queued message exist beforehand. 300004 has no mobile number,
// so it is not checked. F2 with nothing checked shows the prompt and the screen stays open. The
// stored choice is still replaced, by an empty one, and the queue keeps only its earlier message.
void TestSmsSelectionScreen::nothingCheckedSendsNothing()
{
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    sms::chooseRecipients(temp.books(), {u"300004"_s}); // a former choice is replaced
    sms::SmsQueue(temp.books()).replace({sms::QueuedMessage::make(u"09121111111"_s, u"قبلی"_s)});
    testsupport::ScriptedPrompt prompt;
    sms::forms::RecipientSelectionScreen screen(temp.books(), request(RecipientMode::Balances),
                                                phoneApp("127.0.0.1:1"), false);
    QVERIFY(testsupport::showActive(screen));
    QVERIFY(checkedRows(screen).isEmpty()); // 300004 has no mobile number: not checked
    QTest::keyClick(screen.grid(), Qt::Key_F2);
    QCOMPARE(prompt.lastText(), u"هیچ حساب دارای شماره موبایلی انتخاب نشده است"_s);
    QVERIFY(screen.isVisible());
    QVERIFY(sms::chosenRecipients(temp.books()).isEmpty());
    QCOMPARE(sms::SmsQueue(temp.books()).all().size(), 1); // nothing composed
}

// The stored choice holds 300002 and 500002, but the range "3" to "309999" lists only customers,
// so only 300002 comes back checked. The constructor's last argument reads back as summaryOnly().
// Both checks hold right after construction, without showing the screen.
void TestSmsSelectionScreen::lastChoiceIsCheckedAgain()
{
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    sms::chooseRecipients(temp.books(), {u"300002"_s, u"500002"_s});
    testsupport::ScriptedPrompt prompt;
    sms::forms::RecipientSelectionScreen screen(temp.books(), request(RecipientMode::Balances),
                                                phoneApp("127.0.0.1:1"), true);
    QCOMPARE(checkedRows(screen), QStringList{u"300002"_s});
    QVERIFY(screen.summaryOnly());
}

// The enterMobile hook is replaced. It records the account it was asked for, writes 09129999999 as
// that account's MobileNo, and returns true. F7 on position 2 asks for 300004. The list is then
// read again, ordered by mobile number descending: 09129999999 > 09121111111 puts 300004 first.
// 300002's check mark survives the reload, and 300004 can now be checked.
void TestSmsSelectionScreen::mobileEnteredFromTheScreen()
{
    testsupport::TempBooks temp;
    smstest::fill(temp.books());
    testsupport::ScriptedPrompt prompt;
    sms::forms::RecipientSelectionScreen screen(temp.books(), request(RecipientMode::Balances),
                                                phoneApp("127.0.0.1:1"), false);
    QString asked;
    screen.enterMobile = [&](const QString& accNo) {
        asked = accNo;
        db::ExecSQL(temp.books(),
                    u"UPDATE "_s + temp.books().yearTable(db::tables::Accounts) +
                        u" SET MobileNo = '09129999999' WHERE Accno = ?"_s,
                    {accNo});
        return true;
    };
    QVERIFY(testsupport::showActive(screen));
    spaceOn(screen, {1}); // 300002 checked before the list is read again
    screen.grid()->goToRadif(2);
    QTest::keyClick(screen.grid(), Qt::Key_F7);
    QCOMPARE(asked, u"300004"_s);
    // Ordered by mobile number, descending: 300004 now comes first, and keeps the focus.
    QCOMPARE(listed(screen), (QStringList{u"300004"_s, u"300002"_s}));
    QCOMPARE(screen.grid()->model()->GetText(screen.grid()->vFocusedRow(), u"AccNo"_s), u"300004"_s);
    QCOMPARE(checkedRows(screen), QStringList{u"300002"_s});
    spaceOn(screen, {1});
    QCOMPARE(checkedRows(screen), (QStringList{u"300004"_s, u"300002"_s}));
}

QTEST_MAIN(TestSmsSelectionScreen)
#include "tst_sms_selection_screen.moc"

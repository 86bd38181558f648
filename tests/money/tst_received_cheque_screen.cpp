/*
 * Drives a ReceivedChequeScreen against throwaway books, with a ScriptedPrompt that records each
 * message shown and hands out queued answers. Each test then checks both the boxes on screen and
 * the lines and balances written to the books. Every test builds fresh books, adds the fixture
 * parties and opens the screen with one fixed context. It types cheques through typeCheque before
 * calling save, goNext, goPrevious, showCheque or remove. The last two tests change or cut the
 * books through a second connection from reopen, to see what the screen keeps when its save is
 * refused.
 */
#include "money/cheque_changes.h"
#include "money/cheque_fixture.h"
#include "money/forms/received_cheque_screen.h"
#include "support/scripted_prompt.h"
#include "ui/aedit.h"
#include "ui/command_guard.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace chequefixture;
using money::ReceivedStatus;
using money::forms::ReceivedChequeScreen;

namespace {

// Fixed balance-line context shared by every test; its date is what receivedDateBox shows on a
// fresh screen, as the first test checks.
accounting::BalanceLineContext context()
{
    return {u"1403/03/01"_s, 1, u"ریال"_s};
}

// Types a cheque the way the keyboard would, box by box.
void typeCheque(ReceivedChequeScreen& screen, const QString& checkNo, const QString& sayyad = {})
{
    QTest::keyClicks(screen.checkNoBox(), checkNo);
    screen.drawerBox()->setText(Customer);
    screen.bankBox()->setText(u"ملت"_s);
    QTest::keyClicks(screen.amountBox(), u"5000000"_s);
    QTest::keyClicks(screen.checkDateBox(), u"1403/06/01"_s);
    // With the default empty sayyad, nothing is typed into the sayyad box, so the cheque is stored
    // without one.
    QTest::keyClicks(screen.sayyadBox(), sayyad);
}

} // namespace

class TestReceivedChequeScreen : public QObject {
    Q_OBJECT

private slots:
    void savedChequeClearsTheScreen();
    void badSayyadIdKeepsTheScreen();
    void browsingAndSpending();
    void deletingAsksFirst();
    void chequeChangedElsewhereKeepsWhatWasTyped();
    void lostConnectionKeepsWhatWasTyped();
};

void TestReceivedChequeScreen::savedChequeClearsTheScreen()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    addParties(temp.books());
    ReceivedChequeScreen screen(temp.books(), context());
    QCOMPARE(screen.receivedDateBox()->text(), u"1403/03/01"_s);
    // kharjDateBox stays disabled until the Spent status button is clicked, as browsingAndSpending
    // shows.
    QVERIFY(!screen.kharjDateBox()->isEnabled());
    typeCheque(screen, u"1001"_s);
    QVERIFY(screen.save());
    QCOMPARE(prompt.lastText(), u"چک به رديف 1 با موفقيت ثبت گرديد"_s);
    // A successful save empties the screen: checkNo goes blank and radif falls back to 0.
    QCOMPARE(screen.checkNoBox()->text(), QString());
    QCOMPARE(screen.radifBox()->text(), u"0"_s);
    // The 5,000,000 cheque leaves one debit line on 110001 and one credit line on 300010, both
    // dated on the received date.
    QCOMPARE(linesOf(temp.books(), u"CD"_s),
             QStringList({u"1403/03/01 110001 5000000 0"_s, u"1403/03/01 300010 0 5000000"_s}));
}

void TestReceivedChequeScreen::badSayyadIdKeepsTheScreen()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    addParties(temp.books());
    ReceivedChequeScreen screen(temp.books(), context());
    typeCheque(screen, u"1001"_s, u"12345"_s);
    // The five-digit sayyad fails the length check, so save returns false, the typed cheque stays
    // on screen and nothing reaches the books.
    QVERIFY(!screen.save());
    QCOMPARE(prompt.lastText(), u"طول شناسه صیادی وارد شده صحیح نمی باشد"_s);
    QCOMPARE(screen.checkNoBox()->text(), u"1001"_s);
    QVERIFY(linesOf(temp.books(), u"CD"_s).isEmpty());
}

void TestReceivedChequeScreen::browsingAndSpending()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    addParties(temp.books());
    ReceivedChequeScreen screen(temp.books(), context());
    typeCheque(screen, u"1"_s);
    QVERIFY(screen.save());
    typeCheque(screen, u"2"_s);
    QVERIFY(screen.save());

    screen.goNext(); // from an empty screen: the first cheque
    QCOMPARE(screen.radifBox()->text(), u"1"_s);
    // Both saved cheques are 5,000,000 from the same drawer, so the balance box shows 10,000,000
    // not yet passed.
    QVERIFY(screen.mandeBox()->text().contains(u"چک پاس نشده: 10,000,000"_s));
    screen.goNext();
    QCOMPARE(screen.checkNoBox()->text(), u"2"_s);
    screen.goNext(); // at the end the current cheque stays
    QCOMPARE(screen.radifBox()->text(), u"2"_s);

    // Spending cheque 2 to Consignor: 110001 held 10,000,000 and gives up 5,000,000, leaving
    // 5,000,000, while Consignor's balance becomes 5,000,000.
    QTest::mouseClick(screen.statusButton(ReceivedStatus::Spent), Qt::LeftButton);
    QVERIFY(screen.kharjDateBox()->isEnabled());
    QTest::keyClicks(screen.kharjDateBox(), u"1403/03/05"_s);
    screen.receiverBox()->setText(Consignor);
    QVERIFY(screen.save());
    QCOMPARE(balanceOf(temp.books(), Consignor), 5'000'000);
    QCOMPARE(balanceOf(temp.books(), u"110001"_s), 5'000'000);

    screen.goPrevious(); // from an empty screen: the last cheque
    QCOMPARE(screen.radifBox()->text(), u"2"_s);
    // The reloaded cheque keeps the Spent status and its receiver.
    QVERIFY(screen.statusButton(ReceivedStatus::Spent)->isChecked());
    QCOMPARE(screen.receiverBox()->text(), Consignor);
}

void TestReceivedChequeScreen::deletingAsksFirst()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    addParties(temp.books());
    ReceivedChequeScreen screen(temp.books(), context());
    typeCheque(screen, u"1"_s);
    QVERIFY(screen.save());
    screen.showCheque(1);
    // The first answer, No, leaves both lines in the books; the second, Yes, removes them and the
    // screen drops back to radif 0.
    prompt.answer(ui::Prompt::Answer::No);
    screen.remove();
    QCOMPARE(prompt.lastText(), u"آيا مايل به حذف اين چک هستيد؟"_s);
    QCOMPARE(linesOf(temp.books(), u"CD"_s).size(), 2);
    prompt.answer(ui::Prompt::Answer::Yes);
    screen.remove();
    QVERIFY(linesOf(temp.books(), u"CD"_s).isEmpty());
    QCOMPARE(screen.radifBox()->text(), u"0"_s);
}

// Another workstation changes the cheque on screen: browsing past it leaves the other's change,
// a typed change is refused with the question and stays on screen until the user reads the
// cheque again, and F8 is refused the same way.
void TestReceivedChequeScreen::chequeChangedElsewhereKeepsWhatWasTyped()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    addParties(temp.books());
    ReceivedChequeScreen screen(temp.books(), context());
    typeCheque(screen, u"1"_s);
    QVERIFY(screen.save());
    screen.showCheque(1);
    // Saves through a second ReceivedCheques on reopened books, so the change comes from another
    // connection and the screen's copy goes stale.
    const auto changeElsewhere = [&](qint64 amount) {
        money::ReceivedCheques elsewhere(temp.reopen());
        money::ReceivedCheque changed = *elsewhere.load(1);
        changed.amount = amount;
        QVERIFY(elsewhere.save(changed).saved());
    };
    // Clears the amount box first so the typed digits replace the shown amount instead of being
    // appended to it.
    const auto retype = [&](const QString& amount) {
        screen.amountBox()->clear();
        QTest::keyClicks(screen.amountBox(), amount);
    };

    changeElsewhere(6'000'000);
    prompt.clear();
    screen.goNext(); // left as shown: nothing to ask, the other's amount stays and shows
    QCOMPARE(prompt.texts(), QStringList());
    QCOMPARE(screen.radifBox()->text(), u"1"_s);
    QCOMPARE(screen.amountBox()->readIntVal(), 6'000'000);

    changeElsewhere(6'500'000);
    retype(u"7000000"_s);
    // Answering No to the changed-elsewhere question refuses the save: the typed 7,000,000 stays
    // on screen while the books keep the other side's 6,500,000.
    prompt.answer(ui::Prompt::Answer::No);
    QVERIFY(!screen.save());
    const QString question = money::ChequeChangedElsewhereQuestion(money::ChequeSince::Changed);
    QCOMPARE(prompt.texts(), QStringList{question});
    QCOMPARE(prompt.last().buttons, ui::Prompt::Buttons::YesNo);
    QCOMPARE(screen.amountBox()->readIntVal(), 7'000'000);
    QCOMPARE(balanceOf(temp.books(), u"110001"_s), 6'500'000);

    // Answers are used in the order the prompts appear: Yes confirms the delete, then No declines
    // the changed-elsewhere question in its delete form, so both lines remain.
    prompt.answer(ui::Prompt::Answer::Yes); // "delete this cheque?"
    prompt.answer(ui::Prompt::Answer::No);
    screen.remove();
    QCOMPARE(prompt.lastText(), money::ChequeChangedElsewhereQuestion(money::ChequeSince::Changed, true));
    QCOMPARE(linesOf(temp.books(), u"CD"_s).size(), 2);

    // Yes to the question rereads the cheque instead of storing it, so save still returns false
    // and the box shows 6,500,000; only the save after retyping writes 7,000,000.
    prompt.answer(ui::Prompt::Answer::Yes); // read it again
    QVERIFY(!screen.save());
    QCOMPARE(screen.amountBox()->readIntVal(), 6'500'000);
    retype(u"7000000"_s);
    QVERIFY(screen.save());
    QCOMPARE(balanceOf(temp.books(), u"110001"_s), 7'000'000);
    // Every queued answer was used and no question was left without one.
    QCOMPARE(prompt.pendingAnswers(), 0);
    QVERIFY(!prompt.unansweredQuestion());
}

// The server ends the workstation's session (a restart, the network) while a cheque is typed:
// "ذخيره (F2)" is refused in Persian, the cheque stays on screen, and F2 again stores it once.
void TestReceivedChequeScreen::lostConnectionKeepsWhatWasTyped()
{
    if (!testsupport::testsUseServer())
        QSKIP("a connection to cut needs the server (KELVARAN_TEST_POSTGRES)");
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    addParties(temp.books());
    ReceivedChequeScreen screen(temp.books(), context());
    typeCheque(screen, u"1"_s);
    const db::Books other = temp.reopen();
    // Terminates every other session on the current database, the screen's own connection among
    // them, while the cheque is only typed.
    db::ScalarInt(other, u"select count(pg_terminate_backend(pid)) from pg_stat_activity"
                         u" where datname = current_database() and pid <> pg_backend_pid()"_s);

    // What the button does: the command guard shows what stopped the store.
    QVERIFY(!ui::Guarded([&] { QVERIFY(!screen.save()); }));
    // The guard returned false and the prompt names the lost database connection, shown in full if
    // the check fails.
    QVERIFY2(prompt.lastText().contains(u"ارتباط با سرور پایگاه داده"_s), qPrintable(prompt.lastText()));
    QCOMPARE(screen.checkNoBox()->text(), u"1"_s);
    QCOMPARE(screen.amountBox()->readIntVal(), 5'000'000);
    // Checked through the other connection: the refused save left no lines.
    QVERIFY(linesOf(other, u"CD"_s).isEmpty());

    // The second save under the same guard succeeds and writes the cheque's two lines exactly
    // once.
    QVERIFY(ui::Guarded([&] { QVERIFY(screen.save()); }));
    QCOMPARE(prompt.lastText(), u"چک به رديف 1 با موفقيت ثبت گرديد"_s);
    QCOMPARE(linesOf(other, u"CD"_s).size(), 2);
}

QTEST_MAIN(TestReceivedChequeScreen)
#include "tst_received_cheque_screen.moc"

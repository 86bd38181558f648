#include "money/cheque_fixture.h"
#include "money/forms/received_cheque_screen.h"
#include "support/scripted_prompt.h"
#include "ui/aedit.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace chequefixture;
using money::ReceivedStatus;
using money::forms::ReceivedChequeScreen;

namespace {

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
};

void TestReceivedChequeScreen::savedChequeClearsTheScreen()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    addParties(temp.books());
    ReceivedChequeScreen screen(temp.books(), context());
    QCOMPARE(screen.receivedDateBox()->text(), u"1403/03/01"_s);
    QVERIFY(!screen.kharjDateBox()->isEnabled());
    typeCheque(screen, u"1001"_s);
    QVERIFY(screen.save());
    QCOMPARE(prompt.lastText(), u"چک به رديف 1 با موفقيت ثبت گرديد"_s);
    QCOMPARE(screen.checkNoBox()->text(), QString());
    QCOMPARE(screen.radifBox()->text(), u"0"_s);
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
    QVERIFY(screen.mandeBox()->text().contains(u"چک پاس نشده: 10,000,000"_s));
    screen.goNext();
    QCOMPARE(screen.checkNoBox()->text(), u"2"_s);
    screen.goNext(); // at the end the current cheque stays
    QCOMPARE(screen.radifBox()->text(), u"2"_s);

    QTest::mouseClick(screen.statusButton(ReceivedStatus::Spent), Qt::LeftButton);
    QVERIFY(screen.kharjDateBox()->isEnabled());
    QTest::keyClicks(screen.kharjDateBox(), u"1403/03/05"_s);
    screen.receiverBox()->setText(Consignor);
    QVERIFY(screen.save());
    QCOMPARE(balanceOf(temp.books(), Consignor), 5'000'000);
    QCOMPARE(balanceOf(temp.books(), u"110001"_s), 5'000'000);

    screen.goPrevious(); // from an empty screen: the last cheque
    QCOMPARE(screen.radifBox()->text(), u"2"_s);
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
    prompt.answer(ui::Prompt::Answer::No);
    screen.remove();
    QCOMPARE(prompt.lastText(), u"آيا مايل به حذف اين چک هستيد؟"_s);
    QCOMPARE(linesOf(temp.books(), u"CD"_s).size(), 2);
    prompt.answer(ui::Prompt::Answer::Yes);
    screen.remove();
    QVERIFY(linesOf(temp.books(), u"CD"_s).isEmpty());
    QCOMPARE(screen.radifBox()->text(), u"0"_s);
}

QTEST_MAIN(TestReceivedChequeScreen)
#include "tst_received_cheque_screen.moc"

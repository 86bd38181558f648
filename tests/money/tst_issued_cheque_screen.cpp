// The issued cheque screen driven by the keys: typing a cheque box by box, F2, browsing with
// F3/F4, marking it passed and back, the unpassed list of F7, deleting with F8 and closing.
#include "money/cheque_changes.h"
#include "money/cheque_fixture.h"
#include "money/forms/issued_cheque_screen.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace chequefixture;
using money::forms::IssuedChequeScreen;
using Answer = ui::Prompt::Answer;

namespace {

// The issue date the screen starts with; issuedThenPassedThenUnpassed expects the issue date box
// to show it.
accounting::BalanceLineContext context()
{
    return {u"1403/04/01"_s, 1, u"ریال"_s};
}

// Puts the focus in a box, types and leaves it with Tab, as the user does.
void fill(QWidget* box, const QString& text)
{
    box->setFocus();
    testsupport::settle();
    // Selecting all first makes the typed text replace what the box already holds. Without it, a
    // date the screen filled in itself would have the new text added to it.
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->selectAll();
    testsupport::type(text);
    // Leaving with Tab is what makes the screen react to the box, for example showing the bank and
    // payee names or taking the pass date from the due date.
    testsupport::press(Qt::Key_Tab);
}

void press(IssuedChequeScreen& screen, Qt::Key key)
{
    // Keys are always sent from the check number box, so each function key starts from the same
    // box.
    screen.checkNoBox()->setFocus();
    testsupport::press(key);
}

// The defaults make a complete cheque. The national code and the cheque id stay empty, and
// typeCheque skips empty ones, so by default neither box is touched.
struct Typed {
    QString checkNo = u"9001"_s;
    QString bank = Bank;
    QString payee = Consignor;
    QString amount = u"8000000"_s;
    QString due = u"1403/05/01"_s;
    QString melli;
    QString sayyad;
};

void typeCheque(IssuedChequeScreen& screen, const Typed& t)
{
    fill(screen.checkNoBox(), t.checkNo);
    fill(screen.bankBox(), t.bank);
    fill(screen.payeeBox(), t.payee);
    fill(screen.amountBox(), t.amount);
    fill(screen.checkDateBox(), t.due);
    if (!t.melli.isEmpty())
        fill(screen.melliCodeBox(), t.melli);
    if (!t.sayyad.isEmpty())
        fill(screen.sayyadBox(), t.sayyad);
}

class Fixture {
public:
    // Members are built in declaration order, so temp exists before the screen's initializer calls
    // temp.books(). The prompt is destroyed only after the screen.
    Fixture() : screen(temp.books(), context())
    {
        addParties(temp.books());
        testsupport::showActive(screen);
    }
    const db::Books& books() const { return temp.books(); }

    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    IssuedChequeScreen screen;
};

} // namespace

class TestIssuedChequeScreen : public QObject {
    Q_OBJECT

private slots:
    // Run after every test, so that a whenModal handler one test left unused is not carried into
    // the next.
    void cleanup() { testsupport::forgetPendingModals(); }
    void issuedThenPassedThenUnpassed();
    void refusalsKeepTheScreen_data();
    void refusalsKeepTheScreen();
    void leavingAStoredNumberShowsItsCheque();
    void unpassedListLoadsTheChosenCheque();
    void deletingAsksFirstAndKeepsTheRowNumber();
    void closingAsksToSave();
    void chequeDeletedElsewhereIsNotBroughtBack();
};

void TestIssuedChequeScreen::issuedThenPassedThenUnpassed()
{
    Fixture f;
    IssuedChequeScreen& screen = f.screen;
    QCOMPARE(screen.issueDateBox()->text(), u"1403/04/01"_s);
    // The status starts at the same value the test sets back at the end to unpass the cheque.
    QCOMPARE(screen.statusBox()->currentText(), u"پاس نشده"_s);
    typeCheque(screen, {});
    QCOMPARE(screen.bankNameBox()->text(), u"بانک ملي"_s);
    QCOMPARE(screen.payeeNameBox()->text(), u"صاحب بار يک"_s);
    // Leaving the due date: its words beside it, the pass date taken from it.
    QCOMPARE(screen.passDateBox()->text(), u"1403/05/01"_s);
    QVERIFY(screen.dateWordsLabel()->text().startsWith(u"يك مرداد"_s));
    QSignalSpy changed(&screen, &IssuedChequeScreen::chequesChanged);
    press(screen, Qt::Key_F2);
    QCOMPARE(f.prompt.lastText(), u"اطلاعات با موفقيت ثبت گرديد"_s);
    QCOMPARE(f.prompt.last().seconds, 2);
    QCOMPARE(changed.size(), 1);
    // After a successful F2 the screen is emptied, with row 0 and no number. The two lines read
    // date, account, debit, credit: the payee is debited 8,000,000 and 900001 is credited.
    QCOMPARE(screen.radifBox()->text(), u"0"_s);
    QCOMPARE(screen.checkNoBox()->text(), QString());
    QCOMPARE(linesOf(f.books(), u"CS"_s),
             QStringList({u"1403/04/01 500010 8000000 0"_s, u"1403/04/01 900001 0 8000000"_s}));

    // F4 from the empty screen brings the first cheque; the bank paid it two days late.
    press(screen, Qt::Key_F4);
    QCOMPARE(screen.radifBox()->text(), u"1"_s);
    // The stored amount comes back with thousands separators.
    QCOMPARE(screen.amountBox()->text(), u"8,000,000"_s);
    QVERIFY(screen.mandeBox()->text().contains(u"8,000,000"_s));
    screen.statusBox()->setCurrentText(u"پاس شده"_s);
    // Typed over the pass date the screen took from the due date, two days later. The pass lines
    // then fall on 1403/05/03, with the bank credited and 900001 debited.
    fill(screen.passDateBox(), u"1403/05/03"_s);
    press(screen, Qt::Key_F2);
    QCOMPARE(balanceOf(f.books(), Bank), -8'000'000);
    QCOMPARE(balanceOf(f.books(), u"900001"_s), 0);
    QCOMPARE(linesOf(f.books(), u"CS"_s).filter(u"1403/05/03"_s),
             QStringList({u"1403/05/03 120001 0 8000000"_s, u"1403/05/03 900001 8000000 0"_s}));

    // Back to unpassed: the pass lines go, the payee's debt stays.
    press(screen, Qt::Key_F3);
    // F3 brings the same cheque back, as passed and with the typed pass date.
    QCOMPARE(screen.statusBox()->currentText(), u"پاس شده"_s);
    QCOMPARE(screen.passDateBox()->text(), u"1403/05/03"_s);
    screen.statusBox()->setCurrentText(u"پاس نشده"_s);
    press(screen, Qt::Key_F2);
    // Unpassing drops the two pass lines, which puts the bank back to zero. The issue lines stay,
    // so the payee still holds 8,000,000.
    QCOMPARE(linesOf(f.books(), u"CS"_s).size(), 2);
    QCOMPARE(balanceOf(f.books(), Bank), 0);
    QCOMPARE(balanceOf(f.books(), Consignor), 8'000'000);
}

void TestIssuedChequeScreen::refusalsKeepTheScreen_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("melli");
    QTest::addColumn<QString>("sayyad");
    QTest::addColumn<QString>("message");

    QTest::newRow("no amount") << Bank << QString() << QString() << QString() << u"اطلاعات ناقص مي باشد"_s;
    QTest::newRow("bank of no account")
        << u"129999"_s << u"8000000"_s << QString() << QString() << u"کد بانک صحیح نمی باشد."_s;
    QTest::newRow("national code failing its check digit")
        << Bank << u"8000000"_s << u"0499370898"_s << QString() << u"کد ملی وارد شده صحیح نمی باشد"_s;
    QTest::newRow("short cheque id") << Bank << u"8000000"_s << QString() << u"12345"_s
                                     << u"طول شناسه صیادی وارد شده صحیح نمی باشد"_s;
}

void TestIssuedChequeScreen::refusalsKeepTheScreen()
{
    QFETCH(QString, bank);
    QFETCH(QString, amount);
    QFETCH(QString, melli);
    QFETCH(QString, sayyad);
    QFETCH(QString, message);

    Fixture f;
    Typed t;
    t.amount = amount;
    t.melli = melli;
    t.sayyad = sayyad;
    typeCheque(f.screen, t);
    // Set with setText and no Tab, so the screen's handling of leaving the bank box does not run
    // for this code.
    if (bank != Bank) // a code no account has, left in the box
        f.screen.bankBox()->setText(bank);
    press(f.screen, Qt::Key_F2);
    QCOMPARE(f.prompt.lastText(), message);
    // After a refusal the typed cheque stays on screen and the CS journal stays empty.
    QCOMPARE(f.screen.checkNoBox()->text(), u"9001"_s);
    QCOMPARE(f.screen.payeeBox()->text(), Consignor);
    QVERIFY(linesOf(f.books(), u"CS"_s).isEmpty());
}

void TestIssuedChequeScreen::leavingAStoredNumberShowsItsCheque()
{
    Fixture f;
    typeCheque(f.screen, {});
    fill(f.screen.descriptionBox(), u"بابت بار"_s);
    press(f.screen, Qt::Key_F2);
    // Typing a stored number and leaving the box loads that cheque, including its description.
    fill(f.screen.checkNoBox(), u"9001"_s);
    QCOMPARE(f.screen.radifBox()->text(), u"1"_s);
    QCOMPARE(f.screen.descriptionBox()->text(), u"بابت بار"_s);
    QCOMPARE(f.screen.payeeNameBox()->text(), u"صاحب بار يک"_s);
}

void TestIssuedChequeScreen::unpassedListLoadsTheChosenCheque()
{
    Fixture f;
    typeCheque(f.screen, {});
    press(f.screen, Qt::Key_F2);
    Typed earlier;
    earlier.checkNo = u"9002"_s;
    earlier.payee = OtherConsignor;
    // A due date earlier than the first cheque's, so this cheque heads the unpassed list.
    earlier.due = u"1403/04/20"_s;
    typeCheque(f.screen, earlier);
    press(f.screen, Qt::Key_F2);

    // The list is by due date: the first row is cheque 9002.
    QString title;
    int rows = 0;
    // Registered before F7, because the list is modal. Return picks its first row, which is cheque
    // 9002.
    testsupport::whenModal([&](QWidget* list) {
        title = list->windowTitle();
        rows = list->findChild<ui::AGrid*>()->model()->vCount();
        testsupport::press(Qt::Key_Return);
    });
    press(f.screen, Qt::Key_F7);
    // QTRY_COMPARE waits for the chosen cheque to appear after the list has closed.
    QTRY_COMPARE(f.screen.checkNoBox()->text(), u"9002"_s);
    QCOMPARE(title, u"ليست چکهاي صادره پاس نشده"_s);
    QCOMPARE(rows, 2);
    QCOMPARE(f.screen.radifBox()->text(), u"2"_s);
}

void TestIssuedChequeScreen::deletingAsksFirstAndKeepsTheRowNumber()
{
    Fixture f;
    typeCheque(f.screen, {});
    press(f.screen, Qt::Key_F2);
    press(f.screen, Qt::Key_F4);
    // Answering No keeps both lines; Yes then deletes them and empties the screen.
    f.prompt.answer(Answer::No);
    press(f.screen, Qt::Key_F8);
    QCOMPARE(f.prompt.lastText(), u"آيا مايل به حذف اين چک هستيد؟"_s);
    QCOMPARE(linesOf(f.books(), u"CS"_s).size(), 2);
    f.prompt.answer(Answer::Yes);
    press(f.screen, Qt::Key_F8);
    QVERIFY(linesOf(f.books(), u"CS"_s).isEmpty());
    QCOMPARE(f.screen.radifBox()->text(), u"0"_s);

    Typed next;
    next.checkNo = u"9002"_s;
    typeCheque(f.screen, next);
    press(f.screen, Qt::Key_F2);
    press(f.screen, Qt::Key_F4);
    // The new cheque gets row 2, so the deleted row 1 is not given out again.
    QCOMPARE(f.screen.radifBox()->text(), u"2"_s);
}

void TestIssuedChequeScreen::closingAsksToSave()
{
    Fixture f;
    typeCheque(f.screen, {});
    f.prompt.answer(Answer::Yes);
    QVERIFY(f.screen.close());
    // Closing with an unsaved typed cheque asks exactly once, and Yes stores its two lines.
    QCOMPARE(f.prompt.texts().filter(u"آيا اطلاعات جديد ذخيره گردد؟"_s).size(), 1);
    QCOMPARE(linesOf(f.books(), u"CS"_s).size(), 2);

    // An incomplete cheque: Yes is refused with the cause and the window keeps the cheque; No
    // then closes without it.
    QVERIFY(testsupport::showActive(f.screen));
    Typed incomplete;
    incomplete.checkNo = u"9002"_s;
    incomplete.amount.clear();
    typeCheque(f.screen, incomplete);
    // Cleared so that texts holds only what this close asks and answers.
    f.prompt.clear();
    f.prompt.answer(Answer::Yes);
    QVERIFY2(!f.screen.close(), qPrintable(f.prompt.texts().join(u" | "_s)));
    QCOMPARE(f.prompt.texts(), (QStringList{u"آيا اطلاعات جديد ذخيره گردد؟"_s, u"اطلاعات ناقص مي باشد"_s}));
    QVERIFY(f.screen.isVisible());
    QCOMPARE(f.screen.checkNoBox()->text(), u"9002"_s);
    f.prompt.answer(Answer::No);
    QVERIFY(f.screen.close());
    QCOMPARE(linesOf(f.books(), u"CS"_s).size(), 2);
}

// A cheque stored at another workstation (without a pass date: the screen shows its due date
// there) is shown here; the other changes it, then deletes it. Browsing past it leaves the
// change; a typed change is refused, and reading again finds no cheque to bring back.
void TestIssuedChequeScreen::chequeDeletedElsewhereIsNotBroughtBack()
{
    Fixture f;
    // A second register on its own connection plays the other workstation.
    money::IssuedCheques elsewhere(f.temp.reopen());
    money::IssuedCheque c;
    c.checkNo = u"9001"_s;
    c.sodoorDate = u"1403/04/01"_s;
    c.accBank = Bank;
    c.accCust = Consignor;
    c.amount = 8'000'000;
    c.checkDate = u"1403/05/01"_s;
    QCOMPARE(elsewhere.save(c).radif, 1);
    f.screen.showCheque(1);
    // Stored without a pass date, the cheque shows its due date in the pass date box.
    QCOMPARE(f.screen.passDateBox()->text(), u"1403/05/01"_s);

    c.radif = 1;
    c.amount = 9'000'000;
    QVERIFY(elsewhere.save(c).saved());
    f.prompt.clear();
    press(f.screen, Qt::Key_F4); // left as shown: no question, the other's amount stays
    QCOMPARE(f.prompt.texts(), QStringList());
    QCOMPARE(f.screen.amountBox()->text(), u"9,000,000"_s);
    QCOMPARE(balanceOf(f.books(), Consignor), 9'000'000);

    QVERIFY(elsewhere.remove(1));
    // The other workstation has deleted the cheque, and this one now types a change to it.
    fill(f.screen.amountBox(), u"9500000"_s);
    f.prompt.answer(Answer::Yes); // read it again
    press(f.screen, Qt::Key_F2);
    QCOMPARE(f.prompt.texts(),
             QStringList{money::ChequeChangedElsewhereQuestion(money::ChequeSince::Deleted)});
    // With the cheque gone, reading it again empties the screen. Nothing is written back, and load
    // finds no row 1.
    QCOMPARE(f.screen.radifBox()->text(), u"0"_s);
    QCOMPARE(f.screen.checkNoBox()->text(), QString());
    QVERIFY(linesOf(f.books(), u"CS"_s).isEmpty());
    QVERIFY(!elsewhere.load(1));
}

// QTEST_MAIN, since the screen is a widget and needs a full GUI application.
QTEST_MAIN(TestIssuedChequeScreen)
#include "tst_issued_cheque_screen.moc"

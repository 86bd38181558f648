// The list of our unpassed cheques: what it shows for the current row, marking rows passed with
// the keys, storing them when the list is left, and a refused store that keeps the list open.
#include "money/cheque_fixture.h"
#include "money/forms/unpassed_cheques_dialog.h"
#include "money/issued_cheques.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace chequefixture;
using money::forms::UnpassedChequesDialog;

namespace {

// The day cheques are marked passed on. The pass date and the journal lines checked below are
// compared against it.
const QString Today = u"1403/05/03"_s;

// Stores one issued cheque to the consignor and returns its radif. If the store fails, the fixture
// stops with qFatal, because no test can run on partial data.
int issue(const db::Books& books, const QString& checkNo, const QString& bank, qint64 amount,
          const QString& due)
{
    money::IssuedCheque c;
    c.checkNo = checkNo;
    c.sodoorDate = u"1403/04/01"_s;
    c.accBank = bank;
    c.accCust = Consignor;
    c.amount = amount;
    c.checkDate = due;
    const money::ChequeSaveResult r = money::IssuedCheques(books).save(c);
    if (!r.saved())
        qFatal("cheque not stored: %s", qPrintable(r.message.text));
    return r.radif;
}

// Three cheques: two due on 1403/05/01 on both banks, one later on the first bank; the first
// bank holds 20,000,000.
void addCheques(const db::Books& books)
{
    addParties(books);
    // The opening line puts 20,000,000 on the first bank. This is the balance the label reports
    // for it.
    journalfixture::addLine(books, {u"1403/01/01"_s, Bank, 20'000'000, 0, u"S"_s});
    // The cheque due later is stored first, yet it shows on the third row. The list is ordered by
    // due day, not by storing order.
    issue(books, u"9003"_s, Bank, 3'000'000, u"1403/06/01"_s);
    issue(books, u"9001"_s, Bank, 8'000'000, u"1403/05/01"_s);
    issue(books, u"9002"_s, OtherBank, 4'500'000, u"1403/05/01"_s);
}

QString cell(const UnpassedChequesDialog& d, int position, const QString& column)
{
    // The position is the visible one. vRow maps it to the model row before the column is read.
    const ui::AGridModel* m = d.grid()->model();
    return m->GetText(m->vRow(position), column);
}

} // namespace

class TestUnpassedChequesDialog : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { testsupport::forgetPendingModals(); }
    void showsTheCurrentRowsBankAndDueDay();
    void markedRowsArePassedWhenTheListIsLeft();
    void refusedStoreKeepsTheList();
};

void TestUnpassedChequesDialog::showsTheCurrentRowsBankAndDueDay()
{
    testsupport::TempBooks temp;
    addCheques(temp.books());
    UnpassedChequesDialog d(temp.books(), Today);
    QVERIFY(testsupport::showActive(d));
    QCOMPARE(d.windowTitle(), u" چکهاي پاس نشده"_s);
    QCOMPARE(d.grid()->model()->vCount(), 3);
    QCOMPARE(cell(d, 1, u"CheckDate"_s), u"1403/05/01"_s);
    QCOMPARE(cell(d, 3, u"CheckNo"_s), u"9003"_s);
    QCOMPARE(cell(d, 1, u"Status"_s), u"پاس نشده"_s);
    // 3,000,000 + 8,000,000 + 4,500,000 = 15,500,000.
    QCOMPARE(d.totalLabel()->text(), u"مجموع چکها: 15,500,000"_s);

    d.grid()->goToRadif(1);
    const QString bank = cell(d, 1, u"BankName"_s);
    // The first row may hold either of the two cheques due that day. The expected bank balance and
    // first day total depend on which one shows there.
    const bool first = bank == u"بانک ملي"_s;
    QCOMPARE(d.bankBalanceLabel()->text(), first ? u"مانده موجودي  بانک ملي برابر با 20,000,000 مي باشد"_s
                                                 : u"مانده موجودي  بانک صادرات برابر با 0 مي باشد"_s);
    QCOMPARE(d.dayTitleLabel()->text(), u"وضعيت مجموع چکهاي روز 1403/05/01: "_s);
    QCOMPARE(d.dayTotals()->item(0, 1)->text(), first ? u"8,000,000"_s : u"4,500,000"_s);
    QCOMPARE(d.dayTotals()->item(2, 0)->text(), u"جمع کل: "_s);
    // The two cheques due that day: 8,000,000 + 4,500,000 = 12,500,000.
    QCOMPARE(d.dayTotals()->item(2, 1)->text(), u"12,500,000"_s);

    d.grid()->goToRadif(3);
    QCOMPARE(d.dayTitleLabel()->text(), u"وضعيت مجموع چکهاي روز 1403/06/01: "_s);
    QCOMPARE(d.dayTotals()->item(0, 1)->text(), u"3,000,000"_s);
    QCOMPARE(d.dayTotals()->item(2, 1)->text(), u"3,000,000"_s);
}

void TestUnpassedChequesDialog::markedRowsArePassedWhenTheListIsLeft()
{
    testsupport::TempBooks temp;
    addCheques(temp.books());
    testsupport::ScriptedPrompt prompt;
    UnpassedChequesDialog d(temp.books(), Today);
    QSignalSpy changed(&d, &UnpassedChequesDialog::chequesChanged);
    QVERIFY(testsupport::showActive(d));
    d.grid()->setFocus();
    d.grid()->goToRadif(3); // cheque 9003: marked, then taken back
    // Space toggles the mark, so a second press on the same row takes it back.
    testsupport::press(Qt::Key_Space);
    QCOMPARE(cell(d, 3, u"Status"_s), u"پاس شده"_s);
    d.grid()->goToRadif(3);
    testsupport::press(Qt::Key_Space);
    QCOMPARE(cell(d, 3, u"Status"_s), u"پاس نشده"_s);
    // The number is read before marking, because either same-day cheque may be on the first row.
    const QString marked = cell(d, 1, u"CheckNo"_s);
    d.grid()->goToRadif(1);
    testsupport::press(Qt::Key_Space);

    testsupport::press(Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    // Leaving with one marked row emits the signal once. The cheque that was marked and taken back
    // does not count.
    QCOMPARE(changed.size(), 1);
    const money::IssuedCheques cheques(temp.books());
    // One of the three cheques is now passed, so two stay unpassed.
    QCOMPARE(cheques.unpassedCount(), 2);
    const money::IssuedCheque passed = cheques.findByNumber(marked).first();
    QVERIFY(passed.passed);
    QCOMPARE(passed.realPassDate, Today);
    QCOMPARE(linesOf(temp.books(), u"CS"_s).filter(Today).size(), 2);
    QCOMPARE(balanceOf(temp.books(), u"900001"_s), -7'500'000);
}

void TestUnpassedChequesDialog::refusedStoreKeepsTheList()
{
    testsupport::TempBooks temp;
    addCheques(temp.books());
    testsupport::ScriptedPrompt prompt;
    UnpassedChequesDialog d(temp.books(), Today);
    QVERIFY(testsupport::showActive(d));
    d.grid()->setFocus();
    d.grid()->goToRadif(1);
    testsupport::press(Qt::Key_Space);
    {
        // The lock lives only in this block. Esc is refused with an Error prompt, and the dialog
        // stays open with its mark.
        testsupport::BookLock lock(temp);
        testsupport::press(Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Error);
        QCOMPARE(cell(d, 1, u"Status"_s), u"پاس شده"_s);
    }
    // Nothing was written while the book was locked, so all three cheques are still unpassed.
    QCOMPARE(money::IssuedCheques(temp.books()).unpassedCount(), 3);
    testsupport::press(Qt::Key_Escape); // the book is free again
    QVERIFY(!d.isVisible());
    QCOMPARE(money::IssuedCheques(temp.books()).unpassedCount(), 2);
}

QTEST_MAIN(TestUnpassedChequesDialog)
#include "tst_unpassed_cheques_dialog.moc"

// The receipts-and-payments screen as the bookkeeper uses it: typing rows with the keys, the
// account and description cells, saving and stepping between dates, deleting, printing, the
// statement and closing.
#include "db/schema/table_names.h"
#include "money/cash_rows.h"
#include "money/daily_cash.h"
#include "money/forms/daily_cash_screen.h"
#include "money/journal_fixture.h"
#include "support/key_typing.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/function_keys.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using money::forms::DailyCashScreen;
using Answer = ui::Prompt::Answer;
using cashrows::receipt;

namespace {

// The operator's date handed to the screen; the screen opens on it when no later day holds
// entries.
const QString Today = u"1403/05/10"_s;

// Keys go to whichever widget has focus, so each caller places the focus first.
void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    testsupport::pressInFocus(key, mods);
}

// Text goes to the focused widget, like press.
void type(const QString& text)
{
    testsupport::typeIntoFocus(text);
}

// "AccNo Bed Bes LadingNo Type" of the date's lines in SID order.
QStringList linesOf(const db::Books& books, const QString& date)
{
    // Same join as in the DailyCash test, without the description column.
    db::AQuery q(books);
    q.prepare(u"select S.AccNo, S.Bed, S.Bes, S.LadingNo, S.Type from "_s +
              books.yearTable(db::tables::Sanads) + u" S inner join "_s +
              books.yearTable(db::tables::SanadDate) +
              u" D on S.SanadNo = D.SanadNo where D.Tarikh = ? order by S.SID"_s);
    q.addBind(date);
    QStringList lines;
    for (q.open(); !q.Eof(); q.Next()) {
        lines.append(QStringList{q.AsString(u"AccNo"_s), q.AsString(u"Bed"_s), q.AsString(u"Bes"_s),
                                 q.AsString(u"LadingNo"_s), q.AsString(u"Type"_s)}
                         .join(u' '));
    }
    return lines;
}

// One report the screen handed to reportSink, with the output and file name it chose.
struct Caught {
    report::Report report;
    accounting::forms::ReportOutput output;
    QString fileName;
};

// Owns the temporary books, which hold two accounts, along with the screen under test and its
// hooks. The function-key dispatcher is installed as an application event filter so that F-keys
// reach the current form, and the destructor removes it.
class Screen {
public:
    Screen()
    {
        journalfixture::addAccount(books(), u"300010"_s, u"مشتري يک"_s);
        journalfixture::addAccount(books(), u"500010"_s, u"صاحب بار"_s);
        qApp->installEventFilter(&m_dispatcher);
    }
    ~Screen() { qApp->removeEventFilter(&m_dispatcher); }

    const db::Books& books() const { return m_temp.books(); }
    money::DailyCash cash() const { return money::DailyCash(books()); }
    // The same books through a connection of their own, as another workstation holds them.
    db::Books elsewhere() const { return m_temp.reopen(); }

    // Builds a new screen with a fixed context, replacing any earlier one. Reports are collected
    // in caught instead of being shown, output is always Preview, and the description list answers
    // a fixed text while counting its uses. Returns false if the form cannot be shown active,
    // since typed keys need it focused.
    bool open(int managerFlag = 0)
    {
        accounting::StatementContext context;
        context.today = Today;
        context.operatorNo = 1;
        context.managerFlag = managerFlag;
        context.currencyUnit = u"ریال"_s;
        context.businessName = u"حجره نمونه"_s;
        form = std::make_unique<DailyCashScreen>(books(), context);
        form->reportSink = [this](const report::Report& r, accounting::forms::ReportOutput output,
                                  const QString& fileName) {
            caught.append({r, output, fileName});
        };
        form->chooseOutput = [](QWidget*) { return accounting::forms::ReportOutput::Preview; };
        form->chooseDescription = [this](QWidget*) {
            ++descriptionLists;
            return u"بابت فروش"_s;
        };
        if (!testsupport::showActive(*form))
            return false;
        return true;
    }
    ui::AGridModel* model() const { return form->grid()->model(); }
    // Names the focused cell as column@row, for example "Sharh@1"; grid rows count from 1.
    QString cellAt() const
    {
        return form->grid()->focusedColumnName() + u'@' + QString::number(form->grid()->vFocusedRow());
    }
    // Types one row from the account cell on: account, description, received, paid.
    void typeRow(int row, const QString& accNo, const QString& sharh, const QString& received,
                 const QString& paid = {})
    {
        // Return steps from AccNo to Sharh, then received, then paid, and the last Return leaves
        // the cursor on CashAccNo of the same row. The stored lines show that received goes to Bes
        // and paid to Bed.
        form->grid()->setFocus();
        QVERIFY(form->grid()->goToCell(row, u"AccNo"_s));
        type(accNo);
        press(Qt::Key_Return);
        QCOMPARE(cellAt(), u"Sharh@"_s + QString::number(row));
        type(sharh);
        press(Qt::Key_Return);
        type(received);
        press(Qt::Key_Return);
        type(paid);
        press(Qt::Key_Return);
    }

    // Answers the screen's questions from queued answers and records each prompt, which the tests
    // read through last, lastText and texts.
    testsupport::ScriptedPrompt prompt;
    std::unique_ptr<DailyCashScreen> form;
    QList<Caught> caught;
    int descriptionLists = 0;

private:
    testsupport::TempBooks m_temp;
    // The lambda reads form at each call, so the dispatcher follows the screen when open builds a
    // new one.
    ui::FunctionKeyDispatcher m_dispatcher{[this] { return static_cast<QWidget*>(form.get()); }};
};

} // namespace

class TestDailyCashScreen : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheNextDayWithEntries();
    void typingAReceiptAndSaving();
    void refusedSaveNamesTheRow();
    void steppingBetweenDatesSaves();
    void dateBoxReloadsAtOnce();
    void deletingRowsAndTheDay();
    void cellsOfTheGrid();
    void missingAccountQuestion();
    void printing();
    void statementOfTheRow();
    void closing();
    void dayChangedElsewhereKeepsWhatWasTyped();
};

// The screen opens on a later day that holds entries, or on Today when there is none; the earlier
// day 1403/05/01 is not chosen.
void TestDailyCashScreen::opensOnTheNextDayWithEntries()
{
    Screen s;
    QVERIFY(s.cash().save(u"1403/05/01"_s, {receipt(u"300010"_s, 5)}).saved);
    QVERIFY(s.open());
    QCOMPARE(s.form->date(), Today); // nothing later: today
    QCOMPARE(s.form->dateWords()->text(), u"چهارشنبه 10 مرداد 1403"_s);
    s.form.reset();

    QVERIFY(s.cash().save(u"1403/05/12"_s, {receipt(u"300010"_s, 7)}).saved);
    QVERIFY(s.open());
    QCOMPARE(s.form->date(), u"1403/05/12"_s);
    // The loaded row shows the account name and the default counter account 100001.
    QCOMPARE(s.model()->GetText(1, u"AccOnvan"_s), u"مشتري يک"_s);
    QCOMPARE(s.model()->GetInt(1, u"Bes"_s), qint64(7));
    QCOMPARE(s.model()->GetText(1, u"CashAccNo"_s), u"100001"_s);
}

void TestDailyCashScreen::typingAReceiptAndSaving()
{
    Screen s;
    QVERIFY(s.open());
    // cashChanged must fire exactly once for the one successful save.
    QSignalSpy cash(s.form.get(), &DailyCashScreen::cashChanged);
    s.typeRow(1, u"300010"_s, u"وجه نقد"_s, u"1000000"_s);
    QCOMPARE(s.model()->GetText(1, u"AccOnvan"_s), u"مشتري يک"_s);
    QCOMPARE(s.cellAt(), u"CashAccNo@1"_s);
    press(Qt::Key_Return); // an empty counter account is the cash box: no list
    QCOMPARE(s.cellAt(), u"AccNo@2"_s);
    s.typeRow(2, u"500010"_s, u"پرداخت"_s, QString(), u"250000"_s);
    // The balance box shows the stored balance of the focused row's account, here 0 for the
    // consignor.
    QCOMPARE(s.form->mandeBox()->text(), u"0"_s); // nothing stored for the consignor yet

    press(Qt::Key_F2);
    QCOMPARE(s.prompt.last().text, u"اطلاعات با موفقيت ذخيره گرديد"_s);
    QCOMPARE(s.prompt.last().seconds, 1);
    // The payment line comes before the receipt line, and their mirrors follow in the same order.
    QCOMPARE(linesOf(s.books(), Today),
             (QStringList{u"500010 250000 0 100001 D"_s, u"300010 0 1000000 100001 D"_s,
                          u"100001 0 250000 500010 DD"_s, u"100001 1000000 0 300010 DD"_s}));
    QCOMPARE(cash.count(), 1);
    // The date was reloaded in its stored order and the cursor waits on the first empty row.
    QCOMPARE(s.model()->GetText(1, u"AccNo"_s), u"500010"_s);
    // After the reload the two rows fill rows 1 and 2, so the cursor lands on row 3.
    QCOMPARE(s.cellAt(), u"AccNo@3"_s);
    s.form->grid()->goToCell(2, u"Sharh"_s);
    // Row 2 is now the receipt, and its stored balance of 1,000,000 appears in the box.
    QCOMPARE(s.form->mandeBox()->text(), u" مبلغ 1,000,000 بستانکار است \"مشتري يک\" تا تاريخ  1403/05/10"_s);
}

// Row 2 has an account and an amount but no description. The save shows that row's notice, then
// the not-saved notice, and moves the cursor to row 2.
void TestDailyCashScreen::refusedSaveNamesTheRow()
{
    Screen s;
    QVERIFY(s.open());
    s.typeRow(1, u"300010"_s, u"وجه"_s, u"10"_s);
    s.form->grid()->goToCell(2, u"AccNo"_s);
    type(u"500010"_s);
    press(Qt::Key_Return);
    s.form->grid()->goToCell(2, u"Bes"_s);
    type(u"5"_s);
    press(Qt::Key_F2);
    QCOMPARE(s.prompt.texts().mid(s.prompt.texts().size() - 2),
             (QStringList{u"در رديف 2 شرح وارد نشده است"_s, u"عدم ثبت اطلاعات"_s}));
    QCOMPARE(s.form->grid()->vFocusedRow(), 2);
    QVERIFY(linesOf(s.books(), Today).isEmpty());
}

// F3 goes to the previous day with entries and F4 to the next, each saving the current day first.
void TestDailyCashScreen::steppingBetweenDatesSaves()
{
    Screen s;
    QVERIFY(s.cash().save(u"1403/05/02"_s, {receipt(u"300010"_s, 2)}).saved);
    QVERIFY(s.cash().save(u"1403/05/06"_s, {receipt(u"300010"_s, 6)}).saved);
    QVERIFY(s.open());
    s.typeRow(1, u"500010"_s, u"امروز"_s, u"10"_s);
    press(Qt::Key_F3);
    QCOMPARE(s.form->date(), u"1403/05/06"_s);
    QCOMPARE(linesOf(s.books(), Today).size(), 2); // today's row was stored on the way
    press(Qt::Key_F3);
    QCOMPARE(s.form->date(), u"1403/05/02"_s);
    press(Qt::Key_F3);
    QCOMPARE(s.form->date(), u"1403/05/02"_s); // nothing earlier: it stays
    press(Qt::Key_F4);
    QCOMPARE(s.form->date(), u"1403/05/06"_s);
    press(Qt::Key_F4);
    QCOMPARE(s.form->date(), Today);
    press(Qt::Key_F4);
    QCOMPARE(s.form->date(), Today); // nothing later: today

    // A refused save keeps the screen on its date.
    s.form->grid()->goToCell(2, u"Bes"_s);
    type(u"9"_s);
    press(Qt::Key_F3);
    QCOMPARE(s.prompt.lastText(), u"عدم ثبت اطلاعات"_s);
    QCOMPARE(s.form->date(), Today);
}

// Typing a complete date reloads the grid at once, without Return.
void TestDailyCashScreen::dateBoxReloadsAtOnce()
{
    Screen s;
    QVERIFY(s.cash().save(u"1403/04/01"_s, {receipt(u"300010"_s, 41)}).saved);
    QVERIFY(s.open());
    s.form->dateEdit()->setFocus();
    s.form->dateEdit()->selectAll();
    type(u"1403/04/01"_s);
    QCOMPARE(s.form->date(), u"1403/04/01"_s);
    QCOMPARE(s.model()->GetInt(1, u"Bes"_s), qint64(41));
    press(Qt::Key_Return); // into the grid, on the first empty row
    QCOMPARE(s.cellAt(), u"AccNo@2"_s);

    // An empty date is refused with a notice, and the focus goes back to the date box.
    s.form->dateEdit()->setFocus();
    s.form->dateEdit()->clear();
    press(Qt::Key_Return);
    QCOMPARE(s.prompt.lastText(), u"دريافت و پرداخت بدون تاريخ امکان پذير نمي باشد."_s);
    QCOMPARE(QApplication::focusWidget(), s.form->dateEdit());
}

// F5 deletes the focused row after a question, but only from the grid. F2 then writes the change,
// and an emptied grid deletes the day.
void TestDailyCashScreen::deletingRowsAndTheDay()
{
    Screen s;
    QVERIFY(s.cash().save(Today, {receipt(u"300010"_s, 1), receipt(u"500010"_s, 2)}).saved);
    QVERIFY(s.open());
    QSignalSpy cash(s.form.get(), &DailyCashScreen::cashChanged);
    s.form->grid()->setFocus();
    s.form->grid()->goToCell(1, u"Sharh"_s);
    s.prompt.answer(Answer::Cancel);
    press(Qt::Key_F5);
    QCOMPARE(s.prompt.last().text, u"آيا مايل به حذف اين رديف هستيد؟"_s);
    QCOMPARE(s.model()->GetText(1, u"AccNo"_s), u"300010"_s);
    s.prompt.answer(Answer::Ok);
    press(Qt::Key_F5);
    QCOMPARE(s.model()->GetText(1, u"AccNo"_s), u"500010"_s);
    QCOMPARE(linesOf(s.books(), Today).size(), 4); // the store changes at the next save
    s.prompt.answer(Answer::Ok);
    press(Qt::Key_F5);
    press(Qt::Key_F2); // the emptied day is deleted
    QVERIFY(linesOf(s.books(), Today).isEmpty());

    // F8 asks before deleting the whole day, and Cancel keeps the day's two lines. The delete
    // button asks as well, and on Ok removes the day and empties the grid.
    QVERIFY(s.cash().save(Today, {receipt(u"300010"_s, 1)}).saved);
    s.form->showDate(Today);
    s.prompt.answer(Answer::Cancel);
    press(Qt::Key_F8);
    QCOMPARE(linesOf(s.books(), Today).size(), 2);
    s.prompt.answer(Answer::Ok);
    s.form->deleteDayButton()->click();
    QCOMPARE(
        s.prompt.last().text,
        u"پس از حذف کلي اطلاعات قابليت بازگشت وجود نداردآيا کليه اطلاعات ثبت شده در اين روز حذف گردد؟"_s);
    QVERIFY(linesOf(s.books(), Today).isEmpty());
    QCOMPARE(s.model()->LastAffectedRow(), 0);
    // The save and the day deletion each signal a cash change.
    QVERIFY(cash.count() >= 2);
}

// Return on an empty description calls chooseDescription and fills the cell with its answer.
void TestDailyCashScreen::cellsOfTheGrid()
{
    Screen s;
    QVERIFY(s.open());
    s.form->grid()->setFocus();
    s.form->grid()->goToCell(1, u"AccNo"_s);
    type(u"300010"_s);
    press(Qt::Key_Return);
    press(Qt::Key_Return); // an empty description opens the repeated descriptions
    QCOMPARE(s.descriptionLists, 1);
    QCOMPARE(s.model()->GetText(1, u"Sharh"_s), u"بابت فروش"_s);
    // F6 copies the description of the row above.
    s.form->grid()->goToCell(2, u"Sharh"_s);
    press(Qt::Key_F6);
    QCOMPARE(s.model()->GetText(2, u"Sharh"_s), u"بابت فروش"_s);
    // A counter account gets its name when the cell is left.
    s.form->grid()->goToCell(1, u"CashAccNo"_s);
    type(u"100002"_s);
    press(Qt::Key_Down);
    QCOMPARE(s.model()->GetText(1, u"CashAccOnvan"_s), u"گاو صندوق"_s);
    // gridRows counts from 0, so entry 0 is grid row 1.
    QCOMPARE(s.form->gridRows().at(0).cashAccNo, u"100002"_s);
}

// An unknown account number brings a question about creating it; Cancel empties the cell.
void TestDailyCashScreen::missingAccountQuestion()
{
    Screen s;
    QVERIFY(s.open());
    s.form->grid()->setFocus();
    s.form->grid()->goToCell(1, u"AccNo"_s);
    type(u"300099"_s);
    s.prompt.answer(Answer::Cancel);
    press(Qt::Key_Return);
    QCOMPARE(s.prompt.last().text, u"نام حساب با اين کد وجود ندارد  آيا مايل به ايجاد آن هستيد ؟"_s);
    QCOMPARE(s.model()->GetText(1, u"AccNo"_s), QString()); // the cell is emptied
}

// choosePrintKind selects what F9 prints: 1 is a receipt voucher for the focused row, 2 the day's
// statement, and 0 nothing.
void TestDailyCashScreen::printing()
{
    Screen s;
    QVERIFY(s.cash().save(Today, {receipt(u"300010"_s, 1500)}).saved);
    QVERIFY(s.open());
    s.form->grid()->setFocus();
    s.form->grid()->goToCell(1, u"Sharh"_s);
    int kind = 1;
    s.form->choosePrintKind = [&kind](QWidget*) { return kind; };
    press(Qt::Key_F9);
    QCOMPARE(s.caught.size(), 1);
    QCOMPARE(s.caught.at(0).report.title, u"قبض دريافت وجه"_s);
    QCOMPARE(s.caught.at(0).report.footerTexts.at(0).text, u"توسط مشتري يک"_s);
    kind = 2;
    press(Qt::Key_F9);
    QCOMPARE(s.caught.size(), 2);
    QCOMPARE(s.caught.at(1).report.title, u"صورت دريافت و پرداخت تاريخ : 1403/05/10"_s);
    QCOMPARE(s.caught.at(1).report.tables.at(0).rows.size(), 1);
    kind = 0;
    press(Qt::Key_F9);
    QCOMPARE(s.caught.size(), 2);
}

// F7 sends the statement of the focused row's account to the sink, with the account number as file
// name.
void TestDailyCashScreen::statementOfTheRow()
{
    Screen s;
    QVERIFY(s.cash().save(Today, {receipt(u"300010"_s, 1500), receipt(u"700003"_s, 80)}).saved);
    QVERIFY(s.open());
    s.form->grid()->setFocus();
    s.form->grid()->goToCell(1, u"Sharh"_s);
    press(Qt::Key_F7);
    QCOMPARE(s.caught.size(), 1);
    QCOMPARE(s.caught.at(0).fileName, u"300010"_s);
    QCOMPARE(s.caught.at(0).report.title, u"صورتحساب جناب: مشتري يک      شماره : 300010   کدملی:"_s);
    QCOMPARE(s.caught.at(0).report.tables.at(0).rows.size(), 2);
    // An income account gives nothing to a user who is not a manager.
    s.form->grid()->goToCell(2, u"Sharh"_s);
    press(Qt::Key_F7);
    // The count stays at 1: with managerFlag 0 nothing is produced for 700003.
    QCOMPARE(s.caught.size(), 1);
}

// close asks whether to save the typed rows. Yes with a row that fails the checks keeps the screen
// open and writes nothing; No closes without saving.
void TestDailyCashScreen::closing()
{
    Screen s;
    QVERIFY(s.open());
    s.typeRow(1, u"300010"_s, u"وجه"_s, u"10"_s);
    s.form->grid()->goToCell(2, u"Bes"_s);
    type(u"9"_s);
    // Yes with a row the save refuses: the screen stays open.
    s.prompt.answer(Answer::Yes);
    QVERIFY(!s.form->close());
    QVERIFY(s.form->isVisible());
    QVERIFY(linesOf(s.books(), Today).isEmpty());
    // No closes without saving.
    s.prompt.answer(Answer::No);
    QVERIFY(s.form->close());
    QVERIFY(linesOf(s.books(), Today).isEmpty());
    QCOMPARE(s.prompt.last().text, u"آيا اطلاعات جديد ذخيره گردد؟"_s);

    // After reopening with valid rows, Yes saves the receipt's two lines and closes.
    QVERIFY(s.open());
    s.typeRow(1, u"300010"_s, u"وجه"_s, u"10"_s);
    s.prompt.answer(Answer::Yes);
    QVERIFY(s.form->close());
    QCOMPARE(linesOf(s.books(), Today).size(), 2);
}

// The screen must notice that its day was changed through another connection after it loaded the
// day.
void TestDailyCashScreen::dayChangedElsewhereKeepsWhatWasTyped()
{
    Screen s;
    QVERIFY(s.cash().save(Today, {receipt(u"300010"_s, 1)}).saved);
    QVERIFY(s.open());
    QCOMPARE(s.form->date(), Today);
    // Another workstation adds a receipt to the day while this screen shows it.
    money::DailyCash other(s.elsewhere());
    // The other connection passes the rows it loaded as the third argument and adds a second
    // receipt, giving the day four lines.
    QVERIFY(other.save(Today, {receipt(u"300010"_s, 1), receipt(u"500010"_s, 2)}, other.load(Today)).saved);
    const QStringList theirs = linesOf(s.books(), Today);
    QCOMPARE(theirs.size(), 4);

    s.typeRow(2, u"500010"_s, u"پرداخت"_s, QString(), u"300"_s);
    s.prompt.clear();
    s.prompt.answer(Answer::No);
    // No to the changed-elsewhere question leaves both the typed row and the other's lines alone,
    // and no second prompt follows.
    press(Qt::Key_F2);
    // One question, no "not saved" after it; the typed row stays and the books keep theirs.
    QCOMPARE(s.prompt.texts(), QStringList{money::DailyCash::changedElsewhereQuestion()});
    QCOMPARE(s.model()->GetText(2, u"AccNo"_s), u"500010"_s);
    QCOMPARE(s.model()->GetInt(2, u"Bed"_s), qint64(300));
    QCOMPARE(linesOf(s.books(), Today), theirs);
    s.prompt.answer(Answer::No);
    press(Qt::Key_F4); // moving on asks the same, and stays
    QCOMPARE(s.form->date(), Today);
    QCOMPARE(linesOf(s.books(), Today), theirs);
    // Two answers are queued: Ok for the delete confirmation, then No for the delete form of the
    // changed-elsewhere question.
    s.prompt.answer(Answer::Ok); // "… حذف گردد؟"
    s.prompt.answer(Answer::No);
    s.form->deleteDayButton()->click(); // the whole day is not deleted either
    QCOMPARE(s.prompt.lastText(), money::DailyCash::changedElsewhereQuestion(true));
    QCOMPARE(linesOf(s.books(), Today), theirs);

    // Read again: the other's receipt is on screen, and the day saves as before.
    s.prompt.answer(Answer::Yes);
    // Yes reloads the day: row 2 now shows the other's receipt of 2 and the typed payment is gone.
    // A new row then saves normally, leaving three rows.
    press(Qt::Key_F2);
    QCOMPARE(s.model()->GetText(2, u"AccNo"_s), u"500010"_s);
    QCOMPARE(s.model()->GetInt(2, u"Bes"_s), qint64(2));
    QCOMPARE(s.model()->GetInt(2, u"Bed"_s), qint64(0));
    s.typeRow(3, u"500010"_s, u"پرداخت"_s, QString(), u"300"_s);
    press(Qt::Key_F2);
    QCOMPARE(s.prompt.lastText(), u"اطلاعات با موفقيت ذخيره گرديد"_s);
    QCOMPARE(other.load(Today).size(), 3);
}

// Runs under a full QApplication because the screen is a widget.
QTEST_MAIN(TestDailyCashScreen)
#include "tst_daily_cash_screen.moc"

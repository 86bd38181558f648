// A refused store never loses what was typed on the money screens: receipts and payments, the
// received cheque and the issued cheque. Each way a store starts (F2, F3 and F4 storing before
// they move, Esc → "save?" → Yes, the window's close button → Yes) is refused for each cause the
// books or the store give (an incomplete or duplicate document, a change at another workstation,
// a locked or read-only book, a journal line the engine refuses midway): the screen stays open
// with the typed values, nothing is written, and once the cause is gone the same key stores it.
#include "money/cash_rows.h"
#include "money/cheque_fixture.h"
#include "money/daily_cash.h"
#include "money/forms/daily_cash_screen.h"
#include "money/forms/issued_cheque_screen.h"
#include "money/forms/received_cheque_screen.h"
#include "money/issued_cheques.h"
#include "money/received_cheques.h"
#include "support/company_snapshot.h"
#include "support/modal_dialogs.h"
#include "support/refused_store.h"
#include "support/scripted_prompt.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"
#include "ui/function_keys.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace chequefixture;
using namespace testsupport::refusedstore;
using Answer = ui::Prompt::Answer;

namespace {

const QString Today = u"1403/05/10"_s;

// The one day the screen, the stored rows and the reload all use, so shown() and stored() compare
// the same day's rows.
QString rowText(const money::DailyCashRow& r)
{
    // Puts the account, description and both amounts into one string, so the shown and stored
    // lists compare as plain strings. A receipt and a payment of the same figure still differ
    // because each amount keeps its column position.
    return r.accNo + u" | "_s + r.sharh + u" | "_s + QString::number(r.bes) + u" | "_s +
           QString::number(r.bed);
}

// Runs the shared refused-store steps on the daily cash grid. Two accounts are added to the books,
// and the screen is built for the fixed day with operator 1.
class DailyCashEntry final : public Entry {
public:
    explicit DailyCashEntry(const testsupport::TempBooks& temp) : Entry(temp)
    {
        // Both accounts must exist before typing, because typeRow puts these numbers into the
        // AccNo column.
        journalfixture::addAccount(books(), u"300010"_s, u"مشتري يک"_s);
        journalfixture::addAccount(books(), u"500010"_s, u"صاحب بار"_s);
        accounting::StatementContext context;
        context.today = Today;
        context.operatorNo = 1;
        context.currencyUnit = u"ریال"_s;
        m_screen = std::make_unique<money::forms::DailyCashScreen>(books(), context);
        // A sink that does nothing, so any report the screen sends goes nowhere during the test.
        m_screen->reportSink = [](const report::Report&, accounting::forms::ReportOutput, const QString&) {};
    }
    QWidget& window() override { return *m_screen; }
    // The shared steps press their keys here, so F2, F3, F4 and Esc reach the grid where the
    // typing happened.
    QWidget* keyTarget() override { return m_screen->grid(); }

    // With overStored set, a 700 receipt is stored for the day through DailyCash, and the screen
    // reloads it before the two new rows are typed under it.
    void type(bool overStored) override
    {
        if (overStored) {
            QVERIFY(money::DailyCash(books())
                        .save(Today, {cashrows::receipt(u"300010"_s, 700, u"ديروز"_s)})
                        .saved);
            m_screen->showDate(Today);
        }
        // New rows start after whatever the day already shows. With the one stored receipt, first
        // is 2, and the typed rows land on rows 2 and 3.
        const int first = int(m_screen->gridRows().size()) + 1;
        // The empty string leaves the paid column blank for this receipt of 5000. The next row
        // does the opposite for a payment of 3000.
        typeRow(first, u"300010"_s, u"وجه نقد"_s, u"5000"_s, {});
        typeRow(first + 1, u"500010"_s, u"پرداخت"_s, {}, u"3000"_s);
    }
    QStringList shown() const override
    {
        QStringList rows;
        for (const money::DailyCashRow& r : m_screen->gridRows())
            rows.append(rowText(r));
        return rows;
    }
    // Reads the day back through a fresh DailyCash on the same books, so it shows only what the
    // store really wrote.
    QStringList stored() const override
    {
        QStringList rows;
        for (const money::DailyCashRow& r : money::DailyCash(books()).load(Today))
            rows.append(rowText(r));
        // The day reloads payments first: compared as a set of rows.
        rows.sort();
        return rows;
    }
    // Incomplete blanks the description of the last affected row, which is the payment typed last,
    // and switching it off types the same description back. ChangedElsewhere goes through
    // elsewhere(), so the day changes under the open screen. Any other cause changes nothing on
    // this screen.
    void refuse(Cause cause, bool on) override
    {
        ui::AGridModel* m = m_screen->grid()->model();
        if (cause == Cause::Incomplete) {
            m->SetText(m->LastAffectedRow(), u"Sharh"_s, on ? QString() : u"پرداخت"_s);
        } else if (cause == Cause::ChangedElsewhere) {
            // Another workstation adds a row to the day, then takes it out again.
            money::DailyCash other(elsewhere());
            // When on, a receipt of 9 is appended and the day is saved. When off, the last loaded
            // row is removed and the day is saved again.
            QList<money::DailyCashRow> day = other.load(Today);
            if (on)
                day.append(cashrows::receipt(u"500010"_s, 9, u"از ايستگاه ديگر"_s));
            else
                day.removeLast();
            QVERIFY(other.save(Today, day).saved);
        }
    }

private:
    // Goes to the AccNo cell of the given row and types the four values in the order listed. Each
    // value is confirmed with Return before the next one.
    void typeRow(int row, const QString& accNo, const QString& sharh, const QString& received,
                 const QString& paid)
    {
        m_screen->grid()->setFocus();
        // A failing QVERIFY returns only from this helper. The test is already marked failed, and
        // the caller sees that through QTest::currentTestFailed.
        QVERIFY(m_screen->grid()->goToCell(row, u"AccNo"_s));
        for (const QString& text : {accNo, sharh, received, paid}) {
            testsupport::type(text);
            testsupport::press(Qt::Key_Return);
        }
    }

    std::unique_ptr<money::forms::DailyCashScreen> m_screen;
};

// What the cheque screens share: the cheque found by its number in the books.
template <typename Screen> class ChequeEntry : public Entry {
public:
    using Entry::Entry;
    QWidget& window() override { return *m_screen; }
    QWidget* keyTarget() override { return m_screen->checkNoBox(); }

protected:
    std::unique_ptr<Screen> m_screen;
};

// The number the issued cheque is typed, stored and then looked up under. stored() finds the
// stored cheque by this number alone.
const QString IssuedNo = u"9001"_s;

class IssuedEntry final : public ChequeEntry<money::forms::IssuedChequeScreen> {
public:
    explicit IssuedEntry(const testsupport::TempBooks& temp) : ChequeEntry(temp)
    {
        addParties(books());
        m_screen = std::make_unique<money::forms::IssuedChequeScreen>(
            books(), accounting::BalanceLineContext{u"1403/04/01"_s, 1, u"ریال"_s});
    }

    // With overStored set, the fixture cheque is stored first and shown by radif 1. Only the
    // amount (now 8,500,000) and the description are changed, so a successful store overwrites
    // that cheque instead of adding one.
    void type(bool overStored) override
    {
        if (overStored) {
            QVERIFY(money::IssuedCheques(books()).save(cheque()).saved());
            m_screen->showCheque(1);
            fill(m_screen->amountBox(), u"8500000"_s);
            fill(m_screen->descriptionBox(), u"بابت بار دوم"_s);
            return;
        }
        fill(m_screen->checkNoBox(), IssuedNo);
        fill(m_screen->bankBox(), Bank);
        fill(m_screen->payeeBox(), Consignor);
        fill(m_screen->amountBox(), u"8000000"_s);
        fill(m_screen->checkDateBox(), u"1403/05/01"_s);
        fill(m_screen->descriptionBox(), u"بابت بار"_s);
    }
    QStringList shown() const override
    {
        // The amount is read through readIntVal, so any formatting in the box does not affect the
        // comparison. The field order matches stored().
        return {m_screen->checkNoBox()->text(),   m_screen->bankBox()->text(),
                m_screen->payeeBox()->text(),     QString::number(m_screen->amountBox()->readIntVal()),
                m_screen->checkDateBox()->text(), m_screen->descriptionBox()->text()};
    }
    QStringList stored() const override
    {
        const QList<money::IssuedCheque> found = money::IssuedCheques(books()).findByNumber(IssuedNo);
        // Returns empty unless exactly one cheque carries the number. A duplicate left behind and
        // a store that never happened both fail the comparison.
        if (found.size() != 1)
            return {};
        const money::IssuedCheque& c = found.first();
        return {c.checkNo, c.accBank, c.accCust, QString::number(c.amount), c.checkDate, c.sharh};
    }
    // Incomplete empties the amount and puts 8,000,000 back when switched off. Duplicate and
    // ChangedElsewhere act through elsewhere(), another connection to the same books.
    // ChangedElsewhere dereferences load(1), so the cheque stored at radif 1 must already exist.
    void refuse(Cause cause, bool on) override
    {
        money::IssuedCheques other(elsewhere());
        switch (cause) {
        case Cause::Incomplete:
            fill(m_screen->amountBox(), on ? QString() : u"8000000"_s);
            break;
        case Cause::Duplicate:
            // Another workstation issues a cheque of the same number on the same bank meanwhile.
            if (on) {
                // The same number on the same bank, stored for another consignor. Switching off
                // removes this cheque by the radif found for the number.
                money::IssuedCheque c = cheque();
                c.accCust = OtherConsignor;
                QVERIFY(other.save(c).saved());
            } else {
                QVERIFY(other.remove(other.findByNumber(IssuedNo).first().radif));
            }
            break;
        case Cause::ChangedElsewhere: {
            money::IssuedCheque c = *other.load(1);
            // Raises the amount to 9,000,000 elsewhere and later sets it back to the fixture's
            // 8,000,000.
            c.amount = on ? 9'000'000 : cheque().amount;
            QVERIFY(other.save(c).saved());
            break;
        }
        // The other causes need no change on this screen.
        default:
            break;
        }
    }

private:
    // The cheque as first stored. Its issue day matches the screen's balance-line context.
    static money::IssuedCheque cheque()
    {
        money::IssuedCheque c;
        c.checkNo = IssuedNo;
        c.sodoorDate = u"1403/04/01"_s;
        c.accBank = Bank;
        c.accCust = Consignor;
        c.amount = 8'000'000;
        c.checkDate = u"1403/05/01"_s;
        return c;
    }
};

const QString ReceivedNo = u"1001"_s;

class ReceivedEntry final : public ChequeEntry<money::forms::ReceivedChequeScreen> {
public:
    explicit ReceivedEntry(const testsupport::TempBooks& temp) : ChequeEntry(temp)
    {
        addParties(books());
        m_screen = std::make_unique<money::forms::ReceivedChequeScreen>(
            books(), accounting::BalanceLineContext{u"1403/03/01"_s, 1, u"ریال"_s});
    }

    // With overStored set, the stored cheque is shown by radif 1. The amount (now 5,500,000) and
    // the bank name are changed over it.
    void type(bool overStored) override
    {
        if (overStored) {
            QVERIFY(money::ReceivedCheques(books()).save(cheque()).saved());
            m_screen->showCheque(1);
            fill(m_screen->amountBox(), u"5500000"_s);
            fill(m_screen->bankBox(), u"ملي"_s);
            return;
        }
        fill(m_screen->checkNoBox(), ReceivedNo);
        fill(m_screen->drawerBox(), Customer);
        fill(m_screen->bankBox(), u"ملت"_s);
        fill(m_screen->amountBox(), u"5000000"_s);
        fill(m_screen->checkDateBox(), u"1403/06/01"_s);
    }
    QStringList shown() const override
    {
        return {m_screen->checkNoBox()->text(), m_screen->drawerBox()->text(), m_screen->bankBox()->text(),
                QString::number(m_screen->amountBox()->readIntVal()), m_screen->checkDateBox()->text()};
    }
    QStringList stored() const override
    {
        const QList<money::ReceivedCheque> found = money::ReceivedCheques(books()).findByNumber(ReceivedNo);
        if (found.size() != 1)
            return {};
        const money::ReceivedCheque& c = found.first();
        return {c.checkNo, c.accCust1, c.bankName, QString::number(c.amount), c.checkDate};
    }
    // The data table gives Duplicate only to the issued cheque, so this screen handles just
    // Incomplete and ChangedElsewhere. ChangedElsewhere moves the amount to 6,000,000 and back to
    // 5,000,000.
    void refuse(Cause cause, bool on) override
    {
        money::ReceivedCheques other(elsewhere());
        if (cause == Cause::Incomplete) {
            fill(m_screen->amountBox(), on ? QString() : u"5000000"_s);
        } else if (cause == Cause::ChangedElsewhere) {
            money::ReceivedCheque c = *other.load(1);
            c.amount = on ? 6'000'000 : cheque().amount;
            QVERIFY(other.save(c).saved());
        }
    }

private:
    static money::ReceivedCheque cheque()
    {
        money::ReceivedCheque c;
        c.checkNo = ReceivedNo;
        c.accCust1 = Customer;
        c.bankName = u"ملت"_s;
        c.amount = 5'000'000;
        c.checkDate = u"1403/06/01"_s;
        c.daryaftDate = u"1403/03/01"_s;
        return c;
    }
};

// The names must match the strings in the data table. Any name other than the first two, including
// "received cheque", builds a ReceivedEntry.
std::unique_ptr<Entry> makeEntry(const QString& screen, const testsupport::TempBooks& temp)
{
    if (screen == u"daily cash")
        return std::make_unique<DailyCashEntry>(temp);
    if (screen == u"issued cheque")
        return std::make_unique<IssuedEntry>(temp);
    return std::make_unique<ReceivedEntry>(temp);
}

} // namespace

class TestRefusedStoreMoneyScreens : public QObject {
    Q_OBJECT

private slots:
    // Installed on the application and owned by it, so F2, F3 and F4 are dispatched to the screens
    // for every row.
    void initTestCase() { qApp->installEventFilter(new ui::FunctionKeyDispatcher({}, qApp)); }
    // Drops any dialog a failed row left pending, so it cannot answer into the next row.
    void cleanup() { testsupport::forgetPendingModals(); }

    void refusedStoreKeepsTheTyping_data();
    void refusedStoreKeepsTheTyping();
};

// Each screen gets all five paths for Incomplete and for Journal (10 rows), plus one Locked, two
// ReadOnly and two ChangedElsewhere rows, which makes 15. The issued cheque adds two Duplicate
// rows, for 47 rows in all.
void TestRefusedStoreMoneyScreens::refusedStoreKeepsTheTyping_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<Path>("path");
    QTest::addColumn<Cause>("cause");
    const std::pair<Path, const char*> paths[] = {{Path::F2, "F2"},
                                                  {Path::F3, "F3"},
                                                  {Path::F4, "F4"},
                                                  {Path::Esc, "Esc, Yes"},
                                                  {Path::CloseButton, "close button, Yes"}};
    for (const char* screen : {"daily cash", "received cheque", "issued cheque"}) {
        // Row names read as screen, path and cause, for example "daily cash, F2, incomplete".
        const auto row = [&](Path path, const char* pathName, Cause cause, const char* causeName) {
            QTest::addRow("%s, %s, %s", screen, pathName, causeName)
                << QString::fromLatin1(screen) << path << cause;
        };
        for (const auto& [path, name] : paths) {
            row(path, name, Cause::Incomplete, "incomplete");
            row(path, name, Cause::Journal, "journal line refused midway");
        }
        row(Path::Esc, "Esc, Yes", Cause::Locked, "book locked by another program");
        row(Path::F2, "F2", Cause::ReadOnly, "read-only book");
        row(Path::CloseButton, "close button, Yes", Cause::ReadOnly, "read-only book");
        row(Path::F4, "F4", Cause::ChangedElsewhere, "changed at another workstation");
        row(Path::Esc, "Esc, Yes", Cause::ChangedElsewhere, "changed at another workstation");
        // The string is compared through QByteArray, because comparing two const char* would
        // compare their addresses, not their text.
        if (QByteArray(screen) == "issued cheque") {
            row(Path::F2, "F2", Cause::Duplicate, "same number on the bank");
            row(Path::Esc, "Esc, Yes", Cause::Duplicate, "same number on the bank");
        }
    }
}

void TestRefusedStoreMoneyScreens::refusedStoreKeepsTheTyping()
{
    QFETCH(QString, screen);
    QFETCH(Path, path);
    QFETCH(Cause, cause);
    // Each row gets its own temporary books and scripted prompt, and the prompt's answers are set
    // before the entry opens.
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    answerAsEnter(prompt);
    const std::unique_ptr<Entry> entry = makeEntry(screen, temp);
    QVERIFY(entry->open());
    // Runs the refused attempt and its checks. A failure inside it returns only from the helper,
    // so the row has to stop here before the retry.
    takeRefused(*entry, path, cause, temp, prompt);
    if (QTest::currentTestFailed())
        return;

    // The cause gone, the same key stores what was typed.
    entry->refuse(cause, false);
    // The expectation is taken after the cause is gone. For Incomplete it therefore includes the
    // value typed back. Daily cash is sorted because stored() sorts.
    QStringList expected = entry->shown();
    if (screen == u"daily cash")
        expected.sort();
    // Clearing the prompt means the last check sees only what the second attempt asked.
    prompt.clear();
    take(*entry, path, prompt);
    QCOMPARE(entry->stored(), expected);
    // QTRY_VERIFY waits for the event loop, since a path that closes the screen may hide it only
    // after the store returns.
    if (closes(path))
        QTRY_VERIFY(!entry->window().isVisible());
    QVERIFY2(!prompt.unansweredQuestion(), qPrintable(prompt.texts().join(u" | "_s)));
}

QTEST_MAIN(TestRefusedStoreMoneyScreens)
#include "tst_refused_store_money_screens.moc"

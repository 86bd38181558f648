// A workstation whose connection to the server is cut (the server restarted, the network went):
// the store is refused with a Persian message, nothing of it is kept, the rows stay with the
// caller — on the receipts-and-payments screen, the typed grid stays as typed —, and the next
// store opens the connection again and goes through. Runs only when the tests use a server
// (KELVARAN_TEST_POSTGRES).
#include "db/error.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "money/daily_cash.h"
#include "money/forms/daily_cash_screen.h"
#include "support/key_typing.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "trading/trading_fixture.h"
#include "ui/agrid.h"
#include "ui/function_keys.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString Day = u"1403/05/10"_s;

// The server ends every session of the company but the one of `other`, as a restart would.
void cutTheOthers(const db::Books& other)
{
    db::ScalarInt(other, u"select count(pg_terminate_backend(pid)) from pg_stat_activity"
                         u" where datname = current_database() and pid <> pg_backend_pid()"_s);
}

qint64 journalLines(const db::Books& books)
{
    return db::ScalarInt(books, u"select count(*) from "_s + books.yearTable(db::tables::Sanads));
}

} // namespace

class TstLostConnection : public QObject {
    Q_OBJECT

private slots:
    void storeAfterTheConnectionWasCut();
    void screenKeepsWhatWasTyped();
};

void TstLostConnection::storeAfterTheConnectionWasCut()
{
    if (!testsupport::testsUseServer())
        QSKIP("a connection to cut needs the server (KELVARAN_TEST_POSTGRES)");
    testsupport::TempBooks temp;
    tradingtest::addParties(temp.books());
    const db::Books other = temp.reopen();
    cutTheOthers(other);

    money::DailyCashRow receive;
    receive.accNo = u"300002"_s;
    receive.sharh = u"دريافت"_s;
    receive.bes = 700'000;
    const QList<money::DailyCashRow> typed = {receive};
    money::DailyCash cash(temp.books());
    // The screen shows the message either as the store's answer or through its command guard.
    QString message;
    try {
        const money::DailyCashSaveResult refused = cash.save(u"1403/05/10"_s, typed);
        QVERIFY(!refused.saved);
        message = refused.message.text;
    } catch (const db::Error& e) {
        message = e.message();
    }
    QVERIFY2(message.contains(u"ارتباط با سرور پایگاه داده"_s), qPrintable(message));
    QCOMPARE(db::ScalarInt(other, u"select count(*) from "_s + other.yearTable(db::tables::Sanads)),
             qint64(0));

    // The same rows, stored again: the connection is back.
    const money::DailyCashSaveResult stored = cash.save(u"1403/05/10"_s, typed);
    QVERIFY2(stored.saved, qPrintable(stored.message.text));
    QCOMPARE(cash.load(u"1403/05/10"_s).size(), 1);
    QCOMPARE(db::ScalarInt(other, u"select sum(Bes) from "_s + other.yearTable(db::tables::Sanads) +
                                      u" where AccNo = '300002'"_s),
             qint64(700'000));
}

void TstLostConnection::screenKeepsWhatWasTyped()
{
    if (!testsupport::testsUseServer())
        QSKIP("a connection to cut needs the server (KELVARAN_TEST_POSTGRES)");
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    tradingtest::addParties(temp.books());
    accounting::StatementContext context;
    context.today = Day;
    context.operatorNo = 1;
    context.currencyUnit = u"ریال"_s;
    money::forms::DailyCashScreen screen(temp.books(), context);
    ui::FunctionKeyDispatcher keys{[&screen] { return static_cast<QWidget*>(&screen); }};
    qApp->installEventFilter(&keys);
    QVERIFY(testsupport::showActive(screen));
    QCOMPARE(screen.date(), Day);

    // A receipt typed with the keys: account, description, received.
    screen.grid()->setFocus();
    QVERIFY(screen.grid()->goToCell(1, u"AccNo"_s));
    for (const QString& cell : {u"300002"_s, u"دريافت نقدي"_s, u"700000"_s}) {
        testsupport::typeIntoFocus(cell);
        testsupport::pressInFocus(Qt::Key_Return);
    }
    const db::Books other = temp.reopen();
    cutTheOthers(other);

    prompt.clear();
    testsupport::pressInFocus(Qt::Key_F2);
    const QString said = prompt.texts().join(u'\n');
    QVERIFY2(said.contains(u"ارتباط با سرور پایگاه داده برقرار نیست"_s), qPrintable(said));
    QVERIFY2(!said.contains(u"رديف شماره"_s), qPrintable(said)); // no row is to blame
    QCOMPARE(screen.grid()->model()->GetText(1, u"AccNo"_s), u"300002"_s);
    QCOMPARE(screen.grid()->model()->GetText(1, u"Sharh"_s), u"دريافت نقدي"_s);
    QCOMPARE(screen.grid()->model()->GetInt(1, u"Bes"_s), qint64(700000));
    QCOMPARE(screen.date(), Day);
    QCOMPARE(journalLines(other), qint64(0));

    // The server is back: the same grid stores as typed.
    prompt.clear();
    testsupport::pressInFocus(Qt::Key_F2);
    QVERIFY2(prompt.texts().contains(money::DailyCash::savedMessage()),
             qPrintable(prompt.texts().join(u'\n')));
    QCOMPARE(journalLines(other), qint64(2));
    QCOMPARE(db::ScalarInt(other, u"select sum(Bes) from "_s + other.yearTable(db::tables::Sanads) +
                                      u" where AccNo = '300002'"_s),
             qint64(700000));
    qApp->removeEventFilter(&keys);
}

QTEST_MAIN(TstLostConnection)
#include "tst_lost_connection.moc"

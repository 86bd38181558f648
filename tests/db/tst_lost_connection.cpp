// A workstation whose connection to the server is cut (the server restarted, the network went):
// the store is refused with a Persian message, nothing of it is kept, the rows stay with the
// caller, and the next store opens the connection again and goes through. Runs only when the
// tests use a server (KELVARAN_TEST_POSTGRES).
#include "db/error.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "money/daily_cash.h"
#include "support/temp_books.h"
#include "trading/trading_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TstLostConnection : public QObject {
    Q_OBJECT

private slots:
    void storeAfterTheConnectionWasCut();
};

void TstLostConnection::storeAfterTheConnectionWasCut()
{
    if (!testsupport::testsUseServer())
        QSKIP("a connection to cut needs the server (KELVARAN_TEST_POSTGRES)");
    testsupport::TempBooks temp;
    tradingtest::addParties(temp.books());
    const db::Books other = temp.reopen();
    // The server ends every other session of the company, as a restart would.
    db::ScalarInt(other, u"select count(pg_terminate_backend(pid)) from pg_stat_activity"
                         u" where datname = current_database() and pid <> pg_backend_pid()"_s);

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

QTEST_GUILESS_MAIN(TstLostConnection)
#include "tst_lost_connection.moc"

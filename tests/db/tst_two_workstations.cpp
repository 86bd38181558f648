// Two workstations storing on one company at the same moment, each through its own connection:
// goods receipts, their sales and the day's receipts and payments. Whatever the interleaving,
// every document number is handed out once, every store is whole, and the books equal those of
// the same work done by one workstation after the other. Runs on either engine (SQLite files or
// the server of KELVARAN_TEST_POSTGRES).
#include "db/books.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "money/daily_cash.h"
#include "support/temp_books.h"
#include "trading/trading_fixture.h"

#include <QMutex>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr int Rounds = 8;

// What one workstation stores in round `round`: a load for waybill `100 × station + round + 1`
// received on a date both stations use, sold at once, and the station's own day of cash.
QString work(const db::Books& books, int station, int round)
{
    const QString date = u"1403/05/%1"_s.arg(10 + round, 2, 10, QChar(u'0'));
    const qint64 waybill = 100 * station + round + 1;
    trading::TradingState state = tradingtest::marketState();
    state.workingDate = date;

    trading::GoodsReceipt receipt(books, state);
    trading::ReceiptHeader h = receipt.clearedHeader(waybill);
    h.ladingNo = waybill;
    h.consignorAccount = u"500003"_s;
    h.commissionPercent = 10;
    h.tarikh = date;
    h.fare = 100'000 + round;
    h.porterage = 20'000;
    h.unloading = 30'000;
    const trading::ReceiptStoreResult stored =
        receipt.store(h, {tradingtest::goodsRow(1, 10, 200), tradingtest::goodsRow(2, 5, 100)});
    if (!stored.ok)
        return u"receipt "_s + QString::number(waybill) + u": "_s + stored.message.text;

    trading::Sales sales(books, state);
    const trading::SalesStoreResult sold =
        sales.store(waybill,
                    {tradingtest::saleRow(date, u"300002"_s, 1, 10, 200, 20'000, 1'000'000, 10'000),
                     tradingtest::saleRow(date, u"0"_s, 2, 5, 100, 15'000, 0, 5'000)},
                    trading::SalesCloseKey::Esc);
    if (!sold.ok)
        return u"sales "_s + QString::number(waybill) + u": "_s + sold.message.text;

    money::DailyCashRow pay;
    pay.accNo = u"500003"_s;
    pay.sharh = u"پرداخت"_s;
    pay.bed = 500'000 + station;
    money::DailyCashRow receive;
    receive.accNo = u"300002"_s;
    receive.sharh = u"دريافت"_s;
    receive.bes = 700'000 + round;
    const QString cashDate = u"1403/06/%1"_s.arg(1 + 15 * station + round, 2, 10, QChar(u'0'));
    const money::DailyCashSaveResult cash = money::DailyCash(books).save(cashDate, {pay, receive});
    if (!cash.saved)
        return u"cash "_s + cashDate + u": "_s + cash.message.text;
    return {};
}

// The books as compared: each account's balance, the lines per type, the waybills and the
// documents per date.
QStringList figures(const db::Books& books)
{
    QStringList out;
    const QString sanads = books.yearTable(db::tables::Sanads);
    const QString dates = books.yearTable(db::tables::SanadDate);
    const QStringList statements = {
        QString(u"select AccNo || ' ' || cast(sum(Bed) - sum(Bes) as text) from "_s + sanads +
                u" group by AccNo order by AccNo"_s),
        QString(u"select Type || ' ' || cast(count(*) as text) || ' ' || cast(sum(Bed) as text) from "_s +
                sanads + u" group by Type order by Type"_s),
        QString(u"select cast(LadingNo as text) || ' ' || SahebNo || ' ' || Tarikh from "_s +
                books.yearTable(db::tables::BarNameh) + u" order by LadingNo"_s),
        QString(u"select Tarikh || ' ' || cast(count(*) as text) from "_s + dates +
                u" group by Tarikh order by Tarikh"_s),
    };
    for (const QString& sql : statements) {
        db::AQuery q = db::OpenQuery(books, sql);
        for (; !q.Eof(); q.Next())
            out.append(q.Fields(0));
    }
    return out;
}

} // namespace

class TstTwoWorkstations : public QObject {
    Q_OBJECT

private slots:
    void storesAtOnceLoseNothing();
};

void TstTwoWorkstations::storesAtOnceLoseNothing()
{
    testsupport::TempBooks shared;
    tradingtest::addParties(shared.books());
    QMutex lock;
    QStringList failures;

    const auto station = [&](int no) {
        try {
            const db::Books books = shared.reopen();
            for (int round = 0; round < Rounds; ++round) {
                const QString failure = work(books, no, round);
                if (!failure.isEmpty()) {
                    const QMutexLocker locked(&lock);
                    failures.append(u"station "_s + QString::number(no) + u", "_s + failure);
                }
            }
        } catch (const db::Error& e) {
            const QMutexLocker locked(&lock);
            failures.append(u"station "_s + QString::number(no) + u": "_s + e.message() + u" / "_s +
                            e.engineText());
        }
    };
    std::thread first(station, 0);
    std::thread second(station, 1);
    first.join();
    second.join();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));

    const db::Books& books = shared.books();
    const QString dates = books.yearTable(db::tables::SanadDate);
    // One document per date, each number once.
    QCOMPARE(db::ScalarInt(books, u"select count(distinct SanadNo) from "_s + dates),
             db::ScalarInt(books, u"select count(*) from "_s + dates));
    QCOMPARE(db::ScalarInt(books, u"select count(distinct Tarikh) from "_s + dates),
             db::ScalarInt(books, u"select count(*) from "_s + dates));
    QCOMPARE(db::ScalarInt(books, u"select count(*) from "_s + books.yearTable(db::tables::BarNameh)),
             qint64(2 * Rounds));
    // Every journal line belongs to a document that exists.
    QCOMPARE(db::ScalarInt(books, u"select count(*) from "_s + books.yearTable(db::tables::Sanads) +
                                      u" where SanadNo not in (select SanadNo from "_s + dates + u")"_s),
             qint64(0));

    // The same work done by one station after the other leaves the same books.
    testsupport::TempBooks serial;
    tradingtest::addParties(serial.books());
    for (int no = 0; no < 2; ++no) {
        for (int round = 0; round < Rounds; ++round)
            QCOMPARE(work(serial.books(), no, round), QString());
    }
    QCOMPARE(figures(books), figures(serial.books()));
    QVERIFY(figures(books).size() > 2 * Rounds);
}

QTEST_GUILESS_MAIN(TstTwoWorkstations)
#include "tst_two_workstations.moc"

// Two workstations storing on one company at the same moment, each through its own connection:
// goods receipts, their sales, new sales invoices and the day's receipts and payments. Whatever
// the interleaving, every document number is handed out once, every store is whole, and the books
// equal those of the same work done by one workstation after the other. Then the faults a
// bookkeeper meets when two screens show the same new number or the same day: a new document
// never replaces the other's (it takes the next free number), and a day saved elsewhere since it
// was loaded is not saved over. Runs on either engine (SQLite files or the server of
// KELVARAN_TEST_POSTGRES).
#include "db/books.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "money/daily_cash.h"
#include "support/temp_books.h"
#include "trading/direct_sale.h"
#include "trading/out_of_town.h"
#include "trading/sales_invoice.h"
#include "trading/trade_entry_fixture.h"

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

    // A new invoice: its number is handed out inside the store.
    trading::SalesInvoice invoice;
    invoice.header.tarikh = date;
    invoice.header.accNo = u"300003"_s;
    invoice.header.cash = false;
    invoice.header.ind = u"1"_s; // what both screens would show before either stored
    trading::InvoiceLine line;
    line.ladingNo = waybill;
    line.itemNo = u"2"_s;
    line.weight = 10;
    line.fi = 2'000;
    line.sumFi = 20'000;
    invoice.lines = {line};
    const trading::InvoiceStoreResult invoiced = trading::SalesInvoices(books, state).store(invoice);
    if (!invoiced.ok)
        return u"invoice of "_s + QString::number(waybill) + u": "_s + invoiced.message.text;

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
        QString(u"select cast(count(*) as text) || ' invoices' from "_s +
                books.yearTable(db::tables::MasterForoosh)),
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
    void newReceiptShownOnBothTakesTheNextNumber();
    void newInvoicesShownOnBothTakeTheNextNumber();
    void dayChangedElsewhereIsNotSavedOver();
    void directSaleDayChangedElsewhereIsNotStoredOver();
    void waybillSalesChangedElsewhereAreNotStoredOver();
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
    // Every new invoice under a number of its own.
    const QString invoices = books.yearTable(db::tables::MasterForoosh);
    QCOMPARE(db::ScalarInt(books, u"select count(distinct Ind) from "_s + invoices), qint64(2 * Rounds));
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

namespace {

trading::ReceiptHeader newReceipt(const trading::GoodsReceipt& receipt, qint64 shown,
                                  const QString& consignor)
{
    trading::ReceiptHeader h = receipt.clearedHeader(shown);
    h.ladingNo = shown;
    h.consignorAccount = consignor;
    h.tarikh = tradingtest::Today;
    h.fare = 50'000;
    return h;
}

QString consignorOf(const db::Books& books, qint64 ladingNo)
{
    return db::ScalarText(
        books, u"select SahebNo from "_s + books.yearTable(db::tables::BarNameh) + u" where LadingNo = ?"_s,
        {ladingNo});
}

} // namespace

// Both receipt screens show the same new number; the one that stores second must not replace the
// first one's waybill, goods and fare lines.
void TstTwoWorkstations::newReceiptShownOnBothTakesTheNextNumber()
{
    testsupport::TempBooks shared;
    tradingtest::addParties(shared.books());
    const db::Books first = shared.books();
    const db::Books second = shared.reopen();
    trading::GoodsReceipt atFirst(first, tradingtest::marketState());
    trading::GoodsReceipt atSecond(second, tradingtest::marketState());
    const qint64 shown = atFirst.proposedNumber();
    QCOMPARE(atSecond.proposedNumber(), shown);

    const trading::ReceiptStoreResult stored =
        atFirst.store(newReceipt(atFirst, shown, u"500002"_s), {tradingtest::goodsRow(1, 50, 1000)},
                      trading::DocumentNumbering::New);
    QVERIFY(stored.ok);
    QVERIFY(!stored.renumbered);
    QCOMPARE(stored.stored.ladingNo, shown);

    trading::ReceiptHeader late = newReceipt(atSecond, shown, u"500003"_s);
    late.fare = 70'000;
    const trading::ReceiptStoreResult renumbered =
        atSecond.store(late, {tradingtest::goodsRow(2, 40, 450), tradingtest::goodsRow(3, 10, 50)},
                       trading::DocumentNumbering::New);
    QVERIFY2(renumbered.ok, qPrintable(renumbered.message.text));
    QVERIFY(renumbered.renumbered);
    QCOMPARE(renumbered.stored.ladingNo, shown + 1);
    QCOMPARE(trading::GoodsReceipt::renumberedMessage(shown, shown + 1),
             u"بارنامه شماره %1 در همين فاصله در ايستگاه ديگري ثبت شد. اين بارنامه با شماره %2 ذخيره گرديد."_s
                 .arg(shown)
                 .arg(shown + 1));

    // Each waybill is its own station's, with its goods and its fare.
    QCOMPARE(consignorOf(first, shown), u"500002"_s);
    QCOMPARE(consignorOf(first, shown + 1), u"500003"_s);
    QCOMPARE(atFirst.load(shown).goods.size(), 1);
    QCOMPARE(atFirst.load(shown + 1).goods.size(), 2);
    const QString fares = u"select coalesce(sum(Bes), 0) from "_s + first.yearTable(db::tables::Sanads) +
                          u" where Type = 'K' and LadingNo = ?"_s;
    QCOMPARE(db::ScalarInt(first, fares, {shown}), qint64(50'000));
    QCOMPARE(db::ScalarInt(first, fares, {shown + 1}), qint64(70'000));

    // A stored receipt keeps its number when it is stored again, as before.
    trading::ReceiptHeader edited = renumbered.stored;
    edited.carNo = u"44ج777"_s;
    const trading::ReceiptStoreResult again =
        atFirst.store(edited, {tradingtest::goodsRow(2, 40, 450)}, trading::DocumentNumbering::Stored);
    QVERIFY(again.ok);
    QVERIFY(!again.renumbered);
    QCOMPARE(again.stored.ladingNo, shown + 1);
    QCOMPARE(atSecond.load(shown + 1).header.carNo, u"44ج777"_s);
    QCOMPARE(db::ScalarInt(first, u"select count(*) from "_s + first.yearTable(db::tables::BarNameh)),
             qint64(2));
}

// The sales invoice and the out-of-town invoice screens show a new number before storing too.
void TstTwoWorkstations::newInvoicesShownOnBothTakeTheNextNumber()
{
    testsupport::TempBooks shared;
    QVERIFY(tradingtest::storeTwoWaybills(shared.books()));
    const db::Books first = shared.books();
    const db::Books second = shared.reopen();

    trading::SalesInvoices invoicesAtFirst(first, tradingtest::marketState());
    trading::SalesInvoices invoicesAtSecond(second, tradingtest::marketState());
    const QString shownInvoice = invoicesAtFirst.proposedNumber();
    QCOMPARE(invoicesAtSecond.proposedNumber(), shownInvoice);
    const auto invoiceOf = [&](const QString& customer) {
        trading::SalesInvoice inv;
        inv.header.ind = shownInvoice;
        inv.header.tarikh = tradingtest::Today;
        inv.header.accNo = customer;
        inv.header.cash = false;
        trading::InvoiceLine l;
        l.ladingNo = 1;
        l.itemNo = u"1"_s;
        l.weight = 100;
        l.fi = 3'000;
        l.sumFi = 300'000;
        inv.lines = {l};
        return inv;
    };
    const trading::InvoiceStoreResult firstInvoice = invoicesAtFirst.store(invoiceOf(u"300002"_s));
    QVERIFY(firstInvoice.ok);
    QVERIFY(!firstInvoice.renumbered);
    const trading::InvoiceStoreResult secondInvoice = invoicesAtSecond.store(invoiceOf(u"300003"_s));
    QVERIFY(secondInvoice.ok);
    QVERIFY(secondInvoice.renumbered);
    QCOMPARE(secondInvoice.ind, QString::number(shownInvoice.toLongLong() + 1));
    QCOMPARE(invoicesAtFirst.load(shownInvoice).header.accNo, u"300002"_s);
    QCOMPARE(invoicesAtFirst.load(secondInvoice.ind).header.accNo, u"300003"_s);

    trading::OutOfTownInvoices townAtFirst(first, tradingtest::marketState());
    trading::OutOfTownInvoices townAtSecond(second, tradingtest::marketState());
    const int shownTown = townAtFirst.proposedNumber();
    QCOMPARE(townAtSecond.proposedNumber(), shownTown);
    const auto loadOf = [&](const QString& car) {
        trading::OutOfTownInvoice inv;
        inv.header.number = shownTown;
        inv.header.accNo = u"300003"_s;
        inv.header.carNo = car;
        inv.header.tarikh = tradingtest::Today;
        trading::OutOfTownRow row;
        row.ladingNo = 2;
        row.itemNo = u"4"_s;
        row.quantity = 5;
        row.weight = 50;
        row.fi = 2'000;
        row.sumFi = 100'000;
        inv.rows = {row};
        return inv;
    };
    const trading::OutOfTownStoreResult firstLoad =
        townAtFirst.store(loadOf(u"12ع345"_s), trading::DocumentNumbering::New);
    QVERIFY(firstLoad.ok);
    QVERIFY(!firstLoad.renumbered);
    const trading::OutOfTownStoreResult secondLoad =
        townAtSecond.store(loadOf(u"55ب111"_s), trading::DocumentNumbering::New);
    QVERIFY2(secondLoad.ok, qPrintable(secondLoad.message.text));
    QVERIFY(secondLoad.renumbered);
    QCOMPARE(secondLoad.number, shownTown + 1);
    QCOMPARE(townAtFirst.load(shownTown).header.carNo, u"12ع345"_s);
    QCOMPARE(townAtFirst.load(shownTown + 1).header.carNo, u"55ب111"_s);
}

// Both cash screens show the same day; the second save would have removed the first one's rows.
void TstTwoWorkstations::dayChangedElsewhereIsNotSavedOver()
{
    testsupport::TempBooks shared;
    tradingtest::addParties(shared.books());
    const db::Books first = shared.books();
    const db::Books second = shared.reopen();
    const QString day = u"1403/06/02"_s;
    money::DailyCash atFirst(first);
    money::DailyCash atSecond(second);
    const auto row = [](const QString& accNo, qint64 bed, qint64 bes) {
        money::DailyCashRow r;
        r.accNo = accNo;
        r.sharh = u"نقد"_s;
        r.bed = bed;
        r.bes = bes;
        return r;
    };
    QVERIFY(atFirst.save(day, {row(u"300002"_s, 0, 100'000)}).saved);

    const QList<money::DailyCashRow> loadedAtFirst = atFirst.load(day);
    const QList<money::DailyCashRow> loadedAtSecond = atSecond.load(day);
    QCOMPARE(loadedAtFirst.size(), 1);

    // The second station adds a payment and saves.
    QList<money::DailyCashRow> typedAtSecond = loadedAtSecond;
    typedAtSecond.append(row(u"500002"_s, 40'000, 0));
    QVERIFY(atSecond.save(day, typedAtSecond, loadedAtSecond).saved);

    // The first adds a receipt to the day as it loaded it: refused, the second's payment stays.
    QList<money::DailyCashRow> typedAtFirst = loadedAtFirst;
    typedAtFirst.append(row(u"300003"_s, 0, 25'000));
    const money::DailyCashSaveResult refused = atFirst.save(day, typedAtFirst, loadedAtFirst);
    QVERIFY(!refused.saved);
    QVERIFY(refused.changedElsewhere);
    QCOMPARE(refused.message.text, money::DailyCash::changedElsewhereQuestion());
    QVERIFY(money::DailyCash::sameDay(atFirst.load(day), typedAtSecond));
    QVERIFY(!atFirst.deleteDay(day, loadedAtFirst));
    QCOMPARE(atFirst.load(day).size(), 2);

    // Nothing typed at the first: its save (before moving on) writes nothing and keeps the day.
    QVERIFY(atFirst.save(day, loadedAtFirst, loadedAtFirst).saved);
    QVERIFY(money::DailyCash::sameDay(atFirst.load(day), typedAtSecond));

    // Read again, the day saves as before; without a loaded day the save replaces it as it did.
    QList<money::DailyCashRow> reloaded = atFirst.load(day);
    reloaded.append(row(u"300003"_s, 0, 25'000));
    QVERIFY(atFirst.save(day, reloaded, atFirst.load(day)).saved);
    QCOMPARE(atSecond.load(day).size(), 3);
    QVERIFY(atSecond.save(day, {row(u"300002"_s, 0, 1'000)}).saved);
    QCOMPARE(atFirst.load(day).size(), 1);
    QVERIFY(atFirst.deleteDay(day, atFirst.load(day)));
    QVERIFY(atFirst.load(day).isEmpty());
}

// The direct-sale screen stores a market day as a whole too.
void TstTwoWorkstations::directSaleDayChangedElsewhereIsNotStoredOver()
{
    testsupport::TempBooks shared;
    QVERIFY(tradingtest::storeTwoWaybills(shared.books()));
    const db::Books first = shared.books();
    const db::Books second = shared.reopen();
    const QString day = tradingtest::Today;
    trading::DirectSale atFirst(first, tradingtest::marketState());
    trading::DirectSale atSecond(second, tradingtest::marketState());
    const auto sale = [&](qint64 ladingNo, int item, double weight) {
        trading::DirectSaleRow r;
        static_cast<trading::SaleRow&>(r) = tradingtest::saleRow(day, {}, item, weight / 20, weight, 3'000);
        r.ladingNo = ladingNo;
        return r;
    };
    QVERIFY(atFirst.store(day, {sale(1, 1, 100)}).ok);
    const QList<trading::DirectSaleRow> loadedAtFirst = atFirst.load(day);
    const QList<trading::DirectSaleRow> loadedAtSecond = atSecond.load(day);

    QList<trading::DirectSaleRow> typedAtSecond = loadedAtSecond;
    typedAtSecond.append(sale(2, 4, 50));
    const trading::DirectSaleStoreResult storedAtSecond = atSecond.store(day, typedAtSecond, loadedAtSecond);
    QVERIFY(storedAtSecond.ok);
    QVERIFY(storedAtSecond.day);
    QVERIFY(trading::DirectSale::sameDay(*storedAtSecond.day, typedAtSecond));

    QList<trading::DirectSaleRow> typedAtFirst = loadedAtFirst;
    typedAtFirst.append(sale(1, 2, 60));
    const trading::DirectSaleStoreResult refused = atFirst.store(day, typedAtFirst, loadedAtFirst);
    QVERIFY(!refused.ok);
    QVERIFY(refused.changedElsewhere);
    QVERIFY(!refused.day);
    QCOMPARE(refused.message.text, trading::DirectSale::changedElsewhereQuestion());
    QVERIFY(trading::DirectSale::sameDay(atFirst.load(day), typedAtSecond));

    // Nothing typed at the first: nothing written, the second's sale stays.
    const trading::DirectSaleStoreResult untouched = atFirst.store(day, loadedAtFirst, loadedAtFirst);
    QVERIFY(untouched.ok);
    QVERIFY(!untouched.day);
    QVERIFY(trading::DirectSale::sameDay(atFirst.load(day), typedAtSecond));

    // Read again, the day stores.
    QList<trading::DirectSaleRow> reread = atFirst.load(day);
    reread.append(sale(1, 2, 60));
    QVERIFY(atFirst.store(day, reread, atFirst.load(day)).ok);
    QCOMPARE(atSecond.load(day).size(), 3);

    // "حذف کلی فرم" of the day as the second last read it: refused, the first's sale stays.
    QVERIFY(!atSecond.removeDay(day, *storedAtSecond.day));
    QCOMPARE(atFirst.load(day).size(), 3);
    QVERIFY(atSecond.removeDay(day, atSecond.load(day)));
    QVERIFY(atFirst.load(day).isEmpty());
}

// The sales grid of one waybill is stored as a whole: a grid read before another workstation
// stored the waybill's sales (from its own grid or from the direct-sale screen) is not stored over
// them, nor are they deleted by its F8.
void TstTwoWorkstations::waybillSalesChangedElsewhereAreNotStoredOver()
{
    testsupport::TempBooks shared;
    QVERIFY(tradingtest::storeTwoWaybills(shared.books()));
    const db::Books first = shared.books();
    const db::Books second = shared.reopen();
    const QString day = tradingtest::Today;
    trading::Sales atFirst(first, tradingtest::marketState());
    trading::Sales atSecond(second, tradingtest::marketState());
    const auto esc = trading::SalesCloseKey::Esc;
    QVERIFY(atFirst.store(1, {tradingtest::saleRow(day, u"300002"_s, 1, 5, 100, 20'000)}, esc).ok);
    const QList<trading::SaleRow> loadedAtFirst = atFirst.load(1);
    const QList<trading::SaleRow> loadedAtSecond = atSecond.load(1);

    QList<trading::SaleRow> typedAtSecond = loadedAtSecond;
    typedAtSecond.append(tradingtest::saleRow(day, u"0"_s, 2, 4, 45, 12'000));
    QVERIFY(atSecond.store(1, typedAtSecond, esc, loadedAtSecond).ok);

    QList<trading::SaleRow> typedAtFirst = loadedAtFirst;
    typedAtFirst.append(tradingtest::saleRow(day, u"300003"_s, 3, 2, 10, 8'000));
    const trading::SalesStoreResult refused = atFirst.store(1, typedAtFirst, esc, loadedAtFirst);
    QVERIFY(!refused.ok);
    QVERIFY(refused.changedElsewhere);
    QCOMPARE(refused.message.text, trading::Sales::changedElsewhereQuestion(1));
    QVERIFY(refused.message.text.contains(u"بارنامه 1 "_s));
    QVERIFY(trading::Sales::sameSales(atFirst.load(1), typedAtSecond));

    // Nothing typed at the first: nothing written; its F8 removes nothing either.
    QVERIFY(atFirst.store(1, loadedAtFirst, esc, loadedAtFirst).ok);
    QVERIFY(!atFirst.removeAll(1, loadedAtFirst));
    QVERIFY(trading::Sales::sameSales(atSecond.load(1), typedAtSecond));

    // Read again, the grid stores.
    QList<trading::SaleRow> reread = atFirst.load(1);
    reread.append(tradingtest::saleRow(day, u"300003"_s, 3, 2, 10, 8'000));
    QVERIFY(atFirst.store(1, reread, esc, atFirst.load(1)).ok);
    QCOMPARE(atSecond.load(1).size(), 3);

    // A direct sale of the waybill stored at the second is a change too.
    const QList<trading::SaleRow> beforeDirectSale = atFirst.load(1);
    trading::DirectSaleRow direct;
    static_cast<trading::SaleRow&>(direct) = tradingtest::saleRow(day, {}, 1, 2, 40, 21'000);
    direct.ladingNo = 1;
    trading::DirectSale directAtSecond(second, tradingtest::marketState());
    QVERIFY(directAtSecond.store(day, {direct}, directAtSecond.load(day)).ok);
    QList<trading::SaleRow> edited = beforeDirectSale;
    edited.first().sumFi = 2'100'000;
    edited.first().fi = 21'000;
    QVERIFY(atFirst.store(1, edited, esc, beforeDirectSale).changedElsewhere);
    QCOMPARE(atSecond.load(1).size(), 4);
    QVERIFY(atFirst.removeAll(1, atFirst.load(1)));
    QVERIFY(atSecond.load(1).isEmpty());
}

QTEST_GUILESS_MAIN(TstTwoWorkstations)
#include "tst_two_workstations.moc"

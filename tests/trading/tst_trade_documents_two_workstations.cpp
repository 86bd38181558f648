// A stored goods receipt, sales invoice or out-of-town invoice open at two workstations (the second
// a connection of its own): a store or a delete over what the other stored or removed meanwhile is
// refused and writes nothing, a document left as it was read writes nothing, and two stores at
// the same moment leave exactly one of them in the books.
#include "trading/trade_entry_fixture.h"

#include "db/error.h"
#include "trading/goods_receipt.h"
#include "trading/out_of_town.h"
#include "trading/sales.h"
#include "trading/sales_invoice.h"

#include <QMutex>

#include <latch>
#include <memory>
#include <thread>

using namespace trading;
using namespace tradingtest;

namespace {

enum class Kind { Receipt, Invoice, OutOfTown };

struct Outcome {
    bool ok = false;
    bool changedElsewhere = false;
    QString message;
};

// One workstation's screen over document 1: what it read, and its stores and delete from that
// reading (a store that succeeds gives the reading the next store compares with, as the screens
// take it). A store with a remark changes the remark and the first row's weight; without one it
// stores the document as it was read.
class Workstation {
public:
    virtual ~Workstation() = default;
    virtual void read() = 0;
    virtual Outcome store(const QString& remark) = 0;
    virtual DocumentRemoval remove() = 0;
};

class ReceiptWorkstation final : public Workstation {
public:
    explicit ReceiptWorkstation(const db::Books& books) : m_service(books, marketState()) {}
    void read() override { m_read = m_service.load(1); }
    Outcome store(const QString& remark) override
    {
        ReceiptHeader header = m_read.header;
        QList<ReceiptGoodsRow> goods = m_read.goods;
        if (!remark.isEmpty()) {
            header.description = remark;
            goods[0].weight += 10;
        }
        const ReceiptStoreResult r =
            m_service.store(header, goods, DocumentNumbering::Stored, m_read.signature);
        return {r.ok, r.changedElsewhere, r.message.text};
    }
    DocumentRemoval remove() override { return m_service.remove(1, m_read.signature); }

private:
    GoodsReceipt m_service;
    LoadedReceipt m_read;
};

class InvoiceWorkstation final : public Workstation {
public:
    explicit InvoiceWorkstation(const db::Books& books) : m_service(books, marketState()) {}
    void read() override
    {
        m_read = m_service.load(u"1"_s);
        m_signature = SalesInvoices::signature(m_read);
    }
    Outcome store(const QString& remark) override
    {
        SalesInvoice invoice = m_read;
        if (!remark.isEmpty()) {
            invoice.header.dsc = remark;
            invoice.lines[0].weight += 10;
            invoice.lines[0].sumFi = qint64(invoice.lines[0].weight * invoice.lines[0].fi);
        }
        const InvoiceStoreResult r = m_service.store(invoice, m_signature);
        if (r.ok)
            m_signature = r.signature;
        return {r.ok, r.changedElsewhere, r.message.text};
    }
    DocumentRemoval remove() override { return m_service.remove(u"1"_s, m_signature); }

private:
    SalesInvoices m_service;
    SalesInvoice m_read;
    QString m_signature;
};

class OutOfTownWorkstation final : public Workstation {
public:
    explicit OutOfTownWorkstation(const db::Books& books) : m_service(books, marketState()) {}
    void read() override
    {
        m_read = m_service.load(1);
        m_signature = OutOfTownInvoices::signature(m_read);
    }
    Outcome store(const QString& remark) override
    {
        OutOfTownInvoice invoice = m_read;
        if (!remark.isEmpty()) {
            invoice.header.tozihat = remark;
            invoice.rows[0].weight += 10;
            invoice.rows[0].sumFi = OutOfTownInvoices::sumFromFi(invoice.rows[0].fi, invoice.rows[0].weight);
        }
        const OutOfTownStoreResult r = m_service.store(invoice, DocumentNumbering::Stored, m_signature);
        if (r.ok)
            m_signature = r.signature;
        return {r.ok, r.changedElsewhere, r.message.text};
    }
    DocumentRemoval remove() override { return m_service.remove(1, m_signature); }

private:
    OutOfTownInvoices m_service;
    OutOfTownInvoice m_read;
    QString m_signature;
};

std::unique_ptr<Workstation> workstation(Kind kind, const db::Books& books)
{
    switch (kind) {
    case Kind::Receipt:
        return std::make_unique<ReceiptWorkstation>(books);
    case Kind::Invoice:
        return std::make_unique<InvoiceWorkstation>(books);
    case Kind::OutOfTown:
        break;
    }
    return std::make_unique<OutOfTownWorkstation>(books);
}

InvoiceLine invoiceLine(qint64 ladingNo, int item, double weight, double fi)
{
    InvoiceLine l;
    l.ladingNo = ladingNo;
    l.itemNo = QString::number(item);
    l.quantity = weight / 20;
    l.weight = weight;
    l.fi = fi;
    l.sumFi = qint64(weight * fi);
    return l;
}

OutOfTownRow cityRow(qint64 ladingNo, int item, double weight, double fi)
{
    OutOfTownRow r;
    r.ladingNo = ladingNo;
    r.itemNo = QString::number(item);
    r.quantity = weight / 20;
    r.weight = weight;
    r.fi = fi;
    r.sumFi = OutOfTownInvoices::sumFromFi(fi, weight);
    return r;
}

// The two waybills and document 1 of the kind, stored.
bool storeDocument(Kind kind, const db::Books& b)
{
    if (!storeTwoWaybills(b))
        return false;
    if (kind == Kind::Receipt)
        return true;
    if (kind == Kind::Invoice) {
        SalesInvoice invoice;
        invoice.header.ind = u"1"_s;
        invoice.header.tarikh = Today;
        invoice.header.accNo = u"300003"_s;
        invoice.header.cash = false;
        invoice.lines = {invoiceLine(1, 1, 100, 3000), invoiceLine(2, 4, 140, 5000)};
        return SalesInvoices(b, marketState()).store(invoice).ok;
    }
    OutOfTownInvoice invoice;
    invoice.header.number = 1;
    invoice.header.accNo = u"300003"_s;
    invoice.header.carNo = u"12ع345"_s;
    invoice.header.tarikh = Today;
    invoice.header.safi = 1100000;
    invoice.header.weight = 500;
    invoice.rows = {cityRow(1, 1, 300, 2000), cityRow(2, 4, 200, 2000)};
    return OutOfTownInvoices(b, marketState()).store(invoice, DocumentNumbering::New).ok;
}

// The remark of document 1 as stored, and whether it is stored at all.
QString storedRemark(Kind kind, const db::Books& b)
{
    switch (kind) {
    case Kind::Receipt:
        return db::ScalarText(b, u"select Tozihat from "_s + b.yearTable(db::tables::BarNameh) +
                                     u" where LadingNo = 1"_s);
    case Kind::Invoice:
        return db::ScalarText(b, u"select Dsc from "_s + b.yearTable(db::tables::MasterForoosh) +
                                     u" where Ind = '1'"_s);
    case Kind::OutOfTown:
        break;
    }
    return db::ScalarText(b, u"select Tozihat from "_s + b.yearTable(db::tables::FCity) +
                                 u" where FCityNo = 1"_s);
}

bool stored(Kind kind, const db::Books& b)
{
    switch (kind) {
    case Kind::Receipt:
        return GoodsReceipt(b, marketState()).exists(1);
    case Kind::Invoice:
        return SalesInvoices(b, marketState()).exists(u"1"_s);
    case Kind::OutOfTown:
        break;
    }
    return OutOfTownInvoices(b, marketState()).exists(1);
}

// The Σ of the document's rows' weight, from the table its rows are in.
double storedWeight(Kind kind, const db::Books& b)
{
    const QString where =
        kind == Kind::Receipt   ? u"from "_s + b.yearTable(db::tables::Kherid) + u" where LadingNo = 1"_s
        : kind == Kind::Invoice ? u"from "_s + b.yearTable(db::tables::Foroosh) + u" where Ind = '1'"_s
                                : u"from "_s + b.yearTable(db::tables::Foroosh) + u" where FCityNo = 1"_s;
    return db::ScalarFloat(b, u"select coalesce(sum(Weight), 0) "_s + where);
}

QString question(Kind kind, bool deleting)
{
    switch (kind) {
    case Kind::Receipt:
        return GoodsReceipt::changedElsewhereQuestion(1, deleting);
    case Kind::Invoice:
        return SalesInvoices::changedElsewhereQuestion(u"1"_s, deleting);
    case Kind::OutOfTown:
        break;
    }
    return OutOfTownInvoices::changedElsewhereQuestion(1, deleting);
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestTradeDocumentsTwoWorkstations : public QObject {
    Q_OBJECT

private:
    static void documents()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("goods receipt") << Kind::Receipt;
        QTest::newRow("sales invoice") << Kind::Invoice;
        QTest::newRow("out-of-town invoice") << Kind::OutOfTown;
    }

private slots:
    void storeOverAnotherWorkstationsStoreIsRefused_data() { documents(); }
    // The second workstation stores a change; the first, still on what it read before, is refused
    // with the question naming the document and writes nothing; read again, its change stores.
    void storeOverAnotherWorkstationsStoreIsRefused()
    {
        QFETCH(Kind, kind);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeDocument(kind, b));
        const std::unique_ptr<Workstation> first = workstation(kind, b);
        const std::unique_ptr<Workstation> second = workstation(kind, temp.reopen());
        first->read();
        second->read();
        const double weight = storedWeight(kind, b);

        QVERIFY(second->store(u"بار دوم"_s).ok);
        QCOMPARE(storedWeight(kind, b), weight + 10);
        const Outcome refused = first->store(u"بار اول"_s);
        QVERIFY(!refused.ok);
        QVERIFY(refused.changedElsewhere);
        QCOMPARE(refused.message, question(kind, false));
        QCOMPARE(storedRemark(kind, b), u"بار دوم"_s);
        QCOMPARE(storedWeight(kind, b), weight + 10);

        first->read();
        QVERIFY(first->store(u"بار اول"_s).ok);
        QCOMPARE(storedRemark(kind, b), u"بار اول"_s);
        QCOMPARE(storedWeight(kind, b), weight + 20);
        // The second one read before that store: its next store is refused in turn.
        QVERIFY(second->store(u"بار سوم"_s).changedElsewhere);
        QCOMPARE(storedRemark(kind, b), u"بار اول"_s);
    }

    void documentLeftAsReadWritesNothing_data() { documents(); }
    void documentLeftAsReadWritesNothing()
    {
        QFETCH(Kind, kind);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeDocument(kind, b));
        const std::unique_ptr<Workstation> first = workstation(kind, b);
        const std::unique_ptr<Workstation> second = workstation(kind, temp.reopen());
        first->read();
        second->read();
        QVERIFY(second->store(u"بار دوم"_s).ok);
        const double weight = storedWeight(kind, b);

        const Outcome unchanged = first->store(QString());
        QVERIFY(unchanged.ok);
        QVERIFY(!unchanged.changedElsewhere);
        QCOMPARE(storedRemark(kind, b), u"بار دوم"_s);
        QCOMPARE(storedWeight(kind, b), weight);
        // Still on its old reading, a change made afterwards is refused.
        QVERIFY(first->store(u"بار اول"_s).changedElsewhere);
        QCOMPARE(storedRemark(kind, b), u"بار دوم"_s);
    }

    void deleteOverAChangeAndStoreOverADeleteAreRefused_data() { documents(); }
    void deleteOverAChangeAndStoreOverADeleteAreRefused()
    {
        QFETCH(Kind, kind);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeDocument(kind, b));
        const std::unique_ptr<Workstation> first = workstation(kind, b);
        const std::unique_ptr<Workstation> second = workstation(kind, temp.reopen());
        first->read();
        second->read();

        // A delete over the other's change removes nothing.
        QVERIFY(second->store(u"بار دوم"_s).ok);
        QCOMPARE(first->remove(), DocumentRemoval::ChangedElsewhere);
        QVERIFY(stored(kind, b));
        QCOMPARE(storedRemark(kind, b), u"بار دوم"_s);

        // A store over the other's delete does not bring the document back.
        first->read();
        second->read();
        QCOMPARE(second->remove(), DocumentRemoval::Removed);
        const Outcome refused = first->store(u"بار اول"_s);
        QVERIFY(refused.changedElsewhere);
        QCOMPARE(refused.message, question(kind, false));
        QVERIFY(!stored(kind, b));
        QCOMPARE(storedWeight(kind, b), 0.0);
    }

    // The receipt's goods and the sales grid's sales being typed at one workstation: its own
    // remaining goods count them, another workstation's never do, and nothing stays behind.
    void typingIsNotCountedAtAnotherWorkstation()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b)); // waybill 1: 1000 kg of item 1
        GoodsReceipt here(b, marketState());
        GoodsReceipt there(temp.reopen(), marketState());

        QList<ReceiptGoodsRow> typed = here.load(1).goods;
        typed[0].quantity = 60;
        typed[0].weight = 1200;
        QCOMPARE(here.remainingOfTyped(1, typed).first().weight, 1200.0);
        QCOMPARE(there.remainingOfTyped(1, there.load(1).goods).first().weight, 1000.0);
        QCOMPARE(rowCount(b, db::tables::KheridTmp), 0);

        // Read while the typed sales are in this workstation's copy.
        Sales sales(b, marketState());
        QList<RemainingGoodsRow> seenHere;
        QList<RemainingGoodsRow> seenThere;
        sales.readWithPending(1, {saleRow(Today, u"300002"_s, 1, 10, 200, 30000)}, [&] {
            seenHere = here.remainingGoods(1, u"Kherid"_s, u"ForooshPre"_s);
            seenThere = there.remainingGoods(1, u"Kherid"_s, u"ForooshPre"_s);
        });
        QCOMPARE(seenHere.first().weight, 800.0);
        QCOMPARE(seenThere.first().weight, 1000.0);
        QCOMPARE(rowCount(b, db::tables::ForooshPre), 0);
    }

    void storesAtTheSameMomentKeepExactlyOne_data() { documents(); }
    // Both workstations read, then store their changes at once from two threads: the compare
    // runs under the write lock, so one store wins and the other is refused, never both written.
    void storesAtTheSameMomentKeepExactlyOne()
    {
        QFETCH(Kind, kind);
        testsupport::TempBooks temp;
        QVERIFY(storeDocument(kind, temp.books()));
        const double weight = storedWeight(kind, temp.books());
        std::latch bothRead(2);
        QMutex lock;
        QList<Outcome> outcomes;
        QStringList failures;
        const auto station = [&](const QString& remark) {
            try {
                const db::Books books = temp.reopen();
                const std::unique_ptr<Workstation> screen = workstation(kind, books);
                screen->read();
                bothRead.arrive_and_wait();
                const Outcome outcome = screen->store(remark);
                const QMutexLocker locked(&lock);
                outcomes.append(outcome);
            } catch (const db::Error& e) {
                const QMutexLocker locked(&lock);
                failures.append(e.message() + u" / "_s + e.engineText());
            }
        };
        std::thread first(station, u"ایستگاه یک"_s);
        std::thread second(station, u"ایستگاه دو"_s);
        first.join();
        second.join();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
        QCOMPARE(outcomes.size(), 2);
        QCOMPARE(outcomes[0].ok != outcomes[1].ok, true);
        QCOMPARE(outcomes[0].changedElsewhere, !outcomes[0].ok);
        QCOMPARE(outcomes[1].changedElsewhere, !outcomes[1].ok);
        const QString remark = storedRemark(kind, temp.books());
        QVERIFY(remark == u"ایستگاه یک"_s || remark == u"ایستگاه دو"_s);
        QCOMPARE(storedWeight(kind, temp.books()), weight + 10);
    }
};

QTEST_MAIN(TestTradeDocumentsTwoWorkstations)
#include "tst_trade_documents_two_workstations.moc"

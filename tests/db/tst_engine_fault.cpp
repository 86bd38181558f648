// What the user is told when the engine refuses a store: the cause in Persian, never the engine's
// English, on a real company database driven into each refusal, on either engine. On a server
// the words are the server's: its disk, its refusal to write, never this computer's files.
#include "db/books.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "support/provoked_fault.h"
#include "support/temp_books.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Fault = std::function<void(const testsupport::TempBooks&)>;

void insertItem(const db::Books& b, const QString& name)
{
    db::ExecSQL(b, u"insert into "_s + db::tables::Items + u" (ItemNo, ItemName) values (?, ?)"_s, {1, name});
}

void fillTheDisk(const testsupport::TempBooks& temp)
{
    const db::Books& b = temp.books();
    if (b.connection().isServer()) {
        // A server's disk cannot be filled from a test: the server's own refusal is raised.
        const testsupport::ProvokedFault full(b, testsupport::ProvokedFault::Kind::Full);
        db::ExecSQL(b,
                    u"insert into "_s + b.yearTable(db::tables::SanadDate) + u" values (1, '1403/01/01')"_s);
        db::ExecSQL(b, u"insert into "_s + b.yearTable(db::tables::Sanads) +
                           u" (SanadNo, AccNo, Bed, Bes) values (1, '100001', 5, 0)"_s);
        return;
    }
    // The file may not grow beyond what it holds now: the engine answers as for a full disk.
    const qint64 pages = db::ScalarInt(b, u"PRAGMA page_count"_s);
    db::ExecSQL(b, u"PRAGMA max_page_count = "_s + QString::number(pages));
    db::Transaction t(b);
    for (int i = 1; i < 100000; ++i)
        db::ExecSQL(b, u"insert into "_s + db::tables::Items + u" (ItemNo, ItemName) values (?, ?)"_s,
                    {1000 + i, QString(200, u'س')});
    t.commit();
}

} // namespace

class TstEngineFault : public QObject {
    Q_OBJECT

private slots:
    void refusalNamesItsCause_data();
    void refusalNamesItsCause();
};

void TstEngineFault::refusalNamesItsCause_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("cause");       // on the file engine
    QTest::addColumn<QString>("serverCause"); // on a server

    QTest::newRow("text longer than its column")
        << Fault([](const testsupport::TempBooks& t) { insertItem(t.books(), QString(251, u'س')); })
        << u"«ItemName» بلندتر از 250"_s << u"«ItemName» بلندتر از 250"_s;
    QTest::newRow("missing account") << Fault([](const testsupport::TempBooks& t) {
        const db::Books& b = t.books();
        db::ExecSQL(b,
                    u"insert into "_s + b.yearTable(db::tables::SanadDate) + u" values (1, '1403/01/01')"_s);
        db::ExecSQL(b, u"insert into "_s + b.yearTable(db::tables::Sanads) +
                           u" (SanadNo, AccNo) values (1, '309999')"_s);
    }) << u"حساب یا کالایی"_s << u"حساب یا کالایی"_s;
    QTest::newRow("same number twice") << Fault([](const testsupport::TempBooks& t) {
        insertItem(t.books(), u"سیب"_s);
        insertItem(t.books(), u"پرتقال"_s);
    }) << u"از قبل در دفتر ثبت شده"_s << u"از قبل در دفتر ثبت شده"_s;
    QTest::newRow("read-only book")
        << Fault([](const testsupport::TempBooks& t) {
               const db::Books& b = t.books();
               db::ExecSQL(b, b.connection().isServer() ? u"SET default_transaction_read_only = on"_s
                                                        : u"PRAGMA query_only = 1"_s);
               insertItem(b, u"سیب"_s);
           })
        << u"پرونده دفتر فقط‌خواندنی"_s
        << u"سرور پایگاه داده اکنون اجازه نوشتن نمی‌دهد"_s;
    QTest::newRow("book locked by another program") << Fault([](const testsupport::TempBooks& t) {
        const testsupport::BookLock other(t);
        db::Transaction store(t.books());
        insertItem(t.books(), u"سیب"_s);
    }) << u"قفل است"_s << u"قفل است"_s;
    QTest::newRow("full disk") << Fault(fillTheDisk) << u"دیسک پر است"_s << u"دیسک سرور پایگاه داده پر است"_s;
}

void TstEngineFault::refusalNamesItsCause()
{
    QFETCH(Fault, fault);
    QFETCH(QString, cause);
    QFETCH(QString, serverCause);
    const bool server = testsupport::testsUseServer();
    testsupport::TempBooks temp;
    try {
        fault(temp);
        QFAIL("the engine took it");
    } catch (const db::Error& e) {
        QVERIFY2(e.message().contains(server ? serverCause : cause), qPrintable(e.message()));
        // No English of the engine reaches the user; it stays for a bug report.
        QVERIFY2(!e.message().contains(QRegularExpression(u"constraint|failed|database|disk is"_s)),
                 qPrintable(e.message()));
        // The server's refusals never send the user to this computer's files or folders.
        if (server)
            QVERIFY2(!e.message().contains(QRegularExpression(u"پرونده|پوشه|روی دیسک"_s)),
                     qPrintable(e.message()));
        QVERIFY(!e.engineText().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TstEngineFault)
#include "tst_engine_fault.moc"

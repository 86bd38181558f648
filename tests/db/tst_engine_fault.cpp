// What the user is told when the engine refuses a store: the cause in Persian, never the engine's
// English, on a real company database driven into each refusal.
#include "db/books.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "support/temp_books.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Fault = std::function<void(const db::Books&)>;

void insertItem(const db::Books& b, const QString& name)
{
    db::ExecSQL(b, u"insert into "_s + db::tables::Items + u" (ItemNo, ItemName) values (?, ?)"_s, {1, name});
}

void fillTheDisk(const db::Books& b)
{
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
    QTest::addColumn<QString>("cause");

    QTest::newRow("text longer than its column")
        << Fault([](const db::Books& b) { insertItem(b, QString(251, u'س')); })
        << u"«ItemName» بلندتر از 250"_s;
    QTest::newRow("missing account") << Fault([](const db::Books& b) {
        db::ExecSQL(b,
                    u"insert into "_s + b.yearTable(db::tables::SanadDate) + u" values (1, '1403/01/01')"_s);
        db::ExecSQL(b, u"insert into "_s + b.yearTable(db::tables::Sanads) +
                           u" (SanadNo, AccNo) values (1, '309999')"_s);
    }) << u"حساب یا کالایی"_s;
    QTest::newRow("same number twice") << Fault([](const db::Books& b) {
        insertItem(b, u"سیب"_s);
        insertItem(b, u"پرتقال"_s);
    }) << u"از قبل در دفتر ثبت شده"_s;
    QTest::newRow("read-only book") << Fault([](const db::Books& b) {
        db::ExecSQL(b, u"PRAGMA query_only = 1"_s);
        insertItem(b, u"سیب"_s);
    }) << u"فقط‌خواندنی"_s;
    QTest::newRow("book locked by another program") << Fault([](const db::Books& b) {
        db::Books other(db::Connection::openSqlite(b.connection().path()), b.yearSuffix());
        db::ExecSQL(other, u"BEGIN IMMEDIATE"_s);
        db::ExecSQL(b, u"PRAGMA busy_timeout = 50"_s);
        insertItem(b, u"سیب"_s);
    }) << u"قفل است"_s;
    QTest::newRow("full disk") << Fault(fillTheDisk) << u"دیسک پر است"_s;
}

void TstEngineFault::refusalNamesItsCause()
{
    QFETCH(Fault, fault);
    QFETCH(QString, cause);
    testsupport::TempBooks temp;
    try {
        fault(temp.books());
        QFAIL("the engine took it");
    } catch (const db::Error& e) {
        QVERIFY2(e.message().contains(cause), qPrintable(e.message()));
        // No English of the engine reaches the user; it stays for a bug report.
        QVERIFY2(!e.message().contains(QRegularExpression(u"constraint|failed|database|disk is"_s)),
                 qPrintable(e.message()));
        QVERIFY(!e.engineText().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TstEngineFault)
#include "tst_engine_fault.moc"

// A server's connection keeps the statements it prepared and runs them again for the same text
// (one round trip instead of three). What must hold: the values of every run are the run's own;
// a refused statement, a rolled-back transaction, a table changed by this or another
// workstation, and a connection the server cut all leave the next statements answering right.
#include "db/error.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/transaction.h"
#include "support/temp_books.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TstKeptStatements : public QObject {
    Q_OBJECT

private slots:
    void runAgainWithItsOwnValues();
    void aStatementRunAgainIsPreparedOnce();
    void afterARefusedTransaction();
    void aTableChangedHereOrElsewhere_data();
    void aTableChangedHereOrElsewhere();
    void afterTheServerCutTheConnection();
};

namespace {

void makeProbeTable(const db::Books& books)
{
    db::ExecSQL(books, u"create table kept_probe (a integer, b text)"_s);
    for (int i = 1; i <= 5; ++i)
        db::ExecSQL(books, u"insert into kept_probe (a, b) values (?, ?)"_s,
                    {i, QString(u"r"_s + QString::number(i))});
}

const QString SumAbove = u"select sum(a) from kept_probe where a > ?"_s;

} // namespace

void TstKeptStatements::runAgainWithItsOwnValues()
{
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    makeProbeTable(b);
    // The same text by the query object and by the positional reader, in turns and nested.
    for (int above = 0; above <= 5; ++above) {
        const qint64 expected = (above + 1 + 5) * (5 - above) / 2;
        QCOMPARE(db::ScalarInt(b, SumAbove, {above}), expected);
        db::PreparedStatement q(b, SumAbove);
        q.bind(0, above);
        QVERIFY(q.next());
        QCOMPARE(q.integer(0), expected);
        QCOMPARE(db::ScalarInt(b, SumAbove, {5 - above}), (5 - above + 1 + 5) * above / 2);
    }
    // An insert into a table with an identity gives the identity each time it runs again.
    db::ExecSQL(
        b, u"insert into "_s + b.yearTable(db::tables::SanadDate) + u" (SanadNo, Tarikh) values (1, ?)"_s,
        {u"1403/01/01"_s});
    QList<qint64> identities;
    for (int i = 1; i <= 3; ++i) {
        db::AQuery insert(b);
        insert.prepare(u"insert into "_s + b.yearTable(db::tables::Sanads) +
                       u" (SanadNo, AccNo, Bed, Bes) values (1, '100001', ?, 0)"_s);
        insert.addBind(i * 1000);
        QCOMPARE(insert.ExecSQL(), qint64(1));
        identities.append(insert.lastInsertId().toLongLong());
    }
    QVERIFY2(identities.at(0) > 0 && identities.at(0) < identities.at(1) &&
                 identities.at(1) < identities.at(2),
             qPrintable(QString::number(identities.at(0))));
    QCOMPARE(db::ScalarInt(b, u"select Bed from "_s + b.yearTable(db::tables::Sanads) + u" where SID = ?"_s,
                           {identities.at(1)}),
             qint64(2000));
}

void TstKeptStatements::aStatementRunAgainIsPreparedOnce()
{
    if (!testsupport::testsUseServer())
        QSKIP("the file engine prepares in the program, without a round trip");
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    makeProbeTable(b);
    for (int i = 0; i < 12; ++i)
        db::ScalarInt(b, SumAbove, {i % 5});
    // The server counts the runs of each statement it holds prepared for this session.
    QCOMPARE(db::ScalarInt(b, u"select count(*) from pg_prepared_statements where statement like ?"_s,
                           {u"%sum(a) from kept_probe%"_s}),
             qint64(1));
    QCOMPARE(db::ScalarInt(b,
                           u"select generic_plans + custom_plans from pg_prepared_statements "
                           u"where statement like ?"_s,
                           {u"%sum(a) from kept_probe%"_s}),
             qint64(12));
}

void TstKeptStatements::afterARefusedTransaction()
{
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    makeProbeTable(b);
    QCOMPARE(db::ScalarInt(b, SumAbove, {3}), qint64(9));
    {
        db::Transaction t(b);
        db::ExecSQL(b, u"update kept_probe set a = a + 10 where a = ?"_s, {5});
        QCOMPARE(db::ScalarInt(b, SumAbove, {3}), qint64(19));
        QVERIFY_THROWS_EXCEPTION(db::Error, db::ExecSQL(b, u"insert into kept_probe (a, c) values (1, 2)"_s));
        // Rolled back as the transaction leaves scope.
    }
    QCOMPARE(db::ScalarInt(b, SumAbove, {3}), qint64(9));
    db::ExecSQL(b, u"update kept_probe set a = a + 10 where a = ?"_s, {5});
    QCOMPARE(db::ScalarInt(b, SumAbove, {3}), qint64(19));
}

void TstKeptStatements::aTableChangedHereOrElsewhere_data()
{
    QTest::addColumn<bool>("elsewhere");
    QTest::newRow("on this connection") << false;
    QTest::newRow("by another workstation") << true;
}

void TstKeptStatements::aTableChangedHereOrElsewhere()
{
    QFETCH(bool, elsewhere);
    // Qt 6.4's SQLite driver reads an uninitialised value when it runs a statement after another
    // connection changed the table (valgrind shows it without any of our code); it now and then
    // crashes. Two workstations share tables only on a server.
    if (elsewhere && !testsupport::testsUseServer())
        QSKIP("another workstation changes a table only on a server");
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    makeProbeTable(b);
    const auto columnsOfAll = [&] {
        db::AQuery q = db::OpenQuery(b, u"select * from kept_probe where a = ?"_s, {2});
        return q.FieldCount();
    };
    QCOMPARE(columnsOfAll(), 2);
    QCOMPARE(db::ScalarText(b, u"select b from kept_probe where a = ?"_s, {2}), u"r2"_s);
    const db::Books other = elsewhere ? temp.reopen() : b;
    db::ExecSQL(other, u"alter table kept_probe add column c integer"_s);
    db::ExecSQL(other, u"update kept_probe set c = a * 100"_s);
    QCOMPARE(columnsOfAll(), 3);
    QCOMPARE(db::ScalarText(b, u"select b from kept_probe where a = ?"_s, {2}), u"r2"_s);
    QCOMPARE(db::ScalarInt(b, u"select c from kept_probe where a = ?"_s, {2}), qint64(200));
}

void TstKeptStatements::afterTheServerCutTheConnection()
{
    if (!testsupport::testsUseServer())
        QSKIP("a connection to cut needs the server (KELVARAN_TEST_POSTGRES)");
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    makeProbeTable(b);
    QCOMPARE(db::ScalarInt(b, SumAbove, {3}), qint64(9));
    // A reader that outlives the connection: what it prepared the server forgets with the session.
    std::optional<db::PreparedStatement> held(std::in_place, b, SumAbove);
    held->bind(0, 4);
    QVERIFY(held->next());
    QCOMPARE(held->integer(0), qint64(5));
    held->reset();

    const db::Books other = temp.reopen();
    db::ScalarInt(other, u"select count(pg_terminate_backend(pid)) from pg_stat_activity"
                         u" where datname = current_database() and pid <> pg_backend_pid()"_s);
    // The first statement finds the connection gone; the next opens it again.
    try {
        db::ScalarInt(b, SumAbove, {3});
    } catch (const db::Error&) {
    }
    QCOMPARE(db::ScalarInt(b, SumAbove, {3}), qint64(9));
    held.reset();
    // The statement of the old session is not taken for the new one.
    QCOMPARE(db::ScalarInt(b, SumAbove, {1}), qint64(14));
    db::PreparedStatement again(b, SumAbove);
    again.bind(0, 2);
    QVERIFY(again.next());
    QCOMPARE(again.integer(0), qint64(12));
}

QTEST_GUILESS_MAIN(TstKeptStatements)
#include "tst_kept_statements.moc"

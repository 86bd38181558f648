/*
 * Tests NewFiscalYear, which opens the following fiscal year in the same database. The tests cover
 * when it refuses, how closing balances and open cheques are carried into the new year's opening
 * document, how the chart and settings follow, what happens to leftover tables, that a failure
 * midway leaves the old year as it was, the backup taken beforehand, and server statistics. Most
 * tests fill 1403 with yearfixture::fillYear, call create for 1404, and then read 1404 through a
 * second db::Books sharing the same connection. Checks are mostly raw SQL on year-suffixed tables,
 * with the cheque readers used for carried cheques.
 */
#include "accounting/new_fiscal_year.h"
#include "accounting/year_fixture.h"
#include "db/backup_kinds.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/query_routines.h"
#include "support/backup_tables.h"
#include "support/temp_books.h"

#include <QFileInfo>
#include <QTime>
#include <QtTest>

using namespace Qt::StringLiterals;
using accounting::NewFiscalYear;

namespace {

// Views another year of the same database: the Books shares the connection but resolves yearTable
// names for the given year, which is how the tests read 1404 after create.
db::Books yearOf(const db::Books& books, const QString& year)
{
    return db::Books(books.sharedConnection(), year);
}

// "AccNo Bed Bes Type LadingNo" of the lines of one document, in line order.
QStringList documentLines(const db::Books& books, int document)
{
    // Ordering by SID keeps lines in insertion order so filtered lists compare exactly, and
    // amounts print without separators, e.g. 1500000.
    db::AQuery q =
        db::OpenQuery(books,
                      u"select AccNo, Bed, Bes, Type, LadingNo from "_s +
                          books.yearTable(db::tables::Sanads) + u" where SanadNo = ? order by SID"_s,
                      {document});
    QStringList lines;
    for (; !q.Eof(); q.Next())
        lines.append(q.AsString(u"AccNo"_s) + u' ' + QString::number(q.AsCurrency(u"Bed"_s)) + u' ' +
                     QString::number(q.AsCurrency(u"Bes"_s)) + u' ' + q.AsString(u"Type"_s) + u' ' +
                     q.AsString(u"LadingNo"_s));
    return lines;
}

// The default where clause 1 = 1 matches every row so callers may omit a filter; the where text is
// spliced into the SQL as written, not bound.
qint64 count(const db::Books& books, const QString& table, const QString& where = u"1 = 1"_s)
{
    return db::ScalarInt(books, u"select count(*) from "_s + books.yearTable(table) + u" where "_s + where);
}

} // namespace

class TestNewFiscalYear : public QObject {
    Q_OBJECT

private slots:
    void refusal_data();
    void refusal();
    void balancesOpenTheNewYear();
    void customerOpensWithOneLineOfTheDifference();
    void unpassedIssuedChequeIsCarried();
    void receivedChequesInHandAreCarried();
    void chartAndSettingsReachTheNewYear();
    void firstDocumentOfAnEmptyYearIsOne();
    void leftoverTables_data();
    void leftoverTables();
    void failureLeavesTheOldYearAsItWas_data();
    void failureLeavesTheOldYearAsItWas();
    void backupBeforeTheNewYear();
    void theServerHasStatisticsOfTheNewYear();
};

// An empty message means refusal allows the year: with working date 1403/12/28 or 1404/01/05, 1404
// is allowed, while from 1402/10/01 the message names 1403 as the furthest year; the year in use,
// an earlier year and a non-numeric one each have their own message.
void TestNewFiscalYear::refusal_data()
{
    QTest::addColumn<QString>("newYear");
    QTest::addColumn<QString>("workingDate");
    QTest::addColumn<QString>("message");

    QTest::newRow("1404 on 1403/12/28") << u"1404"_s << u"1403/12/28"_s << QString();
    QTest::newRow("1404 on 1404/01/05") << u"1404"_s << u"1404/01/05"_s << QString();
    QTest::newRow("1404 on 1402/10/01")
        << u"1404"_s << u"1402/10/01"_s << u"شما در اين تاريخ مجاز به ايجاد سالي فراتر از  1403 نيستيد"_s;
    QTest::newRow("the year in use") << u"1403"_s << u"1403/12/28"_s
                                     << u"ايجاد اين سال در اين دوره مالي مجاز نمي باشد"_s;
    QTest::newRow("an earlier year") << u"1402"_s << u"1403/12/28"_s
                                     << u"ايجاد اين سال در اين دوره مالي مجاز نمي باشد"_s;
    QTest::newRow("not a year") << u"14a4"_s << u"1403/12/28"_s << u"سال وارد شده صحيح نمي باشد"_s;
}

void TestNewFiscalYear::refusal()
{
    QFETCH(QString, newYear);
    QFETCH(QString, workingDate);
    QFETCH(QString, message);
    testsupport::TempBooks temp;
    NewFiscalYear service(temp.books());
    QCOMPARE(service.refusal(newYear, workingDate), message);
    // Allowed cases end here; for refused ones create must also throw db::Error and leave 1403 as
    // the only year.
    if (message.isEmpty())
        return;
    QVERIFY_THROWS_EXCEPTION(db::Error, service.create(newYear, workingDate));
    QCOMPARE(db::existingYears(temp.books()), QStringList{u"1403"_s});
}

void TestNewFiscalYear::balancesOpenTheNewYear()
{
    testsupport::TempBooks temp;
    yearfixture::fillYear(temp.books());
    const QMap<QString, qint64> closing = yearfixture::balances(temp.books());
    // The outcome gives the opening document's number and the counts of carried balances and
    // cheques checked below.
    const accounting::NewYearOutcome outcome = NewFiscalYear(temp.books()).create(u"1404"_s, u"1403/12/28"_s);
    const db::Books next = yearOf(temp.books(), u"1404"_s);

    // Per-account balances in 1404 equal 1403's closing ones, so carrying neither loses nor
    // invents amounts.
    QCOMPARE(yearfixture::balances(next), closing);
    QCOMPARE(db::ScalarText(next,
                            u"select Tarikh from "_s + next.yearTable(db::tables::SanadDate) +
                                u" where SanadNo = ?"_s,
                            {outcome.openingDocument}),
             u"1404/01/01"_s);
    // Every line of the new year is in its opening document, and that document balances.
    QCOMPARE(count(next, db::tables::Sanads, u"SanadNo <> "_s + QString::number(outcome.openingDocument)), 0);
    // Because every line sits in the opening document, the whole table netting to zero is the same
    // as that document netting to zero.
    QCOMPARE(db::ScalarInt(next, u"select sum(Bed) - sum(Bes) from "_s + next.yearTable(db::tables::Sanads)),
             0);
    // 610001 took the opposite side of the carried balances: they total 200,000 owed to the parties.
    QCOMPARE(documentLines(next, outcome.openingDocument).filter(u"610001 200000 0 S"_s).size(), 1);
    QCOMPARE(outcome.balances, 6); // customer, drawer, both consignors, cash, bank
    // The old year is untouched.
    QCOMPARE(yearfixture::balances(temp.books()), closing);
}

// A year of the customer's activity collapses into one row: its net 2,000,000 as a single debit of
// type S, with the carry-over description, in a document dated 1404/01/01; RecordCount of 1 rules
// out separate debit and credit lines.
void TestNewFiscalYear::customerOpensWithOneLineOfTheDifference()
{
    testsupport::TempBooks temp;
    yearfixture::fillYear(temp.books());
    NewFiscalYear(temp.books()).create(u"1404"_s, u"1403/12/28"_s);
    const db::Books next = yearOf(temp.books(), u"1404"_s);
    db::AQuery q = db::OpenQuery(next,
                                 u"select S.*, D.Tarikh from "_s + next.yearTable(db::tables::Sanads) +
                                     u" S join "_s + next.yearTable(db::tables::SanadDate) +
                                     u" D on S.SanadNo = D.SanadNo where S.AccNo = ?"_s,
                                 {yearfixture::Customer});
    QCOMPARE(q.RecordCount(), 1);
    QCOMPARE(q.AsCurrency(u"Bed"_s), 2'000'000);
    QCOMPARE(q.AsCurrency(u"Bes"_s), 0);
    QCOMPARE(q.AsString(u"Type"_s), u"S"_s);
    QCOMPARE(q.AsString(u"Sharh"_s), u"انتقال از سال قبل"_s);
    QCOMPARE(q.AsString(u"Tarikh"_s), u"1404/01/01"_s);
}

// An issued cheque not yet passed moves to 1404 as row 1, keeping number, payee account, amount,
// issue and due dates, sayyad id and description, with a matching P entry in RadifCheck and a
// balanced pair of CS lines whose LadingNo is its new row.
void TestNewFiscalYear::unpassedIssuedChequeIsCarried()
{
    testsupport::TempBooks temp;
    yearfixture::fillYear(temp.books());
    const accounting::NewYearOutcome outcome = NewFiscalYear(temp.books()).create(u"1404"_s, u"1403/12/28"_s);
    const db::Books next = yearOf(temp.books(), u"1404"_s);

    QCOMPARE(outcome.issuedCheques, 1);
    const std::optional<money::IssuedCheque> c = money::IssuedCheques(next).load(1);
    QVERIFY(c.has_value());
    QCOMPARE(c->checkNo, u"7001"_s);
    QCOMPARE(c->accCust, u"610001"_s);
    QCOMPARE(c->amount, 1'500'000);
    QCOMPARE(c->sodoorDate, u"1403/12/01"_s);
    QCOMPARE(c->checkDate, u"1404/01/25"_s);
    QCOMPARE(c->sayyadId, yearfixture::SayyadId);
    QVERIFY(!c->passed);
    QCOMPARE(c->sharh, u"چک پرداختي به  صاحب بار يک در تاريخ 1403/12/01"_s);
    QCOMPARE(count(next, db::tables::RadifCheck, u"Type = 'P' and Radif = 1 and CheckNo = '7001'"_s), 1);
    QCOMPARE(documentLines(next, outcome.openingDocument).filter(u" CS "_s),
             (QStringList{u"610001 1500000 0 CS 1"_s, u"900001 0 1500000 CS 1"_s}));
}

// Received cheques still held, in hand or deposited, are renumbered 1 and 2 in 1404 and keep the
// drawer's code and sayyad id; the banked one keeps its bank account and date, and each gets a D
// entry in RadifCheck and a CD pair tagged with its new row.
void TestNewFiscalYear::receivedChequesInHandAreCarried()
{
    testsupport::TempBooks temp;
    yearfixture::fillYear(temp.books());
    const accounting::NewYearOutcome outcome = NewFiscalYear(temp.books()).create(u"1404"_s, u"1403/12/28"_s);
    const db::Books next = yearOf(temp.books(), u"1404"_s);
    money::ReceivedCheques received(next);

    // The one given to the consignor stays in 1403.
    QCOMPARE(outcome.receivedCheques, 2);
    QCOMPARE(received.findByNumber(u"8002"_s).size(), 0);
    const std::optional<money::ReceivedCheque> inHand = received.load(1);
    const std::optional<money::ReceivedCheque> inBank = received.load(2);
    QVERIFY(inHand && inBank);
    QCOMPARE(inHand->checkNo, u"8001"_s);
    QCOMPARE(inHand->accCust1, u"610001"_s);
    QCOMPARE(inHand->sharh, u"چک دريافتي از دهنده چک در تاريخ 1403/11/10"_s);
    QCOMPARE(inHand->melliCode, yearfixture::DrawerCode);
    QCOMPARE(inHand->sayyadId, yearfixture::SayyadId);
    QCOMPARE(inBank->checkNo, u"8003"_s);
    QCOMPARE(inBank->status, money::ReceivedStatus::InBank);
    QCOMPARE(inBank->accCust2, yearfixture::Bank);
    QCOMPARE(inBank->kharjDate, u"1403/12/06"_s);
    QCOMPARE(count(next, db::tables::RadifCheck, u"Type = 'D'"_s), 2);
    QCOMPARE(documentLines(next, outcome.openingDocument).filter(u" CD "_s),
             (QStringList{u"110001 1000000 0 CD 1"_s, u"610001 0 1000000 CD 1"_s, u"110001 700000 0 CD 2"_s,
                          u"610001 0 700000 CD 2"_s}));
}

// The chart of accounts is copied to 1404, and the books' current year and the config row with
// AlrFrMlYr = 1 both move to 1404.
void TestNewFiscalYear::chartAndSettingsReachTheNewYear()
{
    testsupport::TempBooks temp;
    yearfixture::fillYear(temp.books());
    NewFiscalYear(temp.books()).create(u"1404"_s, u"1403/12/28"_s);
    const db::Books next = yearOf(temp.books(), u"1404"_s);

    const QString columns = u"Accno, coalesce(PAccno, ''), AccOnvan, coalesce(MelliCode, '')"_s;
    // Only Accno and AccOnvan enter the compared rows, so MelliCode is checked on its own below.
    const auto chart = [&](const db::Books& b) {
        QStringList rows;
        db::AQuery q = db::OpenQuery(b, u"select "_s + columns + u" r from "_s +
                                            b.yearTable(db::tables::Accounts) + u" order by Accno"_s);
        for (; !q.Eof(); q.Next())
            rows.append(q.value(u"Accno"_s).toString() + u'|' + q.value(u"AccOnvan"_s).toString());
        return rows;
    };
    QCOMPARE(chart(next), chart(temp.books()));
    QCOMPARE(db::ScalarText(next,
                            u"select MelliCode from "_s + next.yearTable(db::tables::Accounts) +
                                u" where Accno = ?"_s,
                            {yearfixture::Customer}),
             u"0499370899"_s);
    QCOMPARE(db::readCurrentYear(temp.books()), u"1404"_s);
    QCOMPARE(db::ScalarInt(temp.books(), u"select YearMali from ac_t_nn$Config where AlrFrMlYr = 1"_s), 1404);
}

// With an empty 1403 and a working date inside 1404, create still makes document 1 dated
// 1404/01/01 but writes no lines into it.
void TestNewFiscalYear::firstDocumentOfAnEmptyYearIsOne()
{
    testsupport::TempBooks temp;
    const accounting::NewYearOutcome outcome = NewFiscalYear(temp.books()).create(u"1404"_s, u"1404/01/02"_s);
    const db::Books next = yearOf(temp.books(), u"1404"_s);
    QCOMPARE(outcome.openingDocument, 1);
    QCOMPARE(outcome.balances, 0);
    QCOMPARE(count(next, db::tables::Sanads), 0);
    QCOMPARE(db::ScalarText(next, u"select Tarikh from "_s + next.yearTable(db::tables::SanadDate)),
             u"1404/01/01"_s);
}

// 1404's tables already exist: with no document lines they are dropped and rebuilt, with lines the
// year is refused.
void TestNewFiscalYear::leftoverTables_data()
{
    QTest::addColumn<bool>("used");
    QTest::newRow("empty leftover of a stopped attempt: rebuilt") << false;
    QTest::newRow("a year already worked in: refused") << true;
}

void TestNewFiscalYear::leftoverTables()
{
    QFETCH(bool, used);
    testsupport::TempBooks temp;
    yearfixture::fillYear(temp.books());
    // Making 1404's tables directly and adding a stray account stands in for an attempt that
    // stopped partway.
    db::createYearTables(temp.books(), u"1404"_s);
    const db::Books next = yearOf(temp.books(), u"1404"_s);
    db::ExecSQL(next, u"insert into "_s + next.yearTable(db::tables::Accounts) +
                          u" (Accno, AccOnvan) values ('300099', 'حساب مانده از قبل')"_s);
    if (used)
        journalfixture::addLine(next, {u"1404/02/01"_s, u"300099"_s, 100, 0, u"D"_s});

    NewFiscalYear service(temp.books());
    if (used) {
        QCOMPARE(
            service.refusal(u"1404"_s, u"1403/12/28"_s),
            u"سال مالي 1404 قبلا ايجاد شده و داراي سند مي باشد. ايجاد دوباره آن اطلاعات آن سال را از بين مي برد."_s);
        // The refusal leaves the existing line, the stray account and the current year untouched.
        QVERIFY_THROWS_EXCEPTION(db::Error, service.create(u"1404"_s, u"1403/12/28"_s));
        QCOMPARE(count(next, db::tables::Sanads), 1);
        QCOMPARE(count(next, db::tables::Accounts, u"Accno = '300099'"_s), 1);
        QCOMPARE(db::readCurrentYear(temp.books()), u"1403"_s);
        return;
    }
    QCOMPARE(service.refusal(u"1404"_s, u"1403/12/28"_s), QString());
    service.create(u"1404"_s, u"1403/12/28"_s);
    // The stray account is gone, so the tables were rebuilt rather than added to.
    QCOMPARE(count(next, db::tables::Accounts, u"Accno = '300099'"_s), 0);
    QCOMPARE(yearfixture::balances(next), yearfixture::balances(temp.books()));
}

// Each case makes one of create's later updates fail, and the labels say where in its sequence
// that update falls.
void TestNewFiscalYear::failureLeavesTheOldYearAsItWas_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("silencing the alarm (middle)") << u"ac_t_nn$Config"_s;
    QTest::newRow("making the year the default (last)") << u"pb_t_nn$SystemConfig"_s;
}

void TestNewFiscalYear::failureLeavesTheOldYearAsItWas()
{
    QFETCH(QString, table);
    testsupport::TempBooks temp;
    yearfixture::fillYear(temp.books());
    const QMap<QString, qint64> closing = yearfixture::balances(temp.books());
    const qint64 alarm = db::ScalarInt(temp.books(), u"select coalesce(AlrFrMlYr, 0) from ac_t_nn$Config"_s);
    // The temporary trigger aborts any update on the chosen table; create must surface that as
    // db::Error after undoing everything: no 1404 year, no object named with 1404 in
    // sqlite_master, and the current year, alarm flag and balances as before.
    db::ExecSQL(temp.books(), u"create temp trigger refuse before update on \""_s + table +
                                  u"\" begin select raise(abort, 'refused'); end"_s);

    QVERIFY_THROWS_EXCEPTION(db::Error, NewFiscalYear(temp.books()).create(u"1404"_s, u"1403/12/28"_s));
    QCOMPARE(db::existingYears(temp.books()), QStringList{u"1403"_s});
    QCOMPARE(db::ScalarInt(temp.books(), u"select count(*) from sqlite_master where name like '%1404'"_s), 0);
    QCOMPARE(db::readCurrentYear(temp.books()), u"1403"_s);
    QCOMPARE(db::ScalarInt(temp.books(), u"select coalesce(AlrFrMlYr, 0) from ac_t_nn$Config"_s), alarm);
    QCOMPARE(yearfixture::balances(temp.books()), closing);

    // Once the cause is gone the same year is made.
    db::ExecSQL(temp.books(), u"drop trigger refuse"_s);
    NewFiscalYear(temp.books()).create(u"1404"_s, u"1403/12/28"_s);
    QCOMPARE(yearfixture::balances(yearOf(temp.books(), u"1404"_s)), closing);
}

void TestNewFiscalYear::backupBeforeTheNewYear()
{
    testsupport::TempBooks temp;
    yearfixture::fillYear(temp.books());
    const db::BackupPlaces places(temp.dataFolder());
    NewFiscalYear service(temp.books());
    // The file name comes from the working date and time: 1403/12/28 at 9:30 gives
    // Year140312280930.abak.
    const db::BackupOutcome first = service.backUp(places, u"1403/12/28"_s, QTime(9, 30));
    QVERIFY(first.written);
    QCOMPARE(QFileInfo(first.file).fileName(), u"Year140312280930.abak"_s);
    QVERIFY(QFileInfo(first.file).size() > 0);
    // A second try in the same minute keeps the copy taken before anything changed.
    service.create(u"1404"_s, u"1403/12/28"_s);
    QVERIFY(!service.backUp(places, u"1403/12/28"_s, QTime(9, 30)).written);
    // The kept file holds only 1403's Sanads table, so it was taken before create added 1404's.
    QCOMPARE(testsupport::backupTables(first.file).filter(u"ac_t_ny$Sanads"_s),
             QStringList{u"ac_t_ny$Sanads1403"_s});
}

// The server plans the first statements of a new year on statistics gathered when it was made,
// not on guesses until its autovacuum comes round to the tables.
void TestNewFiscalYear::theServerHasStatisticsOfTheNewYear()
{
    testsupport::TempBooks temp;
    // pg_class exists only on the server, so the file engine skips the test.
    if (!temp.books().connection().isServer())
        QSKIP("the file engine plans without gathered statistics");
    yearfixture::fillYear(temp.books());
    NewFiscalYear(temp.books()).create(u"1404"_s, u"1403/12/28"_s);
    // reltuples must equal 1404's account count, which holds only if the new table was analysed
    // after it was filled.
    const qint64 accounts =
        db::ScalarInt(temp.books(), u"select count(*) from "_s +
                                        yearOf(temp.books(), u"1404"_s).yearTable(db::tables::Accounts));
    // reltuples is -1 for a table the server never analysed.
    QCOMPARE(db::ScalarInt(temp.books(),
                           u"select cast(reltuples as bigint) from pg_class where relname = ?"_s,
                           {u"ac_t_ny$accounts1404"_s}),
             accounts);
}

QTEST_GUILESS_MAIN(TestNewFiscalYear)
#include "tst_new_fiscal_year.moc"

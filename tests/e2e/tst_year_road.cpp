// The road across the year end: a year of trade, cheques and cash closed into the next one, and
// the next year's work on what it received.
#include "accounting/new_fiscal_year.h"
#include "accounting/opening_capital.h"
#include "accounting/year_fixture.h"
#include "db/fiscal_years.h"
#include "support/temp_books.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// "Tarikh AccNo Bed Bes" of the lines of one type in the year, by date and account.
QStringList linesOf(const db::Books& books, const QString& type)
{
    // The lines come back as plain strings, so a test can check a whole document with one
    // QStringList compare or look for a single line with contains.
    return chequefixture::linesOf(books, type);
}

} // namespace

// QtTest runs init before every test slot, so each test gets a freshly filled year already closed
// into 1404 and never sees another test's cheques, passings or edited capital rows.
class TestYearRoad : public QObject {
    Q_OBJECT

private slots:
    void init();
    void everyAccountOpensAsItClosed();
    void capitalBalancesTheOpeningDocument();
    void carriedIssuedChequeIsPassedInTheNewYear();
    void carriedReceivedChequeIsSpentInTheNewYear();
    void openingCapitalScreenRewritesTheCarriedBalances();

private:
    // Owns the temporary database; m_old and m_new are built from its books and share its
    // connection, so they must not be used after it is replaced or destroyed.
    std::unique_ptr<testsupport::TempBooks> m_temp;
    db::Books m_old;
    db::Books m_new;
    // Closing balances per account, read from the old year before the new one is created; every
    // carried balance is checked against this map.
    QMap<QString, qint64> m_closing;
};

void TestYearRoad::init()
{
    m_temp = std::make_unique<testsupport::TempBooks>();
    m_old = m_temp->books();
    yearfixture::fillYear(m_old);
    // Taken before create, so the test on the old year's balances also shows that closing left the
    // old year's figures untouched.
    m_closing = yearfixture::balances(m_old);
    accounting::NewFiscalYear(m_old).create(u"1404"_s, u"1403/12/28"_s);
    // Opens whichever year readCurrentYear reports after creation, on the same shared connection,
    // so both years' tables live in one database.
    m_new = db::Books(m_old.sharedConnection(), db::readCurrentYear(m_old));
}

void TestYearRoad::everyAccountOpensAsItClosed()
{
    QCOMPARE(m_new.yearSuffix(), u"1404"_s);
    // Account by account the new year must open exactly as the old one closed. The three fixed
    // figures below pin down a party, 110001 and 900001, so a sign flipped on both sides cannot
    // slip through.
    QCOMPARE(yearfixture::balances(m_new), m_closing);
    QCOMPARE(yearfixture::balances(m_old), m_closing);
    QCOMPARE(m_closing.value(yearfixture::Customer), 2'000'000);
    QCOMPARE(m_closing.value(u"110001"_s), 1'700'000);
    QCOMPARE(m_closing.value(u"900001"_s), -1'500'000);
}

void TestYearRoad::capitalBalancesTheOpeningDocument()
{
    const QString sanads = m_new.yearTable(db::tables::Sanads);
    // Summed over every line of the new year's documents: zero means the opening entries balance
    // as a whole.
    QCOMPARE(db::ScalarInt(m_new, u"select sum(Bed) - sum(Bes) from "_s + sanads), 0);
    // The carried balances alone lean by what 610001 carries the other way: 200,000 owed to parties.
    for (const QString& type : {u"S"_s, u"CS"_s, u"CD"_s}) {
        // For each line type, the other accounts' net must be nonzero and 610001 must carry
        // exactly its opposite, so each type balances on its own and not only in the grand total.
        const qint64 others = db::ScalarInt(m_new,
                                            u"select sum(Bed) - sum(Bes) from "_s + sanads +
                                                u" where AccNo <> '610001' and Type = ?"_s,
                                            {type});
        const qint64 capital = db::ScalarInt(
            m_new, u"select sum(Bed) - sum(Bes) from "_s + sanads + u" where AccNo = '610001' and Type = ?"_s,
            {type});
        QVERIFY2(others != 0, qPrintable(type));
        QCOMPARE(capital, -others);
    }
    QCOMPARE(db::ScalarInt(m_new, u"select sum(Bed) - sum(Bes) from "_s + sanads +
                                      u" where AccNo = '610001' and Type = 'S'"_s),
             200'000);
}

void TestYearRoad::carriedIssuedChequeIsPassedInTheNewYear()
{
    money::IssuedCheques issued(m_new);
    // Exactly one issued cheque came over unpassed; marking it passed must leave none.
    QCOMPARE(issued.unpassedCount(), 1);
    QVERIFY(issued.markPassed(1, u"1404/01/25"_s).saved());
    QCOMPARE(issued.unpassedCount(), 0);
    // The issue stays in the opening document; the bank pays on the day it passed.
    QCOMPARE(linesOf(m_new, u"CS"_s),
             (QStringList{u"1404/01/01 610001 1500000 0"_s, u"1404/01/01 900001 0 1500000"_s,
                          u"1404/01/25 120001 0 1500000"_s, u"1404/01/25 900001 1500000 0"_s}));
    // 900001 ends at zero: the opening credit of 1,500,000 is cleared by the 1,500,000 debit
    // written on the day the cheque passed.
    QCOMPARE(chequefixture::balanceOf(m_new, u"900001"_s), 0);
    QCOMPARE(chequefixture::balanceOf(m_new, yearfixture::Bank),
             m_closing.value(yearfixture::Bank) - 1'500'000);
    // No date row may fall before the new year's first day, so passing a carried cheque never
    // writes into the old year.
    QCOMPARE(db::ScalarInt(m_new, u"select count(*) from "_s + m_new.yearTable(db::tables::SanadDate) +
                                      u" where Tarikh < '1404/01/01'"_s),
             0);
}

void TestYearRoad::carriedReceivedChequeIsSpentInTheNewYear()
{
    money::ReceivedCheques received(m_new);
    // Two received cheques were carried in hand; spending one must leave one.
    QCOMPARE(received.inHand().size(), 2);
    money::ReceivedCheque c = *received.load(1);
    c.status = money::ReceivedStatus::Spent;
    c.accCust2 = yearfixture::Consignor;
    c.kharjDate = u"1404/02/03"_s;
    QVERIFY(received.save(c).saved());
    QCOMPARE(received.inHand().size(), 1);
    QCOMPARE(received.load(1)->sayyadId, yearfixture::SayyadId);
    // 110001 carried 1,700,000 and the spent cheque takes 1,000,000 out of it, leaving 700,000.
    QCOMPARE(chequefixture::balanceOf(m_new, u"110001"_s), 700'000);
    QCOMPARE(chequefixture::balanceOf(m_new, yearfixture::Consignor),
             m_closing.value(yearfixture::Consignor) + 1'000'000);
    QVERIFY(linesOf(m_new, u"CD"_s).contains(u"1404/01/01 110001 1000000 0"_s));
    QVERIFY(linesOf(m_new, u"CD"_s).contains(u"1404/02/03 500010 1000000 0"_s));
    // A new cheque of the year takes the next row number.
    money::ReceivedCheque fresh =
        yearfixture::receivedCheque(u"8100"_s, 300'000, money::ReceivedStatus::InHand);
    fresh.daryaftDate = u"1404/02/05"_s;
    const money::ChequeSaveResult saved = received.save(fresh);
    QVERIFY(saved.saved());
    // Row numbers continue after the two carried cheques, so the first cheque entered in the new
    // year gets row 3.
    QCOMPARE(saved.radif, 3);
}

void TestYearRoad::openingCapitalScreenRewritesTheCarriedBalances()
{
    accounting::OpeningCapital capital(m_new);
    const QString date = accounting::OpeningCapital::dateOf(m_new.yearSuffix(), u"1404/01/10"_s);
    QList<accounting::CapitalRow> rows = capital.load(date);
    // The screen loads six carried balances as editable rows.
    QCOMPARE(rows.size(), 6);
    // The customer's carried balance corrected by hand: the capital line follows.
    for (accounting::CapitalRow& r : rows)
        if (r.accNo == yearfixture::Customer)
            r.bed = 2'100'000;
    // Raising the customer's debit from 2,000,000 to 2,100,000 must move the capital line by the
    // same 100,000, so the whole document still sums to zero while 110001 keeps its 1,700,000.
    QVERIFY(capital.save(date, rows).saved);
    QCOMPARE(chequefixture::balanceOf(m_new, yearfixture::Customer), 2'100'000);
    QCOMPARE(
        db::ScalarInt(m_new, u"select sum(Bed) - sum(Bes) from "_s + m_new.yearTable(db::tables::Sanads)), 0);
    QCOMPARE(chequefixture::balanceOf(m_new, u"110001"_s), 1'700'000);
}

QTEST_GUILESS_MAIN(TestYearRoad)
#include "tst_year_road.moc"

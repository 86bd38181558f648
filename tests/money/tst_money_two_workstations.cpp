// Two workstations storing received and issued cheques on one company, each through its own
// connection. Stored at the same moment: every cheque gets a row number of its own, a cheque (the
// same number on the same bank) is stored once and the second store is told why in Persian, and
// the journal holds exactly the cheques stored. Then a cheque changed or deleted at one
// workstation while the other shows it: the other's store or delete does not write over it.
// Runs on either engine (SQLite files or the server of KELVARAN_TEST_POSTGRES).
#include "db/books.h"
#include "db/error.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "money/cheque_changes.h"
#include "money/cheque_fixture.h"
#include "money/cheque_journal.h"
#include "money/issued_cheques.h"
#include "money/received_cheques.h"
#include "support/temp_books.h"

#include <QMutex>
#include <QTest>

#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;
using namespace chequefixture;
using money::ChequeSaveResult;
using money::ChequeSince;

Q_DECLARE_METATYPE(money::ChequeSince)

namespace {

constexpr int Rounds = 6;

// The two registers, seen the same way by the tests below.
struct Received {
    using Service = money::ReceivedCheques;
    using Cheque = money::ReceivedCheque;
    static QString table() { return db::tables::DCheck; }
    static QString lineType() { return u"CD"_s; }
    static Cheque make(const QString& checkNo, qint64 amount)
    {
        Cheque c;
        c.checkNo = checkNo;
        c.accCust1 = Customer;
        c.bankName = u"ملت شعبه بازار"_s;
        c.account = u"7001"_s;
        c.amount = amount;
        c.checkDate = u"1403/06/01"_s;
        c.daryaftDate = u"1403/03/01"_s;
        c.sharh = u"بابت بار"_s;
        return c;
    }
};

struct Issued {
    using Service = money::IssuedCheques;
    using Cheque = money::IssuedCheque;
    static QString table() { return db::tables::PCheck; }
    static QString lineType() { return u"CS"_s; }
    static Cheque make(const QString& checkNo, qint64 amount)
    {
        Cheque c;
        c.checkNo = checkNo;
        c.sodoorDate = u"1403/04/01"_s;
        c.accBank = Bank;
        c.accCust = Consignor;
        c.amount = amount;
        c.checkDate = u"1403/05/01"_s;
        c.sharh = u"تسويه بار"_s;
        return c;
    }
};

// What one workstation stores in round `round`: a received and an issued cheque of its own, and
// the received and the issued cheque both workstations store (one of them is told it is there).
// Returns what went wrong; `refused` counts the refusals of the shared cheques.
QString work(const db::Books& books, int station, int round, int& refused)
{
    const auto store = [&](auto& service, const auto& cheque, bool shared) -> QString {
        const ChequeSaveResult r = service.save(cheque);
        if (r.saved())
            return {};
        // The second store of a shared cheque is refused, naming the row the other stored it under.
        const auto stored = service.findByNumber(cheque.checkNo);
        if (shared && r.field == u"CheckNo"_s && stored.size() == 1 &&
            r.message.text == money::DuplicateChequeMessage(cheque.checkNo, stored.first().radif)) {
            ++refused;
            return {};
        }
        return u"cheque "_s + cheque.checkNo + u": "_s + r.message.text;
    };
    money::ReceivedCheques received(books);
    money::IssuedCheques issued(books);
    const int own = 100 * station + round;
    QStringList failures = {
        store(received, Received::make(QString::number(10'000 + own), 1'000'000 + own), false),
        store(received, Received::make(QString::number(20'000 + round), 3'000'000 + round), true),
        store(issued, Issued::make(QString::number(30'000 + own), 500'000 + own), false),
        store(issued, Issued::make(QString::number(40'000 + round), 700'000 + round), true),
    };
    failures.removeAll(QString());
    return failures.join(u"; "_s);
}

// The cheque of `radif` as stored, its journal lines and its registry row: what a store or a
// delete may change.
template <class Side> QStringList stateOf(const db::Books& books, int radif)
{
    const auto cheque = typename Side::Service(books).load(radif);
    QStringList state = {cheque ? ChequeSignature(*cheque) : u"no cheque"_s};
    state += linesOf(books, Side::lineType());
    state.append(QString::number(db::ScalarInt(
        books, u"select count(*) from "_s + books.yearTable(db::tables::RadifCheck) + u" where Radif = ?"_s,
        {radif})));
    return state;
}

} // namespace

class TstMoneyTwoWorkstations : public QObject {
    Q_OBJECT

private slots:
    void storesAtOnceLoseNothing();
    void storeWaitingForTheOtherSeesIt_data();
    void storeWaitingForTheOtherSeesIt();
    void chequeChangedElsewhereIsNotWrittenOver_data();
    void chequeChangedElsewhereIsNotWrittenOver();
    void passingFromTheListAfterAChangeElsewhere_data();
    void passingFromTheListAfterAChangeElsewhere();

private:
    template <class Side> void storeWaitingForTheOther(bool sameCheque);
    template <class Side> void actAfterChangeElsewhere(const QString& action, ChequeSince elsewhere);
};

void TstMoneyTwoWorkstations::storesAtOnceLoseNothing()
{
    testsupport::TempBooks shared;
    addParties(shared.books());
    QMutex lock;
    QStringList failures;
    int refused = 0;

    const auto station = [&](int no) {
        int refusedHere = 0;
        try {
            const db::Books books = shared.reopen();
            for (int round = 0; round < Rounds; ++round) {
                const QString failure = work(books, no, round, refusedHere);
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
        const QMutexLocker locked(&lock);
        refused += refusedHere;
    };
    std::thread first(station, 0);
    std::thread second(station, 1);
    first.join();
    second.join();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    // Each shared cheque was stored by one station and refused to the other.
    QCOMPARE(refused, 2 * Rounds);

    const db::Books& books = shared.books();
    qint64 receivedSum = 0;
    qint64 issuedSum = 0;
    for (int round = 0; round < Rounds; ++round) {
        receivedSum += 1'000'000 + round + 1'000'000 + 100 + round + 3'000'000 + round;
        issuedSum += 500'000 + round + 500'000 + 100 + round + 700'000 + round;
    }
    for (const QString& table : {Received::table(), Issued::table()}) {
        const QString year = books.yearTable(table);
        // Three cheques a round, each once, under row numbers 1 … 3 × Rounds.
        QCOMPARE(db::ScalarInt(books, u"select count(*) from "_s + year), qint64(3 * Rounds));
        QCOMPARE(db::ScalarInt(books, u"select count(distinct Radif) from "_s + year), qint64(3 * Rounds));
        QCOMPARE(db::ScalarInt(books, u"select max(Radif) from "_s + year), qint64(3 * Rounds));
    }
    QCOMPARE(db::ScalarInt(books, u"select count(*) from "_s + books.yearTable(db::tables::RadifCheck)),
             qint64(6 * Rounds));
    QCOMPARE(db::ScalarInt(books, u"select sum(Amount) from "_s + books.yearTable(Received::table())),
             receivedSum);
    QCOMPARE(db::ScalarInt(books, u"select sum(Amount) from "_s + books.yearTable(Issued::table())),
             issuedSum);
    // Two lines a cheque, and the balances are the sums of the stored cheques.
    QCOMPARE(linesOf(books, u"CD"_s).size(), 6 * Rounds);
    QCOMPARE(linesOf(books, u"CS"_s).size(), 6 * Rounds);
    QCOMPARE(balanceOf(books, money::ChequesInHandAccNo.toString()), receivedSum);
    QCOMPARE(balanceOf(books, Customer), -receivedSum);
    QCOMPARE(balanceOf(books, money::UnpassedChequesAccNo.toString()), -issuedSum);
    QCOMPARE(balanceOf(books, Consignor), issuedSum);
}

void TstMoneyTwoWorkstations::storeWaitingForTheOtherSeesIt_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<bool>("sameCheque");
    for (const QString& side : {u"received"_s, u"issued"_s}) {
        QTest::addRow("%s, the same cheque", qPrintable(side)) << side << true;
        QTest::addRow("%s, another cheque", qPrintable(side)) << side << false;
    }
}

// One workstation stores a cheque and commits only once the other has checked its own cheque and
// waits for the write lock: the waiting store must see the first one's cheque.
void TstMoneyTwoWorkstations::storeWaitingForTheOtherSeesIt()
{
    QFETCH(QString, side);
    QFETCH(bool, sameCheque);
    if (side == u"received"_s)
        storeWaitingForTheOther<Received>(sameCheque);
    else
        storeWaitingForTheOther<Issued>(sameCheque);
}

template <class Side> void TstMoneyTwoWorkstations::storeWaitingForTheOther(bool sameCheque)
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    const db::Books first = temp.reopen();
    const auto mine = Side::make(u"5001"_s, 1'000'000);
    const auto theirs = sameCheque ? mine : Side::make(u"5002"_s, 2'000'000);

    ChequeSaveResult result;
    QString failure;
    {
        db::Transaction held(first);
        QCOMPARE(typename Side::Service(first).save(mine).radif, 1);
        std::thread other([&] {
            try {
                // A connection serves the thread that opened it.
                result = typename Side::Service(temp.reopen()).save(theirs);
            } catch (const db::Error& e) {
                failure = e.message() + u" / "_s + e.engineText();
            }
        });
        // Long enough for the other to check its cheque and wait, well within the lock's wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        held.commit();
        other.join();
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const db::Books& books = temp.books();
    if (sameCheque) {
        QCOMPARE(result.outcome, ChequeSaveResult::Outcome::Refused);
        QCOMPARE(result.message.text, money::DuplicateChequeMessage(u"5001"_s, 1));
        QCOMPARE(result.field, u"CheckNo"_s);
        QCOMPARE(db::ScalarInt(books, u"select count(*) from "_s + books.yearTable(Side::table())), 1);
        QCOMPARE(linesOf(books, Side::lineType()).size(), 2);
    } else {
        QVERIFY(result.saved());
        QCOMPARE(result.radif, 2);
        QCOMPARE(
            db::ScalarInt(books, u"select count(distinct Radif) from "_s + books.yearTable(Side::table())),
            2);
        QCOMPARE(linesOf(books, Side::lineType()).size(), 4);
    }
}

void TstMoneyTwoWorkstations::chequeChangedElsewhereIsNotWrittenOver_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("action");
    QTest::addColumn<ChequeSince>("elsewhere");
    const QList<std::pair<const char*, ChequeSince>> changes = {{"unchanged", ChequeSince::Unchanged},
                                                                {"changed", ChequeSince::Changed},
                                                                {"deleted", ChequeSince::Deleted}};
    for (const QString& side : {u"received"_s, u"issued"_s}) {
        for (const QString& action : {u"edit"_s, u"store as read"_s, u"delete"_s}) {
            for (const auto& [name, since] : changes)
                QTest::addRow("%s, %s elsewhere, %s", qPrintable(side), name, qPrintable(action))
                    << side << action << since;
        }
    }
}

// One workstation shows a stored cheque; the other changes it, deletes it, or leaves it; then the
// first stores what it typed, stores the cheque as shown (F3/F4, closing), or deletes it.
void TstMoneyTwoWorkstations::chequeChangedElsewhereIsNotWrittenOver()
{
    QFETCH(QString, side);
    QFETCH(QString, action);
    QFETCH(ChequeSince, elsewhere);
    if (side == u"received"_s)
        actAfterChangeElsewhere<Received>(action, elsewhere);
    else
        actAfterChangeElsewhere<Issued>(action, elsewhere);
}

template <class Side>
void TstMoneyTwoWorkstations::actAfterChangeElsewhere(const QString& action, ChequeSince elsewhere)
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    typename Side::Service here(temp.books());
    typename Side::Service there(temp.reopen());
    const int radif = here.save(Side::make(u"6001"_s, 4'000'000)).radif;
    QCOMPARE(radif, 1);
    const auto loaded = here.load(radif); // what this workstation's screen shows

    if (elsewhere == ChequeSince::Changed) {
        auto changed = *there.load(radif);
        changed.amount = 4'500'000;
        changed.sharh = u"اصلاح در ايستگاه ديگر"_s;
        QVERIFY(there.save(changed, there.load(radif)).saved());
    } else if (elsewhere == ChequeSince::Deleted) {
        QVERIFY(there.remove(radif, there.load(radif)));
    }
    const QStringList theirs = stateOf<Side>(temp.books(), radif);

    if (action == u"edit"_s) {
        auto typed = *loaded;
        typed.amount = 4'200'000;
        typed.sharh = u"اصلاح در اين ايستگاه"_s;
        const ChequeSaveResult r = here.save(typed, loaded);
        if (elsewhere == ChequeSince::Unchanged) {
            QVERIFY(r.saved());
            QCOMPARE(here.load(radif)->amount, 4'200'000);
            QCOMPARE(balanceOf(temp.books(), Side::lineType() == u"CD"_s ? Customer : Consignor),
                     Side::lineType() == u"CD"_s ? -4'200'000 : 4'200'000);
            return;
        }
        QCOMPARE(r.outcome, ChequeSaveResult::Outcome::Refused);
        QVERIFY(r.changedElsewhere);
        QCOMPARE(r.message.text, money::ChequeChangedElsewhereQuestion(elsewhere));
    } else if (action == u"store as read"_s) {
        const ChequeSaveResult r = here.save(*loaded, loaded);
        QVERIFY(r.saved());
        QVERIFY(!r.changedElsewhere);
        if (elsewhere != ChequeSince::Unchanged)
            QVERIFY(r.message.isEmpty()); // nothing was written: nothing to announce
    } else {
        const bool removed = here.remove(radif, loaded);
        if (elsewhere == ChequeSince::Changed) {
            QVERIFY(!removed);
        } else {
            // A cheque deleted elsewhere is gone either way: nothing comes back.
            QVERIFY(removed);
            QCOMPARE(stateOf<Side>(temp.books(), radif), QStringList({u"no cheque"_s, u"1"_s}));
            return;
        }
    }
    QCOMPARE(stateOf<Side>(temp.books(), radif), theirs);
}

void TstMoneyTwoWorkstations::passingFromTheListAfterAChangeElsewhere_data()
{
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("passDate");
    QTest::addColumn<qint64>("amount");
    QTest::newRow("amount changed: passed, with the new amount")
        << u"changed"_s << QString() << u"1403/05/03"_s << qint64(8'500'000);
    QTest::newRow("passed elsewhere: its pass date stays")
        << u"passed"_s << u"چک رديف 1 در ايستگاه ديگري پاس شده است."_s << u"1403/05/02"_s
        << qint64(8'000'000);
    QTest::newRow("deleted elsewhere: nothing is passed")
        << u"deleted"_s << u"چک رديف 1 در ايستگاه ديگري حذف شده است."_s << QString() << qint64(0);
}

// The list of unpassed cheques was read before another workstation changed, passed or deleted
// the first of its two cheques; then both are marked passed on 1403/05/03.
void TstMoneyTwoWorkstations::passingFromTheListAfterAChangeElsewhere()
{
    QFETCH(QString, elsewhere);
    QFETCH(QString, refusal);
    QFETCH(QString, passDate);
    QFETCH(qint64, amount);
    testsupport::TempBooks temp;
    addParties(temp.books());
    money::IssuedCheques here(temp.books());
    money::IssuedCheques there(temp.reopen());
    QCOMPARE(here.save(Issued::make(u"7001"_s, 8'000'000)).radif, 1);
    QCOMPARE(here.save(Issued::make(u"7002"_s, 1'000'000)).radif, 2);
    QCOMPARE(here.unpassed().size(), 2); // what the list shows

    money::IssuedCheque changed = *there.load(1);
    if (elsewhere == u"changed"_s) {
        changed.amount = 8'500'000;
        QVERIFY(there.save(changed).saved());
    } else if (elsewhere == u"passed"_s) {
        QVERIFY(there.markPassed(1, u"1403/05/02"_s).saved());
    } else {
        QVERIFY(there.remove(1));
    }

    const ChequeSaveResult r = here.markPassed({{1, u"1403/05/03"_s}, {2, u"1403/05/03"_s}});
    QCOMPARE(r.saved(), refusal.isEmpty());
    QCOMPARE(r.message.text, refusal);
    // All or none: the second cheque is passed only when the first could be.
    QCOMPARE(here.load(2)->passed, refusal.isEmpty());
    const auto first = here.load(1);
    QCOMPARE(first.has_value(), !passDate.isEmpty());
    if (first) {
        QVERIFY(first->passed);
        QCOMPARE(first->passDate, passDate);
        QCOMPARE(first->amount, amount);
    }
}

QTEST_GUILESS_MAIN(TstMoneyTwoWorkstations)
#include "tst_money_two_workstations.moc"

// The upgrade of a company: an older layout completed from the declaration, the ordered steps with
// their data repairs, the stamp, the change notes, and the refusal of newer files; on either engine.
#include "db/books.h"
#include "db/change_notes.h"
#include "db/error.h"
#include "db/layout_stamp.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/schema_upgrade.h"
#include "support/company_snapshot.h"
#include "support/temp_books.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace db;

namespace {

// The working date passed to every upgrade below; changeNotes expects each added note to carry it,
// and notesOfADate expects it as the newest note date.
const QString workingDate = u"1403/06/12"_s;

UpgradeResult upgrade(const Books& books)
{
    return upgradeCompany(books, {workingDate, false});
}

// Overwrites the layout stamp in the Config table's Vrsn column for every row, so a test can make
// the file look as if an older or newer program wrote it.
void setStamp(const Books& books, const QString& stamp)
{
    ExecSQL(books, u"UPDATE ac_t_nn$Config SET Vrsn = ?"_s, {stamp});
}

// What an older program's file lacks, one fault at a time.
enum class Fault { MissingColumn, MissingTable, MissingSeedAccount, MissingIndex, NoStampColumn, OldStamp };

// The stamp is set before the switch because the NoStampColumn case drops Vrsn itself, and
// setStamp would fail on a missing column. OldStamp changes nothing else, so the upgrade then
// finds only the stamp out of date.
void makeOlder(const Books& b, Fault fault)
{
    setStamp(b, u"1399"_s);
    switch (fault) {
    case Fault::MissingColumn:
        // One column goes from a table shared by the company and one from the 1403 year table, so
        // both kinds of table must be completed.
        ExecSQL(b, u"ALTER TABLE ac_t_nn$Config DROP COLUMN IsRndSafi"_s);
        ExecSQL(b, u"ALTER TABLE ac_t_ny$Sanads1403 DROP COLUMN LadingNo1"_s);
        break;
    case Fault::MissingTable:
        ExecSQL(b, u"DROP TABLE "_s + tables::Reminder);
        break;
    case Fault::MissingSeedAccount:
        // The test later expects this account back with its seeded title.
        ExecSQL(b, u"DELETE FROM ac_t_ny$Accounts1403 WHERE Accno = '610001'"_s);
        break;
    case Fault::MissingIndex:
        // The double quotes keep the mixed-case name exactly as created, since an unquoted name
        // would be case-folded on PostgreSQL.
        ExecSQL(b, u"DROP INDEX \"IX_ac_t_ny$Sanads_Acc1403\""_s);
        break;
    case Fault::NoStampColumn:
        ExecSQL(b, u"ALTER TABLE ac_t_nn$Config DROP COLUMN Vrsn"_s);
        break;
    case Fault::OldStamp:
        break;
    }
}

} // namespace

// Qt Test runs each private slot as a test; a slot with a _data twin runs once for each row added
// there.
class TstSchemaUpgrade : public QObject {
    Q_OBJECT

private slots:
    void newCompanyHasNothingToDo();
    void olderLayoutIsCompleted_data();
    void olderLayoutIsCompleted();
    void dataRepairsRunOnceInOrder();
    void priceIndexReachesOlderFiles();
    void unreadableOrNewerStampIsRefused_data();
    void unreadableOrNewerStampIsRefused();
    void changeNotes_data();
    void changeNotes();
    void notesOfADate();
};

// The first upgrade adds the change notes of a fresh company. The snapshot is taken after it, so
// the second run must report the program's stamp on both sides, run no step, add no note and leave
// every row as it was.
void TstSchemaUpgrade::newCompanyHasNothingToDo()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // Notes come with the first start; nothing else changes.
    upgrade(b);
    const QStringList before = testsupport::companySnapshot(b);
    const UpgradeResult r = upgrade(b);
    QCOMPARE(r.stampBefore, programLayout().text());
    QCOMPARE(r.stampAfter, programLayout().text());
    QVERIFY(r.stepsRun.isEmpty());
    QCOMPARE(r.notesAdded, 0);
    QCOMPARE(testsupport::companySnapshot(b), before);
}

void TstSchemaUpgrade::olderLayoutIsCompleted_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("a column missing") << Fault::MissingColumn;
    QTest::newRow("a table missing") << Fault::MissingTable;
    QTest::newRow("a fixed account missing") << Fault::MissingSeedAccount;
    QTest::newRow("a year index missing") << Fault::MissingIndex;
    QTest::newRow("no stamp column") << Fault::NoStampColumn;
    QTest::newRow("an old stamp only") << Fault::OldStamp;
}

// A fresh company gives the reference layout. A second company gets one booked line of 500 and
// then one fault. The upgrade must rebuild the same layout, restore the seed account and keep the
// 500.
void TstSchemaUpgrade::olderLayoutIsCompleted()
{
    QFETCH(Fault, fault);
    testsupport::TempBooks current;
    const QStringList currentLayout = testsupport::layoutSnapshot(current.books());

    testsupport::TempBooks temp;
    const Books& b = temp.books();
    ExecSQL(b, u"INSERT INTO ac_t_ny$SanadDate1403 (SanadNo, Tarikh) VALUES (1, '1403/01/05')"_s);
    ExecSQL(
        b,
        u"INSERT INTO ac_t_ny$Sanads1403 (SanadNo, AccNo, Bed, Bes, Type) VALUES (1, '100001', 500, 0, 'D')"_s);
    makeOlder(b, fault);

    const UpgradeResult r = upgrade(b);
    QCOMPARE(r.stampAfter, programLayout().text());
    QCOMPARE(storedLayoutStamp(b), programLayout().text());
    // A file stamped 1399 reports every migration plus one more step. A file stamped 1404 in
    // dataRepairsRunOnceInOrder reports exactly migrations().size().
    QCOMPARE(r.stepsRun.size(), migrations().size() + 1);
    // Only the layout is compared, because this company holds a booked line that the reference
    // company lacks.
    QCOMPARE(testsupport::layoutSnapshot(b), currentLayout);
    QCOMPARE(ScalarText(b, u"SELECT AccOnvan FROM ac_t_ny$Accounts1403 WHERE Accno = '610001'"_s),
             u"حساب سرمايه اول دوره"_s);
    // The books the user kept are still there.
    QCOMPARE(ScalarInt(b, u"SELECT sum(Bed) FROM ac_t_ny$Sanads1403"_s), 500);

    // A second run changes nothing at all.
    const QStringList after = testsupport::companySnapshot(b);
    // Idempotence: with the stamp now current, nothing is due and the full snapshot stays equal.
    const UpgradeResult again = upgrade(b);
    QVERIFY(again.stepsRun.isEmpty());
    QCOMPARE(testsupport::companySnapshot(b), after);
}

// Five lines go in. Only "kept" has an amount and a type other than zero. After the repairs, the
// lines with zero or null amounts are gone, and so are the type-zero lines even though they carry
// 300. An operator's NULL UserAccess3 becomes 1, while '0' stays.
void TstSchemaUpgrade::dataRepairsRunOnceInOrder()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    ExecSQL(b, u"INSERT INTO ac_t_ny$SanadDate1403 (SanadNo, Tarikh) VALUES (1, '1403/01/05')"_s);
    const QString line =
        u"INSERT INTO ac_t_ny$Sanads1403 (SanadNo, AccNo, Bed, Bes, Type, Sharh) VALUES (1, ?, ?, ?, ?, ?)"_s;
    ExecSQL(b, line, {u"100001"_s, 700, 0, u"D"_s, u"kept"_s});
    ExecSQL(b, line, {u"100001"_s, 0, 0, u"D"_s, u"no amount"_s});
    ExecSQL(b, line, {u"100001"_s, QVariant(), QVariant(), u"K"_s, u"null amounts"_s});
    ExecSQL(b, line, {u"100001"_s, 300, 0, u"0"_s, u"type zero"_s});
    // The padded '0     ' is removed just as '0' is, so the repair compares the type without its
    // trailing blanks.
    ExecSQL(b, line, {u"100002"_s, 0, 300, u"0     "_s, u"type zero padded"_s});
    ExecSQL(
        b,
        u"INSERT INTO pb_t_nn$Operators (OperatorNo, UserName, UserAccess3) VALUES (1, 'a', NULL), (2, 'b', '0')"_s);
    // Stamp 1404 with no step number makes every migration due, but not the extra step that stamp
    // 1399 adds.
    setStamp(b, u"1404"_s);

    const UpgradeResult r = upgrade(b);
    QCOMPARE(r.stampBefore, u"1404"_s);
    QCOMPARE(r.stepsRun.size(), migrations().size());
    // group_concat over all remaining lines yields only "kept", so the four other lines were
    // deleted.
    QCOMPARE(ScalarText(b, u"SELECT group_concat(Sharh) FROM ac_t_ny$Sanads1403"_s), u"kept"_s);
    QCOMPARE(
        ScalarText(
            b,
            u"SELECT group_concat(UserAccess3, ',') FROM (SELECT UserAccess3 FROM pb_t_nn$Operators ORDER BY OperatorNo)"_s),
        u"1,0"_s);

    // Done steps are not run again: a later line of no amount stays.
    ExecSQL(b, line, {u"100001"_s, 0, 0, u"D"_s, u"later"_s});
    // The stamp now records every step, so a re-run finds none due. The new zero-amount line
    // survives, leaving two lines: "kept" and "later".
    QVERIFY(upgrade(b).stepsRun.isEmpty());
    QCOMPARE(ScalarInt(b, u"SELECT count(*) FROM ac_t_ny$Sanads1403"_s), 2);
}

// Stamp "1404.5" marks steps up to 5 as done. Only migrations with step above 5 may run, in list
// order, and one of them must recreate the sales index of the year with its two columns.
void TstSchemaUpgrade::priceIndexReachesOlderFiles()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // The name is matched in lower case, so the count does not depend on the case in which the
    // name was stored.
    const auto indexCount = [&b]() {
        return ScalarInt(b, u"SELECT count(*) FROM sqlite_master WHERE type = 'index' AND lower(name) LIKE "
                            "'ix_ac_t_ny$foroosh_fi%'"_s);
    };
    QCOMPARE(indexCount(), 1);
    // A file stamped before the index: the year has its sales but not the index.
    ExecSQL(b, u"DROP INDEX \"IX_ac_t_ny$Foroosh_Fi1403\""_s);
    setStamp(b, u"1404.5"_s);

    const UpgradeResult r = upgrade(b);
    QStringList after5;
    // The expected list is built in migrations() order, so the comparison checks the order of the
    // steps as well as which steps ran.
    for (const Migration& m : migrations()) {
        if (m.step > 5)
            after5.append(m.what);
    }
    QCOMPARE(r.stepsRun, after5);
    QCOMPARE(indexCount(), 1);
    QCOMPARE(testsupport::indexColumns(b, u"IX_ac_t_ny$Foroosh_Fi1403"_s).toLower(), u"fi,nesiehno"_s);
}

void TstSchemaUpgrade::unreadableOrNewerStampIsRefused_data()
{
    QTest::addColumn<QString>("stamp");
    QTest::newRow("a later series") << u"1405"_s;
    // One step past the program's own layout in the same series, e.g. series 1404 at step 7 gives
    // "1404.8".
    QTest::newRow("a later step") << (QString::number(layoutSeries) + u'.' +
                                      QString::number(programLayout().step + 1));
    QTest::newRow("unreadable") << u"v2-beta"_s;
}

// The seed account is deleted first, so any upgrade that did run would show up in the snapshot.
// The error must name the refused stamp, and no row may change.
void TstSchemaUpgrade::unreadableOrNewerStampIsRefused()
{
    QFETCH(QString, stamp);
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    ExecSQL(b, u"DELETE FROM ac_t_ny$Accounts1403 WHERE Accno = '610001'"_s);
    setStamp(b, stamp);
    const QStringList before = testsupport::companySnapshot(b);
    try {
        upgrade(b);
        QFAIL("the upgrade ran on a file it must not write");
    } catch (const Error& e) {
        // On failure, QVERIFY2 prints the actual message.
        QVERIFY2(e.message().contains(stamp), qPrintable(e.message()));
    }
    QCOMPARE(testsupport::companySnapshot(b), before);
}

void TstSchemaUpgrade::changeNotes_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("newFeatures");
    // The "all" row stores every note, so the upgrade has nothing new to announce and newFeatures
    // must be false.
    const int all = int(programChangeNotes().size());
    QTest::newRow("none yet") << 0 << true;
    QTest::newRow("some") << 5 << true;
    QTest::newRow("all") << all << false;
}

void TstSchemaUpgrade::changeNotes()
{
    QFETCH(int, stored);
    QFETCH(bool, newFeatures);
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // The first `stored` program notes are stored with IDs 1 to stored under an older date, as an
    // earlier run would have left them.
    for (int id = 1; id <= stored; ++id)
        ExecSQL(
            b,
            u"INSERT INTO pb_t_nn$Changes (ID, Tarikh, Sharh, IsLast, status) VALUES (?, '1402/01/01', ?, 1, 1)"_s,
            {id, programChangeNotes().at(id - 1)});

    // The missing notes get the working date and IDs that continue up to all. For example, stored
    // 5 gives notesAdded all - 5 and max(ID) all.
    const UpgradeResult first = upgrade(b);
    const int all = int(programChangeNotes().size());
    QCOMPARE(first.newFeatures, newFeatures);
    QCOMPARE(first.notesAdded, all - stored);
    QCOMPARE(ScalarInt(b, u"SELECT count(*) FROM pb_t_nn$Changes WHERE Tarikh = ?"_s, {workingDate}),
             all - stored);
    QCOMPARE(ScalarInt(b, u"SELECT max(ID) FROM pb_t_nn$Changes"_s), all);
    QCOMPARE(ScalarText(b, u"SELECT Sharh FROM pb_t_nn$Changes WHERE ID = ?"_s, {all}),
             programChangeNotes().last());

    // Notes are matched to what is stored, so a second run adds none and reports no new features.
    const UpgradeResult second = upgrade(b);
    QVERIFY(!second.newFeatures);
    QCOMPARE(second.notesAdded, 0);
    QCOMPARE(ScalarInt(b, u"SELECT count(*) FROM pb_t_nn$Changes"_s), all);
}

void TstSchemaUpgrade::notesOfADate()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // With no note stored, the date passed in comes back.
    QCOMPARE(newestChangeNoteDate(b, workingDate), workingDate);
    ExecSQL(b, u"INSERT INTO pb_t_nn$Changes (ID, Tarikh, Sharh, IsLast, status) VALUES (1, '1402/01/01', "
               u"'a', 1, 1), "
               u"(2, '1402/01/01', 'b', 1, 1)"_s);
    upgrade(b);
    QCOMPARE(changeNoteDates(b), (QStringList{u"1402/01/01"_s, workingDate}));
    // Once notes exist, the newest stored date wins over the given one.
    QCOMPARE(newestChangeNoteDate(b, u"1300/01/01"_s), workingDate);
    const QList<ChangeNote> old = changeNotesOf(b, u"1402/01/01"_s);
    QCOMPARE(old.size(), 2);
    // Notes of a date come back in ID order, so "b" is second.
    QCOMPARE(old.at(1).text, u"b"_s);
    // The program's notes take IDs after the two stored ones, so the first one is 3.
    QCOMPARE(changeNotesOf(b, workingDate).first().id, 3);
}

QTEST_GUILESS_MAIN(TstSchemaUpgrade)
#include "tst_schema_upgrade.moc"

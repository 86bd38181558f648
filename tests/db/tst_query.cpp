// The query layer on a real company database: naming rule, rewrite, query object, scalar
// routines, row builders, change flags, transactions and the SQL functions.
#include "db/books.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/field_buffer.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/sql_functions.h"
#include "db/sql_rewrite.h"
#include "db/transaction.h"
#include "support/temp_books.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace db;

// Each test builds its own TempBooks, a fresh company database for year 1403, so no slot sees rows
// written by another; each data-driven slot is paired with a _data function that adds its columns
// and rows.
class TstQuery : public QObject {
    Q_OBJECT

private slots:
    void yearTable_data();
    void yearTable();
    void yearTableRefusesBadSuffixOrName();
    void rewrite_data();
    void rewrite();
    void rewrittenConditionsRun();
    void walkAndFieldsIgnoreCase();
    void scalarsOfEmptyResultsAndNulls();
    void scalarIntKeepsLargeSums();
    void valuesRoundTripAsTyped_data();
    void valuesRoundTripAsTyped();
    void engineErrorCarriesItsText();
    void preparedStatementRunsAgainWithNewValues();
    void fastStatementReadsAsTheQueryObject_data();
    void fastStatementReadsAsTheQueryObject();
    void fastStatementWritesRunsAgainAndFails();
    void namedPlaceholderUsedTwice();
    void numberedPlaceholders_data();
    void numberedPlaceholders();
    void nullSafeComparisons_data();
    void nullSafeComparisons();
    void insertRecordRouting_data();
    void insertRecordRouting();
    void insertWithNextKey();
    void emptyUnquotedEntries();
    void quotedNullTextIsNull();
    void insertReturningMaxGivesTheIdentity();
    void saveRecordUpdatesOrInserts();
    void accessRing();
    void transactionRollsBackEverything();
    void nestedTransactions();
    void failedCommitLeavesNothing();
    void refusedStatementLeavesTheTransactionQuietly();
    void sqlFunctions_data();
    void sqlFunctions();
    void declaredWidthIsEnforced();
};

void TstQuery::yearTable_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("expected");
    // YearTable appends the books' year to a year-table literal, so ac_t_ny$Sanads becomes
    // ac_t_ny$Sanads1403.
    QTest::newRow("journal") << db::tables::Sanads << u"ac_t_ny$Sanads1403"_s;
    // With an empty literal only the year itself comes back.
    QTest::newRow("empty literal") << QString() << u"1403"_s;
}

void TstQuery::yearTable()
{
    QFETCH(QString, literal);
    QFETCH(QString, expected);
    testsupport::TempBooks temp;
    QCOMPARE(YearTable(temp.books(), literal), expected);
    // Books::yearTable takes the name without its first eight characters, the ac_t_ny$ prefix, so
    // Sanads must give the same full name; the empty row has no name to pass and is skipped.
    if (!literal.isEmpty())
        QCOMPARE(temp.books().yearTable(literal.mid(8)), expected);
}

void TstQuery::yearTableRefusesBadSuffixOrName()
{
    testsupport::TempBooks temp;
    // Anything after the table name, here a second statement, makes YearTable throw instead of
    // building SQL from it.
    QVERIFY_THROWS_EXCEPTION(Error, YearTable(temp.books(), u"ac_t_ny$Sanads; drop table x"_s));
    // A year must be digits only: the letter o here and the trailing condition below both make the
    // Books constructor throw.
    QVERIFY_THROWS_EXCEPTION(Error, Books(temp.books().sharedConnection(), u"14o3"_s));
    QVERIFY_THROWS_EXCEPTION(Error, Books(temp.books().sharedConnection(), u"1403 or 1=1"_s));
    // Books without a year: asking it for a year table throws, since there is no suffix to append.
    const Books noYear(temp.books().sharedConnection());
    QVERIFY_THROWS_EXCEPTION(Error, YearTable(noYear, db::tables::Sanads));
}

void TstQuery::rewrite_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // The rewrite rules by example: a flag right after = becomes a comparison with zero (=true to
    // <>0, =false to =0), a flag after a blank or another operator becomes 1 or 0, and quotes,
    // names, placeholders and longer words are left alone.
    QTest::newRow("=true and =false")
        << u"Where Closed=true And Open=false"_s << u"Where Closed<>0 And Open=0"_s;
    QTest::newRow("blank before true") << u"Where X = true"_s << u"Where X = 1"_s;
    QTest::newRow("case ignored") << u"select TRUE, False"_s << u"select 1, 0"_s;
    QTest::newRow("literal untouched") << u"insert into t values('true story', 'false')"_s
                                       << u"insert into t values('true story', 'false')"_s;
    // The doubled quote must not end the literal early, or the true inside it would be rewritten
    // and the a=true after it missed.
    QTest::newRow("doubled quote in literal")
        << u"select 'it''s true' where a=true"_s << u"select 'it''s true' where a<>0"_s;
    QTest::newRow("names keep their letters")
        << u"select IsTrue, falsely, t.true_x from t"_s << u"select IsTrue, falsely, t.true_x from t"_s;
    QTest::newRow("placeholder") << u"where a = :true and b = ?"_s << u"where a = :true and b = ?"_s;
    QTest::newRow("quoted name") << u"select \"true\" from t"_s << u"select \"true\" from t"_s;
    QTest::newRow("trim functions") << u"select RTRIM(LTRIM(x)) where y=true"_s
                                    << u"select RTRIM(LTRIM(x)) where y<>0"_s;
    QTest::newRow("comparison kept") << u"where a>=true"_s << u"where a>=1"_s;
}

void TstQuery::rewrite()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(SqlDialectRewrite(sql), expected);
}

void TstQuery::rewrittenConditionsRun()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // The rewritten flags must also run on the engine: Status=true and Status=false become
    // Status<>0 and Status=0, and each query finds only its row.
    ExecSQL(
        b, u"insert into pb_t_nn$AccessMenu (OperatorNo, MenuName, Status) values (1, 'true story', true)"_s);
    ExecSQL(b, u"insert into pb_t_nn$AccessMenu (OperatorNo, MenuName, Status) values (2, 'N2', false)"_s);
    QCOMPARE(ScalarText(b, u"select MenuName from pb_t_nn$AccessMenu where Status=true"_s), u"true story"_s);
    QCOMPARE(ScalarInt(b, u"select OperatorNo from pb_t_nn$AccessMenu where Status=false"_s), 2);
    QCOMPARE(ScalarInt(b, u"select count(*) from pb_t_nn$AccessMenu where Status = true"_s), 1);
}

void TstQuery::walkAndFieldsIgnoreCase()
{
    testsupport::TempBooks temp;
    AQuery q(temp.books());
    // The fresh books hold seven accounts under parent 70, 700001 to 700007, and the order by
    // fixes their positions.
    q.prepare(u"select AccNo, AccOnvan, Necessary from "_s + temp.books().yearTable(db::tables::Accounts) +
              u" where PAccno = ? order by AccNo"_s);
    q.addBind(u"70"_s);
    q.open();
    QVERIFY(q.Active());
    QCOMPARE(q.RecordCount(), 7);
    QCOMPARE(q.FieldCount(), 3);
    QCOMPARE(q.FieldName(1), u"AccOnvan"_s);
    // Record numbers start at 1, and an opened query stands on its first row.
    QCOMPARE(q.RecNo(), 1);
    // Field names are looked up without regard to case, so accno, ACCNO and AccNo reach the same
    // column.
    QCOMPARE(q.AsString(u"accno"_s), u"700001"_s);
    QCOMPARE(q.AsInteger(u"ACCNO"_s), 700001);
    QCOMPARE(q.AsBoolean(u"necessary"_s), true);
    q.Last();
    QCOMPARE(q.AsString(u"AccNo"_s), u"700007"_s);
    q.Prior();
    QCOMPARE(q.AsString(u"AccNo"_s), u"700006"_s);
    q.setRecNo(2);
    QCOMPARE(q.Fields(0), u"700002"_s);
    q.setRecNo(99); // ignored
    QCOMPARE(q.RecNo(), 2);
    int seen = 0;
    // First rewinds after the jumps above; the loop visits each of the seven rows once before Eof.
    for (q.First(); !q.Eof(); q.Next())
        ++seen;
    QCOMPARE(seen, 7);
    QCOMPARE(q.AsString(u"AccNo"_s), QString()); // past the last row reads empty
    // An unknown field throws, unlike reading past the last row, which gives empty text.
    QVERIFY_THROWS_EXCEPTION(Error, q.AsString(u"NoSuchField"_s));
    QVERIFY(q.GetTableNames().contains(u"ac_t_ny$Sanads1403"_s));
    QVERIFY(q.GetTableNames().contains(db::tables::Config));
}

void TstQuery::scalarsOfEmptyResultsAndNulls()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    const QString sanads = b.yearTable(db::tables::Sanads);
    // max over an empty table is NULL, which ScalarInt reads as 0, the same as a select that
    // returns no row.
    QCOMPARE(ScalarInt(b, u"select max(SID) from "_s + sanads), 0);
    QCOMPARE(ScalarInt(b, u"select SID from "_s + sanads), 0);
    QCOMPARE(ScalarText(b, u"select Sharh from "_s + sanads), QString());
    QCOMPARE(ScalarFloat(b, u"select sum(Bed) from "_s + sanads), 0.0);
    QCOMPARE(ScalarBool(b, u"select Status from "_s + sanads), false);
    // A NULL in an existing row reads as empty text, the same as no row at all.
    QCOMPARE(ScalarText(b, u"select T2 from ac_t_nn$Config"_s), QString()); // NULL column
    QCOMPARE(ScalarText(b, u"select CurrentMaliYear from pb_t_nn$SystemConfig"_s), u"1403"_s);
}

// Sums of amounts pass two thousand million rials easily; they must not be cut to 32 bits.
void TstQuery::scalarIntKeepsLargeSums()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // Document 1 gets its date row before the journal lines below refer to SanadNo 1.
    ExecSQL(b, u"insert into "_s + b.yearTable(db::tables::SanadDate) + u" values (1, '1403/01/01')"_s);
    // Three lines of 2,000,000,000 sum to 6,000,000,000, beyond the 2,147,483,647 a 32-bit integer
    // holds.
    for (int i = 0; i < 3; ++i)
        ExecSQL(b,
                u"insert into "_s + b.yearTable(db::tables::Sanads) +
                    u" (SanadNo, AccNo, Bed, Bes) values (1, ?, ?, 0)"_s,
                {u"100001"_s, Q_INT64_C(2000000000)});
    QCOMPARE(ScalarInt(b, u"select sum(Bed) from "_s + b.yearTable(db::tables::Sanads)),
             Q_INT64_C(6000000000));
    // The same sum divided by 4 is 1,500,000,000, read back exactly as a float.
    QCOMPARE(ScalarFloat(b, u"select sum(Bed) / 4 from "_s + b.yearTable(db::tables::Sanads)), 1500000000.0);
}

void TstQuery::valuesRoundTripAsTyped_data()
{
    QTest::addColumn<QString>("value");
    // Each row is a text that would break a statement if pasted into it: quotes, a second
    // statement, mixed quote kinds, the flag words and blanks at both ends.
    QTest::newRow("apostrophe") << u"O'Brien"_s;
    QTest::newRow("doubled") << u"it''s"_s;
    // Run as SQL, this would empty the reminders; the final count of 3 shows it was stored as
    // data.
    QTest::newRow("statement") << u"x'); delete from pb_t_nn$Reminder; --"_s;
    QTest::newRow("persian") << u"بار 'سيب' \"درجه يک\" از مشهد"_s;
    QTest::newRow("flag words") << u"true story, false start"_s;
    QTest::newRow("blanks kept") << u"  دو  "_s;
}

void TstQuery::valuesRoundTripAsTyped()
{
    QFETCH(QString, value);
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // A fixed row, so the count of 3 at the end also shows nothing was deleted.
    ExecSQL(b, u"insert into pb_t_nn$Reminder (Tarikh, Sharh, Status) values ('1403/01/01', 'keep', 1)"_s);

    ExecSQL(b, u"insert into pb_t_nn$Reminder (Tarikh, Sharh, Status) values (?, ?, 1)"_s,
            {u"1403/01/02"_s, value});
    // Second path: FieldBuffer quotes the entries not marked Unquoted, and InsertRow builds the
    // statement from them.
    FieldBuffer f;
    f.add(u"Tarikh"_s, u"1403/01/03"_s);
    f.add(u"Sharh"_s, value);
    f.add(u"Status"_s, u"1"_s, FieldBuffer::Unquoted);
    InsertRow(b, db::tables::Reminder, f);

    // Both copies must equal the typed value character for character, blanks and flag words
    // included.
    QCOMPARE(ScalarText(b, u"select Sharh from pb_t_nn$Reminder where Tarikh = '1403/01/02'"_s), value);
    QCOMPARE(ScalarText(b, u"select Sharh from pb_t_nn$Reminder where Tarikh = '1403/01/03'"_s), value);
    QCOMPARE(ScalarInt(b, u"select count(*) from pb_t_nn$Reminder where Sharh = ?"_s, {value}), 2);
    QCOMPARE(ScalarInt(b, u"select count(*) from pb_t_nn$Reminder"_s), 3);
}

void TstQuery::engineErrorCarriesItsText()
{
    testsupport::TempBooks temp;
    try {
        // The misspelled keyword fails in the engine; the Error keeps the engine's own text and
        // the SQL as sent.
        ExecSQL(temp.books(), u"selec 1"_s);
        QFAIL("no error");
    } catch (const Error& e) {
        QVERIFY2(e.engineText().contains(u"syntax error"_s), qPrintable(e.engineText()));
        QCOMPARE(e.sql(), u"selec 1"_s);
    }
    try {
        // The missing-table wording differs by engine, so either is accepted below.
        ScalarInt(temp.books(), u"select count(*) from ac_t_ny$Nothing1403"_s);
        QFAIL("no error");
    } catch (const Error& e) {
        QVERIFY2(e.engineText().contains(u"no such table"_s) || e.engineText().contains(u"does not exist"_s),
                 qPrintable(e.engineText()));
    }
    // Two statements in one text would run only the first: refused as a whole.
    ExecSQL(temp.books(), u"insert into ac_t_nn$Items values (1, 'a')"_s);
    // Run in full, the second delete would clear ac_t_nn$Tel too; the whole text is refused and
    // the single Items row stays.
    QVERIFY_THROWS_EXCEPTION(Error,
                             ExecSQL(temp.books(), u"delete from ac_t_nn$Items; delete from ac_t_nn$Tel"_s));
    QCOMPARE(ScalarInt(temp.books(), u"select count(*) from ac_t_nn$Items"_s), 1);
}

void TstQuery::preparedStatementRunsAgainWithNewValues()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    AQuery q(b);
    q.prepare(u"insert into ac_t_nn$Items (ItemNo, ItemName) values (?, ?)"_s);
    for (int i = 1; i <= 5; ++i) {
        q.bind(0, i);
        q.bind(1, QString(u"کالا "_s + QString::number(i)));
        QCOMPARE(q.ExecSQL(), 1);
    }
    // Item numbers 1 to 5 sum to 15, so each run stored its own bound number.
    QCOMPARE(ScalarInt(b, u"select sum(ItemNo) from ac_t_nn$Items"_s), 15);
    QCOMPARE(ScalarText(b, u"select ItemName from ac_t_nn$Items where ItemNo = 4"_s), u"کالا 4"_s);
}

void TstQuery::fastStatementReadsAsTheQueryObject_data()
{
    // Each row is an SQL expression read through both paths, AQuery and PreparedStatement, and
    // compared.
    QTest::addColumn<QString>("stored"); // an SQL expression
    QTest::newRow("integer") << u"42"_s;
    // 9,007,199,254,740,993 is 2^53 + 1, which a double cannot hold, so the integer read must stay
    // exact.
    QTest::newRow("large integer") << u"9007199254740993"_s;
    QTest::newRow("negative") << u"-1300"_s;
    // The row names give the expected rounding, but the test checks only that both paths agree.
    QTest::newRow("float rounds half away") << u"2.5"_s;
    QTest::newRow("negative float") << u"-2.5"_s;
    QTest::newRow("float text") << u"0.1 + 0.2"_s;
    QTest::newRow("numeric text") << u"' 17 '"_s;
    QTest::newRow("decimal text") << u"'3.75'"_s;
    // Blank text and null count as numbers below, so integer and real must read them without
    // throwing.
    QTest::newRow("blank text") << u"''"_s;
    QTest::newRow("null") << u"null"_s;
    QTest::newRow("persian text") << u"'صندوق'"_s;
}

void TstQuery::fastStatementReadsAsTheQueryObject()
{
    QFETCH(QString, stored);
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // The where clause keeps exactly the one inserted item, so next() succeeds once and then
    // fails.
    const QString sql = u"select "_s + stored + u" from ac_t_nn$Items where ItemNo = ? or ItemNo is null"_s;
    ExecSQL(b, u"insert into ac_t_nn$Items (ItemNo, ItemName) values (1, 'x')"_s);
    AQuery q = OpenQuery(b, sql, {1});
    PreparedStatement fast(b, sql);
    fast.bind(0, 1);
    QVERIFY(fast.next());
    // Text and null state must agree on every row; the value is compared only when not null.
    QCOMPARE(fast.text(0), q.Fields(0));
    QCOMPARE(fast.isNull(0), q.isNull(q.FieldName(0)));
    if (!q.isNull(q.FieldName(0)))
        QCOMPARE(fast.value(0), q.fieldValue(0));
    // Only the Persian text row is taken as no number; every other row must convert exactly as
    // AQuery does.
    const bool isNumber = stored != u"'صندوق'"_s;
    if (isNumber) {
        QCOMPARE(fast.integer(0), q.AsInteger(q.FieldName(0)));
        QCOMPARE(fast.real(0), q.AsFloat(q.FieldName(0)));
    } else {
        // Text that is no number throws on a numeric read instead of giving 0.
        QVERIFY_THROWS_EXCEPTION(Error, fast.integer(0));
        QVERIFY_THROWS_EXCEPTION(Error, fast.real(0));
    }
    QVERIFY(!fast.next());
}

void TstQuery::fastStatementWritesRunsAgainAndFails()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // An access code takes a slot of the ring, whose flags record which statement kinds ran since.
    const int code = b.connection().accessRing().getAccessCode();
    PreparedStatement insert(b, u"insert into pb_t_nn$Reminder (Tarikh, Sharh, Status) values (?, ?, ?)"_s);
    {
        Transaction t(b);
        for (int i = 1; i <= 300; ++i) {
            insert.bind(0, u"1403/01/01"_s);
            // A null text is stored as '' in the NOT NULL column, as the query object binds it.
            insert.bind(1, i % 2 ? QString(u"یادداشت "_s + QString::number(i)) : QString());
            // Status is true for every third i, 100 rows of 300.
            insert.bind(2, QVariant(i % 3 == 0));
            QCOMPARE(insert.exec(), 1);
        }
        t.commit();
    }
    QVERIFY(b.connection().accessRing().getLastAccess(code).Insert);
    // The 150 even values of i bound a null text, stored as empty text.
    QCOMPARE(ScalarInt(b, u"select count(*) from pb_t_nn$Reminder where Sharh = ''"_s), 150);
    QCOMPARE(ScalarInt(b, u"select sum(Status) from pb_t_nn$Reminder"_s), 100);

    // Read part of the rows, bind a new value, read again from the start.
    PreparedStatement select(b, u"select Sharh from pb_t_nn$Reminder where Sharh like ? order by Sharh"_s);
    // The sorted first match is the text ending in 1, shorter than the others sharing the prefix.
    select.bind(0, u"یادداشت 1%"_s);
    QVERIFY(select.next());
    QCOMPARE(select.text(0), u"یادداشت 1"_s);
    // Binding again while rows remain unread starts a new run from the first row.
    select.bind(0, u"یادداشت 29%"_s);
    QStringList found;
    while (select.next())
        found.append(select.text(0));
    // Even rows hold empty text, so the pattern ending 29 finds 29 and the odd 291 to 299, six
    // rows in order.
    QCOMPARE(found, (QStringList{u"یادداشت 29"_s, u"یادداشت 291"_s, u"یادداشت 293"_s, u"یادداشت 295"_s,
                                 u"یادداشت 297"_s, u"یادداشت 299"_s}));

    // A refused row throws with the engine's text; the statement runs again afterwards, and a
    // failed transaction leaves nothing behind.
    insert.bindNull(0);
    QVERIFY_THROWS_EXCEPTION(Error, insert.exec());
    try {
        // The first insert succeeds, the NULL one then throws before commit, and leaving the block
        // undoes both.
        Transaction t(b);
        insert.bind(0, u"1403/01/02"_s);
        QCOMPARE(insert.exec(), 1);
        insert.bindNull(0);
        insert.exec();
        t.commit();
        QFAIL("a NULL date was stored");
    } catch (const Error& e) {
        // The engines word the NOT NULL refusal differently; either spelling is accepted.
        QVERIFY2(e.engineText().contains(u"NOT NULL"_s, Qt::CaseInsensitive) ||
                     e.engineText().contains(u"not-null"_s),
                 qPrintable(e.message()));
    }
    QCOMPARE(ScalarInt(b, u"select count(*) from pb_t_nn$Reminder where Tarikh = '1403/01/02'"_s), 0);
    // A statement the engine cannot prepare throws when constructed, before any bind.
    QVERIFY_THROWS_EXCEPTION(Error, PreparedStatement(b, u"select nothing from nowhere"_s));
}

void TstQuery::namedPlaceholderUsedTwice()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    const QString accounts = b.yearTable(db::tables::Accounts);
    // One map entry serves both uses of :a; rows with Accno 61 or PAccno 61 number 2 in the fresh
    // books.
    QCOMPARE(ScalarInt(b, u"select count(*) from "_s + accounts + u" where Accno = :a or PAccno = :a"_s,
                       QVariantMap{{u"a"_s, u"61"_s}}),
             2);
    AQuery q(b);
    q.prepare(u"select AccOnvan from "_s + accounts + u" where Accno = :acc"_s);
    q.bind(u":acc"_s, u"610001"_s);
    q.open();
    QCOMPARE(q.AsString(u"AccOnvan"_s), u"حساب سرمايه اول دوره"_s);
}

void TstQuery::numberedPlaceholders_data()
{
    QTest::addColumn<QString>("condition"); // on ac_t_nn$Items, rows 1 "a", 2 "b", 3 "c"
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("count");
    // ?N takes value N-1 of the list: 1 <= ItemNo <= 2 gives items 1 and 2.
    QTest::newRow("in order") << u"ItemNo >= ?1 and ItemNo <= ?2"_s << QVariantList{1, 2} << 2;
    // Order in the text does not matter: ?1 is 2 and ?2 is 3, so items 2 and 3.
    QTest::newRow("out of order") << u"ItemNo <= ?2 and ItemNo >= ?1"_s << QVariantList{2, 3} << 2;
    // ?1 is 2 in both places, so ItemNo is 2 or 3.
    QTest::newRow("one used twice") << u"ItemNo = ?1 or ItemNo = ?1 + 1"_s << QVariantList{2} << 2;
    // ?2 is c and ?1 is 2: items 2 and 3 pass the number, and only item 2 is not named c.
    QTest::newRow("text and a number")
        << u"ItemName <> ?2 and ItemNo >= ?1"_s << QVariantList{2, u"c"_s} << 1;
    // The plain ? after ?1 takes the second value, b; of items 2 and 3 only item 3 is not b.
    QTest::newRow("a plain one after them")
        << u"ItemNo >= ?1 and ItemName <> ?"_s << QVariantList{2, u"b"_s} << 1;
    // The '?2' in quotes is text; only ?1, 3, is bound, and item 3 is named c, not ?2.
    QTest::newRow("in a literal") << u"ItemName <> '?2' and ItemNo = ?1"_s << QVariantList{3} << 1;
}

// The file engine's "?1", "?2" (a number used again, in any order) run on either engine through
// the statement that binds by position, as the reports use them.
void TstQuery::numberedPlaceholders()
{
    QFETCH(QString, condition);
    QFETCH(QVariantList, values);
    QFETCH(int, count);
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    ExecSQL(b, u"insert into ac_t_nn$Items (ItemNo, ItemName) values (1, 'a'), (2, 'b'), (3, 'c')"_s);
    PreparedStatement fast(b, u"select count(*) from ac_t_nn$Items where "_s + condition);
    for (int i = 0; i < values.size(); ++i)
        fast.bind(i, values.at(i));
    QVERIFY(fast.next());
    QCOMPARE(fast.integer(0), count);
}

void TstQuery::nullSafeComparisons_data()
{
    // Two copies of {NULL, 'a'} joined on the tested comparison: is matches NULL with NULL and a
    // with a, is not the two mixed pairs, 2 either way.
    const QString pairs =
        u"select count(*) from (select null K union all select 'a') X join (select null K union "
        u"all select 'a') Y on "_s;
    // The text a is b checks that is and is not inside a literal are left alone.
    const QString one = u"select count(*) from (select null K union all select 'a is b') X where "_s;
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("count");
    QTest::newRow("is") << pairs + u"X.K is Y.K"_s << 2;
    QTest::newRow("is not") << pairs + u"X.K IS NOT Y.K"_s << 2;
    QTest::newRow("is null") << one + u"X.K is null"_s << 1;
    QTest::newRow("is not null") << one + u"X.K is not null"_s << 1;
    QTest::newRow("in a literal") << one + u"X.K = 'a is b'"_s << 1;
}

// The file engine's null-safe "a is b" compares alike on either engine.
void TstQuery::nullSafeComparisons()
{
    QFETCH(QString, sql);
    QFETCH(int, count);
    testsupport::TempBooks temp;
    QCOMPARE(ScalarInt(temp.books(), sql), count);
}

void TstQuery::insertRecordRouting_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("stored");
    // Company (nn) and program tables keep their name; a year (ny) table gets the suffix 1403.
    QTest::newRow("company table") << db::tables::Tel << db::tables::Tel;
    QTest::newRow("program table") << db::tables::AccessMenu << db::tables::AccessMenu;
    QTest::newRow("year table") << db::tables::Foroosh << u"ac_t_ny$Foroosh1403"_s;
    QTest::newRow("already suffixed") << u"ac_t_ny$Foroosh1403"_s << u"ac_t_ny$Foroosh1403"_s;
    // A name with an underscore after the prefix is taken as already complete and not suffixed.
    QTest::newRow("underscore after prefix") << u"ac_t_ny$Foroosh_x"_s << u"ac_t_ny$Foroosh_x"_s;
}

void TstQuery::insertRecordRouting()
{
    QFETCH(QString, literal);
    QFETCH(QString, stored);
    testsupport::TempBooks temp;
    QCOMPARE(ResolveTableName(temp.books(), literal), stored);

    if (stored == u"ac_t_nn$Tel") {
        FieldBuffer f;
        f.add(u"Name"_s, u"علي"_s);
        f.add(u"Family"_s, u"رضايي"_s);
        // With a key column named, InsertRecord returns the new identity, 1 in the empty table.
        QCOMPARE(InsertRecord(temp.books(), literal, f, u"TelId"_s), 1);
        QCOMPARE(ScalarText(temp.books(), u"select Family from ac_t_nn$Tel"_s), u"رضايي"_s);
    } else if (literal == u"ac_t_ny$Foroosh") {
        ExecSQL(temp.books(), u"insert into ac_t_nn$Items (ItemNo, ItemName) values (1, 'x')"_s);
        FieldBuffer f;
        f.add(u"LadingNo"_s, 7, FieldBuffer::Unquoted);
        f.add(u"Tarikh"_s, u"1403/02/01"_s);
        f.add(u"ItemNo"_s, u"1"_s, FieldBuffer::Unquoted);
        // With no key column named, InsertRecord returns 0; the row still lands in the resolved
        // year table.
        QCOMPARE(InsertRecord(temp.books(), literal, f), 0);
        QCOMPARE(ScalarInt(temp.books(), u"select LadingNo from ac_t_ny$Foroosh1403"_s), 7);
    }
}

void TstQuery::insertWithNextKey()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    const QString dates = b.yearTable(db::tables::SanadDate);
    FieldBuffer f;
    // add returns the entry's 1-based position; the key entry stays empty for InsertWithNextKey to
    // fill.
    const int key = f.add(u"SanadNo"_s, QString(), FieldBuffer::Unquoted);
    f.add(u"Tarikh"_s, u"1403/01/01"_s);
    // The next key is the largest SanadNo plus 1, so 1 in the empty table, and that key is
    // returned.
    QCOMPARE(InsertWithNextKey(b, dates, f, key), 1);
    QCOMPARE(ScalarInt(b, u"select SanadNo from "_s + dates + u" where Tarikh = '1403/01/01'"_s), 1);

    ExecSQL(b, u"insert into "_s + dates + u" values (41, '1403/01/05')"_s);
    // Entry 2 is Tarikh; the key is filled again from the largest, 41 + 1 = 42.
    f.setValue(2, u"1403/01/06"_s);
    QCOMPARE(InsertWithNextKey(b, dates, f, key), 42);
    QCOMPARE(ScalarInt(b, u"select SanadNo from "_s + dates + u" where Tarikh = '1403/01/06'"_s), 42);
}

// An empty unquoted entry is NULL for InsertRow and UpdateRow, but 0 when InsertWithNextKey
// writes the first row of an empty table.
void TstQuery::emptyUnquotedEntries()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    FieldBuffer f;
    const int key = f.add(u"ID"_s, QString(), FieldBuffer::Unquoted);
    f.add(u"Sharh"_s, u"نکته"_s);
    f.add(u"IsLast"_s, QString(), FieldBuffer::Unquoted);

    // The empty table makes this the first-row case, where IsLast is stored as the integer 0.
    QCOMPARE(InsertWithNextKey(b, db::tables::Changes, f, key), 1);
    QCOMPARE(ScalarText(b, u"select typeof(IsLast) from pb_t_nn$Changes where ID = 1"_s), u"integer"_s);
    QCOMPARE(ScalarInt(b, u"select IsLast from pb_t_nn$Changes where ID = 1"_s), 0);

    // A row now exists, so the same empty entry becomes NULL.
    QCOMPARE(InsertWithNextKey(b, db::tables::Changes, f, key), 2);
    QCOMPARE(ScalarText(b, u"select typeof(IsLast) from pb_t_nn$Changes where ID = 2"_s), u"null"_s);

    FieldBuffer g;
    g.add(u"ID"_s, u"5"_s, FieldBuffer::Unquoted);
    // An entry of blanks only counts as empty and is NULL too.
    g.add(u"IsLast"_s, u" "_s, FieldBuffer::Unquoted);
    InsertRow(b, db::tables::Changes, g);
    QCOMPARE(ScalarText(b, u"select typeof(IsLast) from pb_t_nn$Changes where ID = 5"_s), u"null"_s);

    // Every row gets IsLast = 1 so the update below shows which row it reaches.
    ExecSQL(b, u"update pb_t_nn$Changes set IsLast = 1"_s);
    FieldBuffer u;
    const int k = u.add(u"ID"_s, u"1"_s, FieldBuffer::Unquoted);
    u.add(u"IsLast"_s, QString(), FieldBuffer::Unquoted);
    // UpdateRow matches on entry k and changes one row: row 1 gets NULL, row 2 keeps its 1.
    QCOMPARE(UpdateRow(b, db::tables::Changes, u, k), 1);
    QCOMPARE(ScalarText(b, u"select typeof(IsLast) from pb_t_nn$Changes where ID = 1"_s), u"null"_s);
    QCOMPARE(ScalarInt(b, u"select IsLast from pb_t_nn$Changes where ID = 2"_s), 1);
}

void TstQuery::quotedNullTextIsNull()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    FieldBuffer f;
    f.add(u"Name"_s, u"a"_s);
    f.add(u"Family"_s, u""_s);     // empty text stays text
    f.add(u"TelNo"_s, u"null"_s);  // the text "null" is NULL
    f.add(u"Mobile"_s, u"Null"_s); // only the exact word
    InsertRow(b, db::tables::Tel, f);
    // The typeof names joined: Family stays text and TelNo is NULL.
    QCOMPARE(ScalarText(b, u"select typeof(Family) || typeof(TelNo) from ac_t_nn$Tel"_s), u"textnull"_s);
    QCOMPARE(ScalarText(b, u"select Mobile from ac_t_nn$Tel"_s), u"Null"_s);
}

void TstQuery::insertReturningMaxGivesTheIdentity()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    ExecSQL(b, u"insert into "_s + b.yearTable(db::tables::SanadDate) + u" values (3, '1403/01/03')"_s);
    FieldBuffer f;
    f.add(u"SanadNo"_s, 3);
    f.add(u"AccNo"_s, u"100001"_s);
    f.add(u"Bed"_s, u"2500"_s, FieldBuffer::Unquoted);
    // InsertReturningMax gets the full year-table name and returns the largest SID after its
    // insert.
    const qint64 first = InsertReturningMax(b, b.yearTable(db::tables::Sanads), f, u"SID"_s);
    // InsertRecord resolves the bare literal itself and, with SID named, returns one above the
    // first.
    const qint64 second = InsertRecord(b, db::tables::Sanads, f, u"SID"_s);
    QCOMPARE(second, first + 1);
    QCOMPARE(ScalarInt(b, u"select sum(Bed) from "_s + b.yearTable(db::tables::Sanads)), 5000);
}

void TstQuery::saveRecordUpdatesOrInserts()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    FieldBuffer f;
    const int key = f.add(u"ItemNo"_s, u"12"_s, FieldBuffer::Unquoted);
    f.add(u"ItemName"_s, u"سيب"_s);
    // No item 12 yet: SaveRecord inserts the row and returns 0.
    QCOMPARE(SaveRecord(b, db::tables::Items, f, key), 0);
    f.setValue(2, u"سيب 'قرمز'"_s);
    // The key now exists, so the quoted name updates that row, 1 is returned and the count stays
    // 1.
    QCOMPARE(SaveRecord(b, db::tables::Items, f, key), 1);
    QCOMPARE(ScalarInt(b, u"select count(*) from ac_t_nn$Items"_s), 1);
    QCOMPARE(ScalarText(b, u"select ItemName from ac_t_nn$Items where ItemNo = 12"_s), u"سيب 'قرمز'"_s);
}

void TstQuery::accessRing()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // Codes go round a ring of AccessRing::Slots: after that many codes the first comes back.
    const int first = getAccessCode(b);
    for (int i = 1; i < AccessRing::Slots; ++i)
        getAccessCode(b);
    QCOMPARE(getAccessCode(b), first); // the ring turns round

    // A newly taken code reads clear; each statement kind run afterwards sets its flag on the
    // slot.
    const int code = getAccessCode(b);
    QVERIFY(!getLastAccess(b, code).Select);
    ScalarInt(b, u"select 1"_s);
    QVERIFY(getLastAccess(b, code).Select);
    QVERIFY(!getLastAccess(b, code).Update);
    // Blanks before update do not hide the statement kind.
    ExecSQL(b, u"  update ac_t_nn$Config set T2 = 'x'"_s);
    QVERIFY(getLastAccess(b, code).Update);
    QVERIFY(!getLastAccess(b, code).Insert);
    ExecSQL(b, u"insert into ac_t_nn$Items values (1, 'a')"_s);
    ExecSQL(b, u"delete from ac_t_nn$Items"_s);
    QVERIFY(getLastAccess(b, code).Insert);
    QVERIFY(getLastAccess(b, code).Delete);

    // A new code reads clear, while the earlier slot keeps its Delete.
    const int fresh = getAccessCode(b);
    QVERIFY(!getLastAccess(b, fresh).Select && !getLastAccess(b, fresh).Delete);
    QVERIFY(getLastAccess(b, code).Delete); // other slots keep their flags
    // Code 0 shows no Select although selects ran above.
    QVERIFY(!getLastAccess(b, 0).Select);
}

void TstQuery::transactionRollsBackEverything()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    const QString dates = b.yearTable(db::tables::SanadDate);
    try {
        Transaction t(b);
        ExecSQL(b, u"insert into "_s + dates + u" values (1, '1403/01/01')"_s);
        // The second row repeats key 1, so the engine throws before commit.
        ExecSQL(b, u"insert into "_s + dates + u" values (1, '1403/01/02')"_s); // duplicate key
        t.commit();
        QFAIL("no error");
    } catch (const Error&) {
    }
    // Leaving the block without commit rolled back the first, good insert too.
    QCOMPARE(ScalarInt(b, u"select count(*) from "_s + dates), 0);

    {
        Transaction t(b);
        ExecSQL(b, u"insert into "_s + dates + u" values (1, '1403/01/01')"_s);
        t.commit();
    }
    // A committed row is seen from a second connection to the same books.
    QCOMPARE(ScalarInt(temp.reopen(), u"select count(*) from "_s + dates), 1);
}

void TstQuery::nestedTransactions()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    const QString dates = b.yearTable(db::tables::SanadDate);
    {
        Transaction outer(b);
        ExecSQL(b, u"insert into "_s + dates + u" values (1, '1403/01/01')"_s);
        {
            // An inner transaction left without commit undoes only its own insert, row 2.
            Transaction inner(b);
            ExecSQL(b, u"insert into "_s + dates + u" values (2, '1403/01/02')"_s);
        } // inner rolled back
        {
            Transaction inner(b);
            ExecSQL(b, u"insert into "_s + dates + u" values (3, '1403/01/03')"_s);
            inner.commit();
        }
        // Nothing reaches another connection before the outermost commit.
        QCOMPARE(ScalarInt(temp.reopen(), u"select count(*) from "_s + dates), 0);
        outer.commit();
    }
    // Rows 1 and 3 remain after the outer commit: min 1, max 3, count 2.
    QCOMPARE(ScalarText(temp.reopen(),
                        u"select min(SanadNo) || ',' || max(SanadNo) || ',' || count(*) from "_s + dates),
             u"1,3,2"_s);

    {
        Transaction outer(b);
        {
            Transaction inner(b);
            ExecSQL(b, u"insert into "_s + dates + u" values (4, '1403/01/04')"_s);
            inner.commit();
        }
    } // the outer rollback takes the committed inner part with it
    // Row 4 went with the outer rollback, so rows 1 and 3 remain and no level stays open.
    QCOMPARE(ScalarInt(b, u"select count(*) from "_s + dates), 2);
    QCOMPARE(b.connection().transactionDepth(), 0);
}

// A key left dangling inside a transaction (checked only at commit) must not be half-written.
void TstQuery::failedCommitLeavesNothing()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    if (b.connection().isServer())
        QSKIP("deferring the foreign keys to the commit is a setting of the file engine");
    try {
        Transaction t(b);
        // With the check deferred, the journal line's dangling key fails only at commit, not at
        // the insert.
        ExecSQL(b, u"PRAGMA defer_foreign_keys = ON"_s);
        ExecSQL(b, u"insert into "_s + b.yearTable(db::tables::SanadDate) + u" values (1, '1403/01/01')"_s);
        ExecSQL(b, u"insert into "_s + b.yearTable(db::tables::Sanads) +
                       u" (SanadNo, AccNo) values (1, '309999')"_s);
        t.commit();
        QFAIL("no error");
    } catch (const Error& e) {
        QVERIFY2(e.engineText().contains(u"FOREIGN KEY"_s), qPrintable(e.engineText()));
    }
    // After the failed commit no transaction stays open and its date row is gone too.
    QCOMPARE(b.connection().transactionDepth(), 0);
    QCOMPARE(ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::SanadDate)), 0);
}

// After a refused statement a server refuses the rest of the transaction, the freeing of the
// statements prepared in it too: they are let go of quietly once it is rolled back, and the
// books work on.
void TstQuery::refusedStatementLeavesTheTransactionQuietly()
{
    // Any warning that a statement could not be freed fails the test.
    QTest::failOnWarning(QRegularExpression(u"Unable to free statement"_s));
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    const QString dates = b.yearTable(db::tables::SanadDate);
    try {
        Transaction t(b);
        // Statements of both kinds are prepared inside the transaction the duplicate key will
        // spoil.
        PreparedStatement insert(b, u"insert into "_s + dates + u" values (?, ?)"_s);
        insert.bind(0, 1);
        insert.bind(1, u"1403/01/01"_s);
        QCOMPARE(insert.exec(), 1);
        AQuery q(b);
        q.prepare(u"insert into "_s + dates + u" values (?, ?)"_s);
        q.bind(0, 1); // the same document number again
        q.bind(1, u"1403/01/02"_s);
        // Key 1 is already stored, so this throws; leaving the block destroys the query, the
        // statement and then the transaction, in that order.
        q.ExecSQL();
        QFAIL("a document number was stored twice");
    } catch (const Error&) {
    }
    {
        Transaction t(b);
        {
            // The inner transaction holds row 5 and the refused duplicate; leaving it without
            // commit undoes its part, row 5 included.
            Transaction inner(b);
            ExecSQL(b, u"insert into "_s + dates + u" values (5, '1403/01/05')"_s);
            QVERIFY_THROWS_EXCEPTION(Error,
                                     ExecSQL(b, u"insert into "_s + dates + u" values (5, '1403/01/06')"_s));
        }
        ExecSQL(b, u"insert into "_s + dates + u" values (?, ?)"_s, {2, u"1403/01/02"_s});
        t.commit();
    }
    // Only row 2 is left: the first block and the inner part were rolled back.
    QCOMPARE(ScalarText(b, u"select Tarikh from "_s + dates), u"1403/01/02"_s);
}

void TstQuery::sqlFunctions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    // AddComma groups digits by thousands, keeping sign and decimals; the function name ignores
    // case.
    QTest::newRow("group integer") << u"AddComma(1234567)"_s << u"1,234,567"_s;
    QTest::newRow("group text") << u"AddComma('-1234567.50')"_s << u"-1,234,567.50"_s;
    QTest::newRow("small") << u"addcomma(999)"_s << u"999"_s;
    // 251,500.0 computed as a float prints with no decimals.
    QTest::newRow("float sum") << u"AddComma(1500.0 + 250000)"_s << u"251,500"_s;
    // Text that is no number comes back unchanged, and NULL stays NULL, shown here through
    // coalesce.
    QTest::newRow("not a number") << u"AddComma('سيب')"_s << u"سيب"_s;
    QTest::newRow("null") << u"coalesce(AddComma(null), 'NULL')"_s << u"NULL"_s;
    QTest::newRow("remove") << u"RemoveComma('1,234,567')"_s << u"1234567"_s;
    // RemoveComma undoes AddComma: 9,876,543 back to 9876543, plus 1.
    QTest::newRow("remove and cast") << u"cast(removecomma(AddComma(9876543)) as integer) + 1"_s
                                     << u"9876544"_s;
    // round with -2 rounds to the nearest hundred, halves away from zero: 1250 to 1300, -1250 to
    // -1300, 1249.9 to 1200.
    QTest::newRow("round -2 up") << u"round(1250, -2)"_s << u"1300"_s;
    QTest::newRow("round -2 down") << u"round(1249.9, -2)"_s << u"1200"_s;
    QTest::newRow("round negative") << u"round(-1250, -2)"_s << u"-1300"_s;
    QTest::newRow("round 0") << u"round(2.5)"_s << u"3"_s;
    QTest::newRow("round 1") << u"round(2.25, 1)"_s << u"2.3"_s;
}

void TstQuery::sqlFunctions()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    testsupport::TempBooks temp;
    QCOMPARE(ScalarText(temp.books(), u"select "_s + expression), expected);
}

void TstQuery::declaredWidthIsEnforced()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    const QString sql =
        u"insert into "_s + b.yearTable(db::tables::Accounts) + u" (Accno, AccOnvan) values (?, ?)"_s;
    // An Accno of seven characters is refused, as is a title of 201 characters.
    QVERIFY_THROWS_EXCEPTION(Error, ExecSQL(b, sql, {u"3000001"_s, u"x"_s}));
    QVERIFY_THROWS_EXCEPTION(Error, ExecSQL(b, sql, {u"300001"_s, QString(201, u'ب')}));
    // The length reads back as 200, the full width.
    ExecSQL(b, sql, {u"300002"_s, QString(200, u'ب')}); // Persian letters count as one each
    QCOMPARE(ScalarInt(b, u"select length(AccOnvan) from "_s + b.yearTable(db::tables::Accounts) +
                              u" where Accno = '300002'"_s),
             200);
}

// The query tests open no window, so a core application runs them.
QTEST_GUILESS_MAIN(TstQuery)
#include "tst_query.moc"

// The company database as built from the declaration: every table with its columns in order, the
// keys and their cascades, the indexes, the view, fiscal years created and dropped, and the rows
// a new company starts with. On either engine: the layout is read from SQLite's own description
// or from the server's catalogue, where names are stored in lower case.
#include "db/books.h"
#include "db/company_database.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/layout_stamp.h"
#include "db/query_routines.h"
#include "db/schema/ddl.h"
#include "db/schema/schema.h"
#include "db/schema/seed_rows.h"
#include "db/schema/table_names.h"
#include "support/company_snapshot.h"
#include "support/temp_books.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace db;

namespace {

// The layout as the books describe it, written out independently of the declaration.
const char16_t* const expectedYearTables[] = {
    u"Accounts: Accno PAccno AccOnvan Tozihat Pic Necessary MobileNo Commission MelliCode",
    u"SanadDate: SanadNo Tarikh",
    u"Sanads: SID SanadNo AccNo Sharh Bed Bes LadingNo Type ResidNo Status Ind Quantity Weight Fi ItemNo Row "
    u"LadingNo1",
    u"BarNameh: LadingNo CarNo ResidNo SahebNo Tarikh Keraye K_Tarikh PeyBari P_Takhlie P_Dasti Weight PH "
    u"Revesh CostMotafarreghe MotafarregheSharh SherikNo Tozihat Kind Status PrintCount CanPrint BID "
    u"MotafaregheDate EndWeight SMSCount CanChangeDarsad KerayehAcc",
    u"BarNamehBckUp: LadingNo CarNo ResidNo SahebNo Tarikh Keraye K_Tarikh PeyBari P_Takhlie P_Dasti Weight "
    u"PH "
    u"Revesh CostMotafarreghe MotafarregheSharh SherikNo Tozihat Kind Status PrintCount CanPrint BID "
    u"MotafaregheDate EndWeight SMSCount CanChangeDarsad",
    u"BarNamehTMP: LadingNo SoodKhales SoodNaKhales Jam Safi",
    u"Kherid: Radif LadingNo ItemNo Quantity Weight Fi SumFi JamWeight Row",
    u"KheridTmp: Radif LadingNo ItemNo Quantity Weight Fi SumFi",
    u"KheridBckUp: Radif LadingNo ItemNo Quantity Weight Fi SumFi JamWeight",
    u"Foroosh: Radif LadingNo Tarikh NesiehNo ItemNo Quantity Weight Fi SumFi Payment FNO FCityNo Type Ind "
    u"Kargari JamWeight Row FiBarnameh RadifRow",
    u"ForooshPre: Radif LadingNo Tarikh NesiehNo ItemNo Quantity Weight Fi SumFi Payment FNO FCityNo Type "
    u"Ind "
    u"Kargari JamWeight FiBarnameh",
    u"ForooshTMP: LadingNo Radif ItemNo Quantity Weight JamWeight Fi SumFi",
    u"MasterForoosh: Ind TMPInd Tarikh AccNo Payment SaleKind Dsc Cost CostTitle OffAmount OffPercent",
    u"Safi: LadingNo Kherid Foroosh Sood SherikSood Jam Safi SafiRndVal SharikNo DarsadSharik AutoPayVal "
    u"AutoOutVal",
    u"SafiConst: LadingNo SafiRndVal SharikNo DarsadSharik AutoPayVal AutoOutVal",
    u"SafiDetails: ID Radif LadingNo ItemNo Quantity Weight JamWeight Fi SumFi Safi",
    u"Kalas: LadingNo Kala",
    u"DCheck: CHID Radif CheckDate CheckNo BankName AccCust1 Amount DaryaftDate Sharh KharjDate AccCust2 "
    u"Account Status MelliCode1 SayyadID1",
    u"PCheck: CHID Radif CheckNo SodoorDate AccCust CheckDate AccBank Amount Status Sharh PassDate "
    u"RealPassDate "
    u"MelliCode SayyadID",
    u"RadifCheck: Radif CheckNo BankName AccBank CheckDate Type",
    u"DPRoozaneh: Tarikh AccNo Sharh Bed Bes LadingNo Type ResidNo",
    u"FCity: FCityNo AccNO CarNo Tarikh Keraye Makharej Safi Tozihat Sood Maye Weight",
};

// Company-wide tables, checked for their exact column list in order. Unlike the year rows above,
// which tableLayout_data names with the ac_t_ny$ prefix and the 1403 suffix, these names are used
// as written.
const char16_t* const expectedCompanyTables[] = {
    u"ac_t_nn$Config: T1 T2 T3 T4 BkGrndPic IsShowMandehFactor IsShowMandehSafi Vrsn IsAddedItem DrvBckUpStr "
    u"DrvBckUpInt IsAutoPay IsAutoOut CurrencyUnit IsShowMobileMoein IsCarfareInSMS IsBrokeragerInSMS SMSNo "
    u"SMSIP KindSend AlrFrMlYr YearMali Trkh IsRndSafi FUsrNm FPsswrd ResidRevesh",
    u"ac_t_nn$Tel: TelId Name Family TelNo Mobile Address TelNo2 JobTel",
    u"ac_t_nn$Boneh: BID Boneh",
    u"ac_t_nn$AccountSelected: AccNo OperatorNo",
    u"ac_t_nn$SooratHesab: ID_Col Tarikh Sharh Bed Bes Mandeh LadingNo Ind Quantity Weight Fi ItemNo "
    u"OperatorNo "
    u"SanadType Shakhes RowInForm Year",
    u"pb_t_nn$AccessMenu: OperatorNo MenuName Status",
    u"pb_t_nn$MenuList: Name Father Caption",
    u"pb_t_nn$AccessUsers: OperatorNo FormName CtrlName CtrlTitle Enabled Visibled",
    u"pb_t_nn$Reminder: ID Tarikh Sharh Status",
    u"pb_t_nn$SendSMSStatus: AccNo Description",
    u"pb_t_nn$Changes: ID Tarikh Sharh IsLast status",
    u"Pb_t_nn$FormatCheck: CheckID CheckOnvan Status",
    u"Pb_t_nn$DetailCheck: CheckID Ctrl LeftCtrl TopCtrl WidthCtrl HeightCtrl",
    u"Ghest: AccNo AccOnvan Mandeh NesiehEmrooz",
    u"GhestOther: AccNo Mandeh Dirkard",
    u"FactorRiz: I IDD AccNo Tarikh ItemNo ItemName Quantity Weight Fi SumFi",
    u"Safi: Radif LadingNo Tarikh CarNo Safi SumQuantity SumWeight SumSumFi IDD",
    u"SafiRiz: LadingNo ItemName Quantity Weight Fi SumFi SafiRiz",
    u"SrtHsb: AccNo AccOnvan MobileNo Mandeh Mahiat Tarikh MN",
    u"SMS: MobNo Msg Status Ind AccNo PatternCode PatternData Result",
    u"SooratHesab: SID SID1 Nema Tarikh Sharh Bed Bes Mandeh Ind Quantity Weight Fi",
};

// Template tables: at least these columns, in this order.
const char16_t* const expectedTemplateTables[] = {
    u"ac_t_nn$Items: ItemNo ItemName",
    u"ac_t_nn$Accounts: Accno PAccno AccOnvan Tozihat Pic",
    u"ac_t_nn$DPSharh: Sharh ShID",
    u"ac_t_nn$MandehMoien: Mid AccNo1 AccOnvan1 Mandeh1 AccNo2 AccOnvan2 Mandeh2 Tarikh1 Tarikh2",
    u"pb_t_nn$SystemConfig: CurrentMaliYear WebUser WebPass",
    u"pb_t_nn$Operators: OperatorNo OperatorName UserName UserPassword UserAccess1 UserAccess3",
    u"pb_t_nn$MainConfig: SWInd",
    u"pb_t_nn$FormConfig: OperatorNo FormName isBkColor bkColor Bkgnd",
    u"pb_t_nn$GridShapes: GridName ColNo IsHidden ColWidth OperatorNo ColName ColTitle ColDef ColForeColor "
    u"ColBackColor Farsi Align Enter Tab",
    u"pb_t_nn$GridForms: GridName OperatorNo FixedForeColor FixedBackColor GridBackColor GridForeColor",
    u"pb_t_nn$GridSharhs: GridName",
    u"GhestRiz: Tarikh AccNo AccOnvan Mandeh IDD",
    u"pb_t_ny$GridSaves1403: GridSaveNo GridName OperatorNo",
    u"pb_t_ny$GridSaveDetails1403: GridSaveNo Selected",
};

// One column as read back from the engine by storedColumns. The type has its spaces stripped by
// typeText, so the stored text and the dialect's declared type compare equal on both engines.
struct ColumnInfo {
    QString name;
    QString type;
    bool notNull = false;
    bool key = false;
    bool identity = false; // numbered by the engine: SQLite's integer key, the server's identity
};

// Decides which catalogue storedColumns reads and whether names are folded to lower case before
// comparing.
bool onServer(const Books& b)
{
    return b.connection().isServer();
}

// Names as the engine stores them: the server folds them to lower case.
QString asStored(const Books& b, const QString& name)
{
    return onServer(b) ? name.toLower() : name;
}

// Folds each name in the by-value copy and returns it, so the caller's list is left as it was.
QStringList asStored(const Books& b, QStringList names)
{
    for (QString& name : names)
        name = asStored(b, name);
    return names;
}

// A type name without its spaces: the server writes "numeric(19,4)" for "numeric(19, 4)".
QString typeText(QString type)
{
    // For example, "numeric(19, 4)" becomes "numeric(19,4)" and "double precision" becomes
    // "doubleprecision". That is why the spot checks below compare against the joined form.
    return type.remove(u' ');
}

// Returns the table's columns in declared order, or an empty list when the table does not exist.
// tableLayout treats the empty list as "missing".
QList<ColumnInfo> storedColumns(const Books& b, const QString& table)
{
    // On the server, attnum > 0 skips system columns and attisdropped hides dropped ones.
    // to_regclass(lower(?)) finds the folded name and yields null for an unknown table, so no rows
    // come back. On SQLite, pk is read twice, so every key column also reports identity.
    const QString sql =
        onServer(b)
            ? u"select a.attname as name, format_type(a.atttypid, a.atttypmod) as type, "
              u"case when a.attnotnull then 1 else 0 end as nn, "
              u"case when exists (select 1 from pg_index x where x.indrelid = a.attrelid and x.indisprimary "
              u"and a.attnum = any(x.indkey)) then 1 else 0 end as pk, "
              u"case when a.attidentity <> '' then 1 else 0 end as identity "
              u"from pg_attribute a where a.attrelid = to_regclass(lower(?)) and a.attnum > 0 "
              u"and not a.attisdropped order by a.attnum"_s
            : u"select name, type, \"notnull\" as nn, pk, pk as identity from pragma_table_info(?) order by cid"_s;
    QList<ColumnInfo> columns;
    AQuery q = OpenQuery(b, sql, {table});
    // One ColumnInfo per catalogue row, appended in the column order the query sorts by.
    for (; !q.Eof(); q.Next())
        columns.append({q.AsString(u"name"_s), typeText(q.AsString(u"type"_s)), q.AsBoolean(u"nn"_s),
                        q.AsBoolean(u"pk"_s), q.AsBoolean(u"identity"_s)});
    return columns;
}

// Keeps only the names, in stored order, for comparison with the expected lists.
QStringList names(const QList<ColumnInfo>& columns)
{
    QStringList list;
    for (const ColumnInfo& c : columns)
        list.append(c.name);
    return list;
}

// Splits each row at its first colon: the text before it, wrapped in prefix and suffix, is the
// table. The rest is split on spaces, skipping empty parts, so the space after the colon and any
// doubled spaces from the joined literals add no empty column. For example, "Kalas: LadingNo Kala"
// with "ac_t_ny$" and "1403" gives row ac_t_ny$Kalas1403 with columns {LadingNo, Kala}.
void addLayoutRows(const char16_t* const* rows, std::size_t count, const QString& prefix,
                   const QString& suffix, bool atLeast)
{
    for (std::size_t i = 0; i < count; ++i) {
        const QString row = QString::fromUtf16(rows[i]);
        const qsizetype colon = row.indexOf(u':');
        const QString table = prefix + row.left(colon) + suffix;
        QTest::newRow(qPrintable(table))
            << table << row.mid(colon + 1).split(u' ', Qt::SkipEmptyParts) << atLeast;
    }
}

// Builds "select count(*) from <table> where <where>" by concatenation. Table and condition come
// from the test itself; params bind any ? placeholders in the condition.
qint64 count(const Books& b, const QString& table, const QString& where, const Params& params = {})
{
    return ScalarInt(b, u"select count(*) from "_s + table + u" where "_s + where, params);
}

} // namespace

// Each slot builds its own TempBooks, so nothing carries over between tests. Built without an
// argument, the books hold year 1403, the suffix on every year table named here.
class TstSchema : public QObject {
    Q_OBJECT

private slots:
    void tableLayout_data();
    void tableLayout();
    void everyDeclaredTableIsBuilt();
    void typesAndNullabilityFollowTheDeclaration();
    void renumberingAnAccountFollowsEverywhere();
    void referencedAccountCannotBeDeleted_data();
    void referencedAccountCannotBeDeleted();
    void deletingADocumentDeletesItsLines();
    void deletingAWaybillDeletesItsRows();
    void itemsFollowAndAreProtected();
    void settlementView();
    void indexesAnswerBalances();
    void hotQueriesSeekByIndex_data();
    void hotQueriesSeekByIndex();
    void olderYearGetsTheIndexesAsDeclared();
    void yearsAreCreatedListedAndDropped();
    void failedYearCreationLeavesNothing();
    void newCompanyRows();
    void seedAccountsAreAddedOnlyWhenMissing();
    void workTableRebuiltEmpty();
};

void TstSchema::tableLayout_data()
{
    // Each row gives a table, its expected column names, and whether the stored table may have
    // more columns after those.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<bool>("atLeast");
    // Year tables are declared without a year, so each gets the year prefix and the 1403 suffix to
    // match what TempBooks builds.
    addLayoutRows(expectedYearTables, std::size(expectedYearTables), u"ac_t_ny$"_s, u"1403"_s, false);
    addLayoutRows(expectedCompanyTables, std::size(expectedCompanyTables), {}, {}, false);
    // Template tables are compared only on their leading columns (atLeast is true).
    addLayoutRows(expectedTemplateTables, std::size(expectedTemplateTables), {}, {}, true);
    // The catalog table is not among the tables TempBooks builds; tableLayout creates it from
    // schema::catalogTable() before reading it. Its second column carries the same name as the
    // table.
    QTest::newRow("catalog") << db::tables::Catalog
                             << QStringList{u"IDD"_s, db::tables::Catalog, u"DbDisplayName"_s} << false;
}

void TstSchema::tableLayout()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(bool, atLeast);
    testsupport::TempBooks temp;
    // Only this row needs its table created first; every other table already exists in the new
    // books.
    if (table == u"DBName")
        createTable(temp.books(), schema::catalogTable());
    QStringList stored = names(storedColumns(temp.books(), table));
    // An empty list means the catalogue knows no such table.
    QVERIFY2(!stored.isEmpty(), qPrintable(table + u" is missing"_s));
    // Trims the stored list to the expected length, so extra trailing columns pass while the
    // leading ones must still match in order. For example, with Items expecting 2 columns and 5
    // stored, only the first 2 are compared. If fewer are stored, mid returns them all and the
    // compare fails.
    if (atLeast)
        stored = stored.mid(0, columns.size());
    // The expected names are folded the same way the engine stores them.
    QCOMPARE(stored, asStored(temp.books(), columns));
}

void TstSchema::everyDeclaredTableIsBuilt()
{
    // Compares the full set of built tables with the declaration: each year table with 1403, plus
    // each company table, and nothing else.
    testsupport::TempBooks temp;
    QStringList expected;
    for (const schema::Table& t : schema::yearTables())
        expected.append(t.name + u"1403"_s);
    for (const schema::Table& t : schema::companyTables())
        expected.append(t.name);
    QStringList stored = temp.books().database().tables(QSql::Tables);
    // SQLite adds this bookkeeping table for tables numbered with autoincrement; it is not
    // declared.
    stored.removeAll(u"sqlite_sequence"_s);
    expected = asStored(temp.books(), expected);
    // Both lists are sorted without regard to case, so only their contents are compared, not the
    // engine's listing order.
    expected.sort(Qt::CaseInsensitive);
    stored.sort(Qt::CaseInsensitive);
    QCOMPARE(stored, expected);
    // The single declared view is the year's settlement view.
    QStringList views = temp.books().database().tables(QSql::Views);
    views.removeAll(u"sqlite_master"_s); // the server's view of its catalogue in SQLite's shape
    QCOMPARE(views, asStored(temp.books(), QStringList{u"ac_v_ny$Safi1403"_s}));
}

// Every declared column is checked against what the engine stored: same position, same type text
// as the dialect writes it, same nullability.
void TstSchema::typesAndNullabilityFollowTheDeclaration()
{
    testsupport::TempBooks temp;
    const Dialect& dialect = temp.books().connection().dialect();
    QList<schema::Table> all = schema::yearTables();
    all.append(schema::companyTables());
    for (const schema::Table& t : all) {
        // Year-scoped tables exist only with a year suffix; company tables keep their bare name.
        const QString table = t.scope == schema::Scope::Year ? t.name + u"1403"_s : t.name;
        const QList<ColumnInfo> stored = storedColumns(temp.books(), table);
        // Equal counts let column i of the catalogue be paired with column i of the declaration.
        QCOMPARE(stored.size(), t.columns.size());
        for (qsizetype i = 0; i < stored.size(); ++i) {
            const schema::Column& c = t.columns.at(i);
            const QString where = table + u'.' + c.name;
            // The declared type goes through the same space stripping as the stored type, so both
            // engines compare on one form.
            QVERIFY2(stored.at(i).type == typeText(dialect.typeName(c.type, c.width)), qPrintable(where));
            QVERIFY2(stored.at(i).notNull == c.notNull, qPrintable(where));
            // Checked one way only. On SQLite every key column reports identity, so a stored
            // identity on an undeclared column is not an error.
            if (c.identity)
                QVERIFY2(stored.at(i).identity, qPrintable(where));
        }
    }
    // Spot checks against the books' own description.
    const QList<ColumnInfo> dcheck = storedColumns(temp.books(), u"ac_t_ny$DCheck1403"_s);
    // The spot checks address columns by position in DCheck's list: 0 is CHID, 6 is Amount, 9 is
    // KharjDate.
    const bool server = onServer(temp.books());
    QVERIFY(dcheck.at(0).identity &&
            dcheck.at(0).type == (server ? u"bigint"_s : u"INTEGER"_s)); // CHID identity
    QVERIFY(dcheck.at(6).notNull &&
            dcheck.at(6).type == (server ? u"doubleprecision"_s : u"REAL"_s)); // Amount float NN
    QVERIFY(!dcheck.at(9).notNull);                                            // KharjDate
    // Position 14 in Foroosh's list is Kargari (Radif is 0, and LadingNo through Ind fill 1 to
    // 13).
    QCOMPARE(storedColumns(temp.books(), u"ac_t_ny$Foroosh1403"_s).at(14).type,
             server ? u"numeric(19,4)"_s : u"NUMERIC"_s); // Kargari
}

// Account 300005 is referenced from each table that keys on an account number. Renumbering it must
// carry the new number into all of them, so each account reference has to cascade on update.
void TstSchema::renumberingAnAccountFollowsEverywhere()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // Foroosh and ForooshPre refer to item 1, so the item has to exist before those rows.
    ExecSQL(b, u"insert into ac_t_nn$Items values (1, 'سيب')"_s);
    ExecSQL(b,
            u"insert into ac_t_ny$Accounts1403 (Accno, PAccno, AccOnvan) values ('300005', '30', 'مشتري')"_s);
    // Document 1 must exist before the journal line that belongs to it.
    ExecSQL(b, u"insert into ac_t_ny$SanadDate1403 values (1, '1403/01/01')"_s);
    ExecSQL(b, u"insert into ac_t_ny$Sanads1403 (SanadNo, AccNo, Bed) values (1, '300005', 10)"_s);
    // Waybill 1 is inserted before the sales rows that name LadingNo 1.
    ExecSQL(
        b, u"insert into ac_t_ny$BarNameh1403 (LadingNo, SahebNo, Tarikh, Kind, Status) values (1, '300005', "
           "'1403/01/01', 0, 0)"_s);
    ExecSQL(b,
            u"insert into ac_t_ny$Foroosh1403 (LadingNo, Tarikh, NesiehNo, ItemNo) values (1, '1403/01/01', "
            "'300005', 1)"_s);
    ExecSQL(b, u"insert into ac_t_ny$ForooshPre1403 (LadingNo, Tarikh, NesiehNo, ItemNo) values (1, "
               "'1403/01/01', '300005', 1)"_s);
    ExecSQL(b, u"insert into ac_t_ny$DCheck1403 (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, "
               "DaryaftDate, Sharh) values (1, '1403/02/01', '11', 'ملي', '300005', 5, '1403/01/01', '')"_s);
    // AccBank uses seed account 100002, which TempBooks already holds, so only AccCust points at
    // the account being renumbered.
    ExecSQL(
        b,
        u"insert into ac_t_ny$PCheck1403 (Radif, CheckNo, SodoorDate, AccCust, CheckDate, AccBank, "
        "Amount, Status, Sharh) values (1, '22', '1403/01/01', '300005', '1403/02/01', '100002', 5, 0, '')"_s);
    ExecSQL(b,
            u"insert into ac_t_ny$DPRoozaneh1403 (Tarikh, AccNo, Bed) values ('1403/01/01', '300005', 3)"_s);
    ExecSQL(b,
            u"insert into ac_t_ny$FCity1403 (FCityNo, AccNO, Tarikh) values (1, '300005', '1403/01/01')"_s);
    ExecSQL(b,
            u"insert into ac_t_ny$RadifCheck1403 (Radif, CheckNo, AccBank, CheckDate, Type) values (1, '22', "
            "'300005', '1403/02/01', 'P')"_s);

    // ExecSQL returns the number of rows changed; exactly one account row is renumbered.
    QCOMPARE(ExecSQL(b, u"update ac_t_ny$Accounts1403 set Accno = '300009' where Accno = '300005'"_s), 1);
    // Each pair is a year table and the column in it that holds the account number.
    const QList<QPair<QString, QString>> references = {
        {u"Sanads"_s, u"AccNo"_s},        {u"BarNameh"_s, u"SahebNo"_s}, {u"Foroosh"_s, u"NesiehNo"_s},
        {u"ForooshPre"_s, u"NesiehNo"_s}, {u"DCheck"_s, u"AccCust1"_s},  {u"PCheck"_s, u"AccCust"_s},
        {u"DPRoozaneh"_s, u"AccNo"_s},    {u"FCity"_s, u"AccNO"_s},      {u"RadifCheck"_s, u"AccBank"_s},
    };
    // After the update, each table must hold the new number exactly once and the old number not at
    // all.
    for (const auto& [table, column] : references) {
        const QString name = b.yearTable(table);
        QVERIFY2(count(b, name, column + u" = '300009'"_s) == 1, qPrintable(name));
        QVERIFY2(count(b, name, column + u" = '300005'"_s) == 0, qPrintable(name));
    }
}

// Each row inserts one reference to account 300005 from a different place, including a sub-account
// whose parent is 300005.
void TstSchema::referencedAccountCannotBeDeleted_data()
{
    QTest::addColumn<QString>("insert");
    QTest::newRow("journal line")
        << u"insert into ac_t_ny$Sanads1403 (SanadNo, AccNo) values (1, '300005')"_s;
    QTest::newRow("waybill") << u"insert into ac_t_ny$BarNameh1403 (LadingNo, SahebNo, Tarikh, Kind, Status) "
                                "values (1, '300005', '1403/01/01', 0, 0)"_s;
    QTest::newRow("receipts and payments")
        << u"insert into ac_t_ny$DPRoozaneh1403 (Tarikh, AccNo) values ('1403/01/01', '300005')"_s;
    QTest::newRow("received cheque")
        << u"insert into ac_t_ny$DCheck1403 (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, "
           u"DaryaftDate, "
           "Sharh) values (1, '1403/02/01', '1', 'b', '300005', 1, '1403/01/01', '')"_s;
    QTest::newRow("sub-account")
        << u"insert into ac_t_ny$Accounts1403 (Accno, PAccno, AccOnvan) values ('3000', "
           "'300005', 'x')"_s;
}

// The delete of 300005 must be refused by a foreign key while its reference exists. Deleting the
// unreferenced 300006 shows that deleting an account works at all.
void TstSchema::referencedAccountCannotBeDeleted()
{
    QFETCH(QString, insert);
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    ExecSQL(b, u"insert into ac_t_ny$Accounts1403 (Accno, PAccno, AccOnvan) values ('300005', '30', 'a')"_s);
    ExecSQL(b, u"insert into ac_t_ny$Accounts1403 (Accno, PAccno, AccOnvan) values ('300006', '30', 'b')"_s);
    // The journal-line row names document 1, which must already exist.
    ExecSQL(b, u"insert into ac_t_ny$SanadDate1403 values (1, '1403/01/01')"_s);
    ExecSQL(b, insert);
    try {
        ExecSQL(b, u"delete from ac_t_ny$Accounts1403 where Accno = '300005'"_s);
        // Reached only if the engine accepted the delete.
        QFAIL("the account was deleted");
    } catch (const Error& e) {
        // Both engines name a foreign key in their message, so the test looks for that text
        // without regard to case.
        QVERIFY2(e.engineText().contains(u"FOREIGN KEY"_s, Qt::CaseInsensitive), qPrintable(e.engineText()));
    }
    // The refused delete left the account in place.
    QCOMPARE(count(b, u"ac_t_ny$Accounts1403"_s, u"Accno = '300005'"_s), 1);
    QCOMPARE(ExecSQL(b, u"delete from ac_t_ny$Accounts1403 where Accno = '300006'"_s), 1);
}

// Document 1 has two lines and document 2 has one. Deleting document 1 must take both its lines,
// leaving the line with Bed 7. Renumbering document 2 to 20 must carry into that line.
void TstSchema::deletingADocumentDeletesItsLines()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    ExecSQL(b, u"insert into ac_t_ny$SanadDate1403 values (1, '1403/01/01'), (2, '1403/01/02')"_s);
    ExecSQL(
        b, u"insert into ac_t_ny$Sanads1403 (SanadNo, AccNo, Bed) values (1, '100001', 5), (1, '100002', 6), "
           "(2, '100001', 7)"_s);
    ExecSQL(b, u"delete from ac_t_ny$SanadDate1403 where SanadNo = 1"_s);
    QCOMPARE(ScalarInt(b, u"select count(*) from ac_t_ny$Sanads1403"_s), 1);
    QCOMPARE(ScalarInt(b, u"select Bed from ac_t_ny$Sanads1403"_s), 7);
    ExecSQL(b, u"update ac_t_ny$SanadDate1403 set SanadNo = 20 where SanadNo = 2"_s);
    QCOMPARE(ScalarInt(b, u"select SanadNo from ac_t_ny$Sanads1403"_s), 20);
}

// Two waybills, each with two purchase rows, a settlement row and a temporary row. After waybill 2
// is renumbered to 22 and waybill 1 is deleted, each dependent table must have no rows for 1 and
// some for 22.
void TstSchema::deletingAWaybillDeletesItsRows()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // The purchase rows refer to item 1.
    ExecSQL(b, u"insert into ac_t_nn$Items values (1, 'سيب')"_s);
    for (int lading : {1, 2}) {
        const Params p{lading};
        // SahebNo 500001 is one of the seed accounts, so the waybill's account reference holds.
        ExecSQL(b,
                u"insert into ac_t_ny$BarNameh1403 (LadingNo, SahebNo, Tarikh, Kind, Status) values (?, "
                "'500001', '1403/01/01', 0, 0)"_s,
                p);
        ExecSQL(b, u"insert into ac_t_ny$Kherid1403 (LadingNo, ItemNo, Quantity) values (?, 1, 10)"_s, p);
        ExecSQL(b, u"insert into ac_t_ny$Kherid1403 (LadingNo, ItemNo, Quantity) values (?, 1, 20)"_s, p);
        ExecSQL(
            b,
            u"insert into ac_t_ny$Safi1403 (LadingNo, Kherid, Foroosh, Sood, SherikSood, Safi) values (?, "
            "0, 0, 0, 0, 0)"_s,
            p);
        ExecSQL(b, u"insert into ac_t_ny$BarNamehTMP1403 (LadingNo, Safi) values (?, 1)"_s, p);
    }
    ExecSQL(b, u"update ac_t_ny$BarNameh1403 set LadingNo = 22 where LadingNo = 2"_s);
    ExecSQL(b, u"delete from ac_t_ny$BarNameh1403 where LadingNo = 1"_s);
    for (const QString& table : {u"Kherid"_s, db::tables::work::Safi, u"BarNamehTMP"_s}) {
        const QString name = b.yearTable(table);
        QVERIFY2(count(b, name, u"LadingNo = 1"_s) == 0, qPrintable(name));
        QVERIFY2(count(b, name, u"LadingNo = 22"_s) > 0, qPrintable(name));
    }
}

// Item numbers cascade on update into purchases and sales. An item in use cannot be deleted, an
// unused one can, and an unknown item number cannot be inserted.
void TstSchema::itemsFollowAndAreProtected()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    ExecSQL(b, u"insert into ac_t_nn$Items values (1, 'سيب'), (2, 'پرتقال')"_s);
    ExecSQL(
        b, u"insert into ac_t_ny$BarNameh1403 (LadingNo, SahebNo, Tarikh, Kind, Status) values (1, '500001', "
           "'1403/01/01', 0, 0)"_s);
    ExecSQL(b, u"insert into ac_t_ny$Kherid1403 (LadingNo, ItemNo) values (1, 1)"_s);
    ExecSQL(b, u"insert into ac_t_ny$Foroosh1403 (LadingNo, Tarikh, ItemNo) values (1, '1403/01/01', 1)"_s);
    ExecSQL(b, u"update ac_t_nn$Items set ItemNo = 7 where ItemNo = 1"_s);
    QCOMPARE(ScalarInt(b, u"select ItemNo from ac_t_ny$Kherid1403"_s), 7);
    QCOMPARE(ScalarInt(b, u"select ItemNo from ac_t_ny$Foroosh1403"_s), 7);
    // Item 7 is still used by the purchase and sale rows, so the delete must throw.
    QVERIFY_THROWS_EXCEPTION(Error, ExecSQL(b, u"delete from ac_t_nn$Items where ItemNo = 7"_s));
    QCOMPARE(ExecSQL(b, u"delete from ac_t_nn$Items where ItemNo = 2"_s), 1);
    // Item 99 does not exist, so the foreign key refuses the row.
    QVERIFY_THROWS_EXCEPTION(
        Error, ExecSQL(b, u"insert into ac_t_ny$Kherid1403 (LadingNo, ItemNo) values (1, 99)"_s));
}

// Waybill 1 has two sales rows, and waybill 2 has none and a null AutoPayVal.
void TstSchema::settlementView()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    ExecSQL(b, u"insert into ac_t_nn$Items values (1, 'سيب')"_s);
    for (int lading : {1, 2})
        ExecSQL(b,
                u"insert into ac_t_ny$BarNameh1403 (LadingNo, SahebNo, Tarikh, Kind, Status) values (?, "
                "'500001', '1403/01/01', 0, 1)"_s,
                {lading});
    ExecSQL(
        b,
        u"insert into ac_t_ny$Safi1403 (LadingNo, Kherid, Foroosh, Sood, SherikSood, Jam, Safi, SafiRndVal, "
        "AutoPayVal) values (1, 0, 900, 90, 0, 100, 800, 5, 3), (2, 0, 0, 0, 0, 0, 0, 0, null)"_s);
    ExecSQL(b, u"insert into ac_t_ny$Foroosh1403 (LadingNo, Tarikh, ItemNo, Quantity, Weight, SumFi) values "
               "(1, '1403/01/01', 1, 2, 20.5, 400), (1, '1403/01/02', 1, 3, 30, 500)"_s);
    // The view's columns in order: the settlement columns, then the summed sales columns, then the
    // two auto values.
    QCOMPARE(names(storedColumns(b, u"ac_v_ny$Safi1403"_s)),
             asStored(b, QStringList{u"LadingNo"_s, u"Kherid"_s, u"Foroosh"_s, u"Sood"_s, u"SherikSood"_s,
                                     u"Jam"_s, db::tables::work::Safi, u"SafiRndVal"_s, u"Quantity"_s,
                                     u"Weight"_s, u"SumFi"_s, u"AutoPayVal"_s, u"AutoOutVal"_s}));
    AQuery q = OpenQuery(b, u"select * from ac_v_ny$Safi1403 order by LadingNo"_s);
    QCOMPARE(q.RecordCount(), 2);
    // Sums of waybill 1's sales: Quantity 2 + 3 = 5, Weight 20.5 + 30 = 50.5, SumFi 400 + 500 =
    // 900.
    QCOMPARE(q.AsFloat(u"Quantity"_s), 5.0);
    QCOMPARE(q.AsFloat(u"Weight"_s), 50.5);
    QCOMPARE(q.AsFloat(u"SumFi"_s), 900.0);
    QCOMPARE(q.AsInteger(u"AutoPayVal"_s), 3);
    q.Next();
    // Waybill 2 has no sales rows and a null AutoPayVal, yet the view yields 0 for both and a
    // non-null AutoOutVal.
    QCOMPARE(q.AsString(u"SumFi"_s), u"0"_s);
    QCOMPARE(q.AsString(u"AutoPayVal"_s), u"0"_s);
    QVERIFY(!q.isNull(u"AutoOutVal"_s));
}

// Each index is looked up by name in sqlite_master. On the server that name is the catalogue view
// in SQLite's shape, so one query serves both engines.
void TstSchema::indexesAnswerBalances()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    const QStringList expected = {
        u"IX_ac_t_ny$Sanads_Acc1403"_s,
        u"IX_ac_t_ny$Sanads_SanadNo1403"_s,
        u"IX_ac_t_ny$Sanads_Type1403"_s,
        u"IX_ac_t_ny$SanadDate_Tarikh1403"_s,
        u"IX_ac_t_ny$Foroosh_LadingNo1403"_s,
        u"IX_ac_t_ny$Foroosh_Nesieh1403"_s,
        u"IX_ac_t_ny$Foroosh_Tarikh1403"_s,
        u"IX_ac_t_ny$Foroosh_Fi1403"_s,
        u"IX_ac_t_ny$Kherid_LadingNo1403"_s,
        u"IX_ac_t_ny$DCheck_AccCust11403"_s,
        u"IX_ac_t_ny$DCheck_Radif1403"_s,
        u"IX_ac_t_ny$PCheck_Status1403"_s,
        u"IX_ac_t_ny$PCheck_Radif1403"_s,
        u"IX_ac_t_ny$DPRoozaneh1403"_s,
        u"IX_Ghest_1"_s,
        u"IX_FactorRiz"_s,
        u"IX_SafiTarikh"_s,
    };
    for (const QString& index : expected)
        QVERIFY2(count(b, u"sqlite_master"_s, u"type = 'index' and name = ?"_s, {asStored(b, index)}) == 1,
                 qPrintable(index));
    // Column order matters: the account index leads with AccNo and carries the amounts, so
    // balances can be read from the index alone.
    QCOMPARE(testsupport::indexColumns(b, u"IX_ac_t_ny$Sanads_Acc1403"_s),
             asStored(b, u"AccNo,SanadNo,Bed,Bes"_s));

    // A second document on a date already used is refused, so the date index allows one document
    // per date.
    ExecSQL(b, u"insert into ac_t_ny$SanadDate1403 values (1, '1403/01/01')"_s);
    QVERIFY_THROWS_EXCEPTION(Error,
                             ExecSQL(b, u"insert into ac_t_ny$SanadDate1403 values (2, '1403/01/01')"_s));
}

void TstSchema::hotQueriesSeekByIndex_data()
{
    // Each row pairs a statement with a fragment that SQLite's query plan must contain. "COVERING
    // INDEX" means the answer is read from the index without touching the table.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("index");
    // The statement finds each cheque line's cheque by its row number.
    QTest::newRow("issued cheque by row")
        << u"select CheckNo from ac_t_ny$PCheck1403 where Radif = 5"_s << u"IX_ac_t_ny$PCheck_Radif1403"_s;
    // The plan must seek on the row-number index rather than scan the table.
    QTest::newRow("received cheque by row")
        << u"select CheckNo from ac_t_ny$DCheck1403 where Radif = 5"_s << u"IX_ac_t_ny$DCheck_Radif1403"_s;
    // The till: a date's receipts and payments against the cash box, found by kind and document.
    QTest::newRow("a day's lines of one kind and group, from the index alone")
        << u"select sum(S.Bes) from ac_t_ny$SanadDate1403 D cross join ac_t_ny$Sanads1403 S where "
           "S.SanadNo = D.SanadNo and D.Tarikh = '1403/05/01' and S.Type = 'D' and S.LadingNo = 100001 "
           "and S.AccNo >= '3' and S.AccNo < '4'"_s
        << u"COVERING INDEX IX_ac_t_ny$Sanads_Type1403 (Type=? AND LadingNo=? AND SanadNo=? AND AccNo>? AND "
           "AccNo<?)"_s;
    // Receipts and payments: a day's lines of one kind, rewritten and looked for a date at a time.
    QTest::newRow("a day's receipts and payments")
        << u"delete from ac_t_ny$Sanads1403 where SanadNo = (select SanadNo from ac_t_ny$SanadDate1403 "
           "where Tarikh = '1403/05/01') and (Type = 'D' or Type = 'DD')"_s
        << u"IX_ac_t_ny$Sanads_SanadNo1403 (SanadNo=? AND Type=?)"_s;
    // The correlated exists probes the document-and-kind index once per candidate date and reads
    // nothing from the table.
    QTest::newRow("the next date with receipts or payments")
        << u"select D.Tarikh from ac_t_ny$SanadDate1403 D where D.Tarikh > '1403/05/01' and exists "
           "(select 1 from ac_t_ny$Sanads1403 S where S.SanadNo = D.SanadNo and S.Type = 'D') "
           "order by D.Tarikh limit 1"_s
        << u"COVERING INDEX IX_ac_t_ny$Sanads_SanadNo1403 (SanadNo=? AND Type=?)"_s;
    // Both bounds fall on one day, and the plan must use the Tarikh index for that range.
    QTest::newRow("a day's sales")
        << u"select sum(SumFi) from ac_t_ny$Foroosh1403 where Tarikh >= '1403/05/01' and Tarikh <= '1403/05/01'"_s
        << u"IX_ac_t_ny$Foroosh_Tarikh1403"_s;
    // Every balance: the lines summed by account from the index alone.
    QTest::newRow("balances by account")
        << u"select AccNo, sum(Bed - Bes) from ac_t_ny$Sanads1403 group by AccNo"_s
        << u"COVERING INDEX IX_ac_t_ny$Sanads_Acc1403"_s;
    // The balance list: each customer's sales without a price, from the index alone.
    QTest::newRow("unpriced sales by customer") << u"select NesiehNo, count(*) from ac_t_ny$Foroosh1403 "
                                                   u"where Fi <= 9 and coalesce(NesiehNo, '') <> '' "
                                                   "group by +NesiehNo"_s
                                                << u"COVERING INDEX IX_ac_t_ny$Foroosh_Fi1403 (Fi<?)"_s;
}

// Plan steps are joined with " | " so a fragment can be found in any step, and on failure the
// whole plan is printed.
void TstSchema::hotQueriesSeekByIndex()
{
    QFETCH(QString, sql);
    QFETCH(QString, index);
    if (testsupport::testsUseServer())
        QSKIP("reads SQLite's query plans; the server's planner chooses by its statistics");
    // A fresh, empty year is enough: SQLite plans from the schema alone here.
    testsupport::TempBooks temp;
    QStringList plan;
    for (AQuery q = OpenQuery(temp.books(), u"explain query plan "_s + sql); !q.Eof(); q.Next())
        plan.append(q.AsString(u"detail"_s));
    const QString text = plan.join(u" | "_s);
    QVERIFY2(text.contains(index), qPrintable(text));
}

// Imitates a year built under an earlier layout: the type and document indexes are narrower, and
// the sales-by-date and both cheque-row indexes are absent. The upgrade statements must then bring
// every index to its declared columns without touching the rows.
void TstSchema::olderYearGetsTheIndexesAsDeclared()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // A year made before: the type and document indexes narrower, no sales-by-date or cheque-row index.
    ExecSQL(b, u"drop index \"IX_ac_t_ny$Sanads_Type1403\""_s);
    // Recreated under the same name with fewer columns, so the upgrade has to detect the
    // difference in columns, not just a missing name.
    ExecSQL(b, u"create index \"IX_ac_t_ny$Sanads_Type1403\" on ac_t_ny$Sanads1403 (Type, LadingNo)"_s);
    ExecSQL(b, u"drop index \"IX_ac_t_ny$Sanads_SanadNo1403\""_s);
    ExecSQL(b, u"create index \"IX_ac_t_ny$Sanads_SanadNo1403\" on ac_t_ny$Sanads1403 (SanadNo)"_s);
    for (const QString& index : {u"IX_ac_t_ny$Foroosh_Tarikh1403"_s, u"IX_ac_t_ny$DCheck_Radif1403"_s,
                                 u"IX_ac_t_ny$PCheck_Radif1403"_s})
        ExecSQL(b, u"drop index \""_s + index + u'"');
    // A document and one line give the upgrade real rows to keep.
    ExecSQL(b, u"insert into ac_t_ny$SanadDate1403 values (1, '1403/01/01')"_s);
    ExecSQL(b, u"insert into ac_t_ny$Sanads1403 (SanadNo, AccNo, Bed, Bes, Type, LadingNo) "
               "values (1, '100001', 5, 0, 'D', 100001)"_s);

    const auto columnsOf = [&](const QString& index) -> QString {
        return testsupport::indexColumns(b, index);
    };
    // Run twice: an upgrade step may meet a year it already brought up to date.
    for (int run = 0; run < 2; ++run) {
        // The statements are built for year 1403 in the dialect of the connection in use.
        for (const QString& statement :
             schema::yearIndexUpgradeStatements(u"1403"_s, b.connection().dialect()))
            ExecSQL(b, statement);
        QCOMPARE(columnsOf(u"IX_ac_t_ny$Sanads_Type1403"_s),
                 asStored(b, u"Type,LadingNo,SanadNo,AccNo,Bed,Bes"_s));
        // The document index gains Type after SanadNo.
        QCOMPARE(columnsOf(u"IX_ac_t_ny$Sanads_SanadNo1403"_s), asStored(b, u"SanadNo,Type"_s));
        QCOMPARE(columnsOf(u"IX_ac_t_ny$Foroosh_Tarikh1403"_s), asStored(b, u"Tarikh"_s));
        QCOMPARE(columnsOf(u"IX_ac_t_ny$DCheck_Radif1403"_s), asStored(b, u"Radif"_s));
        QCOMPARE(columnsOf(u"IX_ac_t_ny$PCheck_Radif1403"_s), asStored(b, u"Radif"_s));
    }
    // The lines themselves are untouched.
    QCOMPARE(ScalarInt(b, u"select sum(Bed) from ac_t_ny$Sanads1403 where Type = 'D'"_s), 5);
    // A name the declaration does not know produces no statements rather than a guess.
    QVERIFY(
        schema::rebuildIndexStatements(u"IX_NotDeclared"_s, u"1403"_s, SqliteDialect::instance()).isEmpty());
}

// A new year is listed next to the existing one and cannot be created twice. Dropping it removes
// all its tables, even ones not declared, and leaves the other year and the company tables as they
// were.
void TstSchema::yearsAreCreatedListedAndDropped()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    QCOMPARE(existingYears(b), QStringList{u"1403"_s});
    createYearTables(b, u"1404"_s);
    QCOMPARE(existingYears(b), (QStringList{u"1403"_s, u"1404"_s}));
    QVERIFY(yearExists(b, u"1404"_s));
    QVERIFY_THROWS_EXCEPTION(Error, createYearTables(b, u"1404"_s));

    // A year full of related rows drops cleanly, and the other year keeps its own.
    const Books y1404(b.sharedConnection(), u"1404"_s);
    insertSeedAccounts(y1404, u"1404"_s);
    ExecSQL(b, u"insert into ac_t_nn$Items values (1, 'سيب')"_s);
    ExecSQL(b, u"insert into ac_t_ny$SanadDate1404 values (1, '1404/01/01')"_s);
    ExecSQL(b, u"insert into ac_t_ny$Sanads1404 (SanadNo, AccNo, Bed) values (1, '100001', 1)"_s);
    ExecSQL(
        b, u"insert into ac_t_ny$BarNameh1404 (LadingNo, SahebNo, Tarikh, Kind, Status) values (1, '500001', "
           "'1404/01/01', 0, 0)"_s);
    ExecSQL(b, u"insert into ac_t_ny$Kherid1404 (LadingNo, ItemNo) values (1, 1)"_s);
    // An undeclared table with the year's suffix; the drop must remove it too.
    ExecSQL(b, u"create table \"ac_t_ny$Leftover1404\" (x integer)"_s);
    // A row in 1403 that must survive the drop of 1404.
    ExecSQL(b, u"insert into ac_t_ny$SanadDate1403 values (1, '1403/01/01')"_s);

    DropTableInYear(b, u"1404"_s);
    QCOMPARE(existingYears(b), QStringList{u"1403"_s});
    // No object of any kind is left whose name ends in 1404.
    QCOMPARE(count(b, u"sqlite_master"_s, u"name like '%1404'"_s), 0);
    QCOMPARE(ScalarInt(b, u"select count(*) from ac_t_ny$SanadDate1403"_s), 1);
    // Year 1403 still holds exactly the seed accounts it started with.
    QCOMPARE(ScalarInt(b, u"select count(*) from ac_t_ny$Accounts1403"_s),
             qint64(schema::seedAccounts().size()));
    QCOMPARE(ScalarInt(b, u"select count(*) from ac_t_nn$Items"_s), 1);
    // Text that is not a plain year makes DropTableInYear throw.
    QVERIFY_THROWS_EXCEPTION(Error, DropTableInYear(b, u"14; drop table x"_s));
}

// A table that already exists under the new year's name makes creation fail.
void TstSchema::failedYearCreationLeavesNothing()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    ExecSQL(b, u"create table \"ac_t_ny$Kherid1405\" (x integer)"_s); // in the way of the new year
    QVERIFY_THROWS_EXCEPTION(Error, createYearTables(b, u"1405"_s));
    // Afterwards the blocking table is the only name ending in 1405, so whatever the failed
    // creation had built is gone.
    QCOMPARE(count(b, u"sqlite_master"_s, u"name like '%1405'"_s), 1);
    // The stray table does not make 1405 count as an existing year.
    QCOMPARE(existingYears(b), QStringList{u"1403"_s});
}

void TstSchema::newCompanyRows()
{
    // A new company opened on 1404, so the year tables and stored current year are 1404.
    testsupport::TempBooks temp(u"1404"_s);
    const Books& b = temp.books();
    QCOMPARE(readCurrentYear(b), u"1404"_s);

    const QList<schema::SeedAccount>& seeds = schema::seedAccounts();
    // The year starts with exactly the seed accounts, no more.
    QCOMPARE(ScalarInt(b, u"select count(*) from ac_t_ny$Accounts1404"_s), qint64(seeds.size()));
    // Six-digit numbers are accounts under a group, and 61 is a two-digit group row.
    const QStringList fixed = {u"100001"_s, u"100002"_s, u"110001"_s, u"110002"_s, u"200001"_s, u"200002"_s,
                               u"200003"_s, u"210001"_s, u"220001"_s, u"300001"_s, u"500001"_s, u"600001"_s,
                               u"600002"_s, u"610001"_s, u"700001"_s, u"700002"_s, u"700003"_s, u"700004"_s,
                               u"700005"_s, u"700006"_s, u"700007"_s, u"900001"_s, u"900002"_s, u"61"_s};
    for (const QString& acc : fixed) {
        AQuery q = OpenQuery(b, u"select * from ac_t_ny$Accounts1404 where Accno = ?"_s, {acc});
        QVERIFY2(q.RecordCount() == 1, qPrintable(acc));
        QCOMPARE(q.AsInteger(u"Necessary"_s), 1);
        QCOMPARE(q.AsString(u"Tozihat"_s), u"اين کد را تغيير ندهيد"_s);
        // A six-digit account's parent is its first two digits, for example 610001 under 61. A
        // two-digit row has no parent.
        QCOMPARE(q.AsString(u"PAccno"_s), acc.size() == 6 ? acc.left(2) : QString());
    }
    QCOMPARE(ScalarText(b, u"select AccOnvan from ac_t_ny$Accounts1404 where Accno = '110002'"_s),
             u"چکهاي دريافتي  سال قبل"_s);
    QCOMPARE(ScalarText(b, u"select AccOnvan from ac_t_ny$Accounts1404 where Accno = '610001'"_s),
             u"حساب سرمايه اول دوره"_s);
    // Every parent is a group row, every group row a base row.
    QCOMPARE(count(b, u"ac_t_ny$Accounts1404"_s,
                   u"length(Accno) = 6 and PAccno not in (select Accno from "
                   "ac_t_ny$Accounts1404 where length(Accno) = 2)"_s),
             0);
    // Exactly 13 two-digit rows are marked necessary.
    QCOMPARE(count(b, u"ac_t_ny$Accounts1404"_s, u"length(Accno) = 2 and Necessary = 1"_s), 13);

    // A new company has exactly one Config row.
    AQuery config = OpenQuery(b, u"select * from ac_t_nn$Config"_s);
    QCOMPARE(config.RecordCount(), 1);
    QCOMPARE(config.AsString(u"CurrencyUnit"_s), u"ریال"_s);
    QCOMPARE(config.AsInteger(u"KindSend"_s), 1);
    // Built in the layout of the last upgrade step, so the upgrade finds nothing to do.
    QCOMPARE(config.AsString(u"Vrsn"_s), programLayout().text());
    QVERIFY(config.AsString(u"Vrsn"_s).startsWith(u"1404."_s));
    QCOMPARE(config.AsInteger(u"IsShowMandehSafi"_s), 1);
    QCOMPARE(config.AsInteger(u"IsShowMobileMoein"_s), 1);
    QCOMPARE(config.AsInteger(u"IsShowMandehFactor"_s), 0);
    QCOMPARE(config.AsInteger(u"ResidRevesh"_s), 0);
    QCOMPARE(config.AsString(u"Trkh"_s), u"1404"_s);
    // A new company has no background picture.
    QVERIFY(config.isNull(u"BkGrndPic"_s));
    // Each of the two system tables gets one row.
    QCOMPARE(ScalarInt(b, u"select count(*) from pb_t_nn$SystemConfig"_s), 1);
    QCOMPARE(ScalarInt(b, u"select count(*) from pb_t_nn$MainConfig"_s), 1);
}

// The seeding adds only accounts that are absent. An existing seed row keeps its changed name but
// has Necessary set back to 1.
void TstSchema::seedAccountsAreAddedOnlyWhenMissing()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    // Removes two seed accounts so the seeding has exactly two to add back.
    ExecSQL(b, u"delete from ac_t_ny$Accounts1403 where Accno in ('700005', '700006')"_s);
    ExecSQL(b,
            u"update ac_t_ny$Accounts1403 set Necessary = null, AccOnvan = 'صندوق' where Accno = '100001'"_s);
    // A new group row inserted without Necessary.
    ExecSQL(b, u"insert into ac_t_ny$Accounts1403 (Accno, AccOnvan) values ('40', 'گروه جديد')"_s);
    // insertSeedAccounts returns how many rows it added: only the two that were deleted.
    QCOMPARE(insertSeedAccounts(b, u"1403"_s), 2);
    QCOMPARE(ScalarText(b, u"select AccOnvan from ac_t_ny$Accounts1403 where Accno = '100001'"_s),
             u"صندوق"_s);
    QCOMPARE(ScalarInt(b, u"select Necessary from ac_t_ny$Accounts1403 where Accno = '100001'"_s), 1);
    // Row 40, inserted without a Necessary value, reads 1.
    QCOMPARE(ScalarInt(b, u"select Necessary from ac_t_ny$Accounts1403 where Accno = '40'"_s), 1);
    // A second run finds nothing missing and adds nothing.
    QCOMPARE(insertSeedAccounts(b, u"1403"_s), 0);
}

// rebuildTable empties the SooratHesab work table and restarts its numbering, so the next row gets
// SID 1 again even though two rows were numbered before.
void TstSchema::workTableRebuiltEmpty()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    ExecSQL(b, u"insert into SooratHesab (Sharh) values ('a'), ('b')"_s);
    rebuildTable(b, db::tables::work::SooratHesab);
    QCOMPARE(ScalarInt(b, u"select count(*) from SooratHesab"_s), 0);
    ExecSQL(b, u"insert into SooratHesab (Sharh) values ('c')"_s);
    QCOMPARE(ScalarInt(b, u"select SID from SooratHesab"_s), 1);
    // Sanads is not a table rebuildTable accepts, so the call throws.
    QVERIFY_THROWS_EXCEPTION(Error, rebuildTable(b, db::tables::Sanads));
}

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"

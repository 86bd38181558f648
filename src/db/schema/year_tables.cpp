// The tables of one fiscal year. Each name gets the year suffix ("ac_t_ny$Sanads" + "1403"), and so
// do the names of its keys and indexes. The list is in creation order: a table comes after every
// table it refers to; dropping a year walks it backwards.
#include "db/schema/schema.h"

#include "db/schema/table_names.h"

namespace db::schema {

using namespace Qt::StringLiterals;
using enum ColumnType;

namespace {

// Declared name of the year's chart of accounts, without its suffix. The chart refers to itself,
// and Sanads, BarNameh, Foroosh, ForooshPre, the cheque tables, DPRoozaneh and FCity refer to it,
// so every one of these keys takes its target from here.
QString accounts()
{
    return db::tables::Accounts;
}

// Declared name of the waybill table. Kherid, BarNamehTMP and Safi all cascade from its LadingNo
// on both update and delete.
QString barNameh()
{
    return db::tables::BarNameh;
}

// The items table is one the years of a company share. Kherid and Foroosh refer to it by ItemNo,
// with cascade on update only.
QString items()
{
    return db::tables::Items;
}

// Columns shared by BarNameh and its back-up copy. BarNameh appends KerayehAcc and the back-up
// does not. LadingNo, SahebNo, Tarikh, Kind and Status are NOT NULL. CarNo and Tozihat are
// caseless, so searches on them ignore the case of Latin letters.
QList<Column> waybillColumns()
{
    return {
        col(u"LadingNo"_s, Int, NotNull),
        chars(u"CarNo"_s, 50, Caseless),
        col(u"ResidNo"_s, Int),
        text(u"SahebNo"_s, 6, NotNull),
        text(u"Tarikh"_s, 10, NotNull),
        col(u"Keraye"_s, BigInt),
        text(u"K_Tarikh"_s, 10),
        col(u"PeyBari"_s, Float),
        col(u"P_Takhlie"_s, Float),
        col(u"P_Dasti"_s, Float),
        col(u"Weight"_s, Float),
        col(u"PH"_s, Float),
        text(u"Revesh"_s, 50),
        col(u"CostMotafarreghe"_s, BigInt),
        text(u"MotafarregheSharh"_s, 100),
        text(u"SherikNo"_s, 6),
        text(u"Tozihat"_s, 250, Caseless),
        col(u"Kind"_s, Int, NotNull),
        col(u"Status"_s, Int, NotNull),
        col(u"PrintCount"_s, Int),
        col(u"CanPrint"_s, TinyInt),
        col(u"BID"_s, SmallInt),
        text(u"MotafaregheDate"_s, 10),
        col(u"EndWeight"_s, Float),
        col(u"SMSCount"_s, Int),
        col(u"CanChangeDarsad"_s, TinyInt),
    };
}

// The goods columns shared by a waybill's goods and their working and back-up copies.
QList<Column> goodsColumns(const QList<Column>& more = {})
{
    // Radif is numbered by the engine and is the key of Kherid and KheridTmp. Columns passed in
    // `more` land after SumFi: for Kherid the list ends SumFi, JamWeight, Row.
    QList<Column> columns = {
        col(u"Radif"_s, Int, Identity), col(u"LadingNo"_s, Int, NotNull), col(u"ItemNo"_s, Int, NotNull),
        col(u"Quantity"_s, Float),      col(u"Weight"_s, Float),          col(u"Fi"_s, Float),
        col(u"SumFi"_s, Float),
    };
    // With the default empty list nothing is appended, which gives KheridTmp just the seven shared
    // columns.
    columns.append(more);
    return columns;
}

// The sales columns shared by the sales table and its "before the change" copy.
QList<Column> salesColumns()
{
    // Radif is the engine-numbered key of both sales tables. Foroosh appends Row, FiBarnameh and
    // RadifRow, while ForooshPre appends only FiBarnameh. The two tables therefore differ by
    // exactly Row and RadifRow.
    return {
        col(u"Radif"_s, Int, Identity),
        col(u"LadingNo"_s, Int, NotNull),
        text(u"Tarikh"_s, 10, NotNull),
        text(u"NesiehNo"_s, 6),
        col(u"ItemNo"_s, Int, NotNull),
        col(u"Quantity"_s, Float),
        col(u"Weight"_s, Float),
        col(u"Fi"_s, Float),
        col(u"SumFi"_s, Float),
        col(u"Payment"_s, Float),
        col(u"FNO"_s, Float),
        col(u"FCityNo"_s, Int),
        chars(u"Type"_s, 6),
        text(u"Ind"_s, 50),
        col(u"Kargari"_s, Money),
        col(u"JamWeight"_s, Float),
    };
}

// Takes the column by value and sets its default to the SQL literal 0. In Sanads this applies to
// Quantity, Weight and Fi, so a journal line written without goods figures holds 0 there instead
// of NULL.
Column zeroDefault(Column c)
{
    c.defaultValue = QStringLiteral("0");
    return c;
}

// Each entry lists a Table's members in declaration order: name, scope, columns, key name, key
// columns, foreign keys, indexes. An empty key name and empty key list give the table no declared
// primary key; the back-up and work copies are declared this way.
QList<Table> buildYearTables()
{
    QList<Table> t;

    // The chart is keyed by Accno. PAccno refers to Accno of this same table, with no cascade on
    // update or delete, so renaming a parent's number is not carried to its children by the key.
    t.append({accounts(),
              Scope::Year,
              {
                  text(u"Accno"_s, 6, NotNull),
                  text(u"PAccno"_s, 6),
                  text(u"AccOnvan"_s, 200, NotNull | Caseless),
                  text(u"Tozihat"_s, 200, Caseless),
                  text(u"Pic"_s, 150),
                  col(u"Necessary"_s, Int),
                  text(u"MobileNo"_s, 50),
                  col(u"Commission"_s, Float),
                  ntext(u"MelliCode"_s, 10),
              },
              u"PK_Accounts"_s,
              {u"Accno"_s},
              {noAction(u"PAccno"_s, accounts(), u"Accno"_s)},
              {}});

    // The index's third member, true, makes it unique. Two documents can then never share one
    // Tarikh, and a second SanadNo for a date already taken fails on insert.
    t.append({db::tables::SanadDate,
              Scope::Year,
              {col(u"SanadNo"_s, Int, NotNull), text(u"Tarikh"_s, 10)},
              u"PK_ac_t_ny$SanadDate"_s,
              {u"SanadNo"_s},
              {},
              // One document per day: the journal finds a day's document by its date.
              {{u"IX_ac_t_ny$SanadDate_Tarikh"_s, {u"Tarikh"_s}, true}}});

    // Journal lines: SID is engine-numbered. Deleting or renumbering a SanadDate row deletes or
    // renumbers its lines through cascadeBoth. A changed Accno in the chart is carried into AccNo,
    // but deleting an account has no cascade here.
    t.append({db::tables::Sanads,
              Scope::Year,
              {
                  col(u"SID"_s, Int, Identity),
                  col(u"SanadNo"_s, Int, NotNull),
                  text(u"AccNo"_s, 6, NotNull),
                  text(u"Sharh"_s, 1500, Caseless),
                  col(u"Bed"_s, BigInt),
                  col(u"Bes"_s, BigInt),
                  col(u"LadingNo"_s, Int),
                  chars(u"Type"_s, 6),
                  col(u"ResidNo"_s, Int),
                  col(u"Status"_s, TinyInt),
                  text(u"Ind"_s, 50),
                  zeroDefault(col(u"Quantity"_s, Float)),
                  zeroDefault(col(u"Weight"_s, Float)),
                  zeroDefault(col(u"Fi"_s, Float)),
                  col(u"ItemNo"_s, Int),
                  col(u"Row"_s, Int),
                  col(u"LadingNo1"_s, Int),
              },
              u"PK_ac_t_ny$Sanads"_s,
              {u"SID"_s},
              {cascadeBoth(u"SanadNo"_s, db::tables::SanadDate, u"SanadNo"_s),
               cascadeUpdate(u"AccNo"_s, accounts(), u"Accno"_s)},
              {
                  // Balances and statements sum by account: the covering index answers them
                  // without touching the table.
                  {u"IX_ac_t_ny$Sanads_Acc"_s, {u"AccNo"_s, u"SanadNo"_s, u"Bed"_s, u"Bes"_s}},
                  // A document's lines, and of those the ones of one kind (a day's receipts and
                  // payments): rewritten, loaded and looked for a date at a time.
                  {u"IX_ac_t_ny$Sanads_SanadNo"_s, {u"SanadNo"_s, u"Type"_s}},
                  // Every screen rewrites its own lines by type and reference. The document, account
                  // and amounts after them let the till sum a date's receipts and payments of one
                  // group of accounts from the index alone.
                  {u"IX_ac_t_ny$Sanads_Type"_s,
                   {u"Type"_s, u"LadingNo"_s, u"SanadNo"_s, u"AccNo"_s, u"Bed"_s, u"Bes"_s}},
              }});

    // BarNameh gets the shared waybill columns plus KerayehAcc, the one column its back-up copy
    // lacks.
    QList<Column> waybill = waybillColumns();
    waybill.append(col(u"KerayehAcc"_s, Int));
    // In the CarNo index, false is `unique` and the trailing true is `caseless`. The SahebNo
    // index, by contrast, is a plain non-unique one.
    t.append({barNameh(),
              Scope::Year,
              waybill,
              u"PK_BarNameh"_s,
              {u"LadingNo"_s},
              {cascadeUpdate(u"SahebNo"_s, accounts(), u"Accno"_s)},
              {{u"IX_ac_t_ny$BarNameh_SahebNo"_s, {u"SahebNo"_s}},
               // The receipt search by car number, on a server whose own comparison heeds case.
               {u"IX_ac_t_ny$BarNameh_CarNo"_s, {u"CarNo"_s}, false, true}}});

    // Back-up copy with the shared columns only and no key, foreign key or index, so the same
    // LadingNo may be stored more than once.
    t.append({db::tables::BarNamehBckUp, Scope::Year, waybillColumns(), {}, {}, {}, {}});

    // Totals per waybill, keyed by LadingNo. The column named through work::Safi is "Safi". The
    // row is deleted with its waybill by the cascade, which is why BarNameh must be declared
    // first.
    t.append({db::tables::BarNamehTMP,
              Scope::Year,
              {
                  col(u"LadingNo"_s, Int, NotNull),
                  col(u"SoodKhales"_s, BigInt),
                  col(u"SoodNaKhales"_s, BigInt),
                  col(u"Jam"_s, BigInt),
                  col(db::tables::work::Safi, BigInt),
              },
              u"PK_ac_t_ny$BarNamehTMP"_s,
              {u"LadingNo"_s},
              {cascadeBoth(u"LadingNo"_s, barNameh(), u"LadingNo"_s)},
              {}});

    // Goods lines of a waybill, with JamWeight and Row appended. They are deleted with their
    // waybill, follow a renumbered item, and are indexed by LadingNo so a waybill's goods are
    // loaded without a scan.
    t.append({db::tables::Kherid,
              Scope::Year,
              goodsColumns({col(u"JamWeight"_s, Float), col(u"Row"_s, Int)}),
              u"PK_Kherid"_s,
              {u"Radif"_s},
              {cascadeBoth(u"LadingNo"_s, barNameh(), u"LadingNo"_s),
               cascadeUpdate(u"ItemNo"_s, items(), u"ItemNo"_s)},
              {{u"IX_ac_t_ny$Kherid_LadingNo"_s, {u"LadingNo"_s}}}});

    // Working copy with the seven shared goods columns. It is keyed by Radif but has no foreign
    // key, so its rows are not tied by the schema to an existing waybill or item.
    t.append({db::tables::KheridTmp,
              Scope::Year,
              goodsColumns(),
              u"PK_ac_t_ny$KheridTmp"_s,
              {u"Radif"_s},
              {},
              {}});

    // Back-up copy: the shared goods columns plus JamWeight, without Row, and with no key at all.
    t.append(
        {db::tables::KheridBckUp, Scope::Year, goodsColumns({col(u"JamWeight"_s, Float)}), {}, {}, {}, {}});

    // The appended order, Row then FiBarnameh then RadifRow, fixes the last three columns of
    // Foroosh.
    QList<Column> sales = salesColumns();
    sales.append(col(u"Row"_s, Int));
    sales.append(col(u"FiBarnameh"_s, Float));
    sales.append(col(u"RadifRow"_s, Int));
    // Unlike Kherid, LadingNo here is only indexed and has no foreign key to BarNameh. NesiehNo
    // and ItemNo follow renumbering in the chart and in Items.
    t.append({db::tables::Foroosh,
              Scope::Year,
              sales,
              u"PK_ac_t_ny$Foroosh"_s,
              {u"Radif"_s},
              {cascadeUpdate(u"NesiehNo"_s, accounts(), u"Accno"_s),
               cascadeUpdate(u"ItemNo"_s, items(), u"ItemNo"_s)},
              {{u"IX_ac_t_ny$Foroosh_LadingNo"_s, {u"LadingNo"_s}},
               {u"IX_ac_t_ny$Foroosh_Nesieh"_s, {u"NesiehNo"_s, u"Tarikh"_s}},
               // The till sums a range of days' sales.
               {u"IX_ac_t_ny$Foroosh_Tarikh"_s, {u"Tarikh"_s}},
               // The balance list counts each customer's sales still without a price (Fi <= 9):
               // a seek to the few such rows instead of a scan of the year's sales.
               {u"IX_ac_t_ny$Foroosh_Fi"_s, {u"Fi"_s, u"NesiehNo"_s}}}});

    // The "before the change" copy appends FiBarnameh only.
    QList<Column> preSales = salesColumns();
    preSales.append(col(u"FiBarnameh"_s, Float));
    // It keeps the NesiehNo key to the chart but has no ItemNo key to Items.
    t.append({db::tables::ForooshPre,
              Scope::Year,
              preSales,
              u"PK_ac_t_ny$PreForoosh"_s,
              {u"Radif"_s},
              {cascadeUpdate(u"NesiehNo"_s, accounts(), u"Accno"_s)},
              {{u"IX_ac_t_ny$ForooshPre_LadingNo"_s, {u"LadingNo"_s}}}});

    // Work copy of sales lines with no key, foreign key or index. Radif here is a plain nullable
    // Int, not engine-numbered as in Foroosh.
    t.append({db::tables::ForooshTMP,
              Scope::Year,
              {
                  col(u"LadingNo"_s, Int, NotNull),
                  col(u"Radif"_s, Int),
                  col(u"ItemNo"_s, Int, NotNull),
                  col(u"Quantity"_s, Float),
                  col(u"Weight"_s, Float),
                  col(u"JamWeight"_s, Float),
                  col(u"Fi"_s, Float),
                  col(u"SumFi"_s, Float),
              },
              {},
              {},
              {},
              {}});

    // Sales headers keyed by the 50-character text Ind. Every column up to Payment is NOT NULL.
    // There are no foreign keys, so AccNo is not checked against the chart by the schema.
    t.append({db::tables::MasterForoosh,
              Scope::Year,
              {
                  text(u"Ind"_s, 50, NotNull),
                  text(u"TMPInd"_s, 50, NotNull),
                  text(u"Tarikh"_s, 50, NotNull),
                  text(u"AccNo"_s, 6, NotNull),
                  col(u"Payment"_s, BigInt, NotNull),
                  col(u"SaleKind"_s, Bit),
                  text(u"Dsc"_s, 150),
                  col(u"Cost"_s, Int),
                  text(u"CostTitle"_s, 100),
                  col(u"OffAmount"_s, Float),
                  col(u"OffPercent"_s, Float),
              },
              u"PK_ac_t_ny$MasterForoosh"_s,
              {u"Ind"_s},
              {},
              {}});

    // One settlement per waybill, keyed by LadingNo and deleted with it. Kherid, Foroosh, Sood,
    // SherikSood and Safi are NOT NULL, so each settlement row needs all of these amounts, 0 where
    // there is none. ac_v_ny$Safi reads this table.
    t.append({db::tables::Safi,
              Scope::Year,
              {
                  col(u"LadingNo"_s, Int, NotNull),
                  col(u"Kherid"_s, Float, NotNull),
                  col(u"Foroosh"_s, Float, NotNull),
                  col(u"Sood"_s, Float, NotNull),
                  col(u"SherikSood"_s, Float, NotNull),
                  col(u"Jam"_s, Float),
                  col(db::tables::work::Safi, Float, NotNull),
                  col(u"SafiRndVal"_s, Float),
                  text(u"SharikNo"_s, 6),
                  col(u"DarsadSharik"_s, Float),
                  col(u"AutoPayVal"_s, Int),
                  col(u"AutoOutVal"_s, Int),
              },
              u"PK_ac_t_ny$Safi"_s,
              {u"LadingNo"_s},
              {cascadeBoth(u"LadingNo"_s, barNameh(), u"LadingNo"_s)},
              {}});

    // Carries the same trailing columns as Safi, from SafiRndVal to AutoOutVal. LadingNo is
    // nullable and there is no key, so nothing stops several rows for one waybill.
    t.append({db::tables::SafiConst,
              Scope::Year,
              {
                  col(u"LadingNo"_s, Int),
                  col(u"SafiRndVal"_s, Float),
                  text(u"SharikNo"_s, 6),
                  col(u"DarsadSharik"_s, Float),
                  col(u"AutoPayVal"_s, Int),
                  col(u"AutoOutVal"_s, Int),
              },
              {},
              {},
              {},
              {}});

    // ID is flagged Identity, which also makes it NOT NULL, although the table declares no primary
    // key. Every other column is nullable.
    t.append({db::tables::SafiDetails,
              Scope::Year,
              {
                  col(u"ID"_s, Int, Identity),
                  col(u"Radif"_s, Int),
                  col(u"LadingNo"_s, Int),
                  col(u"ItemNo"_s, Int),
                  col(u"Quantity"_s, Float),
                  col(u"Weight"_s, Float),
                  col(u"JamWeight"_s, Float),
                  col(u"Fi"_s, Float),
                  col(u"SumFi"_s, Float),
                  col(db::tables::work::Safi, Float),
              },
              {},
              {},
              {},
              {}});

    // Free text of up to 250 characters per LadingNo, caseless for searching. With no key, a
    // waybill may have any number of rows.
    t.append({db::tables::Kalas,
              Scope::Year,
              {col(u"LadingNo"_s, Int), text(u"Kala"_s, 250, Caseless)},
              {},
              {},
              {},
              {}});

    // Received cheques are keyed by CheckNo and BankName together, not by the engine-numbered
    // CHID. The unique caseless index repeats that pair, so on an engine whose comparison heeds
    // case "ab1" and "AB1" at one bank still clash.
    t.append({db::tables::DCheck,
              Scope::Year,
              {
                  col(u"CHID"_s, Int, Identity),
                  col(u"Radif"_s, Int, NotNull),
                  text(u"CheckDate"_s, 10, NotNull),
                  text(u"CheckNo"_s, 50, NotNull | Caseless),
                  text(u"BankName"_s, 100, NotNull | Caseless),
                  text(u"AccCust1"_s, 6, NotNull),
                  col(u"Amount"_s, Float, NotNull),
                  text(u"DaryaftDate"_s, 10, NotNull),
                  text(u"Sharh"_s, 100, NotNull | Caseless),
                  text(u"KharjDate"_s, 10),
                  text(u"AccCust2"_s, 6),
                  text(u"Account"_s, 50, Caseless),
                  col(u"Status"_s, TinyInt),
                  text(u"MelliCode1"_s, 10),
                  text(u"SayyadID1"_s, 16),
              },
              u"PK_ac_t_ny$DCheck"_s,
              {u"CheckNo"_s, u"BankName"_s},
              {cascadeUpdate(u"AccCust1"_s, accounts(), u"Accno"_s)},
              {{u"IX_ac_t_ny$DCheck_AccCust1"_s, {u"AccCust1"_s}},
               // The key without regard to case, as the file engine's key compares.
               {u"IX_ac_t_ny$DCheck_Caseless"_s, {u"CheckNo"_s, u"BankName"_s}, true, true},
               // A cheque's journal lines carry its row number: statements find the cheque by it.
               {u"IX_ac_t_ny$DCheck_Radif"_s, {u"Radif"_s}}}});

    // Issued cheques are keyed by CheckNo and the bank account AccBank. CheckNo is 20 characters
    // here against 50 in DCheck. Only AccCust follows chart renumbering; AccBank has no foreign
    // key.
    t.append({db::tables::PCheck,
              Scope::Year,
              {
                  col(u"CHID"_s, Int, Identity),
                  col(u"Radif"_s, Int, NotNull),
                  text(u"CheckNo"_s, 20, NotNull | Caseless),
                  text(u"SodoorDate"_s, 10, NotNull),
                  text(u"AccCust"_s, 6, NotNull),
                  text(u"CheckDate"_s, 10, NotNull),
                  text(u"AccBank"_s, 6, NotNull),
                  col(u"Amount"_s, Float, NotNull),
                  col(u"Status"_s, TinyInt, NotNull),
                  text(u"Sharh"_s, 100, NotNull | Caseless),
                  text(u"PassDate"_s, 10),
                  text(u"RealPassDate"_s, 10),
                  text(u"MelliCode"_s, 10),
                  text(u"SayyadID"_s, 16),
              },
              u"PK_ac_t_ny$PCheck"_s,
              {u"CheckNo"_s, u"AccBank"_s},
              {cascadeUpdate(u"AccCust"_s, accounts(), u"Accno"_s)},
              {{u"IX_ac_t_ny$PCheck_Status"_s, {u"Status"_s}},
               {u"IX_ac_t_ny$PCheck_Caseless"_s, {u"CheckNo"_s, u"AccBank"_s}, true, true},
               {u"IX_ac_t_ny$PCheck_AccCust"_s, {u"AccCust"_s}},
               {u"IX_ac_t_ny$PCheck_Radif"_s, {u"Radif"_s}}}});

    // Keyed by Radif and Type together, so one row number can appear once for each one-character
    // Type. AccBank, unlike in PCheck, follows a renumbered account.
    t.append({db::tables::RadifCheck,
              Scope::Year,
              {
                  col(u"Radif"_s, Int, NotNull),
                  text(u"CheckNo"_s, 50, NotNull | Caseless),
                  text(u"BankName"_s, 50, Caseless),
                  text(u"AccBank"_s, 6),
                  text(u"CheckDate"_s, 10, NotNull),
                  text(u"Type"_s, 1, NotNull),
              },
              u"PK_ac_t_ny$RadifCheck"_s,
              {u"Radif"_s, u"Type"_s},
              {cascadeUpdate(u"AccBank"_s, accounts(), u"Accno"_s)},
              {}});

    // Daily receipts and payments. There is no primary key; AccNo follows chart renumbering; the
    // two indexes serve lookups by date and by account.
    t.append(
        {db::tables::DPRoozaneh,
         Scope::Year,
         {
             text(u"Tarikh"_s, 10, NotNull),
             text(u"AccNo"_s, 6, NotNull),
             text(u"Sharh"_s, 50, Caseless),
             col(u"Bed"_s, Float),
             col(u"Bes"_s, Float),
             col(u"LadingNo"_s, Int),
             chars(u"Type"_s, 1),
             col(u"ResidNo"_s, Int),
         },
         {},
         {},
         {cascadeUpdate(u"AccNo"_s, accounts(), u"Accno"_s)},
         {{u"IX_ac_t_ny$DPRoozaneh"_s, {u"Tarikh"_s}}, {u"IX_ac_t_ny$DPRoozaneh_AccNo"_s, {u"AccNo"_s}}}});

    // Keyed by FCityNo. AccNO is spelt with a capital O; Table::column still finds it when asked
    // for "AccNo", because it compares names without regard to case.
    t.append({db::tables::FCity,
              Scope::Year,
              {
                  col(u"FCityNo"_s, Int, NotNull),
                  text(u"AccNO"_s, 6, NotNull),
                  text(u"CarNo"_s, 50, Caseless),
                  text(u"Tarikh"_s, 10, NotNull),
                  col(u"Keraye"_s, Int),
                  col(u"Makharej"_s, Int),
                  col(db::tables::work::Safi, BigInt),
                  text(u"Tozihat"_s, 150, Caseless),
                  col(u"Sood"_s, BigInt),
                  col(u"Maye"_s, BigInt),
                  col(u"Weight"_s, Float),
              },
              u"PK_ac_t_ny$FCity"_s,
              {u"FCityNo"_s},
              {cascadeUpdate(u"AccNO"_s, accounts(), u"Accno"_s)},
              {}});

    // Saved check marks and hidden rows of the grids, per year.
    t.append({db::tables::GridSaves,
              Scope::Year,
              {
                  col(u"GridSaveNo"_s, Int, NotNull),
                  text(u"GridName"_s, 200),
                  col(u"OperatorNo"_s, Int),
                  text(u"GridKeys"_s, 4),
                  text(u"Key1"_s, 100),
                  text(u"Key2"_s, 100),
                  text(u"Key3"_s, 100),
                  text(u"Key4"_s, 100),
              },
              u"PK_pb_t_ny$GridSaves"_s,
              {u"GridSaveNo"_s},
              {},
              {}});

    // Detail rows of a saved grid state, indexed by GridSaveNo but with no foreign key to
    // GridSaves. Deleting a GridSaves row therefore does not delete its details.
    t.append({db::tables::GridSaveDetails,
              Scope::Year,
              {
                  col(u"GridSaveNo"_s, Int, NotNull),
                  col(u"Selected"_s, Bit),
                  col(u"Hidden"_s, Bit),
                  col(u"N1"_s, Float),
                  col(u"N2"_s, Float),
                  col(u"N3"_s, Float),
                  col(u"N4"_s, Float),
                  text(u"S1"_s, 200),
                  text(u"S2"_s, 200),
                  text(u"S3"_s, 200),
                  text(u"S4"_s, 200),
              },
              {},
              {},
              {},
              {{u"IX_pb_t_ny$GridSaveDetails"_s, {u"GridSaveNo"_s}}}});

    // The order of t is the creation order. Accounts comes first because every accounts key needs
    // it; SanadDate precedes Sanads; BarNameh precedes the goods, totals and settlement tables
    // that cascade from it.
    return t;
}

} // namespace

// Any code that creates or drops a year walks this list.
const QList<Table>& yearTables()
{
    // A function-local static: C++ initialises it once, even when first calls come concurrently,
    // and every later call returns the same list by reference.
    static const QList<Table> tables = buildYearTables();
    return tables;
}

// The left join keeps a settlement with no sales lines, giving it Quantity, Weight and SumFi of 0.
// The inner query sums Foroosh per LadingNo, so each Safi row meets at most one F row. Each %1
// takes the year suffix: 1403 gives "ac_t_ny$Safi1403".
const QList<View>& yearViews()
{
    // One row per settlement with the waybill's sales totals (0 when nothing was sold).
    static const QList<View> views = {
        {db::tables::SafiView,
         u"SELECT S.LadingNo, S.Kherid, S.Foroosh, S.Sood, S.SherikSood, S.Jam, S.Safi, S.SafiRndVal,"
         " coalesce(F.Quantity, 0) AS Quantity, coalesce(F.Weight, 0) AS Weight,"
         " coalesce(F.SumFi, 0) AS SumFi, coalesce(S.AutoPayVal, 0) AS AutoPayVal,"
         " coalesce(S.AutoOutVal, 0) AS AutoOutVal"
         " FROM \""_s +
             db::tables::Safi +
             u"%1\" S"
             " LEFT JOIN (SELECT LadingNo, sum(Quantity) AS Quantity, sum(Weight) AS Weight,"
             " sum(SumFi) AS SumFi FROM \""_s +
             db::tables::Foroosh +
             u"%1\" GROUP BY LadingNo) F"
             " ON S.LadingNo = F.LadingNo"_s},
    };
    // Both %1 markers take the same suffix, so the view reads the Safi and Foroosh tables of one
    // year only.
    return views;
}

} // namespace db::schema

// The tables a company's fiscal years share, and the work tables that reports empty and refill.
// Their names carry no year suffix.
#include "db/schema/schema.h"

#include "db/schema/table_names.h"

#include <QHash>
#include <QSet>

namespace db::schema {

using namespace Qt::StringLiterals;
using enum ColumnType;

namespace {

// Appends in a fixed order, which becomes the order companyTables() returns. Each entry gives
// name, scope and columns; entries carrying a PK_ name list that key's columns after it, and a
// non-empty last entry lists IX_ index names with their columns.
void addCompanyTables(QList<Table>& t)
{
    // Config declares nothing after its columns; each text, ntext or chars width is kept on its
    // Column, where textWidth reads it.
    t.append({db::tables::Config,
              Scope::Company,
              {
                  text(u"T1"_s, 255),
                  text(u"T2"_s, 2000),
                  text(u"T3"_s, 2000),
                  text(u"T4"_s, 2000),
                  text(u"BkGrndPic"_s, 300),
                  col(u"IsShowMandehFactor"_s, SmallInt),
                  col(u"IsShowMandehSafi"_s, SmallInt),
                  text(u"Vrsn"_s, 10),
                  col(u"IsAddedItem"_s, SmallInt),
                  text(u"DrvBckUpStr"_s, 1),
                  col(u"DrvBckUpInt"_s, Int),
                  col(u"IsAutoPay"_s, SmallInt),
                  col(u"IsAutoOut"_s, SmallInt),
                  text(u"CurrencyUnit"_s, 50),
                  col(u"IsShowMobileMoein"_s, SmallInt),
                  col(u"IsCarfareInSMS"_s, SmallInt),
                  col(u"IsBrokeragerInSMS"_s, SmallInt),
                  text(u"SMSNo"_s, 25),
                  text(u"SMSIP"_s, 25),
                  col(u"KindSend"_s, SmallInt),
                  col(u"AlrFrMlYr"_s, SmallInt),
                  col(u"YearMali"_s, Int),
                  text(u"Trkh"_s, 4),
                  col(u"IsRndSafi"_s, SmallInt),
                  ntext(u"FUsrNm"_s, 300),
                  ntext(u"FPsswrd"_s, 300),
                  col(u"ResidRevesh"_s, SmallInt),
              },
              {},
              {},
              {},
              {}});

    // Goods; every year's purchase and sales lines refer to ItemNo.
    t.append({db::tables::Items,
              Scope::Company,
              {col(u"ItemNo"_s, Int, NotNull), text(u"ItemName"_s, 250, Caseless)},
              u"PK_ac_t_nn$Items"_s,
              {u"ItemNo"_s},
              {},
              {}});

    // The chart kept from before charts became per year; only the upgrade reads it.
    t.append({db::tables::CompanyAccounts,
              Scope::Company,
              {
                  text(u"Accno"_s, 6, NotNull),
                  text(u"PAccno"_s, 6),
                  text(u"AccOnvan"_s, 200, NotNull | Caseless),
                  text(u"Tozihat"_s, 200, Caseless),
                  text(u"Pic"_s, 150),
              },
              u"PK_ac_t_nn$Accounts"_s,
              {u"Accno"_s},
              {},
              {}});

    // TelId is an Identity column, and Name and Family are both NotNull and Caseless, so their
    // lower-case names enter caselessColumns.
    t.append({db::tables::Tel,
              Scope::Company,
              {
                  col(u"TelId"_s, Int, Identity),
                  text(u"Name"_s, 50, NotNull | Caseless),
                  text(u"Family"_s, 50, NotNull | Caseless),
                  text(u"TelNo"_s, 20),
                  text(u"Mobile"_s, 20),
                  text(u"Address"_s, 200),
                  text(u"TelNo2"_s, 20),
                  text(u"JobTel"_s, 20),
              },
              {},
              {},
              {},
              {}});

    // BID is a SmallInt Identity, the only identity in this file narrower than Int.
    t.append({db::tables::Boneh,
              Scope::Company,
              {col(u"BID"_s, SmallInt, Identity), text(u"Boneh"_s, 250, Caseless)},
              {},
              {},
              {},
              {}});

    // The Identity column ShID comes second, after Sharh, because columns keep the order they are
    // written in.
    t.append({db::tables::DPSharh,
              Scope::Company,
              {text(u"Sharh"_s, 250, Caseless), col(u"ShID"_s, Int, Identity)},
              {},
              {},
              {},
              {}});

    // No key, no index and no NotNull column, so every column here may be null.
    t.append({db::tables::MandehMoien,
              Scope::Company,
              {
                  col(u"Mid"_s, Int),
                  text(u"AccNo1"_s, 6),
                  text(u"AccOnvan1"_s, 200),
                  text(u"Mandeh1"_s, 100),
                  text(u"AccNo2"_s, 6),
                  text(u"AccOnvan2"_s, 200),
                  text(u"Mandeh2"_s, 100),
                  text(u"Tarikh1"_s, 10),
                  text(u"Tarikh2"_s, 10),
              },
              {},
              {},
              {},
              {}});

    // Both columns are NotNull, and nothing else is declared.
    t.append({db::tables::AccountSelected,
              Scope::Company,
              {text(u"AccNo"_s, 6, NotNull), col(u"OperatorNo"_s, Int, NotNull)},
              {},
              {},
              {},
              {}});

    // Bed, Bes and Mandeh are BigInt, SanadType is the only chars column in this file, and the one
    // index is on OperatorNo.
    t.append({db::tables::SooratHesab,
              Scope::Company,
              {
                  col(u"ID_Col"_s, Int),
                  text(u"Tarikh"_s, 10),
                  text(u"Sharh"_s, 250, Caseless),
                  col(u"Bed"_s, BigInt),
                  col(u"Bes"_s, BigInt),
                  col(u"Mandeh"_s, BigInt),
                  col(u"LadingNo"_s, Int),
                  text(u"Ind"_s, 50),
                  col(u"Quantity"_s, Float),
                  col(u"Weight"_s, Float),
                  col(u"Fi"_s, Float),
                  col(u"ItemNo"_s, Int),
                  col(u"OperatorNo"_s, SmallInt),
                  chars(u"SanadType"_s, 6),
                  text(u"Shakhes"_s, 12),
                  col(u"RowInForm"_s, Int),
                  col(u"Year"_s, Int),
              },
              {},
              {},
              {},
              {{u"IX_ac_t_nn$SooratHesab_Operator"_s, {u"OperatorNo"_s}}}});
}

// Same entry layout as addCompanyTables, all with Scope::Company.
void addProgramTables(QList<Table>& t)
{
    // WebUser and WebPass are ntext of width 300, like Config's FUsrNm and FPsswrd.
    t.append({db::tables::SystemConfig,
              Scope::Company,
              {col(u"CurrentMaliYear"_s, Int), ntext(u"WebUser"_s, 300), ntext(u"WebPass"_s, 300)},
              {},
              {},
              {},
              {}});

    // The named key covers the NotNull OperatorNo, and OperatorName and UserName are Caseless.
    t.append({db::tables::Operators,
              Scope::Company,
              {
                  col(u"OperatorNo"_s, Int, NotNull),
                  text(u"OperatorName"_s, 50, Caseless),
                  text(u"UserName"_s, 50, Caseless),
                  text(u"UserPassword"_s, 1000),
                  text(u"UserAccess1"_s, 50),
                  text(u"UserAccess3"_s, 50),
              },
              u"PK_pb_t_nn$Operators"_s,
              {u"OperatorNo"_s},
              {},
              {}});

    // OperatorNo and MenuName are NotNull, and Status is a Bit column that may be null.
    t.append({db::tables::AccessMenu,
              Scope::Company,
              {col(u"OperatorNo"_s, Int, NotNull), text(u"MenuName"_s, 50, NotNull), col(u"Status"_s, Bit)},
              {},
              {},
              {},
              {}});

    // Name is NotNull and Caseless, Caption is NotNull, and Father may be null.
    t.append(
        {db::tables::MenuList,
         Scope::Company,
         {text(u"Name"_s, 50, NotNull | Caseless), text(u"Father"_s, 50), text(u"Caption"_s, 50, NotNull)},
         {},
         {},
         {},
         {}});

    // The named key spans three columns, OperatorNo, FormName and CtrlName, all NotNull, as is
    // CtrlTitle.
    t.append({db::tables::AccessUsers,
              Scope::Company,
              {
                  col(u"OperatorNo"_s, Int, NotNull),
                  text(u"FormName"_s, 50, NotNull),
                  text(u"CtrlName"_s, 50, NotNull),
                  text(u"CtrlTitle"_s, 50, NotNull),
                  col(u"Enabled"_s, Bit),
                  col(u"Visibled"_s, Bit),
              },
              u"PK_pb_t_nn$AccessUsers"_s,
              {u"OperatorNo"_s, u"FormName"_s, u"CtrlName"_s},
              {},
              {}});

    // ID is Identity; Sharh, Caseless and of width 4000, is the widest text among the program
    // tables.
    t.append({db::tables::Reminder,
              Scope::Company,
              {
                  col(u"ID"_s, Int, Identity),
                  text(u"Tarikh"_s, 10, NotNull),
                  text(u"Sharh"_s, 4000, NotNull | Caseless),
                  col(u"Status"_s, TinyInt, NotNull),
              },
              {},
              {},
              {},
              {}});

    // AccNo is an Int column here, while every other AccNo in this file is text of width 6.
    t.append({db::tables::SendSMSStatus,
              Scope::Company,
              {col(u"AccNo"_s, Int), text(u"Description"_s, 250)},
              {},
              {},
              {},
              {}});

    // The column status is written in lower case, which the lookups below tolerate because they
    // compare names without case.
    t.append({db::tables::Changes,
              Scope::Company,
              {
                  col(u"ID"_s, Int),
                  text(u"Tarikh"_s, 10),
                  text(u"Sharh"_s, 500, Caseless),
                  col(u"IsLast"_s, Bit),
                  col(u"status"_s, Bit),
              },
              {},
              {},
              {},
              {}});

    // CheckID is a BigInt Identity and the named key's only column.
    t.append({db::tables::FormatCheck,
              Scope::Company,
              {
                  col(u"CheckID"_s, BigInt, Identity),
                  text(u"CheckOnvan"_s, 150, NotNull),
                  col(u"Status"_s, Bit, NotNull),
              },
              u"PK_Pb_t_nn$FormatCheck"_s,
              {u"CheckID"_s},
              {},
              {}});

    // CheckID is a NotNull BigInt, the same type as FormatCheck's identity, and the four position
    // and size columns are NotNull Int.
    t.append({db::tables::DetailCheck,
              Scope::Company,
              {
                  col(u"CheckID"_s, BigInt, NotNull),
                  text(u"Ctrl"_s, 50, NotNull),
                  col(u"LeftCtrl"_s, Int, NotNull),
                  col(u"TopCtrl"_s, Int, NotNull),
                  col(u"WidthCtrl"_s, Int, NotNull),
                  col(u"HeightCtrl"_s, Int, NotNull),
              },
              {},
              {},
              {},
              {}});

    // A single Bit column and nothing else.
    t.append({db::tables::MainConfig, Scope::Company, {col(u"SWInd"_s, Bit)}, {}, {}, {}, {}});

    // No key or index is declared, and isBkColor is text of width 5.
    t.append({db::tables::FormConfig,
              Scope::Company,
              {
                  col(u"OperatorNo"_s, Int),
                  text(u"FormName"_s, 100),
                  text(u"isBkColor"_s, 5),
                  col(u"bkColor"_s, Int),
                  text(u"Bkgnd"_s, 300),
              },
              {},
              {},
              {},
              {}});

    // Indexed on GridName and OperatorNo together, the same pair that GridForms indexes.
    t.append({db::tables::GridShapes,
              Scope::Company,
              {
                  text(u"GridName"_s, 100),
                  col(u"ColNo"_s, Int),
                  text(u"IsHidden"_s, 5),
                  col(u"ColWidth"_s, Int),
                  col(u"OperatorNo"_s, Int),
                  text(u"ColName"_s, 100),
                  text(u"ColTitle"_s, 200),
                  text(u"ColDef"_s, 500),
                  col(u"ColForeColor"_s, Int),
                  col(u"ColBackColor"_s, Int),
                  text(u"Farsi"_s, 5),
                  col(u"Align"_s, Int),
                  text(u"Enter"_s, 5),
                  text(u"Tab"_s, 5),
              },
              {},
              {},
              {},
              {{u"IX_pb_t_nn$GridShapes"_s, {u"GridName"_s, u"OperatorNo"_s}}}});

    // GridForms' many columns are built up in a list, starting with the two it shares with
    // GridShapes, in this order.
    QList<Column> gridForm = {text(u"GridName"_s, 100), col(u"OperatorNo"_s, Int)};
    // The sixteen colour columns are appended as Int in the order listed, which becomes their
    // column order.
    for (const char16_t* colour :
         {u"FixedForeColor", u"FixedBackColor", u"GridBackColor", u"GridForeColor", u"FocusedBackColor",
          u"FocusedForeColor", u"SelectedForeColor", u"SelectedBackColor", u"NecessaryForeColor",
          u"NecessaryBackColor", u"ActiveSelectedBackColor", u"ActiveSelectedForeColor",
          u"ActiveFocusedBackColor", u"ActiveFocusedForeColor", u"ActiveNecessaryBackColor",
          u"ActiveNecessaryForeColor"})
        gridForm.append(col(QString::fromUtf16(colour), Int));
    // The font and search columns follow the colours, again in the order written.
    gridForm.append({text(u"FixFontName"_s, 100), text(u"FixFontStyle"_s, 4), col(u"FixFontSize"_s, Int),
                     text(u"GridFontName"_s, 100), text(u"GridFontStyle"_s, 4), col(u"GridFontSize"_s, Int),
                     col(u"ExtraForeColor"_s, Int), col(u"ExtraBackColor"_s, Int),
                     col(u"ActiveExtraBackColor"_s, Int), col(u"ActiveExtraForeColor"_s, Int),
                     text(u"SearchField"_s, 100), text(u"SearchFieldState"_s, 50)});
    // This is the only column in this file given a default, the text 200, set on the Column before
    // it is appended.
    Column searchTime = col(u"SearchTimeInTenthOfSecond"_s, Int);
    searchTime.defaultValue = u"200"_s;
    gridForm.append(searchTime);
    // The built list becomes the table's columns, with the IX_ index on GridName and OperatorNo.
    t.append({db::tables::GridForms,
              Scope::Company,
              gridForm,
              {},
              {},
              {},
              {{u"IX_pb_t_nn$GridForms"_s, {u"GridName"_s, u"OperatorNo"_s}}}});

    // Descriptions a grid offers again, per grid, column and user.
    t.append({db::tables::GridSharhs,
              Scope::Company,
              {
                  text(u"GridName"_s, 100),
                  col(u"OperatorNo"_s, Int),
                  text(u"ColName"_s, 100),
                  text(u"Sharh"_s, 1500, Caseless),
              },
              {},
              {},
              {},
              {}});
}

// Among these work tables only Ghest, FactorRiz and Safi declare an index.
void addWorkTables(QList<Table>& t)
{
    // Mandeh and NesiehEmrooz are text of width 100, and the index is on AccNo.
    t.append({db::tables::work::Ghest,
              Scope::Company,
              {
                  text(u"AccNo"_s, 6),
                  text(u"AccOnvan"_s, 250, Caseless),
                  text(u"Mandeh"_s, 100),
                  text(u"NesiehEmrooz"_s, 100),
              },
              {},
              {},
              {},
              {{u"IX_Ghest_1"_s, {u"AccNo"_s}}}});

    // Dirkard is the only Int column; the other two are text.
    t.append({db::tables::work::GhestOther,
              Scope::Company,
              {text(u"AccNo"_s, 6), text(u"Mandeh"_s, 100), col(u"Dirkard"_s, Int)},
              {},
              {},
              {},
              {}});

    // IDD is the row id itself, so the table is kept in IDD order without a separate index.
    t.append({db::tables::work::GhestRiz,
              Scope::Company,
              {
                  text(u"Tarikh"_s, 10),
                  text(u"AccNo"_s, 6),
                  text(u"AccOnvan"_s, 250, Caseless),
                  text(u"Mandeh"_s, 100),
                  col(u"IDD"_s, Int, Identity),
              },
              {},
              {},
              {},
              {}});

    t.append({db::tables::work::FactorRiz,
              Scope::Company,
              {
                  col(u"I"_s, BigInt, Identity),
                  col(u"IDD"_s, Int),
                  text(u"AccNo"_s, 6),
                  text(u"Tarikh"_s, 10),
                  text(u"ItemNo"_s, 50),
                  text(u"ItemName"_s, 100, Caseless),
                  text(u"Quantity"_s, 50),
                  text(u"Weight"_s, 50),
                  text(u"Fi"_s, 50),
                  col(u"SumFi"_s, BigInt),
              },
              {},
              {},
              {},
              {{u"IX_FactorRiz"_s, {u"IDD"_s}}}});

    // One Float column takes the table's own name, db::tables::Safi; IDD is Identity, and Tarikh
    // carries the index.
    t.append({db::tables::work::Safi,
              Scope::Company,
              {
                  col(u"Radif"_s, Int),
                  col(u"LadingNo"_s, Int),
                  text(u"Tarikh"_s, 10),
                  text(u"CarNo"_s, 50, Caseless),
                  col(db::tables::work::Safi, Float),
                  col(u"SumQuantity"_s, Float),
                  col(u"SumWeight"_s, Float),
                  col(u"SumSumFi"_s, Float),
                  col(u"IDD"_s, Int, Identity),
              },
              {},
              {},
              {},
              {{u"IX_SafiTarikh"_s, {u"Tarikh"_s}}}});

    // The last column, text of width 50, is named after the table itself.
    t.append({db::tables::work::SafiRiz,
              Scope::Company,
              {
                  col(u"LadingNo"_s, Int),
                  text(u"ItemName"_s, 50, Caseless),
                  col(u"Quantity"_s, Float),
                  col(u"Weight"_s, Float),
                  col(u"Fi"_s, Float),
                  col(u"SumFi"_s, Float),
                  text(db::tables::work::SafiRiz, 50),
              },
              {},
              {},
              {},
              {}});

    // AccNo and Mahiat are NotNull, and MN is the only BigInt.
    t.append({db::tables::work::SrtHsb,
              Scope::Company,
              {
                  text(u"AccNo"_s, 6, NotNull),
                  text(u"AccOnvan"_s, 201, Caseless),
                  text(u"MobileNo"_s, 51),
                  text(u"Mandeh"_s, 51),
                  text(u"Mahiat"_s, 2, NotNull),
                  text(u"Tarikh"_s, 10),
                  col(u"MN"_s, BigInt),
              },
              {},
              {},
              {},
              {}});

    // Msg and PatternData are ntext of width 4000.
    t.append({db::tables::work::SMS,
              Scope::Company,
              {text(u"MobNo"_s, 50), ntext(u"Msg"_s, 4000), col(u"Status"_s, SmallInt),
               // A queued message's number in its composition, the account it goes to, the
               // template and its values when it is sent as a pattern, and what the channel
               // answered (the batch number or the failure).
               col(u"Ind"_s, Int), text(u"AccNo"_s, 6), text(u"PatternCode"_s, 20),
               ntext(u"PatternData"_s, 4000), ntext(u"Result"_s, 1000)},
              {},
              {},
              {},
              {}});

    // SID is Identity while SID1 is a plain Int, and Sharh is Caseless text of width 1500.
    t.append({db::tables::work::SooratHesab,
              Scope::Company,
              {
                  col(u"SID"_s, Int, Identity),
                  col(u"SID1"_s, Int),
                  text(u"Nema"_s, 20),
                  text(u"Tarikh"_s, 10),
                  text(u"Sharh"_s, 1500, Caseless),
                  col(u"Bed"_s, BigInt),
                  col(u"Bes"_s, BigInt),
                  col(u"Mandeh"_s, BigInt),
                  text(u"Ind"_s, 100),
                  col(u"Quantity"_s, Float),
                  col(u"Weight"_s, Float),
                  col(u"Fi"_s, Float),
              },
              {},
              {},
              {},
              {}});
}

// Fills one list in three passes, whose call order fixes the order companyTables() returns; the
// helpers are visible only in this file.
QList<Table> buildCompanyTables()
{
    QList<Table> t;
    addCompanyTables(t);
    addProgramTables(t);
    addWorkTables(t);
    return t;
}

} // namespace

const QList<Table>& companyTables()
{
    // Built once on the first call, since a function-local static is initialized once even across
    // threads, and kept until exit, so references and pointers into it stay valid.
    static const QList<Table> tables = buildCompanyTables();
    return tables;
}

const Table& catalogTable()
{
    // The catalog table stays outside companyTables() under Scope::Catalog. It is reached through
    // findTable (and so findStoredTable, storedNameAsDeclared and textWidth) but not by
    // columnAsDeclared or caselessColumns. Its second column takes the table's own name.
    static const Table table{db::tables::Catalog,
                             Scope::Catalog,
                             {
                                 col(u"IDD"_s, Int, Identity),
                                 ntext(db::tables::Catalog, 2000),
                                 ntext(u"DbDisplayName"_s, 2000),
                             },
                             {},
                             {},
                             {},
                             {}};
    return table;
}

QString columnAsDeclared(const QString& name)
{
    // Maps any spelling of a column name to its declared spelling; a name no table declares comes
    // back unchanged.
    static const QHash<QString, QString> declared = [] {
        QHash<QString, QString> names;
        // Year tables are read first, so a company table's spelling replaces a year table's for
        // the same lower-case name. Within this file the last declaration wins, so ACCNO gives
        // AccNo from the SMS work table rather than Accno from CompanyAccounts.
        for (const auto* tables : {&yearTables(), &companyTables()}) {
            for (const Table& t : *tables) {
                for (const Column& c : t.columns)
                    names.insert(c.name.toLower(), c.name);
            }
        }
        return names;
    }();
    return declared.value(name.toLower(), name);
}

const QSet<QString>& caselessColumns()
{
    // Keys are lower case, so a caller lower-cases a name before looking it up; a column declared
    // Caseless in any one table makes its name caseless for all tables.
    static const QSet<QString> names = [] {
        QSet<QString> caseless;
        for (const auto* tables : {&yearTables(), &companyTables()}) {
            for (const Table& t : *tables) {
                for (const Column& c : t.columns) {
                    if (c.caseless)
                        caseless.insert(c.name.toLower());
                }
            }
        }
        return caseless;
    }();
    return names;
}

// Looks in year tables, then company tables, then the catalog table, comparing names without case
// and returning the first match; pointers into companyTables and the catalog table stay valid for
// the program's life.
const Table* findTable(const QString& name)
{
    for (const QList<Table>* list : {&yearTables(), &companyTables()}) {
        for (const Table& t : *list) {
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return &t;
        }
    }
    if (catalogTable().name.compare(name, Qt::CaseInsensitive) == 0)
        return &catalogTable();
    return nullptr;
}

namespace {

// True when `stored` ends with a year's four digits after a name.
bool hasYearSuffix(const QString& stored)
{
    // Four characters or fewer never count, because a name must come before the digits: "1234"
    // gives false and "Sales1234" gives true.
    if (stored.size() <= 4)
        return false;
    for (const QChar c : QStringView(stored).right(4)) {
        // Only ASCII digits count; other Unicode digits do not.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

const Table* findStoredTable(const QString& stored)
{
    // The exact name is tried first, so a declared name that itself ends in four digits is not
    // cut.
    if (const Table* t = findTable(stored))
        return t;
    // Sales1234 falls back to a declaration named Sales; a name without four trailing digits gets
    // no second try.
    return hasYearSuffix(stored) ? findTable(stored.chopped(4)) : nullptr;
}

// Returns the declared spelling of a stored table name while keeping the stored digits: a case
// variant of a declared table followed by four digits comes back as the declared name with those
// same digits.
QString storedNameAsDeclared(const QString& stored)
{
    if (const Table* t = findTable(stored))
        return t->name;
    if (!hasYearSuffix(stored))
        return stored;
    const QString year = stored.right(4);
    if (const Table* t = findTable(stored.chopped(4)))
        return t->name + year;
    // Views are matched only with a year suffix, so an unsuffixed view name falls through
    // unchanged.
    for (const View& v : yearViews()) {
        if (v.name.compare(stored.chopped(4), Qt::CaseInsensitive) == 0)
            return v.name + year;
    }
    // Anything not recognized comes back exactly as stored.
    return stored;
}

// Uses findTable rather than findStoredTable, so a table name with year digits gives 0. The first
// column matching without case decides the result, and a column that is not text gives 0.
int textWidth(const QString& table, const QString& column)
{
    if (const Table* t = findTable(table)) {
        for (const Column& c : t->columns)
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                return c.isText() ? c.width : 0;
    }
    return 0;
}

} // namespace db::schema

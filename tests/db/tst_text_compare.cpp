// Text compares and searches find the same rows on the file and on the server: LIKE and the
// words the user types ignore the case of Latin letters, Persian letters and digits compare as
// they are, a typed "%" or "_" is a wildcard and a typed "\" is itself on both engines. The
// indexes that serve those searches are used on the server too.
#include "db/books.h"
#include "db/caseless_text.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query_routines.h"
#include "db/schema/schema.h"
#include "db/schema/table_names.h"
#include "db/schema_upgrade.h"
#include "master/account_number.h"
#include "master/accounts.h"
#include "shell/service_code.h"
#include "shell/users.h"
#include "support/temp_books.h"
#include "trading/trading_fixture.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace db;

namespace {

// Items 1 … 9: Latin names in mixed case with digits, Persian, the wildcard characters, a
// backslash and no name at all.
void addItems(const Books& b)
{
    const QList<std::pair<int, QVariant>> items = {
        {1, u"Apple-12"_s}, {2, u"apple-12"_s}, {3, u"APPLE 13"_s}, {4, u"سیب قرمز"_s},    {5, u"50% off"_s},
        {6, u"a_b"_s},      {7, u"axb"_s},      {8, QVariant()},    {9, u"back\\slash"_s}, {10, u"Éclair"_s},
    };
    for (const auto& [no, name] : items)
        ExecSQL(b, u"insert into ac_t_nn$Items (ItemNo, ItemName) values (?, ?)"_s, {no, name});
}

QList<int> itemsWhere(const Books& b, const QString& condition, const QVariantList& values)
{
    AQuery q = OpenQuery(b, u"select ItemNo from ac_t_nn$Items where "_s + condition + u" order by ItemNo"_s,
                         values);
    QList<int> found;
    for (; !q.Eof(); q.Next())
        found.append(int(q.AsInteger(u"ItemNo"_s)));
    return found;
}

// The plan the engine makes for `sql`, as one text.
QString plan(const Books& b, const QString& sql)
{
    const bool server = b.connection().isServer();
    AQuery q = OpenQuery(b, (server ? u"EXPLAIN "_s : u"EXPLAIN QUERY PLAN "_s) + sql);
    QStringList lines;
    for (; !q.Eof(); q.Next())
        lines.append(q.fieldValue(server ? 0 : 3).toString());
    return lines.join(u'\n');
}

// A received cheque stored, found again by its number and bank in another case, and the same
// cheque in another case refused by the key; another number is stored.
void checkKeyRefusesOtherCase(const Books& b)
{
    const QString cheques = b.yearTable(tables::DCheck);
    const QString insert =
        u"insert into "_s + cheques +
        u" (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, DaryaftDate, Sharh, Status) values (?, "
        u"'1403/06/01', ?, ?, '300002', 1000, '1403/05/10', 'x', 0)"_s;
    ExecSQL(b, insert, {1, u"ab-12"_s, u"Mellat"_s});
    QCOMPARE(ScalarInt(b, u"select count(*) from "_s + cheques + u" where CheckNo = ? and BankName = ?"_s,
                       {u"AB-12"_s, u"MELLAT"_s}),
             1);
    QVERIFY_THROWS_EXCEPTION(Error, ExecSQL(b, insert, {2, u"AB-12"_s, u"mellat"_s}));
    ExecSQL(b, insert, {3, u"AB-13"_s, u"mellat"_s});
    QCOMPARE(ScalarInt(b, u"select count(*) from "_s + cheques), 2);
}

} // namespace

class TstTextCompare : public QObject {
    Q_OBJECT

private slots:
    void serverStatement_data();
    void serverStatement();
    void searchesFindTheSameRows_data();
    void searchesFindTheSameRows();
    void caselessNamesAreTextOnly();
    void chequeKeyIgnoresCase();
    void caselessIndexesServeTheSearches();
    void upgradeAddsTheCaselessIndexes();
    void duplicateAccountNameIgnoresCase();
    void receiptSearchByCarNumberIgnoresCase();
    void userNameIgnoresCasePasswordDoesNot();
};

void TstTextCompare::serverStatement_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("server");
    QTest::newRow("like a placeholder")
        << u"select 1 from T where Kala like ?"_s << u"select 1 from T where Kala ILIKE ? ESCAPE ''"_s;
    QTest::newRow("not like a literal")
        << u"select 1 from T where AccNo not like '7%' and X = 1"_s
        << u"select 1 from T where AccNo not ILIKE '7%' ESCAPE '' and X = 1"_s;
    QTest::newRow("a built pattern keeps the default escape")
        << u"select 1 from T where Kala like '%' || ? || '%'"_s
        << u"select 1 from T where Kala ILIKE '%' || ? || '%'"_s;
    QTest::newRow("a caseless column and a value")
        << u"select 1 from T AB where AB.CarNo = ?1 and Sharh <> 'x'"_s
        << u"select 1 from T AB where lower(AB.CarNo) = lower(?1) and lower(Sharh) <> lower('x')"_s;
    QTest::newRow("two caseless columns") << u"select 1 from A join B on A.Sharh = B.Kala"_s
                                          << u"select 1 from A join B on lower(A.Sharh) = lower(B.Kala)"_s;
    QTest::newRow("quoted names") << u"select 1 from T where \"t\".\"carno\" = $1"_s
                                  << u"select 1 from T where lower(\"t\".\"carno\") = lower($1)"_s;
    QTest::newRow("other columns stay") << u"select 1 from T where AccNo = ? and Sharh = AccNo"_s
                                        << u"select 1 from T where AccNo = ? and Sharh = AccNo"_s;
    QTest::newRow("assignments stay, the condition is caseless")
        << u"update T set Sharh = ?, Kala = (select Kala from K where Kala = ?) where Sharh = ?"_s
        << u"update T set Sharh = ?, Kala = (select Kala from K where lower(Kala) = lower(?)) where "
           u"lower(Sharh) = lower(?)"_s;
    QTest::newRow("a list of values")
        << u"select 1 from T where Sharh not in (?, 'a') and Kala in (select 1)"_s
        << u"select 1 from T where lower(Sharh) not in (lower(?), lower('a')) and Kala in "
           u"(select 1)"_s;
    QTest::newRow("part of a larger expression")
        << u"select 1 from T where 'a' || Sharh = ? and Sharh = ? || 'b'"_s
        << u"select 1 from T where 'a' || Sharh = ? and Sharh = ? || 'b'"_s;
    QTest::newRow("literals and comments")
        << u"select 'Sharh = ? like' from T -- Sharh = ?\n where X = 'like'"_s
        << u"select 'Sharh = ? like' from T -- Sharh = ?\n where X = 'like'"_s;
}

// What the server runs for a statement written for the file engine.
void TstTextCompare::serverStatement()
{
    QFETCH(QString, sql);
    QFETCH(QString, server);
    QCOMPARE(caselessTextComparisons(sql, schema::caselessColumns()), server);
}

void TstTextCompare::searchesFindTheSameRows_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QList<int>>("items");
    using L = QList<int>;
    QTest::newRow("start typed in lower case")
        << u"ItemName like ?"_s << QVariantList{u"apple%"_s} << L{1, 2, 3};
    QTest::newRow("start typed in upper case")
        << u"ItemName like ?"_s << QVariantList{u"APP%"_s} << L{1, 2, 3};
    QTest::newRow("digits") << u"ItemName like ?"_s << QVariantList{u"%-12"_s} << L{1, 2};
    QTest::newRow("Persian") << u"ItemName like ?"_s << QVariantList{u"%قرمز"_s} << L{4};
    QTest::newRow("a typed % is a wildcard") << u"ItemName like ?"_s << QVariantList{u"50%"_s} << L{5};
    QTest::newRow("a typed _ is a wildcard") << u"ItemName like ?"_s << QVariantList{u"a_b"_s} << L{6, 7};
    QTest::newRow("a typed backslash is itself") << u"ItemName like ?"_s << QVariantList{u"%k\\s%"_s} << L{9};
    QTest::newRow("not like") << u"ItemName not like ?"_s << QVariantList{u"%APPLE%"_s}
                              << L{4, 5, 6, 7, 9, 10};
    QTest::newRow("like a literal") << u"ItemName like 'apple-1%'"_s << QVariantList{} << L{1, 2};
    QTest::newRow("like NULL") << u"ItemName like ?"_s << QVariantList{QVariant()} << L{};
    QTest::newRow("equal, other case") << u"ItemName = ?"_s << QVariantList{u"APPLE-12"_s} << L{1, 2};
    QTest::newRow("equal, Persian") << u"ItemName = ?"_s << QVariantList{u"سیب قرمز"_s} << L{4};
    QTest::newRow("equal, a literal") << u"ItemName = 'apple 13'"_s << QVariantList{} << L{3};
    QTest::newRow("not equal") << u"ItemName <> ?"_s << QVariantList{u"apple-12"_s}
                               << L{3, 4, 5, 6, 7, 9, 10};
    QTest::newRow("equal NULL") << u"ItemName = ?"_s << QVariantList{QVariant()} << L{};
    QTest::newRow("in a list") << u"ItemName in (?, 'AXB')"_s << QVariantList{u"apple 13"_s} << L{3, 7};
    // The file folds the case of ASCII letters only; so does the server's text of the books.
    QTest::newRow("other Latin letters, same case") << u"ItemName like ?"_s << QVariantList{u"É%"_s} << L{10};
    QTest::newRow("other Latin letters, other case") << u"ItemName like ?"_s << QVariantList{u"é%"_s} << L{};
    QTest::newRow("no name") << u"ItemName is null"_s << QVariantList{} << L{8};
    QTest::newRow("numbered placeholders")
        << u"ItemName = ?1 or ItemName like ?2"_s << QVariantList{u"AXB"_s, u"%% OFF"_s} << L{5, 7};
}

void TstTextCompare::searchesFindTheSameRows()
{
    QFETCH(QString, condition);
    QFETCH(QVariantList, values);
    QFETCH(QList<int>, items);
    testsupport::TempBooks temp;
    addItems(temp.books());
    QCOMPARE(itemsWhere(temp.books(), condition, values), items);
}

// A caseless name is lowered wherever a statement compares it: it must be text in every table
// that declares it, or the server would refuse lower() of a number.
void TstTextCompare::caselessNamesAreTextOnly()
{
    QVERIFY(schema::caselessColumns().contains(u"carno"_s));
    QVERIFY(!schema::caselessColumns().contains(u"accno"_s));
    for (const auto* tables : {&schema::yearTables(), &schema::companyTables()}) {
        for (const schema::Table& t : *tables) {
            for (const schema::Column& c : t.columns) {
                if (schema::caselessColumns().contains(c.name.toLower()))
                    QVERIFY2(c.isText(), qPrintable(t.name + u'.' + c.name));
            }
        }
    }
}

// The received cheque's key (number and bank) refuses the same cheque typed in another case on
// both engines, and the duplicate check finds it.
void TstTextCompare::chequeKeyIgnoresCase()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    tradingtest::addParties(b);
    checkKeyRefusesOtherCase(b);
}

// A server company made before the caseless keys gets them from the upgrade.
void TstTextCompare::upgradeAddsTheCaselessIndexes()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    tradingtest::addParties(b);
    const QStringList caseless = {u"IX_ac_t_ny$DCheck_Caseless1403"_s, u"IX_ac_t_ny$PCheck_Caseless1403"_s,
                                  u"IX_ac_t_ny$BarNameh_CarNo1403"_s};
    for (const QString& index : caseless)
        ExecSQL(b, u"DROP INDEX IF EXISTS \""_s + index + u'"');
    ExecSQL(b, u"UPDATE ac_t_nn$Config SET Vrsn = '1404.6'"_s);

    const UpgradeResult r = upgradeCompany(b, {tradingtest::Today, false});
    QCOMPARE(r.stepsRun, QStringList{migrations().last().what});
    const int expected = b.connection().isServer() ? 1 : 0; // the file's keys ignore case already
    for (const QString& index : caseless)
        QCOMPARE(ScalarInt(b,
                           u"select count(*) from sqlite_master where type = 'index' and lower(name) = ?"_s,
                           {index.toLower()}),
                 expected);
    checkKeyRefusesOtherCase(b);
}

// The lookups by a caseless key are answered from an index: on the file by the key itself (its
// columns ignore case), on the server by the lower() index the rewritten comparison matches.
void TstTextCompare::caselessIndexesServeTheSearches()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    const bool server = b.connection().isServer();
    if (server)
        ExecSQL(b, u"SET enable_seqscan = off"_s); // an empty table is scanned otherwise
    const QString cheque = plan(b, u"select Radif from "_s + b.yearTable(tables::DCheck) +
                                       u" where CheckNo = 'AB-12' and BankName = 'Mellat'"_s);
    QVERIFY2(cheque.contains(server ? u"ix_ac_t_ny$dcheck_caseless1403"_s : u"sqlite_autoindex"_s) &&
                 cheque.contains(server ? u"Index Cond"_s : u"CheckNo=?"_s),
             qPrintable(cheque));
    if (server) {
        const QString car = plan(b, u"select LadingNo from "_s + b.yearTable(tables::BarNameh) +
                                        u" AB where AB.CarNo = '12AB345'"_s);
        QVERIFY2(car.contains(u"ix_ac_t_ny$barnameh_carno1403"_s) && car.contains(u"Index Cond"_s),
                 qPrintable(car));
    }
    // A prefix of digits bounds the search of a key: the books' text is ordered by character code.
    const QString group =
        plan(b, u"select AccNo from "_s + b.yearTable(tables::Accounts) + u" where AccNo like '30%'"_s);
    QVERIFY2(group.contains(server ? u"Index Cond: ((accno >= '30'::text) AND (accno < '31'::text))"_s
                                   : u"USING COVERING INDEX"_s),
             qPrintable(group));
}

// "Ali" and "ALI" are one account name: the second is refused on both engines.
void TstTextCompare::duplicateAccountNameIgnoresCase()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    tradingtest::addParties(b);
    master::Accounts accounts(b);
    master::AccountEntry e;
    e.mode = master::AccountMode::AddFromList;
    e.accPreCode = u"30"_s;
    e.accNo = master::PlaceholderAccNo(u"30"_s);
    e.accOnvan = u"Ali Fruit 2"_s;
    QVERIFY(accounts.save(e).saved);
    e.accOnvan = u"ALI fruit 2"_s;
    const master::AccountSaveResult again = accounts.save(e);
    QVERIFY(!again.saved);
    QCOMPARE(again.warningLabel, u"نام اين حساب تکراري مي باشد"_s);
    e.accOnvan = u"Ali Fruit 3"_s;
    QVERIFY(accounts.save(e).saved);
}

// The receipt search finds a car number typed in another case.
void TstTextCompare::receiptSearchByCarNumberIgnoresCase()
{
    testsupport::TempBooks temp;
    const Books& b = temp.books();
    tradingtest::addParties(b);
    trading::GoodsReceipt receipt(b, tradingtest::marketState());
    trading::ReceiptHeader h;
    h.ladingNo = 1;
    h.consignorAccount = u"500002"_s;
    h.tarikh = tradingtest::Today;
    h.carNo = u"IR-12B345"_s;
    h.method = trading::SettlementMethods().at(0);
    QVERIFY(receipt.store(h, {tradingtest::goodsRow(1, 10, 100)}).ok);
    QCOMPARE(receipt.searchNumbers({{}, {}, u"ir-12b345"_s, {}}), QList<qint64>{1});
    QCOMPARE(receipt.searchNumbers({{}, {}, u"ir-12b346"_s, {}}), QList<qint64>{});
}

// A user logs on with the name typed in another case, and a second user of that name is
// refused; the password still has to be typed as it was set.
void TstTextCompare::userNameIgnoresCasePasswordDoesNot()
{
    testsupport::TempBooks temp;
    shell::Users users(temp.books());
    const shell::ServiceCode noCode(QDir(temp.dataFolder()).filePath(u"service_code"_s));
    QVERIFY(users.createFirstUser(u"Reza"_s, u"Ab12"_s, u"Ab12"_s).ok);
    const shell::LogOnResult r = users.logOn(u"REZA"_s, u"Ab12"_s, tradingtest::Today, noCode);
    QVERIFY(r.ok);
    QCOMPARE(r.operatorNo, u"1"_s);
    QVERIFY(!users.logOn(u"reza"_s, u"ab12"_s, tradingtest::Today, noCode).ok);
    const shell::UserOutcome again = users.addUser(u"rEZA"_s, u"1"_s, u"1"_s);
    QVERIFY(!again.ok);
    QCOMPARE(again.message, u"اين کاربر در سيستم وجود دارد"_s);
}

QTEST_GUILESS_MAIN(TstTextCompare)
#include "tst_text_compare.moc"

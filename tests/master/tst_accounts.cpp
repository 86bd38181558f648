/*
 * Tests master::Accounts with no window: each test builds fresh temporary books and seeds rows
 * with testrows or raw SQL. It then calls save, remove, the refusal checks or the list queries and
 * reads the result back through Accounts or plain row counts. save takes an AccountEntry shaped
 * like the dialog's state, whose mode picks the checks and the insert or update. It returns an
 * AccountSaveResult with whether it saved and closes, the number used, a message or warning label,
 * and the field to focus. Reopening the books shows that a change was committed or rolled back.
 */
#include "accounting/journal.h"
#include "db/error.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "master/account_number.h"
#include "master/accounts.h"
#include "support/temp_books.h"
#include "test_rows.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using master::AccountEntry;
using master::AccountSaveResult;
using master::UserMessage;
namespace AccountMode = master::AccountMode;

namespace {

// An add as the list's "حساب جدید (F6)" makes it: group chosen, placeholder number hidden.
AccountEntry addEntry(const QString& group, const QString& name)
{
    // Mirrors the list's add: a group and only the PlaceholderAccNo number, so the number stored
    // is one the save picks itself.
    AccountEntry e;
    e.mode = AccountMode::AddFromList;
    e.accPreCode = group;
    e.accNo = master::PlaceholderAccNo(group);
    e.accOnvan = name;
    return e;
}

// An edit from the list: the row's number and name at opening, then what was typed.
AccountEntry editEntry(const QString& oldAccNo, const QString& oldName, const QString& accNo,
                       const QString& name)
{
    // The group is taken from the first two characters of the old number; the old number and name
    // stay apart from the typed ones, as the dialog holds them from opening.
    AccountEntry e;
    e.mode = AccountMode::Edit;
    e.accNoVisible = true;
    e.accPreCode = oldAccNo.left(2);
    e.oldAccNo = oldAccNo;
    e.oldAccOnvan = oldName;
    e.accNo = accNo;
    e.accOnvan = name;
    return e;
}

qint64 countWhere(const db::Books& books, const QString& table, const QString& where,
                  const db::Params& params)
{
    // Counts rows in the year's copy of the table; the condition is pasted in as SQL and only its
    // ? markers are bound, so "1 = 1" counts every row.
    return db::ScalarInt(books, u"select count(*) from "_s + books.yearTable(table) + u" where "_s + where,
                         params);
}

} // namespace

class TestAccounts : public QObject {
    Q_OBJECT

private slots:
    void nationalCodeCheck_data();
    void nationalCodeCheck();
    void addTakesTheSmallestFreeSerial();
    void typedNumberGivesOnlyItsGroup();
    void numberBoxChecks_data();
    void numberBoxChecks();
    void nameChecks();
    void namesReadAsTheUserReadsThem_data();
    void namesReadAsTheUserReadsThem();
    void nationalCodeOnSave_data();
    void nationalCodeOnSave();
    void completeUpdatesOrInserts();
    void editRefusals();
    void editMovesTheAccountWithItsReferences();
    void editRollsBackWhenACarryFails();
    void baseAccountIsNeitherEditedNorDeleted();
    void accountWithLinesIsNotDeleted();
    void bulkDeleteSkipsWhatMustStay();
    void listByPrefixAndPosition();
};

void TestAccounts::nationalCodeCheck_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    // The row names give the check-digit rule by the remainder r. Nine- or eight-digit codes get
    // leading zeros, so "12345679" becomes "0012345679", the valid r >= 2 row; seven digits,
    // eleven digits or a letter fail.
    QTest::newRow("all zeros: r = 0") << u"0000000000"_s << true;
    QTest::newRow("r >= 2: 11 - r") << u"0012345679"_s << true;
    QTest::newRow("wrong check digit") << u"0012345678"_s << false;
    QTest::newRow("r = 1: the digit itself") << u"1000000011"_s << true;
    QTest::newRow("nine digits completed with 0") << u"012345679"_s << true;
    QTest::newRow("eight digits completed with 00") << u"12345679"_s << true;
    QTest::newRow("seven digits") << u"2345679"_s << false;
    QTest::newRow("letter") << u"00123456a9"_s << false;
    QTest::newRow("eleven digits") << u"00012345679"_s << false;
}

void TestAccounts::nationalCodeCheck()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(master::IsValidMelliCode(code), valid);
}

// Removing 500003 leaves a gap, so the smallest free serial of group 50 is that gap, not one past
// the last. The save fills it, closes and stores the extra fields as given; with the gap gone the
// next add goes to 500006, after 500005.
void TestAccounts::addTakesTheSmallestFreeSerial()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    // 500001 is a base account; 500002, 500004 and 500005 exist, 500003 was deleted.
    for (const QString& n : {u"500002"_s, u"500003"_s, u"500004"_s, u"500005"_s})
        testrows::addAccount(books, n, u"صاحب بار "_s + n);
    master::Accounts accounts(books);
    QVERIFY(accounts.remove(u"500003"_s));
    QCOMPARE(accounts.firstFreeNumber(u"50"_s), u"500003"_s);

    AccountEntry e = addEntry(u"50"_s, u"حسن رضايي"_s);
    e.mobileNo = u"09121234567"_s;
    e.commission = 8.5;
    e.picPath = u"/tmp/p.png"_s;
    const AccountSaveResult r = accounts.save(e);
    QVERIFY(r.saved);
    QVERIFY(r.closes);
    QCOMPARE(r.accNo, u"500003"_s);
    QVERIFY(r.accPreCode.isEmpty());
    const auto a = accounts.find(u"500003"_s);
    QVERIFY(a.has_value());
    QCOMPARE(a->pAccNo, u"50"_s);
    QCOMPARE(a->accOnvan, u"حسن رضايي"_s);
    QCOMPARE(a->mobileNo, u"09121234567"_s);
    QCOMPARE(a->commission, 8.5);
    QCOMPARE(a->pic, u"/tmp/p.png"_s);
    QVERIFY(!a->necessary);
    // The next one goes after the last.
    QCOMPARE(accounts.save(addEntry(u"50"_s, u"ديگري"_s)).accNo, u"500006"_s);
}

// With no group and the number box shown, only the first two characters of 307777 count: the
// account becomes the first free of group 30, 300002.
void TestAccounts::typedNumberGivesOnlyItsGroup()
{
    testsupport::TempBooks temp;
    master::Accounts accounts(temp.books());
    // The quick add of a lookup field with no group: the number box is shown and typed in.
    AccountEntry e;
    e.mode = AccountMode::QuickAdd;
    e.accNo = u"307777"_s;
    e.accNoVisible = true;
    e.accOnvan = u"مشتري تازه"_s;
    const AccountSaveResult r = accounts.save(e);
    QVERIFY(r.saved);
    QCOMPARE(r.accNo, u"300002"_s); // 300001 is the base customer account
    QVERIFY(!accounts.exists(u"307777"_s));
    QCOMPARE(accounts.name(u"300002"_s), u"مشتري تازه"_s);
}

void TestAccounts::numberBoxChecks_data()
{
    QTest::addColumn<QString>("accPreCode");
    QTest::addColumn<QString>("accNo");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("message");
    // A typed number must be six digits: four digits or digits mixed with punctuation both fail on
    // length. A hidden box with no group fails with no message. A well-formed number whose group
    // 45 has no row is refused naming that group.
    QTest::newRow("short typed number") << QString() << u"3012"_s << true << u"طول حساب درست نمي باشد"_s;
    QTest::newRow("not digits") << QString() << u"30-1.2"_s << true << u"طول حساب درست نمي باشد"_s;
    QTest::newRow("hidden box, no group: nothing") << QString() << QString() << false << QString();
    QTest::newRow("group that does not exist")
        << QString() << u"450001"_s << true << u"گروه حساب 45 وجود ندارد"_s;
}

void TestAccounts::numberBoxChecks()
{
    QFETCH(QString, accPreCode);
    QFETCH(QString, accNo);
    QFETCH(bool, visible);
    QFETCH(QString, message);
    testsupport::TempBooks temp;
    master::Accounts accounts(temp.books());
    // Each refused case must leave the table's row count unchanged, so nothing is half inserted;
    // the focus is checked only when a message names the number box.
    const qint64 before = countWhere(temp.books(), u"Accounts"_s, u"1 = 1"_s, {});
    AccountEntry e;
    e.mode = AccountMode::QuickAdd;
    e.accPreCode = accPreCode;
    e.accNo = accNo;
    e.accNoVisible = visible;
    e.accOnvan = u"نام"_s;
    const AccountSaveResult r = accounts.save(e);
    QVERIFY(!r.saved);
    QVERIFY(!r.closes);
    QCOMPARE(r.message.text, message);
    if (!message.isEmpty())
        QCOMPARE(r.focus, AccountSaveResult::Field::AccNo);
    QCOMPARE(countWhere(temp.books(), u"Accounts"_s, u"1 = 1"_s, {}), before);
}

// A name of blanks counts as empty. The same name in another group is also a duplicate, shown only
// on the warning label, and 500002 is not made. 201 characters pass the 200 allowed. CloseOnly
// closes without saving, so 300003, the next free after 300002, stays absent.
void TestAccounts::nameChecks()
{
    testsupport::TempBooks temp;
    master::Accounts accounts(temp.books());
    AccountSaveResult r = accounts.save(addEntry(u"30"_s, u"   "_s));
    QVERIFY(!r.saved);
    QCOMPARE(r.message.kind, UserMessage::Kind::Box);
    QCOMPARE(r.message.text, u"نام حساب خالي مي باشد"_s);
    QCOMPARE(r.message.seconds, 3);
    QCOMPARE(r.focus, AccountSaveResult::Field::AccOnvan);

    QVERIFY(accounts.save(addEntry(u"30"_s, u"علي احمدي"_s)).saved);
    r = accounts.save(addEntry(u"50"_s, u"علي احمدي"_s));
    QVERIFY(!r.saved);
    QVERIFY(r.message.isEmpty());
    QCOMPARE(r.warningLabel, u"نام اين حساب تکراري مي باشد"_s);
    QCOMPARE(r.focus, AccountSaveResult::Field::AccOnvan);
    QVERIFY(!accounts.exists(u"500002"_s));

    r = accounts.save(addEntry(u"30"_s, QString(201, u'ب')));
    QVERIFY(!r.saved);
    QCOMPARE(r.message.text, u"طول نام حساب بيش از 200 حرف مجاز نمي باشد"_s);

    AccountEntry closeOnly = addEntry(u"30"_s, u"هرچه"_s);
    closeOnly.mode = AccountMode::CloseOnly;
    r = accounts.save(closeOnly);
    QVERIFY(r.closes);
    QVERIFY(!r.saved);
    QVERIFY(!accounts.exists(u"300003"_s));
}

// Arabic and Persian yeh and kaf are one letter to the user: such a name is a duplicate. Pasted
// control characters never reach the books.
void TestAccounts::namesReadAsTheUserReadsThem_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QString>("kept");
    QTest::newRow("Arabic yeh") << u"علی کرمی"_s << u"علي کرمي"_s << true << QString();
    QTest::newRow("Arabic kaf") << u"کرمی"_s << u"كرمی"_s << true << QString();
    QTest::newRow("Persian for Arabic") << u"علي"_s << u"علی"_s << true << QString();
    QTest::newRow("NUL and tab") << u"سعید"_s << u"رضا\u0000\tنادری"_s << false << u"رضا نادری"_s;
    QTest::newRow("byte-order mark and C1") << u"سعید"_s << u"\uFEFFحسن\u0085"_s << false << u"حسن"_s;
    QTest::newRow("ZWNJ stays") << u"سعید"_s << u"می\u200Cخواهد"_s << false << u"می\u200Cخواهد"_s;
}

// The first name is saved in group 30 and the second in group 50, so duplicates are found across
// groups. A saved name is read back cleaned: NUL and tab between two words leave one space, a
// byte-order mark and a C1 character at the ends vanish, and the zero-width non-joiner stays.
void TestAccounts::namesReadAsTheUserReadsThem()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, duplicate);
    QFETCH(QString, kept);
    testsupport::TempBooks temp;
    master::Accounts accounts(temp.books());
    QVERIFY(accounts.save(addEntry(u"30"_s, stored)).saved);
    const AccountSaveResult r = accounts.save(addEntry(u"50"_s, typed));
    QCOMPARE(r.saved, !duplicate);
    if (duplicate) {
        QCOMPARE(r.warningLabel, u"نام اين حساب تکراري مي باشد"_s);
        QVERIFY(!accounts.exists(u"500002"_s));
    } else {
        QCOMPARE(accounts.name(r.accNo), kept);
    }
}

// The first account already holds 0012345679. Nine digits, which IsValidMelliCode would accept and
// pad to that code, are refused on save with the same notice as a bad check digit, not as a
// duplicate. The full code is a duplicate, ten zeros pass, and blanks count as no code.
void TestAccounts::nationalCodeOnSave_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("nine digits") << u"012345679"_s << u"کد ملی وارد شده صحیح نمی باشد"_s;
    QTest::newRow("bad check digit") << u"0012345678"_s << u"کد ملی وارد شده صحیح نمی باشد"_s;
    QTest::newRow("another account's") << u"0012345679"_s << u"کد ملی تکراری می باشد"_s;
    QTest::newRow("zeros pass") << u"0000000000"_s << QString();
    QTest::newRow("blanks are no code") << u"   "_s << QString();
}

void TestAccounts::nationalCodeOnSave()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    testsupport::TempBooks temp;
    master::Accounts accounts(temp.books());
    AccountEntry first = addEntry(u"30"_s, u"اول"_s);
    first.melliCode = u"0012345679"_s;
    QVERIFY(accounts.save(first).saved);

    AccountEntry e = addEntry(u"30"_s, u"دوم"_s);
    e.melliCode = code;
    const AccountSaveResult r = accounts.save(e);
    QCOMPARE(r.message.text, message);
    QCOMPARE(r.saved, message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(r.message.kind, UserMessage::Kind::Notice);
        QCOMPARE(r.focus, AccountSaveResult::Field::MelliCode);
    }
}

// Complete updates an existing number in place, here adding a mobile number to 300005, and inserts
// a number not yet present, 300009, under exactly that number with parent 30.
void TestAccounts::completeUpdatesOrInserts()
{
    testsupport::TempBooks temp;
    master::Accounts accounts(temp.books());
    testrows::addAccount(temp.books(), u"300005"_s, u"مشتري"_s);
    AccountEntry e;
    e.mode = AccountMode::Complete;
    e.accPreCode = u"30"_s;
    e.accNo = u"300005"_s;
    e.accOnvan = u"مشتري"_s;
    e.mobileNo = u"09350000000"_s;
    e.oldAccNo = e.accNo;
    e.oldAccOnvan = e.accOnvan;
    AccountSaveResult r = accounts.save(e);
    QVERIFY(r.saved);
    QCOMPARE(r.accNo, u"300005"_s);
    QCOMPARE(accounts.find(u"300005"_s)->mobileNo, u"09350000000"_s);

    e.accNo = u"300009"_s;
    e.accOnvan = u"مشتري ديگر"_s;
    r = accounts.save(e);
    QVERIFY(r.saved);
    QCOMPARE(r.accNo, u"300009"_s); // complete keeps the number it was given
    QCOMPARE(accounts.find(u"300009"_s)->pAccNo, u"30"_s);
}

// Giving 300003 the name of 300002 is a 2-second box, whether the number stays or moves to 500000;
// the second refusal also focuses the name. A name no other account has is stored under the same
// number.
void TestAccounts::editRefusals()
{
    testsupport::TempBooks temp;
    master::Accounts accounts(temp.books());
    testrows::addAccount(temp.books(), u"300002"_s, u"الف"_s);
    testrows::addAccount(temp.books(), u"300003"_s, u"ب"_s);
    // Same number, another account's name.
    AccountEntry e = editEntry(u"300003"_s, u"ب"_s, u"300003"_s, u"الف"_s);
    AccountSaveResult r = accounts.save(e);
    QVERIFY(!r.saved);
    QCOMPARE(r.message.kind, UserMessage::Kind::Box);
    QCOMPARE(r.message.text, u"اين عنوان حساب وجود دارد"_s);
    QCOMPARE(r.message.seconds, 2);

    // Moved and renamed to another account's name.
    e.accNo = u"500000"_s;
    r = accounts.save(e);
    QCOMPARE(r.message.text, u"اين عنوان حساب وجود دارد"_s);
    QCOMPARE(r.focus, AccountSaveResult::Field::AccOnvan);

    // A plain rename is stored.
    e.accNo = u"300003"_s;
    e.accOnvan = u"ب تازه"_s;
    r = accounts.save(e);
    QVERIFY(r.saved);
    QCOMPARE(accounts.name(u"300003"_s), u"ب تازه"_s);
}

// Creates 300002 through save so it carries a national code, then names it from each referring
// table: its own journal line, D and DD lines whose LadingNo holds the number as an integer, a CD
// line whose LadingNo is only a row number, waybills, both cheque tables, DPRoozaneh, ForooshPre,
// Foroosh, MasterForoosh and Safi.
void TestAccounts::editMovesTheAccountWithItsReferences()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    master::Accounts accounts(books);
    AccountEntry add = addEntry(u"30"_s, u"شريک"_s);
    add.melliCode = u"0012345679"_s;
    QCOMPARE(accounts.save(add).accNo, u"300002"_s);
    testrows::addAccount(books, u"500002"_s, u"صاحب بار"_s);
    const QString old = u"300002"_s;

    // Every place that names the account.
    testrows::addLine(books, u"1403/01/05"_s, old, 1000, 0);                          // its own line
    testrows::addLine(books, u"1403/01/05"_s, u"100001"_s, 0, 1000, u"D"_s, 300002);  // counter account
    testrows::addLine(books, u"1403/01/05"_s, u"100001"_s, 0, 1000, u"DD"_s, 300002); // counter account
    testrows::addLine(books, u"1403/01/05"_s, u"110001"_s, 7, 0, u"CD"_s, 300002);    // a cheque row number
    db::ExecSQL(
        books,
        u"insert into "_s + books.yearTable(db::tables::BarNameh) +
            u" (LadingNo, SahebNo, Tarikh, Kind, Status, SherikNo, KerayehAcc) values (1, ?, ?, 0, 0, ?, ?)"_s,
        {u"500002"_s, u"1403/01/05"_s, old, 300002});
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::BarNameh) +
                    u" (LadingNo, SahebNo, Tarikh, Kind, Status) values (2, ?, ?, 0, 0)"_s,
                {old, u"1403/01/06"_s});
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::DCheck) +
                    u" (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, DaryaftDate, Sharh, AccCust2)"
                    u" values (1, ?, '11', 'ملت', ?, 500, ?, '', ?)"_s,
                {u"1403/02/01"_s, old, u"1403/01/05"_s, old});
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::PCheck) +
                    u" (Radif, CheckNo, SodoorDate, AccCust, CheckDate, AccBank, Amount, Status, Sharh)"
                    u" values (1, '22', ?, ?, ?, ?, 900, 0, '')"_s,
                {u"1403/01/05"_s, old, u"1403/02/01"_s, old});
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::DPRoozaneh) +
                    u" (Tarikh, AccNo, Bed) values (?, ?, 10)"_s,
                {u"1403/01/05"_s, old});
    db::ExecSQL(books, u"insert into ac_t_nn$Items (ItemNo, ItemName) values (1, 'سيب')"_s);
    for (const QString& t : {u"ForooshPre"_s, u"Foroosh"_s})
        db::ExecSQL(books,
                    u"insert into "_s + books.yearTable(t) +
                        u" (LadingNo, Tarikh, NesiehNo, ItemNo) values (1, ?, ?, 1)"_s,
                    {u"1403/01/05"_s, old});
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::MasterForoosh) +
                    u" (Ind, TMPInd, Tarikh, AccNo, Payment) values ('1', '1', ?, ?, 0)"_s,
                {u"1403/01/05"_s, old});
    db::ExecSQL(
        books,
        u"insert into "_s + books.yearTable(db::tables::work::Safi) +
            u" (LadingNo, Kherid, Foroosh, Sood, SherikSood, Safi, SharikNo) values (1, 0, 0, 0, 0, 0, ?)"_s,
        {old});

    // Edit: a number of group 50 typed in; the account keeps its own national code.
    AccountEntry e = editEntry(old, add.accOnvan, u"507777"_s, add.accOnvan);
    e.melliCode = add.melliCode;
    const AccountSaveResult r = accounts.save(e);
    QVERIFY2(r.saved, qPrintable(r.message.text));
    const QString moved = u"500003"_s;
    QCOMPARE(r.accNo, moved);
    QVERIFY(!accounts.exists(old));
    QCOMPARE(accounts.find(moved)->pAccNo, u"50"_s);
    QCOMPARE(accounts.find(moved)->melliCode, u"0012345679"_s);

    struct Ref {
        QString table, where;
    };
    const QList<Ref> refs = {
        {u"Sanads"_s, u"AccNo = ?"_s},
        {u"Sanads"_s, u"LadingNo = ? and Type in ('D', 'DD')"_s},
        {u"BarNameh"_s, u"SherikNo = ? and LadingNo = 1"_s},
        {u"BarNameh"_s, u"KerayehAcc = ? and LadingNo = 1"_s},
        {u"BarNameh"_s, u"SahebNo = ? and LadingNo = 2"_s},
        {u"DCheck"_s, u"AccCust1 = ?"_s},
        {u"DCheck"_s, u"AccCust2 = ?"_s},
        {u"PCheck"_s, u"AccCust = ?"_s},
        {u"PCheck"_s, u"AccBank = ?"_s},
        {u"DPRoozaneh"_s, u"AccNo = ?"_s},
        {u"ForooshPre"_s, u"NesiehNo = ?"_s},
        {u"Foroosh"_s, u"NesiehNo = ?"_s},
        {u"MasterForoosh"_s, u"AccNo = ?"_s},
        {db::tables::work::Safi, u"SharikNo = ?"_s},
    };
    // Each reference must hold the new number and none the old; both D and DD lines move, while
    // the CD line keeping 300002 shows LadingNo is rewritten only for those types. A balance of
    // 1000 shows the journal line moved too.
    for (const Ref& ref : refs) {
        QVERIFY2(countWhere(books, ref.table, ref.where, {moved}) > 0,
                 qPrintable(ref.table + u' ' + ref.where));
        QCOMPARE(countWhere(books, ref.table, ref.where, {old}), 0);
    }
    QCOMPARE(countWhere(books, u"Sanads"_s, u"LadingNo = ? and Type in ('D', 'DD')"_s, {moved}), 2);
    // A cheque line's LadingNo is a row number, not an account: it stays.
    QCOMPARE(countWhere(books, u"Sanads"_s, u"Type = 'CD' and LadingNo = 300002"_s, {}), 1);
    QCOMPARE(accounting::Journal(books).balance(moved, u"1403/12/29"_s), 1000);
}

// A trigger aborts the update of PCheck.AccBank partway through the move. save lets the db::Error
// out and everything is as before: 300002 with its line and cheque, and no 500002, the number the
// move to group 50 would have taken.
void TestAccounts::editRollsBackWhenACarryFails()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    master::Accounts accounts(books);
    testrows::addAccount(books, u"300002"_s, u"بانکي"_s);
    testrows::addLine(books, u"1403/01/05"_s, u"300002"_s, 1000, 0);
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::PCheck) +
                    u" (Radif, CheckNo, SodoorDate, AccCust, CheckDate, AccBank, Amount, Status, Sharh)"
                    u" values (1, '22', ?, '100001', ?, ?, 900, 0, '')"_s,
                {u"1403/01/05"_s, u"1403/02/01"_s, u"300002"_s});
    // One of the carried updates fails half way.
    db::ExecSQL(books, u"create trigger refuse_bank before update of AccBank on "_s +
                           books.yearTable(db::tables::PCheck) +
                           u" begin select raise(abort, 'refused'); end"_s);

    QVERIFY_THROWS_EXCEPTION(db::Error,
                             accounts.save(editEntry(u"300002"_s, u"بانکي"_s, u"500100"_s, u"بانکي"_s)));

    QVERIFY(accounts.exists(u"300002"_s));
    QVERIFY(!accounts.exists(u"500002"_s));
    QCOMPARE(countWhere(books, u"Sanads"_s, u"AccNo = ?"_s, {u"300002"_s}), 1);
    QCOMPARE(countWhere(books, u"PCheck"_s, u"AccBank = ?"_s, {u"300002"_s}), 1);
    // The connection is usable afterwards and nothing stays half-open.
    QVERIFY(accounts.save(addEntry(u"30"_s, u"پس از خطا"_s)).saved);
    QVERIFY(master::Accounts(temp.reopen()).exists(u"300003"_s));
}

// 100001 is refused for edit and delete with titled notices, remove returns false, and a save in
// edit mode changes nothing. 300001 is refused as well, while an ordinary 300002 gets an empty
// message, so it may be edited.
void TestAccounts::baseAccountIsNeitherEditedNorDeleted()
{
    testsupport::TempBooks temp;
    master::Accounts accounts(temp.books());
    const UserMessage edit = accounts.editRefusal(u"100001"_s);
    QCOMPARE(edit.kind, UserMessage::Kind::Notice);
    QCOMPARE(edit.text, u"اين حساب از حسابهاي پايه بوده و شما قادر به ويرايش آن نيستيد."_s);
    QCOMPARE(edit.title, u"اخطار! سيستم کلواران"_s);
    const UserMessage del = accounts.deleteRefusal(u"100001"_s);
    QCOMPARE(del.text, u"اين حساب از حسابهاي پايه بوده و شما قادر به حدف آن نيستيد."_s);
    QCOMPARE(del.title, u"اخطار! سيستم کلواران"_s);
    QVERIFY(!accounts.remove(u"100001"_s));
    QVERIFY(accounts.exists(u"100001"_s));

    // Even a save in edit mode that bypasses the list's refusal changes nothing.
    QVERIFY(!accounts.save(editEntry(u"100001"_s, u"صندوق روز"_s, u"100001"_s, u"صندوق ديگر"_s)).saved);
    QCOMPARE(accounts.name(u"100001"_s), u"صندوق روز"_s);
    QVERIFY(!accounts.editRefusal(u"300001"_s).isEmpty());
    testrows::addAccount(temp.books(), u"300002"_s, u"عادي"_s);
    QVERIFY(accounts.editRefusal(u"300002"_s).isEmpty());
}

// An account with a journal line gets a 2-second box and remove refuses it; one without a line has
// no refusal and is removed.
void TestAccounts::accountWithLinesIsNotDeleted()
{
    testsupport::TempBooks temp;
    master::Accounts accounts(temp.books());
    testrows::addAccount(temp.books(), u"300002"_s, u"با گردش"_s);
    testrows::addAccount(temp.books(), u"300003"_s, u"بي گردش"_s);
    testrows::addLine(temp.books(), u"1403/01/05"_s, u"300002"_s, 5, 0);
    const UserMessage m = accounts.deleteRefusal(u"300002"_s);
    QCOMPARE(m.kind, UserMessage::Kind::Box);
    QCOMPARE(m.text, u"اين کد داراي گردش مي باشد\nو شما قادر به حذف آن نيستيد"_s);
    QCOMPARE(m.seconds, 2);
    QVERIFY(!accounts.remove(u"300002"_s));
    QVERIFY(accounts.exists(u"300002"_s));
    QVERIFY(accounts.deleteRefusal(u"300003"_s).isEmpty());
    QVERIFY(accounts.remove(u"300003"_s));
    QVERIFY(!accounts.exists(u"300003"_s));
}

// The candidates of group 30 leave out the group row, the base 300001 and 300002 with its line,
// but include 300003, which a waybill names. removeByPrefix reports progress per candidate, 25,
// 50, 75 and 100 for four, yet counts only the three deletes the database allowed. Reopening shows
// 300003 kept and 300005 gone; an empty prefix deletes nothing.
void TestAccounts::bulkDeleteSkipsWhatMustStay()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    master::Accounts accounts(books);
    for (int n = 2; n <= 6; ++n)
        testrows::addAccount(books, master::ComposeAccNo(u"30"_s, n), u"مشتري "_s + QString::number(n));
    testrows::addAccount(books, u"500002"_s, u"صاحب بار"_s);
    testrows::addLine(books, u"1403/01/05"_s, u"300002"_s, 5, 0); // one line
    // 300003 has no line but a waybill names it: the database refuses its delete.
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::BarNameh) +
                    u" (LadingNo, SahebNo, Tarikh, Kind, Status) values (1, ?, ?, 0, 0)"_s,
                {u"300003"_s, u"1403/01/06"_s});

    QCOMPARE(accounts.bulkDeleteCandidates(u"30"_s),
             QStringList({u"300003"_s, u"300004"_s, u"300005"_s, u"300006"_s}));
    QList<int> progress;
    const int deleted = accounts.removeByPrefix(u"30"_s, [&](int p) { progress.append(p); });
    QCOMPARE(deleted, 3);
    QCOMPARE(progress, QList<int>({25, 50, 75, 100}));
    QVERIFY(accounts.exists(u"30"_s));     // the group row
    QVERIFY(accounts.exists(u"300001"_s)); // base
    QVERIFY(accounts.exists(u"300002"_s)); // has a line
    QVERIFY(accounts.exists(u"300003"_s)); // named by a waybill
    QVERIFY(!accounts.exists(u"300004"_s));
    QVERIFY(!accounts.exists(u"300006"_s));
    QVERIFY(accounts.exists(u"500002"_s)); // another prefix
    QVERIFY(master::Accounts(temp.reopen()).exists(u"300003"_s));
    QVERIFY(!master::Accounts(temp.reopen()).exists(u"300005"_s));
    QCOMPARE(accounts.removeByPrefix(QString()), 0);
    QCOMPARE(accounts.bulkDeleteDone().text, u"عمليات حذف با موفقيت انجام گرديد"_s);
}

// The group 30 list comes in number order even though 300003 was inserted first. The list with no
// prefix holds exactly the six-character numbers, so group rows are left out, and listPosition
// counts from 1.
void TestAccounts::listByPrefixAndPosition()
{
    testsupport::TempBooks temp;
    master::Accounts accounts(temp.books());
    testrows::addAccount(temp.books(), u"300003"_s, u"ج"_s);
    testrows::addAccount(temp.books(), u"300002"_s, u"ب"_s);
    const auto rows = accounts.openList(u"30"_s);
    QStringList numbers;
    // seek returns false past the last row, which ends the loop.
    for (int r = 0; rows->seek(r); ++r)
        numbers.append(rows->value(u"AccNo"_s).toString());
    QCOMPARE(numbers, QStringList({u"300001"_s, u"300002"_s, u"300003"_s}));
    QCOMPARE(accounts.openList(QString())->recordCount(),
             int(countWhere(temp.books(), u"Accounts"_s, u"length(AccNo) = 6"_s, {})));
    // 100001, 100002, 110001, 110002, 200001, 200002, 200003, 210001, 220001, 300001, 300002
    QCOMPARE(accounts.listPosition(u"300002"_s), 11);
}

QTEST_GUILESS_MAIN(TestAccounts)
#include "tst_accounts.moc"

/*
 * Calls the shell's non-visual services directly against temporary books and checks what they
 * return and what they write. Covered areas include password hashing and legacy codes, users and
 * log-on including the service account, menu registration and stored rights, settings checks and
 * storage, start-up consistency checks, the fiscal-year alarm and the status-bar figures. Most
 * tests plant rows with raw SQL through exec before calling the service under test. Year tables
 * carry 1403 in their names, matching the year string passed to the services and kToday.
 */
#include "db/books.h"
#include "db/query_routines.h"
#include "shell/configuration_store.h"
#include "shell/fiscal_year_alarm.h"
#include "shell/menu_table.h"
#include "shell/password_hash.h"
#include "shell/rights_store.h"
#include "shell/service_code.h"
#include "shell/startup_checks.h"
#include "shell/status_bar_texts.h"
#include "shell/status_figures.h"
#include "shell/users.h"
#include "support/temp_books.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPasswordDigestor>
#include <QTemporaryDir>
#include <QTest>

using namespace shell;

namespace {

// The fixed "today" used for log-on, start-up checks and status figures. Its month and day, 0615,
// are the suffix that service passwords need below.
const QString kToday = QStringLiteral("1403/06/15");

// A thin wrapper over db::ExecSQL whose params default to empty, so plain statements can be run
// without a parameter list.
void exec(const db::Books& books, const QString& sql, const db::Params& params = {})
{
    db::ExecSQL(books, sql, params);
}

} // namespace

class TestShellServices : public QObject {
    Q_OBJECT
private slots:
    void passwordDigests();
    void firstUserIsManagerAndLogsOn();
    void logOnRefusals_data();
    void logOnRefusals();
    void legacyPasswordLogsOnOnceAndIsRewritten();
    void serviceLogOnNeedsAnInstalledCode();
    void addUserAndChangePassword();
    void menuListAndRightsRoundTrip();
    void settingsChecks_data();
    void settingsChecks();
    void configurationSavedAndLoaded();
    void checksFindChequesWithoutEntries();
    void checkCRepairsOnceAndListsAgain();
    void checksFindMalformedDates();
    void checksOfSoundBooksSayNothing();
    void fiscalYearAlarmRule();
    void statusFiguresFromTheJournal();
};

void TestShellServices::passwordDigests()
{
    const QString stored = passwords::Hash(QStringLiteral("رمز ab"));
    // "pbkdf2-sha256$<iterations>$<salt>$<digest>": salt and digest are strict base64 (a password
    // kept in clear anywhere in the text breaks them) and the digest is PBKDF2 of the trimmed
    // password under that salt.
    const QStringList parts = stored.split(u'$');
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.at(0), QStringLiteral("pbkdf2-sha256"));
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    QVERIFY(ok);
    // The iteration count is only required to be at least 100000, so the exact number may change
    // without breaking the test.
    QVERIFY(iterations >= 100000);
    const auto salt =
        QByteArray::fromBase64Encoding(parts.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto digest =
        QByteArray::fromBase64Encoding(parts.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    QVERIFY(salt);
    QVERIFY(digest);
    // The salt is 16 bytes. The digest is recomputed with Qt's PBKDF2, using SHA-256, the parsed
    // iteration count and a 32-byte output, and must match exactly.
    QCOMPARE(salt.decoded.size(), 16);
    QCOMPARE(digest.decoded,
             QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QStringLiteral("رمز ab").toUtf8(),
                                                salt.decoded, iterations, 32));
    // The legacy code of the same password must not appear anywhere in the new text.
    QVERIFY(!stored.contains(passwords::LegacyCode(QStringLiteral("رمز ab"))));
    // Blanks around the typed password are trimmed before matching, while a one-letter change
    // fails.
    QVERIFY(passwords::Matches(stored, QStringLiteral("  رمز ab  ")));
    QVERIFY(!passwords::Matches(stored, QStringLiteral("رمز ac")));
    // A fresh salt each time: the same password never gives the same text.
    QVERIFY(stored != passwords::Hash(QStringLiteral("رمز ab")));
    // The legacy code of " ab " is "9798", which matches the decimal character codes of 'a' (97)
    // and 'b' (98) after trimming.
    QCOMPARE(passwords::LegacyCode(QStringLiteral(" ab ")), QStringLiteral("9798"));
    // A stored legacy code is flagged for rehashing, while a pbkdf2 text is not.
    QVERIFY(passwords::NeedsRehash(QStringLiteral("9798")));
    QVERIFY(!passwords::NeedsRehash(stored));
}

// Covers first-user creation: the repeat must match after trimming, the user becomes operator 1
// with UserAccess3 "1", and a second call is refused. The account then logs on with blanks around
// both name and password.
void TestShellServices::firstUserIsManagerAndLogsOn()
{
    testsupport::TempBooks temp;
    Users users(temp.books());
    const ServiceCode noCode(QDir(temp.dataFolder()).filePath(QStringLiteral("service_code")));
    QVERIFY(!users.hasUsers());
    QCOMPARE(
        users.createFirstUser(QStringLiteral("مدير"), QStringLiteral("123"), QStringLiteral("124")).message,
        QStringLiteral("در وارد کردن رمز مجدد دقت نماييد."));
    // "123 " and " 123" count as the same password, because both are trimmed before comparison.
    QVERIFY(users.createFirstUser(QStringLiteral("مدير"), QStringLiteral("123 "), QStringLiteral(" 123")).ok);
    QVERIFY(users.hasUsers());
    QCOMPARE(db::ScalarInt(temp.books(), QStringLiteral("select OperatorNo from pb_t_nn$Operators")), 1);
    QCOMPARE(db::ScalarText(temp.books(), QStringLiteral("select UserAccess3 from pb_t_nn$Operators")),
             QStringLiteral("1"));
    // A second "first user" is refused: the company has one.
    QVERIFY(!users.createFirstUser(QStringLiteral("ديگري"), QStringLiteral("1"), QStringLiteral("1")).ok);
    // Blanks around the password count for nothing.
    const LogOnResult r = users.logOn(QStringLiteral("مدير "), QStringLiteral("123   "), kToday, noCode);
    QVERIFY(r.ok);
    QCOMPARE(r.operatorNo, QStringLiteral("1"));
    // The returned name has no trailing blank, so the typed name is trimmed too. An ordinary user
    // gets an empty role.
    QCOMPARE(r.userName, QStringLiteral("مدير"));
    QCOMPARE(r.role, QString());
}

// All four cases must give the same refusal message. They are a wrong password, an unknown name,
// empty input, and the service name with a code-style password while no code is installed.
void TestShellServices::logOnRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << QStringLiteral("ali") << QStringLiteral("secret2");
    QTest::newRow("unknown user") << QStringLiteral("reza") << QStringLiteral("secret");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("service name without code") << QStringLiteral("Admin") << QStringLiteral("123456780615");
}

void TestShellServices::logOnRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    testsupport::TempBooks temp;
    Users users(temp.books());
    QVERIFY(
        users.createFirstUser(QStringLiteral("ali"), QStringLiteral("secret"), QStringLiteral("secret")).ok);
    const ServiceCode noCode(QDir(temp.dataFolder()).filePath(QStringLiteral("service_code")));
    const LogOnResult r = users.logOn(name, password, kToday, noCode);
    QVERIFY(!r.ok);
    QCOMPARE(r.message, QStringLiteral("نام عبور يا رمز عبور صحيح نمي باشد"));
}

// The row is planted with the legacy code of "ab" as its password. The legacy code must be matched
// against the code of what is typed, not the stored text as typed. The first good log-on replaces
// the stored text with a pbkdf2 text.
void TestShellServices::legacyPasswordLogsOnOnceAndIsRewritten()
{
    testsupport::TempBooks temp;
    exec(temp.books(),
         QStringLiteral(
             "insert into pb_t_nn$Operators (OperatorNo, OperatorName, UserName, UserPassword, UserAccess1, "
             "UserAccess3) values (7, 'old', 'old', ?, '', '0')"),
         {passwords::LegacyCode(QStringLiteral("ab"))});
    Users users(temp.books());
    const ServiceCode noCode(QDir(temp.dataFolder()).filePath(QStringLiteral("service_code")));
    // Typing the stored code itself, "9798", is refused.
    QVERIFY(!users.logOn(QStringLiteral("old"), QStringLiteral("9798"), kToday, noCode).ok);
    QVERIFY(users.logOn(QStringLiteral("old"), QStringLiteral(" ab"), kToday, noCode).ok);
    const QString stored =
        db::ScalarText(temp.books(), QStringLiteral("select UserPassword from pb_t_nn$Operators"));
    // The successful log-on rewrote the row, so the stored text now starts with the pbkdf2 marker.
    QVERIFY(stored.startsWith(u"pbkdf2-sha256$"));
    QVERIFY(users.logOn(QStringLiteral("old"), QStringLiteral("ab"), kToday, noCode).ok);
    // After the rewrite, the code is still refused and the real password still works.
    QVERIFY(!users.logOn(QStringLiteral("old"), QStringLiteral("9798"), kToday, noCode).ok);

    // The old form of an empty password opens nothing, typed empty or not.
    exec(temp.books(), QStringLiteral("update pb_t_nn$Operators set UserPassword = ''"));
    for (const QString& typed : {QString(), QStringLiteral("  "), QStringLiteral("ab")})
        QVERIFY(!users.logOn(QStringLiteral("old"), typed, kToday, noCode).ok);
}

void TestShellServices::serviceLogOnNeedsAnInstalledCode()
{
    testsupport::TempBooks temp;
    Users users(temp.books());
    ServiceCode code(QDir(temp.dataFolder()).filePath(QStringLiteral("service_code")));
    QVERIFY(!code.isSet());
    // Without an installed code, the service name cannot log on at all.
    QVERIFY(!users.logOn(QStringLiteral("Admin"), QStringLiteral("0615"), kToday, code).ok);
    // A blank code is refused, and isSet stays false until a real code is stored.
    QVERIFY(!code.set(QStringLiteral("   ")));
    QVERIFY(code.set(QStringLiteral("48151623")));
    QVERIFY(code.isSet());
    QFile file(QDir(temp.dataFolder()).filePath(QStringLiteral("service_code")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must not contain the code as plain digits.
    QVERIFY(!file.readAll().contains("48151623"));
    // The service password is the code followed by kToday's month and day: "48151623" plus "0615"
    // gives "481516230615". It logs on as operator 999 with the Master role.
    const LogOnResult r = users.logOn(QStringLiteral("Admin"), QStringLiteral("481516230615"), kToday, code);
    QVERIFY(r.ok);
    QCOMPARE(r.role, QStringLiteral("Master"));
    QCOMPARE(r.operatorNo, QStringLiteral("999"));
    QCOMPARE(r.userName, QStringLiteral("Admin"));
    // Another day's month and day, or the code alone, are refused.
    QVERIFY(!users.logOn(QStringLiteral("Admin"), QStringLiteral("481516230616"), kToday, code).ok);
    QVERIFY(!users.logOn(QStringLiteral("Admin"), QStringLiteral("48151623"), kToday, code).ok);

    // The installed code is replaced only by one who knows it.
    QVERIFY(!code.set(QStringLiteral("1111")));
    // Replacing the code needs the full current code as the second argument; a prefix like "4815"
    // is refused and the old code stays in force.
    QVERIFY(!code.set(QStringLiteral("1111"), QStringLiteral("4815")));
    QVERIFY(!users.logOn(QStringLiteral("Admin"), QStringLiteral("11110615"), kToday, code).ok);
    QVERIFY(code.set(QStringLiteral("1111"), QStringLiteral("48151623")));
    QVERIFY(users.logOn(QStringLiteral("Admin"), QStringLiteral("11110615"), kToday, code).ok);
    // After replacement, only the new code plus the month and day opens the service account.
    QVERIFY(!users.logOn(QStringLiteral("Admin"), QStringLiteral("481516230615"), kToday, code).ok);
}

// addUser works even when no user exists yet; the first user gets operator number 1. The messages
// for a duplicate name, a blank name and a blank password are each checked. changePassword gives
// the same wrong-password message for a wrong old password and for an unknown user.
void TestShellServices::addUserAndChangePassword()
{
    testsupport::TempBooks temp;
    Users users(temp.books());
    const ServiceCode noCode(QDir(temp.dataFolder()).filePath(QStringLiteral("service_code")));
    QCOMPARE(users.addUser(QStringLiteral("ali"), QStringLiteral("1"), QStringLiteral("1")).message,
             QStringLiteral("کاربر جديد با موفقيت ثبت گرديد"));
    QCOMPARE(db::ScalarInt(temp.books(), QStringLiteral("select OperatorNo from pb_t_nn$Operators")), 1);
    QCOMPARE(users.addUser(QStringLiteral("ali"), QStringLiteral("2"), QStringLiteral("2")).message,
             QStringLiteral("اين کاربر در سيستم وجود دارد"));
    QCOMPARE(users.addUser(QStringLiteral("  "), QStringLiteral("2"), QStringLiteral("2")).message,
             QStringLiteral("نام کاربر وارد نشده است"));
    QCOMPARE(users.addUser(QStringLiteral("reza"), QStringLiteral(" "), QStringLiteral("2")).message,
             QStringLiteral("رمز عبور وارد نشده است"));
    QVERIFY(users.addUser(QStringLiteral("reza"), QStringLiteral("2"), QStringLiteral("2")).ok);
    // Names come back in the order ali, reza.
    QCOMPARE(users.operatorNames(), (QStringList{QStringLiteral("ali"), QStringLiteral("reza")}));
    // A new user is no system manager.
    QCOMPARE(db::ScalarText(temp.books(),
                            QStringLiteral("select UserAccess3 from pb_t_nn$Operators where OperatorNo = 2")),
             QStringLiteral("0"));

    QCOMPARE(users
                 .changePassword(QStringLiteral("reza"), QStringLiteral("1"), QStringLiteral("9"),
                                 QStringLiteral("9"))
                 .message,
             QStringLiteral("رمز وارد شده اشتباه مي باشد"));
    QCOMPARE(users
                 .changePassword(QStringLiteral("reza"), QStringLiteral("2"), QStringLiteral("9"),
                                 QStringLiteral("8"))
                 .message,
             QStringLiteral("در وارد کردن رمز مجدد دقت نماييد."));
    QCOMPARE(users
                 .changePassword(QStringLiteral("gone"), QStringLiteral("2"), QStringLiteral("9"),
                                 QStringLiteral("9"))
                 .message,
             QStringLiteral("رمز وارد شده اشتباه مي باشد"));
    // "9 " and "9" match after trimming, so the change succeeds and the old password stops
    // working.
    QVERIFY(users
                .changePassword(QStringLiteral("reza"), QStringLiteral("2"), QStringLiteral("9 "),
                                QStringLiteral("9"))
                .ok);
    QVERIFY(users.logOn(QStringLiteral("reza"), QStringLiteral("9"), kToday, noCode).ok);
    QVERIFY(!users.logOn(QStringLiteral("reza"), QStringLiteral("2"), kToday, noCode).ok);
}

// Registering twice leaves exactly one row per registered menu row. Three kinds of drift are each
// repaired by registering again: a changed caption, a deleted row and a duplicate row. Rights
// saved for an operator then come back through rightsOf and accessRows.
void TestShellServices::menuListAndRightsRoundTrip()
{
    testsupport::TempBooks temp;
    RightsStore rights(temp.books());
    rights.registerMenuItems();
    rights.registerMenuItems(); // rebuilt, not appended
    const qint64 count = db::ScalarInt(temp.books(), QStringLiteral("select count(*) from pb_t_nn$MenuList"));
    QCOMPARE(count, qint64(RegisteredMenuRows().size()));
    // A list left by another version of the program (a caption changed, an item gone, one too
    // many) is brought back to the menu as it is now.
    const auto listed = [&] {
        QStringList rows;
        db::AQuery q =
            db::OpenQuery(temp.books(), QStringLiteral("select Name, Father, Caption from pb_t_nn$MenuList"));
        for (; !q.Eof(); q.Next())
            rows.append(q.AsString(QStringLiteral("Name")) + u'|' + q.AsString(QStringLiteral("Father")) +
                        u'|' + q.AsString(QStringLiteral("Caption")));
        rows.sort();
        return rows;
    };
    const QStringList current = listed();
    const MenuListRow first = RegisteredMenuRows().first();
    db::ExecSQL(temp.books(), QStringLiteral("update pb_t_nn$MenuList set Caption = 'old' where Name = ?"),
                {first.name});
    rights.registerMenuItems();
    QCOMPARE(listed(), current);
    db::ExecSQL(temp.books(), QStringLiteral("delete from pb_t_nn$MenuList where Name = ?"), {first.name});
    rights.registerMenuItems();
    QCOMPARE(listed(), current);
    // The first row was restored just before, so this insert makes a duplicate, which the next
    // registration must remove.
    db::ExecSQL(temp.books(),
                QStringLiteral("insert into pb_t_nn$MenuList (Name, Father, Caption) values (?, '', ?)"),
                {first.name, first.caption});
    rights.registerMenuItems();
    QCOMPARE(listed(), current);
    // Three menu names are never stored in the menu list at all.
    QCOMPARE(db::ScalarInt(temp.books(),
                           QStringLiteral("select count(*) from pb_t_nn$MenuList where Name in (?, ?, ?)"),
                           {QString(menu::AboutMenu), QString(menu::AboutProgram), QString(menu::Journal)}),
             0);

    Users users(temp.books());
    QVERIFY(users.addUser(QStringLiteral("ali"), QStringLiteral("1"), QStringLiteral("1")).ok);
    // A user with no saved rights gets one row per menu item, and every row is enabled.
    QList<AccessRow> rows = rights.accessRows(1);
    QCOMPARE(rows.size(), int(count));
    QVERIFY(std::all_of(rows.begin(), rows.end(), [](const AccessRow& r) { return r.enabled; }));
    rows[1].enabled = false;
    rights.save(1, QStringLiteral("1111111100000000"), QStringLiteral("1"), rows);
    const UserRights saved = rights.rightsOf(QStringLiteral("1"));
    QCOMPARE(saved.userAccess1, QStringLiteral("1111111100000000"));
    QCOMPARE(saved.userAccess3, QStringLiteral("1"));
    // The defaults passed to value are the opposite of the expected result, so a missing key fails
    // the check.
    QCOMPARE(saved.menu.value(rows[1].name, true), false);
    QCOMPARE(saved.menu.value(rows[0].name, false), true);
    // accessRows reads the saved rights, so the second row is now disabled.
    QVERIFY(!rights.accessRows(1).at(1).enabled);
    QCOMPARE(rights.findOperator(QStringLiteral("ali")).operatorNo, 1);
    // An unknown name returns a result whose found flag is false.
    QVERIFY(!rights.findOperator(QStringLiteral("nobody")).found);
}

// The mobile number must be long enough and start with 09; a short one and one not starting with
// 09 each get their own message. A blank name with no address gets a third message. A number with
// blanks around it passes, so it is trimmed before checking.
void TestShellServices::settingsChecks_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("too short") << "0935"
                               << "x" << QStringLiteral("درج شماره موبایل شـما الزامی است ");
    QTest::newRow("not 09") << "08123456789"
                            << "x" << QStringLiteral("فرمت شماره موبایل صحیح نمی باشد");
    QTest::newRow("blank name and address") << "09123456789"
                                            << "" << QStringLiteral("مشخصات کامل نمي باشد");
    QTest::newRow("good") << " 09123456789 "
                          << "x" << QString();
}

void TestShellServices::settingsChecks()
{
    QFETCH(QString, mobile);
    QFETCH(QString, name);
    QFETCH(QString, message);
    session::Configuration c;
    c.T4 = mobile;
    c.T1 = name;
    const SettingsCheck check = CheckSettings(c);
    QCOMPARE(check.ok, message.isEmpty());
    QCOMPARE(check.message, message);
    // EffectiveKindSend turns kinds 0 and 2 into 3 and leaves 1 as it is.
    QCOMPARE(EffectiveKindSend(0), 3);
    QCOMPARE(EffectiveKindSend(2), 3);
    QCOMPARE(EffectiveKindSend(1), 1);
}

void TestShellServices::configurationSavedAndLoaded()
{
    testsupport::TempBooks temp;
    ConfigurationStore store(temp.books());
    session::Configuration c;
    // On fresh books, load gives the default currency unit and KindSend 1.
    store.load(c);
    QCOMPARE(c.CurrencyUnit, QStringLiteral("ریال"));
    QCOMPARE(c.KindSend, 1);
    c.T1 = QStringLiteral(" بارفروشي نمونه ");
    c.T2 = QStringLiteral("ميدان");
    c.T4 = QStringLiteral("09121234567");
    c.KindSend = 0;
    c.IsRndSafi = 1;
    c.ResidRevesh = 2;
    c.WebUser = QStringLiteral(" u ");
    // save trims T1 and WebUser and stores KindSend 0 as 3, as the reloaded values show.
    store.save(c);
    session::Configuration back;
    store.load(back);
    QCOMPARE(back.T1, QStringLiteral("بارفروشي نمونه"));
    QCOMPARE(back.KindSend, 3);
    QCOMPARE(back.IsRndSafi, 1);
    QCOMPARE(int(back.ResidRevesh), 2);
    QCOMPARE(back.WebUser, QStringLiteral("u"));
    // The report address is T2 and T4 joined by " - ".
    QCOMPARE(store.reportAddress(), QStringLiteral("ميدان - 09121234567"));
    QCOMPARE(store.fiscalYearSuffix(), QStringLiteral("1403"));
    // writeCloseYear stores the year in the Trkh column of the config table.
    store.writeCloseYear(QStringLiteral("1404"));
    QCOMPARE(db::ScalarText(temp.books(), QStringLiteral("select Trkh from ac_t_nn$Config")),
             QStringLiteral("1404"));
    exec(temp.books(),
         QStringLiteral("insert into pb_t_nn$FormConfig (OperatorNo, FormName) values (1, 'F')"));
    // resetLayouts deletes every saved form layout, whatever operator it belongs to.
    store.resetLayouts();
    QCOMPARE(db::ScalarInt(temp.books(), QStringLiteral("select count(*) from pb_t_nn$FormConfig")), 0);
}

// A received cheque counts as entered when a journal line has LadingNo equal to its Radif and type
// 'CD'; an issued cheque needs a 'CS' line in the same way. Each message names the cheque number
// and the account title of its customer.
void TestShellServices::checksFindChequesWithoutEntries()
{
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    exec(b, QStringLiteral(
                "insert into ac_t_ny$Accounts1403 (Accno, PAccno, AccOnvan) values ('309901', '30', 'حسن')"));
    exec(b, QStringLiteral("insert into ac_t_ny$SanadDate1403 values (1, '1403/02/01')"));
    // Cheque 1 has its line, cheque 2 has none.
    exec(b, QStringLiteral(
                "insert into ac_t_ny$DCheck1403 (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, "
                "DaryaftDate, Sharh, KharjDate, Status) values "
                "(1, '1403/03/01', '111', 'ملي', '309901', 10, '1403/02/01', '', '', 0),"
                "(2, '1403/03/01', '222', 'ملي', '309901', 10, '1403/02/01', '', '', 0)"));
    // This line covers received cheque 1, so only cheque 222 is reported.
    exec(b, QStringLiteral("insert into ac_t_ny$Sanads1403 (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type) "
                           "values (1, '309901', '', 0, 10, 1, 'CD')"));
    exec(b, QStringLiteral(
                "insert into ac_t_ny$PCheck1403 (Radif, CheckNo, SodoorDate, AccCust, CheckDate, AccBank, "
                "Amount, Status, Sharh) values (5, '555', '1403/02/01', '309901', '1403/04/01', '100001', 9, "
                "0, '')"));
    StartUpChecks checks(b, QStringLiteral("1403"), kToday);
    QCOMPARE(checks.receivedChequesWithoutEntries(),
             QStringLiteral("چکهاي دریافتی \nشماره 222 متعلق به حسن\n ايراد دارد.\n"));
    QCOMPARE(checks.issuedChequesWithoutEntries(),
             QStringLiteral("چکهاي صادره \nشماره 555 واگذار شده به حسن\n ايراد دارد.\n"));
    // Adding a 'CS' line for issued cheque 5 clears its report, and the method returns an empty
    // string.
    exec(b, QStringLiteral("insert into ac_t_ny$Sanads1403 (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type) "
                           "values (1, '309901', '', 9, 0, 5, 'CS')"));
    QCOMPARE(checks.issuedChequesWithoutEntries(), QString());
}

// Waybill 77 has sale rows and an item text but no waybill row. The check reports it and builds a
// placeholder waybill row, plus purchase rows with zero quantity. Running again lists the waybill
// again without adding more rows.
void TestShellServices::checkCRepairsOnceAndListsAgain()
{
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    exec(b, QStringLiteral("insert into ac_t_nn$Items (ItemNo, ItemName) values (5, 'سيب'), (6, 'پرتقال')"));
    // A sale on waybill 77, whose waybill row is missing.
    exec(b, QStringLiteral(
                "insert into ac_t_ny$Foroosh1403 (LadingNo, Tarikh, ItemNo, Quantity, Weight, Fi, SumFi) "
                "values (77, '1403/05/01', 5, 1, 10, 1, 10), (77, '1403/05/01', 6, 1, 10, 1, 10), "
                "(77, '1403/05/02', 5, 2, 5, 1, 5)"));
    exec(b,
         QStringLiteral("insert into ac_t_ny$Kalas1403 (LadingNo, Kala) values (77, '- سيب - پرتقال - ')"));
    StartUpChecks checks(b, QStringLiteral("1403"), kToday);
    const QString first = checks.waybillsWithMissingParts();
    QVERIFY(first.startsWith(QStringLiteral("بارنامه هاي زير داراي ايراد مي باشد")));
    QVERIFY(first.contains(QStringLiteral("\n\nبارنامه 77 حاوي کالاهاي - سيب - پرتقال \n")));
    {
        db::AQuery w =
            db::OpenQuery(b, QStringLiteral("select SahebNo, PH, Revesh, Kind, Status, Tarikh from "
                                            "ac_t_ny$BarNameh1403 where LadingNo = 77"));
        // The placeholder is dated kToday, with fixed values in SahebNo, PH, Revesh, Kind and
        // Status.
        QCOMPARE(w.RecordCount(), 1);
        QCOMPARE(w.AsString(QStringLiteral("SahebNo")), QStringLiteral("50"));
        QCOMPARE(w.AsInteger(QStringLiteral("PH")), 10);
        QCOMPARE(w.AsString(QStringLiteral("Revesh")), QStringLiteral("1"));
        QCOMPARE(w.AsInteger(QStringLiteral("Kind")), 1);
        QCOMPARE(w.AsInteger(QStringLiteral("Status")), 0);
        QCOMPARE(w.AsString(QStringLiteral("Tarikh")), kToday);
    }
    // There are two zero-quantity purchase rows for three sale lines, matching the two distinct
    // items sold.
    QCOMPARE(
        db::ScalarInt(b, QStringLiteral(
                             "select count(*) from ac_t_ny$Kherid1403 where LadingNo = 77 and Quantity = 0")),
        2);
    // The next start lists the placeholder again but does not repair it twice.
    const QString second = checks.waybillsWithMissingParts();
    QVERIFY(second.contains(QStringLiteral("بارنامه 77 حاوي کالاهاي")));
    QCOMPARE(db::ScalarInt(b, QStringLiteral("select count(*) from ac_t_ny$BarNameh1403")), 1);
    QCOMPARE(db::ScalarInt(b, QStringLiteral("select count(*) from ac_t_ny$Kherid1403")), 2);
}

// Sound books give no start-up message on either engine (the server once refused the waybill
// check's statement, and its refusal became a message).
void TestShellServices::checksOfSoundBooksSayNothing()
{
    // Fresh temporary books must give an empty list from runAll.
    testsupport::TempBooks temp;
    StartUpChecks checks(temp.books(), QStringLiteral("1403"), kToday);
    QCOMPARE(checks.runAll(), QStringList());
}

// Cheque 11 has an unpadded CheckDate and cheque 13 has a dashed KharjDate, so both are reported.
// Issued cheque 22 is reported for a PassDate in the wrong shape, while cheque 21's empty PassDate
// is not. Reported numbers appear in parentheses, separated by commas.
void TestShellServices::checksFindMalformedDates()
{
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    exec(b, QStringLiteral(
                "insert into ac_t_ny$Accounts1403 (Accno, PAccno, AccOnvan) values ('309901', '30', 'حسن')"));
    exec(b, QStringLiteral(
                "insert into ac_t_ny$DCheck1403 (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, "
                "DaryaftDate, Sharh, KharjDate, Status) values "
                "(1, '1403/1/5', '11', 'b', '309901', 1, '1403/01/05', '', '', 0),"
                "(2, '1403/01/05', '12', 'b', '309901', 1, '1403/01/05', '', '', 0),"
                "(3, '1403/01/05', '13', 'b', '309901', 1, '1403/01/05', '', '1403-02-01', 0)"));
    exec(b, QStringLiteral(
                "insert into ac_t_ny$PCheck1403 (Radif, CheckNo, SodoorDate, AccCust, CheckDate, AccBank, "
                "Amount, Status, Sharh, PassDate) values "
                "(1, '21', '1403/01/05', '309901', '1403/02/01', '100001', 1, 0, '', ''),"
                "(2, '22', '1403/01/05', '309901', '1403/02/01', '100001', 1, 1, '', '140302/01')"));
    StartUpChecks checks(b, QStringLiteral("1403"), kToday);
    QCOMPARE(checks.receivedChequesWithBadDates(),
             QStringLiteral("چکهای دریافتی به شماره (11, 13) اشکال دارد.چک را باز کنید و F2 بزنید\n"));
    QCOMPARE(checks.issuedChequesWithBadDates(),
             QStringLiteral("چکهای صادره به شماره (22) اشکال دارد.چک را باز کنید و F2 بزنید\n"));
    QCOMPARE(checks.runAll().size(), 4); // A (no entries), B (no entries), D, E
}

void TestShellServices::fiscalYearAlarmRule()
{
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    // No warning when the books' year and the calendar year are the same.
    QCOMPARE(FiscalYearAlarm(b, QStringLiteral("1403"), QStringLiteral("1403")).shouldWarn(), false);
    FiscalYearAlarm alarm(b, QStringLiteral("1403"), QStringLiteral("1404"));
    // The newest year in the books is 1403, so calendar year 1404 triggers the warning until
    // silence() is called.
    QCOMPARE(alarm.newestYear(), 1403);
    QVERIFY(alarm.shouldWarn());
    alarm.silence();
    QVERIFY(!alarm.shouldWarn());
    // Silenced for 1404 only: the next calendar year warns again.
    QVERIFY(FiscalYearAlarm(b, QStringLiteral("1403"), QStringLiteral("1405")).shouldWarn());
    QCOMPARE(FiscalYearAlarm::text(QStringLiteral("1404")),
             QStringLiteral(
                 "سال مالي 1404 وجود ندارد!!   پس از بستن تمام رسید هاي باز،از امکانات ،اقدام به انتقال به "
                 "سال مالي جديد نمائيد   \n "));
}

// Account 100001 has 500,000 debit and 2,000,000 credit, so its net of 1,500,000 shows with a side
// word; 100002 shows 7,000. Only cheque 1 counts as due. It is due on kToday with status 0; cheque
// 2 is due tomorrow, and cheque 3 has status 2 with a KharjDate set.
void TestShellServices::statusFiguresFromTheJournal()
{
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    StatusFigures empty = ReadStatusFigures(b, QStringLiteral("1403"), kToday);
    // Fresh books give zero for both balances in the second panel.
    QCOMPARE(StatusTexts(empty).panel2, QStringLiteral("صندوق: صفر  گاوصندوق: صفر"));
    exec(b, QStringLiteral("insert into ac_t_ny$SanadDate1403 values (1, '1403/02/01')"));
    exec(b, QStringLiteral(
                "insert into ac_t_ny$Sanads1403 (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type) values "
                "(1, '100001', '', 500000, 2000000, 0, 'D'), (1, '100002', '', 7000, 0, 0, 'D')"));
    exec(b, QStringLiteral(
                "insert into ac_t_ny$Accounts1403 (Accno, PAccno, AccOnvan) values ('309901', '30', 'حسن')"));
    exec(b, QStringLiteral(
                "insert into ac_t_ny$DCheck1403 (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, "
                "DaryaftDate, Sharh, KharjDate, Status) values "
                "(1, '1403/06/15', '1', 'b', '309901', 1, '1403/01/05', '', '', 0),"
                "(2, '1403/06/16', '2', 'b', '309901', 1, '1403/01/05', '', '', 0),"
                "(3, '1403/06/01', '3', 'b', '309901', 1, '1403/01/05', '', '1403/06/02', 2)"));
    const StatusFigures f = ReadStatusFigures(b, QStringLiteral("1403"), kToday);
    QCOMPARE(f.dueReceivedCheques, 1);
    QCOMPARE(f.dueIssuedCheques, 0);
    const StatusBarTexts t = StatusTexts(f);
    QCOMPARE(t.panel0, QStringLiteral("شما 1 عدد چک دریافتی تاریخ رسیده دارید "));
    // With no due issued cheques, the second panel is empty.
    QCOMPARE(t.panel1, QString());
    QCOMPARE(t.panel2, QStringLiteral("صندوق:1,500,000 اضاف  گاو صندوق:7,000"));
}

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestShellServices)
#include "tst_shell_services.moc"

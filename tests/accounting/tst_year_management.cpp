#include "accounting/new_fiscal_year.h"
#include "accounting/year_management.h"
#include "db/backup_kinds.h"
#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/query_routines.h"
#include "support/backup_tables.h"
#include "support/temp_books.h"

#include <QTime>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A company with the years 1402 (in use when made), 1403 and 1404.
void makeYears(testsupport::TempBooks& temp)
{
    db::Books books = temp.books();
    accounting::NewFiscalYear(books).create(u"1404"_s, u"1404/01/10"_s);
    db::createYearTables(books, u"1402"_s);
}

} // namespace

class TestYearManagement : public QObject {
    Q_OBJECT

private slots:
    void choicesStartWithAnEmptyEntry();
    void changeYearRefusal_data();
    void changeYearRefusal();
    void changeYear_data();
    void changeYear();
    void deleteRefusal_data();
    void deleteRefusal();
    void deleteTakesABackupThenDropsTheYear();
};

void TestYearManagement::choicesStartWithAnEmptyEntry()
{
    testsupport::TempBooks temp;
    makeYears(temp);
    QCOMPARE(accounting::yearChoices(temp.books()),
             (QStringList{QString(), u"1404"_s, u"1403"_s, u"1402"_s}));
}

void TestYearManagement::changeYearRefusal_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("refused");
    QTest::newRow("the empty entry") << QString() << true;
    QTest::newRow("1384: too old") << u"1384"_s << true;
    QTest::newRow("1385") << u"1385"_s << false;
    QTest::newRow("two years on") << u"1405"_s << false;
    QTest::newRow("three years on") << u"1406"_s << true;
}

void TestYearManagement::changeYearRefusal()
{
    QFETCH(QString, year);
    QFETCH(bool, refused);
    QCOMPARE(accounting::changeYearRefusal(year, u"1403/08/01"_s), refused ? u"تاريخ نامعتبر"_s : QString());
}

void TestYearManagement::changeYear_data()
{
    QTest::addColumn<bool>("saveAsDefault");
    QTest::addColumn<QString>("defaultYear");
    QTest::newRow("for this session only") << false << u"1404"_s;
    QTest::newRow("saved as the default") << true << u"1403"_s;
}

void TestYearManagement::changeYear()
{
    QFETCH(bool, saveAsDefault);
    QFETCH(QString, defaultYear);
    testsupport::TempBooks temp;
    makeYears(temp);
    db::Books books = temp.books();
    books.setYearSuffix(u"1404"_s);
    accounting::changeYear(books, u"1403"_s, saveAsDefault, u"1404/01/10"_s);
    QCOMPARE(books.yearSuffix(), u"1403"_s);
    QCOMPARE(db::readCurrentYear(books), defaultYear);
    // The year reached is complete: its fixed accounts are there.
    QCOMPARE(db::ScalarInt(books, u"select count(*) from "_s + books.yearTable(db::tables::Accounts) +
                                      u" where Accno = '610001'"_s),
             1);

    QVERIFY_THROWS_EXCEPTION(db::Error, accounting::changeYear(books, u"1399"_s, true, u"1404/01/10"_s));
    QCOMPARE(books.yearSuffix(), u"1403"_s);
    QCOMPARE(db::readCurrentYear(books), defaultYear);
}

void TestYearManagement::deleteRefusal_data()
{
    QTest::addColumn<QString>("inUse");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("message");
    QTest::newRow("the oldest") << u"1404"_s << u"1402"_s << QString();
    QTest::newRow("the year in use") << u"1402"_s << u"1402"_s
                                     << u"شما قادر به حذف سالي که در آن هستيد نمي باشيد"_s;
    QTest::newRow("not the oldest") << u"1404"_s << u"1403"_s << u"فقط قديمي ترين سال مالي قابل حذف است"_s;
}

void TestYearManagement::deleteRefusal()
{
    QFETCH(QString, inUse);
    QFETCH(QString, year);
    QFETCH(QString, message);
    testsupport::TempBooks temp;
    makeYears(temp);
    db::Books books = temp.books();
    books.setYearSuffix(inUse);
    QCOMPARE(accounting::deleteYearRefusal(books, year), message);
    if (message.isEmpty())
        return;
    QVERIFY_THROWS_EXCEPTION(db::Error, accounting::deleteYear(books, year));
    QCOMPARE(db::existingYears(books), (QStringList{u"1402"_s, u"1403"_s, u"1404"_s}));
}

void TestYearManagement::deleteTakesABackupThenDropsTheYear()
{
    testsupport::TempBooks temp;
    makeYears(temp);
    db::Books books = temp.books();
    books.setYearSuffix(u"1404"_s);
    const QStringList objects = accounting::yearObjects(books, u"1402"_s);
    QVERIFY(objects.contains(u"ac_t_ny$Sanads1402"_s));
    QVERIFY(!objects.filter(u"1403"_s).size());

    const db::BackupOutcome backup =
        db::takeYearDeletionBackup(db::BackupSource(books), db::BackupPlaces(temp.dataFolder()), u"1402"_s,
                                   u"1404/01/10"_s, QTime(8, 5));
    QVERIFY(backup.file.endsWith(u"AutoBack/DelYear1402_140401100805.abak"_s));
    accounting::deleteYear(books, u"1402"_s);

    QCOMPARE(db::existingYears(books), (QStringList{u"1403"_s, u"1404"_s}));
    QCOMPARE(accounting::yearObjects(books, u"1402"_s), QStringList());
    QVERIFY(testsupport::backupTables(backup.file).contains(u"ac_t_ny$Sanads1402"_s));
}

QTEST_GUILESS_MAIN(TestYearManagement)
#include "tst_year_management.moc"

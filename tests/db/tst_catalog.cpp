// The catalog of companies in a temporary data folder: first start, the list and the choice,
// confirming, deleting and numbering, repair of an unreadable catalog, further companies.
#include "db/catalog.h"
#include "db/company_database.h"
#include "db/connection.h"
#include "db/engine.h"
#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace db;

namespace {

QStringList listTexts(const Catalog& catalog)
{
    QStringList texts;
    for (const CatalogEntry& e : catalog.entries())
        texts.append(e.listText());
    return texts;
}

Books openCatalogBooks(const SqliteEngine& engine)
{
    return Books(engine.openCatalog());
}

} // namespace

class TstCatalog : public QObject {
    Q_OBJECT

private slots:
    void firstStartCreatesCatalogAndFirstCompany();
    void laterStartChangesNothing();
    void entryNumber_data();
    void entryNumber();
    void selectionAndCancel();
    void confirmTrimsDisplayNames();
    void deleteRemovesDatabaseThenRowAndRenumbers();
    void failedDeleteKeepsBookAndRow();
    void unreadableCatalogIsRebuiltWithoutTouchingCompanies();
    void furtherCompanies();
    void companyIsNeverHalfBuilt();
};

// Starting in an empty folder creates the catalog file DbBanks.sqlite and the company file
// companies/Kelvaran1.sqlite, then lists that company as "1- 1" (number 1, display name "1") and
// selects it, so the log-on has a company even before anyone chooses.
void TstCatalog::firstStartCreatesCatalogAndFirstCompany()
{
    QTemporaryDir dir;
    const SqliteEngine engine(dir.path());
    Catalog catalog(engine, u"1404"_s);
    const CatalogStart s = catalog.start();
    QVERIFY(s.catalogCreated);
    QVERIFY(s.firstCompanyCreated);
    QVERIFY(!s.catalogRebuilt);
    QVERIFY(QFileInfo::exists(dir.filePath(u"DbBanks.sqlite"_s)));
    QVERIFY(QFileInfo::exists(dir.filePath(u"companies/Kelvaran1.sqlite"_s)));
    QCOMPARE(listTexts(catalog), QStringList{u"1- 1"_s});
    QCOMPARE(catalog.selectedDbName(), u"Kelvaran1"_s);

    // The log-on can open it, on the working date's year, with its fixed rows.
    const Books company = openCompanyBooks(engine, catalog.selectedDbName());
    QCOMPARE(company.yearSuffix(), u"1404"_s);
    QCOMPARE(existingYears(company), QStringList{u"1404"_s});
    QCOMPARE(ScalarText(company, u"select AccOnvan from "_s + company.yearTable(db::tables::Accounts) +
                                     u" where Accno = '100001'"_s),
             u"صندوق روز"_s);
}

// The inner scope ends the first Catalog before the file time is read. A second start with another
// working year, 1404 against 1403, must find everything in place: no flag is set, the company file
// keeps its modification time and there is still exactly one company.
void TstCatalog::laterStartChangesNothing()
{
    QTemporaryDir dir;
    const SqliteEngine engine(dir.path());
    {
        Catalog first(engine, u"1403"_s);
        first.start();
    }
    const QDateTime built = QFileInfo(dir.filePath(u"companies/Kelvaran1.sqlite"_s)).lastModified();
    Catalog again(engine, u"1404"_s);
    const CatalogStart s = again.start();
    QVERIFY(!s.catalogCreated && !s.firstCompanyCreated && !s.catalogRebuilt);
    QCOMPARE(listTexts(again), QStringList{u"1- 1"_s});
    QCOMPARE(QFileInfo(dir.filePath(u"companies/Kelvaran1.sqlite"_s)).lastModified(), built);
    QCOMPARE(engine.companyNames(), QStringList{u"Kelvaran1"_s});
}

// The number is read from the text before the first dash, so "3- علي-رضا" gives 3 whatever dashes
// the name holds. A text without a dash is read whole, as "7" gives 7. Empty or non-numeric text
// gives 0, which matches no row.
void TstCatalog::entryNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("entry") << u"12- بارفروشي"_s << 12;
    QTest::newRow("dash in name") << u"3- علي-رضا"_s << 3;
    QTest::newRow("no dash") << u"7"_s << 7;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("not a number") << u"x- y"_s << 0;
}

void TstCatalog::entryNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(Catalog::entryNumber(text), number);
}

// A second Catalog on the same engine stands for the next start. It must read the company the
// first one added, so additions are kept in the catalog file and not only in memory.
void TstCatalog::selectionAndCancel()
{
    QTemporaryDir dir;
    const SqliteEngine engine(dir.path());
    Catalog catalog(engine, u"1403"_s);
    catalog.start();
    const AddCompanyResult added = catalog.addCompany(u"حجره دوم"_s);
    QVERIFY(added.ok);

    Catalog window(engine, u"1403"_s); // the next start
    window.start();
    QCOMPARE(listTexts(window), (QStringList{u"1- 1"_s, u"2- حجره دوم"_s}));
    // Cancelling without a choice logs on to the first company, not to none.
    QCOMPARE(window.selectedDbName(), u"Kelvaran1"_s);
    window.select(Catalog::entryNumber(u"2- حجره دوم"_s));
    QCOMPARE(window.selectedDbName(), added.entry.dbName);
    window.select(99); // no such row: the choice stays
    QCOMPARE(window.selectedDbName(), added.entry.dbName);
    // confirm() hands back the database name of the current choice, here the second company's, for
    // the log-on to open.
    QCOMPARE(window.confirm(), added.entry.dbName);
}

void TstCatalog::confirmTrimsDisplayNames()
{
    QTemporaryDir dir;
    const SqliteEngine engine(dir.path());
    Catalog catalog(engine, u"1403"_s);
    catalog.start();
    // The name is written straight into the DBName table, with spaces at both ends and two inside.
    // entries() shows it untouched. After confirm() the list shows it trimmed at the ends, while
    // the inner double space stays.
    ExecSQL(openCatalogBooks(engine), u"update DBName set DbDisplayName = '  بارفروشي  امين  '"_s);
    QCOMPARE(catalog.entries().first().displayName, u"  بارفروشي  امين  "_s);
    QCOMPARE(catalog.confirm(), u"Kelvaran1"_s);
    QCOMPARE(listTexts(catalog), QStringList{u"1- بارفروشي  امين"_s});
}

void TstCatalog::deleteRemovesDatabaseThenRowAndRenumbers()
{
    QTemporaryDir dir;
    const SqliteEngine engine(dir.path());
    Catalog catalog(engine, u"1403"_s);
    catalog.start();
    const CatalogEntry second = catalog.addCompany(u"دوم"_s).entry;
    const CatalogEntry third = catalog.addCompany(u"سوم"_s).entry;
    QCOMPARE(second.idd, 2);
    QCOMPARE(third.idd, 3);
    // The third entry is selected first so the test can show that removal fills the list again and
    // falls back to the first company.
    catalog.select(third.idd);

    catalog.remove(third.idd);
    QVERIFY(!engine.companyExists(third.dbName));
    // After removal no path ending in ".deleting" is left beside the company's path.
    QVERIFY(!QFileInfo::exists(engine.companyPath(third.dbName) + u".deleting"_s));
    QCOMPARE(listTexts(catalog), (QStringList{u"1- 1"_s, u"2- دوم"_s}));
    QCOMPARE(catalog.selectedDbName(), u"Kelvaran1"_s); // the list is filled again

    // The next row gets the highest remaining number + 1.
    QCOMPARE(catalog.addCompany(u"چهارم"_s).entry.idd, 3);
    // With rows 2 and 3 gone only row 1 is left, so the next company gets 1 + 1 = 2. That number
    // was handed out before, so numbers are not kept unique over time.
    catalog.remove(2);
    catalog.remove(3);
    QCOMPARE(catalog.addCompany(u"پنجم"_s).entry.idd, 2);
    // Only Kelvaran1 and the company just added remain on disk.
    QCOMPARE(engine.companyNames().size(), 2);
}

// A book whose file cannot be removed keeps its row: it stays choosable.
void TstCatalog::failedDeleteKeepsBookAndRow()
{
    QTemporaryDir dir;
    const SqliteEngine engine(dir.path());
    Catalog catalog(engine, u"1403"_s);
    catalog.start();
    const CatalogEntry second = catalog.addCompany(u"دوم"_s).entry;
    // A folder with a subfolder inside takes the company's ".deleting" path, so the removal cannot
    // complete there.
    const QString blocker = engine.companyPath(second.dbName) + u".deleting"_s;
    QVERIFY(QDir().mkpath(blocker + u"/inside"_s));

    // The throw must leave the company file, its row and its numbering as they were, and the
    // company must still open and read its current year.
    QVERIFY_THROWS_EXCEPTION(Error, catalog.remove(second.idd));
    QVERIFY(engine.companyExists(second.dbName));
    QCOMPARE(listTexts(catalog), (QStringList{u"1- 1"_s, u"2- دوم"_s}));
    const Books company(engine.openCompany(second.dbName));
    QCOMPARE(readCurrentYear(company), u"1403"_s);
}

// A row is put into the first company before the catalog is broken, so the test can show that the
// rebuild never touched the company data.
void TstCatalog::unreadableCatalogIsRebuiltWithoutTouchingCompanies()
{
    QTemporaryDir dir;
    const SqliteEngine engine(dir.path());
    QString secondName;
    {
        Catalog catalog(engine, u"1403"_s);
        catalog.start();
        secondName = catalog.addCompany(u"بارفروشي نمونه"_s).entry.dbName;
        const Books company(engine.openCompany(u"Kelvaran1"_s));
        ExecSQL(company, u"insert into ac_t_nn$Items values (1, 'سيب')"_s);
    }
    const qint64 firstSize = QFileInfo(engine.companyPath(u"Kelvaran1"_s)).size();
    {
        // 4096 bytes of 'x' overwrite the catalog, leaving a file that cannot be read as a
        // database.
        QFile broken(engine.catalogPath());
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(QByteArray(4096, 'x'));
    }

    Catalog catalog(engine, u"1403"_s);
    const CatalogStart s = catalog.start();
    // The start reports a rebuild, not a new first company. It keeps the broken file at
    // discardedCatalog with its 4096 bytes, so nothing is lost.
    QVERIFY(s.catalogRebuilt);
    QVERIFY(!s.firstCompanyCreated);
    QVERIFY(QFileInfo::exists(s.discardedCatalog));
    QCOMPARE(QFileInfo(s.discardedCatalog).size(), 4096);
    // Every book is still there and listed, the first one first, under its business name.
    QCOMPARE(listTexts(catalog), (QStringList{u"1- 1"_s, u"2- بارفروشي نمونه"_s}));
    QCOMPARE(catalog.selectedDbName(), u"Kelvaran1"_s);
    // The company file keeps its size and its row, so the rebuild only read it.
    QCOMPARE(QFileInfo(engine.companyPath(u"Kelvaran1"_s)).size(), firstSize);
    const Books company(engine.openCompany(u"Kelvaran1"_s));
    QCOMPARE(ScalarText(company, u"select ItemName from ac_t_nn$Items"_s), u"سيب"_s);
    QVERIFY(engine.companyExists(secondName));
}

void TstCatalog::furtherCompanies()
{
    QTemporaryDir dir;
    const SqliteEngine engine(dir.path());
    Catalog catalog(engine, u"1404"_s);
    catalog.start();

    // A name of spaces alone is refused with a message, and no company file is created.
    const AddCompanyResult empty = catalog.addCompany(u"   "_s);
    QVERIFY(!empty.ok);
    QCOMPARE(empty.message, u"نام دفتر را وارد نماييد"_s);

    // The name is trimmed at the ends and its quotes are kept. As the second company it gets the
    // database name Kelvaran2.
    const AddCompanyResult added = catalog.addCompany(u"  حجره 'امين'  "_s);
    QVERIFY(added.ok);
    QCOMPARE(added.entry.displayName, u"حجره 'امين'"_s);
    QCOMPARE(added.entry.dbName, u"Kelvaran2"_s);

    // This is refused as a duplicate even though its inner spacing differs. "1" is refused too,
    // since it is the first company's display name. After the two refusals there are still two
    // files.
    const AddCompanyResult duplicate = catalog.addCompany(u"حجره  'امين' "_s);
    QVERIFY(!duplicate.ok);
    QCOMPARE(duplicate.message, u"دفتري با اين نام وجود دارد"_s);
    QVERIFY(!catalog.addCompany(u"1"_s).ok);
    QCOMPARE(engine.companyNames().size(), 2);

    const Books company(engine.openCompany(added.entry.dbName));
    // The display name is also written into the company's own Config table, in T1, along with the
    // working year.
    QCOMPARE(ScalarText(company, u"select T1 from ac_t_nn$Config"_s), u"حجره 'امين'"_s);
    QCOMPARE(readCurrentYear(company), u"1404"_s);

    // setDisplayName trims the same way addCompany does.
    catalog.setDisplayName(added.entry.dbName, u" نام تازه "_s);
    QCOMPARE(catalog.entries().last().displayName, u"نام تازه"_s);
}

void TstCatalog::companyIsNeverHalfBuilt()
{
    QTemporaryDir dir;
    const SqliteEngine engine(dir.path());
    // The builder throws halfway, on an insert into a missing table. createCompany must then leave
    // no company name and no file in the companies folder.
    QVERIFY_THROWS_EXCEPTION(Error, engine.createCompany(u"Kelvaran5"_s, [](const Books& b) {
        buildCompany(b, {u"1403"_s, {}, {}});
        ExecSQL(b, u"insert into nothing values (1)"_s);
    }));
    QVERIFY(engine.companyNames().isEmpty());
    QCOMPARE(QDir(engine.companiesFolder()).entryList(QDir::Files), QStringList());

    // Names with path parts or a semicolon are refused both when creating and when opening.
    QVERIFY_THROWS_EXCEPTION(Error, engine.createCompany(u"../outside"_s, [](const Books&) {}));
    QVERIFY_THROWS_EXCEPTION(Error, engine.openCompany(u"Kelvaran1; x"_s));
}

QTEST_GUILESS_MAIN(TstCatalog)
#include "tst_catalog.moc"

/*
 * Tests OpeningCapital, which edits a year's first-day balances. A save rewrites that day's S
 * lines from a grid of CapitalRow values and adds a balancing line on 610001 unless the rows
 * already balance; the class also loads, validates, clears, prints and exports. Tests seed parties
 * with chequefixture::addParties, save, and then compare the date's stored S lines in SID order
 * through storedLines. One test works on a 1404 made by NewFiscalYear to show that an empty save
 * removes carried balances but keeps carried cheque lines.
 */
#include "accounting/new_fiscal_year.h"
#include "accounting/opening_capital.h"
#include "accounting/year_fixture.h"
#include "support/temp_books.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using accounting::CapitalRow;
using accounting::OpeningCapital;
using chequefixture::Consignor;
using chequefixture::Customer;
using chequefixture::OtherConsignor;

// Registers the list type so Qt Test can hold it in a data column.
Q_DECLARE_METATYPE(QList<accounting::CapitalRow>)

namespace {

// The day dateOf yields for year 1403, used as the save date throughout.
const QString FirstDay = u"1403/01/01"_s;

// "AccNo Bed Bes" of the day's 'S' lines in line order.
QStringList storedLines(const db::Books& books, const QString& date = FirstDay)
{
    // Selecting by the date in SanadDate, not by document number, checks whatever document the
    // save used.
    db::AQuery q =
        db::OpenQuery(books,
                      u"select S.AccNo, S.Bed, S.Bes from "_s + books.yearTable(db::tables::Sanads) +
                          u" S join "_s + books.yearTable(db::tables::SanadDate) +
                          u" D on S.SanadNo = D.SanadNo where D.Tarikh = ? and S.Type = 'S'"
                          u" order by S.SID"_s,
                      {date});
    QStringList lines;
    for (; !q.Eof(); q.Next())
        lines.append(q.AsString(u"AccNo"_s) + u' ' + QString::number(q.AsCurrency(u"Bed"_s)) + u' ' +
                     QString::number(q.AsCurrency(u"Bes"_s)));
    return lines;
}

// Shorthand for a grid row: account, an empty second field, optional description, debit, credit.
CapitalRow row(const QString& accNo, qint64 bed, qint64 bes, const QString& sharh = {})
{
    return {accNo, {}, sharh, bed, bes};
}

void addParties(const db::Books& books)
{
    chequefixture::addParties(books);
}

} // namespace

class TestOpeningCapital : public QObject {
    Q_OBJECT

private slots:
    void dateIsTheYearsFirstDay();
    void save_data();
    void save();
    void refusedRowsChangeNothing_data();
    void refusedRowsChangeNothing();
    void emptyGridOverCarriedBalances();
    void removeAllNamesWhatGoes();
    void balanceText_data();
    void balanceText();
    void printedSheetLacksTheCapitalLine();
    void accountsSheetHasTheFieldNamesFirst();
};

void TestOpeningCapital::dateIsTheYearsFirstDay()
{
    // dateOf gives the named year's first day, and falls back to the working date when no year is
    // given.
    QCOMPARE(OpeningCapital::dateOf(u"1403"_s, u"1403/05/05"_s), FirstDay);
    QCOMPARE(OpeningCapital::dateOf(QString(), u"1403/05/05"_s), u"1403/05/05"_s);
}

// The capital line takes whichever side balances the day: 5,000,000 debit against 2,000,000 credit
// credits it with 3,000,000, while 7,000,000 credit against 4,000,000 debit debits it with
// 3,000,000. Stored lines follow account order, not grid order. A typed 610001 row and a negative
// debit are dropped before summing, a blank row is ignored, and shown counts load's rows.
void TestOpeningCapital::save_data()
{
    QTest::addColumn<QList<CapitalRow>>("rows");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("shown");

    QTest::newRow("a debit and a credit")
        << QList<CapitalRow>{row(Customer, 5'000'000, 0), row(Consignor, 0, 2'000'000)}
        << QStringList{u"300010 5000000 0"_s, u"500010 0 2000000"_s, u"610001 0 3000000"_s} << 2;
    QTest::newRow("credits over debits: capital is a debit")
        << QList<CapitalRow>{row(Consignor, 0, 7'000'000), row(Customer, 4'000'000, 0)}
        << QStringList{u"300010 4000000 0"_s, u"500010 0 7000000"_s, u"610001 3000000 0"_s} << 2;
    QTest::newRow("610001 typed in is not stored")
        << QList<CapitalRow>{row(u"610001"_s, 9'000'000, 0), row(Customer, 1'000'000, 0)}
        << QStringList{u"300010 1000000 0"_s, u"610001 0 1000000"_s} << 1;
    QTest::newRow("a negative debit is skipped")
        << QList<CapitalRow>{row(Customer, -5, 0), row(Consignor, 0, 800)}
        << QStringList{u"500010 0 800"_s, u"610001 800 0"_s} << 1;
    QTest::newRow("balanced rows: no capital line of 0 and 0")
        << QList<CapitalRow>{row(Customer, 600, 0), row(Consignor, 0, 600), row({}, 0, 0)}
        << QStringList{u"300010 600 0"_s, u"500010 0 600"_s} << 2;
}

void TestOpeningCapital::save()
{
    QFETCH(QList<CapitalRow>, rows);
    QFETCH(QStringList, lines);
    QFETCH(int, shown);
    testsupport::TempBooks temp;
    addParties(temp.books());
    OpeningCapital capital(temp.books());
    // A save replaces what an earlier one wrote.
    QVERIFY(capital.save(FirstDay, {row(OtherConsignor, 0, 123)}).saved);
    const accounting::CapitalSaveResult result = capital.save(FirstDay, rows);
    QVERIFY(result.saved);
    QCOMPARE(result.message, u"اطلاعات  با موفقيت ثبت گرديد"_s);
    QCOMPARE(storedLines(temp.books()), lines);
    const QList<CapitalRow> loaded = capital.load(FirstDay);
    QCOMPARE(loaded.size(), shown);
    // Loaded rows leave out the capital line and come back with their account titles filled in.
    for (const CapitalRow& r : loaded)
        QVERIFY(r.accNo != u"610001"_s && !r.accOnvan.isEmpty());
}

// Rows are numbered from 1 in both the message and result.row. A wholly blank row passes, as the
// second case's first row shows; an amount without an account, an account without amounts, both
// sides filled, or an unknown account is refused.
void TestOpeningCapital::refusedRowsChangeNothing_data()
{
    QTest::addColumn<QList<CapitalRow>>("rows");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("faultyRow");

    QTest::newRow("an account without amounts")
        << QList<CapitalRow>{row(Customer, 10, 0), row(Consignor, 0, 0)} << u"ردیف شماره 2 ناقص می باشد"_s
        << 2;
    QTest::newRow("an amount without an account")
        << QList<CapitalRow>{row({}, 0, 0), row({}, 500, 0)} << u"ردیف شماره 2 ناقص می باشد"_s << 2;
    QTest::newRow("both a debit and a credit")
        << QList<CapitalRow>{row(Customer, 300, 200)}
        << u"ردیف شماره 1 هم بدهکار و هم بستانکار دارد؛ فقط يکي از آنها را وارد کنيد"_s << 1;
    QTest::newRow("an account that does not exist")
        << QList<CapitalRow>{row(u"309999"_s, 300, 0)} << u"ردیف شماره 1: حساب 309999 وجود ندارد"_s << 1;
}

void TestOpeningCapital::refusedRowsChangeNothing()
{
    QFETCH(QList<CapitalRow>, rows);
    QFETCH(QString, message);
    QFETCH(int, faultyRow);
    testsupport::TempBooks temp;
    addParties(temp.books());
    OpeningCapital capital(temp.books());
    QVERIFY(capital.save(FirstDay, {row(Customer, 100, 0)}).saved);
    const accounting::CapitalSaveResult result = capital.save(FirstDay, rows);
    QVERIFY(!result.saved);
    QCOMPARE(result.message, message);
    QCOMPARE(result.row, faultyRow);
    // The earlier save's lines remain, so a refused save writes nothing.
    QCOMPARE(storedLines(temp.books()), (QStringList{u"300010 100 0"_s, u"610001 0 100"_s}));
}

void TestOpeningCapital::emptyGridOverCarriedBalances()
{
    testsupport::TempBooks temp;
    yearfixture::fillYear(temp.books());
    accounting::NewFiscalYear(temp.books()).create(u"1404"_s, u"1403/12/28"_s);
    const db::Books next(temp.books().sharedConnection(), u"1404"_s);
    OpeningCapital capital(next);
    const QString date = u"1404/01/01"_s;

    // A row only on 610001 counts as nothing, because save drops it anyway.
    QVERIFY(OpeningCapital::storesNothing({row({}, 0, 0), row(u"610001"_s, 5, 0)}));
    QVERIFY(!OpeningCapital::storesNothing({row(Customer, 5, 0)}));
    // The question counts the day's S lines an empty save would delete, here 7, and how many of
    // them were carried from the previous year.
    QCOMPARE(capital.emptySaveQuestion(date),
             u"فرم خالي است. با ذخيره آن 7 سطر مانده حساب اين تاريخ، از جمله 7 سطر انتقال از سال قبل، حذف مي "
             u"گردد. ادامه مي دهيد؟"_s);
    QVERIFY(capital.save(date, {}).saved);
    QCOMPARE(storedLines(next, date), QStringList());
    // With those lines gone there is nothing left to warn about, so the question is empty.
    QCOMPARE(capital.emptySaveQuestion(date), QString());
    // The carried cheques' lines are not opening balances: they stay.
    QCOMPARE(db::ScalarInt(next, u"select count(*) from "_s + next.yearTable(db::tables::Sanads) +
                                     u" where Type in ('CS', 'CD')"_s),
             6);
}

void TestOpeningCapital::removeAllNamesWhatGoes()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    OpeningCapital capital(temp.books());
    QCOMPARE(capital.removeAllQuestion(FirstDay), u"کليه اطلاعات ثبت شده در اين روز حذف گردد؟"_s);
    QVERIFY(capital.save(FirstDay, {row(Customer, 100, 0), row(Consignor, 0, 40)}).saved);
    // The count is appended only when lines exist: two rows plus the capital line make 3.
    QCOMPARE(capital.removeAllQuestion(FirstDay),
             u"کليه اطلاعات ثبت شده در اين روز حذف گردد؟\n(3 سطر مانده حساب)"_s);
    capital.removeAll(FirstDay);
    QCOMPARE(storedLines(temp.books()), QStringList());
    QCOMPARE(capital.load(FirstDay), QList<CapitalRow>());
}

// Debtors are dark green, creditors red, and zero or blank black. The drawer has no opening line,
// yet its 0 still gets the unpassed cheques total appended.
void TestOpeningCapital::balanceText_data()
{
    QTest::addColumn<QString>("accNo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("owes: green") << Customer
                                 << u"\"خريدار\" تا تاريخ  1403/01/01 مبلغ 5,000,000 بدهکار است "_s
                                 << QColor(Qt::darkGreen);
    QTest::newRow("owed: red") << Consignor
                               << u"\"صاحب بار يک\" تا تاريخ  1403/01/01 مبلغ 2,000,000 بستانکار است "_s
                               << QColor(Qt::red);
    QTest::newRow("nothing") << OtherConsignor << u"0"_s << QColor(Qt::black);
    QTest::newRow("no account") << QString() << QString() << QColor(Qt::black);
    QTest::newRow("with cheques not yet due")
        << yearfixture::Drawer << u"0-- چکهاي پاس نشده: 1,000,000 ريال"_s << QColor(Qt::black);
}

void TestOpeningCapital::balanceText()
{
    QFETCH(QString, accNo);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    testsupport::TempBooks temp;
    addParties(temp.books());
    journalfixture::addAccount(temp.books(), yearfixture::Drawer, u"دهنده چک"_s);
    OpeningCapital capital(temp.books());
    QVERIFY(capital.save(FirstDay, {row(Customer, 5'000'000, 0), row(Consignor, 0, 2'000'000)}).saved);
    money::ReceivedCheque c =
        yearfixture::receivedCheque(u"9001"_s, 1'000'000, money::ReceivedStatus::InHand);
    c.daryaftDate = u"1403/02/01"_s; // after the first day: not in its balance
    QVERIFY(money::ReceivedCheques(temp.books()).save(c).saved());
    const accounting::BalanceLine line = capital.balance(accNo, FirstDay, u"1403/02/01"_s, u"ريال"_s);
    QCOMPARE(line.text, text);
    QCOMPARE(line.colour, colour);
}

// The printed sheet lists only the grid rows, not the 610001 line, each as account, title,
// description, debit, credit; its totals of 5,000,000 and 2,000,000 therefore do not balance.
void TestOpeningCapital::printedSheetLacksTheCapitalLine()
{
    testsupport::TempBooks temp;
    addParties(temp.books());
    OpeningCapital capital(temp.books());
    QVERIFY(capital.save(FirstDay, {row(Customer, 5'000'000, 0, u"مانده"_s), row(Consignor, 0, 2'000'000)})
                .saved);
    const report::Report r = capital.printed(FirstDay, u"کلواران"_s, {});
    QCOMPARE(r.title, u"صورت سرمايه اول دوره"_s);
    QCOMPARE(r.tables.size(), 1);
    const report::Table& t = r.tables.first();
    QCOMPARE(t.rows.size(), 2);
    QCOMPARE(t.rows.first(), (QVariantList{Customer, u"خريدار"_s, u"مانده"_s, 5'000'000, 0}));
    const QVariantList totals = report::totalsRow(t);
    QCOMPARE(totals.at(3).toLongLong(), 5'000'000);
    QCOMPARE(totals.at(4).toLongLong(), 2'000'000);
    QCOMPARE(t.totalsLabel, u"مجموع:"_s);
}

// accountsSheet begins with a bold header row of field names, then one row per account with the
// title's surrounding spaces trimmed; the header's position of AccOnvan locates the value cell.
void TestOpeningCapital::accountsSheetHasTheFieldNamesFirst()
{
    testsupport::TempBooks temp;
    db::ExecSQL(temp.books(),
                u"insert into ac_t_nn$Accounts (Accno, AccOnvan) values ('300010', ' خريدار ')"_s);
    const QList<report::ExportRow> rows = OpeningCapital(temp.books()).accountsSheet();
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows.first().bold);
    QStringList names;
    for (const report::ExportCell& c : rows.first().cells)
        names.append(c.text);
    QVERIFY(names.contains(u"Accno"_s) && names.contains(u"AccOnvan"_s));
    QCOMPARE(rows.at(1).cells.at(names.indexOf(u"AccOnvan"_s)).text, u"خريدار"_s);
}

// Runs the class under a QCoreApplication; the moc include is needed for the Q_OBJECT class
// defined here.
QTEST_GUILESS_MAIN(TestOpeningCapital)
#include "tst_opening_capital.moc"

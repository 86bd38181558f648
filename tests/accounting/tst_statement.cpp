/*
 * Tests the account statement in each form it takes. Statement builds the screen rows and keeps
 * them per operator in the books, and StatementPrint builds the paper rows and writes them to the
 * SooratHesab table. showStatement and readStatement read once and must give what the separate
 * builds give. Bulk account selection, the jump from a row to its source form, and the report, CSV
 * and spreadsheet exports are covered as well. Every test makes a Fixture, fresh temporary books
 * with four accounts, and adds journal lines to it, by default FD lines on Customer. Screen and
 * paper differ, and the tests pin each difference: the screen brings the prior balance forward as
 * row 0 with its amount, while paper shows it as row 1 with zero amounts and a signed balance and
 * starts each description with a space.
 */
#include "accounting/journal.h"
#include "accounting/statement.h"
#include "accounting/statement_lines.h"
#include "accounting/statement_print.h"
#include "accounting/statement_showing.h"
#include "accounting/statement_source.h"
#include "db/schema/table_names.h"
#include "money/journal_fixture.h"
#include "report/csv_export.h"
#include "support/temp_books.h"

#include <QtTest>

// Lets Line travel through QTest data columns and QFETCH, both on its own and in QList<Line>.
Q_DECLARE_METATYPE(journalfixture::Line)

using namespace Qt::StringLiterals;
using accounting::StatementLayout;
using accounting::StatementRequest;
using journalfixture::addLine;
using journalfixture::Line;

namespace {

// The default account of Fixture::line and of most requests.
const QString Customer = u"300010"_s;

// operatorNo decides whose stored rows a Statement reads and replaces. managerFlag 1 lets 700001
// and 700002 show (see incomeAccountsHidden). The address and telephone reappear joined by " - "
// in the graphical summary.
accounting::StatementContext context(int operatorNo = 1, int managerFlag = 0)
{
    accounting::StatementContext c;
    c.today = u"1403/06/01"_s;
    c.operatorNo = operatorNo;
    c.managerFlag = managerFlag;
    c.currencyUnit = u"ریال"_s;
    c.businessName = u"حجره نمونه"_s;
    c.address = u"ميدان بار"_s;
    c.telephone = u"0912"_s;
    c.particulars = u"123"_s;
    return c;
}

// Defaults to the plain layout with fixed dates. Setting sinceLastSettlement lets the statement
// move the from-date (see sinceLastSettlement).
StatementRequest request(const QString& accNo, const QString& from, const QString& to,
                         StatementLayout layout = StatementLayout::Plain, bool sinceLastSettlement = false)
{
    StatementRequest r;
    r.accNo = accNo;
    r.fromDate = from;
    r.toDate = to;
    r.layout = layout;
    r.sinceLastSettlement = sinceLastSettlement;
    return r;
}

// "date sharh bed bes |mandeh| label" per row.
QStringList screenText(const QList<accounting::StatementRow>& rows)
{
    QStringList out;
    for (const auto& r : rows) {
        // mandeh is signed, for example −1300 for the bes balance in runningBalanceFromMidYear,
        // while shownMandeh gives 1300 and label() gives the side. idCol is 0 for a
        // brought-forward row.
        out.append(QStringList{QString::number(r.idCol), r.tarikh, r.sharh, QString::number(r.bed),
                               QString::number(r.bes), QString::number(r.shownMandeh()), r.label()}
                       .join(u'|'));
    }
    return out;
}

// Paper rows keep the signed mandeh, so a bes balance prints as −2000, and they are numbered from
// 1 by sid.
QStringList paperText(const accounting::PrintedStatement& p)
{
    QStringList out;
    for (const auto& r : p.rows) {
        out.append(QStringList{QString::number(r.sid), r.tarikh, r.sharh, QString::number(r.bed),
                               QString::number(r.bes), QString::number(r.mandeh), r.typeLabel()}
                       .join(u'|'));
    }
    return out;
}

// Each Fixture owns its own TempBooks, so every test starts from empty books with the same four
// accounts.
class Fixture {
public:
    Fixture()
    {
        // The fifth argument reappears at the end of the graphical report's title.
        journalfixture::addAccount(books(), Customer, u"مشتري يک"_s, QString(), u"0012345678"_s);
        journalfixture::addAccount(books(), u"300011"_s, u"مشتري دو"_s);
        journalfixture::addAccount(books(), u"300012"_s, u"مشتري سه"_s);
        journalfixture::addAccount(books(), u"500010"_s, u"صاحب بار"_s);
    }
    const db::Books& books() const { return m_temp.books(); }
    // Defaults to an FD line on Customer with the sharh شرح, so only the date and the amounts are
    // required.
    qint64 line(const QString& date, qint64 bed, qint64 bes, const QString& sharh = u"شرح"_s,
                const QString& type = u"FD"_s, const QString& accNo = Customer)
    {
        // Designated initializers must follow Line's declaration order, which is why every Line
        // literal in this file lists its fields in the same order.
        return addLine(books(),
                       {.date = date, .accNo = accNo, .bed = bed, .bes = bes, .type = type, .sharh = sharh});
    }

private:
    testsupport::TempBooks m_temp;
};

} // namespace

class TestStatement : public QObject {
    Q_OBJECT

private slots:
    void runningBalanceFromMidYear();
    void yearStartHasNoBroughtForwardOnScreen();
    void creditsFirstOnTheSameDay();
    void sinceLastSettlement_data();
    void sinceLastSettlement();
    void zeroBalanceLabels();
    void dayTotals();
    void detailedDescriptions();
    void referencesByType_data();
    void referencesByType();
    void incomeAccountsHidden();
    void operatorsKeepTheirOwnRows();
    void showingMatchesEachBuildAndWritesNothing_data();
    void showingMatchesEachBuildAndWritesNothing();
    void onePassGivesTheSeparateBalances_data();
    void onePassGivesTheSeparateBalances();
    void bulkAccounts();
    void jumpTargets_data();
    void jumpTargets();
    void bandedReportExport();
    void graphicalReport();
    void openRangesPrintNoBoundDates_data();
    void openRangesPrintNoBoundDates();
    void spreadsheetRows();
};

void TestStatement::runningBalanceFromMidYear()
{
    Fixture f;
    // Before 03/01 these lines leave 5000 − 2000 = 3000 on bed. The 04/01 line lies after the
    // range and must not appear.
    f.line(u"1403/01/15"_s, 5000, 0, u"فروش"_s);
    f.line(u"1403/02/20"_s, 0, 2000, u"دريافت"_s, u"D"_s);
    f.line(u"1403/03/01"_s, 1000, 0, u"فروش"_s);
    f.line(u"1403/03/05"_s, 0, 6000, u"دريافت"_s, u"D"_s);
    f.line(u"1403/03/10"_s, 700, 0, u"فروش"_s);
    f.line(u"1403/04/01"_s, 9, 0, u"بعد از بازه"_s);
    accounting::Statement s(f.books(), context());
    // Traced on screen: row 0 brings 3000 forward with its amount on bed. Then 3000 + 1000 = 4000
    // on bed, 4000 − 6000 = −2000 shown as 2000 بس, and −2000 + 700 = −1300 shown as 1300 بس.
    const auto rows = s.buildScreenRows(request(Customer, u"1403/03/01"_s, u"1403/03/31"_s));
    QCOMPARE(screenText(rows),
             (QStringList{u"0||مانده از قبل|3000|0|3000|بد"_s, u"1|1403/03/01|فروش|1000|0|4000|بد"_s,
                          u"2|1403/03/05|دريافت|0|6000|2000|بس"_s, u"3|1403/03/10|فروش|700|0|1300|بس"_s}));
    // The rows kept for the operator are the same rows.
    QCOMPARE(screenText(s.storedRows()), screenText(rows));
    // storedRows keep each row's sign and year.
    QCOMPARE(s.storedRows().last().mandeh, qint64(-1300));
    QCOMPARE(s.storedRows().last().year, 1403);

    // On paper the brought-forward row is row 1 with its balance and no amounts.
    accounting::StatementPrint print(f.books(), context());
    const auto paper = print.build(request(Customer, u"1403/03/01"_s, u"1403/03/31"_s));
    QCOMPARE(
        paperText(paper),
        (QStringList{u"1|| مانده از قبل|0|0|3000|بد"_s, u"2|1403/03/01| فروش|1000|0|4000|بد"_s,
                     u"3|1403/03/05| دريافت|0|6000|-2000|بس"_s, u"4|1403/03/10| فروش|700|0|-1300|بس"_s}));
    // The sums cover only the range's own lines, 1000 + 700 and 6000. The brought-forward 3000 is
    // not counted in them.
    QCOMPARE(paper.sumBed, qint64(1700));
    QCOMPARE(paper.sumBes, qint64(6000));
    // build() writes each paper row to SooratHesab under the same SID, so the fourth row holds
    // −1300.
    QCOMPARE(db::ScalarInt(f.books(), u"select Mandeh from SooratHesab where SID = 4"_s), qint64(-1300));
    QCOMPARE(db::ScalarInt(f.books(), u"select count(*) from SooratHesab"_s), 4);
}

void TestStatement::yearStartHasNoBroughtForwardOnScreen()
{
    // With a from-date on the year's first day, the screen brings nothing forward. The S line
    // becomes row 1 and the balance runs −800 + 100 = −700.
    Fixture f;
    f.line(u"1403/01/01"_s, 0, 800, u"انتقال از سال قبل"_s, u"S"_s);
    f.line(u"1403/01/02"_s, 100, 0);
    accounting::Statement s(f.books(), context());
    const auto rows = s.buildScreenRows(request(Customer, u"1403/01/01"_s, u"1403/12/29"_s));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.first().idCol, 1);
    QCOMPARE(rows.last().mandeh, qint64(-700));

    accounting::StatementPrint print(f.books(), context());
    const auto paper = print.build(request(Customer, u"1403/01/01"_s, u"1403/12/29"_s));
    // Paper still starts with a brought-forward row, here holding 0, so it has one row more than
    // the screen.
    QCOMPARE(paper.rows.size(), 3);
    QCOMPARE(paper.rows.first().sharh, u" مانده از قبل"_s);
    QCOMPARE(paper.rows.first().mandeh, qint64(0));
    QCOMPARE(paper.lastBalance(), qint64(-700));
}

// Three lines fall on one day. Both credits come before the sale, 200 and then 100, so the balance
// reaches 300 on bes before the 500 turns it to 200 on bed.
void TestStatement::creditsFirstOnTheSameDay()
{
    Fixture f;
    f.line(u"1403/02/01"_s, 500, 0, u"فروش"_s);
    f.line(u"1403/02/01"_s, 0, 100, u"دريافت کم"_s, u"D"_s);
    f.line(u"1403/02/01"_s, 0, 200, u"دريافت"_s, u"D"_s);
    accounting::Statement s(f.books(), context());
    QCOMPARE(screenText(s.buildScreenRows(request(Customer, u"1403/01/01"_s, u"1403/12/29"_s))),
             (QStringList{u"1|1403/02/01|دريافت|0|200|200|بس"_s, u"2|1403/02/01|دريافت کم|0|100|300|بس"_s,
                          u"3|1403/02/01|فروش|500|0|200|بد"_s}));
}

// Each row gives the lines, the to-date, the from-date the statement must start on, and the paper
// rows. The rows show how that date is found: it is the date of the first line after the last day,
// on or before the to-date, on which the balance came to 0. When no line follows, it is the next
// day, 1403/04/01. When the balance never came to 0, it is the first line's date. The
// brought-forward row is 0 in every case.
void TestStatement::sinceLastSettlement_data()
{
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<QString>("toDate");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("paper");

    QTest::newRow("settled on the first day")
        << QList<Line>{{.date = u"1403/02/01"_s,
                        .accNo = Customer,
                        .bed = 1000,
                        .type = u"FD"_s,
                        .sharh = u"الف"_s},
                       {.date = u"1403/02/01"_s,
                        .accNo = Customer,
                        .bes = 1000,
                        .type = u"D"_s,
                        .sharh = u"ب"_s},
                       {.date = u"1403/02/05"_s,
                        .accNo = Customer,
                        .bed = 300,
                        .type = u"FD"_s,
                        .sharh = u"ج"_s}}
        << u"1403/12/29"_s << u"1403/02/05"_s
        << QStringList{u"1|| مانده از قبل|0|0|0|بس"_s, u"2|1403/02/05| ج|300|0|300|بد"_s};
    QTest::newRow("never settled starts on the first line")
        << QList<Line>{{.date = u"1403/01/20"_s,
                        .accNo = Customer,
                        .bed = 50,
                        .type = u"FD"_s,
                        .sharh = u"الف"_s},
                       {.date = u"1403/02/01"_s,
                        .accNo = Customer,
                        .bes = 20,
                        .type = u"D"_s,
                        .sharh = u"ب"_s}}
        << u"1403/12/29"_s << u"1403/01/20"_s
        << QStringList{u"1|| مانده از قبل|0|0|0|بس"_s, u"2|1403/01/20| الف|50|0|50|بد"_s,
                       u"3|1403/02/01| ب|0|20|30|بد"_s};
    QTest::newRow("a settlement after the to-date does not count")
        << QList<Line>{{.date = u"1403/01/20"_s,
                        .accNo = Customer,
                        .bed = 50,
                        .type = u"FD"_s,
                        .sharh = u"الف"_s},
                       {.date = u"1403/03/01"_s,
                        .accNo = Customer,
                        .bes = 50,
                        .type = u"D"_s,
                        .sharh = u"ب"_s}}
        << u"1403/02/31"_s << u"1403/01/20"_s
        << QStringList{u"1|| مانده از قبل|0|0|0|بس"_s, u"2|1403/01/20| الف|50|0|50|بد"_s};
    QTest::newRow("settled on the last day leaves nothing open")
        << QList<Line>{{.date = u"1403/01/20"_s,
                        .accNo = Customer,
                        .bed = 50,
                        .type = u"FD"_s,
                        .sharh = u"الف"_s},
                       {.date = u"1403/03/31"_s,
                        .accNo = Customer,
                        .bes = 50,
                        .type = u"D"_s,
                        .sharh = u"ب"_s}}
        << u"1403/12/29"_s << u"1403/04/01"_s << QStringList{u"1|| مانده از قبل|0|0|0|بس"_s};
}

void TestStatement::sinceLastSettlement()
{
    QFETCH(QList<Line>, lines);
    QFETCH(QString, toDate);
    QFETCH(QString, from);
    QFETCH(QStringList, paper);
    Fixture f;
    for (const Line& l : lines)
        addLine(f.books(), l);
    // 1301/01/01 is the open lower bound used elsewhere in this file. With sinceLastSettlement
    // set, the computed date replaces it.
    const StatementRequest r = request(Customer, u"1301/01/01"_s, toDate, StatementLayout::Plain, true);
    QCOMPARE(accounting::Statement(f.books(), context()).effectiveFromDate(r), from);
    const auto printed = accounting::StatementPrint(f.books(), context()).build(r);
    QCOMPARE(printed.fromDate, from);
    QCOMPARE(paperText(printed), paper);
    // The screen starts there too, with nothing brought forward.
    const auto screen = accounting::Statement(f.books(), context()).buildScreenRows(r);
    // The screen lists the same lines without the brought-forward row, so it is one row shorter,
    // and its first row, when there is one, is numbered 1.
    QCOMPARE(screen.size(), paper.size() - 1);
    if (!screen.isEmpty())
        QCOMPARE(screen.first().idCol, 1);
}

// After 400 on bed and 400 on bes the balance is 0. The screen gives it no label, while paper
// labels it بس, as it does every zero brought-forward row in these tests.
void TestStatement::zeroBalanceLabels()
{
    Fixture f;
    f.line(u"1403/02/01"_s, 400, 0);
    f.line(u"1403/02/02"_s, 0, 400, u"شرح"_s, u"D"_s);
    const auto screen = accounting::Statement(f.books(), context())
                            .buildScreenRows(request(Customer, u"1403/01/01"_s, u"1403/12/29"_s));
    QCOMPARE(screen.last().mandeh, qint64(0));
    QCOMPARE(screen.last().label(), QString());
    const auto paper = accounting::StatementPrint(f.books(), context())
                           .build(request(Customer, u"1403/01/01"_s, u"1403/12/29"_s));
    QCOMPARE(paper.rows.last().typeLabel(), u"بس"_s);
}

// DayTotals folds each day into one row. 02/01 has 500 on bed and 50 on bes, leaving 450 on bed,
// and 02/03 takes 300 off that, leaving 150.
void TestStatement::dayTotals()
{
    Fixture f;
    f.line(u"1403/02/01"_s, 400, 0);
    f.line(u"1403/02/01"_s, 100, 0);
    f.line(u"1403/02/01"_s, 0, 50, u"شرح"_s, u"D"_s);
    f.line(u"1403/02/03"_s, 0, 300, u"شرح"_s, u"D"_s);
    const auto paper =
        accounting::StatementPrint(f.books(), context())
            .build(request(Customer, u"1403/01/01"_s, u"1403/12/29"_s, StatementLayout::DayTotals));
    QCOMPARE(paperText(paper),
             (QStringList{u"1|| مانده از قبل|0|0|0|بس"_s, u"2|1403/02/01| گردش روز |500|50|450|بد"_s,
                          u"3|1403/02/03| گردش روز |0|300|150|بد"_s}));
}

void TestStatement::detailedDescriptions()
{
    Fixture f;
    addLine(f.books(), {.date = u"1403/02/01"_s,
                        .accNo = Customer,
                        .bed = 2505000,
                        .type = u"F"_s,
                        .ladingNo = 12,
                        .sharh = u"فروش سيب درختي از باغ بالا در روز بازار اول هفته"_s,
                        .quantity = 1200,
                        .weight = 1670.5,
                        .fi = 1499.6});
    f.line(u"1403/02/02"_s, 0, 5, u"دريافت"_s, u"D"_s);
    accounting::StatementPrint print(f.books(), context());
    const auto detailed =
        print.build(request(Customer, u"1403/01/01"_s, u"1403/12/29"_s, StatementLayout::Detailed));
    // Row 0 is the brought-forward row, so the sale is at 1. The detailed layout puts quantity,
    // weight and fi before the description, grouped by thousands, and shows fi 1499.6 rounded to
    // 1,500. The description is cut short and loses its last words.
    QCOMPARE(detailed.rows.at(1).sharh,
             u" 1,200 - 1,670.5 - 1,500 - فروش سيب درختي از باغ بالا در روز بازار "_s);
    QCOMPARE(detailed.rows.at(2).sharh, u" دريافت"_s);
    // nema carries the line's ladingNo, 12.
    QCOMPARE(detailed.rows.at(1).nema, u"12"_s);
    QCOMPARE(detailed.sumQuantity, 1200.0);
    const auto plain =
        print.build(request(Customer, u"1403/01/01"_s, u"1403/12/29"_s, StatementLayout::Plain));
    // The plain layout keeps the same cut description, without the numbers.
    QCOMPARE(plain.rows.at(1).sharh, u" فروش سيب درختي از باغ بالا در روز بازار "_s);
}

// Each row adds one line of a given type and gives the shakhes the screen must show, or "-" when
// the line must not be listed at all.
void TestStatement::referencesByType_data()
{
    QTest::addColumn<Line>("line");
    QTest::addColumn<QString>("shakhes"); // "-" when the line is not listed

    const QString d = u"1403/02/01"_s;
    // CS and CD find their cheque by ladingNo used as radif. 7 finds the issued cheque P-777 and 8
    // the received cheque D-888, both inserted in referencesByType.
    QTest::newRow("issued cheque")
        << Line{.date = d, .accNo = Customer, .bes = 1, .type = u"CS"_s, .ladingNo = 7} << u"P-777"_s;
    QTest::newRow("received cheque")
        << Line{.date = d, .accNo = Customer, .bes = 1, .type = u"CD"_s, .ladingNo = 8} << u"D-888"_s;
    // D, DD, S and FD show the line's own date.
    QTest::newRow("daily receipt")
        << Line{.date = d, .accNo = Customer, .bes = 1, .type = u"D"_s, .ladingNo = 100001} << d;
    QTest::newRow("daily mirror") << Line{.date = d, .accNo = Customer, .bed = 1, .type = u"DD"_s} << d;
    QTest::newRow("opening") << Line{.date = d, .accNo = Customer, .bed = 1, .type = u"S"_s} << d;
    QTest::newRow("credit sales of a day")
        << Line{.date = d, .accNo = Customer, .bed = 1, .type = u"FD"_s, .ladingNo = 3} << d;
    QTest::newRow("sale") << Line{.date = d, .accNo = Customer, .bed = 1, .type = u"F"_s, .ladingNo = 21}
                          << u"21"_s;
    QTest::newRow("invoice")
        << Line{.date = d, .accNo = Customer, .bed = 1, .type = u"FF"_s, .ind = u"F-19"_s} << u"F-19"_s;
    // FS shows ladingNo when it is set and ladingNo1 otherwise.
    QTest::newRow("other sale with its waybill")
        << Line{.date = d, .accNo = Customer, .bed = 1, .type = u"FS"_s, .ladingNo = 4, .ladingNo1 = 9}
        << u"4"_s;
    QTest::newRow("other sale without a waybill")
        << Line{.date = d, .accNo = Customer, .bed = 1, .type = u"FS"_s, .ladingNo1 = 9} << u"9"_s;
    // A K line is listed only when its waybill exists. Waybill 5 is added in referencesByType, but
    // 6 is not.
    QTest::newRow("carriage of a waybill")
        << Line{.date = d, .accNo = Customer, .bes = 1, .type = u"K"_s, .ladingNo = 5} << u"5"_s;
    QTest::newRow("carriage of a deleted waybill")
        << Line{.date = d, .accNo = Customer, .bes = 1, .type = u"K"_s, .ladingNo = 6} << u"-"_s;
    QTest::newRow("settlement")
        << Line{.date = d, .accNo = Customer, .bes = 1, .type = u"BB"_s, .ladingNo = 5} << u"5"_s;
    QTest::newRow("old carriage")
        << Line{.date = d, .accNo = Customer, .bes = 1, .type = u"RK"_s, .ladingNo = 5} << u"5"_s;
    // A type the statement does not know is not listed.
    QTest::newRow("an unknown kind") << Line{.date = d, .accNo = Customer, .bes = 1, .type = u"X"_s}
                                     << u"-"_s;
}

void TestStatement::referencesByType()
{
    QFETCH(Line, line);
    QFETCH(QString, shakhes);
    Fixture f;
    // Waybill 5 and the cheques with radif 7 and 8 are the targets the data rows refer to.
    journalfixture::addWaybill(f.books(), 5, u"500010"_s, u"1403/01/01"_s);
    db::ExecSQL(f.books(),
                u"insert into "_s + f.books().yearTable(db::tables::PCheck) +
                    u" (Radif, CheckNo, SodoorDate, AccCust, CheckDate, AccBank, Amount, Status, Sharh)"
                    u" values (7, 'P-777', '1403/01/01', ?, '1403/03/01', '100001', 1, 0, '')"_s,
                {Customer});
    db::ExecSQL(f.books(),
                u"insert into "_s + f.books().yearTable(db::tables::DCheck) +
                    u" (Radif, CheckDate, CheckNo, BankName, AccCust1, Amount, DaryaftDate, Sharh)"
                    u" values (8, '1403/03/01', 'D-888', 'ملي', ?, 1, '1403/01/01', '')"_s,
                {Customer});
    addLine(f.books(), line);
    const auto rows = accounting::Statement(f.books(), context())
                          .buildScreenRows(request(Customer, u"1403/01/01"_s, u"1403/12/29"_s));
    if (shakhes == u"-"_s) {
        QVERIFY(rows.isEmpty());
        return;
    }
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().shakhes, shakhes);
    // sanadType keeps the line's type unchanged.
    QCOMPARE(rows.first().sanadType, line.type);
}

void TestStatement::incomeAccountsHidden()
{
    Fixture f;
    // A line on 700001 stays hidden, both on screen and on paper, unless managerFlag is 1.
    f.line(u"1403/02/01"_s, 0, 900, u"حق العمل"_s, u"BB"_s, u"700001"_s);
    const StatementRequest r = request(u"700001"_s, u"1403/01/01"_s, u"1403/12/29"_s);
    QVERIFY(accounting::Statement(f.books(), context(1, 0)).buildScreenRows(r).isEmpty());
    QVERIFY(accounting::StatementPrint(f.books(), context(1, 0)).build(r).rows.isEmpty());
    QCOMPARE(accounting::Statement(f.books(), context(1, 1)).buildScreenRows(r).size(), 1);

    accounting::BulkStatementRequest bulk;
    // A from and to of "70" select accounts by that prefix, as "30" does in bulkAccounts.
    bulk.fromAccNo = u"70"_s;
    bulk.toAccNo = u"70"_s;
    f.line(u"1403/02/01"_s, 50, 0, u"برگشت"_s, u"BB"_s, u"700002"_s);
    QVERIFY(accounting::StatementPrint(f.books(), context(1, 0)).bulkAccounts(bulk).isEmpty());
    // 700002 is listed only when managerFlag is 1.
    QCOMPARE(accounting::StatementPrint(f.books(), context(1, 1)).bulkAccounts(bulk),
             QStringList{u"700002"_s});
}

void TestStatement::operatorsKeepTheirOwnRows()
{
    Fixture f;
    f.line(u"1403/02/01"_s, 400, 0);
    f.line(u"1403/02/01"_s, 30, 0, u"شرح"_s, u"FD"_s, u"300011"_s);
    accounting::Statement first(f.books(), context(1));
    accounting::Statement second(f.books(), context(2));
    first.buildScreenRows(request(Customer, u"1403/01/01"_s, u"1403/12/29"_s));
    second.buildScreenRows(request(u"300011"_s, u"1403/01/01"_s, u"1403/12/29"_s));
    // Each Statement stores under its own operator. Operator 1 sees Customer's 400 line, and
    // operator 2 sees the 30 line of 300011.
    QCOMPARE(first.storedRows().size(), 1);
    QCOMPARE(first.storedRows().first().bed, qint64(400));
    QCOMPARE(second.storedRows().first().bed, qint64(30));
    // A new statement replaces only the operator's own rows.
    first.buildScreenRows(request(u"300012"_s, u"1403/01/01"_s, u"1403/12/29"_s));
    // 300012 has no lines, so operator 1's stored rows become empty while operator 2's one row
    // stays.
    QVERIFY(first.storedRows().isEmpty());
    QCOMPARE(second.storedRows().size(), 1);
}

// The rows cover the three layouts and the since-last-settlement path, which starts the range
// after the 02/01 settlement.
void TestStatement::showingMatchesEachBuildAndWritesNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("sinceLastSettlement");
    QTest::newRow("whole year, plain") << u"1403/01/01"_s << int(StatementLayout::Plain) << false;
    QTest::newRow("mid-year, detailed") << u"1403/02/02"_s << int(StatementLayout::Detailed) << false;
    QTest::newRow("mid-year, by days") << u"1403/02/02"_s << int(StatementLayout::DayTotals) << false;
    QTest::newRow("since the last settlement") << u"1403/01/01"_s << int(StatementLayout::Detailed) << true;
}

void TestStatement::showingMatchesEachBuildAndWritesNothing()
{
    QFETCH(QString, from);
    QFETCH(int, layout);
    QFETCH(bool, sinceLastSettlement);
    Fixture f;
    // Settled on 02/01; then a day of equal credits written against waybills in falling order (the
    // screen keeps them as written, paper orders them by waybill), a sale with its goods, a cheque.
    f.line(u"1403/02/01"_s, 700, 0);
    f.line(u"1403/02/01"_s, 0, 700, u"تسويه"_s, u"D"_s);
    // Three BB credits of 50 each share one date and are written for waybills 30, 10 and 20, in
    // that order.
    for (const qint64 waybill : {30, 10, 20})
        addLine(f.books(), {.date = u"1403/02/03"_s,
                            .accNo = Customer,
                            .bes = 50,
                            .type = u"BB"_s,
                            .ladingNo = waybill,
                            .sharh = u"صافي "_s + QString::number(waybill)});
    // An FF line with quantity, weight and fi, so that the detailed layout has numbers to show.
    addLine(f.books(), {.date = u"1403/02/03"_s,
                        .accNo = Customer,
                        .bed = 4000,
                        .type = u"FF"_s,
                        .ind = u"77"_s,
                        .quantity = 2,
                        .weight = 40,
                        .fi = 100});
    f.line(u"1403/02/09"_s, 0, 1000, u"چک"_s, u"CD"_s);
    f.line(u"1403/03/01"_s, 250, 0);

    const StatementRequest r =
        request(Customer, from, u"1403/12/29"_s, StatementLayout(layout), sinceLastSettlement);
    // Dumps SooratHesab ordered by SID, with every field of each row joined by '|'.
    const auto paperRows = [&] {
        QStringList rows;
        db::AQuery q = db::OpenQuery(f.books(), u"select * from SooratHesab order by SID"_s);
        for (; !q.Eof(); q.Next()) {
            QStringList cells;
            for (int i = 0; i < q.FieldCount(); ++i)
                cells.append(q.Fields(i));
            rows.append(cells.join(u'|'));
        }
        return rows;
    };
    // A fresh Statement for operator 1 reads the stored rows, so what it finds was kept in the
    // books by another object, not inside this one.
    const auto screenRows = [&] {
        accounting::Statement s(f.books(), context());
        return screenText(s.storedRows());
    };
    const accounting::StatementShowing shown = accounting::showStatement(f.books(), context(), r);
    // Showing writes neither work table: the print writes its own, the screen's rows are kept
    // when they leave the screen.
    QVERIFY(paperRows().isEmpty());
    QVERIFY(screenRows().isEmpty());
    QCOMPARE(shown.accName, u"مشتري يک"_s);
    // The balance line names one side or the other. Its exact text is compared with the print
    // below.
    QVERIFY(shown.balanceLine.contains(u"بدهکار"_s) || shown.balanceLine.contains(u"بستانکار"_s));

    accounting::StatementPrint print(f.books(), context());
    const accounting::PrintedStatement built = print.build(r);
    QCOMPARE(shown.accName, built.accName);
    QCOMPARE(shown.balanceLine, built.balanceLine);
    // build() writes SooratHesab, one row for each paper row.
    QCOMPARE(paperRows().size(), built.rows.size());
    accounting::Statement statement(f.books(), context());
    const QStringList shownScreen = screenText(shown.rows);
    // buildScreenRows gives exactly what showStatement showed and stores those same rows.
    QCOMPARE(screenText(statement.buildScreenRows(r)), shownScreen);
    QCOMPARE(screenRows(), shownScreen);
    // Paper lists the day's equal credits by waybill, the screen as they were written.
    if (StatementLayout(layout) != StatementLayout::DayTotals) {
        QStringList paperOrder, screenOrder;
        for (const accounting::PrintedStatementRow& row : built.rows)
            if (row.sharh.contains(u"صافي"_s))
                paperOrder.append(row.nema);
        for (const accounting::StatementRow& row : shown.rows)
            if (row.sharh.contains(u"صافي"_s))
                screenOrder.append(QString::number(row.ladingNo));
        QCOMPARE(paperOrder, (QStringList{u"10"_s, u"20"_s, u"30"_s}));
        QCOMPARE(screenOrder, (QStringList{u"30"_s, u"10"_s, u"20"_s}));
    }
}

// The ranges include the open 1301–8499 one, a single day, a range after every line, and one that
// ends before it starts.
void TestStatement::onePassGivesTheSeparateBalances_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("open range") << u"1301/01/01"_s << u"8499/12/29"_s;
    QTest::newRow("whole year") << u"1403/01/01"_s << u"1403/12/29"_s;
    QTest::newRow("mid-year") << u"1403/02/02"_s << u"1403/12/29"_s;
    QTest::newRow("ends before the last line") << u"1403/02/02"_s << u"1403/02/09"_s;
    QTest::newRow("one day") << u"1403/02/03"_s << u"1403/02/03"_s;
    QTest::newRow("after every line") << u"1403/05/01"_s << u"1403/12/29"_s;
    QTest::newRow("ends before it starts") << u"1403/02/09"_s << u"1403/02/02"_s;
}

void TestStatement::onePassGivesTheSeparateBalances()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    Fixture f;
    // Lines of kinds the statement does not list still count in every balance: carriage of a
    // waybill that no longer exists, and a kind of its own.
    f.line(u"1403/02/01"_s, 700, 0);
    f.line(u"1403/02/01"_s, 0, 120, u"کرايه"_s, u"K"_s);
    f.line(u"1403/02/03"_s, 0, 300, u"دريافت"_s, u"D"_s);
    f.line(u"1403/02/03"_s, 45, 0, u"ديگر"_s, u"X"_s);
    f.line(u"1403/02/09"_s, 0, 1000, u"چک"_s, u"CD"_s);
    f.line(u"1403/03/01"_s, 250, 0);
    // This line is on another account, so it must count in none of Customer's balances.
    f.line(u"1403/03/01"_s, 80, 0, u"ديگر"_s, u"X"_s, u"300011"_s);

    const accounting::StatementReading read = accounting::readStatement(f.books(), Customer, from, to);
    // Lines are compared by sid, type, shakhes and printRank.
    const auto keys = [](const QList<accounting::StatementLine>& lines) {
        QStringList out;
        for (const accounting::StatementLine& l : lines)
            out.append(
                QStringList{QString::number(l.sid), l.type, l.shakhes, QString::number(l.printRank)}.join(
                    u'|'));
        return out;
    };
    // For the same range, readStatement's lines equal those of statementLines.
    QCOMPARE(keys(read.lines), keys(accounting::statementLines(f.books(), Customer, from, to)));
    accounting::Statement statement(f.books(), context());
    // The one read gives the opening balance balanceBefore gives at from and the closing balance
    // the journal gives at to, and both include the K and X lines that are not listed.
    QCOMPARE(read.balanceBefore, statement.balanceBefore(Customer, from));
    QCOMPARE(read.balanceAtEnd, accounting::Journal(f.books()).balance(Customer, to));

    // The screen's showing reads once and shows what the separate statements give.
    const accounting::StatementShowing shown =
        accounting::showStatement(f.books(), context(), request(Customer, from, to));
    QCOMPARE(shown.balanceLine, accounting::statementBalanceLine(f.books(), context(), Customer, to));
    // The balance is brought forward only when bringsForward(from) says so, and is 0 otherwise.
    // This matches the year-start case, where the screen brings nothing forward.
    const qint64 before = statement.bringsForward(from) ? statement.balanceBefore(Customer, from) : 0;
    QCOMPARE(screenText(shown.rows),
             screenText(statement.screenRows(from, before,
                                             accounting::statementLines(f.books(), Customer, from, to))));
}

void TestStatement::bulkAccounts()
{
    Fixture f;
    f.line(u"1403/02/01"_s, 400, 0);                                   // 300010 owes 400
    f.line(u"1403/02/01"_s, 100, 300, u"شرح"_s, u"FD"_s, u"300011"_s); // moves −200
    f.line(u"1403/01/05"_s, 0, 80, u"شرح"_s, u"D"_s, u"300012"_s);     // before the period
    f.line(u"1403/02/01"_s, 80, 0, u"شرح"_s, u"FD"_s, u"300012"_s);    // moves +80, balance 0
    f.line(u"1403/02/01"_s, 10, 0, u"شرح"_s, u"FD"_s, u"500010"_s);    // outside the range
    accounting::StatementPrint print(f.books(), context());
    accounting::BulkStatementRequest r;
    r.fromAccNo = u"30"_s;
    r.toAccNo = u"30"_s;
    r.fromDate = u"1403/02/01"_s;
    r.toDate = u"1403/02/31"_s;
    // 300011 is not in the expected list, although its line moves its balance by −200. 300012 is
    // listed for its +80 even though it ends at 0, and 500010 lies outside the 30 prefix.
    QCOMPARE(print.bulkAccounts(r), (QStringList{u"300010"_s, u"300012"_s}));
    r.onlyWithBalance = true;
    // onlyWithBalance drops 300012, whose −80 before the period and +80 within it leave 0.
    QCOMPARE(print.bulkAccounts(r), QStringList{u"300010"_s});
    r.onlyWithBalance = false;
    r.fromAccNo = u"300011"_s;
    r.toAccNo = u"500010"_s;
    // The upper bound 500010 is included, and 300011 is again not listed.
    QCOMPARE(print.bulkAccounts(r), (QStringList{u"300012"_s, u"500010"_s}));

    // handPicked reads AccountSelected for the context's operator only. So 300010, picked by
    // operator 1, is listed, while 500010, picked by operator 2, is not.
    r.handPicked = true;
    db::ExecSQL(f.books(), u"insert into ac_t_nn$AccountSelected (AccNo, OperatorNo) values ('300010', 1)"_s);
    db::ExecSQL(f.books(), u"insert into ac_t_nn$AccountSelected (AccNo, OperatorNo) values ('500010', 2)"_s);
    QCOMPARE(print.bulkAccounts(r), QStringList{u"300010"_s});
}

// Each row gives a type, the row's year, the Kind expected and the key. The key is the row's
// shakhes, SH, except for FD, which uses ladingNo 44, and F12, which uses the number in its type.
void TestStatement::jumpTargets_data()
{
    using Kind = accounting::StatementSource::Kind;
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");

    QTest::newRow("carriage") << u"K"_s << 1403 << int(Kind::GoodsReceipt) << u"SH"_s;
    QTest::newRow("sale") << u"F"_s << 1403 << int(Kind::SalesGrid) << u"SH"_s;
    QTest::newRow("settlement") << u"BB"_s << 1403 << int(Kind::Settlement) << u"SH"_s;
    QTest::newRow("receipt") << u"D"_s << 1403 << int(Kind::DailyCash) << u"SH"_s;
    QTest::newRow("mirror") << u"DD"_s << 1403 << int(Kind::DailyCash) << u"SH"_s;
    QTest::newRow("opening") << u"S"_s << 1403 << int(Kind::OpeningCapital) << u"SH"_s;
    QTest::newRow("issued cheque") << u"CS"_s << 1403 << int(Kind::IssuedCheque) << u"SH"_s;
    QTest::newRow("credit sales") << u"FD"_s << 1403 << int(Kind::LadingOfSale) << u"44"_s;
    QTest::newRow("invoice") << u"FF"_s << 1403 << int(Kind::CashInvoice) << u"SH"_s;
    QTest::newRow("received cheque") << u"CD"_s << 1403 << int(Kind::ReceivedCheque) << u"SH"_s;
    // FS, in the row named for anything else, lands on OutOfTownInvoice.
    QTest::newRow("anything else") << u"FS"_s << 1403 << int(Kind::OutOfTownInvoice) << u"SH"_s;
    // An out-of-town line names its invoice in its type, whatever its reference holds.
    QTest::newRow("out-of-town invoice") << u"F12"_s << 1403 << int(Kind::OutOfTownInvoice) << u"12"_s;
    // A 1402 row, while the current year is 1403, yields None and a refusal message instead of a
    // target.
    QTest::newRow("another year") << u"D"_s << 1402 << int(Kind::None) << QString();
}

void TestStatement::jumpTargets()
{
    QFETCH(QString, type);
    QFETCH(int, year);
    QFETCH(int, kind);
    QFETCH(QString, key);
    accounting::StatementRow row;
    row.sanadType = type;
    row.year = year;
    row.shakhes = u"SH"_s;
    row.ladingNo = 44;
    row.tarikh = u"1403/02/01"_s;
    row.rowInForm = 3;
    // sourceOf compares row.year with the 1403 passed here.
    const accounting::StatementSource s = accounting::sourceOf(row, 1403);
    QCOMPARE(int(s.kind), kind);
    if (s.kind == accounting::StatementSource::Kind::None) {
        QCOMPARE(s.refusal, u"عمليات انتخاب شده مربوط به سال جاري نميباشد و امکان نمايش وجود ندارد"_s);
        return;
    }
    // The date, the row in the form and ladingNo pass through from the row unchanged.
    QCOMPARE(s.key, key);
    QCOMPARE(s.date, u"1403/02/01"_s);
    QCOMPARE(s.row, 3);
    QCOMPARE(s.ladingNo, 44);
}

void TestStatement::bandedReportExport()
{
    Fixture f;
    f.line(u"1403/01/15"_s, 5000, 0, u"فروش"_s);
    addLine(f.books(), {.date = u"1403/03/01"_s,
                        .accNo = Customer,
                        .bed = 1000,
                        .type = u"F"_s,
                        .ladingNo = 12,
                        .sharh = u"فروش سيب"_s,
                        .ind = u"33"_s});
    f.line(u"1403/03/05"_s, 0, 6000, u"دريافت"_s, u"D"_s);
    accounting::StatementPrint print(f.books(), context());
    const auto p = print.build(request(Customer, u"1403/03/01"_s, u"1403/03/31"_s));
    // The banded report is checked against a stored CSV found with QFINDTESTDATA. Any change to
    // its layout or text must also change expected/statement_banded.csv.
    const report::Report r = print.bandedReport(p);
    QFile expected(QFINDTESTDATA("expected/statement_banded.csv"));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    QCOMPARE(report::csvText(r), QString::fromUtf8(expected.readAll()));
}

void TestStatement::graphicalReport()
{
    Fixture f;
    addLine(f.books(), {.date = u"1403/03/01"_s,
                        .accNo = Customer,
                        .bed = 1000,
                        .type = u"F"_s,
                        .ladingNo = 12,
                        .sharh = u"فروش سيب"_s,
                        .quantity = 10,
                        .weight = 250.5,
                        .fi = 4});
    accounting::StatementPrint print(f.books(), context());
    // Starting at 1403/01/01, paper has a brought-forward row and the sale, which gives two table
    // rows.
    const auto p =
        print.build(request(Customer, u"1403/01/01"_s, u"1403/03/31"_s, StatementLayout::Detailed));
    const report::Report r = print.graphicalReport(p);
    QCOMPARE(r.companyName, u"حجره نمونه"_s);
    QCOMPARE(r.title, u"صورتحساب جناب: مشتري يک      شماره : 300010   کدملی:0012345678"_s);
    QCOMPARE(r.tables.at(0).columns.size(), 11);
    QCOMPARE(r.tables.at(0).rows.size(), 2);
    // Columns 4, 5 and 7 of totalsRow sum quantity, weight and bed.
    const QVariantList totals = report::totalsRow(r.tables.at(0));
    QCOMPARE(totals.at(4).toDouble(), 10.0);
    QCOMPARE(totals.at(5).toDouble(), 250.5);
    QCOMPARE(totals.at(7).toLongLong(), qint64(1000));
    // The first summary field gives the final balance with its side, the second the address and
    // telephone from the context, and the fourth the paper's balanceLine.
    QCOMPARE(r.summaryFields.at(0).value, u"1,000 بد"_s);
    QCOMPARE(r.summaryFields.at(1).value, u"ميدان بار - 0912"_s);
    QCOMPARE(r.summaryFields.at(3).value, p.balanceLine);
    QVERIFY(p.balanceLine.contains(u"بدهکار است"_s));
}

// 1301/01/01, and 8499/12/29 or 8499/12/30, stand for an empty date box. Such a bound adds no
// range field to the graphical report and no part to the banded caption.
void TestStatement::openRangesPrintNoBoundDates_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("field"); // label and value of the graphical range field
    QTest::addColumn<QString>("caption");

    QTest::newRow("all dates") << u"1301/01/01"_s << u"8499/12/29"_s << QString() << QString();
    QTest::newRow("empty to-date box") << u"1403/03/01"_s << u"8499/12/30"_s << u"از تاريخ :  1403/03/01"_s
                                       << u"از تاريخ: سه شنبه 1 خرداد 1403"_s;
    QTest::newRow("empty from-date box") << u"1301/01/01"_s << u"1403/03/31"_s << u"تا تاريخ :   1403/03/31"_s
                                         << u"تا تاريخ: پنج شنبه 31 خرداد 1403"_s;
    QTest::newRow("both dates") << u"1403/03/01"_s << u"1403/03/31"_s
                                << u"از تاريخ :  1403/03/01 تا تاريخ :   1403/03/31"_s
                                << u"از تاريخ: سه شنبه 1 خرداد 1403    تا تاريخ: پنج شنبه 31 خرداد 1403"_s;
}

void TestStatement::openRangesPrintNoBoundDates()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, field);
    QFETCH(QString, caption);
    Fixture f;
    f.line(u"1403/03/10"_s, 5000, 0, u"فروش"_s);
    accounting::StatementPrint print(f.books(), context());
    const auto p = print.build(request(Customer, from, to));

    const report::Report graphical = print.graphicalReport(p);
    // The graphical report has one field, and gains a second for the range only when at least one
    // bound is real.
    QCOMPARE(graphical.fields.size(), field.isEmpty() ? 1 : 2);
    if (!field.isEmpty())
        QCOMPARE(graphical.fields.at(1).label + graphical.fields.at(1).value, field);
    const report::Report banded = print.bandedReport(p);
    // The banded caption writes each real bound with its weekday and month name.
    QCOMPARE(banded.rangeCaption, caption);
    // Neither report may print the open-bound years anywhere.
    for (const QString& printed : {report::csvText(graphical), report::csvText(banded)}) {
        QVERIFY2(!printed.contains(u"8499"_s), qPrintable(printed));
        QVERIFY2(!printed.contains(u"1301"_s), qPrintable(printed));
    }
}

void TestStatement::spreadsheetRows()
{
    Fixture f;
    f.line(u"1403/02/01"_s, 400, 0);
    f.line(u"1403/02/02"_s, 0, 700, u"دريافت"_s, u"D"_s);
    const auto rows = accounting::Statement(f.books(), context())
                          .buildScreenRows(request(Customer, u"1403/01/01"_s, u"1403/12/29"_s));
    const report::Report r = accounting::statementSpreadsheet(rows, u"صورتحساب"_s);
    // Column 10 holds the side label and column 9 the balance. 400 on bed and then 700 on bes give
    // 300 بس in the second row.
    QCOMPARE(r.tables.at(0).columns.at(10).title, u"ماهیت"_s);
    QCOMPARE(r.tables.at(0).rows.at(1).at(9).toLongLong(), qint64(300));
    QCOMPARE(r.tables.at(0).rows.at(1).at(10).toString(), u"بس"_s);
    QCOMPARE(r.tables.at(0).rows.at(0).at(0).toString(), u"0"_s); // an empty Ind is kept as 0
}

// A GUI-less main is enough because the statement works on the books and report data alone.
QTEST_GUILESS_MAIN(TestStatement)
#include "tst_statement.moc"

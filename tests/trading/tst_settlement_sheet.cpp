// The settlement sheet: its texts, the data read from a settled waybill, when it may be printed,
// and the printed report in both layouts (csv against a checked-in file, PDF text, xlsx numbers).
#include "db/schema/table_names.h"
#include "report/account_list_report.h"
#include "report/csv_export.h"
#include "report/pdf_export.h"
#include "report/xlsx_export.h"
#include "support/temp_books.h"
#include "trading/settlement.h"
#include "trading/settlement_sheet.h"
#include "tst_settlement_fixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <quazip/quazipfile.h>

using namespace Qt::StringLiterals;
using namespace trading;
using namespace settlementtest;

namespace {

// The Sale is filled by position: the second value is a tenth of the weight and the fifth is
// weight times fi. For example, sale(1, 60, 10000) gives 6, 60, 10000, 600000. The buyer defaults
// to customer().
Sale sale(int item, double weight, double fi, const QString& buyer = customer())
{
    return {item, weight / 10, weight, fi, weight * fi, {}, buyer};
}

// The waybill of the sheet tests: apples sold for 1,000,000, oranges sent back, every cost, and
// the net rounded up to 820,000.
Waybill seededWaybill()
{
    Waybill w;
    w.fare = 50000;
    w.unloading = 16600;
    w.porterage = 10000;
    w.misc = 4000;
    // Apples are 60 + 40 kg at 10,000, which is 1,000,000. The oranges are 10 kg at 0 with an
    // empty buyer. The tenths add to the received quantity of 11 and the weights to 110, the
    // figures checked later on the sheet.
    w.sales = {sale(1, 60, 10000), sale(1, 40, 10000), sale(2, 10, 0, QString())};
    receiveWhatWasSold(w);
    return w;
}

// Every prompt the close raises is answered yes. Any outcome but Cancelled counts as closed, so
// ClosedWithoutLines passes too.
bool closeAll(Settlement& settlement, SettlementState& state)
{
    return settlement.close(state, [](const QString&) { return true; }) != CloseOutcome::Cancelled;
}

// Gives an empty string when the program cannot finish within 60 s or exits non-zero. The callers'
// contains() checks then fail instead of reading partial output.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext's text with the presentation forms folded to letters, direction marks and blanks gone.
QString pdfText(const QString& path)
{
    // NFKC folds the Arabic presentation forms pdftotext emits back to plain letters, so they
    // compare with the Persian strings in the tests.
    QString text = run(u"pdftotext"_s, {path, u"-"_s}).normalized(QString::NormalizationForm_KC);
    // Drops the bidi marks, embeddings, overrides, isolates and every whitespace character. That
    // is why the expected PDF texts below are written without spaces, e.g. "چاپ:اول".
    text.remove(QRegularExpression(u"[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}\\s]"_s));
    return text;
}

} // namespace

// Qt Test runs each private slot as a test function; each _data slot supplies the rows for the
// slot of the same name.
class TstSettlementSheet : public QObject {
    Q_OBJECT

private slots:
    void printCountWords_data();
    void printCountWords();
    void netWords_data();
    void netWords();
    void sheetOfASettledWaybill();
    void printCountFollowsPrints();
    void onlySettledPrintableWaybillsPrint();
    void negativeNet();
    void purchaseSheet();
    void waybillWithoutSales();
    void exports();
    void accountList();
};

void TstSettlementSheet::printCountWords_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // The text for the first print keeps a trailing space, and QCOMPARE needs it exactly.
    QTest::newRow("first") << 1 << u"چاپ: اول "_s;
    QTest::newRow("second") << 2 << u"چاپ: دوم"_s;
    QTest::newRow("third") << 3 << u"چاپ: سوم"_s;
    QTest::newRow("fourth") << 4 << u"چاپ: چهارم"_s;
    QTest::newRow("twelfth") << 12 << u"چاپ: دوازدهم"_s;
    // Compound ordinals join their words with "و", as in twenty-first.
    QTest::newRow("twenty-first") << 21 << u"چاپ: بيست ويكم"_s;
}

void TstSettlementSheet::printCountWords()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(printCountText(count), text);
}

void TstSettlementSheet::netWords_data()
{
    QTest::addColumn<qint64>("net");
    QTest::addColumn<QString>("text");
    QTest::newRow("positive") << qint64(830000)
                              << u"مبلغ صافي   830,000  هشتصد وسي هزار ریال در محاسبه محسوب گردد."_s;
    QTest::newRow("negative")
        << qint64(-60000) << u"اينجانب مبلغ   60,000  شصت هزار ریال بدهکار هستم که در محاسبه محسوب گردد."_s;
    QTest::newRow("zero") << qint64(0)
                          << u"اينجانب مبلغ   0  صفر ریال بدهکار هستم که در محاسبه محسوب گردد."_s;
}

void TstSettlementSheet::netWords()
{
    QFETCH(qint64, net);
    QFETCH(QString, text);
    QCOMPARE(netText(net, u"ریال"_s), text);
}

void TstSettlementSheet::sheetOfASettledWaybill()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    // Turns on rounding of the net: 1,000,000 − 180,600 = 819,400 is expected as 820,000.
    setConfig(books, u"IsRndSafi"_s, 1);
    // T1 is the company name. T2 and T4 are joined with " - " into the address checked below.
    setConfig(books, u"T1"_s, u"بارفروشي کلواران"_s);
    setConfig(books, u"T2"_s, u"ميدان بار، غرفه 12"_s);
    setConfig(books, u"T4"_s, u"09120000000"_s);
    addWaybill(books, seededWaybill());
    // Config is read when the Settlement is built, so any config change needs a new Settlement
    // (see quiet below).
    Settlement settlement(books, SettlementConfig::read(books, u"1403/05/20"_s));
    SettlementState state = settlement.load(1);
    // A sheet can only be prepared once the waybill is closed; onlySettledPrintableWaybillsPrint
    // shows it is refused before.
    QVERIFY(closeAll(settlement, state));

    const std::optional<SettlementSheet> sheet = prepareSettlementSheet(settlement, state);
    QVERIFY(sheet);
    QCOMPARE(sheet->companyName, u"بارفروشي کلواران"_s);
    QCOMPARE(sheet->address, u"ميدان بار، غرفه 12 - 09120000000"_s);
    QCOMPARE(sheet->consignorName, consignorName());
    QCOMPARE(sheet->nationalCode, u"0012345678"_s);
    QCOMPARE(sheet->date, u"چهارشنبه : 1403/05/10"_s);
    QCOMPARE(sheet->receivedQuantity, 11.0);
    QCOMPARE(sheet->receivedWeight, 110.0);
    // No print has been counted yet, so the sheet shows the first print.
    QCOMPARE(sheet->printCount, 1);
    // The two apple sales come out as one row of 1,000,000. The zero-priced oranges get the
    // returned label.
    QCOMPARE(sheet->rows.size(), 2);
    QCOMPARE(sheet->rows.at(0).name, u"سيب"_s);
    QCOMPARE(sheet->rows.at(0).amount, 1000000.0);
    QCOMPARE(sheet->rows.at(1).name, u"پرتقال (برگشتي)"_s);
    // 1,000,000 / 110 kg = 9090.9, expected as 9091.
    QCOMPARE(sheet->averagePrice, qint64(9091));
    // 100,000 is a tenth of the 1,000,000 sold.
    QCOMPARE(sheet->commission, qint64(100000));
    QCOMPARE(sheet->fare, qint64(50000));
    QCOMPARE(sheet->unloading, qint64(16600));
    QCOMPARE(sheet->porterage, qint64(10000));
    QCOMPARE(sheet->miscellaneousCosts, qint64(4000));
    QCOMPARE(sheet->miscellaneousDescription, u"باربري"_s);
    // 100,000 + 50,000 + 16,600 + 10,000 + 4,000 = 180,600.
    QCOMPARE(sheet->deductionsTotal, qint64(180600));
    QCOMPARE(sheet->net, qint64(820000));
    // The consignor was credited with the net at the close.
    QCOMPARE(sheet->balanceLine, u" مبلغ 820,000 بستانکار است \"حسن رضايي\""_s);

    // In the plain layout the goods table pads to at least ten rows on the printed page, with six
    // columns. The second table holds the costs.
    const report::Report plain = settlementSheetReport(*sheet, SheetLayout::Plain);
    QCOMPARE(plain.tables.size(), 2);
    QCOMPARE(plain.tables.first().minRows, 10);
    QCOMPARE(plain.tables.first().columns.size(), 6);
    // The first footer text carries the net in figures and in words.
    QCOMPARE(plain.footerTexts.first().text,
             u"مبلغ صافي   820,000  هشتصد وبيست هزار ریال در محاسبه محسوب گردد."_s);
    QCOMPARE(plain.footerTexts.at(2).text, u"مهر و امضا"_s);
    // The balance line is printed last, after the signature text at index 2.
    QCOMPARE(plain.footerTexts.last().text, sheet->balanceLine);
    const report::Report itemised = settlementSheetReport(*sheet, SheetLayout::Itemised);
    QCOMPARE(itemised.tables.first().columns.last().title, u"صافی"_s);
    // Scans every field of the itemised layout for the national code label.
    bool melli = false;
    for (const report::Field& f : itemised.fields)
        melli = melli || f.label == u"کدملی:"_s;
    QVERIFY(!melli); // the national code is printed on the plain layout only

    // The print button's own line replaces it; without the balance setting there is none.
    QCOMPARE(prepareSettlementSheet(settlement, state, state.balanceLine)->balanceLine, state.balanceLine);
    // With this setting at 0 there is no balance line, even when the print button passes one.
    setConfig(books, u"IsShowMandehSafi"_s, 0);
    Settlement quiet(books, SettlementConfig::read(books, u"1403/05/20"_s));
    QVERIFY(prepareSettlementSheet(quiet, state)->balanceLine.isEmpty());
    QVERIFY(prepareSettlementSheet(quiet, state, state.balanceLine)->balanceLine.isEmpty());
    // Without the balance line the footer has three texts, and the signature text becomes the
    // last.
    QCOMPARE(
        settlementSheetReport(*prepareSettlementSheet(quiet, state), SheetLayout::Plain).footerTexts.size(),
        3);
}

void TstSettlementSheet::printCountFollowsPrints()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    addWaybill(books, seededWaybill());
    Settlement settlement(books, SettlementConfig::read(books, u"1403/05/20"_s));
    SettlementState state = settlement.load(1);
    QVERIFY(closeAll(settlement, state));

    QStringList texts;
    // Each round prepares first and counts after. The sheet therefore shows the number of the
    // print about to happen: first, second, third.
    for (int i = 0; i < 3; ++i) {
        const std::optional<SettlementSheet> sheet = prepareSettlementSheet(settlement, state);
        QVERIFY(sheet);
        texts << printCountText(sheet->printCount);
        settlement.countPrint(1);
    }
    QCOMPARE(texts, QStringList({u"چاپ: اول "_s, u"چاپ: دوم"_s, u"چاپ: سوم"_s}));
    // The three countPrint calls leave PrintCount at 3 in the waybill table.
    QCOMPARE(db::ScalarInt(books, u"select PrintCount from "_s + books.yearTable(db::tables::BarNameh)),
             qint64(3));
}

void TstSettlementSheet::onlySettledPrintableWaybillsPrint()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    addWaybill(books, seededWaybill());
    Settlement settlement(books, SettlementConfig::read(books, u"1403/05/20"_s));
    SettlementState state = settlement.load(1);
    // The waybill is still open here, so no sheet is given.
    QVERIFY(!prepareSettlementSheet(settlement, state));

    QVERIFY(closeAll(settlement, state));
    // A closed waybill with CanPrint cleared is refused as well. Setting it back makes it
    // printable again.
    db::ExecSQL(books, u"update "_s + books.yearTable(db::tables::BarNameh) + u" set CanPrint = 0"_s);
    QVERIFY(!prepareSettlementSheet(settlement, state));
    db::ExecSQL(books, u"update "_s + books.yearTable(db::tables::BarNameh) + u" set CanPrint = 1"_s);
    QVERIFY(prepareSettlementSheet(settlement, state));
}

void TstSettlementSheet::negativeNet()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    Waybill w;
    // The sale is 100,000 against a fare of 150,000, which gives −50,000. The expected −60,000
    // leaves 10,000 of other deductions.
    w.sales = {sale(1, 10, 10000)};
    w.fare = 150000;
    receiveWhatWasSold(w);
    addWaybill(books, w);
    Settlement settlement(books, SettlementConfig::read(books, u"1403/05/20"_s));
    SettlementState state = settlement.load(1);
    QVERIFY(closeAll(settlement, state));
    const std::optional<SettlementSheet> sheet = prepareSettlementSheet(settlement, state);
    QVERIFY(sheet);
    QCOMPARE(sheet->net, qint64(-60000));
    const report::Report r = settlementSheetReport(*sheet, SheetLayout::Plain);
    QCOMPARE(r.footerTexts.first().text,
             u"اينجانب مبلغ   60,000  شصت هزار ریال بدهکار هستم که در محاسبه محسوب گردد."_s);
    // With a negative net, the debtor notice and the signature share one footer text.
    QVERIFY(r.footerTexts.at(2).text.startsWith(u"!! الباقي بدهکار است !!"_s));
    QVERIFY(r.footerTexts.at(2).text.endsWith(u"مهر و امضا"_s));
    QCOMPARE(sheet->balanceLine, u" مبلغ 60,000 بدهکار است \"حسن رضايي\""_s);
}

void TstSettlementSheet::purchaseSheet()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    Waybill w;
    w.kind = 1;
    w.ph = 60;
    w.sherikNo = partnerAccount();
    w.fare = 200000;
    w.porterage = 50000;
    w.unloading = 30000;
    w.misc = 20000;
    w.handMoney = 5000;
    w.sales = {sale(1, 500, 10000)};
    // One purchase row of item 1. It makes this a purchase settlement together with kind 1, the
    // partner account and ph.
    w.purchases = {{1, 50, 500, 4000000}};
    addWaybill(books, w);
    Settlement settlement(books, SettlementConfig::read(books, u"1403/05/20"_s));
    SettlementState state = settlement.load(1);
    QVERIFY(closeAll(settlement, state));
    const std::optional<SettlementSheet> sheet = prepareSettlementSheet(settlement, state);
    QVERIFY(sheet);
    QCOMPARE(sheet->commission, qint64(420000));
    // 200,000 + 50,000 + 30,000 + 20,000 + 5,000 of hand money = 305,000. The commission of
    // 420,000 is listed apart and not included in this total.
    QCOMPARE(sheet->deductionsTotal, qint64(305000));
    QCOMPARE(sheet->partnerShare, qint64(280000));
    QCOMPARE(sheet->net, qint64(3995000));
    const report::Table costs = settlementSheetReport(*sheet, SheetLayout::Plain).tables.at(1);
    QStringList labels;
    for (const report::Column& c : costs.columns)
        labels << c.title;
    // Seven columns: the profit, the four costs, the total and the partner's share. Hand money has
    // no column of its own, though it is counted in the total of 305,000.
    QCOMPARE(labels, QStringList({u"سود:"_s, u"کرايه بار:"_s, u"تـخلـيـه:"_s, u"پي باري:"_s,
                                  u"متفرقه: ( باربري )"_s, u"جمع مخارج:"_s, u"سود شریک:"_s}));
    QCOMPARE(costs.rows.first(), QVariantList({qint64(420000), qint64(200000), qint64(30000), qint64(50000),
                                               qint64(20000), qint64(305000), qint64(280000)}));
}

void TstSettlementSheet::waybillWithoutSales()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    Waybill w;
    // Purchases only, so the close finds no sale lines to book.
    w.purchases = {{1, 10, 100, 0}};
    addWaybill(books, w);
    Settlement settlement(books, SettlementConfig::read(books, u"1403/05/20"_s));
    SettlementState state = settlement.load(1);
    // A close without lines still counts as closed, and a sheet is prepared from it.
    QCOMPARE(settlement.close(state, [](const QString&) { return true; }), CloseOutcome::ClosedWithoutLines);
    const std::optional<SettlementSheet> sheet = prepareSettlementSheet(settlement, state);
    QVERIFY(sheet);
    QVERIFY(sheet->rows.isEmpty());
    QCOMPARE(sheet->net, qint64(0));
    // The table's minimum row count does not add data rows: an empty sheet has none.
    QVERIFY(settlementSheetReport(*sheet, SheetLayout::Plain).tables.first().rows.isEmpty());
}

void TstSettlementSheet::exports()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    setConfig(books, u"IsRndSafi"_s, 1);
    setConfig(books, u"T1"_s, u"بارفروشي کلواران"_s);
    addWaybill(books, seededWaybill());
    Settlement settlement(books, SettlementConfig::read(books, u"1403/05/20"_s));
    SettlementState state = settlement.load(1);
    QVERIFY(closeAll(settlement, state));
    const std::optional<SettlementSheet> sheet = prepareSettlementSheet(settlement, state);
    QVERIFY(sheet);
    const report::Report itemised = settlementSheetReport(*sheet, SheetLayout::Itemised);

    // QFINDTESTDATA gives an empty path when the checked-in file cannot be found, hence the
    // explicit message.
    const QString expectedPath = QFINDTESTDATA("tst_settlement_sheet_expected.csv");
    QVERIFY2(!expectedPath.isEmpty(), "tst_settlement_sheet_expected.csv is missing");
    QFile expected(expectedPath);
    QVERIFY(expected.open(QIODevice::ReadOnly));
    // Both texts are split on CRLF so that a mismatch points at the differing line.
    QCOMPARE(report::csvText(itemised).split(u"\r\n"_s),
             QString::fromUtf8(expected.readAll()).split(u"\r\n"_s));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"sheet.pdf"_s);
    QVERIFY(report::renderPdf(settlementSheetReport(*sheet, SheetLayout::Plain), pdf));
    // The plain sheet must fit on one page.
    QVERIFY(run(u"pdfinfo"_s, {pdf}).contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
    const QString text = pdfText(pdf);
    // On failure the whole extracted text is printed.
    QVERIFY2(text.contains(u"820,000"_s), qPrintable(text));
    QVERIFY(text.contains(u"1,000,000"_s));
    // The net in words, with its spaces removed by pdfText.
    QVERIFY(text.contains(u"هشتصدوبيستهزار"_s));
    QVERIFY(text.contains(u"چاپ:اول"_s));

    const QString xlsx = dir.filePath(u"sheet.xlsx"_s);
    QVERIFY(report::exportXlsx(itemised, xlsx));
    // An xlsx file is a zip archive; the first worksheet's XML is read straight out of it.
    QuaZipFile sheetXml(xlsx, u"xl/worksheets/sheet1.xml"_s);
    QVERIFY(sheetXml.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(sheetXml.readAll());
    // The amounts are numeric cells, not text.
    QVERIFY2(xml.contains(QRegularExpression(u"<c r=\"[A-Z]+\\d+\"[^>]*><v>1000000</v></c>"_s)),
             qPrintable(xml));
    QVERIFY(xml.contains(QRegularExpression(u"<c r=\"[A-Z]+\\d+\"[^>]*><v>836418</v></c>"_s)));
}

// The account list of the main menu, the other layout printed through the same report module.
void TstSettlementSheet::accountList()
{
    testsupport::TempBooks temp;
    seedParties(temp.books());
    // Gives the consignor's account a mobile number, so one row below shows all three columns
    // filled.
    db::ExecSQL(temp.books(),
                u"update "_s + temp.books().yearTable(db::tables::Accounts) +
                    u" set MobileNo = ? where Accno = ?"_s,
                {u"09121234567"_s, consignor()});
    // The second argument is the company name printed on the report.
    const report::Report r = report::accountListReport(temp.books(), u"بارفروشي کلواران"_s);
    QCOMPARE(r.title, u"ليست کد حسابها"_s);
    QCOMPARE(r.tables.size(), 1);
    const report::Table& t = r.tables.first();
    QStringList titles;
    for (const report::Column& c : t.columns)
        titles << c.title;
    QCOMPARE(titles, QStringList({u"کد حساب"_s, u"نام حساب"_s, u"شماره موبايل"_s}));
    // Group rows (two characters) are left out; the seeded chart has 23 fixed accounts.
    QCOMPARE(t.rows.size(), 23 + 3);
    // The account code is printed as its two parts separated by two spaces. An account without a
    // mobile number gets an empty string.
    QCOMPARE(t.rows.first(), QVariantList({u"0001  10"_s, u"صندوق روز"_s, QString()}));
    bool consignorRow = false;
    // Walks every row, since the consignor's position in the list is not checked.
    for (const QVariantList& row : t.rows)
        consignorRow =
            consignorRow || row == QVariantList({u"0002  50"_s, consignorName(), u"09121234567"_s});
    QVERIFY(consignorRow);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"accounts.pdf"_s);
    QVERIFY(report::renderPdf(r, pdf));
    // The title's last word must come out of the rendered PDF intact.
    QVERIFY(pdfText(pdf).contains(u"حسابها"_s));
}

QTEST_MAIN(TstSettlementSheet)
#include "tst_settlement_sheet.moc"

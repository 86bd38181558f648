// The out-of-town reports of the main window: the invoice lists after their range dialogs and
// the truck sheets of a buyer printed together, with the dialogs and the printer replaced.
#include "trading/trade_entry_fixture.h"

#include "report/report.h"
#include "trading/forms/out_of_town_reports.h"
#include "trading/out_of_town.h"

#include <QApplication>

using namespace trading;
using namespace tradingtest;

namespace {

// Stores four invoices, numbered 1 to 4, each of one row of 10 × number kg at 1,000. Invoices 1
// and 2 are dated Today, for buyers 300003 and 300002. Invoices 3 and 4 are for buyer 300003,
// dated 1403/05/12 and 1403/05/20. Against the range the test sets (Today to 1403/05/15, buyer
// 300003), invoice 4 falls outside the dates and invoice 2 outside the buyer.
void storeTrucks(const db::Books& b)
{
    OutOfTownInvoices invoices(b, marketState());
    const auto truck = [&](int number, const QString& buyer, const QString& date) {
        OutOfTownInvoice inv;
        inv.header.number = number;
        inv.header.accNo = buyer;
        inv.header.carNo = u"12ع345"_s;
        inv.header.tarikh = date;
        inv.header.safi = 1000000;
        OutOfTownRow r;
        r.ladingNo = 1;
        r.itemNo = u"1"_s;
        r.weight = 10 * number;
        r.fi = 1000;
        // The row amount comes from the same sumFromFi the invoices use, so the stored row agrees
        // with its own weight and price.
        r.sumFi = OutOfTownInvoices::sumFromFi(r.fi, r.weight);
        inv.rows = {r};
        // QVERIFY inside the lambda returns only from that call. A failed store is recorded, and
        // the later trucks are still stored.
        QVERIFY(invoices.store(inv).ok);
    };
    truck(1, u"300003"_s, Today);
    truck(2, u"300002"_s, Today);
    truck(3, u"300003"_s, u"1403/05/12"_s);
    truck(4, u"300003"_s, u"1403/05/20"_s);
}

} // namespace

class TestOutOfTownReports : public QObject {
    Q_OBJECT

private slots:
    void commands_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QStringList>("shown"); // titles and invoice numbers, or printed sheets
        // The title is followed by the invoice numbers of the first table. Invoice 4 is missing
        // because 1403/05/20 is after the range end 1403/05/15.
        QTest::newRow("all buyers") << 0 << true << QStringList{u"کليه فروشهاي شهرستان: 1 2 3"_s};
        QTest::newRow("one buyer") << 1 << true << QStringList{u"فروشهاي شهرستان حساب: سوپر امید: 1 3"_s};
        // One printer call is made for each sheet, and the sheet's third field names its invoice.
        // Only invoices 1 and 3 are buyer 300003's within the range.
        QTest::newRow("truck sheets of one buyer") << 2 << true << QStringList{u"sheet 1"_s, u"sheet 3"_s};
        // When the dialog returns false, nothing is printed and printTruckSheets must return 0,
        // which is the size of the empty list.
        QTest::newRow("dialog cancelled") << 2 << false << QStringList{};
        QTest::newRow("list dialog cancelled") << 0 << false << QStringList{};
    }

    void commands()
    {
        QFETCH(int, command);
        QFETCH(bool, answered);
        QFETCH(QStringList, shown);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        storeTrucks(b);
        foundation::ReportParams params;
        forms::OutOfTownReports reports(b, marketState(), params, 1);
        // One lambda serves both dialogs. It fills the range even when it answers false, so only
        // the return value decides whether a report follows.
        const auto range = [answered](foundation::ReportParams& p) {
            p.fromDate = Today;
            p.toDate = u"1403/05/15"_s;
            p.accNo = u"300003"_s;
            return answered;
        };
        reports.askDates = range;
        reports.askBuyerAndDates = range;
        QStringList seen;
        reports.showReport = [&](const report::Report& r) {
            QStringList numbers;
            // Column 1 of each row of the first table carries the invoice number, as the expected
            // lists show.
            for (const QVariantList& row : r.tables[0].rows)
                numbers.append(row[1].toString());
            seen.append(r.title + u": "_s + numbers.join(u' '));
        };
        // choosePrinter hands back the function that prints one sheet. Returning true from it
        // counts the sheet as printed.
        reports.choosePrinter = [&]() -> std::function<bool(const report::Report&)> {
            return [&](const report::Report& sheet) {
                seen.append(u"sheet "_s + sheet.fields[2].value);
                return true;
            };
        };
        // Only the truck sheets return a count, so only that command's result is compared with the
        // number of sheets expected.
        if (command == 0)
            reports.allBuyers();
        else if (command == 1)
            reports.oneBuyer();
        else
            QCOMPARE(reports.printTruckSheets(), int(shown.size()));
        QCOMPARE(seen, shown);
    }
};

QTEST_MAIN(TestOutOfTownReports)
#include "tst_out_of_town_reports.moc"

// Measures the settlement of one waybill in a year of books: loading it (its sales regrouped),
// closing it (lines, Safi row, details in one transaction), reopening it, and preparing its sheet
// and writing it to PDF. The books hold 100,000 journal lines of other parties and 200 waybills;
// the measured waybill has 2,000 sales of 20 items. Pass a folder to keep the sheet's PDF there.
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "report/pdf_export.h"
#include "support/temp_books.h"
#include "trading/settlement.h"
#include "trading/settlement_sheet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace trading;

namespace {

constexpr int kItems = 20;
constexpr int kWaybills = 200;
constexpr int kSalesOfMeasured = 2000;
constexpr int kOtherLines = 100000;
constexpr int kMeasured = 1;

// Seeds the books in one transaction: parties, items, 300 journal dates, 100,000 unrelated journal
// lines, then 200 waybills with their goods, sales and purchase rows.
void seed(const db::Books& books)
{
    db::Transaction t(books);
    const QString accounts = books.yearTable(db::tables::Accounts);
    db::AQuery account(books);
    account.prepare(u"insert into "_s + accounts + u" (Accno, PAccno, AccOnvan) values (?, ?, ?)"_s);
    // Runs for i = 2 to 299, giving consignors 500002 to 500299 and customers 300002 to 300299.
    // These are the same numbers the journal lines and sales below refer to.
    for (int i = 2; i < 300; ++i) {
        account.bindAll({u"50%1"_s.arg(i, 4, 10, QLatin1Char('0')), u"50"_s, u"صاحب بار %1"_s.arg(i)});
        account.ExecSQL();
        account.bindAll({u"30%1"_s.arg(i, 4, 10, QLatin1Char('0')), u"30"_s, u"مشتري %1"_s.arg(i)});
        account.ExecSQL();
    }
    db::AQuery item(books);
    item.prepare(u"insert into ac_t_nn$Items (ItemNo, ItemName) values (?, ?)"_s);
    for (int i = 1; i <= kItems; ++i) {
        item.bindAll({i, u"کالا %1"_s.arg(i)});
        item.ExecSQL();
    }
    db::AQuery day(books);
    day.prepare(u"insert into "_s + books.yearTable(db::tables::SanadDate) +
                u" (SanadNo, Tarikh) values (?, ?)"_s);
    // SanadNo d takes the date of day d in ten months of 30 days, so SanadNo 1 is 1403/01/01.
    for (int d = 1; d <= 300; ++d) {
        day.bindAll({d, u"1403/%1/%2"_s.arg(1 + (d - 1) / 30, 2, 10, QLatin1Char('0'))
                            .arg(1 + (d - 1) % 30, 2, 10, QLatin1Char('0'))});
        day.ExecSQL();
    }
    db::AQuery line(books);
    line.prepare(u"insert into "_s + books.yearTable(db::tables::Sanads) +
                 u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type) values (?, ?, 'سطر', ?, ?, ?, 'F')"_s);
    // Line i goes to SanadNo 1 + i % 300. Odd i debits customer 30(2 + i % 298) by 10000 + i; even
    // i credits the matching consignor. Their LadingNo 1000 + i % 200 ranges over 1000 to 1199,
    // which never equals a seeded waybill's number (1 to 200).
    for (int i = 0; i < kOtherLines; ++i) {
        line.bindAll({1 + i % 300, (i % 2 ? u"30%1"_s : u"50%1"_s).arg(2 + i % 298, 4, 10, QLatin1Char('0')),
                      i % 2 ? 10000 + i : 0, i % 2 ? 0 : 10000 + i, 1000 + i % kWaybills});
        line.ExecSQL();
    }

    const QString barnameh = books.yearTable(db::tables::BarNameh);
    db::AQuery waybill(books);
    waybill.prepare(
        u"insert into "_s + barnameh +
        u" (LadingNo, CarNo, ResidNo, SahebNo, Tarikh, Keraye, PeyBari, P_Takhlie, P_Dasti, Weight, PH, "
        "Revesh, CostMotafarreghe, SherikNo, Kind, Status, PrintCount, CanPrint, EndWeight) "
        "values (?, '12ع345', ?, ?, ?, 500000, 100000, 80000, 0, 20000, 10, ?, 20000, '0', 0, 0, 0, 1, "
        "19900)"_s);
    db::AQuery kala(books);
    kala.prepare(u"insert into "_s + books.yearTable(db::tables::Kalas) +
                 u" (LadingNo, Kala) values (?, ?)"_s);
    db::AQuery goods(books);
    goods.prepare(
        u"insert into "_s + books.yearTable(db::tables::Kherid) +
        u" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi, JamWeight) values (?, ?, ?, ?, 0, 0, 0)"_s);
    db::AQuery sale(books);
    sale.prepare(
        u"insert into "_s + books.yearTable(db::tables::Foroosh) +
        u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi, Payment, Type, FiBarnameh) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 'F', ?)"_s);
    for (int n = 1; n <= kWaybills; ++n) {
        // Waybill kMeasured carries 2,000 sales; every other waybill carries 40.
        const int sales = n == kMeasured ? kSalesOfMeasured : 40;
        // Odd and even waybills get the two different Revesh texts, so waybills 1 and 2, the pair
        // measured in main, take one each.
        waybill.bindAll({n, n, u"50%1"_s.arg(2 + n % 298, 4, 10, QLatin1Char('0')), u"1403/05/10"_s,
                         n % 2 ? u"تفکيکي"_s : u"ميانگين"_s});
        waybill.ExecSQL();
        kala.bindAll({n, u"- کالا 1 - کالا 2 - "_s});
        kala.ExecSQL();
        // Per-item totals indexed by item number 1 to 20; slot 0 stays unused.
        QList<double> quantity(kItems + 1, 0.0);
        QList<double> weight(kItems + 1, 0.0);
        for (int s = 0; s < sales; ++s) {
            // Example, s = 1: item 2, weight 11, fi 9000 + 250 + 0.5 = 9250.5, SumFi 101755.5,
            // buyer 300003. When s % 3 == 0 NesiehNo is null, and when s % 11 == 0 FiBarnameh is
            // fi − 500.
            const int itemNo = 1 + s % kItems;
            const double w = 10 + s % 7;
            const double fi = 9000 + (s % 13) * 250 + (s % 3) * 0.5;
            sale.bindAll({n, u"1403/05/%1"_s.arg(10 + s % 5),
                          s % 3 ? QVariant(u"30%1"_s.arg(2 + s % 298, 4, 10, QLatin1Char('0'))) : QVariant(),
                          itemNo, 1, w, fi, w * fi, s % 11 == 0 ? QVariant(fi - 500) : QVariant()});
            sale.ExecSQL();
            quantity[itemNo] += 1;
            weight[itemNo] += w;
        }
        // Kherid gets one row per item that had sales, holding the summed quantity and weight.
        // With 40 sales, s % 20 hits all 20 items.
        for (int i = 1; i <= kItems; ++i) {
            if (quantity[i] == 0)
                continue;
            goods.bindAll({n, i, quantity[i], weight[i]});
            goods.ExecSQL();
        }
    }
    t.commit();
}

// Sorts its own copy and takes the element at index size / 2; for seven rounds that is the fourth,
// the middle one.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    // An empty keep sends the sheet's PDF into the temporary books' data folder.
    const QString keep = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    QElapsedTimer timer;
    timer.start();
    seed(books);
    out << "seeded " << kOtherLines << " journal lines, " << kWaybills << " waybills in " << timer.elapsed()
        << " ms\n";

    // The settlement date 1403/05/20 lies after the waybills' date 1403/05/10 and after the sales
    // days 1403/05/10 to 1403/05/14.
    SettlementConfig config = SettlementConfig::read(books, u"1403/05/20"_s);
    config.companyName = u"بارفروشي کلواران"_s;
    Settlement settlement(books, config);
    // The large waybill, then an everyday one of 40 sales.
    for (const int ladingNo : {kMeasured, 2}) {
        constexpr int kRounds = 7;
        QList<double> load, close, reopen, sheet, pdf;
        // One state runs through load, close, sheet and reopen within a round. Each round's load
        // replaces it.
        SettlementState state;
        int rows = 0;
        // Reopen is the last step of each round, so the next round's load and close act on the
        // reopened waybill.
        for (int round = 0; round < kRounds; ++round) {
            timer.restart();
            state = settlement.load(ladingNo);
            // nsecsElapsed divided by 1e6 keeps fractions of a millisecond, which the short steps
            // of the 40-sale waybill need.
            load << double(timer.nsecsElapsed()) / 1e6;

            timer.restart();
            // The callback returns true for every text it is given, so close goes ahead without a
            // person answering.
            settlement.close(state, [](const QString&) { return true; });
            close << double(timer.nsecsElapsed()) / 1e6;

            // The sheet figure covers both the preparation of the sheet's data and the building of
            // the report from it.
            timer.restart();
            const std::optional<SettlementSheet> data = prepareSettlementSheet(settlement, state);
            const report::Report r = settlementSheetReport(*data, SheetLayout::Plain);
            sheet << double(timer.nsecsElapsed()) / 1e6;

            timer.restart();
            // The file is named by lading number, so each of the two waybills leaves its own PDF.
            const QString path = QDir(keep.isEmpty() ? temp.dataFolder() : keep)
                                     .filePath(u"settlement_sheet_%1.pdf"_s.arg(ladingNo));
            report::renderPdf(r, path);
            pdf << double(timer.nsecsElapsed()) / 1e6;
            // Reports the first table's row count; the rounds overwrite it, so the last round's
            // value is printed.
            rows = int(r.tables.first().rows.size());

            timer.restart();
            settlement.reopen(state);
            reopen << double(timer.nsecsElapsed()) / 1e6;
        }
        // Counts the sales stored for the waybill (2,000 or 40) and prints them beside the
        // settlement rows they were grouped into.
        out << "waybill " << ladingNo << ": "
            << db::ScalarInt(books,
                             u"select count(*) from "_s + books.yearTable(db::tables::Foroosh) +
                                 u" where LadingNo = ?"_s,
                             {ladingNo})
            << " sales in " << rows << " settlement rows; median of " << kRounds << " rounds (ms):\n";
        out << "  load (regroup, figures, temporary rows): " << median(load) << "\n";
        out << "  close (lines, Safi row, details, reload): " << median(close) << "\n";
        out << "  sheet data (temporary rows, reload, read): " << median(sheet) << "\n";
        out << "  sheet to PDF: " << median(pdf) << "\n";
        out << "  reopen (reload included): " << median(reopen) << "\n";
    }
    // Compare this count with the 100,000 seeded lines to see what the closes and reopens left in
    // the journal.
    const qint64 lines =
        db::ScalarInt(books, u"select count(*) from "_s + books.yearTable(db::tables::Sanads));
    out << "journal lines at the end (all reopened): " << lines << "\n";
    return 0;
}

// The sales lists, the sums per item and the sales of one item over the hand-worked year: which
// sales each shows in which order, the totals, the printed count lines and the spreadsheet.
#include "trading/trade_reports_fixture.h"

#include "master/items.h"
#include "report/csv_export.h"
#include "trading/trade_reports_items.h"
#include "trading/trade_reports_sales.h"

using namespace trading;
using namespace tradingtest;

namespace {

// Two fixed decimals, so 661.7 compares as "661.70". The item sums instead use QString::number's
// default format.
QString two(double value)
{
    return QString::number(value, 'f', 2);
}

// One text per row: waybill, date, buyer and price joined by spaces. A "-" stands for an empty
// account number so cash rows show in the comparison.
QStringList texts(const SalesList& list)
{
    QStringList out;
    for (const SalesListRow& r : list.rows)
        out.append(QString::number(r.ladingNo) + u' ' + r.tarikh + u' ' +
                   (r.accNo.isEmpty() ? u"-"_s : r.accNo) + u' ' + QString::number(r.fi));
    return out;
}

} // namespace

// The books are filled once with the trade year and then the extra sales rows. Only
// itemSoldWithoutWeight writes afterwards, and it removes its row again before asserting.
class TestTradeReportsSales : public QObject {
    Q_OBJECT

    testsupport::TempBooks m_temp;

private slots:
    void initTestCase()
    {
        addTradeReportYear(m_temp.books());
        // Adds to the year that addTradeReportYear created, so it must run second.
        addSalesReportRows(m_temp.books());
    }

    void salesList_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("rows"); // waybill, date, buyer, price; by waybill and row
        QTest::addColumn<QString>("totals");   // quantity, weight, amount, payment
        // Most rows end at May's 31st; one row passes June's end instead.
        const QString may = u"1403/05/31"_s;
        // Rows follow waybill then stored row, not date: waybill 3 lists 05/06, 05/07, then 05/06
        // again.
        QTest::newRow("credit") << int(SalesListMode::Credit) << may << QString()
                                << QStringList{u"1 1403/05/01 300002 1000"_s, u"1 1403/05/02 300002 2000"_s,
                                               u"1 1403/05/20 300003 1200"_s, u"2 1403/05/05 300002 2000"_s,
                                               u"3 1403/05/06 300002 1000"_s, u"3 1403/05/07 300002 1000"_s,
                                               u"3 1403/05/06 300002 1000"_s, u"4 1403/05/05 300003 9"_s,
                                               u"4 1403/05/07 300003 10"_s}
                                << u"66 661.70 694712 50"_s;
        // Cash sales have no buyer, whether it was stored as NULL or as an empty text.
        QTest::newRow("cash") << int(SalesListMode::Cash) << may << QString()
                              << QStringList{u"2 1403/05/05 - 1500"_s, u"3 1403/05/06 - 1000"_s}
                              << u"3 25.00 35000 0"_s;
        // "All" is credit plus cash merged per waybill. That gives 66 + 3 = 69 pieces, 661.70 +
        // 25.00 = 686.70 weight and 694,712 + 35,000 = 729,712 amount, while the payment stays 50
        // because the cash rows total 0.
        QTest::newRow("all") << int(SalesListMode::All) << may << QString()
                             << QStringList{u"1 1403/05/01 300002 1000"_s, u"1 1403/05/02 300002 2000"_s,
                                            u"1 1403/05/20 300003 1200"_s, u"2 1403/05/05 300002 2000"_s,
                                            u"2 1403/05/05 - 1500"_s,      u"3 1403/05/06 300002 1000"_s,
                                            u"3 1403/05/07 300002 1000"_s, u"3 1403/05/06 300002 1000"_s,
                                            u"3 1403/05/06 - 1000"_s,      u"4 1403/05/05 300003 9"_s,
                                            u"4 1403/05/07 300003 10"_s}
                             << u"69 686.70 729712 50"_s;
        // Price 9 is still no price; 10 is one.
        QTest::newRow("credit without price")
            << int(SalesListMode::CreditWithoutPrice) << may << QString()
            << QStringList{u"4 1403/05/05 300003 9"_s} << u"4 40.25 362 0"_s;
        // The end date reaches into June, adding waybill 5's sale of 1403/06/01.
        QTest::newRow("one customer, two months")
            << int(SalesListMode::Credit) << u"1403/06/31"_s << u"300003"_s
            << QStringList{u"1 1403/05/20 300003 1200"_s, u"4 1403/05/05 300003 9"_s,
                           u"4 1403/05/07 300003 10"_s, u"5 1403/06/01 300003 500"_s}
            << u"8 80.25 22462 5050"_s;
        // A customer filter with no cash sales gives an empty list and zeroed totals, with the
        // weight still formatted as 0.00.
        QTest::newRow("a customer has no cash sales")
            << int(SalesListMode::Cash) << may << u"300002"_s << QStringList{} << u"0 0.00 0 0"_s;
    }

    void salesList()
    {
        QFETCH(int, mode);
        QFETCH(QString, to);
        QFETCH(QString, customer);
        QFETCH(QStringList, rows);
        QFETCH(QString, totals);
        // The start is always May 1st; the rest comes from the data row.
        const SalesListParams params{u"1403/05/01"_s, to, customer, SalesListMode(mode)};
        // Inside the class the slot named salesList hides the namespace function, hence the
        // qualified call.
        const SalesList list = trading::salesList(m_temp.books(), params);
        QCOMPARE(texts(list), rows);
        QCOMPARE(QString(QString::number(list.quantity) + u' ' + two(list.weight) + u' ' +
                         QString::number(list.sumFi) + u' ' + QString::number(list.payment)),
                 totals);
        // The grid reads the same rows.
        const std::unique_ptr<db::RowSource> grid = salesListRows(m_temp.books(), params);
        QCOMPARE(grid->recordCount(), rows.size());
    }

    void salesListPrinted_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("countLine");
        QTest::addColumn<QString>("caption");
        // Each count line holds the row count of the matching salesList data row: 9, 2, 11 and 1.
        // Only the credit row checks the caption's start; an empty caption skips that check.
        QTest::newRow("credit") << int(SalesListMode::Credit) << u"جمع تعداد 9 فروش نسيه:"_s
                                << u"حجره - از تاريخ: "_s;
        QTest::newRow("cash") << int(SalesListMode::Cash) << u"جمع تعداد 2 فروش نقد:"_s << QString();
        QTest::newRow("all") << int(SalesListMode::All) << u"جمع تعداد 11 فروش:"_s << QString();
        QTest::newRow("without price")
            << int(SalesListMode::CreditWithoutPrice) << u"جمع تعداد 1 فروش نسيه:"_s << QString();
    }

    void salesListPrinted()
    {
        QFETCH(int, mode);
        QFETCH(QString, countLine);
        QFETCH(QString, caption);
        const SalesListParams params{u"1403/05/01"_s, u"1403/05/31"_s, {}, SalesListMode(mode)};
        const SalesList list = trading::salesList(m_temp.books(), params);
        const report::Report r = salesListReport(list, params, u"حجره"_s);
        QCOMPARE(r.title, salesListTitle(SalesListMode(mode)));
        const report::Table& t = r.tables.value(0);
        // The printed table has exactly one row per list row.
        QCOMPARE(t.rows.size(), list.rows.size());
        QCOMPARE(t.totalsLabel, countLine);
        const QVariantList totals = report::totalsRow(t);
        // Printed totals are whole numbers: qRound64 turns 661.70 into 662 for the credit list.
        QCOMPARE(totals.value(5).toLongLong(), qRound64(list.quantity));
        QCOMPARE(totals.value(6).toLongLong(), qRound64(list.weight)); // whole weight
        QCOMPARE(totals.value(8).toLongLong(), list.sumFi);
        QCOMPARE(totals.value(9).toLongLong(), list.payment);
        const QString shown = salesListCaption(u"حجره"_s, params);
        // The caption must end with the report title after " - ".
        QVERIFY2(shown.endsWith(u" - "_s + r.title), qPrintable(shown));
        if (!caption.isEmpty())
            QVERIFY2(shown.startsWith(caption), qPrintable(shown));
    }

    // One day's list names the day alone.
    void oneDayCaption()
    {
        // The start and end fall on the same day, so the caption must name that day alone.
        const SalesListParams params{u"1403/05/05"_s, u"1403/05/05"_s, {}, SalesListMode::All};
        QVERIFY(!salesListCaption(u"حجره"_s, params).contains(u"تا تاريخ"_s));
    }

    void salesListSheet()
    {
        const SalesListParams params{u"1403/05/01"_s, u"1403/05/31"_s, {}, SalesListMode::CreditWithoutPrice};
        // The sheet keeps the weight's decimals (40.25) where the printed totals round, and its
        // rows end in CRLF.
        const QString expected =
            u"تاریخ,شماره رسید,کد حساب,عنوان حساب,نام کالا,تعداد,وزن,فی,جمع فروش,پرداختی\n"
            "1403/05/05,4,300003,سوپر امید,انار,4,40.25,9,362,0\n"_s;
        QCOMPARE(report::csvRowsText(trading::salesListSheet(trading::salesList(m_temp.books(), params))),
                 QString(expected).replace(u"\n"_s, u"\r\n"_s));
    }

    void itemSums_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("toAcc");
        QTest::addColumn<QStringList>("rows"); // name, quantity, weight, price, amount
        // Rows come largest amount first. Per row, 618,000 / 565.7 ≈ 1,092.4 gives 1092, and
        // 50,250 / 40.25 ≈ 1,248.4 gives 1248.
        QTest::addColumn<QString>("totals");   // quantity, weight, average price, amount
        // The largest amount first; the price is the amount over the weight, the summary's the
        // plain average of the sales' prices.
        QTest::newRow("one consignor")
            << u"05"_s << u"500002"_s
            << QStringList{u"سیب 57 565.7 1092 618000"_s, u"پرتقال 3 30.5 2000 61000"_s,
                           u"موز 4 40.25 1248 50250"_s}
            << u"64 636.45 1300 729250"_s;
        // Widening the range to 500003 adds one row. That gives 729,250 + 462 = 729,712, 64 + 5 =
        // 69 pieces and 636.45 + 50.25 = 686.7 weight, and the average price moves from 1300 to
        // 1065.
        QTest::newRow("both consignors")
            << u"05"_s << u"500003"_s
            << QStringList{u"سیب 57 565.7 1092 618000"_s, u"پرتقال 3 30.5 2000 61000"_s,
                           u"موز 4 40.25 1248 50250"_s, u"انار 5 50.25 9 462"_s}
            << u"69 686.7 1065 729712"_s;
        // June holds a single item row, so its totals repeat that row.
        QTest::newRow("next month") << u"06"_s << u"500003"_s << QStringList{u"سیب 2 20 500 10000"_s}
                                    << u"2 20 500 10000"_s;
        // An empty month yields no rows and zeros everywhere, including the average price.
        QTest::newRow("nothing") << u"08"_s << u"500003"_s << QStringList{} << u"0 0 0 0"_s;
    }

    void itemSums()
    {
        QFETCH(QString, month);
        QFETCH(QString, toAcc);
        QFETCH(QStringList, rows);
        QFETCH(QString, totals);
        // Each month is read from its 1st to its 31st; the start account is always 500002.
        const ItemSumsParams params{u"1403/"_s + month + u"/01"_s, u"1403/"_s + month + u"/31"_s, u"500002"_s,
                                    toAcc};
        const ItemSalesSums sums = itemSalesSums(m_temp.books(), params);
        QStringList got;
        for (const ItemSalesSum& s : sums.rows)
            got.append(s.itemName + u' ' + QString::number(s.quantity) + u' ' + QString::number(s.weight) +
                       u' ' + QString::number(s.fi) + u' ' + QString::number(s.sumFi));
        QCOMPARE(got, rows);
        QCOMPARE(QString(QString::number(sums.quantity) + u' ' + QString::number(sums.weight) + u' ' +
                         QString::number(sums.averageFi) + u' ' + QString::number(sums.sumFi)),
                 totals);
    }

    void itemSumsPrinted()
    {
        const ItemSumsParams params{u"1403/05/01"_s, u"1403/05/31"_s, u"500002"_s, u"500002"_s};
        const report::Report r =
            itemSalesSumsReport(itemSalesSums(m_temp.books(), params), params, u"حجره"_s);
        QCOMPARE(r.title, u"سرجمع فروش کالاها"_s);
        QCOMPARE(r.fields.value(0).value, u"500002"_s);
        QCOMPARE(r.fields.value(1).value, u"500002"_s);
        const report::Table& t = r.tables.value(0);
        QCOMPARE(t.rows.value(0).value(0).toString(), u"سیب"_s);
        // Weight 565.7 prints as 566.
        QCOMPARE(t.rows.value(0).value(2).toLongLong(), 566); // 565.7 printed whole
        QCOMPARE(t.totalsLabel, u"جمع تعداد 3 فروش نسيه:"_s);
        const QVariantList totals = report::totalsRow(t);
        // The printed totals round too: 636.45 prints as 636, while the quantity 64, the average
        // 1300 and the 729,250 stay as computed.
        QCOMPARE(totals.value(1).toLongLong(), 64);
        QCOMPARE(totals.value(2).toLongLong(), 636);
        QCOMPARE(totals.value(3).toLongLong(), 1300);
        QCOMPARE(totals.value(4).toLongLong(), 729250);
    }

    // An item sold by the piece alone (no weight) has no price per weight instead of a failure.
    void itemSoldWithoutWeight()
    {
        // Inserts a July sale with weight 0 and price 0 but an amount of 42,000, outside the May
        // and June periods the other slots read.
        const db::Books& books = m_temp.books();
        db::ExecSQL(books, u"insert into "_s + books.yearTable(db::tables::Foroosh) +
                               u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi)"
                               " values (5, '1403/07/02', '300002', 2, 6, 0, 0, 42000)"_s);
        const ItemSalesSums sums =
            itemSalesSums(books, {u"1403/07/01"_s, u"1403/07/31"_s, u"500002"_s, u"500002"_s});
        // The row is deleted before any compare, because a failing QCOMPARE returns from the slot
        // and would leave the row in the shared books. The delete removes every sale dated
        // 1403/07/02.
        db::ExecSQL(books, u"delete from "_s + books.yearTable(db::tables::Foroosh) +
                               u" where Tarikh = '1403/07/02'"_s);
        QCOMPARE(sums.rows.size(), 1);
        // With zero weight the price is 0 rather than a division failure, and the amount still
        // sums.
        QCOMPARE(sums.rows.value(0).fi, qint64(0));
        QCOMPARE(sums.rows.value(0).sumFi, qint64(42000));
    }

    void oneItem_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("rows");    // waybill, date, buyer: the grid's order
        QTest::addColumn<QStringList>("printed"); // dates, in the printout's order
        QTest::addColumn<QString>("totals");      // quantity, weight, amount
        // The grid keeps waybill order, so the 05/20 sale comes third. The printout sorts by date
        // and puts it last.
        QTest::newRow("apples") << 1 << QStringList{u"1 1403/05/01 300002"_s, u"1 1403/05/02 300002"_s,
                                                    u"1 1403/05/20 300003"_s, u"3 1403/05/06 300002"_s,
                                                    u"3 1403/05/06 -"_s,      u"3 1403/05/07 300002"_s}
                                << QStringList{u"1403/05/01"_s, u"1403/05/02"_s, u"1403/05/06"_s,
                                               u"1403/05/06"_s, u"1403/05/07"_s, u"1403/05/20"_s}
                                << u"57 565.70 618000"_s;
        QTest::newRow("pomegranates") << 4 << QStringList{u"4 1403/05/05 300003"_s, u"4 1403/05/07 300003"_s}
                                      << QStringList{u"1403/05/05"_s, u"1403/05/07"_s} << u"5 50.25 462"_s;
        // Item 3 mixes a cash sale on waybill 2 with a credit sale on waybill 3, and both count.
        QTest::newRow("cash and credit")
            << 3 << QStringList{u"2 1403/05/05 -"_s, u"3 1403/05/06 300002"_s}
            << QStringList{u"1403/05/05"_s, u"1403/05/06"_s} << u"4 40.25 50250"_s;
    }

    void oneItem()
    {
        QFETCH(int, item);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, printed);
        QFETCH(QString, totals);
        // The item's name comes from master::Items, so the params carry the number and the name
        // together.
        const OneItemParams params{u"1403/05/01"_s, u"1403/05/31"_s, item,
                                   master::Items(m_temp.books()).name(item)};
        const OneItemSales sales = oneItemSales(m_temp.books(), params);
        QStringList got;
        for (const OneItemSale& s : sales.rows)
            got.append(QString::number(s.ladingNo) + u' ' + s.tarikh + u' ' +
                       (s.accNo.isEmpty() ? u"-"_s : s.accNo));
        QCOMPARE(got, rows);
        QCOMPARE(QString(QString::number(sales.quantity) + u' ' + two(sales.weight) + u' ' +
                         QString::number(sales.sumFi)),
                 totals);
        // The grid rows built from the same params must count the same as the list.
        QCOMPARE(oneItemRows(m_temp.books(), params)->recordCount(), rows.size());

        const report::Report r = oneItemReport(sales, params, u"حجره"_s);
        QCOMPARE(r.title, oneItemTitle(params));
        // The title begins with the item number followed by " ( ".
        QVERIFY(r.title.startsWith(u"فروش کالاي شماره "_s + QString::number(item) + u" ( "_s));
        const report::Table& t = r.tables.value(0);
        QStringList dates;
        for (const QVariantList& row : t.rows)
            dates.append(row.value(0).toString());
        QCOMPARE(dates, printed);
        // The totals label embeds the number of sales, for example 6 for item 1.
        QCOMPARE(t.totalsLabel,
                 QString(u"جمع تعداد "_s + QString::number(rows.size()) + u" فروش اين کالا :"_s));
        // Totals column 2 is the rounded quantity and column 5 the amount.
        QCOMPARE(report::totalsRow(t).value(2).toLongLong(), qRound64(sales.quantity));
        QCOMPARE(report::totalsRow(t).value(5).toLongLong(), sales.sumFi);
    }
};

QTEST_MAIN(TestTradeReportsSales)
#include "tst_trade_reports_sales.moc"

// The sales reports of the main window: the commands' dialogs and what they hand on, the grid
// windows of the sales list and of one item driven by their keys, and the item dialog.
#include "trading/trade_reports_fixture.h"

#include "foundation/jalali_calendar.h"
#include "report/xlsx_reader.h"
#include "shell/screenshots.h"
#include "support/key_typing.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "trading/forms/item_date_range_dialog.h"
#include "trading/forms/item_sales_screen.h"
#include "trading/forms/sales_list_screen.h"
#include "trading/forms/sales_reports.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/app_look.h"
#include "ui/function_keys.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

using namespace trading;
using namespace tradingtest;

namespace {

enum Command { ListCmd, CustomerListCmd, SumsCmd };

// A dialog's answer: the range of May, the account (a range up to 500003 for the sums), or
// nothing after Esc.
struct DialogAnswer {
    bool answered = true;
    QString account;

    // Serves as every dialog hook of SalesReports: it writes the May dates and the account only
    // when answered and empties them on Esc, but sets toAccNo to 500003 in both cases, then
    // returns answered so the caller knows whether the dialog was accepted.
    bool fill(foundation::ReportParams& p) const
    {
        p.fromDate = answered ? u"1403/05/01"_s : QString();
        p.toDate = answered ? u"1403/05/31"_s : QString();
        p.accNo = answered ? account : QString();
        p.toAccNo = u"500003"_s;
        return answered;
    }
};

} // namespace

class TestSalesReports : public QObject {
    Q_OBJECT

    testsupport::TempBooks m_temp;

private slots:
    // The look is applied once, and the trade year and its sales rows go into the shared temporary
    // books, so every test below reads the same figures: nine credit rows, two cash rows and six
    // sales of item 1.
    void initTestCase()
    {
        ui::applyApplicationLook(*qApp);
        addTradeReportYear(m_temp.books());
        addSalesReportRows(m_temp.books());
    }

    // Drops whenModal callbacks that a failed test left waiting, so they cannot catch the next
    // test's dialog.
    void cleanup() { testsupport::forgetPendingModals(); }

    void commands_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("outcome"); // the list's customer and mode, or the preview
        // The account 500002 never reaches the plain list: without the customer form the list has
        // no customer, shown here as "every customer", and Credit comes back as mode 1.
        QTest::newRow("credit sales") << int(ListCmd) << true << u"500002"_s << u"every customer, mode 1"_s;
        QTest::newRow("credit sales, Esc") << int(ListCmd) << false << QString() << QString();
        QTest::newRow("one customer") << int(CustomerListCmd) << true << u"300003"_s << u"300003, mode 1"_s;
        // The customer form answered with an empty account produces no list, so nothing is
        // recorded and the outcome stays empty.
        QTest::newRow("one customer, no account") << int(CustomerListCmd) << true << QString() << QString();
        QTest::newRow("one customer, Esc") << int(CustomerListCmd) << false << u"300003"_s << QString();
        // For the sums command the outcome is the report's title followed by the row count of its
        // first table, four item rows here.
        QTest::newRow("sums per item") << int(SumsCmd) << true << u"500002"_s << u"سرجمع فروش کالاها: 4"_s;
        QTest::newRow("sums per item, Esc") << int(SumsCmd) << false << u"500002"_s << QString();
    }

    void commands()
    {
        QFETCH(int, command);
        QFETCH(bool, answered);
        QFETCH(QString, account);
        QFETCH(QString, outcome);
        foundation::ReportParams params;
        forms::SalesReports reports(m_temp.books(), marketState(), params);
        const DialogAnswer answer{answered, account};
        // One lambda goes into all three hooks, so whichever dialog the command opens receives
        // this row's answer.
        const auto fill = [answer](foundation::ReportParams& p) { return answer.fill(p); };
        reports.askDates = fill;
        reports.askAccountAndDates = fill;
        reports.askAccountRange = fill;
        QString seen;
        // Only itemSums reaches showReport; for the list commands the outcome is built from the
        // returned parameters instead.
        reports.showReport = [&seen](const report::Report& r) {
            seen = r.title + u": "_s + QString::number(r.tables.value(0).rows.size());
        };
        if (command == SumsCmd) {
            reports.itemSums();
        } else {
            // askSalesList returns nothing on Esc or, for the customer form, on an empty account;
            // otherwise it returns the dates the dialog filled, the customer and the mode.
            const std::optional<SalesListParams> list =
                reports.askSalesList(SalesListMode::Credit, command == CustomerListCmd);
            if (list) {
                QCOMPARE(list->fromDate, u"1403/05/01"_s);
                QCOMPARE(list->toDate, u"1403/05/31"_s);
                seen = (list->accNo.isEmpty() ? u"every customer"_s : list->accNo) + u", mode "_s +
                       QString::number(int(list->mode));
            }
        }
        QCOMPARE(seen, outcome);
    }

    // The list in its window: caption, rows and totals, then each button by its key.
    void salesListWindow()
    {
        testsupport::ScriptedPrompt prompt;
        forms::SalesListScreen screen(m_temp.books(), marketState());
        // The braces give from date, to date, customer (empty for every customer) and mode.
        screen.showList({u"1403/05/01"_s, u"1403/05/31"_s, {}, SalesListMode::Credit});
        QCOMPARE(screen.objectName(), u"FRPNesiehGrd"_s);
        // The caption joins a fixed prefix, both dates in long Jalali form and the name of the
        // mode.
        const QString caption = u"حق العمل کاری نمونه - از تاريخ: "_s +
                                foundation::LongJalaliDate(u"1403/05/01"_s) + u"    تا تاريخ: "_s +
                                foundation::LongJalaliDate(u"1403/05/31"_s) + u" - فروشهاي نسيه"_s;
        QCOMPARE(screen.windowTitle(), caption);
        ui::AGridModel* model = screen.grid()->model();
        QCOMPARE(model->rowCount(), 9);
        // Totals of SumFi and of Payment over all nine rows.
        QCOMPARE(model->totals(model->getColNo(u"SumFi"_s)).all, 694712.0);
        QCOMPARE(model->totals(model->getColNo(u"Payment"_s)).all, 50.0);
        QCOMPARE(model->GetText(3, u"AccOnvan"_s), u"سوپر امید"_s);

        QList<qint64> opened;
        screen.openReceipt = [&opened](qint64 ladingNo) { opened.append(ladingNo); };
        QList<report::Report> printed;
        screen.showReport = [&printed](const report::Report& r) { printed.append(r); };
        QTemporaryDir dir;
        const QString path = dir.filePath(u"sales.xlsx"_s);
        screen.chooseSpreadsheetPath = [&path](const QString&) { return path; };

        // Installed on the whole application, the dispatcher sends the function keys pressed in
        // the grid to the screen the lambda returns; it is removed at the end so later tests do
        // not get it.
        ui::FunctionKeyDispatcher dispatcher([&screen] { return static_cast<QWidget*>(&screen); });
        qApp->installEventFilter(&dispatcher);
        QVERIFY(testsupport::showActive(screen));
        saveShot(screen, u"sales_list"_s);
        screen.grid()->setFocus();
        // With row 4 current, F7 opens that row's receipt, 2; the double click on row 8 then opens
        // receipt 4, so both ways reach openReceipt in that order.
        screen.grid()->goToRadif(4);
        testsupport::pressInFocus(Qt::Key_F7);
        emit screen.grid()->OnADblClick(screen.grid(), ui::ExistRow, 8, u"Tarikh"_s);
        QCOMPARE(opened, (QList<qint64>{2, 4}));

        testsupport::pressInFocus(Qt::Key_F9);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.at(0).title, u"فروشهاي نسيه"_s);
        QCOMPARE(printed.at(0).tables.value(0).rows.size(), 9);

        // F2 writes the list to the path the hook returns; the sheet holds a header row and the
        // nine rows, hence 10.
        testsupport::pressInFocus(Qt::Key_F2);
        report::XlsxReader book;
        QString error;
        QVERIFY2(book.open(path, &error), qPrintable(error));
        QCOMPARE(book.sheetNames(), QStringList{u"Sheet1"_s});
        const std::optional<report::SheetTable> sheet = book.readSheet(0, &error);
        QVERIFY2(sheet, qPrintable(error));
        QCOMPARE(sheet->rowCount(), 10);
        QCOMPARE(sheet->text(0, 0), u"تاریخ"_s);
        QCOMPARE(sheet->text(0, 9), u"پرداختی"_s);
        QCOMPARE(sheet->text(3, 3), u"سوپر امید"_s);
        QCOMPARE(sheet->text(3, 8), u"12000"_s);

        // Another list into the open window.
        screen.showList({u"1403/05/01"_s, u"1403/05/31"_s, {}, SalesListMode::Cash});
        QVERIFY(screen.windowTitle().endsWith(u" - فروشهاي نقدي"_s));
        // The same model object is refilled: the two cash rows replace the nine credit rows.
        QCOMPARE(model->rowCount(), 2);
        // No message was prompted through the whole window's run.
        QVERIFY(prompt.messages().isEmpty());

        screen.grid()->setFocus();
        // Esc in the grid closes the window.
        testsupport::pressInFocus(Qt::Key_Escape);
        QVERIFY(!screen.isVisible());
        qApp->removeEventFilter(&dispatcher);
    }

    void itemSalesWindow()
    {
        forms::ItemSalesScreen screen(m_temp.books(), marketState());
        screen.showItem({u"1403/05/01"_s, u"1403/05/31"_s, 1, u"سیب"_s});
        QCOMPARE(screen.objectName(), u"FRPSaleOneItemGrd"_s);
        QVERIFY(screen.windowTitle().endsWith(u" - فروش کالاي شماره 1 ( سیب )"_s));
        // The item window has no spreadsheet button, so only F7 and F9 are tried below.
        QVERIFY(!screen.spreadsheetButton());
        ui::AGridModel* model = screen.grid()->model();
        QCOMPARE(model->rowCount(), 6);
        QCOMPARE(model->totals(model->getColNo(u"SumFi"_s)).all, 618000.0);

        QList<qint64> opened;
        screen.openReceipt = [&opened](qint64 ladingNo) { opened.append(ladingNo); };
        QList<report::Report> printed;
        screen.showReport = [&printed](const report::Report& r) { printed.append(r); };
        ui::FunctionKeyDispatcher dispatcher([&screen] { return static_cast<QWidget*>(&screen); });
        qApp->installEventFilter(&dispatcher);
        QVERIFY(testsupport::showActive(screen));
        screen.grid()->setFocus();
        // Row 4 of the item's six rows belongs to receipt 3.
        screen.grid()->goToRadif(4);
        testsupport::pressInFocus(Qt::Key_F7);
        QCOMPARE(opened, QList<qint64>{3});
        testsupport::pressInFocus(Qt::Key_F9);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.at(0).title, u"فروش کالاي شماره 1 ( سیب )"_s);
        // Printed by date: waybill 1's sale of the 20th comes last.
        QCOMPARE(printed.at(0).tables.value(0).rows.last().value(0).toString(), u"1403/05/20"_s);
        qApp->removeEventFilter(&dispatcher);
    }

    // The item dialog: a code of no item and an empty box are refused, an empty box left offers
    // the item list, "تاييد" hands the item and the range on; Esc produces nothing.
    void itemDialog()
    {
        testsupport::ScriptedPrompt prompt;
        foundation::ReportParams params;
        params.fromDate = u"1403/05/01"_s;
        params.toDate = u"1403/05/31"_s;
        forms::SalesReports reports(m_temp.books(), marketState(), params);
        QStringList shown;
        bool listOffered = false;
        // The callback runs when the next modal dialog opens; askOneItem below blocks in that
        // dialog, so every check here runs inside it, and closed turns true once the callback has
        // finished.
        auto closed = testsupport::whenModal([&](QWidget* w) {
            auto* d = testsupport::as<forms::ItemDateRangeDialog>(w);
            d->pickItem = [&listOffered] {
                listOffered = true;
                return u"4"_s;
            };
            QCOMPARE(d->windowTitle(), u"از تاريخ تا تاريخ "_s);
            // With the item box empty, OK shows noItemMessage and keeps the dialog open.
            d->okButton()->click(); // no item yet
            shown.append(prompt.lastText());
            // 99 is the code of no item, so OK shows badItemMessage.
            d->itemBox()->setText(u"99"_s);
            d->okButton()->click();
            shown.append(prompt.lastText());
            d->itemBox()->clear();
            d->itemBox()->setFocus();
            // Return on the empty box calls pickItem; its answer 4 fills the name box with that
            // item's name.
            testsupport::pressIn(d, Qt::Key_Return); // leaves the empty box: the item list
            testsupport::settle();
            shown.append(d->nameBox()->text());
            // F2 accepts the dialog with item 4.
            testsupport::pressIn(d, Qt::Key_F2);
        });
        const std::optional<OneItemParams> chosen = reports.askOneItem();
        QTRY_VERIFY(*closed);
        QCOMPARE(shown, (QStringList{forms::ItemDateRangeDialog::noItemMessage(),
                                     forms::ItemDateRangeDialog::badItemMessage(), u"انار"_s}));
        QVERIFY(listOffered);
        QVERIFY(chosen);
        // The item comes from pickItem and the dates from the params passed to SalesReports.
        QCOMPARE(chosen->itemNo, qint64(4));
        QCOMPARE(chosen->itemName, u"انار"_s);
        QCOMPARE(chosen->fromDate, u"1403/05/01"_s);
        QCOMPARE(chosen->toDate, u"1403/05/31"_s);

        // Esc gives nothing even with an item typed.
        auto left = testsupport::whenModal([](QWidget* w) {
            auto* d = testsupport::as<forms::ItemDateRangeDialog>(w);
            d->itemBox()->setText(u"1"_s);
            testsupport::pressIn(d, Qt::Key_Escape);
        });
        QVERIFY(!reports.askOneItem());
        QTRY_VERIFY(*left);
        // Esc also empties the dates of the params held by SalesReports.
        QVERIFY(params.fromDate.isEmpty());
    }
};

QTEST_MAIN(TestSalesReports)
#include "tst_sales_reports.moc"

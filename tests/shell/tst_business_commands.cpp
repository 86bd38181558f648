/*
 * Checks that installing the business commands on a main window enables their menu items and tool
 * buttons, and that triggering them opens the right screens. Some commands must open only once,
 * the sales lists share one window, and some open a preview or reconciliation dialog. Each test
 * builds temporary books, a program state and a main window, then calls InstallBusinessCommands.
 * Modal dialogs are answered through whenModal handlers, and ScriptedPrompt catches any messages.
 */
#include "accounting/forms/statement_screen.h"
#include "db/layout_stamp.h"
#include "db/query_routines.h"
#include "db/schema_upgrade.h"
#include "money/forms/daily_cash_screen.h"
#include "session/program_state.h"
#include "shell/forms/business_commands.h"
#include "shell/forms/main_window.h"
#include "shell/menu_ids.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "trading/forms/goods_receipt_screen.h"
#include "trading/forms/price_difference_command.h"
#include "trading/forms/sales_list_screen.h"
#include "ui/app_look.h"

#include "shell/screenshots.h"
#include "support/modal_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

namespace menu = shell::menu;
using namespace Qt::StringLiterals;

namespace {

// The screens of one class open in the main window's work area.
template <class Form> QList<Form*> openScreens(const shell::MainWindow& w)
{
    // Other widget classes fail the qobject_cast and are skipped. Screens come back in the order
    // of the work area's sub-window list.
    QList<Form*> open;
    for (QMdiSubWindow* sub : w.workArea()->subWindowList())
        if (auto* f = qobject_cast<Form*>(sub->widget()))
            open << f;
    return open;
}

// A main window with every business command, shown at a desktop's size over a new company.
struct ShownDesk {
    testsupport::TempBooks books;
    testsupport::ScriptedPrompt prompt;
    session::ProgramState state;
    // The window takes the state, so state has to be declared before w, because members are built
    // in declaration order.
    shell::MainWindow w{state};

    // The commands are installed before the window is shown at 1280 by 800.
    ShownDesk()
    {
        shell::InstallBusinessCommands(w, state, books.books());
        w.resize(1280, 800);
        w.show();
    }
};

} // namespace

// The bookkeeping commands of the main window reach their screens.
class TestBusinessCommands : public QObject {
    Q_OBJECT
private slots:
    // The application look is applied once, before any test runs.
    void initTestCase() { ui::applyApplicationLook(*qApp); }

    // One row per menu id. Each row is checked in a fresh window, so that one item's state cannot
    // leak into another's.
    void builtScreensAreEnabled_data()
    {
        QTest::addColumn<QString>("item");
        for (menu::Id item : {menu::Accounts,
                              menu::Items,
                              menu::PackagingKinds,
                              menu::DailyCash,
                              menu::RepeatedCashDescriptions,
                              menu::TillReport,
                              menu::CashByDay,
                              menu::PersonStatement,
                              menu::PlainStatement,
                              menu::PrintDayStatements,
                              menu::AccountListReport,
                              menu::PrintDaySettlements,
                              menu::PrintConsignorSettlements,
                              menu::PrintUnprintedSettlements,
                              menu::ZeroCommissionWaybills,
                              menu::GoodsReceipt,
                              menu::IssueCheque,
                              menu::UnpassedIssuedCheques,
                              menu::ReceivedChequesByParty,
                              menu::ChequesAwaitingCollection,
                              menu::ChequesSpentToParty,
                              menu::IssuedChequesByBank,
                              menu::IssuedChequesByParty,
                              menu::PrintCheque,
                              menu::CreditSales,
                              menu::SalesOfCustomer,
                              menu::CashSales,
                              menu::AllSales,
                              menu::CreditSalesWithoutPrice,
                              menu::SalesSumsByItem,
                              menu::SalesOfOneItem,

                              menu::ConsignorSettlementList,
                              menu::DetailedSettlementList,
                              menu::ConsignorRemainingGoods,
                              menu::RemainingGoodsByItem,
                              menu::PriceDifferences})
            QTest::newRow(item.data()) << QString(item);
        for (menu::Id item : {menu::PurchasesOfConsignor, menu::PurchasesWithoutPrice, menu::IncomeSummary,
                              menu::PurchaseProfitByItem, menu::CommissionByConsignor})
            QTest::newRow(item.data()) << QString(item);
    }
    void builtScreensAreEnabled()
    {
        QFETCH(QString, item);
        testsupport::TempBooks books;
        session::ProgramState state;
        shell::MainWindow w(state);
        // A fresh main window shows the item disabled. Only InstallBusinessCommands enables it.
        QVERIFY(!w.menuItem(item)->isEnabled());
        shell::InstallBusinessCommands(w, state, books.books());
        QVERIFY(w.menuItem(item)->isEnabled());
    }

    void chequeToolButtonsAreEnabled()
    {
        testsupport::TempBooks books;
        session::ProgramState state;
        shell::MainWindow w(state);
        shell::InstallBusinessCommands(w, state, books.books());
        // Tool buttons are reached by index. The trailing comments give their captions.
        QVERIFY(w.toolButton(4)->isEnabled());  // صدور  چک
        QVERIFY(w.toolButton(10)->isEnabled()); // چکهاي پاس نشده
    }

    // "ليست صافيهاي صاحب بار" pops up the three lists of the button " ليست صافيها   ".
    void settlementListsPopUp()
    {
        testsupport::TempBooks books;
        session::ProgramState state;
        shell::MainWindow w(state);
        shell::InstallBusinessCommands(w, state, books.books());
        w.show();
        QVERIFY(w.toolButton(9)->isEnabled());
        QVERIFY(w.toolButton(11)->isEnabled()); // الباقي مانده بارها
        // The popup holds exactly three actions, all enabled. Triggering the consignor settlement
        // list item shows this popup.
        QMenu* popup = w.popupMenu(menu::SettlementListsPopup);
        QVERIFY(popup);
        QCOMPARE(popup->actions().size(), 3);
        for (const QAction* action : popup->actions())
            QVERIFY2(action->isEnabled(), qPrintable(action->text()));
        w.menuItem(menu::ConsignorSettlementList)->trigger();
        QTRY_VERIFY(popup->isVisible());
        popup->close();
    }

    // A price-difference statement on screen is not the statement window: "صورتحساب شخص" still asks.
    void statementBesidePriceDifferences()
    {
        testsupport::TempBooks books;
        testsupport::ScriptedPrompt prompt;
        session::ProgramState state;
        shell::MainWindow w(state);
        shell::InstallBusinessCommands(w, state, books.books());
        w.show();
        accounting::forms::StatementParams params;
        trading::forms::PriceDifferenceCommand prices(books.books(), {}, params, &w);
        // This replaces the account-and-date dialog with a function that sets the account and
        // returns true, so open() gives back a screen without any dialog.
        prices.askAccountAndDates = [](accounting::forms::StatementParams& p) {
            p.range.accNo = u"500001"_s;
            return true;
        };
        auto* screen = prices.open();
        QVERIFY(screen);
        w.ShowChild(screen);
        // The handler presses Escape in whatever modal dialog appears. The test passes only if the
        // person statement still shows a dialog even though a price-difference screen is already
        // shown.
        auto asked =
            testsupport::whenModal([](QWidget* dialog) { testsupport::pressIn(dialog, Qt::Key_Escape); });
        w.menuItem(menu::PersonStatement)->trigger();
        QTRY_VERIFY(*asked);
    }

    void receiptsAndPaymentsOpenOnce()
    {
        testsupport::TempBooks books;
        testsupport::ScriptedPrompt prompt;
        session::ProgramState state;
        shell::MainWindow w(state);
        shell::InstallBusinessCommands(w, state, books.books());
        w.show();
        // Triggering the item twice still leaves exactly one daily cash screen, and no messages
        // are shown.
        w.menuItem(menu::DailyCash)->trigger();
        w.menuItem(menu::DailyCash)->trigger();
        QCOMPARE(openScreens<money::forms::DailyCashScreen>(w).size(), 1);
        QVERIFY(prompt.messages().isEmpty());
    }

    void goodsReceiptOpensWithItsSettlement()
    {
        ShownDesk desk;
        shell::MainWindow& w = desk.w;
        QVERIFY(w.toolButton(1)->isEnabled()); // BB1 runs the receipt
        w.menuItem(menu::GoodsReceipt)->trigger();
        w.menuItem(menu::GoodsReceipt)->trigger();
        const QList<trading::forms::GoodsReceiptScreen*> open =
            openScreens<trading::forms::GoodsReceiptScreen>(w);
        QCOMPARE(open.size(), 1);
        // saveShot writes a picture only when KELVARAN_SHOTS names a folder.
        saveShot(w, QStringLiteral("goods_receipt"));
        // Both hooks are set on the opened receipt screen.
        QVERIFY(open.first()->OpenSettlement); // "بارنامه (F9)" reaches the settlement screen
        QVERIFY(open.first()->RefreshStatusBar);
    }

    // The sales lists share one window: the next list, after its dialog, replaces the shown one.
    void salesListsShareOneWindow()
    {
        ShownDesk desk;
        shell::MainWindow& w = desk.w;
        QVERIFY(w.toolButton(14)->isEnabled()); // فروشهاي نسيه
        QVERIFY(w.toolButton(15)->isEnabled()); // کل فروشها
        for (menu::Id item : {menu::CreditSales, menu::CashSales}) {
            // Each list first shows a dialog, which is answered with F2. After both, one window is
            // left, in Cash mode.
            auto answered =
                testsupport::whenModal([](QWidget* dialog) { testsupport::pressIn(dialog, Qt::Key_F2); });
            w.menuItem(item)->trigger();
            QTRY_VERIFY(*answered);
        }
        const QList<trading::forms::SalesListScreen*> open = openScreens<trading::forms::SalesListScreen>(w);
        QCOMPARE(open.size(), 1);
        QCOMPARE(int(open.first()->params().mode), int(trading::SalesListMode::Cash));
        QVERIFY(desk.prompt.messages().isEmpty());

        // A row's receipt opens only for a user whose receipt button is enabled.
        w.toolButton(1)->setEnabled(false);
        // Opening a row's receipt depends on tool button 1. While it is disabled, no receipt
        // screen opens.
        open.first()->openReceipt(1);
        QVERIFY(openScreens<trading::forms::GoodsReceiptScreen>(w).isEmpty());
        w.toolButton(1)->setEnabled(true);
        open.first()->openReceipt(1);
        QCOMPARE(openScreens<trading::forms::GoodsReceiptScreen>(w).size(), 1);
    }

    void accountListPrintsInPreview()
    {
        testsupport::TempBooks books;
        testsupport::ScriptedPrompt prompt;
        session::ProgramState state;
        state.config.T1 = QStringLiteral("بارفروشي نمونه");
        shell::MainWindow w(state);
        shell::InstallBusinessCommands(w, state, books.books());
        QString shown;
        // The handler records the class name of the first modal window and rejects it, which lets
        // trigger() return.
        testsupport::whenModal([&](QWidget* modal) {
            shown = QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog*>(modal)->reject();
        });
        w.menuItem(menu::AccountListReport)->trigger();
        QCOMPARE(shown, QStringLiteral("report::ReportPreview"));
        QVERIFY(prompt.messages().isEmpty());
    }

    // The reconciliation brings an old company file up to date before its checks run.
    void reconciliationUpgradesTheLayoutFirst()
    {
        testsupport::TempBooks books;
        testsupport::ScriptedPrompt prompt;
        // Setting Vrsn to '1399' makes the company's stored layout older than the program's.
        db::ExecSQL(books.books(), u"UPDATE ac_t_nn$Config SET Vrsn = '1399'"_s);
        session::ProgramState state;
        shell::MainWindow w(state);
        shell::InstallBusinessCommands(w, state, books.books());
        QString shown;
        QString stampWhenShown;
        testsupport::whenModal([&](QWidget* modal) {
            shown = QString::fromLatin1(modal->metaObject()->className());
            // The stamp is read while the reconciliation dialog is open. It has to already equal
            // the program's layout, so the upgrade ran before the dialog appeared.
            stampWhenShown = db::storedLayoutStamp(books.books());
            static_cast<QDialog*>(modal)->reject();
        });
        w.menuItem(menu::Reconciliation)->trigger();
        QCOMPARE(shown, u"accounting::forms::ReconciliationScreen"_s);
        QCOMPARE(stampWhenShown, db::programLayout().text());
    }
};

QTEST_MAIN(TestBusinessCommands)
#include "tst_business_commands.moc"

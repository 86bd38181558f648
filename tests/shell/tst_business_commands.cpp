#include "money/forms/daily_cash_screen.h"
#include "session/program_state.h"
#include "shell/forms/business_commands.h"
#include "shell/forms/main_window.h"
#include "shell/menu_ids.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "trading/forms/goods_receipt_screen.h"
#include "ui/app_look.h"

#include "shell/screenshots.h"
#include "support/modal_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>

namespace menu = shell::menu;

// The bookkeeping commands of the main window reach their screens.
class TestBusinessCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::applyApplicationLook(*qApp); }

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
                              menu::PrintCheque})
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
        QVERIFY(w.toolButton(4)->isEnabled());  // صدور  چک
        QVERIFY(w.toolButton(10)->isEnabled()); // چکهاي پاس نشده
    }

    void receiptsAndPaymentsOpenOnce()
    {
        testsupport::TempBooks books;
        testsupport::ScriptedPrompt prompt;
        session::ProgramState state;
        shell::MainWindow w(state);
        shell::InstallBusinessCommands(w, state, books.books());
        w.show();
        w.menuItem(menu::DailyCash)->trigger();
        w.menuItem(menu::DailyCash)->trigger();
        int open = 0;
        for (QMdiSubWindow* sub : w.workArea()->subWindowList())
            open += qobject_cast<money::forms::DailyCashScreen*>(sub->widget()) ? 1 : 0;
        QCOMPARE(open, 1);
        QVERIFY(prompt.messages().isEmpty());
    }

    void goodsReceiptOpensWithItsSettlement()
    {
        testsupport::TempBooks books;
        testsupport::ScriptedPrompt prompt;
        session::ProgramState state;
        shell::MainWindow w(state);
        shell::InstallBusinessCommands(w, state, books.books());
        w.resize(1280, 800);
        w.show();
        QVERIFY(w.toolButton(1)->isEnabled()); // BB1 runs the receipt
        w.menuItem(menu::GoodsReceipt)->trigger();
        w.menuItem(menu::GoodsReceipt)->trigger();
        QList<trading::forms::GoodsReceiptScreen*> open;
        for (QMdiSubWindow* sub : w.workArea()->subWindowList())
            if (auto* f = qobject_cast<trading::forms::GoodsReceiptScreen*>(sub->widget()))
                open << f;
        QCOMPARE(open.size(), 1);
        saveShot(w, QStringLiteral("goods_receipt"));
        QVERIFY(open.first()->OpenSettlement); // "بارنامه (F9)" reaches the settlement screen
        QVERIFY(open.first()->RefreshStatusBar);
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
        testsupport::whenModal([&](QWidget* modal) {
            shown = QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog*>(modal)->reject();
        });
        w.menuItem(menu::AccountListReport)->trigger();
        QCOMPARE(shown, QStringLiteral("report::ReportPreview"));
        QVERIFY(prompt.messages().isEmpty());
    }
};

QTEST_MAIN(TestBusinessCommands)
#include "tst_business_commands.moc"

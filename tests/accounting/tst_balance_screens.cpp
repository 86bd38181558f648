/*
 * Drives the balance-list dialog, the account pick dialog, the balance commands and the
 * reconciliation screen through their widgets and hooks. The dialog tests check that a key press
 * or a set of clicks ends in an accepted dialog carrying the matching request. The pick test
 * stores a hand-picked selection in a temporary company and checks that only the first of two
 * reports uses it. The reconciliation test compares the screen's text before and after one extra
 * line.
 */
#include "accounting/forms/account_pick_dialog.h"
#include "accounting/forms/balance_commands.h"
#include "accounting/forms/balance_list_dialog.h"
#include "accounting/forms/reconciliation_screen.h"
#include "balance_rows.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/aedit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Two debtor customers (1,500 and 300) and one creditor consignor (800), all dated on the
// context's today. Three accounts therefore have a balance, two of them in group 30.
void addCustomers(const db::Books& books)
{
    testrows::addAccount(books, u"300002"_s, u"بهرام"_s);
    testrows::addAccount(books, u"300003"_s, u"کاظم"_s);
    testrows::addAccount(books, u"500002"_s, u"احمد"_s);
    testrows::addLine(books, u"1403/05/10"_s, u"300002"_s, 1500, 0, u"F"_s);
    testrows::addLine(books, u"1403/05/10"_s, u"300003"_s, 300, 0, u"F"_s);
    testrows::addLine(books, u"1403/05/10"_s, u"500002"_s, 0, 800, u"BB"_s);
}

// Operator 1 matches the AccountSelection of operator 1 that stores the picks below, so the
// commands see those picks.
accounting::StatementContext context()
{
    accounting::StatementContext c;
    c.today = u"1403/05/10"_s;
    c.managerFlag = 1;
    c.operatorNo = 1;
    return c;
}

} // namespace

class TestBalanceScreens : public QObject {
    Q_OBJECT

private slots:
    void functionKeysRunAGroup_data();
    void functionKeysRunAGroup();
    void dialogChoices();
    void pickedAccountsServeOneReport();
    void reconciliationScreenShowsTheChecks();

private:
    testsupport::ScriptedPrompt m_prompt;
};

void TestBalanceScreens::functionKeysRunAGroup_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("group");
    QTest::newRow("F3: the customers") << int(Qt::Key_F3) << u"30"_s;
    QTest::newRow("F4: the consignors") << int(Qt::Key_F4) << u"50"_s;
}

// A single F3 or F4 on the from box accepts the dialog and sets both ends of the range to that
// key's group, "30" or "50".
void TestBalanceScreens::functionKeysRunAGroup()
{
    QFETCH(int, key);
    QFETCH(QString, group);
    accounting::forms::BalanceListDialog dialog(accounting::BalanceListRequest{});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.fromBox(), Qt::Key(key));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.request().range.from, group);
    QCOMPARE(dialog.request().range.to, group);
}

void TestBalanceScreens::dialogChoices()
{
    accounting::forms::BalanceListDialog dialog(accounting::BalanceListRequest{});
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClicks(dialog.fromBox(), u"3"_s);
    QTest::keyClicks(dialog.toBox(), u"309999"_s);
    dialog.kindGroup()->button(1)->click();  // "بدهکاران"
    dialog.orderGroup()->button(2)->click(); // by account number
    // F2 accepts the dialog with what was typed and clicked. Button 1 of the kind group must yield
    // Debtors, and button 2 of the order group must yield AccountNumber.
    QTest::keyClick(dialog.toBox(), Qt::Key_F2);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const accounting::BalanceListRequest r = dialog.request();
    QCOMPARE(r.range.from, u"3"_s);
    QCOMPARE(r.range.to, u"309999"_s);
    QCOMPARE(r.kind, accounting::BalanceKind::Debtors);
    QCOMPARE(r.order, accounting::BalanceOrder::AccountNumber);
    // No account was picked in this dialog, so the request stays range-based.
    QVERIFY(!r.handPicked);
}

void TestBalanceScreens::pickedAccountsServeOneReport()
{
    testsupport::TempBooks temp;
    addCustomers(temp.books());
    // The pick dialog: tick the second customer only and store.
    accounting::forms::AccountPickDialog pick(accounting::AccountSelection(temp.books(), 1),
                                              {u"30"_s, u"30"_s}, true);
    // Of the range 30 to 30, only the two customers with a balance are offered, so item 1 is
    // 300003.
    QCOMPARE(pick.list()->topLevelItemCount(), 2);
    pick.list()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    pick.storeButton()->click();
    QCOMPARE(pick.result(), int(QDialog::Accepted));

    accounting::forms::BalanceParams params;
    accounting::forms::BalanceCommands commands(temp.books(), context(), params, false, nullptr);
    QList<report::Report> shown;
    // Reports are collected in call order instead of being shown.
    commands.reportSink = [&](const report::Report& r, accounting::forms::ReportOutput, const QString&) {
        shown.append(r);
    };
    int asked = 0;
    // The hook stands in for the dialog, and each call to balanceList asks it once. Only the first
    // request is marked hand-picked, so the first report lists the stored pick and the second goes
    // back to the empty range.
    commands.askBalanceList = [&](accounting::BalanceListRequest& request) {
        request.handPicked = ++asked == 1; // picked in the first dialog only
        request.order = accounting::BalanceOrder::AccountNumber;
        return true;
    };
    commands.balanceList(accounting::BalanceListLayout::Graphical);
    commands.balanceList(accounting::BalanceListLayout::Graphical);
    QCOMPARE(shown.size(), 2);
    // The first report holds just the ticked account 300003.
    QCOMPARE(shown.at(0).tables.at(0).rows.size(), 1);
    QCOMPARE(shown.at(0).tables.at(0).rows.at(0).at(0), QVariant(u"300003"_s));
    // The next report is of the range again: all three accounts.
    QCOMPARE(shown.at(1).tables.at(0).rows.size(), 3);
}

void TestBalanceScreens::reconciliationScreenShowsTheChecks()
{
    // The first screen lives in its own block so the name can be reused for the second screen.
    testsupport::TempBooks temp;
    addCustomers(temp.books());
    {
        accounting::forms::ReconciliationScreen screen(temp.books());
        QCOMPARE(screen.objectName(), u"TFMoghayarat"_s);
        QVERIFY(screen.text()->isReadOnly());
        QCOMPARE(screen.text()->toPlainText(), u"هيچگونه مغايرتي پيدا نگرديد."_s);
    }
    // One more line for 300002, dated 1403/05/11 and carrying 100001, is enough for a screen built
    // afterwards to name that date in its text.
    testrows::addLine(temp.books(), u"1403/05/11"_s, u"300002"_s, 0, 50, u"D"_s, 100001);
    accounting::forms::ReconciliationScreen screen(temp.books());
    QCOMPARE(screen.text()->toPlainText(),
             u"- دريافت و پرداخت در تاريخهاي (1403/05/11) اشکال دارد. روی فرم همان تاریخ F2 بزنید"_s);
}

QTEST_MAIN(TestBalanceScreens)
#include "tst_balance_screens.moc"

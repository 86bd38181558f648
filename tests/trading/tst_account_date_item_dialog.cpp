// The dialog "انتخاب حساب/تاریخ/کالا": the account, the range and the item a consignor's
// settlement list is narrowed to.
#include "trading/trade_reports_fixture.h"

#include "support/key_typing.h"
#include "support/scripted_prompt.h"
#include "trading/forms/account_date_item_dialog.h"
#include "ui/aedit.h"

#include <QApplication>
#include <QPushButton>

using namespace trading;
using namespace tradingtest;
using trading::forms::AccountDateItemDialog;
using trading::forms::ReportItem;

namespace {

// Focuses the box and then sets its whole text at once rather than sending keystrokes, so a later
// focus change counts as leaving the box.
void type(ui::AEdit* box, const QString& text)
{
    box->setFocus();
    box->setText(text);
}

} // namespace

// One TempBooks serves every test function; initTestCase fills it once, so each function reads the
// same year.
class TestAccountDateItemDialog : public QObject {
    Q_OBJECT

    testsupport::TempBooks m_temp;

private slots:
    void initTestCase() { addTradeReportYear(m_temp.books()); }

    // A known code fills in the name and accepts. An unknown code shows wrongItemMessage and keeps
    // the dialog open. An empty code means every item and accepts.
    void itemCodeIsLookedUp_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("an item") << u"3"_s << u"موز"_s << QString();
        QTest::newRow("no such item") << u"99"_s << QString() << AccountDateItemDialog::wrongItemMessage();
        QTest::newRow("no item: every item") << QString() << QString() << QString();
    }

    void itemCodeIsLookedUp()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // Records the messages the dialog shows, so lastText can be compared with the expected
        // message or with empty.
        testsupport::ScriptedPrompt prompt;
        foundation::ReportParams params;
        params.accNo = u"500002"_s;
        ReportItem item;
        // The dialog writes its answer into params and item, which the test reads after it closes.
        AccountDateItemDialog dialog(m_temp.books(), params, item);
        QCOMPARE(dialog.windowTitle(), u"انتخاب حساب/تاریخ/کالا"_s);
        QCOMPARE(dialog.nameBox()->text(), u"حسن کشاورز"_s);
        int listed = 0;
        // chooseItem is replaced so it only counts calls; F2 with a code typed must not open the
        // list, so listed stays 0.
        dialog.chooseItem = [&](const master::ItemListFilter&) {
            ++listed;
            return QString();
        };
        QVERIFY(testsupport::showActive(dialog));
        type(dialog.fromBox(), u"1403/05/01"_s);
        type(dialog.toBox(), u"1403/05/31"_s);
        type(dialog.itemBox(), code);
        if (!code.isEmpty()) {
            dialog.fromBox()->setFocus(); // leaving the box looks the code up
            // The name can appear only after queued work, so QTRY_COMPARE polls for it; an unknown
            // code leaves it empty.
            QTRY_COMPARE(dialog.itemNameBox()->text(), name);
        }
        QTest::keyClick(&dialog, Qt::Key_F2);
        QCOMPARE(prompt.lastText(), message);
        QCOMPARE(listed, 0);
        // A dialog that has not closed still reports Rejected, a QDialog's initial result, which
        // is why the wrong-code case expects it.
        QCOMPARE(dialog.result(), int(message.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(dialog.isVisible(), !message.isEmpty()); // a wrong code keeps the dialog open
        if (message.isEmpty()) {
            QCOMPARE(params.fromDate, u"1403/05/01"_s);
            QCOMPARE(params.toDate, u"1403/05/31"_s);
            QCOMPARE(item.itemNo, code);
            QCOMPARE(item.itemName, name);
        }
    }

    // Enter in the empty box offers the goods this consignor brought.
    void emptyItemOpensTheConsignorsGoods()
    {
        testsupport::ScriptedPrompt prompt;
        foundation::ReportParams params;
        params.accNo = u"500003"_s;
        ReportItem item;
        AccountDateItemDialog dialog(m_temp.books(), params, item);
        master::ItemListFilter offered;
        // The replacement keeps the filter it is given and answers item 4, as if it had been
        // picked from the list.
        dialog.chooseItem = [&](const master::ItemListFilter& filter) {
            offered = filter;
            return u"4"_s;
        };
        QVERIFY(testsupport::showActive(dialog));
        dialog.itemBox()->setFocus();
        QTest::keyClick(dialog.itemBox(), Qt::Key_Return);
        QCOMPARE(dialog.itemBox()->text(), u"4"_s);
        QCOMPARE(dialog.itemNameBox()->text(), u"انار"_s);
        // The filter is bound to the consignor through one positional parameter, the account
        // number.
        QCOMPARE(offered.params.positional(), QVariantList{u"500003"_s});
        // The filter's statement lists the consignor's items: apples, oranges, pomegranates.
        std::unique_ptr<db::RowSource> rows = master::Items(m_temp.books()).openList(offered);
        // Items 1 and 2 come from waybill 6 and item 4 from waybill 7, three in all; waybill 4 has
        // no goods rows.
        QCOMPARE(rows->recordCount(), 3);
        dialog.okButton()->click();
        QCOMPARE(item.itemName, u"انار"_s);
        QVERIFY(prompt.messages().isEmpty());
    }

    void accountIsRequired()
    {
        testsupport::ScriptedPrompt prompt;
        foundation::ReportParams params;
        ReportItem item;
        // params.accNo is left empty, so pressing OK meets the account check.
        AccountDateItemDialog dialog(m_temp.books(), params, item);
        QVERIFY(testsupport::showActive(dialog));
        dialog.okButton()->click();
        QCOMPARE(prompt.lastText(), u"شماره حساب را وارد نشده است."_s);
        QVERIFY(dialog.isVisible());
    }

    void escapeEmptiesEverything()
    {
        foundation::ReportParams params;
        params.accNo = u"500002"_s;
        ReportItem item{u"1"_s, u"سیب"_s};
        AccountDateItemDialog dialog(m_temp.books(), params, item);
        QVERIFY(testsupport::showActive(dialog));
        // Escape does more than close the dialog: the account, the dates and the item set before
        // all end up empty.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(params.accNo.isEmpty());
        QVERIFY(params.fromDate.isEmpty());
        QVERIFY(item.itemName.isEmpty());
    }
};

// QTEST_MAIN builds a full QApplication, which the dialogs need because they are shown on screen.
QTEST_MAIN(TestAccountDateItemDialog)
#include "tst_account_date_item_dialog.moc"

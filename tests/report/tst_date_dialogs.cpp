// The two report dialogs every later report opens: the date range and the account with a date
// range. What they put into the report parameters, what they refuse, and that leaving them with
// Esc empties the parameters so no report follows.
#include "db/query_routines.h"
#include "foundation/date_text.h"
#include "report/forms/tfaccountdateanddate.h"
#include "report/forms/tfdatetodate.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/aedit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using report::forms::TFAccountDateAndDate;
using report::forms::TFDateToDate;

namespace {

void showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

void type(ui::AEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

} // namespace

class TstDateDialogs : public QObject {
    Q_OBJECT

private slots:
    void rangeChecks_data();
    void rangeChecks();
    void dateRangeIsChosen();
    void emptyBoxesMeanAllDates();
    void badDateIsRefused();
    void escapeEmptiesTheRange();
    void presetFromDate();
    void accountAndRangeAreChosen();
    void accountIsRequired();
    void incomeAccountProducesNothingForAClerk();
    void escapeEmptiesAccountAndRange();
    void sinceLastSettlementOnlyWhenOffered();
};

void TstDateDialogs::rangeChecks_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("normalFrom");
    QTest::newRow("short forms") << u"1403/5/1"_s << u"1403/5/31"_s << QString() << u"1403/05/01"_s;
    QTest::newRow("one day") << u"1403/05/10"_s << u"1403/05/10"_s << QString() << u"1403/05/10"_s;
    QTest::newRow("open range") << u"1301/01/01"_s << u"8499/12/29"_s << QString() << u"1301/01/01"_s;
    QTest::newRow("reversed") << u"1403/06/01"_s << u"1403/05/01"_s << TFDateToDate::rangeMessage()
                              << u"1403/06/01"_s;
    QTest::newRow("31 Mehr") << u"1403/07/31"_s << u"1403/08/01"_s << foundation::DateEntryMessage()
                             << u"1403/07/31"_s;
    QTest::newRow("no date") << u"abc"_s << u"1403/08/01"_s << foundation::DateEntryMessage() << u"abc"_s;
}

void TstDateDialogs::rangeChecks()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, normalFrom);
    QCOMPARE(report::forms::checkDateRange(from, to), message);
    QCOMPARE(from, normalFrom);
}

void TstDateDialogs::dateRangeIsChosen()
{
    testsupport::ScriptedPrompt prompt;
    foundation::ReportParams params;
    TFDateToDate dialog(params);
    QCOMPARE(dialog.windowTitle(), u"تعين تاريخ"_s);
    showActive(&dialog);
    type(dialog.fromBox(), u"1403/5/1"_s);
    type(dialog.toBox(), u"1403/5/31"_s);
    QTest::keyClick(&dialog, Qt::Key_F2);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(params.fromDate, u"1403/05/01"_s);
    QCOMPARE(params.toDate, u"1403/05/31"_s);
    QVERIFY(prompt.messages().isEmpty());
}

void TstDateDialogs::emptyBoxesMeanAllDates()
{
    foundation::ReportParams params;
    params.fromDate = u"1403/01/01"_s;
    TFDateToDate dialog(params);
    showActive(&dialog);
    type(dialog.fromBox(), QString());
    QTest::keyClick(dialog.fromBox(), Qt::Key_Return); // leaving the empty box fills it
    QCOMPARE(dialog.fromBox()->text(), u"1301/01/01"_s);
    type(dialog.toBox(), QString());
    dialog.okButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(params.fromDate, u"1301/01/01"_s);
    QCOMPARE(params.toDate, u"8499/12/29"_s);
}

void TstDateDialogs::badDateIsRefused()
{
    testsupport::ScriptedPrompt prompt;
    foundation::ReportParams params;
    params.fromDate = u"1403/01/01"_s;
    params.toDate = u"1403/12/29"_s;
    TFDateToDate dialog(params);
    showActive(&dialog);
    dialog.fromBox()->setText(u"1403/06/01"_s);
    dialog.toBox()->setText(u"1403/05/01"_s);
    dialog.okButton()->click();
    QCOMPARE(prompt.lastText(), TFDateToDate::rangeMessage());
    QVERIFY(dialog.isVisible());
    QCOMPARE(params.fromDate, u"1403/01/01"_s);
    QCOMPARE(params.toDate, u"1403/12/29"_s);
}

void TstDateDialogs::escapeEmptiesTheRange()
{
    foundation::ReportParams params;
    TFDateToDate dialog(params);
    showActive(&dialog);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(params.fromDate.isEmpty());
    QVERIFY(params.toDate.isEmpty());
}

void TstDateDialogs::presetFromDate()
{
    foundation::ReportParams params;
    params.fromDate = u"1402/05/05"_s;
    params.toDate = u"1403/05/20"_s;
    TFDateToDate dialog(params, nullptr, u"1403/01/01"_s);
    QCOMPARE(dialog.fromBox()->text(), u"1403/01/01"_s);
    QCOMPARE(dialog.toBox()->text(), u"1403/05/20"_s);
}

void TstDateDialogs::accountAndRangeAreChosen()
{
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    db::ExecSQL(temp.books(), u"insert into "_s + temp.books().yearTable(u"Accounts"_s) +
                                  u" (Accno, PAccno, AccOnvan) values ('500002', '50', 'حسن رضايي')"_s);
    foundation::ReportParams params;
    TFAccountDateAndDate dialog(temp.books(), params, {});
    QCOMPARE(dialog.windowTitle(), u"کد ازتاريخ تا تاريخ"_s);
    showActive(&dialog);
    type(dialog.accountBox(), u"500002"_s);
    QTest::keyClick(dialog.accountBox(), Qt::Key_Return);
    QTRY_COMPARE(dialog.nameBox()->text(), u"حسن رضايي"_s); // the lookup runs once the field is left
    type(dialog.fromBox(), u"1403/05/01"_s);
    type(dialog.toBox(), u"1403/05/31"_s);
    QTest::keyClick(&dialog, Qt::Key_F2);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(params.accNo, u"500002"_s);
    QCOMPARE(params.fromDate, u"1403/05/01"_s);
    QCOMPARE(params.toDate, u"1403/05/31"_s);
    QVERIFY(!dialog.sinceLastSettlement());
}

void TstDateDialogs::accountIsRequired()
{
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    foundation::ReportParams params;
    TFAccountDateAndDate dialog(temp.books(), params, {});
    showActive(&dialog);
    dialog.okButton()->click();
    QCOMPARE(prompt.lastText(), u"شماره حساب را وارد نشده است."_s);
    QVERIFY(dialog.isVisible());
    QVERIFY(params.accNo.isEmpty());
}

void TstDateDialogs::incomeAccountProducesNothingForAClerk()
{
    testsupport::TempBooks temp;
    for (const int manager : {0, 1}) {
        foundation::ReportParams params;
        params.accNo = u"700001"_s;
        params.fromDate = u"1403/01/01"_s;
        params.toDate = u"1403/12/29"_s;
        TFAccountDateAndDate::Options options;
        options.managerFlag = manager;
        TFAccountDateAndDate dialog(temp.books(), params, options);
        QCOMPARE(dialog.nameBox()->text(), u"حق العمل و کمسيون"_s);
        showActive(&dialog);
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(manager == 1 ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(params.accNo, manager == 1 ? u"700001"_s : QString());
        QCOMPARE(params.fromDate.isEmpty(), manager != 1);
    }
}

void TstDateDialogs::escapeEmptiesAccountAndRange()
{
    testsupport::TempBooks temp;
    foundation::ReportParams params;
    params.accNo = u"100001"_s;
    TFAccountDateAndDate dialog(temp.books(), params, {});
    showActive(&dialog);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(params.accNo.isEmpty());
    QVERIFY(params.fromDate.isEmpty());
    QVERIFY(params.toDate.isEmpty());
}

void TstDateDialogs::sinceLastSettlementOnlyWhenOffered()
{
    testsupport::TempBooks temp;
    foundation::ReportParams params;
    params.accNo = u"100001"_s;
    {
        TFAccountDateAndDate dialog(temp.books(), params, {});
        showActive(&dialog);
        QVERIFY(!dialog.sinceLastSettlementBox()->isVisible());
    }
    TFAccountDateAndDate::Options options;
    options.offerSinceLastSettlement = true;
    TFAccountDateAndDate dialog(temp.books(), params, options);
    showActive(&dialog);
    QVERIFY(dialog.sinceLastSettlementBox()->isVisible());
    dialog.sinceLastSettlementBox()->setChecked(true);
    dialog.okButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.sinceLastSettlement());
}

QTEST_MAIN(TstDateDialogs)
#include "tst_date_dialogs.moc"

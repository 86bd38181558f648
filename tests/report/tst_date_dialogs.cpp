// The report dialogs every report opens: the date range, the account with a date range and the
// account range with a date range. What they put into the report parameters, what they refuse,
// and that leaving them with Esc produces no report.
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "foundation/date_text.h"
#include "report/forms/account_date_range_dialog.h"
#include "report/forms/account_range_dialog.h"
#include "report/forms/date_range_dialog.h"
#include "support/key_typing.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/aedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using report::forms::AccountDateRangeDialog;
using report::forms::AccountRangeChoice;
using report::forms::AccountRangeDialog;
using report::forms::DateRangeDialog;

namespace {

// Its QVERIFY marks the test failed but returns only from this helper.
void showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// The messages as the user reads them.
const QString ReversedRange = u"تاريخ شروع بعد از تاريخ پايان است."_s;
// The exact texts the prompt must carry. They are compared whole, with no search for a part.
const QString DateEntry = u"تاريخ بايد بصورت 1401/5/3 يا 1401/05/03 وارد شود."_s;
const QString DateEntryTitle = u"اشكال در فيلد تاريخ"_s;

// Select all and Delete empty the box first, so the typed text replaces whatever the dialog
// preset. Empty text leaves the box empty.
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
    void badRangeIsRefused_data();
    void badRangeIsRefused();
    void escapeEmptiesTheRange();
    void presetFromDate();
    void accountAndRangeAreChosen();
    void accountTypedAndConfirmedAtOnce();
    void accountIsRequired();
    void incomeAccountProducesNothingForAClerk();
    void escapeEmptiesAccountAndRange();
    void sinceLastSettlementOnlyWhenOffered();
    void accountRangeIsChosen();
    void handPickedAccountsNeedNoRange();
};

void TstDateDialogs::rangeChecks_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("normalFrom");
    // checkDateRange returns an empty message when it accepts. It pads the short from-date in
    // place, turning a month 5 and day 1 into 05 and 01.
    QTest::newRow("short forms") << u"1403/5/1"_s << u"1403/5/31"_s << QString() << u"1403/05/01"_s;
    QTest::newRow("one day") << u"1403/05/10"_s << u"1403/05/10"_s << QString() << u"1403/05/10"_s;
    QTest::newRow("open range") << u"1301/01/01"_s << u"8499/12/29"_s << QString() << u"1301/01/01"_s;
    QTest::newRow("reversed") << u"1403/06/01"_s << u"1403/05/01"_s << ReversedRange << u"1403/06/01"_s;
    // Day 31 of the seventh month is refused with the date-entry message, even though the to-date
    // comes later. The from text then stays exactly as typed.
    QTest::newRow("31 Mehr") << u"1403/07/31"_s << u"1403/08/01"_s << DateEntry << u"1403/07/31"_s;
    QTest::newRow("no date") << u"abc"_s << u"1403/08/01"_s << DateEntry << u"abc"_s;
}

void TstDateDialogs::rangeChecks()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, normalFrom);
    // from is passed as a variable, so the normalized form written back by checkDateRange is what
    // the next check reads.
    QCOMPARE(report::forms::checkDateRange(from, to), message);
    QCOMPARE(from, normalFrom);
}

void TstDateDialogs::dateRangeIsChosen()
{
    testsupport::ScriptedPrompt prompt;
    foundation::ReportParams params;
    DateRangeDialog dialog(params);
    QCOMPARE(dialog.windowTitle(), u"تعين تاريخ"_s);
    showActive(&dialog);
    type(dialog.fromBox(), u"1403/5/1"_s);
    type(dialog.toBox(), u"1403/5/31"_s);
    // F2 confirms like OK. The params get the padded forms, and no message is shown.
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
    DateRangeDialog dialog(params);
    showActive(&dialog);
    type(dialog.fromBox(), QString());
    // Return on the empty from-box fills it with the earliest date. The empty to-box becomes the
    // latest date only when OK is pressed.
    QTest::keyClick(dialog.fromBox(), Qt::Key_Return); // leaving the empty box fills it
    QCOMPARE(dialog.fromBox()->text(), u"1301/01/01"_s);
    type(dialog.toBox(), QString());
    dialog.okButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(params.fromDate, u"1301/01/01"_s);
    QCOMPARE(params.toDate, u"8499/12/29"_s);
}

void TstDateDialogs::badRangeIsRefused_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    // The kind is kept as an int so the enum fits a data column. Focus goes back to the box
    // holding the bad text, and to the from-box for a reversed range.
    QTest::addColumn<bool>("backToFrom"); // the box the user is sent back to: from (else to)
    QTest::newRow("reversed") << u"1403/06/01"_s << u"1403/05/01"_s << int(ui::Prompt::Kind::Notice)
                              << ReversedRange << true;
    QTest::newRow("no such month") << u"1403/01/01"_s << u"1403/13/01"_s << int(ui::Prompt::Kind::Error)
                                   << DateEntry << false;
    QTest::newRow("no such day") << u"1403/07/31"_s << u"1403/08/01"_s << int(ui::Prompt::Kind::Error)
                                 << DateEntry << true;
}

void TstDateDialogs::badRangeIsRefused()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(bool, backToFrom);
    testsupport::ScriptedPrompt prompt;
    foundation::ReportParams params;
    params.fromDate = u"1403/01/01"_s;
    params.toDate = u"1403/12/29"_s;
    DateRangeDialog dialog(params);
    showActive(&dialog);
    dialog.fromBox()->setText(from);
    dialog.toBox()->setText(to);
    dialog.okButton()->click();
    QCOMPARE(prompt.messages().size(), 1);
    QCOMPARE(int(prompt.last().kind), kind);
    QCOMPARE(prompt.lastText(), message);
    if (kind == int(ui::Prompt::Kind::Error))
        QCOMPARE(prompt.last().title, DateEntryTitle);
    QWidget* const sentBackTo = backToFrom ? dialog.fromBox() : dialog.toBox();
    QCOMPARE(QApplication::focusWidget(), sentBackTo);
    QVERIFY(dialog.isVisible());
    // A refused range leaves the preset params exactly as they were.
    QCOMPARE(params.fromDate, u"1403/01/01"_s);
    QCOMPARE(params.toDate, u"1403/12/29"_s);
}

void TstDateDialogs::escapeEmptiesTheRange()
{
    foundation::ReportParams params;
    DateRangeDialog dialog(params);
    showActive(&dialog);
    // Esc rejects the dialog and clears both dates in params.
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
    // The third argument overrides the from-date in params. The to-date still comes from params.
    DateRangeDialog dialog(params, nullptr, u"1403/01/01"_s);
    QCOMPARE(dialog.fromBox()->text(), u"1403/01/01"_s);
    QCOMPARE(dialog.toBox()->text(), u"1403/05/20"_s);
}

void TstDateDialogs::accountAndRangeAreChosen()
{
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    // The account goes into this year's accounts table, where the dialog's name lookup finds it.
    db::ExecSQL(temp.books(), u"insert into "_s + temp.books().yearTable(db::tables::Accounts) +
                                  u" (Accno, PAccno, AccOnvan) values ('500002', '50', 'حسن رضايي')"_s);
    foundation::ReportParams params;
    AccountDateRangeDialog dialog(temp.books(), params, {});
    QCOMPARE(dialog.windowTitle(), u"کد ازتاريخ تا تاريخ"_s);
    showActive(&dialog);
    type(dialog.accountBox(), u"500002"_s);
    QTest::keyClick(dialog.accountBox(), Qt::Key_Return);
    // The name is filled when the account box is left, so the check waits on the event loop.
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

void TstDateDialogs::accountTypedAndConfirmedAtOnce()
{
    // F2 straight after the number: the lookup has not run yet, so confirming runs it.
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    foundation::ReportParams params;
    AccountDateRangeDialog dialog(temp.books(), params, {});
    showActive(&dialog);
    dialog.accountBox()->setFocus();
    // Typed without leaving the box, so the name lookup has not run yet.
    testsupport::typeIntoFocus(u"700001"_s);
    QVERIFY(dialog.nameBox()->text().isEmpty());
    QTest::keyClick(&dialog, Qt::Key_F2);
    // The fresh books already hold account 700001 under this name.
    QCOMPARE(dialog.nameBox()->text(), u"حق العمل و کمسيون"_s);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(params.accNo, u"700001"_s);
    QVERIFY(prompt.messages().isEmpty());
}

void TstDateDialogs::accountIsRequired()
{
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    foundation::ReportParams params;
    AccountDateRangeDialog dialog(temp.books(), params, {});
    showActive(&dialog);
    dialog.okButton()->click();
    QCOMPARE(prompt.lastText(), u"شماره حساب را وارد نشده است."_s);
    QVERIFY(dialog.isVisible());
    QVERIFY(params.accNo.isEmpty());
}

void TstDateDialogs::incomeAccountProducesNothingForAClerk()
{
    testsupport::TempBooks temp;
    // Each flag gets a fresh dialog on the same preset account. The name is filled from the preset
    // when the dialog is built.
    for (const int manager : {0, 1}) {
        foundation::ReportParams params;
        params.accNo = u"700001"_s;
        params.fromDate = u"1403/01/01"_s;
        params.toDate = u"1403/12/29"_s;
        AccountDateRangeDialog::Options options;
        options.managerFlag = manager;
        AccountDateRangeDialog dialog(temp.books(), params, options);
        QCOMPARE(dialog.nameBox()->text(), u"حق العمل و کمسيون"_s);
        showActive(&dialog);
        dialog.okButton()->click();
        // Without the manager flag, OK on this account rejects the dialog and empties the params.
        // With the flag, the same input is accepted.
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
    AccountDateRangeDialog dialog(temp.books(), params, {});
    showActive(&dialog);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(params.accNo.isEmpty());
    QVERIFY(params.fromDate.isEmpty());
    QVERIFY(params.toDate.isEmpty());
}

void TstDateDialogs::sinceLastSettlementOnlyWhenOffered()
{
    testsupport::ScriptedPrompt prompt;
    testsupport::TempBooks temp;
    foundation::ReportParams params;
    params.accNo = u"100001"_s;
    {
        AccountDateRangeDialog dialog(temp.books(), params, {});
        showActive(&dialog);
        QVERIFY(!dialog.sinceLastSettlementBox()->isVisible());
        // The hidden box is ticked directly. The dialog must still report false, because it was
        // never offered.
        dialog.sinceLastSettlementBox()->setChecked(true); // hidden: never counts
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.sinceLastSettlement());
    }
    // The statements offer it, ticked as it was last time.
    for (const bool before : {false, true}) {
        // The box shows the value passed in, and the dialog reports the toggled value. The empty
        // from-box becomes the earliest date, and the short to-date is padded.
        AccountDateRangeDialog::Options options;
        options.offerSinceLastSettlement = true;
        options.sinceLastSettlement = before;
        AccountDateRangeDialog dialog(temp.books(), params, options);
        showActive(&dialog);
        QVERIFY(dialog.sinceLastSettlementBox()->isVisible());
        QCOMPARE(dialog.sinceLastSettlementBox()->isChecked(), before);
        dialog.sinceLastSettlementBox()->setChecked(!before);
        dialog.fromBox()->clear();
        dialog.toBox()->setText(u"1403/2/5"_s);
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.sinceLastSettlement(), !before);
        QCOMPARE(params.fromDate, u"1301/01/01"_s);
        QCOMPARE(params.toDate, u"1403/02/05"_s);
    }
}

void TstDateDialogs::accountRangeIsChosen()
{
    testsupport::ScriptedPrompt prompt;
    AccountRangeChoice choice;
    {
        // The first dialog is closed with Esc in its own block. A second dialog is then built on
        // the same choice.
        AccountRangeDialog range(choice);
        QCOMPARE(range.windowTitle(), u"تعين تاريخ"_s);
        showActive(&range);
        QTest::keyClick(&range, Qt::Key_Escape);
        QCOMPARE(range.result(), int(QDialog::Rejected));
    }
    AccountRangeDialog range(choice);
    showActive(&range);
    QVERIFY(!range.pickButton()->isEnabled()); // no hand-picked list offered
    range.okButton()->click();
    QCOMPARE(prompt.lastText(), u"شماره حساب را وارد نشده است."_s);
    QVERIFY(range.isVisible());
    range.fromAccBox()->setText(u"30"_s);
    range.okButton()->click();
    // The second message is for the missing to-account, and focus is sent to that box.
    QCOMPARE(prompt.messages().size(), 2); // the to-account is needed too
    QCOMPARE(QApplication::focusWidget(), range.toAccBox());
    range.toAccBox()->setText(u"50"_s);
    range.fromBox()->setText(u"1403/5/1"_s);
    range.toBox()->setText(u"1403/4/1"_s);
    range.okButton()->click();
    QCOMPARE(prompt.lastText(), ReversedRange);
    QVERIFY(range.isVisible());
    // Clearing the to-date makes OK use the latest date. The balance box sets onlyWithBalance on
    // the choice.
    range.toBox()->clear();
    range.balanceBox()->setChecked(true);
    QTest::keyClick(&range, Qt::Key_F2);
    QCOMPARE(range.result(), int(QDialog::Accepted));
    QCOMPARE(range.choice().params.accNo, u"30"_s);
    QCOMPARE(range.choice().params.toAccNo, u"50"_s);
    QCOMPARE(range.choice().params.fromDate, u"1403/05/01"_s);
    QCOMPARE(range.choice().params.toDate, u"8499/12/29"_s);
    QVERIFY(range.choice().onlyWithBalance);
    QVERIFY(!range.choice().handPicked);
}

void TstDateDialogs::handPickedAccountsNeedNoRange()
{
    testsupport::ScriptedPrompt prompt;
    AccountRangeChoice choice;
    AccountRangeDialog range(choice);
    QList<AccountRangeChoice> asked;
    // The callback records each choice it is given, and returning true accepts the pick.
    range.pickAccounts = [&asked](const AccountRangeChoice& c) {
        asked.append(c);
        return true;
    };
    // Enabled only after the callback is set. Without this call the pick button stays disabled, as
    // in accountRangeIsChosen.
    range.enablePicking();
    showActive(&range);
    range.fromAccBox()->setText(u"30"_s);
    QTest::keyClick(&range, Qt::Key_F6);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).params.accNo, u"30"_s);
    // After the pick, OK is accepted with no to-account and no range, and no message is shown.
    range.okButton()->click();
    QCOMPARE(range.result(), int(QDialog::Accepted));
    QVERIFY(prompt.messages().isEmpty());
    QVERIFY(range.choice().handPicked);
}

QTEST_MAIN(TstDateDialogs)
#include "tst_date_dialogs.moc"

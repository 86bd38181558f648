/*
 * These tests check the reminder screen and the start-up list of open reminders by pressing keys
 * in the focused widget. ScriptedPrompt supplies the answer to each message box and records the
 * texts it was shown. Each test seeds its own temporary books through master::Reminders and opens
 * a dialog on the same books. Results are read back through Reminders or the grid model, whose
 * data rows start at 1. Keys only reach the dialog once showActive has made it active, so every
 * test calls that before pressing anything.
 */
#include "master/forms/open_reminders_dialog.h"
#include "master/forms/reminder_dialog.h"
#include "master/reminders.h"
#include "support/key_typing.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/aedit.h"
#include "ui/agrid.h"

#include <QLabel>

#include <QtTest>

using namespace Qt::StringLiterals;

class TestReminderForms : public QObject {
    Q_OBJECT
private slots:
    void openListAtStartUp();
    void typedDaySavedAndStepped();
    void rowsAndDayDeleted();
    void closingAsksToSave_data();
    void closingAsksToSave();
    void emptyDateRefused();
};

namespace {

using Answer = ui::Prompt::Answer;

// Renders each line of a day as its text plus " +" when done or " -" when open. One comparison
// then covers both the texts and their states, in the order day() returns them.
QStringList linesOf(const master::Reminders& reminders, const QString& date)
{
    QStringList lines;
    for (const master::Reminder& r : reminders.day(date))
        lines.append(r.sharh + (r.done ? u" +"_s : u" -"_s));
    return lines;
}

// The key goes to whichever widget holds focus. Each test therefore focuses the grid or the date
// edit before pressing.
void press(Qt::Key key)
{
    testsupport::pressInFocus(key);
}

} // namespace

// A line typed on the working date is stored by F2 with its state; F3/F4 step over the days that
// have reminders and stay put past the last one.
void TestReminderForms::typedDaySavedAndStepped()
{
    // The working date 1404/02/10 lies between the two seeded days. That lets F3 and F4 be checked
    // in both directions afterwards.
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    master::Reminders reminders(temp.books());
    reminders.saveDay(u"1404/02/01"_s, {{u"اول"_s, false}});
    reminders.saveDay(u"1404/02/20"_s, {{u"آخر"_s, false}});
    master::forms::ReminderDialog dialog(temp.books(), u"1404/02/10"_s);
    QVERIFY(testsupport::showActive(dialog));
    QCOMPARE(dialog.dateEdit()->text(), u"1404/02/10"_s);
    QVERIFY(!dialog.dateWords()->text().isEmpty());
    dialog.grid()->setFocus();
    QVERIFY(dialog.grid()->goToCell(1, u"Sharh"_s));
    testsupport::typeIntoFocus(u"تماس با صاحب بار"_s);
    // Return commits the typed cell into the grid model. Without it the text would still be in the
    // cell editor when F2 saves.
    press(Qt::Key_Return);
    // The done state is written straight into the model with the text Reminders uses for done. It
    // is not typed into the cell.
    dialog.grid()->model()->SetText(1, u"Status"_s, master::Reminders::doneText());
    dialog.grid()->goToCell(2, u"Sharh"_s);
    testsupport::typeIntoFocus(u"چک فردا"_s);
    press(Qt::Key_Return);
    press(Qt::Key_F2);
    QCOMPARE(prompt.last().text, u"اطلاعات با موفقيت ذخيره گرديد"_s);
    QCOMPARE(linesOf(reminders, u"1404/02/10"_s), QStringList({u"تماس با صاحب بار +"_s, u"چک فردا -"_s}));
    // The three open lines are the two seeded ones plus چک فردا.
    QCOMPARE(reminders.openCount(), 3); // the one done is not open

    // F4 jumps to the next date that has reminders, 02/20, and loads its lines into the grid.
    // Pressed again on the last date it finds nothing, so both the date and the date edit stay on
    // 02/20.
    press(Qt::Key_F4);
    QCOMPARE(dialog.date(), u"1404/02/20"_s);
    QCOMPARE(dialog.grid()->model()->GetText(1, u"Sharh"_s), u"آخر"_s);
    press(Qt::Key_F4);
    QCOMPARE(dialog.date(), u"1404/02/20"_s);
    QCOMPARE(dialog.dateEdit()->text(), u"1404/02/20"_s);
    // The first F3 goes back from 02/20 to 02/10, which now has lines of its own. The second goes
    // on to 02/01.
    press(Qt::Key_F3);
    press(Qt::Key_F3);
    QCOMPARE(dialog.date(), u"1404/02/01"_s);
    QCOMPARE(dialog.grid()->model()->GetText(1, u"Sharh"_s), u"اول"_s);
}

// F5 drops a line from the grid only; saving a day of blank lines deletes it; F8 deletes the day
// after OK and keeps it after Cancel.
void TestReminderForms::rowsAndDayDeleted()
{
    // The day starts with one open and one done line. This shows how deleting grid rows, blank
    // lines and F8 each reach the store.
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    master::Reminders reminders(temp.books());
    const QString day = u"1404/03/05"_s;
    reminders.saveDay(day, {{u"الف"_s, false}, {u"ب"_s, true}});
    master::forms::ReminderDialog dialog(temp.books(), day);
    QVERIFY(testsupport::showActive(dialog));
    dialog.grid()->setFocus();
    dialog.grid()->goToCell(1, u"Sharh"_s);
    prompt.answer(Answer::Ok);
    // F5 with the answer Ok removes row 1 from the grid only. ب moves up to row 1, and the store
    // keeps both lines until the next save.
    press(Qt::Key_F5);
    QCOMPARE(prompt.last().text, u"آيا مايل به حذف اين رديف هستيد؟"_s);
    QCOMPARE(dialog.grid()->model()->GetText(1, u"Sharh"_s), u"ب"_s);
    QCOMPARE(linesOf(reminders, day).size(), 2); // stored at the next save
    // The only line left is blanked. The save that follows stores no lines and empties the day,
    // which also drops the row removed by F5.
    dialog.grid()->model()->SetText(1, u"Sharh"_s, u"   "_s);
    press(Qt::Key_F2);
    QVERIFY(reminders.day(day).isEmpty());

    // The day is seeded again behind the dialog's back. showDate reloads the grid so that F8 acts
    // on the current data.
    reminders.saveDay(day, {{u"ج"_s, false}});
    dialog.showDate(day);
    prompt.answer(Answer::Cancel);
    // Cancel leaves the day stored. The Ok on the next F8 deletes it and clears grid row 1.
    press(Qt::Key_F8);
    QCOMPARE(prompt.last().text, u"کليه اطلاعات ثبت شده در اين روز حذف گردد؟"_s);
    QCOMPARE(linesOf(reminders, day), QStringList{u"ج -"_s});
    prompt.answer(Answer::Ok);
    press(Qt::Key_F8);
    QVERIFY(reminders.day(day).isEmpty());
    QCOMPARE(dialog.grid()->model()->GetText(1, u"Sharh"_s), QString());
}

// One case per answer to the save question asked on closing. Each names the lines that must be
// stored for 1404/04/04 afterwards.
void TestReminderForms::closingAsksToSave_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("yes saves first") << true << QStringList{u"جديد -"_s};
    QTest::newRow("no drops the edit") << false << QStringList{};
}

// The edit goes straight into the model, so the dialog holds unsaved data when Escape is pressed.
// The dialog closes with either answer. Only Yes stores the line, which is read back through a new
// Reminders on the same books.
void TestReminderForms::closingAsksToSave()
{
    QFETCH(bool, yes);
    QFETCH(QStringList, stored);
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    master::forms::ReminderDialog dialog(temp.books(), u"1404/04/04"_s);
    QVERIFY(testsupport::showActive(dialog));
    dialog.grid()->model()->SetText(1, u"Sharh"_s, u"جديد"_s);
    prompt.answer(yes ? Answer::Yes : Answer::No);
    dialog.grid()->setFocus();
    press(Qt::Key_Escape);
    QCOMPARE(prompt.messages().first().text, u"آيا اطلاعات جديد ذخيره گردد؟"_s);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(linesOf(master::Reminders(temp.books()), u"1404/04/04"_s), stored);
}

// Leaving the date empty is refused and the focus goes back to it.
void TestReminderForms::emptyDateRefused()
{
    // Clearing the date and moving focus to the grid with a Tab reason triggers the date check.
    // QTRY_ waits because the prompt and the return of focus come after the focus change. The
    // dialog keeps the date it had before.
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    master::forms::ReminderDialog dialog(temp.books(), u"1404/04/04"_s);
    QVERIFY(testsupport::showActive(dialog));
    dialog.dateEdit()->setFocus();
    dialog.dateEdit()->clear();
    dialog.grid()->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(prompt.lastText(), u"عمليات بدون تاريخ امکان پذير نمي باشد"_s);
    QTRY_VERIFY(dialog.dateEdit()->hasFocus());
    QCOMPARE(dialog.date(), u"1404/04/04"_s);
}

// The list comes only while something is not done, with the open reminders by date.
void TestReminderForms::openListAtStartUp()
{
    // A day whose only line is done gives showWhenAny nothing to show. It returns false and opens
    // no dialog.
    testsupport::TempBooks temp;
    master::Reminders reminders(temp.books());
    reminders.saveDay(u"1404/02/02"_s, {{u"انجام شد"_s, true}});
    QVERIFY(!master::forms::OpenRemindersDialog::showWhenAny(temp.books(), nullptr));

    // The two open lines are saved out of date order. The list must still show 01/01 before 03/03.
    reminders.saveDay(u"1404/03/03"_s, {{u"دوم"_s, false}});
    reminders.saveDay(u"1404/01/01"_s, {{u"اول"_s, false}});
    QStringList seen;
    // Registered before showWhenAny, whose dialog is modal. The callback reads grid rows 1 through
    // LastAffectedRow, then closes the dialog with Escape so that the call returns true.
    const auto closed = testsupport::whenModal([&seen](QWidget* w) {
        auto* dialog = qobject_cast<master::forms::OpenRemindersDialog*>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), u"ليست کارهاي انجام نشده"_s);
        const ui::AGridModel& m = *dialog->grid()->model();
        for (int row = 1; row <= m.LastAffectedRow(); ++row)
            seen.append(m.GetText(row, u"Tarikh"_s) + u' ' + m.GetText(row, u"Sharh"_s));
        QTest::keyClick(dialog->grid(), Qt::Key_Escape);
    });
    QVERIFY(master::forms::OpenRemindersDialog::showWhenAny(temp.books(), nullptr));
    QTRY_VERIFY(*closed);
    QCOMPARE(seen, QStringList({u"1404/01/01 اول"_s, u"1404/03/03 دوم"_s}));
}

QTEST_MAIN(TestReminderForms)
#include "tst_reminder_forms.moc"

#include "master/forms/open_reminders_dialog.h"
#include "master/reminders.h"
#include "support/modal_dialogs.h"
#include "support/temp_books.h"
#include "ui/agrid.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestReminderForms : public QObject {
    Q_OBJECT
private slots:
    void openListAtStartUp();
};

// The list comes only while something is not done, with the open reminders by date.
void TestReminderForms::openListAtStartUp()
{
    testsupport::TempBooks temp;
    master::Reminders reminders(temp.books());
    reminders.saveDay(u"1404/02/02"_s, {{u"انجام شد"_s, true}});
    QVERIFY(!master::forms::OpenRemindersDialog::showWhenAny(temp.books(), nullptr));

    reminders.saveDay(u"1404/03/03"_s, {{u"دوم"_s, false}});
    reminders.saveDay(u"1404/01/01"_s, {{u"اول"_s, false}});
    QStringList seen;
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

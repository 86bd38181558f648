/*
 * These tests cover master::Reminders without a GUI, each on fresh temporary books. saveDay
 * replaces every line of one date and drops blank lines. The open count and open list track the
 * lines that are not done, by date. previousDate and nextDate step over the dates that have any
 * lines. The texts and openDates helpers flatten results into strings so each case needs only one
 * comparison.
 */
#include "db/error.h"
#include "db/query_routines.h"
#include "master/reminders.h"
#include "support/temp_books.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using master::Reminder;
using master::Reminders;

namespace {

// Text plus " +" for done or " -" for open, in the order given.
QStringList texts(const QList<Reminder>& lines)
{
    QStringList out;
    for (const Reminder& r : lines)
        out.append(r.sharh + (r.done ? u" +"_s : u" -"_s));
    return out;
}

// The row source is owned here. Rows are read until seek fails rather than up to a count, and each
// one becomes "date text".
QStringList openDates(const Reminders& reminders)
{
    QStringList out;
    const std::unique_ptr<db::RowSource> rows = reminders.openList();
    for (int r = 0; rows->seek(r); ++r)
        out.append(rows->value(u"Tarikh"_s).toString() + u' ' + rows->value(u"Sharh"_s).toString());
    return out;
}

} // namespace

class TestReminders : public QObject {
    Q_OBJECT
private slots:
    void saveReplacesTheDay_data();
    void saveReplacesTheDay();
    void doneLeavesOpenList();
    void previousAndNextDates_data();
    void previousAndNextDates();
    void refusedSaveKeepsTheDay();
};

// A blank line is dropped even when marked done. A day given only blank lines ends up empty. A
// line break inside a line is stored as a space.
void TestReminders::saveReplacesTheDay_data()
{
    QTest::addColumn<QList<Reminder>>("lines");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("two lines, one blank between")
        << QList<Reminder>{{u"تماس با صاحب بار"_s, false}, {u"  "_s, true}, {u"چک کریمی"_s, true}}
        << QStringList{u"تماس با صاحب بار -"_s, u"چک کریمی +"_s};
    QTest::newRow("blank lines only empty the day")
        << QList<Reminder>{{QString(), false}, {u"\t"_s, false}} << QStringList{};
    QTest::newRow("control characters cleaned")
        << QList<Reminder>{{u"خرید\nجعبه"_s, false}} << QStringList{u"خرید جعبه -"_s};
}

// The day is first given two other lines and a neighbouring day is filled. The second save of
// 02/10 must leave none of the old lines and must not touch 02/11.
void TestReminders::saveReplacesTheDay()
{
    QFETCH(QList<Reminder>, lines);
    QFETCH(QStringList, stored);
    testsupport::TempBooks temp;
    Reminders reminders(temp.books());
    reminders.saveDay(u"1404/02/10"_s, {{u"قدیمی"_s, false}, {u"قدیمی دو"_s, true}});
    reminders.saveDay(u"1404/02/11"_s, {{u"روز بعد"_s, false}});
    reminders.saveDay(u"1404/02/10"_s, lines);
    QCOMPARE(texts(reminders.day(u"1404/02/10"_s)), stored);
    QCOMPARE(texts(reminders.day(u"1404/02/11"_s)), QStringList{u"روز بعد -"_s}); // other days untouched
}

// The open list is ordered by date, then by line: 01/15 comes first although saved second. Marking
// الف done removes it from both the count and the list, and deleting 01/15 leaves one open line.
void TestReminders::doneLeavesOpenList()
{
    testsupport::TempBooks temp;
    Reminders reminders(temp.books());
    reminders.saveDay(u"1404/03/01"_s, {{u"الف"_s, false}, {u"ب"_s, false}});
    reminders.saveDay(u"1404/01/15"_s, {{u"ج"_s, false}});
    QCOMPARE(reminders.openCount(), 3);
    QCOMPARE(openDates(reminders), QStringList({u"1404/01/15 ج"_s, u"1404/03/01 الف"_s, u"1404/03/01 ب"_s}));
    reminders.saveDay(u"1404/03/01"_s, {{u"الف"_s, true}, {u"ب"_s, false}});
    QCOMPARE(reminders.openCount(), 2);
    QCOMPARE(openDates(reminders), QStringList({u"1404/01/15 ج"_s, u"1404/03/01 ب"_s}));
    reminders.deleteDay(u"1404/01/15"_s);
    QCOMPARE(reminders.openCount(), 1);
}

// The stored dates are 01/20, 05/05 and 11/30. From a stored date, both neighbours exclude the
// date itself. Past either end the result has no value, which value_or turns into an empty string.
void TestReminders::previousAndNextDates_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");
    QTest::newRow("between") << u"1404/02/01"_s << u"1404/01/20"_s << u"1404/05/05"_s;
    QTest::newRow("on a date") << u"1404/05/05"_s << u"1404/01/20"_s << u"1404/11/30"_s;
    QTest::newRow("last date has no next") << u"1404/11/30"_s << u"1404/05/05"_s << QString();
    QTest::newRow("before the first") << u"1403/12/29"_s << QString() << u"1404/01/20"_s;
}

void TestReminders::previousAndNextDates()
{
    QFETCH(QString, from);
    QFETCH(QString, previous);
    QFETCH(QString, next);
    testsupport::TempBooks temp;
    Reminders reminders(temp.books());
    // Every line is done, so stepping uses any date with lines, not only open ones.
    for (const QString& date : {u"1404/05/05"_s, u"1404/01/20"_s, u"1404/11/30"_s})
        reminders.saveDay(date, {{u"کار"_s, true}});
    QCOMPARE(reminders.previousDate(from).value_or(QString()), previous);
    QCOMPARE(reminders.nextDate(from).value_or(QString()), next);
}

// While the BookLock is held, saveDay throws db::Error. The lock is released before reading so
// that the check sees the stored day, which still has only its old line.
void TestReminders::refusedSaveKeepsTheDay()
{
    testsupport::TempBooks temp;
    Reminders reminders(temp.books());
    reminders.saveDay(u"1404/04/04"_s, {{u"بماند"_s, false}});
    testsupport::BookLock lock(temp);
    QVERIFY_THROWS_EXCEPTION(db::Error, reminders.saveDay(u"1404/04/04"_s, {{u"جدید"_s, false}}));
    lock.release();
    QCOMPARE(texts(reminders.day(u"1404/04/04"_s)), QStringList{u"بماند -"_s});
}

QTEST_GUILESS_MAIN(TestReminders)
#include "tst_reminders.moc"

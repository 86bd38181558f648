/*
 * Checks the calendar routines: conversion between Gregorian dates and Jalali yyyy/mm/dd text in
 * both directions, leap years and month lengths for both calendars, day-of-year arithmetic and its
 * inverse, month and weekday names, and long date captions. Most tests are _data tables fetched by
 * a twin slot. everyDayOfTwoCenturies instead walks every day from 1925-03-21 to 2125-03-20 and
 * checks that all the routines agree with one another and with the year structure. Leap years
 * follow the equinox, so where Qt's own Jalali calendar differs, the expected values are this
 * code's, not Qt's.
 */
#include "foundation/jalali_calendar.h"

#include <QCalendar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace foundation;

class TestJalaliCalendar : public QObject {
    Q_OBJECT
private slots:
    void gregorianToJalali_data()
    {
        QTest::addColumn<QDate>("gregorian");
        QTest::addColumn<QString>("jalali");
        QTest::newRow("Nowruz 1404") << QDate(2025, 3, 21) << u"1404/01/01"_s;
        // 20 March 2025 is still 30 Esfand, so Nowruz 1404 falls on 21 March.
        QTest::newRow("1403 is leap (official calendar): 30 Esfand exists")
            << QDate(2025, 3, 20) << u"1403/12/30"_s;
        QTest::newRow("Nowruz 1403") << QDate(2024, 3, 20) << u"1403/01/01"_s;
        QTest::newRow("1357/11/22") << QDate(1979, 2, 11) << u"1357/11/22"_s;
        QTest::newRow("2000-01-01") << QDate(2000, 1, 1) << u"1378/10/11"_s;
        QTest::newRow("two-digit month and day") << QDate(2025, 3, 25) << u"1404/01/05"_s;
        QTest::newRow("1408 is leap: Nowruz on 20 March 2029") << QDate(2029, 3, 20) << u"1408/01/01"_s;
        // 1900 is no Gregorian leap year: the two days are consecutive.
        QTest::newRow("1900-02-28") << QDate(1900, 2, 28) << u"1278/12/09"_s;
        QTest::newRow("1900-03-01 follows 1900-02-28") << QDate(1900, 3, 1) << u"1278/12/10"_s;
        // This is the first day of the walk in everyDayOfTwoCenturies, so that walk starts on a
        // year's first day.
        QTest::newRow("first day of the walked span") << QDate(1925, 3, 21) << u"1304/01/01"_s;
        // Equinox 20 March 2058 about 12:35 Iran time, after noon: Nowruz is the next day, so
        // 1436 has 30 Esfand (Qt's Jalali calendar puts 1437/01/01 on 20 March).
        QTest::newRow("1436 is leap (equinox after noon on 2058-03-20)")
            << QDate(2058, 3, 20) << u"1436/12/30"_s;
        QTest::newRow("Nowruz 1437") << QDate(2058, 3, 21) << u"1437/01/01"_s;
        // 1470 and 1503 follow the same after-noon rule as 1437 and start on 21 March, while
        // 1474's equinox before noon keeps its Nowruz on 20 March.
        QTest::newRow("Nowruz 1470 (equinox 12:13 on 2091-03-20)") << QDate(2091, 3, 21) << u"1470/01/01"_s;
        QTest::newRow("Nowruz 1503 (equinox 12:07 on 2124-03-20)") << QDate(2124, 3, 21) << u"1503/01/01"_s;
        QTest::newRow("Nowruz 1474 (equinox 11:46 on 2095-03-20)") << QDate(2095, 3, 20) << u"1474/01/01"_s;
    }
    void gregorianToJalali()
    {
        QFETCH(QDate, gregorian);
        QFETCH(QString, jalali);
        QCOMPARE(GregorianToJalali(gregorian.year(), gregorian.month(), gregorian.day()), jalali);
    }

    void gregorianToJalaliRefusesInvalidDates_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        QTest::newRow("29 February of a common year") << 2023 << 2 << 29;
        QTest::newRow("month 13") << 2024 << 13 << 1;
        QTest::newRow("day 0") << 2024 << 1 << 0;
        // A year below the supported range gives an empty text, like the impossible dates above
        // it.
        QTest::newRow("before the era") << 600 << 1 << 1;
    }
    void gregorianToJalaliRefusesInvalidDates()
    {
        QFETCH(int, y);
        QFETCH(int, m);
        QFETCH(int, d);
        QCOMPARE(GregorianToJalali(y, m, d), QString());
    }

    void jalaliToGregorian_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QDate>("gregorian");
        QTest::newRow("1404/01/01") << 1404 << 1 << 1 << true << QDate(2025, 3, 21);
        QTest::newRow("1403/01/01") << 1403 << 1 << 1 << true << QDate(2024, 3, 20);
        // The conversion crosses the Gregorian year end, landing in 2021.
        QTest::newRow("1399/12/30 passes the end of 2020") << 1399 << 12 << 30 << true << QDate(2021, 3, 20);
        QTest::newRow("1357/11/22") << 1357 << 11 << 22 << true << QDate(1979, 2, 11);
        QTest::newRow("1403 is leap (official calendar)") << 1403 << 12 << 30 << true << QDate(2025, 3, 20);
        QTest::newRow("1404 is common: 30 Esfand refused") << 1404 << 12 << 30 << false << QDate();
        QTest::newRow("31 Mehr refused") << 1401 << 7 << 31 << false << QDate();
        QTest::newRow("month 0 refused") << 1401 << 0 << 5 << false << QDate();
        QTest::newRow("year 0 refused") << 0 << 1 << 1 << false << QDate();
    }
    void jalaliToGregorian()
    {
        QFETCH(int, y);
        QFETCH(int, m);
        QFETCH(int, d);
        QFETCH(bool, ok);
        QFETCH(QDate, gregorian);
        // JalaliToGregorian converts through its reference arguments, so the inputs are saved to
        // check that a refusal leaves them exactly as given.
        const int y0 = y, m0 = m, d0 = d;
        QCOMPARE(JalaliToGregorian(y, m, d), ok);
        if (ok) {
            // On success, y, m and d now hold the Gregorian parts.
            QCOMPARE(QDate(y, m, d), gregorian);
        } else {
            QCOMPARE(y, y0);
            QCOMPARE(m, m0);
            QCOMPARE(d, d0);
        }
    }

    // The open bounds of a date range are real days of the calendar, both ways.
    void openBoundsConvert_data()
    {
        QTest::addColumn<QString>("jalali");
        QTest::newRow("lower") << QString::fromUtf16(OpenFromDate);
        QTest::newRow("upper") << QString::fromUtf16(OpenToDate);
    }
    void openBoundsConvert()
    {
        QFETCH(QString, jalali);
        // Fixed positions are used because the bounds are in full yyyy/mm/dd form.
        int y = jalali.left(4).toInt(), m = jalali.mid(5, 2).toInt(), d = jalali.right(2).toInt();
        QVERIFY(JalaliToGregorian(y, m, d));
        // The round trip must reproduce the bound's text exactly.
        QCOMPARE(GregorianToJalali(y, m, d), jalali);
        // LongJalaliDate gives empty text for a non-date, so a non-empty result shows the bound is
        // a real day.
        QVERIFY(!LongJalaliDate(jalali).isEmpty());
    }

    void isLeapYear_data()
    {
        QTest::addColumn<int>("calendar");
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("leap");
        // The calendar is passed as an int selector; any other value, such as 2 below, makes the
        // routines answer false or 0.
        QTest::newRow("1399") << int(SolarHijri) << 1399 << true;
        QTest::newRow("1403 is leap (official calendar)") << int(SolarHijri) << 1403 << true;
        QTest::newRow("1404 is common (official calendar)") << int(SolarHijri) << 1404 << false;
        // Leap years are not every fourth year: the gaps 1399→1403 and 1403→1408 are four and five
        // years.
        QTest::newRow("1408: five years after 1403") << int(SolarHijri) << 1408 << true;
        QTest::newRow("1370") << int(SolarHijri) << 1370 << true;
        QTest::newRow("1375: five years after 1370") << int(SolarHijri) << 1375 << true;
        QTest::newRow("1374") << int(SolarHijri) << 1374 << false;
        // 1436 is leap here, matching the after-noon equinox row in gregorianToJalali rather than
        // Qt's calendar.
        QTest::newRow("1436") << int(SolarHijri) << 1436 << true;
        QTest::newRow("1437") << int(SolarHijri) << 1437 << false;
        QTest::newRow("solar year 0") << int(SolarHijri) << 0 << false;
        QTest::newRow("2024") << int(Gregorian) << 2024 << true;
        QTest::newRow("1900 is not leap (century rule)") << int(Gregorian) << 1900 << false;
        QTest::newRow("2000 is leap (400 rule)") << int(Gregorian) << 2000 << true;
        QTest::newRow("2100 is not leap") << int(Gregorian) << 2100 << false;
        QTest::newRow("unknown calendar") << 2 << 2024 << false;
    }
    void isLeapYear()
    {
        QFETCH(int, calendar);
        QFETCH(int, year);
        QFETCH(bool, leap);
        QCOMPARE(IsLeapYear(calendar, year), leap);
    }

    void daysInMonth_data()
    {
        QTest::addColumn<int>("calendar");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        // Esfand has 29 days in a common year and 30 in a leap year.
        QTest::newRow("Esfand 1404: common year (official calendar)") << int(SolarHijri) << 1404 << 12 << 29;
        QTest::newRow("Esfand 1403: leap year (official calendar)") << int(SolarHijri) << 1403 << 12 << 30;
        QTest::newRow("Farvardin") << int(SolarHijri) << 1404 << 1 << 31;
        QTest::newRow("Shahrivar") << int(SolarHijri) << 1404 << 6 << 31;
        QTest::newRow("Mehr") << int(SolarHijri) << 1404 << 7 << 30;
        QTest::newRow("February 2024") << int(Gregorian) << 2024 << 2 << 29;
        QTest::newRow("February 1900") << int(Gregorian) << 1900 << 2 << 28;
        QTest::newRow("April") << int(Gregorian) << 2023 << 4 << 30;
        // An invalid year or month gives 0 days rather than a guess.
        QTest::newRow("year 0") << int(SolarHijri) << 0 << 1 << 0;
        QTest::newRow("month 0") << int(SolarHijri) << 1404 << 0 << 0;
        QTest::newRow("month 13") << int(Gregorian) << 2024 << 13 << 0;
    }
    void daysInMonth()
    {
        QFETCH(int, calendar);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        QCOMPARE(DaysInMonth(calendar, year, month), days);
    }

    void dayOfYear_data()
    {
        QTest::addColumn<int>("calendar");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("dayOfYear");
        QTest::newRow("1 Farvardin") << int(SolarHijri) << 1404 << 1 << 1 << 1;
        // 1 Mehr is day 187, that is 6 × 31 + 1, after six 31-day months.
        QTest::newRow("1 Mehr") << int(SolarHijri) << 1404 << 7 << 1 << 187;
        QTest::newRow("30 Esfand 1403") << int(SolarHijri) << 1403 << 12 << 30 << 366;
        // An impossible date gives 0 instead of the day it would run on to.
        QTest::newRow("30 Esfand 1404 is no day") << int(SolarHijri) << 1404 << 12 << 30 << 0;
        // 1 March is day 31 + 29 + 1 = 61 in 2024 and day 31 + 28 + 1 = 60 in 2023.
        QTest::newRow("1 March of a leap year") << int(Gregorian) << 2024 << 3 << 1 << 61;
        QTest::newRow("1 March of a common year") << int(Gregorian) << 2023 << 3 << 1 << 60;
        QTest::newRow("31 December 2024") << int(Gregorian) << 2024 << 12 << 31 << 366;
        QTest::newRow("day 0") << int(Gregorian) << 2024 << 3 << 0 << 0;
    }
    void dayOfYear()
    {
        QFETCH(int, calendar);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, dayOfYear);
        QCOMPARE(DayOfYear(calendar, year, month, day), dayOfYear);
    }

    void monthDayFromDayOfYear_data()
    {
        QTest::addColumn<int>("calendar");
        QTest::addColumn<int>("dayOfYear");
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::newRow("last day of 1403") << int(SolarHijri) << 366 << 1403 << true << 12 << 30;
        // Day 366 exists only in a leap year, so it fails for 1404.
        QTest::newRow("day 366 of common 1404") << int(SolarHijri) << 366 << 1404 << false << 0 << 0;
        QTest::newRow("day 187") << int(SolarHijri) << 187 << 1404 << true << 7 << 1;
        // The same day 60 is 29 February in 2024 but 1 March in 2023.
        QTest::newRow("29 February 2024") << int(Gregorian) << 60 << 2024 << true << 2 << 29;
        QTest::newRow("1 March 2023") << int(Gregorian) << 60 << 2023 << true << 3 << 1;
        QTest::newRow("day 0") << int(Gregorian) << 0 << 2024 << false << 0 << 0;
        QTest::newRow("negative day") << int(Gregorian) << -5 << 2024 << false << 0 << 0;
        QTest::newRow("year 0") << int(Gregorian) << 10 << 0 << false << 0 << 0;
    }
    void monthDayFromDayOfYear()
    {
        QFETCH(int, calendar);
        QFETCH(int, dayOfYear);
        QFETCH(int, year);
        QFETCH(bool, ok);
        QFETCH(int, month);
        QFETCH(int, day);
        // The outputs start at -1, so expecting 0 on refusal shows the function writes zeros when
        // it fails rather than leaving its outputs alone.
        int m = -1, d = -1;
        QCOMPARE(MonthDayFromDayOfYear(calendar, dayOfYear, year, m, d), ok);
        QCOMPARE(m, month);
        QCOMPARE(d, day);
    }

    // Every day of two centuries, both directions: the converters, the table routines and
    // the weekdays must tell one story.
    void everyDayOfTwoCenturies()
    {
        const QDate first(1925, 3, 21);
        const QDate last(2125, 3, 20);
        const QCalendar qtJalali(QCalendar::System::Jalali);
        int prevYear = 0, prevMonth = 0, prevDay = 0, prevDayOfYear = 0;
        int disagreements = 0;
        for (QDate g = first; g <= last; g = g.addDays(1)) {
            const QString text = GregorianToJalali(g.year(), g.month(), g.day());
            // Every text must be exactly ten characters long so that the fixed-position parsing on
            // the next line holds.
            QCOMPARE(text.size(), 10);
            const int y = text.left(4).toInt(), m = text.mid(5, 2).toInt(), d = text.right(2).toInt();
            QVERIFY2(IsValidCalendarDate(SolarHijri, y, m, d), qPrintable(text));

            int gy = y, gm = m, gd = d;
            QVERIFY2(JalaliToGregorian(gy, gm, gd), qPrintable(text));
            QCOMPARE(QDate(gy, gm, gd), g);
            // The weekday from the Jalali text must match the one Qt gives for the Gregorian day.
            QCOMPARE(JalaliWeekdayName(text), WeekdayName(g));

            const int doy = DayOfYear(SolarHijri, y, m, d);
            int mm = 0, dd = 0;
            // The day of the year must map back to the same month and day.
            QVERIFY(MonthDayFromDayOfYear(SolarHijri, doy, y, mm, dd));
            QCOMPARE(mm, m);
            QCOMPARE(dd, d);

            // prevYear stays 0 only on the first day, which has no previous day to compare with.
            if (prevYear != 0) {
                if (y == prevYear) {
                    // Within a year, days count up by exactly one with no gaps.
                    QCOMPARE(doy, prevDayOfYear + 1);
                } else {
                    // The year ended on the last day of Esfand, and its length is the leap rule's.
                    QCOMPARE(y, prevYear + 1);
                    QCOMPARE(prevMonth, 12);
                    QCOMPARE(prevDay, DaysInMonth(SolarHijri, prevYear, 12));
                    QCOMPARE(prevDayOfYear, IsLeapYear(SolarHijri, prevYear) ? 366 : 365);
                    QCOMPARE(doy, 1);
                }
            }
            prevYear = y;
            prevMonth = m;
            prevDay = d;
            prevDayOfYear = doy;

            // Qt's Jalali calendar keeps to the equinox only up to 1435.
            const QCalendar::YearMonthDay qt = qtJalali.partsFromDate(g);
            // Disagreements with Qt are counted and allowed only from 2057-03-20 on, and only in
            // the listed pairs of years around a near-noon equinox.
            if (qt.year != y || qt.month != m || qt.day != d) {
                ++disagreements;
                QVERIFY2(g >= QDate(2057, 3, 20), qPrintable(text));
                QVERIFY2(y == 1436 || y == 1437 || y == 1469 || y == 1470 || y == 1502 || y == 1503,
                         qPrintable(text));
            }
        }
        // The last day walked lies in 1503, so the loop covered the whole span.
        QCOMPARE(prevYear, 1503);
        // At least one disagreement must occur, so the comparison with Qt is really exercised.
        QVERIFY(disagreements > 0);
    }

    void monthName_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << u"فروردين"_s;
        QTest::newRow("10") << 10 << u"دي"_s;
        QTest::newRow("12") << 12 << u"اسفند"_s;
        // Months outside 1 to 12 give an empty name.
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("13") << 13 << QString();
    }
    void monthName()
    {
        QFETCH(int, month);
        QFETCH(QString, name);
        QCOMPARE(JalaliMonthName(month), name);
    }

    void weekdayNames_data()
    {
        QTest::addColumn<QString>("jalali");
        QTest::addColumn<QString>("weekday");
        QTest::newRow("1404/01/01 Friday") << u"1404/01/01"_s << u"جمعه"_s;
        QTest::newRow("1403/01/01 Wednesday") << u"1403/01/01"_s << u"چهارشنبه"_s;
        QTest::newRow("1399/12/30 Saturday") << u"1399/12/30"_s << u"شنبه"_s;
        QTest::newRow("1404/01/05 Tuesday") << u"1404/01/05"_s << u"سه شنبه"_s;
        QTest::newRow("1404/01/03 Sunday") << u"1404/01/03"_s << u"يكشنبه"_s;
        QTest::newRow("1404/01/07 Thursday") << u"1404/01/07"_s << u"پنج شنبه"_s;
        QTest::newRow("1404/01/04 Monday") << u"1404/01/04"_s << u"دوشنبه"_s;
        // Days the month lacks run on past its end: 1404/12/30 is the day of 1405/01/01.
        QTest::newRow("30 Esfand of common 1404 counts on") << u"1404/12/30"_s << u"شنبه"_s;
        QTest::newRow("31 Mehr 1401 counts on") << u"1401/07/31"_s << u"يكشنبه"_s;
        // Month 0, letters and unpadded text give empty text; only the full ten-character form is
        // read.
        QTest::newRow("month 0") << u"1404/00/05"_s << QString();
        QTest::newRow("not a date") << u"abcd/ef/gh"_s << QString();
        QTest::newRow("too short") << u"1404/1/1"_s << QString();
    }
    void weekdayNames()
    {
        QFETCH(QString, jalali);
        QFETCH(QString, weekday);
        QCOMPARE(JalaliWeekdayName(jalali), weekday);
    }

    // A null QDate is taken as today.
    void weekdayOfNullDateIsToday() { QCOMPARE(WeekdayName(QDate()), WeekdayName(QDate::currentDate())); }

    void longJalaliDate_data()
    {
        QTest::addColumn<QString>("jalali");
        QTest::addColumn<QString>("text");
        QTest::newRow("Nowruz 1404") << u"1404/01/01"_s << u"جمعه 1 فروردين 1404"_s;
        // The day is printed without a leading zero and the year in full.
        QTest::newRow("day without leading zero") << u"1404/01/05"_s << u"سه شنبه 5 فروردين 1404"_s;
        QTest::newRow("30 Esfand 1403") << u"1403/12/30"_s << u"پنج شنبه 30 اسفند 1403"_s;
        QTest::newRow("not a date") << u"1404/13/01"_s << QString();
    }
    void longJalaliDate()
    {
        QFETCH(QString, jalali);
        QFETCH(QString, text);
        QCOMPARE(LongJalaliDate(jalali), text);
    }

    void previousMonthText_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("text");
        // The previous month wraps from 1 to 12 and is padded to two digits; out-of-range months 0
        // and 13 also give 12.
        QTest::newRow("1") << 1 << u"12"_s;
        QTest::newRow("2") << 2 << u"01"_s;
        QTest::newRow("10") << 10 << u"09"_s;
        QTest::newRow("11") << 11 << u"10"_s;
        QTest::newRow("12") << 12 << u"11"_s;
        QTest::newRow("0") << 0 << u"12"_s;
        QTest::newRow("13") << 13 << u"12"_s;
    }
    void previousMonthText()
    {
        QFETCH(int, month);
        QFETCH(QString, text);
        QCOMPARE(PreviousMonthText(month), text);
    }

    void workingDate()
    {
        // A given date is returned unchanged, while empty text gives today's date in Jalali form.
        QCOMPARE(WorkingDate(u"1402/05/06"_s), u"1402/05/06"_s);
        const QDate today = QDate::currentDate();
        QCOMPARE(WorkingDate(QString()), GregorianToJalali(today.year(), today.month(), today.day()));
        // The system date comes in the full ten-character form.
        QCOMPARE(SystemDateJalali().size(), 10);
    }
};

QTEST_GUILESS_MAIN(TestJalaliCalendar)
#include "tst_jalali_calendar.moc"

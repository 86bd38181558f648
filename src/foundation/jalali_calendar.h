#pragma once

#include <QDate>
#include <QString>

// The solar hijri calendar: one calendar for both directions, agreeing with the official
// Iranian calendar (Qt's Jalali calendar system), and the table routines over both calendars.
namespace foundation {

enum CalendarKind : int { SolarHijri = 0, Gregorian = 1 };

// Leap years follow the 33-year cycle (leap when (8y + 29) mod 33 < 8), which is where the vernal
// equinox puts Nowruz for every year from 1178 to 1634. Qt's own Jalali calendar agrees with it
// up to 1435 and differs in 1436/1437, 1469/1470 and 1502/1503, so it is not used here.
// Years 1..9999 are accepted; Gregorian years follow the true Gregorian rule.

// "yyyy/mm/dd" of a Gregorian date (no leading zeros in the year, two digits for month and day);
// empty for an invalid Gregorian date or one before 1 Farvardin of year 1.
QString GregorianToJalali(int gy, int gm, int gd);
// Today's date of the computer's clock as a JalaliDate.
QString SystemDateJalali();
// The date the program treats as today: the working date when one is set, else the clock's date.
QString WorkingDate(const QString& workingDate);
// In/out: on success the three values hold the Gregorian date; on failure they are unchanged.
bool JalaliToGregorian(int& y, int& m, int& d);

// The table routines answer false/0 for an unknown calendar, a year outside 1..9999 or a month
// outside 1..12.
bool IsLeapYear(int calendar, int year);
int DaysInMonth(int calendar, int year, int month);
bool IsValidCalendarDate(int calendar, int year, int month, int day);
// 1-based; 0 for an invalid date.
int DayOfYear(int calendar, int year, int month, int day);
// False, with month and day both 0, when the year has no such day.
bool MonthDayFromDayOfYear(int calendar, int dayOfYear, int year, int& month, int& day);

// Month name 1..12 ("فروردين" …), empty outside that range.
QString JalaliMonthName(int month);
// Weekday name of a Gregorian date; an invalid (null) date means today.
QString WeekdayName(const QDate& date);
// Weekday name of a JalaliDate text; empty when the text is no date. A day its month does not
// have (30 Esfand of a common year, 31 Mehr) is counted on from the first of the month, so
// 1404/12/30 gets the weekday of 1405/01/01.
QString JalaliWeekdayName(const QString& jalaliDate);
// "جمعه 1 فروردين 1404"; empty when the text is no date.
QString LongJalaliDate(const QString& jalaliDate);
// "01".."11" for months 2..12, "12" for anything else.
QString PreviousMonthText(int month);

inline constexpr auto OpenFromDate = u"1301/01/01";
inline constexpr auto OpenToDate = u"8499/12/29";

} // namespace foundation

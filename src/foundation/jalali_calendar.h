#pragma once

#include <QDate>
#include <QString>

// The solar hijri calendar: one calendar for both directions, agreeing with the official
// Iranian calendar (Qt's Jalali calendar system), and the table routines over both calendars.
namespace foundation {

enum CalendarKind : int { SolarHijri = 0, Gregorian = 1 };

// "yyyy/mm/dd" of a Gregorian date (no leading zeros in the year, two digits for month and day).
QString GregorianToJalali(int gy, int gm, int gd);
// Today's date of the computer's clock as a JalaliDate.
QString SystemDateJalali();
// In/out: on success the three values hold the Gregorian date; on failure they are unchanged.
bool JalaliToGregorian(int& y, int& m, int& d);

bool IsLeapYear(int calendar, int year);
int DaysInMonth(int calendar, int year, int month);
bool IsValidCalendarDate(int calendar, int year, int month, int day);
int DayOfYear(int calendar, int year, int month, int day);
bool MonthDayFromDayOfYear(int calendar, int dayOfYear, int year, int& month, int& day);

// Month name 1..12 ("فروردين" …), empty outside that range.
QString JalaliMonthName(int month);
// Weekday name of a Gregorian date; an invalid (null) date means today.
QString WeekdayName(const QDate& date);
// Weekday name of a JalaliDate text.
QString JalaliWeekdayName(const QString& jalaliDate);
// "جمعه 1 فروردين 1404".
QString LongJalaliDate(const QString& jalaliDate);
// "01".."11" for months 2..12, "12" for anything else.
QString PreviousMonthText(int month);

inline constexpr auto OpenFromDate = u"1301/01/01";
inline constexpr auto OpenToDate = u"8499/12/29";

} // namespace foundation

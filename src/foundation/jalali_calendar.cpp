#include "foundation/jalali_calendar.h"

#include <array>

using namespace Qt::StringLiterals;

namespace foundation {

namespace {

// Days before month m (index m - 1, m = 1..13) in a common year, per calendar.
constexpr std::array<std::array<int, 13>, 2> DaysBefore = {{
    {0, 31, 62, 93, 124, 155, 186, 216, 246, 276, 306, 336, 365},
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
}};
// The month that gets the extra day of a leap year.
constexpr std::array<int, 2> LeapMonth = {12, 2};

// Years up to this bound are accepted by the table routines (four-digit JalaliDate texts and
// the Gregorian years they map to).
constexpr int MaxYear = 9999;

bool knownCalendar(int calendar)
{
    return calendar == SolarHijri || calendar == Gregorian;
}

// The official calendar begins the year at the vernal equinox; over 1178..1634 (Borkowski's
// computation of the equinoxes) that is exactly the 33-year cycle below, in which years
// 1, 5, 9, 13, 17, 21, 25 and 29 of the cycle (counted from 1210) are leap. The same rule is
// kept outside that span so that every year still has a well-defined length.
bool solarHijriLeap(int year)
{
    return (8 * year + 29) % 33 < 8;
}

// Leap years among 1..year-1: a multiple of 33 falls in (8k + 21, 8k + 29] exactly when year
// k is leap, so the count telescopes.
int solarHijriLeapsBefore(int year)
{
    return (8 * (year - 1) + 29) / 33;
}

qint64 daysBeforeSolarHijriYear(int year)
{
    return qint64(365) * (year - 1) + solarHijriLeapsBefore(year);
}

// Julian day number of 1 Farvardin of year 1, fixed by 1 Farvardin 1403 = 20 March 2024.
qint64 solarHijriEpoch()
{
    static const qint64 epoch = QDate(2024, 3, 20).toJulianDay() - daysBeforeSolarHijriYear(1403);
    return epoch;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

const std::array<QString, 12>& monthNames()
{
    static const std::array<QString, 12> names = {
        u"فروردين"_s, u"ارديبهشت"_s, u"خرداد"_s, u"تير"_s, u"مرداد"_s, u"شهريور"_s,
        u"مهر"_s,     u"آبان"_s,     u"آذر"_s,   u"دي"_s,  u"بهمن"_s,  u"اسفند"_s,
    };
    return names;
}

// By QDate::dayOfWeek: 1 = Monday .. 7 = Sunday.
const std::array<QString, 7>& weekdayNames()
{
    static const std::array<QString, 7> names = {
        u"دوشنبه"_s, u"سه شنبه"_s, u"چهارشنبه"_s, u"پنج شنبه"_s, u"جمعه"_s, u"شنبه"_s, u"يكشنبه"_s,
    };
    return names;
}

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Reads a JalaliDate by position: year = characters 1..4, month = 6..7, day = the last two.
bool readJalaliText(const QString& text, DateParts& parts)
{
    if (text.size() < 10)
        return false;
    bool okYear = false, okMonth = false, okDay = false;
    parts.year = text.left(4).toInt(&okYear);
    parts.month = text.mid(5, 2).toInt(&okMonth);
    parts.day = text.right(2).toInt(&okDay);
    return okYear && okMonth && okDay;
}

} // namespace

QString GregorianToJalali(int gy, int gm, int gd)
{
    const QDate date(gy, gm, gd);
    if (!date.isValid())
        return {};
    const qint64 days = date.toJulianDay() - solarHijriEpoch();
    if (days < 0)
        return {};
    // Estimate the year from the mean year length, then settle it exactly.
    int year = int(days * 33 / 12053) + 1;
    while (year > 1 && daysBeforeSolarHijriYear(year) > days)
        --year;
    while (daysBeforeSolarHijriYear(year + 1) <= days)
        ++year;
    if (year > MaxYear)
        return {};
    int month = 0, day = 0;
    const int dayOfYear = int(days - daysBeforeSolarHijriYear(year)) + 1;
    MonthDayFromDayOfYear(SolarHijri, dayOfYear, year, month, day);
    return QString::number(year) + u'/' + twoDigits(month) + u'/' + twoDigits(day);
}

QString SystemDateJalali()
{
    const QDate today = QDate::currentDate();
    return GregorianToJalali(today.year(), today.month(), today.day());
}

QString WorkingDate(const QString& workingDate)
{
    return workingDate.isEmpty() ? SystemDateJalali() : workingDate;
}

bool JalaliToGregorian(int& y, int& m, int& d)
{
    const int dayOfYear = DayOfYear(SolarHijri, y, m, d);
    if (dayOfYear == 0)
        return false;
    const QDate date = QDate::fromJulianDay(solarHijriEpoch() + daysBeforeSolarHijriYear(y) + dayOfYear - 1);
    if (!date.isValid())
        return false;
    y = date.year();
    m = date.month();
    d = date.day();
    return true;
}

bool IsLeapYear(int calendar, int year)
{
    if (year < 1 || year > MaxYear)
        return false;
    if (calendar == SolarHijri)
        return solarHijriLeap(year);
    if (calendar == Gregorian)
        return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return false;
}

int DaysInMonth(int calendar, int year, int month)
{
    if (!knownCalendar(calendar) || year < 1 || year > MaxYear || month < 1 || month > 12)
        return 0;
    const auto& before = DaysBefore[calendar];
    int days = before[month] - before[month - 1];
    if (month == LeapMonth[calendar] && IsLeapYear(calendar, year))
        ++days;
    return days;
}

bool IsValidCalendarDate(int calendar, int year, int month, int day)
{
    return day >= 1 && day <= DaysInMonth(calendar, year, month);
}

int DayOfYear(int calendar, int year, int month, int day)
{
    if (!IsValidCalendarDate(calendar, year, month, day))
        return 0;
    int result = DaysBefore[calendar][month - 1] + day;
    if (month > LeapMonth[calendar] && IsLeapYear(calendar, year))
        ++result;
    return result;
}

bool MonthDayFromDayOfYear(int calendar, int dayOfYear, int year, int& month, int& day)
{
    month = 0;
    day = 0;
    if (!knownCalendar(calendar) || year < 1 || year > MaxYear)
        return false;
    int remaining = dayOfYear;
    for (int m = 1; m <= 12 && remaining >= 1; ++m) {
        const int length = DaysInMonth(calendar, year, m);
        if (remaining <= length) {
            month = m;
            day = remaining;
            return true;
        }
        remaining -= length;
    }
    return false;
}

QString JalaliMonthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    return monthNames()[month - 1];
}

QString WeekdayName(const QDate& date)
{
    const QDate d = date.isValid() ? date : QDate::currentDate();
    return weekdayNames()[d.dayOfWeek() - 1];
}

QString JalaliWeekdayName(const QString& jalaliDate)
{
    DateParts parts;
    if (!readJalaliText(jalaliDate, parts))
        return {};
    if (parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > 31)
        return {};
    // A day the month does not have (30 Esfand of a common year, 31 Mehr …) passed the entry
    // check of older data: count it on from the first of its month, i.e. as the day it
    // would be if the month ran on.
    int y = parts.year, m = parts.month, d = 1;
    if (!JalaliToGregorian(y, m, d))
        return {};
    return WeekdayName(QDate(y, m, d).addDays(parts.day - 1));
}

QString LongJalaliDate(const QString& jalaliDate)
{
    const QString weekday = JalaliWeekdayName(jalaliDate);
    if (weekday.isEmpty())
        return {};
    DateParts parts;
    readJalaliText(jalaliDate, parts);
    return weekday + u' ' + QString::number(parts.day) + u' ' + JalaliMonthName(parts.month) + u' ' +
           jalaliDate.left(4);
}

QString PreviousMonthText(int month)
{
    if (month >= 2 && month <= 12)
        return twoDigits(month - 1);
    return u"12"_s;
}

} // namespace foundation

#include "foundation/date_text.h"

#include "foundation/jalali_calendar.h"
#include "foundation/number_parse.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace foundation {

namespace {

struct DateFields {
    int first = 0;
    int second = 0;
    int third = 0;
};

// A field never needs more than this; larger numbers are kept from overflowing and are
// refused by the range checks that follow.
constexpr int FieldCap = 100000;

// Reads "a<sep>b<sep>c" with digits only and exactly two separators.
bool scanFields(const QString& text, QChar separator, DateFields& fields)
{
    int values[3] = {0, 0, 0};
    int field = 0;
    for (const QChar c : text) {
        if (c == separator) {
            if (++field > 2)
                return false;
        } else if (c >= u'0' && c <= u'9') {
            int& v = values[field];
            v = qMin(v * 10 + (c.unicode() - u'0'), FieldCap);
        } else {
            return false;
        }
    }
    if (field != 2)
        return false;
    fields = {values[0], values[1], values[2]};
    return true;
}

// Tries "/", "-" and "." in that order; a date written day first has year and day swapped.
bool readDateFields(const QString& text, int& year, int& month, int& day)
{
    DateFields fields;
    bool found = false;
    for (const QChar separator : {u'/', u'-', u'.'}) {
        if (scanFields(text, separator, fields)) {
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    year = fields.first;
    month = fields.second;
    day = fields.third;
    if (year <= 31 && day > 31)
        std::swap(year, day);
    return true;
}

// Whether a month has that day in the official calendar. A year of 0 has no calendar; only the
// range checks apply to it.
bool dayFitsMonth(int year, int month, int day)
{
    if (year == 0)
        return day <= 31 && !(month >= 7 && day > 30);
    return IsValidCalendarDate(SolarHijri, year, month, day);
}

// The typed text as the check reads it: Persian and Arabic-Indic digits as Latin ones, and eight
// digits alone ("14050922") as year, month and day.
QString typedDateForm(const QString& text)
{
    QString form = LatinDigits(text);
    const bool eightDigits = form.size() == 8 && std::all_of(form.cbegin(), form.cend(),
                                                             [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (eightDigits)
        form = form.left(4) + u'/' + form.mid(4, 2) + u'/' + form.mid(6);
    return form;
}

} // namespace

bool IsDate(QString& text)
{
    int year = 0, month = 0, day = 0;
    if (!readDateFields(typedDateForm(text), year, month, day))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    if (year < 100)
        year += 1400;
    if (!dayFitsMonth(year, month, day))
        return false;
    const QString built = QString::number(year) + u'/' + QString::number(month).rightJustified(2, u'0') +
                          u'/' + QString::number(day).rightJustified(2, u'0');
    // Only a four-digit year gives the fixed-width text that sorts as a date.
    if (built.size() != 10)
        return false;
    text = built;
    return true;
}

bool IsDateText(const QString& text)
{
    int year = 0, month = 0, day = 0;
    if (!readDateFields(text, year, month, day))
        return false;
    if (year == 0 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    return dayFitsMonth(year, month, day);
}

bool HasBadDateSeparators(const QString& text)
{
    return text.size() < 8 || text.at(4) != u'/' || text.at(7) != u'/';
}

QString DateEntryMessage()
{
    return u"تاريخ بايد بصورت 1401/5/3 يا 1401/05/03 وارد شود."_s;
}

QString DateEntryCaption()
{
    return u"اشكال در فيلد تاريخ"_s;
}

QString BadDateSeparatorsMessage()
{
    return u"به علت نادرست بودن تاریخ عملیات ذخیره سازی متوقف گردید."_s;
}

bool ReportParamsGiven(const ReportParams& params, ReportNeeds needs)
{
    if (params.fromDate.isEmpty() || params.toDate.isEmpty())
        return false;
    if (needs != ReportNeeds::Dates && params.accNo.trimmed().isEmpty())
        return false;
    return needs != ReportNeeds::AccountRangeAndDates || !params.toAccNo.trimmed().isEmpty();
}

QString ReportRangeCaption(const ReportParams& params)
{
    if (params.fromDate == params.toDate)
        return LongJalaliDate(params.fromDate);
    return u"از تاريخ: "_s + LongJalaliDate(params.fromDate) + u"    تا تاريخ: "_s +
           LongJalaliDate(params.toDate);
}

} // namespace foundation
